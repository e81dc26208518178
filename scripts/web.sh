#!/usr/bin/env bash
# Builds the game for the browser (WebAssembly) into build-web/: index.html, morvanta.js,
# morvanta.wasm and morvanta.data (the assets).
#   scripts/web.sh            install what is missing, build the libraries once, build the game
#   scripts/web.sh --serve    the same, then serve build-web on 127.0.0.1 and print the address
#   scripts/web.sh --test     the same, then the browser test (headless Chromium); it compares
#                             the home with the native game's, $MORVANTA_NATIVE (build/bin/morvanta)
# The libraries the game links (SDL2 and its image, font and sound libraries, zlib, libpng,
# FreeType, PhysFS) come from Debian's source packages and are built for wasm once, into a
# cache outside the checkout keyed by their versions ($MORVANTA_WEB_CACHE, default
# ~/.cache/morvanta-web), so later runs and CI on the same machine reuse them. MORVANTA_WEB_OUT
# puts the page elsewhere than build-web; MORVANTA_WEB_JOBS sets the parallel jobs (at most 6).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
mode=${1:-}
jobs=${MORVANTA_WEB_JOBS:-$(($(nproc) < 6 ? $(nproc) : 6))}
case "$mode" in ""|--serve|--test) ;; *) echo "usage: scripts/web.sh [--serve | --test]" >&2; exit 2 ;; esac

scripts/setup.sh --web
# Debian's emscripten runs its tools on the machine's node, which must see Debian's node modules.
export NODE_PATH=/usr/share/nodejs

# --- the libraries, from Debian's source packages -------------------------------------------
sources=(libsdl2 zlib libpng1.6 freetype libsdl2-image libsdl2-ttf libsdl2-mixer libphysfs)
cache_root=${MORVANTA_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/morvanta-web}
apt_dir="$cache_root/apt"
mkdir -p "$apt_dir/lists/partial"
# A private sources list with bookworm's source lines, so the machine's own apt setup is untouched.
# The machine's mirror: deb822 sources (a standard install) or a one-line sources.list (a
# debootstrap root has only that), else Debian's own.
uri=""
if [[ -f /etc/apt/sources.list.d/debian.sources ]]; then
  uri=$(sed -n 's/^URIs: *//p' /etc/apt/sources.list.d/debian.sources | head -1 || true)
fi
if [[ -z "$uri" && -f /etc/apt/sources.list ]]; then
  uri=$(awk '$1 == "deb" && $2 !~ /^\[/ { print $2; exit } $1 == "deb" { print $3; exit }' /etc/apt/sources.list || true)
fi
uri=${uri:-http://deb.debian.org/debian}
echo "deb-src $uri bookworm main" > "$apt_dir/sources.list"
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o Dir::Etc::SourceParts=/dev/null
  -o "Dir::State::Lists=$apt_dir/lists" -o Debug::NoLocking=1 -o APT::Sandbox::User=root)
if [[ -z "$(ls "$apt_dir/lists" | grep -i sources || true)" ]]; then
  apt-get "${apt_opts[@]}" update -qq
fi
key="emscripten-$(dpkg-query -W -f='${Version}' emscripten)"
declare -A versions
for s in "${sources[@]}"; do
  v=$(apt-cache "${apt_opts[@]}" showsrc "$s" | sed -n 's/^Version: //p' | sort -V | tail -1)
  [[ -n "$v" ]] || { echo "web: no source package $s" >&2; exit 1; }
  versions[$s]=$v
  key+="_$s-$v"
done
hash=$(echo "$key" | md5sum | cut -c1-12)
prefix="$cache_root/libs-$hash"
if [[ ! -f "$prefix/.complete" ]]; then
  echo "web: building the libraries for wasm into $prefix (once; $key)"
  work="$cache_root/src-$hash"
  rm -rf "$work" "$prefix"
  mkdir -p "$work" "$prefix"
  ( cd "$work" && for s in "${sources[@]}"; do
      apt-get "${apt_opts[@]}" source -qq --download-only "$s=${versions[$s]}" >/dev/null
      dsc=$(ls "${s}"_*.dsc | head -1)
      dpkg-source --no-check -x "$dsc" "$s" >/dev/null
    done )
  ecm() {  # dir, cmake options...
    local dir=$1; shift
    emcmake cmake -S "$work/$dir" -B "$work/$dir/build-wasm" -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
      -DBUILD_SHARED_LIBS=OFF "$@" 2> >(grep -v '^configure: ' >&2) >/dev/null
    cmake --build "$work/$dir/build-wasm" -j "$jobs" >/dev/null
    cmake --install "$work/$dir/build-wasm" >/dev/null
  }
  ecm libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
  # zlib's CMake file fails on Debian's tarball (it lacks win32/zlib1.rc): its configure works.
  ( cd "$work/zlib" && emconfigure ./configure --static --prefix="$prefix" 2> >(grep -v '^configure: ' >&2) >/dev/null \
      && emmake make -j "$jobs" libz.a >/dev/null && cp libz.a "$prefix/lib/" \
      && cp zlib.h zconf.h "$prefix/include/" )
  zlib=(-DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include")
  ecm libpng1.6 -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF "${zlib[@]}"
  png=(-DPNG_LIBRARY="$prefix/lib/libpng16.a" -DPNG_PNG_INCLUDE_DIR="$prefix/include")
  # PNG support draws the colour emoji faces; the game's layout needs no HarfBuzz.
  ecm freetype -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON \
    -DFT_REQUIRE_PNG=ON -DFT_REQUIRE_ZLIB=ON "${zlib[@]}" "${png[@]}"
  ecm libsdl2-image -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF \
    -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
    -DSDL2IMAGE_PNG=ON "${zlib[@]}" "${png[@]}"
  ecm libsdl2-ttf -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF
  # Every sound is .ogg: SDL2_mixer's own stb_vorbis decodes it, so no other codec is built.
  ecm libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF
  ecm libphysfs -DPHYSFS_BUILD_SHARED=OFF -DPHYSFS_BUILD_TEST=OFF -DPHYSFS_BUILD_DOCS=OFF
  # The header-only libraries, copied alone: the host's /usr/include never reaches emcc.
  for d in nlohmann fmt spdlog CLI; do cp -r "/usr/include/$d" "$prefix/include/"; done
  rm -rf "$work"
  echo "$key" > "$prefix/.complete"
fi
echo "web: libraries in $prefix"

# --- the game ---------------------------------------------------------------------------
out="${MORVANTA_WEB_OUT:-$root/build-web}"
# The fonts go where the game opens them on desktop: Quicksand whole, the CJK and emoji faces
# as subsets of the characters the game's texts use (about 50 MB whole).
quicksand=/usr/share/fonts/truetype/quicksand
large=(/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc /usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc
  /usr/share/fonts/truetype/noto/NotoColorEmoji.ttf)
/usr/bin/python3 tools/web/subset_fonts.py . "$out/cmake/fonts" "${large[@]}"
fonts=("$quicksand/Quicksand-Medium.ttf@$quicksand/Quicksand-Medium.ttf" "$quicksand/Quicksand-Bold.ttf@$quicksand/Quicksand-Bold.ttf")
for f in "${large[@]}"; do fonts+=("$out/cmake/fonts/$(basename "$f")@$f"); done
emcmake cmake -S . -B "$out/cmake" -DCMAKE_BUILD_TYPE=Release -DMORVANTA_TESTS=OFF -DMORVANTA_BENCH=OFF \
  -DMORVANTA_WEB_PREFIX="$prefix" -DMORVANTA_WEB_OUT="$out" "-Dweb_fonts=$(IFS=';'; echo "${fonts[*]}")" \
  2> >(grep -v '^configure: ' >&2) >/dev/null
cmake --build "$out/cmake" -j "$jobs" --target morvanta
echo "web: built $out (index.html, morvanta.js, morvanta.wasm, morvanta.data)"

# --- serving and testing ----------------------------------------------------------------
if [[ "$mode" == "--serve" ]]; then
  # Any static host serves the page as it is; this one only on loopback.
  exec python3 - "$out" <<'PY'
import functools, http.server, sys
handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=sys.argv[1])
handler.func.extensions_map.update({".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream"})
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
print(f"web: serving http://127.0.0.1:{server.server_address[1]}/ (Ctrl+C stops)", flush=True)
try:
    server.serve_forever()
except KeyboardInterrupt:
    pass
PY
fi
if [[ "$mode" == "--test" ]]; then
  # The newest playwright-core that still runs on Debian 12's node (18).
  playwright=1.61.1
  npm_dir="$cache_root/npm-$playwright"
  if [[ ! -f "$npm_dir/node_modules/playwright-core/package.json" ]]; then
    mkdir -p "$npm_dir"
    npm install --no-audit --no-fund --prefix "$npm_dir" "playwright-core@$playwright" >/dev/null
  fi
  # The home is compared with the native build's: the test command passes its own executable.
  MORVANTA_NATIVE=${MORVANTA_NATIVE:-$root/build/bin/morvanta} NODE_PATH="$npm_dir/node_modules" node tests/web/browser_test.js "$out" "$(mkdir -p "$out/test-shots" && echo "$out/test-shots")"
fi
