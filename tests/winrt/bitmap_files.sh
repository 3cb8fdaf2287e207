#!/bin/sh
# Bitmap files written by STOREBITMAP, read back by python's struct (the header fields) and
# by netpbm's bmptopnm, a decoder of our own making in no part (the pixels).
#   bitmap_files.sh BIN_DIR SOURCE_DIR WORKDIR
set -u
bin=$1 src=$2 work=$3
command -v bmptopnm >/dev/null 2>&1 || { echo "bmptopnm (netpbm) is not installed"; exit 77; }
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 2
cp "$src/bitmap_files.bas" . && cp "$bin/qv152.stb" . || exit 2
"$bin/qvr" bitmap_files.bas >compile.txt 2>&1 || { cat compile.txt; exit 1; }
QV_HEADLESS=1 "$bin/qvrlib14" ./bitmap_files.EXE + </dev/null >out.txt 2>err.txt
status=$?
# The last STOREBITMAP names a folder that does not exist: OPEN's error 1000 (1000 mod 256).
[ "$status" = 232 ] || { echo "status $status, expected 232"; cat out.txt err.txt; exit 1; }
for f in plain4 rle4 plain8 rle8; do
  bmptopnm "$f.bmp" >"$f.ppm" 2>"$f.log" || { echo "bmptopnm refused $f.bmp"; cat "$f.log"; exit 1; }
done
python3 - <<'PY' || exit 1
import struct, sys

def header(name):
    b = open(name + ".bmp", "rb").read()
    f = struct.unpack("<2sIHHIIiiHHIIiiII", b[:54])
    return b, dict(zip("magic size r1 r2 offset info w h planes bits comp image xres yres used important".split(), f))

def pixels(name):
    d = open(name + ".ppm", "rb").read().split(b"\n", 3)
    w, h = map(int, d[1].split())
    return w, h, d[3]

def rgb(px, w, x, y):
    i = (y * w + x) * 3
    return tuple(px[i:i + 3])

fail = []
def check(what, got, want):
    if got != want:
        fail.append("%s: %r, expected %r" % (what, got, want))

cases = [  # name, width, bits, compression, offset
    ("plain4", 20, 4, 0, 118), ("rle4", 300, 4, 2, 118),
    ("plain8", 21, 8, 0, 1078), ("rle8", 300, 8, 1, 1078)]
for name, width, bits, comp, offset in cases:
    b, h = header(name)
    check(name + " magic", h["magic"], b"BM")
    check(name + " file size", h["size"], len(b))
    for field, want in (("offset", offset), ("info", 40), ("w", width), ("h", 10), ("planes", 1),
                        ("bits", bits), ("comp", comp), ("used", 0), ("important", 0),
                        ("xres", 0), ("yres", 0), ("r1", 0), ("r2", 0)):
        check(name + " " + field, h[field], want)
    if comp == 0:
        row = ((width * bits + 7) // 8 + 3) // 4 * 4
        check(name + " image size", h["image"], row * 10)
        check(name + " length", len(b), offset + row * 10)
    else:
        check(name + " image size", h["image"], len(b) - offset - 2)
        check(name + " end of bitmap", b[-2:], b"\x00\x01")
        # 300 equal pixels are runs of 255 and 45; every row ends with (0, 0)
        check(name + " first row", b[offset:offset + 6], bytes([255, b[offset + 1], 45, b[offset + 1], 0, 0]))
    w, hh, px = pixels(name)
    check(name + " decoded size", (w, hh), (width, 10))
    # Colour numbers 4 and 1 are red and blue in the 16-colour mode; with a program palette of
    # 256 entries their places 0 to 9 hold the system's static colours, dark blue and dark red.
    red, blue = ((128, 0, 0), (0, 0, 128)) if bits == 4 else ((0, 0, 128), (128, 0, 0))
    for x, y, want in ((0, 0, red), (5, 5, (255, 255, 0)), (6, 5, blue),
                       (7, 5, (0, 128, 0)), (8, 5, (255, 255, 255)), (width - 1, 9, red)):
        check("%s pixel %d,%d" % (name, x, y), rgb(px, w, x, y), want)
# STOREBITMAP of a 20 x 10 area at 4 bits: 54 + 64 + 120 bytes
check("plain4 length", len(open("plain4.bmp", "rb").read()), 54 + 64 + 120)
if fail:
    print("\n".join(fail))
    sys.exit(1)
PY
echo "bitmap files as expected"
