# casenotes --headless --frames 60 --screenshot writes a frame that is not blank; bad flags exit 2.
set -euo pipefail
out="$CASENOTES_TEST_USER_DIR/a.png"
"$CASENOTES_BIN" --headless --user-dir "$CASENOTES_TEST_USER_DIR" --frames 60 --screenshot "$out"
/usr/bin/python3 - "$out" <<'PY'
import sys
from PIL import Image
im = Image.open(sys.argv[1]).convert("RGB")
assert im.size == (1920, 1080), im.size
colours = im.resize((96, 54)).getcolors(96 * 54)
assert colours is not None and len(colours) > 50, f"frame looks blank: {len(colours or [])} colours"
print("screenshot ok:", len(colours), "colours")
PY
set +e
"$CASENOTES_BIN" --headless --no-such-flag >/dev/null 2>&1
code=$?
set -e
[ "$code" -eq 2 ] || { echo "unknown flag exited with $code, not 2"; exit 1; }
