#!/bin/sh
# Installs the Debian packages that building, running and testing need.
# Usage: tools/install-deps.sh [run|test|bench|windows|web|release]   (default: test)
set -eu
purpose=${1:-test}

# One group a line, so that each concern keeps its own list.
run="g++ cmake ninja-build pkg-config qt6-base-dev libgl-dev libxcb1-dev fonts-ipafont-gothic qt6-translations-l10n xvfb xauth imagemagick dpkg-dev file"
test_logic="libgtest-dev libgmock-dev python3 locales-all"
test_fuzz="clang libclang-rt-dev"
test_resources="binutils-mingw-w64-x86-64 desktop-file-utils appstream python3"
test_packaging="dpkg-dev file lintian man-db xvfb binutils"
test_desktops="openbox xfwm4 icewm weston xwayland qt6-wayland x11-utils xdotool dbus-x11 qt6-gtk-platformtheme"
test_windows="wine wine64 fonts-wine g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 googletest locales-all"
test_a11y="at-spi2-core python3-pyatspi dbus-daemon"
test_wasm="emscripten node-acorn googletest"
# The page's browser tests in three engines: Chromium (chromedriver), Firefox ESR
# (puppeteer-core from tests/web/package-lock.json, over WebDriver BiDi) and
# WebKitGTK (WebKitWebDriver driving tests/web/webkit_browser.py under Xvfb).
test_web="chromium chromium-driver python3-selenium nodejs firefox-esr webkit2gtk-driver gir1.2-webkit2-4.1 python3-gi xvfb xauth"
test_sessions="xvfb dbus-daemon at-spi2-core python3-pyatspi gir1.2-atspi-2.0 libglib2.0-bin xdotool x11-utils x11-xserver-utils ibus gir1.2-ibus-1.0 python3-gi fcitx5 fcitx5-frontend-qt6 qt6-gtk-platformtheme imagemagick"
build_windows="g++ cmake ninja-build g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine wine64 fonts-ipafont-gothic"
build_web="cmake ninja-build emscripten node-acorn"
# tools/release.sh: the Linux, Windows and web builds, the source archive and the zips.
release="git gzip python3 $build_windows $build_web"
# The release tests: a scratch root for the package, the page in a browser.
test_release="git dpkg lintian binutils-mingw-w64-x86-64 unzip chromium chromium-driver python3-selenium"
# bench/lighthouse.py: Lighthouse from npm (its 12 line runs on Node 20; npm comes with nodejs) over Debian's Chromium.
bench_npm="lighthouse@12.8.2"
bench="x11-apps x11-utils x11-xserver-utils galculator speedcrunch libx11-dev libx11-xcb-dev libxdamage-dev libbenchmark-dev python3 dbus-daemon openbox at-spi2-core qt6-gtk-platformtheme xfonts-base xfonts-75dpi xfonts-100dpi xfonts-scalable $test_web $build_web"

packages=$run
case "$purpose" in
test) packages="$packages $test_logic $test_fuzz $test_resources $test_packaging $test_desktops $test_windows $test_a11y $test_sessions $test_wasm $test_web $release $test_release" ;;
bench) packages="$packages $bench" ;;
windows) packages=$build_windows ;;
web) packages=$build_web ;;
release) packages="$packages $release" ;;
esac

# The npm packages go into build/npm of the tree, beside nothing else.
install_npm() {
    root=$(cd "$(dirname "$0")/.." && pwd)
    for p in $bench_npm; do
        [ -d "$root/build/npm/node_modules/${p%@*}" ] && continue
        npm install --no-audit --no-fund --prefix "$root/build/npm" "$p"
    done
}

# The npm packages the browser tests pin, beside them; never a browser of
# puppeteer's own (Debian's Firefox is the one driven).
npm_tests() {
    dir=$(cd "$(dirname "$0")/.." && pwd)/tests/web
    # Installed again whenever the lock file changes.
    if ! cmp -s "$dir/package-lock.json" "$dir/node_modules/.installed-lock.json" 2>/dev/null; then
        (cd "$dir" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --ignore-scripts --no-audit --no-fund --loglevel=error &&
            cp package-lock.json node_modules/.installed-lock.json)
    fi
}

missing=""
for p in $packages; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    case "$status" in
    *"install ok installed"*) ;;
    *) missing="$missing $p" ;;
    esac
done
# npm comes with NodeSource's nodejs package and apart from Debian's, which
# conflict: asked for only where no npm is there.
case "$purpose" in
test | bench) command -v npm >/dev/null 2>&1 || missing="$missing npm" ;;
esac
if [ -n "$missing" ]; then
    if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
    echo "Installing:$missing"
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    # shellcheck disable=SC2086
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
fi
case "$purpose" in
test) npm_tests ;;
bench) npm_tests; install_npm ;;
esac
