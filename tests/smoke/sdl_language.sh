#!/usr/bin/env bash
# The real game in the locale's language (run it through with-display.sh):
# LANG=de_DE.UTF-8 shows the German main menu and LANG=xx the English one,
# each found on the window's own picture against the archives' buttons.
. "$(dirname "$0")/smoke_lib.sh"
check=$3
res=$4
# The locale alone chooses the language.
unset LANGUAGE LC_ALL LC_MESSAGES

# menu_found SHOWN.dat OTHER.dat: the window shows the main menu of SHOWN.
menu_found() { frame "$TITLE" shot && "$check" "$tmp/shot.ppm" "$1" "$2" >"$tmp/check.log" 2>&1; }

# menu_in LANG SHOWN.dat OTHER.dat: the game started in LANG shows SHOWN's menu.
menu_in() {
  : >"$game_log"
  LANG=$1 XDG_CONFIG_HOME=$tmp/config-$1 start_game --windowed
  until_ok "$WAIT_SECONDS" menu_found "$2" "$3" ||
    fail "LANG=$1: the menu of $2 did not show: $(cat "$tmp/check.log" 2>/dev/null)"
  close_game
  echo "LANG=$1: $(cat "$tmp/check.log")"
}

menu_in de_DE.UTF-8 "$res/lang/de.dat" "$res/images.dat"
menu_in xx "$res/images.dat" "$res/lang/de.dat"
