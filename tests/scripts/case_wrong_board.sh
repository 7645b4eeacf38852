# A wrong board on case 2: "答案列表错误" and the lose screen. The retry with deduction lowers the
# star and saves it; the retry without deduction keeps the star. Three runs on one user folder
# show what reached the save file.
set -euo pipefail
. "$CASENOTES_SCRIPTS/../support/script_lib.sh"
dir="$CASENOTES_TEST_USER_DIR"

run() {
  local name="$1"; shift
  "$CASENOTES_BIN" --headless --user-dir "$dir" --close-newbie-guide --case 2 "$@" --script "$dir/$name.script"
}

# Run 1, two stars: lose, retry with deduction (one star left, saved), lose again, retry without.
{
  play_wrong
  cat <<'SCRIPT'
expect_text //Lose//RestartButton 扣除重试
expect_text //Lose//XingLabel 侦探等级降低
expect_visible //Lose//AdRestartButton
expect_visible //Lose//Xing#4
click //Lose//RestartButton
expect_log 重置游戏阶段
SCRIPT
  play_wrong
  cat <<'SCRIPT'
expect_text //Lose//RestartButton 扣除重试
expect_visible //Lose//Xing#3
click //Lose//AdRestartButton
wait 0.2
expect_log 免扣除重置游戏阶段
SCRIPT
  play_wrong
  cat <<'SCRIPT'
expect_text //Lose//RestartButton 扣除重试
expect_visible //Lose//Xing#3
quit
SCRIPT
} > "$dir/one.script"
run one --star-level 2

# Run 2, from the save: one star, so the retry costs it; afterwards none is left.
{
  play_wrong
  cat <<'SCRIPT'
expect_text //Lose//RestartButton 扣除重试
expect_visible //Lose//AdRestartButton
click //Lose//RestartButton
expect_log 存档成功
quit
SCRIPT
} > "$dir/two.script"
run two

# Run 3: no star left to lose.
{
  play_wrong
  cat <<'SCRIPT'
expect_text //Lose//RestartButton 重试
expect_text //Lose//XingLabel 侦探等级已经降至最低
expect_hidden //Lose//AdRestartButton
quit
SCRIPT
} > "$dir/three.script"
run three
echo "wrong boards lost; the deducted star was saved and the free retry kept it"
