#!/usr/bin/env bash
# `make install` staged with DESTDIR: every file in its place and nothing outside the prefix,
# the icons at their sizes, the desktop entry and the metainfo valid and in step with the
# binary, and the installed binary's command line answering from another folder.
set -uo pipefail
build=$1
[ -s "$build/res/images.dat" ] || { echo "a build without its res/ (VELMORA_ASSETS=OFF): skipped"; exit 77; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0
bad() { echo "FAIL: $*"; failed=1; }

# The rules all sit in the default component; naming it leaves build/install_manifest.txt
# of a real installation as it was.
DESTDIR="$tmp/stage" cmake --install "$build" --component Unspecified \
  --prefix /opt/velmora >"$tmp/install.log" 2>&1 ||
  { cat "$tmp/install.log"; exit 1; }
root=$tmp/stage/opt/velmora
id=example.velmora.Velmora
desktop=$root/share/applications/$id.desktop
metainfo=$root/share/metainfo/$id.metainfo.xml

[ "$(ls "$tmp/stage")" = opt ] || bad "files outside the prefix: $(ls "$tmp/stage")"
for f in games/velmora share/velmora/res/images{,@2x,@3x,@4x}.dat share/velmora/res/icon.bmp \
    share/velmora/res/sound/{adjustsound,eat,levelcomplete,levelbegin,click}.wav \
    share/velmora/res/sound/{menumusic,gamemusic1,gamemusic2}.ogg \
    share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
    share/man/man6/velmora.6.gz share/icons/hicolor/scalable/apps/velmora.svg \
    share/doc/velmora/copyright share/doc/velmora/changelog.gz; do
  [ -s "$root/$f" ] || bad "not installed: $f"
done
[ -x "$root/games/velmora" ] || bad "games/velmora is not executable"
for n in 16 24 32 48 64 128 256 512; do
  kind=$(file -b "$root/share/icons/hicolor/${n}x$n/apps/velmora.png")
  [[ $kind == "PNG image data, $n x $n,"* ]] || bad "icon ${n}x$n: $kind"
done
kind=$(file -b "$root/share/icons/hicolor/scalable/apps/velmora.svg")
[[ $kind == SVG* ]] || bad "scalable icon: $kind"

desktop-file-validate "$desktop" || bad "desktop-file-validate $desktop"
# Infos and pedantic notes (the placeholder domain is not a known one) do not fail.
appstreamcli validate --no-net "$metainfo" >"$tmp/appstream.log" 2>&1 ||
  { cat "$tmp/appstream.log"; bad "appstreamcli validate $metainfo"; }
# Outside /usr the game's folder need not be on PATH: the entry names the binary itself.
grep -qx "Exec=/opt/velmora/games/velmora" "$desktop" ||
  bad "the desktop entry does not start the installed binary: $(grep '^Exec=' "$desktop")"
grep -qx "StartupNotify=true" "$desktop" || bad "the desktop entry does not ask for startup notification"
grep -qx "Icon=velmora" "$desktop" || bad "the desktop entry does not show the installed icon"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
  bad "the metainfo does not launch the installed desktop entry"

# The binary answers from another working folder, help and version on standard output.
run() { (cd / && "$root/games/velmora" "$@" >"$tmp/out" 2>"$tmp/err"); echo $?; }
release=$(grep -o '<release version="[^"]*"' "$metainfo" | head -n1 | cut -d'"' -f2)
[ "$(run --version)" = 0 ] && [ "$(cat "$tmp/out")" = "velmora $release" ] ||
  bad "--version says '$(cat "$tmp/out")', the newest release in the metainfo is $release"
[ "$(run --help)" = 0 ] && grep -q -- "--windowed" "$tmp/out" && [ ! -s "$tmp/err" ] ||
  bad "--help: $(cat "$tmp/out" "$tmp/err")"
[ "$(run --no-such-option)" = 2 ] && [ ! -s "$tmp/out" ] &&
  grep -q "unknown option '--no-such-option'" "$tmp/err" || bad "an unknown option: $(cat "$tmp/err")"

# The screenshots the metainfo names are the ones the screenshot tool makes.
if [ -d "$build/screenshots" ]; then
  for url in $(grep -o 'https://[^<]*\.png' "$metainfo"); do
    [ -s "$build/screenshots/${url##*/}" ] || bad "no screenshot ${url##*/} for $url"
  done
fi
# The manual page reads without a formatting warning, where man is installed.
if command -v man >/dev/null 2>&1; then
  LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$root/share/man/man6/velmora.6.gz" >"$tmp/man.txt" 2>"$tmp/man.err"
  [ ! -s "$tmp/man.err" ] && grep -q -- "--fullscreen" "$tmp/man.txt" ||
    bad "manual page: $(cat "$tmp/man.err")"
fi
[ "$failed" = 0 ] && echo "installed tree complete and valid"
exit "$failed"
