#!/usr/bin/env bash
# The Debian package as Debian's own checker sees it: no error and no warning from lintian
# (its info tags are printed, not failed). Made twice with the changelog's date as
# SOURCE_DATE_EPOCH, it is the same file byte for byte. Installs nothing on this machine.
set -uo pipefail
build=$1
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
[ -s "$build/res/images.dat" ] || { echo "a build without its res/ (VELMORA_ASSETS=OFF): skipped"; exit 77; }
for tool in cpack lintian dpkg-parsechangelog; do
  command -v "$tool" >/dev/null 2>&1 || { echo "$tool not installed: skipped"; exit 77; }
done
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0
bad() { echo "FAIL: $*"; failed=1; }

SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$source_dir/data/changelog" -STimestamp)
export SOURCE_DATE_EPOCH
for n in 1 2; do
  (cd "$build" && cpack -G DEB -B "$tmp/package$n") >"$tmp/cpack.log" 2>&1 ||
    { cat "$tmp/cpack.log"; exit 1; }
done
debs=("$tmp"/package1/velmora_*.deb)
[ -f "${debs[0]}" ] || { cat "$tmp/cpack.log"; echo "no package made"; exit 1; }
deb=${debs[0]}
cmp -s "$deb" "$tmp/package2/${deb##*/}" || bad "two packages of the same build differ"
dates=$(dpkg-deb --fsys-tarfile "$deb" | tar -tv --full-time | awk '{ print $4 " " $5 }' | sort -u)
[ "$dates" = "$(date -u -d "@$SOURCE_DATE_EPOCH" '+%Y-%m-%d %H:%M:%S')" ] ||
  bad "the package's files are not all dated by the changelog: $dates"

dpkg-deb -x "$deb" "$tmp/files"
binary=$tmp/files/usr/games/velmora
if [ -f "$binary" ]; then
  # Read whole first: grep -q would stop readelf half way, a failure under pipefail.
  readelf -d "$binary" >"$tmp/dynamic.txt"
  readelf --dyn-syms -W "$binary" >"$tmp/symbols.txt"
  grep -q BIND_NOW "$tmp/dynamic.txt" || bad "the binary binds its symbols lazily (no -z now)"
  grep -qE ' __[a-z_]+_chk(@|$)' "$tmp/symbols.txt" ||
    bad "the binary calls no fortified function (no -D_FORTIFY_SOURCE)"
  sections=$(readelf -S -W "$binary" | grep -oE '\.(comment|note)( |$)' | tr '\n' ' ')
  [ -z "$sections" ] || bad "the binary keeps the sections $sections"
else
  bad "no usr/games/velmora in the package"
fi

# --no-tag-display-limit: every tag, however often it comes.
lintian --info --pedantic --no-tag-display-limit --fail-on error,warning "$deb" >"$tmp/lintian.log" 2>&1
status=$?
grep -v "running with root privileges" "$tmp/lintian.log"
[ "$status" = 0 ] || bad "lintian: status $status"
[ "$failed" = 0 ] && echo "lintian: no error and no warning on ${deb##*/}; made the same twice"
exit "$failed"
