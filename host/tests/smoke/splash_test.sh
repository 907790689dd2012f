#!/usr/bin/env bash
# The production host opens its "main" window (1366 x 768, at least 1024 x 700)
# and paints the entry page's splash (#142f73) in it. Usage: splash_test.sh PANTROVA_POS
source "$(dirname "$0")/lib.sh"
POS="$1"

smoke_folders
smoke_xserver
start_host first "$POS"
wait_for 60 "the main window" has_main_window
HINTS="$(xprop -id "$(main_window_id)" WM_NORMAL_HINTS WM_WINDOW_ROLE)"
grep -q "program specified minimum size: 1024 by 700" <<<"$HINTS" || fail "no 1024 x 700 minimum size: $HINTS"
grep -q 'WM_WINDOW_ROLE(STRING) = "main"' <<<"$HINTS" || fail "the window is not labelled main: $HINTS"

# Samples the window near two opposite corners: the splash fills all of it.
splash_painted() {
  local X Y WIDTH HEIGHT WINDOW SCREEN
  eval "$(xdotool getwindowgeometry --shell "$(main_window_id)")"
  [ "$WIDTH" -eq 1366 ] && [ "$HEIGHT" -eq 768 ] || fail "the main window is ${WIDTH}x${HEIGHT}, not 1366x768"
  import -window root "$SMOKE_DIR/screen.png" 2>/dev/null || return 1
  local corner
  for corner in "$((X + 8))+$((Y + 8))" "$((X + WIDTH - 8))+$((Y + HEIGHT - 8))"; do
    convert "$SMOKE_DIR/screen.png" -crop "1x1+${corner}" -depth 8 txt:- | grep -qi '#142F73' || return 1
  done
}
wait_for 60 "the splash colour #142f73 in the main window" splash_painted
cp "$SMOKE_DIR/screen.png" host-splash.png 2>/dev/null || true
echo "splash drawn"
