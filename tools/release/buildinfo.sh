#!/bin/sh
# The build information of a release: the commit, SOURCE_DATE_EPOCH and the
# version of every Debian package that shapes the artefacts' bytes, which are
# the packages owning the compilers and their back ends, linkers, the headers
# and libraries linked in, the package and archive writers, and the shared
# libraries each of those programs loads.
#   buildinfo.sh write COMMIT VERSION   prints the file (SOURCE_DATE_EPOCH set)
#   buildinfo.sh compare FILE           prints, in one line, each package whose
#                                       version here differs from FILE's;
#                                       nothing when all agree
#   buildinfo.sh packages               prints this machine's list alone
set -eu
export LC_ALL=C

# The files the release's builds read or run (system paths, without spaces).
files() {
    for tool in c++ cc x86_64-w64-mingw32-g++-posix x86_64-w64-mingw32-gcc-posix; do
        command -v "$tool"
        for part in cc1plus cc1 as ld strip collect2 lto-wrapper; do "$tool" -print-prog-name=$part; done
        for lib in libstdc++.so libstdc++.a libgcc.a libc.so crt1.o libkernel32.a; do "$tool" -print-file-name=$lib; done
    done
    multiarch=$(cc -print-multiarch)
    for qt in Core Gui Widgets; do echo "/usr/lib/$multiarch/libQt6$qt.so.6" "/usr/include/$multiarch/qt6/Qt$qt/Qt$qt"; done
    echo /usr/lib/qt6/libexec/moc /usr/lib/qt6/libexec/rcc /usr/lib/qt6/libexec/uic
    for tool in x86_64-w64-mingw32-windres x86_64-w64-mingw32-strip emcc clang-14 wasm-ld-14 llvm-ar-14 \
        wasm-opt node cmake cpack ninja dpkg-deb dpkg-shlibdeps dpkg-buildflags objdump file gzip git /usr/bin/python3; do
        command -v "$tool"
    done
    echo /usr/share/emscripten/emcc.py /usr/share/emscripten/cache/sysroot /usr/share/nodejs/acorn/package.json
    echo /usr/share/perl5/Dpkg/BuildFlags.pm /usr/share/perl5/Dpkg/Shlibs.pm /usr/lib/python3.11/zipfile.py
}

# The files above with the shared libraries of those that are programs.
resolved() {
    # shellcheck disable=SC2046 # one path a word
    for f in $(files 2>/dev/null); do
        [ -e "$f" ] || continue
        f=$(readlink -f "$f")
        echo "$f"
        ldd "$f" 2>/dev/null | sed -n 's/.*=> \(\/[^ ]*\) (.*/\1/p' | xargs -r readlink -f
    done | sort -u
}

# shellcheck disable=SC2016 # the fields are dpkg-query's
packages() {
    # Debian 12 lists some files below /bin or /lib that /usr holds.
    resolved | sed 'p; s,^/usr/\(bin\|sbin\|lib\)/,/\1/,' | sort -u |
        xargs dpkg-query -S 2>/dev/null | grep -v '^diversion' | sed 's/: \/.*//; s/, /\n/g' | sort -u |
        xargs dpkg-query -W -f='${binary:Package} ${Version}\n' | sort -u
}

case "${1:-}" in
write)
    echo "Format: 1.0"
    echo "Source: quibo"
    echo "Version: $3"
    echo "Commit: $2"
    echo "Source-Date-Epoch: $SOURCE_DATE_EPOCH"
    echo "Build-Architecture: $(dpkg --print-architecture)"
    echo "Installed-Build-Depends:"
    packages | sed 's/^\([^ ]*\) \(.*\)/ \1 (= \2),/; $s/,$//'
    ;;
compare)
    sed -n '/^Installed-Build-Depends:/,/^[^ ]/s/^ \([^ ]*\) (= \([^)]*\)),\{0,1\}$/\1 \2/p' "$2" | sort -u > "${TMPDIR:-/tmp}/quibo-wanted.$$"
    packages > "${TMPDIR:-/tmp}/quibo-here.$$"
    # "name version" lines: one side's alone, or both with other versions.
    join -a1 -a2 -e - -o 0,1.2,2.2 "${TMPDIR:-/tmp}/quibo-here.$$" "${TMPDIR:-/tmp}/quibo-wanted.$$" |
        awk -v file="$(basename "$2")" '$2 != $3 {
            here = ($2 == "-") ? "not installed or not used" : $2
            there = ($3 == "-") ? "none" : $3
            printf "%s%s %s (%s: %s)", sep, $1, here, file, there; sep = ", " }'
    rm -f "${TMPDIR:-/tmp}/quibo-wanted.$$" "${TMPDIR:-/tmp}/quibo-here.$$"
    ;;
packages) packages ;;
*)
    echo "usage: buildinfo.sh write COMMIT VERSION | compare FILE | packages" >&2
    exit 2
    ;;
esac
