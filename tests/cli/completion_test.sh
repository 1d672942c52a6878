#!/usr/bin/env bash
# The bash completion offers every command and every option that the
# program's own help lists, the values of the options, and the track
# abbreviations of the database the command line names; in a shell without
# the bash-completion package, and with it where it is installed.
#
#   completion_test.sh QUORREL COMPLETION_SCRIPT
set -euo pipefail

if [ "${1:-}" != --cases ]; then
  quorrel=$(realpath "$1") script=$(realpath "$2")
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  "$quorrel" --profile "$scratch/profile" make-demo > /dev/null 2>&1
  # The program found on the PATH by its name, as a person types it.
  mkdir "$scratch/bin"
  ln -s "$quorrel" "$scratch/bin/quorrel"
  modes=(plain)
  [ -f /usr/share/bash-completion/bash_completion ] && modes+=(bash-completion)
  failed=0
  for mode in "${modes[@]}"; do
    PATH="$scratch/bin:$PATH" bash --norc --noprofile "$0" --cases "$mode" "$script" \
      "$scratch/profile" 2> "$scratch/errors" || failed=1
    if [ -s "$scratch/errors" ]; then
      echo "$mode: the completion wrote to standard error:" && cat "$scratch/errors"
      failed=1
    fi
  done
  exit $failed
fi

mode=$2 profile=$4
[ "$mode" = bash-completion ] && source /usr/share/bash-completion/bash_completion
source "$3"
failed=0

# The offers for a command line whose last word is being completed, one a
# line; "=" stands alone as bash splits "--option=value".
complete_words() {
  COMP_WORDS=(quorrel "$@")
  COMP_CWORD=$#
  COMP_LINE=$(printf '%s ' "${COMP_WORDS[@]}" | sed 's/ = /=/g; s/ $//')
  COMP_POINT=${#COMP_LINE}
  COMPREPLY=()
  _quorrel
  [ ${#COMPREPLY[@]} -eq 0 ] || printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort
}

expect() {  # expected offers (one a line), then the words
  local expected=$1 offered
  shift
  offered=$(complete_words "$@")
  if [ "$offered" != "$expected" ]; then
    echo "$mode: quorrel $* offers [${offered//$'\n'/ }], not [${expected//$'\n'/ }]"
    failed=1
  fi
}

commands=$(quorrel --help | sed -n '/^Subcommands:/,$p' | awk 'NR > 1 && NF { print $1 }')
offered=$(complete_words "")
for command in $commands; do
  grep -qx -- "$command" <<< "$offered" || { echo "$mode: command $command is not completed"; failed=1; }
  options=$(quorrel help "$command" | grep -o -- '--[a-z-]*' | sort -u | grep -v -- '--help' || true)
  offered_options=$(complete_words "$command" --)
  for option in $options; do
    grep -qx -- "$option" <<< "$offered_options" || { echo "$mode: $command $option is not completed"; failed=1; }
  done
done
for option in $(quorrel --help | sed '/^Subcommands:/,$d' | grep -o -- '--[a-z-]*' | sort -u); do
  grep -qx -- "$option" <<< "$(complete_words --)" || { echo "$mode: global $option is not completed"; failed=1; }
done

# Option values, from the sets and ranges the help names.
expect max make-demo --size m
expect next chart X --card n
expect $'0\n1\n2\n3' horse X --view ""
expect colts --raw trainer X --only c
expect $'2wins\n2yo' trainer X --only 2
expect 'colts,fillies' trainer X --only colts,f
expect $'dirt' trainer X --only = d
expect $'--data\n--date' chart --da
expect help he
expect trainers help trainers
expect $'horse\nhorses' --today 2020-01-02 ho

# Track abbreviations: those of the day --date names, each a track chart
# takes for it; without a date, those of every day.
day=$(quorrel --profile "$profile" days --json | grep -o '"date": *"[^"]*"' | head -n 1 | cut -d'"' -f4)
day_tracks=$(complete_words --profile "$profile" chart --date "$day" --track "")
[ "$(wc -l <<< "$day_tracks")" -eq "$(quorrel --profile "$profile" tracks "$day" | wc -l)" ] \
  || { echo "$mode: the tracks of $day offered are [${day_tracks//$'\n'/ }]"; failed=1; }
for track in $day_tracks; do
  quorrel --profile "$profile" chart --date "$day" --track "$track" > /dev/null \
    || { echo "$mode: chart refuses the offered track $track"; failed=1; }
done
every_track=$(complete_words --profile = "$profile" chart --track "")
[ -n "$(comm -23 <(echo "$day_tracks") <(echo "$every_track"))" ] \
  && { echo "$mode: the tracks of every day lack some of $day's"; failed=1; }
first=${day_tracks%%$'\n'*}
expect "$(grep "^${first:0:1}" <<< "$every_track")" --data "$profile/Brindlewick/Quorrel/Data/" \
  chart --track "${first:0:1}"
expect "" --profile "$profile/nowhere" chart --track ""

# Folders for the folder options, files for the file options.
expect "$profile/Brindlewick" --profile "$profile/B"
touch "$profile/results.csv"
expect "$profile/results.csv" export --csv "$profile/res"
expect "$profile/results.csv" import --csv "$profile/res"
exit $failed
