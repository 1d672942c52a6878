#!/usr/bin/env bash
# The Debian package of a built tree holds exactly the system-wide layout,
# and depends on the libraries its programs link, the report screen's font
# and xdg-utils.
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
    echo usr/share/man/man1/quorrel.1
    echo usr/share/bash-completion/completions/quorrel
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

[ $failed -eq 0 ] && echo "package contents as expected"
exit $failed
