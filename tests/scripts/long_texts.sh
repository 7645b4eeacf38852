# Texts far wider than any box (a 2,000-character single-line card name, title and cause of
# death) are drawn clipped on every screen and in every window shape, even while the card row
# tilts its cards: the screenshots show the frame and the game never crashes.
set -euo pipefail
. "$CASENOTES_SCRIPTS/../support/script_lib.sh"
assets="$CASENOTES_SCRIPTS/../../assets"
data="$CASENOTES_TEST_USER_DIR/data"
# A tree of links to the shipped data, with a case list of its own.
cp -rs "$(cd "$assets" && pwd)" "$data"
rm "$data/Scripts/Config/LevelConfig.json"
/usr/bin/python3 - "$assets/Scripts/Config/LevelConfig.json" "$data/Scripts/Config/LevelConfig.json" <<'PY'
import json, sys
cases = json.load(open(sys.argv[1], encoding="utf-8"))
first = cases[0]
# Characters the font has: the case's own names, over and over, on one line.
names = "".join(card["jueseName"] for card in first["jueseList"])
long = (names * (2000 // len(names) + 1))[:2000]
first["jueseList"][0]["jueseName"] = long
first["title"] = long
first["deathCause"] = long
json.dump(cases, open(sys.argv[2], "w", encoding="utf-8"), ensure_ascii=False)
PY
script="$CASENOTES_TEST_USER_DIR/long.script"
{
  echo "expect_log 进入开始游戏状态"
  echo "wait 0.5"
  echo "click //SelectButton"
  echo "wait 1"
  echo "screenshot $CASENOTES_TEST_USER_DIR/select.png"
  echo "click //StartButton"
  echo "wait 3.0"
  echo "click //YesBtn"
  # The cards are dealt and tilt while they land.
  for step in 1 2 3 4; do
    echo "wait 0.15"
    echo "screenshot $CASENOTES_TEST_USER_DIR/deal_$step.png"
  done
  for _ in 1 2 3 4 5 6; do echo "click //DuibaiNode/Button"; done
  echo "wait 1"
  echo "screenshot $CASENOTES_TEST_USER_DIR/board.png"
} > "$script"
for window in 1920x1080 2400x1080 1280x720; do
  rm -f "$CASENOTES_TEST_USER_DIR"/*.png "$CASENOTES_TEST_USER_DIR"/*.dat
  "$CASENOTES_BIN" --headless --quick-pass --close-newbie-guide --window "$window" \
    --data-dir "$data" --user-dir "$CASENOTES_TEST_USER_DIR" --script "$script" > "$CASENOTES_TEST_USER_DIR/log.txt" 2>&1 ||
    { tail -20 "$CASENOTES_TEST_USER_DIR/log.txt"; echo "run at $window failed"; exit 1; }
  /usr/bin/python3 - "$window" "$CASENOTES_TEST_USER_DIR" <<'PY'
import glob, sys
from PIL import Image
w, h = map(int, sys.argv[1].split("x"))
shots = sorted(glob.glob(sys.argv[2] + "/*.png"))
assert len(shots) == 6, shots
for shot in shots:
    im = Image.open(shot).convert("RGB")
    assert im.size == (w, h), (shot, im.size)
    colours = im.resize((96, 54)).getcolors(96 * 54)
    assert colours is not None and len(colours) > 50, f"{shot} looks blank"
print(sys.argv[1], "ok:", len(shots), "screenshots")
PY
done
