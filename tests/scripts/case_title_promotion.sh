# The tenth star becomes a title level on the win screen, and that is what the next start loads:
# at star level 9 case 1 is won (the new badge, an empty star row), then the game starts again
# from the save and the main screen shows title level 1 with no star.
set -euo pipefail
. "$CASENOTES_SCRIPTS/../support/script_lib.sh"
dir="$CASENOTES_TEST_USER_DIR"

{
to_free_play
cat <<'SCRIPT'
click //QuickPassButton
click //AnswerButton
wait 2.0
expect_log 当前称号等级: 1
expect_visible //Win/WinNode
expect_visible //Win//Chenghao
expect_property //Win//Chenghao texture Textures/Images/ZTCH_1.png
expect_text //Win//XingLabel 侦探等级提升
expect_hidden //Win//Xing_1
quit
SCRIPT
} > "$dir/win.script"
"$CASENOTES_BIN" --headless --user-dir "$dir" --quick-pass --close-newbie-guide --star-level 9 --case 1 \
  --script "$dir/win.script"

cat > "$dir/restart.script" <<'SCRIPT'
wait 1.0
expect_log 当前称号等级: 1
quit
SCRIPT
"$CASENOTES_BIN" --headless --user-dir "$dir" --script "$dir/restart.script" 2> "$dir/restart.log"
# The counters as the save service handed them over, in their order.
loaded="$(grep -E '(最高关卡等级|当前星级|当前称号等级): ' "$dir/restart.log" | head -n3 | sed 's/^.*INFO: //')"
expected="$(printf '最高关卡等级: 1\n当前星级: 0\n当前称号等级: 1')"
[ "$loaded" = "$expected" ] || { echo "loaded counters:"; echo "$loaded"; exit 1; }
echo "the promotion shown on the win screen was saved"
