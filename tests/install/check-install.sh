#!/usr/bin/env bash
# The install tree: `cmake --install BUILD` into a prefix of its own holds the programs, the
# assets, the menu entry, the icons, the metadata and the man pages; moved away from the
# build tree, the installed game plays a level; the desktop file, the metadata and the
# server's unit pass their validators; the shipped server settings start a server.
#   tests/install/check-install.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
build="$1"
source_dir="$2"
work=$(mktemp -d)
server_pid=""
cleanup() {
  if [[ -n "$server_pid" ]]; then kill "$server_pid" 2>/dev/null; wait "$server_pid" 2>/dev/null; fi
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

if ! cmake --install "$build" --prefix "$work/staged" > "$work/install.log" 2>&1; then
  cat "$work/install.log"
  echo "FAIL: cmake --install"
  exit 1
fi
# Out of the build tree's reach: the prefix is moved, and the game runs from elsewhere.
mv "$work/staged" "$work/prefix"
prefix="$work/prefix"
app=com.kelvra.morvanta

expected=(
  bin/morvanta bin/morvanta-save bin/morvanta-levels bin/morvanta-server
  share/morvanta/leveldatafile share/morvanta/Resources/VoreloSettings.json
  share/applications/$app.desktop share/metainfo/$app.metainfo.xml
  share/man/man6/morvanta.6 share/man/man1/morvanta-save.1 share/man/man1/morvanta-levels.1
  share/man/man1/morvanta-server.1
)
for size in 16 24 32 48 64 128 256; do expected+=("share/icons/hicolor/${size}x${size}/apps/$app.png"); done
for file in "${expected[@]}"; do [[ -f "$prefix/$file" ]] || fail "the install tree lacks $file"; done
# Copies, not links into the build or source tree.
links=$(find "$prefix" -type l | head -n 3)
[[ -z "$links" ]] || fail "the install tree holds links: $links"

mkdir -p "$work/elsewhere"
output=$(cd "$work/elsewhere" && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
  "$prefix/bin/morvanta" --headless --autoplay 1 --data-dir "$work/data" --log-level warning 2>&1)
status=$?
[[ $status -eq 0 ]] || fail "the installed game ended with $status: $output"
grep -Eq '^level 1 .*(won|lost)$' <<< "$output" || fail "the installed game played no level: $output"
grep -q "assets from \"$prefix/share/morvanta\"" "$work/data/morvanta.log" ||
  fail "the installed game did not take its installed assets: $(grep -m1 assets "$work/data/morvanta.log")"

# Without its assets: one error line naming where it looked, and a failing status.
mkdir -p "$work/bare/bin"
cp "$prefix/bin/morvanta" "$work/bare/bin/"
output=$(SDL_VIDEODRIVER=offscreen "$work/bare/bin/morvanta" --headless --data-dir "$work/data2" 2>&1)
status=$?
[[ $status -ne 0 ]] || fail "the game without assets ended with 0"
grep -q "no assets folder (looked in \"$work/bare/share/morvanta\"" <<< "$output" ||
  fail "the game without assets said: $output"

desktop-file-validate "$prefix/share/applications/$app.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/$app.metainfo.xml" > "$work/appstream.log" 2>&1 ||
  { cat "$work/appstream.log"; fail "appstreamcli validate"; }
version=$(sed -n 's/^project(morvanta VERSION \([^ ]*\) .*/\1/p' "$source_dir/CMakeLists.txt")
grep -q "release version=\"$version\"" "$prefix/share/metainfo/$app.metainfo.xml" ||
  fail "the metadata's release is not the project's version $version"

# The server's unit, with its programs where this prefix has them.
packaging="$source_dir/packaging"
mkdir -p "$prefix/libexec/morvanta-server" "$work/unit"
install -m 0755 "$packaging/make-keys" "$prefix/libexec/morvanta-server/make-keys"
sed -e "s|/usr/bin/|$prefix/bin/|; s|/usr/libexec/|$prefix/libexec/|" "$packaging/morvanta-server.service" \
  > "$work/unit/morvanta-server.service"
if command -v systemd-analyze > /dev/null; then
  # The man page is checked as a file above; systemd's own look-up depends on the machine's
  # man and on who runs it.
  systemd-analyze verify --man=no "$work/unit/morvanta-server.service" ||
    fail "systemd-analyze verify"
else
  echo "systemd-analyze missing: the unit is not verified"
fi

# The keys made at first start: owner-only, and kept by the next start.
mkdir -p "$work/state"
"$prefix/libexec/morvanta-server/make-keys" "$work/state" > /dev/null
first=$(cat "$work/state/sdk.key")
"$prefix/libexec/morvanta-server/make-keys" "$work/state" > /dev/null
[[ "$(cat "$work/state/sdk.key")" == "$first" && ${#first} -eq 48 ]] || fail "make-keys did not keep its key"
for key in sdk.key framework.key; do
  [[ "$(stat -c %a "$work/state/$key")" == 600 ]] || fail "$key is not 0600"
done

# The shipped settings file, pointed at this test's folder: every key in it is taken.
sed -e "s|/var/lib/morvanta-server|$work/state|g; s|^port = .*|port = 0|" "$packaging/morvanta-server.conf" \
  > "$work/server.conf"
echo 'password-cost = "minimum"' >> "$work/server.conf"
"$prefix/bin/morvanta-server" --config "$work/server.conf" > "$work/server.out" 2>&1 &
server_pid=$!
for _ in $(seq 300); do
  grep -q "listening on http://127.0.0.1:" "$work/server.out" && break
  kill -0 "$server_pid" 2>/dev/null || break
  sleep 0.1
done
grep -q "listening on http://127.0.0.1:" "$work/server.out" ||
  fail "the server did not start from the shipped settings: $(cat "$work/server.out")"
echo 'no-such-option = 1' >> "$work/server.conf"
if timeout 30 "$prefix/bin/morvanta-server" --config "$work/server.conf" > "$work/bad.out" 2>&1; then
  fail "a mistyped key in the settings was accepted"
fi

if [[ $failures -ne 0 ]]; then exit 1; fi
echo "install tree: all checks passed"
