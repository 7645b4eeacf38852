#!/usr/bin/env bash
# Runs one scripted test of the casenotes binary in a fresh user folder.
set -euo pipefail
bin="$1"; script="$2"
user_dir="$(mktemp -d)"
trap 'rm -rf "$user_dir"' EXIT
export CASENOTES_BIN="$bin" CASENOTES_SCRIPTS="$(dirname "$script")" CASENOTES_TEST_USER_DIR="$user_dir"
case "$script" in
  *.sh) exec bash "$script" ;;
esac
args="$(sed -n 's/^# args:[[:space:]]*//p' "$script" | head -n1)"
# shellcheck disable=SC2086
exec "$bin" --headless --user-dir "$user_dir" --script "$script" $args
