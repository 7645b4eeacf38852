# Random play from the main screen as a new player, on fixed seeds: presses biased to the controls
# on screen, drags, wheel steps, back keys, waits and a screenshot now and then. No crash, no
# sanitizer report, no error line, every counter in range. Longer runs: scripts/monkey.
set -euo pipefail
for seed in 1 2 3; do
  user="$CASENOTES_TEST_USER_DIR/seed_$seed"
  mkdir -p "$user/shots"
  if ! "$CASENOTES_BIN" --headless --window 640x360 --user-dir "$user" --seed "$seed" --monkey 400 \
      --monkey-shots "$user/shots" --monkey-record "$user/run.script" > "$user/out.txt" 2>&1; then
    grep -E '^monkey:|ERROR: AddressSanitizer|runtime error' "$user/out.txt" | head -5 || tail -20 "$user/out.txt"
    echo "monkey failed on seed $seed; shortest failing prefix: scripts/monkey --events 400 --seed $seed --window 640x360"
    exit 1
  fi
  grep '^monkey:' "$user/out.txt"
done
