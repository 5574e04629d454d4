#!/usr/bin/env bash
# The Debian package holds exactly what `make install` puts under /usr, with the section and
# the shared-library dependencies a player's apt needs. Installs nothing on this machine.
set -uo pipefail
build=$1
[ -s "$build/res/images.dat" ] || { echo "a build without its res/ (VELMORA_ASSETS=OFF): skipped"; exit 77; }
for tool in cpack dpkg-deb dpkg-shlibdeps; do
  command -v "$tool" >/dev/null 2>&1 || { echo "$tool not installed: skipped"; exit 77; }
done
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0
bad() { echo "FAIL: $*"; failed=1; }

(cd "$build" && cpack -G DEB -B "$tmp/package") >"$tmp/cpack.log" 2>&1 ||
  { cat "$tmp/cpack.log"; exit 1; }
debs=("$tmp"/package/velmora_*.deb)
[ -f "${debs[0]}" ] || { cat "$tmp/cpack.log"; echo "no package made"; exit 1; }
deb=${debs[0]}
# The rules all sit in the default component; naming it leaves build/install_manifest.txt
# of a real installation as it was.
DESTDIR="$tmp/stage" cmake --install "$build" --component Unspecified \
  --prefix /usr >"$tmp/install.log" 2>&1 ||
  { cat "$tmp/install.log"; exit 1; }

(cd "$tmp/stage" && find . ! -type d | sed 's|^\.||' | sort) >"$tmp/installed.txt"
dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's|^\.||' | sort >"$tmp/packaged.txt"
diff -u "$tmp/installed.txt" "$tmp/packaged.txt" >"$tmp/diff.txt" ||
  { cat "$tmp/diff.txt"; bad "the package's files differ from the install (- install, + package)"; }
[ -s "$tmp/packaged.txt" ] || bad "an empty package"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = velmora ] || bad "Package: $(field Package)"
[ "$(field Section)" = games ] || bad "Section: $(field Section)"
version=$("$tmp/stage/usr/games/velmora" --version)
[ "velmora $(field Version)" = "$version" ] || bad "Version: $(field Version), binary: $version"
depends=$(field Depends)
for lib in libsdl2-2.0-0 libvorbisfile3 libc6; do
  [[ $depends == *"$lib "* || $depends == *"$lib," || $depends == *"$lib" ]] ||
    bad "Depends lacks $lib: $depends"
done
[ "$failed" = 0 ] && echo "package $(basename "$deb"): $(wc -l <"$tmp/packaged.txt") files as installed; Depends: $depends"
exit "$failed"
