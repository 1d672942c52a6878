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
    echo share/man/man1/quorrel.1.gz
    echo share/man/man1/Quorrel16.1.gz
    echo share/man/man1/Quorrel32.1.gz
    echo share/bash-completion/completions/quorrel
    echo share/doc/quorrel/READING_THE_PAGES.md
    echo share/doc/quorrel/JSON_OUTPUT.md
    echo share/doc/quorrel/copyright
    echo share/doc/quorrel/changelog.Debian.gz
    echo share/lintian/overrides/quorrel
    echo share/metainfo/invalid.quorrel.quorrel32.metainfo.xml
    echo share/doc/quorrel/READING_THE_PAGES.pdf
  } | LC_ALL=C sort
)
expect_files "the system-wide install" "$system" "$expected"
# Each command's own help is on the page, not only the top-level help; the
# page points at the documents where they are installed.
page=$(gzip -dc "$system/share/man/man1/quorrel.1.gz")
for needed in '^\.SS make-demo$' '--seed' '^\.SS horse$' '--view' '^\.SS check$' \
  '/usr/share/doc/quorrel/'; do
  grep -q -e "$needed" <<< "$page" || fail "the man page lacks $needed"
done
validate_entries "$system/share/applications"
[ "$(exec_line "$system/share/applications/quorrel16.desktop")" = 'Exec="Quorrel16"' ] \
  || fail "the system-wide launcher entry: $(exec_line "$system/share/applications/quorrel16.desktop")"

# One user, in a profile folder whose name needs quoting (also the home
# folder, as when USERPROFILE is not set), beside a menu entry of the user's
# own that must survive the removal.
profile="$scratch/one user's \$profile"
mkdir -p "$profile/.local/share/applications"
echo "[Desktop Entry]" > "$profile/.local/share/applications/other.desktop"
exec_folder="$profile/Brindlewick/Quorrel/Exec"
one_user() { HOME=$profile PATH=$1 "$installer" "${@:2}"; }
installed=$(one_user /usr/bin:/bin install "$build" "$profile")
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
    echo .local/share/man/man1/quorrel.1.gz
    echo .local/share/man/man1/Quorrel16.1.gz
    echo .local/share/man/man1/Quorrel32.1.gz
    echo .local/share/bash-completion/completions/quorrel
    echo .local/share/doc/quorrel/READING_THE_PAGES.md
    echo .local/share/doc/quorrel/READING_THE_PAGES.pdf
    echo .local/share/doc/quorrel/JSON_OUTPUT.md
    echo .local/bin/Quorrel16
    echo .local/bin/Quorrel32
    echo .local/bin/quorrel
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

# The executable folder off the PATH: the last line says so. On it, quorrel
# runs by its name and man finds its page through the PATH alone.
bin="$profile/.local/bin"
[[ $(tail -n 1 <<< "$installed") == "$bin is not on PATH, so quorrel and man quorrel are not found: "* ]] \
  || fail "the install's last line without the folder on the PATH: $(tail -n 1 <<< "$installed")"
[ "$(readlink "$bin/quorrel")" = "$exec_folder/quorrel" ] || fail "~/.local/bin/quorrel: $(readlink "$bin/quorrel")"
installed=$(one_user "$bin:/usr/bin:/bin" install "$build" "$profile")
[[ $(tail -n 1 <<< "$installed") == "Installed into $profile; "* ]] \
  || fail "the install's last line with the folder on the PATH: $(tail -n 1 <<< "$installed")"
found=$(env -u MANPATH HOME="$profile" PATH="$bin:/usr/bin:/bin" bash -c 'command -v quorrel && man -w quorrel')
[ "$found" = "$bin/quorrel"$'\n'"$profile/.local/share/man/man1/quorrel.1.gz" ] \
  || fail "quorrel and its page found by the PATH: $found"

# The desktop entries that name the programs go with them, whatever they
# are called and by whatever path they name them; those of other programs
# stay, with whatever name.
desktop="$profile/Desktop"
mkdir -p "$desktop"
ln -s "$profile" "$scratch/link"
entry() {  # file, program: an entry as the programs write it
  local quoted=${2//\\/\\\\}
  quoted=${quoted//\"/\\\"}
  quoted=${quoted//\`/\\\`}
  quoted=${quoted//\$/\\\$}
  printf '[Desktop Entry]\nType=Application\nName=%s\nExec="%s"\n' "$1" "${quoted//\\/\\\\}" \
    > "$desktop/$1"
}
entry "Verrimoor QUORREL-32.desktop" "$exec_folder/Quorrel32"
entry "Verrimoor QUORREL-16.desktop" "$exec_folder/Quorrel16"
entry "renamed.desktop" "$exec_folder/Quorrel32"
entry "system.desktop" /usr/bin/Quorrel32
entry "elsewhere.desktop" "$scratch/link/Brindlewick/Quorrel/Exec/Quorrel32"
entry "beside.desktop" "$exec_folder/Quorrel32x"
echo "not an entry" > "$desktop/notes.txt"
HOME=$profile "$installer" uninstall "$profile" > /dev/null
expect_files "the desktop after the removal" "$desktop" "$(printf '%s\n' beside.desktop notes.txt system.desktop)"
rm -r "$desktop" "$scratch/link"

# Installed twice, removed once: the removal leaves the user's own; a link
# of the user's own in ~/.local/bin stays too.
one_user /usr/bin:/bin install "$build" "$profile" > /dev/null
rm "$bin/Quorrel16"
echo "#!/bin/sh" > "$bin/Quorrel16"
one_user /usr/bin:/bin install "$build" "$profile" > /dev/null 2>&1
HOME=$profile "$installer" uninstall "$profile" > /dev/null
expect_files "the profile after the removal" "$profile" "$(printf '%s\n' .local/bin/Quorrel16 .local/share/applications/other.desktop)"
[ ! -e "$profile/Brindlewick" ] || fail "the folders the install made are left"
[ -d "$profile/.local/share/applications" ] || fail "the user's own folder is gone"
if HOME=$profile "$installer" uninstall "$profile" > /dev/null 2>&1; then fail "a second removal finds something"; fi

# A profile folder whose path is not UTF-8 gets no install: its menu
# entries could not name it. The refusal says why and writes nothing.
latin1=$scratch/latin1-$'\xe9'
mkdir -p "$latin1"
if refusal=$(HOME=$latin1 PATH=/usr/bin:/bin "$installer" install "$build" "$latin1" 2>&1); then
  fail "an install into a folder whose path is not UTF-8 went ahead"
fi
grep -q "whose path is not UTF-8 text, and a desktop entry holds only UTF-8 text" <<< "$refusal" \
  || fail "the refusal does not say why: $refusal"
[ -z "$(ls -A "$latin1")" ] || fail "the refused install wrote $(ls -A "$latin1")"

[ $failed -eq 0 ] && echo "install layouts as expected"
exit $failed
