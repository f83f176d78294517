#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian source and binary packages as a distribution builds
# them, from a clean copy of the source tree in a temporary folder (the tree
# itself is only read): dpkg-source -b makes the native source package,
# which unpacks (dpkg-source -x) to the same tree; dpkg-buildpackage -us -uc
# builds source and binary from the unpacked tree, running the upstream
# tests that need no X server, no root and no network. Checks what the
# package holds, its version and dependencies, file dates from the
# changelog, that lintian (pedantic, with information tags) reports no error
# or warning on the .dsc, the .changes and the .deb, and that the package's
# own test (debian/tests/play-one-game: a game played with the keys on a
# private X server) passes with the built package unpacked here. Debian's
# test runner installs the package on the machine it runs on, so it is run
# only when asked: ZAM_AUTOPKGTEST=null (a throw-away machine) or another
# virtualisation ("schroot NAME", ...). Exits 77 (skipped) when debhelper
# or lintian is not installed.
#   source_package_test.sh SOURCE_DIR
set -eu
src=$(cd "$1" && pwd)
for tool in dh:debhelper dpkg-buildpackage:dpkg-dev lintian:lintian; do
  if ! command -v "${tool%%:*}" > /dev/null 2>&1; then
    echo "source package test: ${tool%%:*} is not installed (Debian package ${tool#*:}): skipped"
    exit 77
  fi
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "source package test: $*" >&2; exit 1; }
export HOME="$work/home" XDG_CACHE_HOME="$work/home/cache"
mkdir -p "$HOME" "$work/clean/zam-games"

# The tree as a clean clone has it: tracked files and new ones not ignored
# (no build folders, no score files).
if git -C "$src" rev-parse --is-inside-work-tree > /dev/null 2>&1; then
  (cd "$src" && git ls-files -z --cached --others --exclude-standard |
     xargs -0 -r sh -c 'for f; do [ -e "$f" ] && printf "%s\n" "$f"; done' sh |
     tar -cf - -T -) | tar -C "$work/clean/zam-games" -xf -
else
  tar -C "$src" --exclude='./build*' --exclude=./.git -cf - . | tar -C "$work/clean/zam-games" -xf -
fi

# The source package, native, from the tree; unpacked, it is the tree.
upstream=$(sed -n 's/^project(Zam VERSION \([0-9.]*\).*/\1/p' "$src/CMakeLists.txt")
(cd "$work/clean" && dpkg-source -b zam-games > "$work/source.log" 2>&1) ||
  { cat "$work/source.log"; fail "dpkg-source -b failed"; }
dsc=$work/clean/zam-games_$upstream.dsc
[ -f "$dsc" ] || fail "no zam-games_$upstream.dsc: $(ls "$work/clean")"
grep -qx 'Format: 3.0 (native)' "$dsc" || fail "the source package is not native: $(grep Format "$dsc")"
grep -qx "Version: $upstream" "$dsc" || fail "the source package's version is not $upstream"
(cd "$work" && dpkg-source -x "$dsc" zam-games > "$work/unpack.log" 2>&1) ||
  { cat "$work/unpack.log"; fail "dpkg-source -x failed"; }
# (dpkg-source leaves out what belongs to version control: .gitignore.)
diff -r -x .gitignore "$work/clean/zam-games" "$work/zam-games" > "$work/unpacked.diff" ||
  { head -n 40 "$work/unpacked.diff"; fail "the unpacked source package is not the tree"; }
rm -rf "$work/clean"

(cd "$work/zam-games" &&
   DEB_BUILD_OPTIONS="parallel=$(nproc)" dpkg-buildpackage -us -uc > "$work/build.log" 2>&1) ||
  { tail -n 60 "$work/build.log"; fail "dpkg-buildpackage failed"; }
deb=$(ls "$work"/zam-games_*.deb)
changes=$(ls "$work"/*.changes)
for kind in dsc tar.xz deb buildinfo; do
  grep -q "zam-games_${upstream}.*\.$kind\$" "$changes" || fail "the .changes lists no .$kind"
done
# The build ran the upstream tests, and they passed.
tests=$(sed -n 's/^100% tests passed, 0 tests failed out of \([0-9]*\)$/\1/p' "$work/build.log")
[ -n "$tests" ] && [ "$tests" -gt 0 ] || { tail -n 60 "$work/build.log"; fail "the build ran no tests"; }
grep -q 'Label Time Summary' "$work/build.log" || fail "the build's tests were not chosen by label"

dpkg-deb -c "$deb" | awk '{print $6}' > "$work/contents"
for path in ./usr/games/zam ./usr/games/zam-games \
            ./usr/share/applications/net.zamspelen.ZamGames.desktop \
            ./usr/share/metainfo/net.zamspelen.ZamGames.metainfo.xml \
            ./usr/share/man/man6/zam-games.6.gz ./usr/share/man/nl/man6/zam-games.6.gz \
            ./usr/share/doc/zam-games/copyright ./usr/share/doc/zam-games/changelog.Debian.gz \
            ./usr/share/icons/hicolor/16x16/apps/net.zamspelen.ZamGames.png \
            ./usr/share/icons/hicolor/256x256/apps/net.zamspelen.ZamGames.png; do
  grep -qx "$path" "$work/contents" || fail "$path is not in the package"
done
# The copyright is the packaging's machine-readable one, naming the licence.
dpkg-deb --fsys-tarfile "$deb" | tar -xOf - ./usr/share/doc/zam-games/copyright > "$work/copyright"
grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
  "$work/copyright" || fail "the copyright is not machine-readable"
grep -q '^License: GPL-3+$' "$work/copyright" || fail "the copyright names no GPL-3+"
# The metadata is under a licence of its own, which the copyright names.
meta_licence=$(sed -n 's|.*<metadata_license>\(.*\)</metadata_license>.*|\1|p' \
  "$src/data/net.zamspelen.ZamGames.metainfo.xml")
sed -n '/^Files: .*net\.zamspelen\.ZamGames\.metainfo\.xml/,/^$/p' "$work/copyright" |
  grep -qx "License: $meta_licence" || fail "the copyright has no $meta_licence stanza for the metadata"

# The version: the upstream one of CMakeLists.txt (a native package).
version=$(dpkg-deb -f "$deb" Version)
[ "$version" = "$upstream" ] || fail "version $version is not $upstream"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "section"
depends=$(dpkg-deb -f "$deb" Depends)
for want in 'libqt6widgets6' 'libc6 (>=' 'fonts-liberation2'; do
  echo "$depends" | grep -qF "$want" || fail "the dependencies name no $want: $depends"
done
dpkg-deb -f "$deb" Description | grep -q 'mouse or the keyboard' ||
  fail "the description does not say mouse or keyboard"

# Every file dated by the changelog's last entry, not by the build.
stamp=$(cd "$work/zam-games" && date -u -d "@$(dpkg-parsechangelog -S Timestamp)" '+%Y-%m-%d %H:%M')
dpkg-deb --fsys-tarfile "$deb" | tar -tvf - --utc | awk '{print $4, $5}' | sort -u > "$work/dates"
[ "$(cat "$work/dates")" = "$stamp" ] || fail "file dates $(tr '\n' ' ' < "$work/dates")not $stamp"

# Running as root is only discouraged; every error and warning counts, on
# the source package, the .changes and the binary package.
for file in "$work"/zam-games_*.dsc "$changes" "$deb"; do
  lintian -I --pedantic --no-cfg "$file" > "$work/lintian.log" 2>&1 || true
  if grep -E '^[EW]: ' "$work/lintian.log"; then fail "lintian reports errors or warnings on ${file##*/}"; fi
  grep -E '^[IPX]: ' "$work/lintian.log" || true
done

# The package's own test, on the package unpacked here.
if command -v Xvfb > /dev/null 2>&1 && command -v xdotool > /dev/null 2>&1; then
  dpkg-deb -x "$deb" "$work/unpacked"
  mkdir "$work/play"
  AUTOPKGTEST_TMP=$work/play bash "$work/zam-games/debian/tests/play-one-game" \
    "$work/unpacked/usr/games/zam-games" > "$work/play.log" 2>&1 ||
    { cat "$work/play.log"; fail "the package's test failed"; }
  tail -n 1 "$work/play.log"
else
  echo "source package test: Xvfb or xdotool is not installed: the package's test not run"
fi
# Debian's runner: it installs the package (and what the test depends on)
# where it runs, so only when asked.
if [ -n "${ZAM_AUTOPKGTEST:-}" ]; then
  command -v autopkgtest > /dev/null 2>&1 ||
    fail "ZAM_AUTOPKGTEST is set but autopkgtest is not installed (Debian package autopkgtest)"
  # shellcheck disable=SC2086  # the virtualisation and its arguments
  autopkgtest --output-dir "$work/autopkgtest" "$deb" "$work/zam-games" -- $ZAM_AUTOPKGTEST \
    > "$work/autopkgtest.log" 2>&1 || { cat "$work/autopkgtest.log"; fail "autopkgtest failed"; }
  sed -n '/^@@@@* summary/,$p' "$work/autopkgtest.log"
elif command -v autopkgtest > /dev/null 2>&1; then
  echo "source package test: Debian's runner not run; ZAM_AUTOPKGTEST=null runs it on this machine (it installs the package)"
fi
echo "source package test: passed"
