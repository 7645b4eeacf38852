# clang-format --dry-run --Werror over every tracked C++ file; prints each file that differs.
set -euo pipefail
git="$1"; clang_format="$2"
"$git" ls-files -z '*.cpp' '*.h' '*.hpp' '*.cc' | xargs -0 -r "$clang_format" --dry-run --Werror
echo "every tracked C++ file is formatted"
