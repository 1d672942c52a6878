#!/usr/bin/env bash
# The bash completion offers every command and every option that the
# program's own help lists: completion_test.sh QUORREL COMPLETION_SCRIPT
set -euo pipefail
quorrel=$1
# Stand-ins for the bash-completion helpers the script uses.
_init_completion() { cur=${COMP_WORDS[COMP_CWORD]}; prev=${COMP_WORDS[COMP_CWORD-1]}; words=("${COMP_WORDS[@]}"); cword=$COMP_CWORD; }
_filedir() { :; }
source "$2"

complete_words() {  # the words of a command line, the last being completed
  COMP_WORDS=("$@")
  COMP_CWORD=$(($# - 1))
  COMPREPLY=()
  _quorrel
  printf '%s\n' "${COMPREPLY[@]}"
}

failed=0
commands=$("$quorrel" --help | sed -n '/^Subcommands:/,$p' | awk 'NR > 1 && NF { print $1 }')
offered=$(complete_words quorrel "")
for command in $commands; do
  grep -qx -- "$command" <<<"$offered" || { echo "command $command is not completed"; failed=1; }
  options=$("$quorrel" help "$command" | grep -o -- '--[a-z-]*' | sort -u | grep -v -- '--help' || true)
  offered_options=$(complete_words quorrel "$command" --)
  for option in $options; do
    grep -qx -- "$option" <<<"$offered_options" || { echo "$command $option is not completed"; failed=1; }
  done
done
for option in $("$quorrel" --help | sed '/^Subcommands:/,$d' | grep -o -- '--[a-z-]*' | sort -u); do
  grep -qx -- "$option" <<<"$(complete_words quorrel --)" || { echo "global $option is not completed"; failed=1; }
done
[ "$(complete_words quorrel make-demo --size m)" = "max" ] || { echo "--size values"; failed=1; }
[ "$(complete_words quorrel chart X --card n)" = "next" ] || { echo "--card values"; failed=1; }
exit $failed
