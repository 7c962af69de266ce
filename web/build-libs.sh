#!/usr/bin/env bash
# Builds the libraries of the web version (SDL2, SDL2_image, SDL2_ttf, SDL2_mixer, FreeType,
# Box2D, nlohmann-json) from Debian's own source packages with emscripten, once, into a cache
# folder outside the clone, and reuses that folder on later runs. Nothing comes from anywhere
# but the Debian archive the machine already uses; emscripten's ports are never used.
#
# Usage: web/build-libs.sh [PREFIX-VARIABLE-FILE]
#   PIMKA_WEB_CACHE  cache folder (default: $HOME/.cache/pimka-web)
#   PIMKA_WEB_JOBS   parallel jobs (default: 4)
# Prints the install prefix on its last line.
set -euo pipefail

CACHE="${PIMKA_WEB_CACHE:-$HOME/.cache/pimka-web}"
JOBS="${PIMKA_WEB_JOBS:-4}"
# emscripten's JavaScript tools find their modules (acorn and friends) only through this.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
# The threaded flavour of the libraries (the rasteriser's drawing threads need shared memory).
FLAVOUR="${PIMKA_WEB_FLAVOUR:-st}"
PREFIX="$CACHE/$FLAVOUR/prefix"
SRC="$CACHE/src"
WORK="$CACHE/$FLAVOUR/work"
mkdir -p "$PREFIX" "$SRC" "$WORK"

say() { echo "build-libs: $*" >&2; }

EXTRA_CFLAGS="-O2"
if [[ "$FLAVOUR" == "mt" ]]; then EXTRA_CFLAGS="-O2 -pthread"; fi

# Source lines for the archive the machine's binary lines name: the same servers and suites,
# Types: deb-src. Added once, in a file of our own.
ensure_deb_src() {
  if apt-get source --print-uris libsdl2 >/dev/null 2>&1; then return; fi
  local list=/etc/apt/sources.list.d/pimka-web-src.sources
  say "adding deb-src lines to $list (same archive as the binary lines)"
  local tmp
  tmp="$(mktemp)"
  for f in /etc/apt/sources.list.d/*.sources; do
    [[ -f "$f" && "$f" != "$list" ]] || continue
    sed -e 's/^Types:.*/Types: deb-src/' "$f" >>"$tmp"
    echo >>"$tmp"
  done
  if [[ -f /etc/apt/sources.list ]]; then
    grep -E '^deb ' /etc/apt/sources.list | sed -e 's/^deb /deb-src /' >"${tmp}.list" || true
  fi
  local SUDO=""
  if [[ $(id -u) -ne 0 ]]; then SUDO="sudo"; fi
  if [[ -s "$tmp" ]]; then $SUDO install -m 644 "$tmp" "$list"; fi
  if [[ -s "${tmp}.list" ]]; then
    $SUDO install -m 644 "${tmp}.list" /etc/apt/sources.list.d/pimka-web-src.list
  fi
  rm -f "$tmp" "${tmp}.list"
  say "apt-get update (for the source lines)"
  $SUDO apt-get update -q >&2
}

# Unpacks source package $1 into $SRC once; prints its folder.
fetch_source() {
  local pkg="$1"
  local dir
  dir="$(find "$SRC" -maxdepth 1 -mindepth 1 -type d -name "$2-[0-9]*" | sort | tail -1)"
  if [[ -z "$dir" ]]; then
    ensure_deb_src
    say "apt-get source $pkg"
    (cd "$SRC" && apt-get source -q "$pkg" >&2)
    dir="$(find "$SRC" -maxdepth 1 -mindepth 1 -type d -name "$2-[0-9]*" | sort | tail -1)"
  fi
  [[ -n "$dir" ]] || { say "no source folder for $pkg"; exit 1; }
  echo "$dir"
}

# Configures, builds and installs one CMake project into $PREFIX unless its stamp says it is
# there already. $1 = name, $2 = source folder, rest = CMake options.
build_one() {
  local name="$1" src="$2"
  shift 2
  local stamp="$PREFIX/.stamp-$name"
  local version
  version="$(basename "$src")"
  if [[ -f "$stamp" && "$(cat "$stamp")" == "$version $FLAVOUR" ]]; then
    say "$name: cached ($version)"
    return
  fi
  say "$name: building $version with emcmake"
  local b="$WORK/$name"
  rm -rf "$b"
  local t0=$SECONDS
  emcmake cmake -S "$src" -B "$b" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" \
    -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_C_FLAGS="$EXTRA_CFLAGS" -DCMAKE_CXX_FLAGS="$EXTRA_CFLAGS" \
    "$@" >"$b.log" 2>&1 || { tail -30 "$b.log" >&2; exit 1; }
  cmake --build "$b" -j "$JOBS" >>"$b.log" 2>&1 || { tail -30 "$b.log" >&2; exit 1; }
  cmake --install "$b" >>"$b.log" 2>&1 || { tail -30 "$b.log" >&2; exit 1; }
  echo "$version $FLAVOUR" >"$stamp"
  say "$name: done in $((SECONDS - t0)) s"
}

command -v emcmake >/dev/null || { say "emcmake missing: run scripts/install-deps"; exit 1; }
say "cache: $CACHE ($FLAVOUR)"

SDL_THREADS=OFF
if [[ "$FLAVOUR" == "mt" ]]; then SDL_THREADS=ON; fi

build_one sdl2 "$(fetch_source libsdl2 libsdl2)" \
  -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS="$SDL_THREADS" \
  -DSDL_THREADS="$SDL_THREADS"
SDL_OPTS=(-DSDL2_DIR="$PREFIX/lib/cmake/SDL2")
build_one freetype "$(fetch_source freetype freetype)" \
  -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
  -DFT_DISABLE_BROTLI=ON
build_one sdl2_image "$(fetch_source libsdl2-image libsdl2-image)" "${SDL_OPTS[@]}" \
  -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
  -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_JPG=OFF
build_one sdl2_ttf "$(fetch_source libsdl2-ttf libsdl2-ttf)" "${SDL_OPTS[@]}" \
  -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF \
  -DFreetype_DIR="$PREFIX/lib/cmake/freetype" -DFREETYPE_LIBRARY="$PREFIX/lib/libfreetype.a" \
  -DFREETYPE_INCLUDE_DIRS="$PREFIX/include/freetype2"
build_one sdl2_mixer "$(fetch_source libsdl2-mixer libsdl2-mixer)" "${SDL_OPTS[@]}" \
  -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_OGG=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_CMD=OFF
build_one box2d "$(fetch_source box2d box2d)" \
  -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
build_one nlohmann_json "$(fetch_source nlohmann-json3 nlohmann-json3)" \
  -DJSON_BuildTests=OFF -DJSON_Install=ON

say "libraries ready in $PREFIX"
echo "$PREFIX"
