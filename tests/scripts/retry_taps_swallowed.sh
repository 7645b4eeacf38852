# Taps made while a play restarts are swallowed: pressing 重试 again and again through the restart
# neither skips the new play's previously-on panel (its confirm lies under the retry button) nor
# advances its dialogue.
set -euo pipefail
. "$CASENOTES_SCRIPTS/../support/script_lib.sh"
dir="$CASENOTES_TEST_USER_DIR"
{
  play_wrong
  cat <<'SCRIPT'
click //Lose//RestartButton
expect_log 重置游戏阶段
SCRIPT
  # The retry button's place, tapped every 0.08 s while the new play deals and its panel comes in.
  for _ in $(seq 1 15); do echo "click_at 960 774"; echo "wait 0.05"; done
  echo "wait 0.5"
  cat <<'SCRIPT'
expect_no_log 开始初始化
expect_visible //PreviouslyOnNode/Panel
expect_hidden //DuibaiNode
click //YesBtn
expect_log 设置对白文本
click_at 960 774
wait 0.6
expect_visible //DuibaiNode
expect_no_log 设置对白文本
click //DuibaiNode/Button
expect_log 设置对白文本
quit
SCRIPT
} > "$dir/s.script"
"$CASENOTES_BIN" --headless --user-dir "$dir" --close-newbie-guide --case 2 --star-level 1 --script "$dir/s.script"
echo "taps during the restart were swallowed"
