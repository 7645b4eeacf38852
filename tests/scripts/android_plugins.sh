# The simulated store plugins as a phone may offer them: an advertising plugin that appears only
# after 1.2 s (as an element of the tree), one lacking its camel-case callbacks, a compliance
# check that asks to switch accounts, a failed login, missing plugins, and plugin files that are refused for the default simulation.
set -euo pipefail
. "$CASENOTES_SCRIPTS/../support/script_lib.sh"
dir="$CASENOTES_TEST_USER_DIR"

# The extra hint of case 1, unlocked by a watched advertisement, from free play.
unlock_hint() {
  cat <<'SCRIPT'
click //ZhengjuNode/LButton
expect_text //ZhengjuNum 额外提示
click //AdButton
wait 0.9
expect_visible //SimulatedAdPanel
wait 3.2
expect_log AdsManager: 奖励验证通过, context=主界面线索解锁
expect_visible //ZhengjuTxt
expect_hidden //InputBlockNode
SCRIPT
}

# 1. A late plugin: retries every 0.5 s until it is there, initialised at the first request.
echo '{"ads": {"appear_after": 1.2, "as_element": true}}' > "$dir/late.json"
{
  cat <<'SCRIPT'
expect_log AdsManager: ads plugin not ready yet, retrying in 0.5 s
wait 2.0
expect_log AdsManager: ads plugin bound from the tree: CaseNotesRewardAds
wait 1.0
click //YesBtn
wait 0.6
SCRIPT
  for _ in 1 2 3 4 5 6; do echo "click //DuibaiNode/Button"; done
  echo "wait 0.3"
  unlock_hint
  echo "quit"
} > "$dir/late.script"
run_android late --case 1 --plugins "$dir/late.json"

# 2. Only the snake-case callback names: the bridge connects those.
echo '{"ads": {"missing_events": ["onInitResult", "onRewardResult"]}}' > "$dir/snake.json"
{
  to_free_play
  unlock_hint
  echo "quit"
} > "$dir/snake.script"
run_android snake --case 1 --plugins "$dir/snake.json"

# 3. The compliance check asks for another account: back to the login state; the next login passes.
echo '{"account": {"compliance": ["switch_account", "passed"], "open_id": "player-42"}}' > "$dir/switch.json"
cat > "$dir/switch.script" <<'SCRIPT'
expect_log 进入登录状态
click //LoginButton
wait 0.8
expect_log 用户openid:player-42
expect_visible //LoginButton
expect_hidden //SelectButton
click //LoginButton
wait 0.8
expect_log 进入开始游戏状态
expect_visible //SelectButton
expect_hidden //LoginButton
quit
SCRIPT
run_android switch --plugins "$dir/switch.json"

# 4. A failed login: the phone shows the message, the login button comes back, the next one passes.
echo '{"account": {"login": ["fail", "success"], "login_message": "网络错误"}}' > "$dir/login_fail.json"
cat > "$dir/login_fail.script" <<'SCRIPT'
click //LoginButton
wait 0.5
expect_log SimulatedAccount: message: 登录失败:网络错误
expect_visible //PhoneMessageLabel
expect_text //PhoneMessageLabel 登录失败:网络错误
expect_visible //LoginButton
expect_hidden //SelectButton
click //LoginButton
wait 0.8
expect_log 进入开始游戏状态
expect_visible //SelectButton
quit
SCRIPT
run_android login_fail --plugins "$dir/login_fail.json"

# 5. No account plugin: one error line at start, the login button then does nothing.
echo '{"account": {"present": false}}' > "$dir/no_account.json"
cat > "$dir/no_account.script" <<'SCRIPT'
expect_log AdsManager: account plugin not found: CaseNotesAccount
expect_visible //LoginButton
click //LoginButton
wait 1.0
expect_no_log 登录成功
expect_hidden //SelectButton
quit
SCRIPT
run_android no_account --plugins "$dir/no_account.json"

# 6. No advertising plugin at all: the request is refused without an event, the screen stays usable.
echo '{"ads": {"present": false}}' > "$dir/no_ads.json"
{
  to_free_play
  cat <<'SCRIPT'
click //ZhengjuNode/LButton
click //AdButton
expect_log AdsManager: show_ads blocked, plugin is null
expect_hidden //InputBlockNode
expect_visible //AdButton
click //ZhengjuNode/RButton
expect_text //ZhengjuNum 死因证据
quit
SCRIPT
} > "$dir/no_ads.script"
run_android no_ads --case 1 --plugins "$dir/no_ads.json"

# 7. A refused plugin file gives one line, and the default simulation logs the player in.
printf 'not json' > "$dir/broken.json"
echo '{"account": {"login": "perhaps"}}' > "$dir/unknown.json"
for file in "$dir/missing.json" "$dir/broken.json" "$dir/unknown.json"; do
  cat > "$dir/refused.script" <<SCRIPT
expect_log Plugins: $file refused
click //LoginButton
wait 0.8
expect_log 进入开始游戏状态
quit
SCRIPT
  run_android refused --plugins "$file"
done
echo "late, snake-case and switching plugins worked; refused files fell back to the default"
