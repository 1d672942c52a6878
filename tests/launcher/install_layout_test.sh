#!/usr/bin/env bash
# The install layouts of a built tree: what `cmake --install` writes for the
# whole system and for one user lists exactly the expected files, every menu
# entry passes desktop-file-validate, and the one-user removal takes away
# exactly what its install wrote, the folders it made included.
#
#   install_layout_test.sh BUILD DESKTOP_FILE_VALIDATE
set -euo pipefail
build=$1 validate=$2
here=$(cd "$(dirname "$0")" && pwd)
installer="$here/../../packaging/one_user_install.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0

fail() {
  echo "FAILED: $*" >&2
  failed=1
}

# Every file and link below a folder, relative to it, sorted.
files_below() { (cd "$1" && find . \( -type f -o -type l \) | sed 's|^\./||' | LC_ALL=C sort); }

expect_files() {  # what, folder, expected file list
  local listed
  listed=$(files_below "$2")
  if [ "$listed" != "$3" ]; then
    fail "$1 lists other files"
    diff <(echo "$3") <(echo "$listed") >&2 || true
  fi
}

validate_entries() {  # folder of menu entries
  local entry report
  for entry in "$1"/*.desktop; do
    report=$("$validate" "$entry" 2>&1) || fail "desktop-file-validate refuses $entry"
    [ -z "$report" ] || { fail "desktop-file-validate reports on $entry"; echo "$report" >&2; }
  done
}

exec_line() { grep '^Exec=' "$1" || true; }

# The whole system: the programs on the PATH, found by name.
system="$scratch/system"
cmake --install "$build" --prefix "$system" > /dev/null
expected=$(
  {
    echo bin/Quorrel16
    echo bin/quorrel
    echo share/applications/quorrel16.desktop
    echo share/icons/hicolor/scalable/apps/quorrel.svg
    echo bin/Quorrel32
    echo share/applications/quorrel32.desktop
    echo share/man/man1/quorrel.1
    echo share/bash-completion/completions/quorrel
    echo share/doc/quorrel/READING_THE_PAGES.pdf
  } | LC_ALL=C sort
)
expect_files "the system-wide install" "$system" "$expected"
# Each command's own help is on the page, not only the top-level help.
page="$system/share/man/man1/quorrel.1"
for needed in '^\.SS make-demo$' '--seed' '^\.SS horse$' '--view' '^\.SS check$'; do
  grep -q -e "$needed" "$page" || fail "the man page lacks $needed"
done
validate_entries "$system/share/applications"
[ "$(exec_line "$system/share/applications/quorrel16.desktop")" = 'Exec="Quorrel16"' ] \
  || fail "the system-wide launcher entry: $(exec_line "$system/share/applications/quorrel16.desktop")"

# One user, in a profile folder whose name needs quoting, beside a menu
# entry of the user's own that must survive the removal.
profile="$scratch/one user's \$profile"
mkdir -p "$profile/.local/share/applications"
echo "[Desktop Entry]" > "$profile/.local/share/applications/other.desktop"
"$installer" install "$build" "$profile" > /dev/null
expected=$(
  {
    echo .local/share/applications/other.desktop
    echo .local/share/applications/quorrel16.desktop
    echo .local/share/icons/hicolor/scalable/apps/quorrel.svg
    echo Brindlewick/Quorrel/Exec/Quorrel16
    echo Brindlewick/Quorrel/Exec/installed-files.txt
    echo Brindlewick/Quorrel/Exec/quorrel
    echo .local/share/applications/quorrel32.desktop
    echo Brindlewick/Quorrel/Exec/Quorrel32
    echo .local/share/man/man1/quorrel.1
    echo .local/share/bash-completion/completions/quorrel
    echo Brindlewick/Quorrel/Resources/READING_THE_PAGES.pdf
  } | LC_ALL=C sort
)
expect_files "the one-user install" "$profile" "$expected"
rm "$profile/.local/share/applications/other.desktop"
validate_entries "$profile/.local/share/applications"
echo "[Desktop Entry]" > "$profile/.local/share/applications/other.desktop"
[ "$(exec_line "$profile/.local/share/applications/quorrel16.desktop")" \
  = "Exec=\"$scratch/one user's \\\\\$profile/Brindlewick/Quorrel/Exec/Quorrel16\"" ] \
  || fail "the one-user launcher entry: $(exec_line "$profile/.local/share/applications/quorrel16.desktop")"
"$profile/Brindlewick/Quorrel/Exec/quorrel" --help > /dev/null || fail "the installed quorrel does not run"

# A second install lists the same files; the removal leaves the user's own.
"$installer" install "$build" "$profile" > /dev/null
"$installer" uninstall "$profile" > /dev/null
expect_files "the profile after the removal" "$profile" ".local/share/applications/other.desktop"
[ ! -e "$profile/Brindlewick" ] || fail "the folders the install made are left"
[ -d "$profile/.local/share/applications" ] || fail "the user's own folder is gone"
if "$installer" uninstall "$profile" > /dev/null 2>&1; then fail "a second removal finds something"; fi

[ $failed -eq 0 ] && echo "install layouts as expected"
exit $failed
