#!/usr/bin/env bash
# The Debian package of a built tree holds exactly the system-wide layout,
# depends on the libraries its programs link, the report screen's font and
# xdg-utils, and recommends bash-completion; lintian finds nothing to warn
# of and its AppStream metadata is valid (where lintian and appstreamcli are
# installed).
#
#   package_contents_test.sh BUILD
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0

fail() {
  echo "FAILED: $*" >&2
  failed=1
}

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch" > "$scratch/cpack.log" 2>&1 \
  || { cat "$scratch/cpack.log" >&2; exit 1; }
package=$(ls "$scratch"/*.deb)

listed=$(dpkg-deb --contents "$package" | awk '$1 !~ /^d/ { print $6 }' | sed 's|^\./||' | LC_ALL=C sort)
expected=$(
  {
    echo usr/bin/Quorrel16
    echo usr/bin/quorrel
    echo usr/share/applications/quorrel16.desktop
    echo usr/share/icons/hicolor/scalable/apps/quorrel.svg
    echo usr/bin/Quorrel32
    echo usr/share/applications/quorrel32.desktop
    echo usr/share/man/man1/quorrel.1.gz
    echo usr/share/man/man1/Quorrel16.1.gz
    echo usr/share/man/man1/Quorrel32.1.gz
    echo usr/share/bash-completion/completions/quorrel
    echo usr/share/doc/quorrel/READING_THE_PAGES.md
    echo usr/share/doc/quorrel/JSON_OUTPUT.md
    echo usr/share/doc/quorrel/copyright
    echo usr/share/doc/quorrel/changelog.Debian.gz
    echo usr/share/lintian/overrides/quorrel
    echo usr/share/metainfo/invalid.quorrel.quorrel32.metainfo.xml
    echo usr/share/doc/quorrel/READING_THE_PAGES.pdf
  } | LC_ALL=C sort
)
if [ "$listed" != "$expected" ]; then
  fail "the package holds other files"
  diff <(echo "$expected") <(echo "$listed") >&2 || true
fi

depends=$(dpkg-deb --field "$package" Depends)
for needed in fonts-unifont xdg-utils libqt6widgets6 libc6; do
  [[ ", $depends," == *", $needed"[\ ,]* ]] || fail "the package does not depend on $needed: $depends"
done
[ "$(dpkg-deb --field "$package" Package)" = quorrel ] || fail "the package is not named quorrel"
[ "$(dpkg-deb --field "$package" Recommends)" = bash-completion ] \
  || fail "the package does not recommend bash-completion"

if command -v lintian > /dev/null; then
  # Infos are left out, as lintian does by default.
  report=$(lintian --fail-on error,warning "$package" 2> "$scratch/lintian.errors") \
    || fail "lintian fails the package: $(cat "$scratch/lintian.errors")"
  [ -z "$report" ] || { fail "lintian reports on the package"; echo "$report" >&2; }
else
  echo "lintian is not installed: the package is not checked with it" >&2
fi
if command -v appstreamcli > /dev/null; then
  mkdir "$scratch/unpacked"
  dpkg-deb --extract "$package" "$scratch/unpacked"
  for metainfo in "$scratch"/unpacked/usr/share/metainfo/*.xml; do
    report=$(appstreamcli validate --no-net --no-color "$metainfo" 2>&1) \
      || { fail "appstreamcli refuses $(basename "$metainfo")"; echo "$report" >&2; }
    if grep -q '^[EW]:' <<< "$report"; then
      fail "appstreamcli warns of $(basename "$metainfo")"
      echo "$report" >&2
    fi
  done
else
  echo "appstreamcli is not installed: the AppStream metadata is not checked" >&2
fi

[ $failed -eq 0 ] && echo "package contents as expected"
exit $failed
