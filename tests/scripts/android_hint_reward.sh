# The reasoning hint on the Android path is paid by a watched advertisement (context 推理提示):
# the explanation shows only after the reward; a failed advertisement gives the common toast, no
# hint, and leaves the board as it was and usable.
set -euo pipefail
. "$CASENOTES_SCRIPTS/../support/script_lib.sh"
dir="$CASENOTES_TEST_USER_DIR"

# 1. Watched to the reward: the hint for the empty board of case 2.
{
  to_free_play
  cat <<'SCRIPT'
expect_hidden //InputBlockNode
click //HintButton
expect_visible //InputBlockNode
expect_hidden //HintText
expect_no_log 推理提示：(
wait 0.6
expect_visible //SimulatedAdPanel
wait 3.2
# The reward, the hint's line and its explanation come in one frame.
expect_log AdsManager: 奖励验证通过, context=推理提示
expect_visible //HintText
expect_text //HintText 证据3说冰锥案发时在茶室：这一格标“对”。
expect_hidden //InputBlockNode
expect_no_log 广告没准备好
quit
SCRIPT
} > "$dir/hint_paid.script"
run_android hint_paid --case 2

# 2. No advertisement to be had: the toast, no hint, and the board plays on.
cat > "$dir/no_fill.json" <<'JSON'
{"ads": {"show": [[{"code": 200, "after": 0.1}, {"code": 500, "message": "no fill", "after": 0.2}]]}}
JSON
{
  to_free_play
  cat <<'SCRIPT'
click //HintButton
expect_visible //InputBlockNode
wait 0.5
expect_log TipsManager: 广告没准备好
expect_no_log 推理提示：(
expect_hidden //HintText
expect_hidden //InputBlockNode
click //Grid_2_4
expect_log 玩家推理矩阵：[[0, 0, 0, 0, 0, 0], [0, 0, 0, 0, 0, 0], [0, 0, 0, 0, 1, 0]
quit
SCRIPT
} > "$dir/hint_no_fill.script"
run_android hint_no_fill --case 2 --plugins "$dir/no_fill.json"
echo "the hint's reward paid for the hint; a failed one toasted and changed nothing"
