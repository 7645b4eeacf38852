# Case 1 solved with the quick pass button: "答案列表正确", the win screen with its star row, and
# a save file in the user folder.
set -euo pipefail
. "$CASENOTES_SCRIPTS/../support/script_lib.sh"
script="$CASENOTES_TEST_USER_DIR/run.script"
{
to_free_play
cat <<'SCRIPT'
expect_visible //AnswerButton
click //QuickPassButton
expect_log 快速通关按钮点击事件
click //AnswerButton
wait 2.0
expect_log 答案列表正确
expect_visible //Win/WinNode
expect_text //Win//XingLabel 侦探等级提升
expect_visible //Win//XingFlag
expect_visible //Win//Xing#3
expect_hidden //Win//Xing_1
quit
SCRIPT
} > "$script"
"$CASENOTES_BIN" --headless --user-dir "$CASENOTES_TEST_USER_DIR" --quick-pass --close-newbie-guide --case 1 --script "$script"
[ -s "$CASENOTES_TEST_USER_DIR/save_game.dat" ] || { echo "no save_game.dat after the win"; exit 1; }
[ -s "$CASENOTES_TEST_USER_DIR/save_backup.dat" ] || { echo "no save_backup.dat after the win"; exit 1; }
echo "case 1 solved and saved"
