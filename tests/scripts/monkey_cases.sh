# Random play from inside each case, opened straight in the game scene as a new player would
# find it, on a fixed seed per case. No crash, no sanitizer report, no error line, every counter
# in range. Longer runs: scripts/monkey --case N.
set -euo pipefail
for case in 1 2 3 4 5 6 7 8 9 10 11 12; do
  user="$CASENOTES_TEST_USER_DIR/case_$case"
  mkdir -p "$user/shots"
  if ! "$CASENOTES_BIN" --headless --window 640x360 --user-dir "$user" --seed "$case" --case "$case" \
      --monkey 120 --monkey-shots "$user/shots" > "$user/out.txt" 2>&1; then
    grep -E '^monkey:|ERROR: AddressSanitizer|runtime error' "$user/out.txt" | head -5 || tail -20 "$user/out.txt"
    echo "monkey failed in case $case; shortest failing prefix: scripts/monkey --events 120 --seed $case --case $case --window 640x360"
    exit 1
  fi
  grep '^monkey:' "$user/out.txt"
done
