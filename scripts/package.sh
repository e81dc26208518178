#!/usr/bin/env bash
# Builds Release and makes the two Debian packages:
#   build/morvanta_VERSION_ARCH.deb         the game, its tools, assets, menu entry, icons, metadata
#   build/morvanta-server_VERSION_ARCH.deb  the reference server as a system service (not enabled)
# Install with `sudo apt install ./build/morvanta_*.deb`; the server with
# `sudo apt install ./build/morvanta-server_*.deb` then `sudo systemctl enable --now morvanta-server`.
#   scripts/package.sh [-j N]     (default: all cores but one)
set -euo pipefail
shopt -s nullglob
cd "$(dirname "$0")/.."

jobs=$(( $(nproc) > 1 ? $(nproc) - 1 : 1 ))
if [[ "${1:-}" == "-j" && -n "${2:-}" ]]; then jobs="$2"; fi

scripts/setup.sh --package
build=${PACKAGE_BUILD_DIR:-$PWD/build/package}
# Release's own optimisation, with the distribution's hardening flags as Debian's packages get them.
flags="-g -ffile-prefix-map=$PWD=. -fstack-protector-strong -fstack-clash-protection -fcf-protection -D_FORTIFY_SOURCE=2"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DMORVANTA_TESTS=OFF -DMORVANTA_BENCH=OFF \
  -DCMAKE_INSTALL_PREFIX=/usr -DMORVANTA_GAME_BINDIR=games "-DCMAKE_C_FLAGS=$flags" "-DCMAKE_CXX_FLAGS=$flags" \
  "-DCMAKE_EXE_LINKER_FLAGS=-Wl,-z,relro -Wl,-z,now"
cmake --build "$build" -j "$jobs"

version=$(sed -n 's/^project(morvanta VERSION \([^ ]*\) .*/\1/p' CMakeLists.txt)
arch=$(dpkg --print-architecture)
stage="$build/deb"
rm -rf "$stage"

# package NAME COMPONENT: stages the component under /usr, stripped, with its documents.
package_tree() {
  local name="$1" component="$2" root="$stage/$1"
  DESTDIR="$root" cmake --install "$build" --component "$component" --strip
  local program
  for program in "$root"/usr/bin/* "$root"/usr/games/*; do
    strip --remove-section=.comment --remove-section=.note "$program"
  done
  local doc="$root/usr/share/doc/$name"
  install -d "$doc"
  install -m 0644 packaging/copyright "$doc/copyright"
  gzip -9n < packaging/changelog > "$doc/changelog.gz"
  find "$root/usr/share/man" -type f ! -name '*.gz' -exec gzip -9n {} +
}
package_tree morvanta game
package_tree morvanta-server server

server="$stage/morvanta-server"
install -D -m 0644 packaging/morvanta-server.service "$server/lib/systemd/system/morvanta-server.service"
install -D -m 0644 packaging/morvanta-server.conf "$server/etc/morvanta-server/morvanta-server.conf"
install -D -m 0644 packaging/morvanta-server.sysusers "$server/usr/lib/sysusers.d/morvanta-server.conf"
install -D -m 0755 packaging/make-keys "$server/usr/libexec/morvanta-server/make-keys"

# control NAME DESCRIPTION-FILE SECTION EXTRA-DEPENDS: the control files, with the libraries the
# binaries link computed by dpkg-shlibdeps.
control() {
  local name="$1" root="$stage/$1" section="$3" extra="$4"
  install -d -m 0755 "$root/DEBIAN"
  local binaries=("$root"/usr/bin/* "$root"/usr/games/*)
  # dpkg-shlibdeps wants a debian/control beside it: give it one in a folder of its own.
  local work="$stage/shlibdeps-$name"
  mkdir -p "$work/debian"
  printf 'Source: morvanta\n\nPackage: %s\nArchitecture: any\n' "$name" > "$work/debian/control"
  local depends
  depends=$(cd "$work" && dpkg-shlibdeps -O "${binaries[@]}" | sed -n 's/^shlibs:Depends=//p')
  if [[ -n "$extra" ]]; then depends="$depends, $extra"; fi
  local size
  size=$(du -sk --exclude=DEBIAN "$root" | cut -f1)
  {
    echo "Package: $name"
    echo "Version: $version"
    echo "Architecture: $arch"
    echo "Maintainer: Morvanta developers <morvanta@kelvra.com>"
    echo "Installed-Size: $size"
    echo "Depends: $depends"
    echo "Section: $section"
    echo "Priority: optional"
    cat "$2"
  } > "$root/DEBIAN/control"
  (cd "$root" && find . -path ./DEBIAN -prune -o -type f -printf '%P\0' | LC_ALL=C sort -z | xargs -0 md5sum > DEBIAN/md5sums)
  chmod 0644 "$root/DEBIAN/control" "$root/DEBIAN/md5sums"
}
control morvanta packaging/morvanta.description games "fonts-quicksand, fonts-noto-cjk, fonts-noto-color-emoji"
control morvanta-server packaging/morvanta-server.description net ""
echo /etc/morvanta-server/morvanta-server.conf > "$server/DEBIAN/conffiles"
install -m 0755 packaging/morvanta-server.postinst "$server/DEBIAN/postinst"
install -m 0755 packaging/morvanta-server.postrm "$server/DEBIAN/postrm"
chmod 0644 "$server/DEBIAN/conffiles"

for name in morvanta morvanta-server; do
  dpkg-deb --root-owner-group -Zxz --build "$stage/$name" "build/${name}_${version}_${arch}.deb" >/dev/null
  echo "package: build/${name}_${version}_${arch}.deb"
done

# Debian's own checks: an error fails the packaging.
if command -v lintian > /dev/null; then
  lintian --fail-on error "build/morvanta_${version}_${arch}.deb" "build/morvanta-server_${version}_${arch}.deb"
fi
