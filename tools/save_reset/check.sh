#!/usr/bin/env bash
# The tool removes both files and prints the expected lines; a second run finds nothing.
set -euo pipefail
tool="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
printf 'x' > "$dir/save_game.dat"
printf 'y' > "$dir/save_backup.dat"
out="$("$tool" --user-dir "$dir")"
expected="开始删除存档文件...
✓ 主存档已删除: $dir/save_game.dat
✓ 备份存档已删除: $dir/save_backup.dat
存档删除完成！共删除 2 个文件"
[ "$out" = "$expected" ] || { printf 'unexpected output:\n%s\n' "$out"; exit 1; }
[ ! -e "$dir/save_game.dat" ] && [ ! -e "$dir/save_backup.dat" ]
out="$("$tool" --user-dir "$dir")"
case "$out" in *"没有找到需要删除的存档文件"*) ;; *) printf 'second run:\n%s\n' "$out"; exit 1 ;; esac
