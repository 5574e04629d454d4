#!/usr/bin/env bash
# `make install` then `make uninstall` (scripts/install-tree) leave the tree as it was:
# the folders the install made go, those that were there stay with what they held, and
# a folder someone added a file to since stays with that file. Installing twice and
# under a DESTDIR count the same. The desktop entry of such a prefix starts the game by
# its absolute path, quoted as the desktop entry format wants a path with a space.
set -uo pipefail
build=$1
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
[ -s "$build/res/images.dat" ] || { echo "a build without its res/ (VELMORA_ASSETS=OFF): skipped"; exit 77; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0
bad() { echo "FAIL: $*"; failed=1; }
export INSTALL_RECORD=$tmp/record
tree() { (cd "$tmp/root" && find . -printf '%y %p\n' | sort); }
install_tree() { "$source_dir/scripts/install-tree" install "$build" "$@" >"$tmp/log" 2>&1 || { cat "$tmp/log"; bad "install $*"; }; }
uninstall_tree() { "$source_dir/scripts/install-tree" uninstall "$build" >"$tmp/log" 2>&1 || { cat "$tmp/log"; bad "uninstall"; }; }

# A prefix with a space in it, whose share/ and share/applications/ exist already, one
# with a desktop entry of another program's.
prefix="$tmp/root/my games"
mkdir -p "$prefix/share/applications" "$tmp/root/empty"
echo "[Desktop Entry]" >"$prefix/share/applications/other.desktop"
before=$(tree)
install_tree "$prefix"
entry=$prefix/share/applications/example.velmora.Velmora.desktop
[ -x "$prefix/games/velmora" ] || bad "no games/velmora under $prefix"
exec_line=$(grep '^Exec=' "$entry")
[ "$exec_line" = "Exec=\"$prefix/games/velmora\"" ] || bad "the desktop entry says $exec_line"
desktop-file-validate "$entry" || bad "desktop-file-validate $entry"
install_tree "$prefix"
uninstall_tree
[ "$(tree)" = "$before" ] || { diff <(echo "$before") <(tree); bad "uninstall after installing twice left the tree changed"; }
[ ! -e "$INSTALL_RECORD" ] || bad "the record outlives the uninstall"

# Staged in a DESTDIR that does not exist yet: all of it is the install's own.
install_tree /usr "$tmp/root/stage"
[ "$(grep -c '^Exec=velmora$' "$tmp/root/stage/usr/share/applications/example.velmora.Velmora.desktop")" = 1 ] ||
  bad "under /usr the desktop entry does not start velmora by its name"
uninstall_tree
[ ! -e "$tmp/root/stage" ] || bad "the DESTDIR the install made is left: $(find "$tmp/root/stage" | head -n 5)"

# A file put into an installed folder since: that folder and those above it stay.
install_tree "$tmp/root/opt"
echo mine >"$tmp/root/opt/share/velmora/notes.txt"
uninstall_tree
[ "$(cd "$tmp/root/opt" && find . ! -type d)" = ./share/velmora/notes.txt ] ||
  bad "the uninstall took another file, or left one of its own: $(cd "$tmp/root/opt" && find . ! -type d)"
grep -q "kept $tmp/root/opt/share/velmora" "$tmp/log" || bad "the uninstall did not say which folder it kept: $(cat "$tmp/log")"

[ "$failed" = 0 ] && echo "uninstall removed exactly what install put in place"
exit "$failed"
