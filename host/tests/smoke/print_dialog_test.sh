#!/usr/bin/env bash
# The counter's print-dialog transport inside the real host: the frame's
# print() goes through the GTK print dialog on the main window, and the page
# learns how each request ended. Modes:
#   printed    the test build's dialog prints to PDF files by itself: each
#              request's PDF holds its documents' text, one sheet each
#   failed     the PDF cannot be written: the request fails with the host's reason
#   cancelled  the dialog, as the cashier sees it, is closed with Escape
#   stopped    the host is asked to end while its dialog is open: it ends
# Usage: print_dialog_test.sh MODE PANTROVA_POS_TESTING UI_FOLDER
source "$(dirname "$0")/lib.sh"
MODE="$1"
TESTING_POS="$2"
UI="$3"
HERE="$(cd "$(dirname "$0")" && pwd)"

# The page and the counter's transport bundled beside it.
PAGE="$SMOKE_DIR/page"
mkdir -p "$PAGE"
cp "$HERE/../page/print-dialog-test.html" "$HERE/../page/print-dialog-test.js" "$PAGE/"
(cd "$UI" && npx rolldown src/printing/dialog/printDialog.ts --platform browser --format esm \
  --file "$PAGE/print-dialog.js") >"$SMOKE_DIR/bundle.log" 2>&1 || fail "the print-dialog transport did not bundle"

smoke_folders
smoke_xserver
PRINTS="$SMOKE_DIR/prints"
case "$MODE" in
  printed) mkdir -p "$PRINTS"; requests=2; print_dir=("PANTROVA_TEST_PRINT_DIR=$PRINTS") ;;
  failed) : >"$SMOKE_DIR/not-a-folder"; requests=2; print_dir=("PANTROVA_TEST_PRINT_DIR=$SMOKE_DIR/not-a-folder/prints") ;;
  cancelled | stopped) requests=1; print_dir=() ;;
  *) fail "unknown mode $MODE" ;;
esac
start_host testing "$TESTING_POS" \
  HOME="$SMOKE_DIR" \
  PANTROVA_TEST_PAGE_DIR="$PAGE" \
  PANTROVA_TEST_PAGE="/print-dialog-test.html?requests=$requests" \
  "${print_dir[@]}"

dialog_id() { xdotool search --onlyvisible --name '^Print$' 2>/dev/null | head -n1; }
has_dialog() { [ -n "$(dialog_id)" ]; }
request_line() { grep -o "SMOKE print_request $1 .*" "$SMOKE_DIR/testing.log" | head -n1 | cut -d' ' -f4-; }
has_request() { [ -n "$(request_line "$1")" ]; }
# expect_request N JSON: request N ended as JSON says (every field of it).
expect_request() {
  wait_for 90 "print request $1 to end" has_request "$1"
  node -e '
    const [seen, wanted] = process.argv.slice(1).map((text) => JSON.parse(text));
    for (const [key, value] of Object.entries(wanted)) {
      const got = seen[key];
      const ok = value instanceof Object ? new RegExp(value.match).test(got) : got === value;
      if (!ok) { console.error(`${key}: ${JSON.stringify(got)}, wanted ${JSON.stringify(value)}`); process.exit(1); }
    }' "$(request_line "$1")" "$2" || fail "print request $1 ended as $(request_line "$1")"
}
# pdf_has FILE TEXT...: the PDF exists and its text holds every TEXT.
pdf_has() {
  local file="$1" text
  shift
  pdftotext -layout "$file" "$file.txt" || fail "$file is not a readable PDF"
  for text in "$@"; do
    grep -qF -- "$text" "$file.txt" || fail "$file does not hold \"$text\": $(tr '\n' ' ' <"$file.txt")"
  done
  ! grep -qF "Counter screen behind" "$file.txt" || fail "$file printed the counter's screen instead of the frame"
}

case "$MODE" in
  printed)
    expect_request 1 '{"ended":"resolved","printed":true,"hostWords":1,"endedOnHostWord":true,"focusBack":true,"framesLeft":0}'
    expect_request 2 '{"ended":"resolved","printed":true,"hostWords":1,"endedOnHostWord":true,"framesLeft":0}'
    pdf_has "$PRINTS/print-1.pdf" "KOT 7" "2 x Paneer Tikka" "TAX INVOICE" "Grand total 336.00"
    pages="$(pdfinfo "$PRINTS/print-1.pdf" | awk '/^Pages:/ { print $2 }')"
    [ "$pages" = 2 ] || fail "the KOT and the bill came out on $pages sheets, not 2"
    pdf_has "$PRINTS/print-2.pdf" "KOT 8" "1 x Dal Makhani 2"
    log_has testing "[host] the page's document was handed to the printer" || fail "the host did not log the printed job"
    echo "two requests printed through the print dialog into PDFs holding their documents"
    ;;
  failed)
    reason='{"match":"^Printing failed: Error opening file .*not-a-folder/prints/print-1\\.pdf.*: Not a directory$"}'
    expect_request 1 "{\"ended\":\"rejected\",\"printed\":false,\"error\":$reason,\"hostWords\":1,\"endedOnHostWord\":true,\"framesLeft\":0}"
    expect_request 2 '{"ended":"rejected","hostWords":1,"endedOnHostWord":true,"framesLeft":0}'
    log_has testing "[host] printing from the print dialog failed: Error opening file" ||
      fail "the host did not log the failed job"
    echo "a failed print reached the page as the request's error, and the queue went on"
    ;;
  stopped)
    wait_for 90 "the print dialog" has_dialog
    stop_server "$testing_PID" testing || fail "the host did not end while its print dialog was open"
    log_has testing "[host] closing the open print dialog: the program is ending" || fail "the host did not log closing the dialog"
    echo "the host closed its open print dialog and ended when asked"
    ;;
  cancelled)
    wait_for 90 "the print dialog" has_dialog
    dialog="$(dialog_id)"
    parent="$(xprop -id "$dialog" WM_TRANSIENT_FOR | awk '{ print $NF }')"
    [ "$((parent))" = "$(main_window_id)" ] || fail "the print dialog is not parented on the main window"
    # Escape, as typed, until the dialog has taken it: it may not have the focus yet.
    escape_dialog() { xdotool windowfocus "$dialog" key Escape 2>/dev/null; has_request 1; }
    wait_for 60 "the dialog to close on Escape" escape_dialog
    expect_request 1 '{"ended":"resolved","printed":false,"hostWords":1,"endedOnHostWord":true,"focusBack":true,"framesLeft":0}'
    log_has testing "[host] the print dialog was closed without printing" || fail "the host did not log the cancelled dialog"
    echo "the print dialog opened on the main window and a cancelled dialog ended the request"
    ;;
esac
