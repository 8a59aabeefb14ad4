#!/bin/sh
# Runs lintian on the Debian package in a build folder with every tag shown,
# pedantic and informational ones too, and fails on any of them.
# Usage: check_lintian.sh BUILD_DIR
set -eu
deb=$(ls "$1"/quibo_*.deb)
lintian --pedantic --display-info --tag-display-limit 0 \
    --fail-on error,warning,info,pedantic "$deb"
echo "lintian: clean"
