#!/bin/sh
# The DOS runtime's bitmap files: STOREBITMAP's files read back by python's struct (the header
# fields and the colour table) and by netpbm's bmptopnm (the pixels), and LOADBITMAP of them.
#   bitmap_files.sh BIN_DIR SOURCE_DIR WORKDIR
set -u
bin=$1 src=$2 work=$3
command -v bmptopnm >/dev/null 2>&1 || { echo "bmptopnm (netpbm) is not installed"; exit 77; }
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 2
cp "$src/bitmap_files.bas" "$src/bitmap_files.out" . && cp "$bin/qv152.stb" . || exit 2
"$bin/qvr" bitmap_files.bas >compile.txt 2>&1 || { cat compile.txt; exit 1; }
QV_HEADLESS=1 "$bin/qvdos" ./bitmap_files.EXE </dev/null >out.txt 2>err.txt
status=$?
[ "$status" = 0 ] || { echo "status $status"; cat out.txt err.txt; exit 1; }
cmp -s out.txt bitmap_files.out || { echo "output differs:"; diff bitmap_files.out out.txt; exit 1; }
# Nothing is reported as missing: every statement of the program is one DOS has.
[ ! -s err.txt ] || { echo "stderr is not empty:"; cat err.txt; exit 1; }
for f in plain4 rle4; do
  bmptopnm "$f.bmp" >"$f.ppm" 2>"$f.log" || { echo "bmptopnm refused $f.bmp"; cat "$f.log"; exit 1; }
done
python3 - <<'PY' || exit 1
import struct, sys

fail = []
def check(what, got, want):
    if got != want:
        fail.append("%s: %r, expected %r" % (what, got, want))

# The palette table of SCREEN 12: the sixteen colours, blue, green, red, 0.
table = [(0, 0, 0), (0, 0, 192), (0, 192, 0), (0, 192, 192), (192, 0, 0), (192, 0, 192),
         (192, 192, 0), (192, 192, 192), (96, 96, 96), (0, 0, 255), (0, 255, 0), (0, 255, 255),
         (255, 0, 0), (255, 0, 255), (255, 255, 0), (255, 255, 255)]
for name, width, comp in (("plain4", 20, 0), ("rle4", 300, 2)):
    b = open(name + ".bmp", "rb").read()
    f = dict(zip("magic size r1 r2 offset info w h planes bits comp image xres yres used important".split(),
                 struct.unpack("<2sIHHIIiiHHIIiiII", b[:54])))
    for field, want in (("magic", b"BM"), ("size", len(b)), ("offset", 118), ("info", 40),
                        ("w", width), ("h", 10), ("planes", 1), ("bits", 4), ("comp", comp)):
        check(name + " " + field, f[field], want)
    for i, (r, g, bl) in enumerate(table):
        check("%s table %d" % (name, i), tuple(b[54 + 4 * i:58 + 4 * i]), (bl, g, r, 0))
    if comp == 0:
        check(name + " image size", f["image"], 12 * 10)
    else:
        check(name + " image size", f["image"], len(b) - 118 - 2)
        check(name + " end of bitmap", b[-2:], b"\x00\x01")
    d = open(name + ".ppm", "rb").read().split(b"\n", 3)
    w, h = map(int, d[1].split())
    px = d[3]
    check(name + " decoded size", (w, h), (width, 10))
    for x, y, want in ((0, 0, 4), (5, 5, 14), (6, 5, 1), (7, 5, 2), (8, 5, 15), (width - 1, 9, 4)):
        i = (y * w + x) * 3
        check("%s pixel %d,%d" % (name, x, y), tuple(px[i:i + 3]), table[want])
if fail:
    print("\n".join(fail))
    sys.exit(1)
PY
echo "bitmap files as expected"
