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

# Case 2 from the dealing to a submitted board with every displayed cell marked true: complete,
# wrong, and the lose screen up.
play_wrong() {
  to_free_play
  for i in 0 1 2; do for j in 0 1 2 3 4 5; do echo "click //Grid_${i}_${j}"; done; done
  for i in 3 4 5; do for j in 0 1 2; do echo "click //Grid_${i}_${j}"; done; done
  cat <<'SCRIPT'
click //AnswerButton
wait 2.0
expect_log 答案列表错误
expect_visible //Lose/LoseNode
SCRIPT
}

# One Android run named NAME in its own user folder below $dir, playing $dir/NAME.script.
run_android() {
  local name="$1"; shift
  "$CASENOTES_BIN" --headless --user-dir "$dir/$name" --platform Android --close-newbie-guide "$@" \
    --script "$dir/$name.script"
}
