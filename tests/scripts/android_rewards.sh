# Rewarded advertisements on the Android path, with the simulated store plugins: the lose
# screen's advertised retry keeps the star, a failed advertisement says "广告没准备好" and leaves
# the screen usable, and a "4208" answer initialises the service again and the same request
# goes through.
set -euo pipefail
. "$CASENOTES_SCRIPTS/../support/script_lib.sh"
dir="$CASENOTES_TEST_USER_DIR"

# From free play on case 1 to the locked extra-hint page (the last page).
to_hint_page() {
  to_free_play
  cat <<'SCRIPT'
click //ZhengjuNode/LButton
expect_text //ZhengjuNum 额外提示
expect_visible //AdButton
SCRIPT
}

# 1. The advertised retry: the case restarts and the player still has both stars.
{
  play_wrong
  cat <<'SCRIPT'
expect_visible //Lose//Xing#4
click //Lose//AdRestartButton
expect_visible //InputBlockNode
wait 0.6
expect_visible //SimulatedAdPanel
wait 3.2
expect_log 免扣除重置游戏阶段
expect_hidden //InputBlockNode
expect_hidden //SimulatedAdPanel
SCRIPT
  play_wrong
  cat <<'SCRIPT'
expect_visible //Lose//Xing#4
expect_text //Lose//RestartButton 扣除重试
quit
SCRIPT
} > "$dir/retry.script"
run_android retry --case 2 --star-level 2

# 2. No advertisement to be had: the toast, no input block, and the browser pages on.
cat > "$dir/no_fill.json" <<'JSON'
{"ads": {"show": [[{"code": 200, "after": 0.1}, {"code": 500, "message": "no fill", "after": 0.2}]]}}
JSON
{
  to_hint_page
  cat <<'SCRIPT'
click //AdButton
expect_visible //InputBlockNode
wait 0.5
expect_log TipsManager: 广告没准备好
expect_hidden //InputBlockNode
expect_hidden //SimulatedAdPanel
expect_visible //AdButton
click //ZhengjuNode/RButton
expect_text //ZhengjuNum 死因证据
quit
SCRIPT
} > "$dir/no_fill.script"
run_android no_fill --case 1 --plugins "$dir/no_fill.json"

# 3. "4208": a new initialisation, then the same request plays to its reward.
cat > "$dir/reinit.json" <<'JSON'
{"ads": {"show": [[{"code": 500, "message": "error 4208: load before init", "after": 0.2}],
                  [{"code": 202, "after": 0.1}, "watch"]]}}
JSON
{
  to_hint_page
  cat <<'SCRIPT'
click //AdButton
wait 0.3
expect_log AdsManager: detected 4208, re-init sdk
expect_visible //InputBlockNode
wait 0.5
expect_log AdsManager: ads sdk initialized, code=200
expect_visible //SimulatedAdPanel
expect_visible //InputBlockNode
wait 3.2
expect_log AdsManager: 奖励验证通过, context=主界面线索解锁
expect_no_log 广告没准备好
expect_visible //ZhengjuTxt
expect_hidden //InputBlockNode
quit
SCRIPT
} > "$dir/reinit.script"
run_android reinit --case 1 --plugins "$dir/reinit.json"
# 4. The puzzle's reward button on case 10: after a failed advertisement the button is there and
# the popup can still be closed; a watched one completes the puzzle.
to_puzzle() {
  cat <<'SCRIPT'
wait 3.0
click //YesBtn
wait 0.6
SCRIPT
  for _ in 1 2 3 4 5 6 7; do echo "click //DuibaiNode/Button"; done
  cat <<'SCRIPT'
wait 0.3
click //ZhengjuNode/LButton
click //ZhengjuNode/LButton
expect_text //ZhengjuNum 谜题证据
click //ChakanButton
wait 0.5
expect_visible //MitiPopup
click //MitiPopup//AdButton
expect_visible //InputBlockNode
SCRIPT
}
{
  to_puzzle
  cat <<'SCRIPT'
wait 0.5
expect_log TipsManager: 广告没准备好
expect_visible //MitiPopup//AdButton
expect_hidden //InputBlockNode
click //MitiPopup//CloseButton
wait 0.5
expect_hidden //MitiPopup
quit
SCRIPT
} > "$dir/puzzle_fail.script"
run_android puzzle_fail --case 10 --seed 1 --plugins "$dir/no_fill.json"
{
  to_puzzle
  cat <<'SCRIPT'
wait 4.0
expect_log 谜题内容完成
expect_hidden //InputBlockNode
expect_visible //MitiPopup//CompleteButton
quit
SCRIPT
} > "$dir/puzzle_paid.script"
run_android puzzle_paid --case 10 --seed 1
echo "advertised retry kept the star; failed ads toasted; 4208 re-initialised and paid; the puzzle's ad paid"
