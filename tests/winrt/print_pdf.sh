#!/bin/sh
# Printed documents: a two-page PDF checked with pdfinfo (pages and size) and its first page
# rendered with pdftoppm against a golden picture; the destinations of QV_PRINTER_PDF and
# QV_PRINTER (a file, "|command", numbered files beside LPRINT's); a cancelled dialog and a
# document the program did not end print nothing.
#   print_pdf.sh BIN_DIR SOURCE_DIR WORKDIR
set -u
bin=$1 src=$2 work=$3
command -v pdfinfo >/dev/null 2>&1 && command -v pdftoppm >/dev/null 2>&1 ||
  { echo "pdfinfo and pdftoppm (poppler-utils) are not installed"; exit 77; }
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 2
cp "$src/print_pdf.bas" "$src/print_cancel.bas" "$bin/qv152.stb" . || exit 2
for p in print_pdf print_cancel; do
  "$bin/qvr" $p.bas >compile-$p.txt 2>&1 || { cat compile-$p.txt; exit 1; }
done
fail=0
run() {  # run NAME [ENV...]: the program headless with the environment given
  name=$1; shift
  env PAPERSIZE=a4 "$@" QV_HEADLESS=1 PATH="$bin:$PATH" "$bin/qvrlib14" ./$name.EXE + </dev/null >$name.out 2>$name.err
}
expect() {  # expect WHAT GOT WANT
  [ "$2" = "$3" ] || { echo "$1: got [$2], expected [$3]"; fail=1; }
}

run print_pdf QV_PRINTER_PDF=doc.pdf QV_PRINTER=lpr.txt
expect "print_pdf status" $? 0
expect "print_pdf output" "$(cat print_pdf.out)" "printer 0 
SELECTPRINT before PRINTCONTROL 1041 
dialog 1 job 1 pages 1  2  1  2 copies 1 
second PRINTCONTROL 1 leaves 0 
page font aspect 300  300 dots 2480  3508  300 
Page one
Arial italic underlined, the next line
and one more
Courier turned up
display font aspect 96 dots 640 
Page two
ended 0 
SELECTPRINT after the end 1041 "
expect "print dialog line" "$(cat print_pdf.err)" "Print: Printer: PDF file doc.pdf"
expect "LPRINT bytes" "$(tr -d '\r' <lpr.txt)" "LPRINT still prints plain bytes"
info=$(pdfinfo doc.pdf 2>&1)
expect "pages" "$(echo "$info" | sed -n 's/^Pages: *//p')" 2
expect "page size" "$(echo "$info" | sed -n 's/^Page size: *//p')" "595.276 x 841.89 pts (A4)"
pdftoppm -r 25 -f 1 -l 1 -png doc.pdf page >/dev/null 2>&1
if ! cmp -s page-1.png "$src/print_pdf-1.png"; then
  echo "page 1 differs from $src/print_pdf-1.png (see $work/page-1.png)"; fail=1
fi

# The same document piped to a command named by QV_PRINTER, on letter paper; LPRINT's bytes
# are a job of their own for the same command (each job a file of the shell's number).
mkdir -p jobs
run print_pdf QV_PRINTER='|cat >jobs/job-$$' PAPERSIZE=letter
expect "piped status" $? 0
expect "piped jobs" "$(ls jobs | wc -l)" 2
for job in jobs/*; do
  if pdfinfo "$job" >/dev/null 2>&1; then
    expect "piped size" "$(pdfinfo "$job" | sed -n 's/^Page size: *//p')" "612 x 792 pts (letter)"
  else
    expect "piped LPRINT" "$(tr -d '\r' <"$job")" "LPRINT still prints plain bytes"
  fi
done
# Without QV_PRINTER_PDF beside a printer file: numbered files in that file's folder.
mkdir -p out && touch out/PRINT-1.pdf
run print_pdf QV_PRINTER=out/lpr.txt
expect "numbered" "$(pdfinfo out/PRINT-2.pdf 2>&1 | sed -n 's/^Pages: *//p')" 2
# A command that fails is reported, not silent.
run print_pdf QV_PRINTER_PDF="|exit 3"
expect "failed command" "$(grep -c 'Print: The document was not printed' print_pdf.err)" 1

# Cancelled: nothing printed; the document left open at the end is dropped.
printf 'answer Cancel\n' >cancel.events
run print_cancel QV_PRINTER_PDF=cancel.pdf QV_EVENTS=cancel.events
expect "cancel status" $? 0
expect "cancel output" "$(cat print_cancel.out)" "cancelled 2 job 0 copies 3 
default printer 2 job 1 
code 7 changes nothing 1 "
[ -e cancel.pdf ] && { echo "an abandoned document was printed"; fail=1; }
[ $fail = 0 ] && echo "printed documents as expected"
exit $fail
