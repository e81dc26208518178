#!/usr/bin/env bash
# Installs the Debian 12 packages that building, playing and testing need.
# Does nothing when they are all present. Runs apt-get as root, or through sudo.
set -euo pipefail

# libcurl is the game's HTTP client (ca-certificates: the store its https checks against);
# Boost.Asio/Beast and SQLite serve the reference server (cpp-httplib the tests' loopback
# peers), libsodium hashes its account passwords; libpqxx and postgresql serve deployments where several
# server processes share one database (and the test command runs the server suite on both).
packages=(
  build-essential cmake pkg-config git ca-certificates
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libphysfs-dev
  nlohmann-json3-dev libcurl4-openssl-dev libssl-dev zlib1g-dev libre2-dev
  libboost-dev libcpp-httplib-dev libsqlite3-dev libsodium-dev libpqxx-dev postgresql
  libspdlog-dev libfmt-dev libcli11-dev
  fonts-quicksand fonts-noto-cjk fonts-noto-color-emoji
)
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  mono-mcs mono-runtime
  xvfb xauth
  desktop-file-utils appstream
  wrk  # the reference server's load run (bench/server/wrk-run.sh)
)
# Only for making the Debian packages (scripts/package.sh) and checking them.
package_packages=(dpkg-dev lintian desktop-file-utils appstream)
# Only for regenerating the pictures and sounds (tools/art/build.sh); the build never needs them.
art_packages=(
  python3 python3-pil python3-numpy python3-scipy
  fluidsynth fluid-soundfont-gm vorbis-tools sox ffmpeg
  fonts-quicksand fonts-noto-color-emoji
)

# The browser build (scripts/web.sh): Debian's emscripten, dpkg-dev to unpack the libraries'
# source packages, fonttools for the font subsets, and chromium for its test.
web_packages=(
  emscripten dpkg-dev python3 python3-fonttools chromium
)

wanted=("${packages[@]}")
if [[ "${1:-}" == "--tests" ]]; then wanted+=("${test_packages[@]}"); fi
if [[ "${1:-}" == "--art" ]]; then wanted+=("${art_packages[@]}"); fi
if [[ "${1:-}" == "--package" ]]; then wanted+=("${package_packages[@]}"); fi
if [[ "${1:-}" == "--web" ]]; then
  wanted+=("${web_packages[@]}")
  # npm fetches playwright-core for the browser test. A machine whose node comes with its own
  # npm keeps it: Debian's npm would bring Debian's node in its place.
  command -v npm > /dev/null || wanted+=(npm)
fi

missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [[ ${#missing[@]} -eq 0 ]]; then exit 0; fi

echo "setup: installing ${missing[*]}"
sudo=""
if [[ $(id -u) -ne 0 ]]; then sudo="sudo"; fi
# sudo drops the environment: the front end is given on its command line.
$sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
