#!/bin/sh
# Builds the release of the working tree in a clean clone. "first" makes a
# one-commit repository of the tree and releases a clone of it at
# WORK/a/quibo, as plainly as a release is made; "second" releases another
# clone, at a path of another length with a space in it, by a builder whose
# settings all reach into builds: another time zone, locale, umask, user
# name, build parallelism and (where the kernel lets it) host name, CMake,
# dpkg, Emscripten, windres, Python and gzip variables, a git configuration
# that turns line ends and a local attribute that leaves files out of
# archives; then it compares every artefact of the two byte for byte.
# Usage: build_release.sh SOURCE_DIR WORK_DIR first|second
set -eu
here=$(cd "$(dirname "$0")" && pwd)
src=$1 work=$2 which=$3
first=$work/a/quibo
second="$work/second clone/at/another/place"

# release NAME CHECKOUT [COMMAND PREFIX...]: its log stays beside the clones.
release() {
    label=$1 checkout=$2
    shift 2
    rm -rf "$checkout"
    git clone -q "$work/origin" "$checkout"
    setup
    start=$(date +%s)
    if ! "$@" sh "$checkout/tools/release.sh" > "$work/$label.log" 2>&1; then
        echo "FAIL: the $label release did not finish (log: $work/$label.log):"
        tail -n 30 "$work/$label.log"
        exit 1
    fi
    echo "$label release: $(($(date +%s) - start)) s"
}

setup() { :; }

case "$which" in
first)
    rm -rf "$work"
    mkdir -p "$work"
    sh "$here/snapshot.sh" "$src" "$work/origin"
    release first "$first"
    ls -l "$first/dist"
    ;;
second)
    # The builder's own files: each would change an artefact if it reached a build.
    own=$work/builder
    rm -rf "$own"
    mkdir -p "$own/home/.config/dpkg" "$own/python"
    printf '[core]\n\tautocrlf = true\n' > "$own/home/.gitconfig"
    echo 'APPEND CXXFLAGS -fno-plt' > "$own/home/.config/dpkg/buildflags.conf"
    printf '#!/bin/sh\nexec "$@" -fno-inline\n' > "$own/launcher"
    chmod +x "$own/launcher"
    echo 'set(CMAKE_CXX_FLAGS_INIT -fno-omit-frame-pointer)' > "$own/toolchain.cmake"
    # A zipfile module of the builder's that stores where it should deflate.
    cat > "$own/python/zipfile.py" <<'PYTHON'
import importlib.util, os, sysconfig
spec = importlib.util.spec_from_file_location("zipfile", os.path.join(sysconfig.get_paths()["stdlib"], "zipfile.py"))
real = importlib.util.module_from_spec(spec)
spec.loader.exec_module(real)
globals().update({k: v for k, v in vars(real).items() if not k.startswith("__")})
ZIP_DEFLATED = real.ZIP_STORED
PYTHON
    variations="TZ=Asia/Tokyo LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 USER=someone-else LOGNAME=someone-else CMAKE_BUILD_PARALLEL_LEVEL=2"
    variations="$variations HOME=$own/home CMAKE_CXX_COMPILER_LAUNCHER=$own/launcher"
    variations="$variations CMAKE_TOOLCHAIN_FILE=$own/toolchain.cmake CMAKE_INSTALL_MODE=ABS_SYMLINK EMCC_CFLAGS=-sASSERTIONS=1"
    variations="$variations DEB_CXXFLAGS_APPEND=-fstack-protector-all RCFLAGS=--language=0x407 PYTHONPATH=$own/python GZIP=--rsyncable"
    host=""
    if unshare --uts true 2>/dev/null; then
        host="unshare --uts sh -c 'hostname another-host && exec \"\$@\"' sh"
        echo "second release on host name another-host"
    fi
    echo "second release with umask 077 $variations, .gitconfig core.autocrlf=true, info/attributes export-ignore"
    # The clone is made before the builder's settings apply, as theirs was.
    setup() {
        printf 'README.md export-ignore\n' > "$second/.git/info/attributes"
    }
    # shellcheck disable=SC2086 # the variations are words of their own
    (umask 077 && eval release second "\"\$second\"" "$host" env $variations)
    python3 "$here/compare_dists.py" "$first/dist" "$second/dist"
    ;;
*)
    echo "usage: build_release.sh SOURCE_DIR WORK_DIR first|second" >&2
    exit 2
    ;;
esac
