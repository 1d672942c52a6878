#!/usr/bin/env bash
# The one-user install of a built tree, and its removal; no root needed.
#
#   one_user_install.sh install BUILD PROFILE
#       installs the component "user" of BUILD with the profile folder as the
#       prefix, and keeps the list of what it wrote (the files, and the
#       folders it had to make) beside the programs
#   one_user_install.sh uninstall PROFILE
#       removes the files on that list and the list, then the listed folders
#       that are left empty
set -euo pipefail

usage() {
  echo "usage: one_user_install.sh install BUILD PROFILE | uninstall PROFILE" >&2
  exit 2
}

exec_folder() { echo "$1/Brindlewick/Quorrel/Exec"; }
file_list() { echo "$(exec_folder "$1")/installed-files.txt"; }

# The folders missing now that a file at each given path would need, each
# with a trailing slash.
missing_folders() {
  local path folder
  for path in "$@"; do
    folder=$(dirname -- "$path")
    while [ ! -d "$folder" ] && [ "$folder" != / ]; do
      echo "$folder/"
      folder=$(dirname -- "$folder")
    done
  done
}

case "${1:-}" in
  install)
    [ $# -eq 3 ] || usage
    build=$2 profile=$3
    # A trial into a scratch folder names the files before anything is
    # written, so the folders the install makes are known.
    trial=$(mktemp -d)
    trap 'rm -rf "$trial"' EXIT
    DESTDIR=$trial cmake --install "$build" --component user --prefix "$profile" > /dev/null
    mapfile -t files < <(cd "$trial" && find . \( -type f -o -type l \) | sed 's|^\.||')
    mapfile -t folders < <(missing_folders "${files[@]}" "$(file_list "$profile")")
    cmake --install "$build" --component user --prefix "$profile"
    list=$(file_list "$profile")
    # An install over an earlier one keeps everything of both on the list.
    {
      printf '%s\n' "${files[@]}" "${folders[@]}"
      if [ -f "$list" ]; then cat "$list"; fi
    } | grep -v '^$' | LC_ALL=C sort -u > "$list.new"
    mv "$list.new" "$list"
    echo "Installed into $profile; ./run uninstall removes what $list names"
    ;;
  uninstall)
    [ $# -eq 2 ] || usage
    profile=$2
    list=$(file_list "$profile")
    if [ ! -f "$list" ]; then
      echo "Nothing to remove: no one-user install in $(exec_folder "$profile")" >&2
      exit 1
    fi
    mapfile -t paths < "$list"
    rm -f -- "$list"
    for path in "${paths[@]}"; do
      case "$path" in
        */) ;;
        *) if [ -f "$path" ] || [ -L "$path" ]; then rm -f -- "$path" && echo "Removed $path"; fi ;;
      esac
    done
    # The folders deepest first, each only when nothing else is in it.
    for path in "${paths[@]}"; do
      case "$path" in */) echo "$path" ;; esac
    done | awk '{ print gsub("/", "/") "\t" $0 }' | sort -rn | cut -f2- \
      | while IFS= read -r folder; do
        if [ -d "$folder" ]; then rmdir --ignore-fail-on-non-empty -- "$folder"; fi
      done
    ;;
  *)
    usage
    ;;
esac
