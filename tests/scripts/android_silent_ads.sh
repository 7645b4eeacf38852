# A simulated advertising plugin that goes quiet never locks the player out: after ten seconds
# without a word the request fails as a failed advertisement does, with its toast, and the screen
# is usable again. Once the load is never answered (the lose screen's advertised retry), once the
# initialisation the request waits for (the evidence browser's extra hint).
set -euo pipefail
. "$CASENOTES_SCRIPTS/../support/script_lib.sh"
dir="$CASENOTES_TEST_USER_DIR"

# 1. The load is never answered: the lose screen stays with both retries, and the paid one works.
echo '{"ads": {"show": [[]]}}' > "$dir/silent_load.json"
{
  play_wrong
  cat <<'SCRIPT'
click //Lose//AdRestartButton
expect_visible //InputBlockNode
wait 9.5
expect_visible //InputBlockNode
expect_no_log 广告没准备好
wait 1.0
expect_log 获取广告失败: no answer from the ads plugin in 10 s
expect_text //TipsLabel 广告没准备好
expect_hidden //InputBlockNode
expect_visible //Lose//AdRestartButton
click //Lose//RestartButton
expect_log 重置游戏阶段
quit
SCRIPT
} > "$dir/silent_load.script"
run_android silent_load --case 2 --star-level 2 --plugins "$dir/silent_load.json"

# 2. The initialisation is never answered: the extra-hint page keeps its button and the browser
# pages on.
echo '{"ads": {"init": {"silent": true}}}' > "$dir/silent_init.json"
{
  to_free_play
  cat <<'SCRIPT'
click //ZhengjuNode/LButton
expect_text //ZhengjuNum 额外提示
click //AdButton
expect_log AdsManager: show_ads delayed, sdk not initialized
expect_visible //InputBlockNode
wait 10.5
expect_log AdsManager: ads sdk init gave no answer in 10 s
expect_text //TipsLabel 广告没准备好
expect_hidden //InputBlockNode
expect_visible //AdButton
click //ZhengjuNode/RButton
expect_text //ZhengjuNum 死因证据
quit
SCRIPT
} > "$dir/silent_init.script"
run_android silent_init --case 1 --plugins "$dir/silent_init.json"
echo "a silent advertising plugin timed out into the failure path twice; the screens stayed usable"
