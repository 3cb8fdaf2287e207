#!/bin/sh
# The Print dialog in the real SDL program window on an X display of our own (xvfb-run),
# worked with the keys a user presses: P in the program's INKEY$ loop opens it, Alt+P picks
# the page range, Alt+T and Alt+C go to the To and Copies fields (their text selected, so
# typing replaces it), Enter is OK. The program then prints a page in a program font and
# writes what PRTJOB says; the PDF must have that page.
#   sdl_print.sh BIN_DIR WORKDIR        (exit 77 when xvfb-run, xdotool or pdfinfo is missing)
set -u
bin=$1 work=$2
X_WINDOW_LIB=$(cd "$(dirname "$0")/.." && pwd)/x_window.sh && export X_WINDOW_LIB && . "$X_WINDOW_LIB"
enter_x_work xvfb-run xdotool pdfinfo
cat >PRINTIT.BAS <<'BAS'
SCREEN 1000
CREATEFONT 1, 28, 0, 0, 0, 700, 0, 0, 0, 0, 0, 0, 0, 0, "Times New Roman"
SELECTFONT 1
PRINT "Press P to print"
DO
  K$ = INKEY$
LOOP UNTIL K$ = "p"
PRINTCONTROL 1, R, 1, 3, 1, 5, 1
IF R = 1 THEN
  SELECTPRINT
  CREATEFONT 2, 100, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Arial"
  SELECTFONT 2
  LOCATE 200, 200
  PRINT "Printed from the window"
  SELECTDISPLAY
  PRINTCONTROL 3, R, 0, 0, 0, 0, 0
END IF
OPEN "RESULT.TXT" FOR OUTPUT AS #1
PRINT #1, R; PRTJOB(1); PRTJOB(2); PRTJOB(5); PRTJOB(0)
CLOSE #1
BAS
"$bin/qvr" PRINTIT.BAS >compile.txt 2>&1 || { cat compile.txt; exit 1; }

cat >session.sh <<'SESSION'
. "$X_WINDOW_LIB"
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
PATH="$BIN:$PATH" SDL_VIDEODRIVER=x11 QV_PRINTER_PDF=$PWD/printed.pdf PAPERSIZE=a4 \
  ./PRINTIT.EXE >sdl-out.txt 2>sdl-err.txt &
pid=$!
find_window '^PRINTIT$' $pid || { echo "no window appeared"; kill $pid; exit 1; }
xdotool windowfocus --sync "$wid"
sleep 1
xdotool key p
sleep 1
for k in alt+p alt+t 2 alt+c 4 Return; do
  xdotool key "$k"
  sleep 0.3
done
wait $pid
SESSION

fail=0
BIN=$bin timeout 60 xvfb-run -a -s "-screen 0 1024x768x24" sh session.sh >session.txt 2>&1
status=$?
[ $status -eq 0 ] || { echo "--- the SDL run ended with $status"; cat session.txt sdl-err.txt; fail=1; }
got=$(tr -d '\r\032' <RESULT.TXT 2>/dev/null)
[ "$got" = " 1  1  2  4  0 " ] || { echo "--- PRTJOB after the dialog: [$got], expected [ 1  1  2  4  0 ]"; fail=1; }
pages=$(pdfinfo printed.pdf 2>/dev/null | sed -n 's/^Pages: *//p')
[ "$pages" = 1 ] || { echo "--- printed.pdf has [$pages] pages, expected 1"; fail=1; }
exit $fail
