# The music switch turned off writes the save file and shows off after a restart in the same
# user folder; the sound-effect switch stays on.
set -euo pipefail
dir="$CASENOTES_TEST_USER_DIR"
first="$dir/first.script"
second="$dir/second.script"
cat > "$first" <<'S'
expect_property //MusicButton button_pressed true
click //MusicButton
expect_log 音乐按钮点击事件
expect_property //MusicButton button_pressed false
quit
S
cat > "$second" <<'S'
wait 0.2
expect_property //MusicButton button_pressed false
expect_property //EffectButton button_pressed true
quit
S
[ ! -e "$dir/save_game.dat" ] || { echo "a fresh user folder already has a save"; exit 1; }
"$CASENOTES_BIN" --headless --user-dir "$dir" --script "$first"
[ -s "$dir/save_game.dat" ] || { echo "turning the music off wrote no save file"; exit 1; }
"$CASENOTES_BIN" --headless --user-dir "$dir" --script "$second"
echo "music switch survives the restart"
