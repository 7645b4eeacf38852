#!/usr/bin/env bash
# One save format on both systems: a new player solves case 1 with the quick pass in the cross
# build, in a user folder named in Chinese; a second run of it loads the save back, and the
# native build loads the very same file.
#   save_across_systems.sh CROSS_GAME NATIVE_GAME SCRIPTS_DIR
set -euo pipefail
cross="$1"; native="$2"
. "$3/../support/script_lib.sh"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
user="$dir/张三/谜案笔记"
mkdir -p "$user"

{
cat <<'SCRIPT'
wait 2
expect_log 主存档异常，尝试加载备份
click //SelectButton
wait 1
click //StartButton
SCRIPT
to_free_play
cat <<'SCRIPT'
click //QuickPassButton
click //AnswerButton
wait 2.0
expect_log 答案列表正确
expect_visible //Win/WinNode
quit
SCRIPT
} > "$dir/solve.script"
"$cross" --headless --user-dir "$user" --quick-pass --close-newbie-guide --script "$dir/solve.script" \
  2> "$dir/solve.log" || { tail -n 30 "$dir/solve.log"; echo "the cross build did not solve case 1"; exit 1; }
for f in save_game.dat save_backup.dat; do
  [ -s "$user/$f" ] || { echo "no $f in the Chinese-named folder after the win"; ls -la "$dir"/*; exit 1; }
done

printf 'wait 1.0\nquit\n' > "$dir/load.script"
# The counters as the save service handed them over, in their order.
counters() { grep -E '(最高关卡等级|当前星级|当前称号等级): ' "$1" | head -n3 | sed 's/^.*INFO: //'; }
expected="$(printf '最高关卡等级: 1\n当前星级: 1\n当前称号等级: 0')"
for build in cross native; do
  "${!build}" --headless --user-dir "$user" --script "$dir/load.script" 2> "$dir/$build.log"
  if grep -qE '主存档异常|存档校验失败|存档JSON解析失败' "$dir/$build.log"; then
    cat "$dir/$build.log"; echo "the $build build could not read the save"; exit 1
  fi
  got="$(counters "$dir/$build.log")"
  [ "$got" = "$expected" ] || { echo "the $build build loaded:"; echo "$got"; exit 1; }
done
echo "the save written by the cross build loads in both builds"
