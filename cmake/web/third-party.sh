#!/usr/bin/env bash
# Builds the libraries the web build links (SQLite, Bullet, SDL2, freetype, SDL2_ttf) with
# emcc from Debian's own source packages, into DIR/prefix. Each library is built once: a
# stamp per library lets reruns skip it. Usage: third-party.sh DIR [JOBS]
set -euo pipefail
dir=$(realpath -m "$1")
jobs=${2:-2}
src=$dir/src
prefix=$dir/prefix
stamps=$dir/stamps
mkdir -p "$src" "$prefix/include" "$prefix/lib" "$stamps"
export NODE_PATH=/usr/share/nodejs
opt=(-O2)

# Unpacks Debian source package PKG into $src/PKG (patches applied) once.
fetch() {
  local pkg=$1
  [ -d "$src/$pkg" ] && return 0
  local tmp
  tmp=$(mktemp -d "$src/.fetch-XXXXXX")
  (cd "$tmp" && apt-get source --download-only -qq "$pkg" >/dev/null 2>&1 &&
    dpkg-source --no-check -x ./*.dsc unpacked >/dev/null)
  mv "$tmp/unpacked" "$src/$pkg"
  rm -rf "$tmp"
}

built() { [ -f "$stamps/$1" ]; }
started=$SECONDS
done_() { touch "$stamps/$1"; echo "third-party: $1 built ($((SECONDS - started)) s in all)"; }

build_sqlite() {
  built sqlite && return 0
  fetch sqlite3
  local b=$dir/build/sqlite
  mkdir -p "$b"
  # The amalgamation is generated with the host's tools, then compiled once with emcc.
  if [ ! -f "$b/sqlite3.c" ]; then
    (cd "$b" && "$src/sqlite3/configure" --disable-tcl >/dev/null && make -s sqlite3.c >/dev/null)
  fi
  emcc "${opt[@]}" -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 -DSQLITE_DEFAULT_MEMSTATUS=0 \
    -DSQLITE_OMIT_DEPRECATED -DSQLITE_DQS=0 -c "$b/sqlite3.c" -o "$b/sqlite3.o"
  emar rcs "$prefix/lib/libsqlite3.a" "$b/sqlite3.o"
  cp "$b/sqlite3.h" "$prefix/include/"
  done_ sqlite
}

cmake_lib() {  # NAME SRC ARGS...
  local name=$1 s=$2
  shift 2
  emcmake cmake -S "$s" -B "$dir/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >/dev/null
  cmake --build "$dir/build/$name" -j "$jobs" >/dev/null
  cmake --install "$dir/build/$name" >/dev/null
}

build_bullet() {
  built bullet && return 0
  fetch bullet
  cmake_lib bullet "$src/bullet" -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF \
    -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF \
    -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DUSE_GLUT=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF \
    -DINSTALL_LIBS=ON -DINSTALL_CMAKE_FILES=OFF -DBUILD_BULLET3=OFF \
    -DBUILD_INVERSE_DYNAMIC_EXTRA=OFF
  done_ bullet
}

build_sdl() {
  built sdl2 && return 0
  fetch libsdl2
  # Only what the game uses: video (its own GL), events, audio, timers; no 2D renderer.
  cmake_lib sdl2 "$src/libsdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF -DSDL_RENDER=OFF -DSDL_HAPTIC=OFF -DSDL_POWER=OFF \
    -DSDL_SENSOR=OFF -DSDL_HIDAPI=OFF -DSDL_LOCALE=OFF -DSDL_MISC=OFF
  done_ sdl2
}

build_freetype() {
  built freetype && return 0
  fetch freetype
  cmake_lib freetype "$src/freetype" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  done_ freetype
}

build_ttf() {
  built sdl2_ttf && return 0
  fetch libsdl2-ttf
  local b=$dir/build/sdl2_ttf
  mkdir -p "$b"
  # One source file: compiled directly against the freetype and SDL2 just built.
  emcc "${opt[@]}" -I"$prefix/include/SDL2" -I"$prefix/include/freetype2" \
    -c "$src/libsdl2-ttf/SDL_ttf.c" -o "$b/SDL_ttf.o"
  emar rcs "$prefix/lib/libSDL2_ttf.a" "$b/SDL_ttf.o"
  cp "$src/libsdl2-ttf/SDL_ttf.h" "$prefix/include/SDL2/"
  done_ sdl2_ttf
}

case "${3:-all}" in
  headless) build_sqlite; build_bullet ;;
  *) build_sqlite; build_bullet; build_sdl; build_freetype; build_ttf ;;
esac
