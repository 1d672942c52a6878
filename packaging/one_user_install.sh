#!/usr/bin/env bash
# The one-user install of a built tree, and its removal; no root needed.
#
#   one_user_install.sh install BUILD PROFILE
#       installs the component "user" of BUILD with the profile folder as the
#       prefix, links the programs from the user's executable folder
#       ~/.local/bin, and keeps the list of what it wrote (the files, the
#       links and the folders it had to make) beside the programs
#   one_user_install.sh uninstall PROFILE
#       removes the files on that list and the list, then the listed folders
#       that are left empty, and the desktop entries whose Exec names one of
#       the programs removed (the programs write them at every start)
set -euo pipefail

usage() {
  echo "usage: one_user_install.sh install BUILD PROFILE | uninstall PROFILE" >&2
  exit 2
}

exec_folder() { echo "$1/Brindlewick/Quorrel/Exec"; }
file_list() { echo "$(exec_folder "$1")/installed-files.txt"; }
# The XDG user executable folder, which has no variable of its own.
bin_folder() { echo "$HOME/.local/bin"; }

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

# The desktop folder, as the programs find it: XDG_DESKTOP_DIR of
# user-dirs.dirs (where "$HOME" may begin the path and a backslash escapes
# the next character) when it is an absolute path, else ~/Desktop.
desktop_folder() {
  local config=${XDG_CONFIG_HOME:-}
  [[ $config == /* ]] || config=$HOME/.config
  local line value folder="" i
  if [ -f "$config/user-dirs.dirs" ]; then
    while IFS= read -r line; do
      [[ $line == 'XDG_DESKTOP_DIR="'*'"'* ]] || continue
      value=${line#XDG_DESKTOP_DIR=\"}
      value=${value%\"*}
      folder=""
      if [[ $value == '$HOME'* ]]; then
        folder=$HOME
        value=${value#\$HOME}
      fi
      for ((i = 0; i < ${#value}; i++)); do
        [[ ${value:i:1} == \\ && $((i + 1)) -lt ${#value} ]] && ((i++))
        folder+=${value:i:1}
      done
    done < "$config/user-dirs.dirs"
  fi
  if [[ $folder == /* ]]; then echo "$folder"; else echo "$HOME/Desktop"; fi
}

# The program that the Exec value $1 of a desktop entry names: its first
# argument, the value's string escapes and the argument's quoting undone.
exec_program() {
  local value=$1 text="" i c
  for ((i = 0; i < ${#value}; i++)); do
    c=${value:i:1}
    if [[ $c == \\ ]] && ((i + 1 < ${#value})); then
      ((i++))
      case ${value:i:1} in
        s) c=" " ;;
        n) c=$'\n' ;;
        t) c=$'\t' ;;
        r) c=$'\r' ;;
        *) c=${value:i:1} ;;
      esac
    fi
    text+=$c
  done
  local program=""
  if [[ $text == \"* ]]; then
    for ((i = 1; i < ${#text}; i++)); do
      c=${text:i:1}
      [[ $c == \" ]] && break
      if [[ $c == \\ ]] && ((i + 1 < ${#text})); then
        ((i++))
        c=${text:i:1}
      fi
      program+=$c
    done
  else
    program=${text%% *}
  fi
  printf '%s\n' "${program//%%/%}"
}

# Removes the desktop entries of the desktop folder whose Exec names one of
# the given programs (paths without links), by any path.
remove_desktop_entries() {
  local folder entry line
  folder=$(desktop_folder)
  [ -d "$folder" ] || return 0
  for entry in "$folder"/*.desktop; do
    [ -f "$entry" ] || continue
    line=$(grep -m 1 '^Exec=' "$entry" || true)
    [ -n "$line" ] || continue
    local named
    named=$(realpath -m -- "$(exec_program "${line#Exec=}")")
    for program in "$@"; do
      if [ "$named" = "$program" ]; then
        rm -f -- "$entry" && echo "Removed $entry"
        break
      fi
    done
  done
}

# Whether $1 is UTF-8 text, the only text a desktop entry holds.
is_utf8() { printf '%s' "$1" | LC_ALL=C.UTF-8 iconv -f UTF-8 -t UTF-8 > /dev/null 2>&1; }

case "${1:-}" in
  install)
    [ $# -eq 3 ] || usage
    build=$2 profile=$3
    # The menu entries name the programs by their paths: a path that is not
    # UTF-8 would name a folder that is not there.
    if ! is_utf8 "$profile"; then
      echo "one_user_install.sh: nothing was installed: the menu entries would name the" \
        "programs below $profile, whose path is not UTF-8 text, and a desktop entry" \
        "holds only UTF-8 text" >&2
      exit 1
    fi
    # A trial into a scratch folder names the files before anything is
    # written, so the folders the install makes are known.
    trial=$(mktemp -d)
    trap 'rm -rf "$trial"' EXIT
    DESTDIR=$trial cmake --install "$build" --component user --prefix "$profile" > /dev/null
    mapfile -t files < <(cd "$trial" && find . \( -type f -o -type l \) | sed 's|^\.||')
    # The programs: the files of the Exec folder that can be run.
    programs=()
    for file in "${files[@]}"; do
      [[ $file == "$(exec_folder "$profile")/"* && -x "$trial$file" ]] && programs+=("$file")
    done
    bin=$(bin_folder)
    links=()
    for program in "${programs[@]}"; do links+=("$bin/$(basename -- "$program")"); done
    mapfile -t folders < <(missing_folders "${files[@]}" "${links[@]}" "$(file_list "$profile")")
    cmake --install "$build" --component user --prefix "$profile"
    # Each program linked from the executable folder, unless something of
    # the user's own is there under its name.
    linked=()
    mkdir -p -- "$bin"
    for program in "${programs[@]}"; do
      link="$bin/$(basename -- "$program")"
      if [ -e "$link" ] && ! { [ -L "$link" ] && [ "$(readlink -- "$link")" = "$program" ]; }; then
        echo "Left $link as it is: it is not a link to $program" >&2
        continue
      fi
      ln -sfn -- "$program" "$link" && echo "-- Linked: $link" && linked+=("$link")
    done
    list=$(file_list "$profile")
    # An install over an earlier one keeps everything of both on the list.
    {
      printf '%s\n' "${files[@]}" "${linked[@]}" "${folders[@]}"
      if [ -f "$list" ]; then cat "$list"; fi
    } | grep -v '^$' | LC_ALL=C sort -u > "$list.new"
    mv "$list.new" "$list"
    echo "Installed into $profile; ./run uninstall removes what $list names"
    case ":$PATH:" in
      *":$bin:"* | *":$bin/:"*) ;;
      *)
        if grep -qs '\.local/bin' "$HOME/.profile"; then
          how="log in again (~/.profile adds it)"
        else
          how="add it to PATH in ~/.profile and log in again"
        fi
        echo "$bin is not on PATH, so quorrel and man quorrel are not found: $how," \
          "or run export PATH=\"$bin:\$PATH\""
        ;;
    esac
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
    # The programs' desktop entries first, while the paths they name lead
    # somewhere.
    programs=()
    for path in "${paths[@]}"; do
      if [[ $path == "$(exec_folder "$profile")/"* && -f $path && ! -L $path && -x $path ]]; then
        programs+=("$(realpath -- "$path")")
      fi
    done
    [ ${#programs[@]} -eq 0 ] || remove_desktop_entries "${programs[@]}"
    rm -f -- "$list"
    for path in "${paths[@]}"; do
      case "$path" in
        */) ;;
        # A link of the executable folder that the user has since replaced stays.
        "$(bin_folder)"/*) if [ -L "$path" ]; then rm -f -- "$path" && echo "Removed $path"; fi ;;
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
