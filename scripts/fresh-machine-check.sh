#!/usr/bin/env bash
# The packages on a fresh Debian 12: makes a new minimal root with debootstrap, installs
# build/morvanta_*.deb and build/morvanta-server_*.deb there with apt (which fetches their
# dependencies from Debian's mirror), then as a new user runs `morvanta --headless --autoplay 1`
# from PATH, and starts the server once from its installed settings as its own user.
# Needs root, the network and a few minutes; run scripts/package.sh first.
#   sudo scripts/fresh-machine-check.sh        (MIRROR=... to use another Debian mirror,
#                                               KEEP=1 to keep the root for a look)
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ $(id -u) -ne 0 ]]; then
  echo "fresh-machine-check: needs root (debootstrap, chroot)" >&2
  exit 2
fi
mirror=${MIRROR:-http://deb.debian.org/debian}
shopt -s nullglob
games=(build/morvanta_*.deb)
servers=(build/morvanta-server_*.deb)
if [[ ${#games[@]} -ne 1 || ${#servers[@]} -ne 1 ]]; then
  echo "fresh-machine-check: expected one build/morvanta_*.deb and one build/morvanta-server_*.deb (scripts/package.sh)" >&2
  exit 2
fi
command -v debootstrap > /dev/null || env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq debootstrap

root=$(mktemp -d /var/tmp/morvanta-fresh.XXXXXX)
chmod 0755 "$root"  # the root of the new system: every user walks through it
log="build/fresh-machine-check.log"
: > "$log"
cleanup() {
  umount "$root/proc" 2>/dev/null || true
  if [[ -z "${KEEP:-}" ]]; then rm -rf "$root"; else echo "fresh-machine-check: the root is kept in $root"; fi
}
trap cleanup EXIT
step() { echo "fresh-machine-check: $*"; }
in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
  DEBIAN_FRONTEND=noninteractive LANG=C.UTF-8 "$@"; }

step "making a Debian 12 root in $root (output: $log)"
debootstrap --variant=minbase bookworm "$root" "$mirror" >> "$log" 2>&1
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount -t proc proc "$root/proc"
cp "${games[0]}" "${servers[0]}" "$root/tmp/"

step "apt install ./$(basename "${games[0]}") ./$(basename "${servers[0]}")"
in_root apt-get update -qq >> "$log" 2>&1
in_root apt-get install -y -qq --no-install-recommends "/tmp/$(basename "${games[0]}")" \
  "/tmp/$(basename "${servers[0]}")" >> "$log" 2>&1

step "the game from PATH, as a new user in a login shell"
in_root useradd --create-home player
output=$(in_root su --login player -c 'command -v morvanta && morvanta --headless --autoplay 1' 2>&1 || true)
echo "$output" | sed 's/^/  /'
grep -Eq '^level 1 .*(won|lost)$' <<< "$output" || { echo "fresh-machine-check: FAILED: the game played no level" >&2; exit 1; }
[[ -f "$root/usr/share/applications/com.kelvra.morvanta.desktop" ]] || { echo "fresh-machine-check: FAILED: no menu entry" >&2; exit 1; }

step "the server from its installed settings, as its own user"
in_root getent passwd morvanta-server > /dev/null ||
  { echo "fresh-machine-check: FAILED: no morvanta-server user" >&2; exit 1; }
# What systemd does for the unit (StateDirectory, ExecStartPre), done by hand: no init runs here.
in_root install -d -o morvanta-server -g morvanta-server -m 0700 /var/lib/morvanta-server
in_root su -s /bin/sh morvanta-server -c '/usr/libexec/morvanta-server/make-keys /var/lib/morvanta-server' >> "$log"
output=$(in_root su -s /bin/sh morvanta-server -c \
  'timeout -s INT 3 morvanta-server --config /etc/morvanta-server/morvanta-server.conf --port 0' 2>&1 || true)
echo "$output" | sed 's/^/  /'
grep -q "listening on http://127.0.0.1:" <<< "$output" || { echo "fresh-machine-check: FAILED: the server did not start" >&2; exit 1; }
in_root stat -c '  %a %U %n' /var/lib/morvanta-server /var/lib/morvanta-server/sdk.key
step "passed"
