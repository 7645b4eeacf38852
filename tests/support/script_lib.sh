# Shared pieces of the restarting script tests (tests/scripts/*.sh); source it with
#   . "$CASENOTES_SCRIPTS/../support/script_lib.sh"

# Script lines from the dealing to free play, the tutorial closed: the previously-on panel and the
# six dialogue lines of cases 1 and 2.
to_free_play() {
  cat <<'SCRIPT'
wait 3.0
expect_log 游戏前情提要
click //YesBtn
wait 0.6
expect_log 游戏对白
SCRIPT
  for _ in 1 2 3 4 5 6; do echo "click //DuibaiNode/Button"; done
  cat <<'SCRIPT'
wait 0.3
expect_log 游戏进行中
SCRIPT
}
