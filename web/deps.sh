#!/usr/bin/env bash
# Installs what the web build needs and builds the libraries it links:
#   web/deps.sh            (make web-deps)
# Debian's emscripten, chromium (the browser the web test drives), wabt (its
# wasm-validate checks the module), fonttools (pyftsubset cuts the page's
# fonts) and the fonts come as packages. SDL2, SDL2_image, SDL2_mixer, SDL2_ttf and FreeType
# are built for WebAssembly from Debian's source packages, at the versions
# pinned below, into a cache outside the source tree:
#   ${HB_WEB_CACHE:-~/.cache/housebuild-web}/prefix   (include/, lib/, lib/pkgconfig/)
# A library is built again only when its version or its build options here
# change, so a second run takes seconds. Nothing of the libraries' sources is
# kept in the repository.
set -euo pipefail

cache=${HB_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/housebuild-web}
jobs=${JOBS:-$(nproc)}
prefix=$cache/prefix
sudo=$([ "$(id -u)" = 0 ] || echo sudo)

packages=(emscripten chromium wabt fonttools dpkg-dev cmake ninja-build pkg-config fonts-dejavu-core nlohmann-json3-dev)

say() { echo "web-deps: $*"; }

install_packages() {
  local missing=()
  for p in "${packages[@]}"; do dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p"); done
  [ ${#missing[@]} -eq 0 ] && return
  say "installing ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# apt-get source needs deb-src lines: the same archives as the binary
# packages come from, written once into a sources file of our own.
enable_sources() {
  local list=/etc/apt/sources.list.d/housebuild-web-src.sources
  [ -f "$list" ] && return
  local binary=/etc/apt/sources.list.d/debian.sources
  if [ ! -f "$binary" ]; then
    echo "web-deps: $binary not found: add deb-src lines for Debian's archive so that apt-get source works" >&2
    exit 1
  fi
  say "adding deb-src entries ($list, from $binary)"
  sed 's/^Types: deb$/Types: deb-src/' "$binary" | $sudo tee "$list" >/dev/null
  $sudo apt-get update -qq
}

# Unpacks source package $1 at version $2 into $cache/src (once). A version
# that the archive no longer has (a security update replaced it) is an error
# that names both, so that the pin here is moved on knowingly.
fetch_source() {
  local pkg=$1 version=$2 dir=$cache/src/$1-$2
  [ -f "$dir/.unpacked" ] && return
  rm -rf "$dir" && mkdir -p "$dir"
  if ! (cd "$dir" && apt-get source -qq "$pkg=$version" >apt-source.log 2>&1); then
    local have
    have=$(apt-cache showsrc "$pkg" 2>/dev/null | sed -n 's/^Version: //p' | tr '\n' ' ')
    echo "web-deps: source package $pkg $version cannot be fetched (the archive has: ${have:-none}); see $dir/apt-source.log" >&2
    exit 1
  fi
  touch "$dir/.unpacked"
}

# Builds source package $1 at version $2 with emcmake and installs it into
# $prefix; the remaining arguments are its CMake options.
build_library() {
  local pkg=$1 version=$2
  shift 2
  local recipe="$pkg $version $*"
  local stamp=$prefix/.built-$pkg
  if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$recipe" ]; then
    say "$pkg $version: up to date"
    return
  fi
  fetch_source "$pkg" "$version"
  local src
  src=$(find "$cache/src/$pkg-$version" -mindepth 1 -maxdepth 1 -type d | head -n 1)
  local build=$cache/build/$pkg
  say "$pkg $version: building"
  rm -rf "$build"
  local log=$cache/build/$pkg.log
  mkdir -p "$cache/build"
  if ! { emcmake cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
           -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
           -DBUILD_SHARED_LIBS=OFF "$@" &&
         cmake --build "$build" -j "$jobs" &&
         cmake --install "$build"; } >"$log" 2>&1; then
    tail -n 30 "$log" >&2
    echo "web-deps: building $pkg $version failed; the whole log is $log" >&2
    exit 1
  fi
  echo "$recipe" >"$stamp"
}

install_packages
enable_sources
mkdir -p "$prefix/include"
# The header-only JSON library, reached from the prefix: the host's
# /usr/include must not be on a WebAssembly include path.
ln -sfn /usr/include/nlohmann "$prefix/include/nlohmann"

# SDL2: the browser's canvas, WebGL, Web Audio and events; no threads.
build_library libsdl2 2.26.5+dfsg-1 \
  -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF
# FreeType for SDL2_ttf: TrueType only, none of its optional libraries.
build_library freetype 2.12.1+dfsg-5+deb12u4 \
  -DFT_DISABLE_ZLIB=TRUE -DFT_DISABLE_BZIP2=TRUE -DFT_DISABLE_PNG=TRUE \
  -DFT_DISABLE_HARFBUZZ=TRUE -DFT_DISABLE_BROTLI=TRUE
# SDL2_image: its own readers only (nanosvg for SVG, stb_image for PNG) and
# its own PNG writer.
build_library libsdl2-image 2.6.3+dfsg-1 \
  -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_BACKEND_STB=ON \
  -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=ON -DSDL2IMAGE_JPG=OFF \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=ON -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF \
  -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF \
  -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
# SDL2_mixer: WAV, and Ogg Vorbis through its built-in stb_vorbis.
build_library libsdl2-mixer 2.6.2+dfsg-2 \
  -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_VORBIS=STB \
  -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF
# SDL2_ttf with the FreeType above, without HarfBuzz.
build_library libsdl2-ttf 2.20.1+dfsg-2 \
  -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
  -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2"

say "libraries in $prefix"
