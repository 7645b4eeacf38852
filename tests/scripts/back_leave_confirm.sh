# The back button lies above every panel and works in every phase. An empty board leaves at
# once; a board with a mark asks first ("继续推理" stays with the marks, "确定离开" leaves), the
# back key answers the question with "stay", and the lose screen is left with one press.
set -euo pipefail
. "$CASENOTES_SCRIPTS/../support/script_lib.sh"
dir="$CASENOTES_TEST_USER_DIR"
run() {
  "$CASENOTES_BIN" --headless --user-dir "$dir" --close-newbie-guide "$@" --script "$dir/s.script"
}

# On the previously-on panel and in the dialogue (full-screen button): leaves at once.
cat > "$dir/s.script" <<'SCRIPT'
wait 3.0
expect_visible //PreviouslyOnNode
click //GameUi//BackButton
wait 2.0
expect_log SceneManager: 场景切换完成: Scenes/main
quit
SCRIPT
run --case 1
cat > "$dir/s.script" <<'SCRIPT'
wait 3.0
click //YesBtn
wait 0.6
expect_visible //DuibaiNode
click //GameUi//BackButton
wait 2.0
expect_log SceneManager: 场景切换完成: Scenes/main
quit
SCRIPT
run --case 1

# A mark on the board: asked first; staying keeps the mark, the back key also stays, leaving leaves.
{
  to_free_play
  cat <<'SCRIPT'
click //Grid_0_0
expect_visible //Grid_0_0/Dui
click //GameUi//BackButton
wait 0.4
expect_log 本案已有推理，离开前确认
expect_visible //LeaveConfirm/Panel
expect_text //LeaveConfirm//Message 离开后，本案的推理将会清空。确定离开吗？
click //LeaveConfirm//CancelButton
wait 0.4
expect_log 取消离开本案
expect_hidden //LeaveConfirm
expect_visible //Grid_0_0/Dui
key Escape
wait 0.4
expect_visible //LeaveConfirm/Panel
key Escape
wait 0.4
expect_hidden //LeaveConfirm
expect_visible //Grid_0_0/Dui
click //GameUi//BackButton
wait 0.4
click //LeaveConfirm//ConfirmButton
expect_log 确认离开本案
wait 2.0
expect_log SceneManager: 场景切换完成: Scenes/main
quit
SCRIPT
} > "$dir/s.script"
run --case 1

# The lose screen: the back button is not covered by its dim, and the settled board asks nothing.
{
  play_wrong
  cat <<'SCRIPT'
click //GameUi//BackButton
expect_no_log 离开前确认
wait 2.0
expect_log SceneManager: 场景切换完成: Scenes/main
quit
SCRIPT
} > "$dir/s.script"
run --case 2
echo "the back button leaves from every panel, and asks first only over a board with marks"
