#!/usr/bin/env bash
# Every example command line of the documentation runs as written:
#   doc_examples_test.sh QUORREL SOURCE_DIR
#
# The examples are found in the fenced blocks of README.md and docs/*.md in
# two forms:
#   - In a ```sh block, a line that begins with `$q ` (leading blanks
#     allowed). It runs in bash with `q` the program and `p` set to
#     "--profile DIR" of the demo database below. It must end with status 0,
#     or with N when its comment begins with `# exit N`.
#   - In any block, a transcript: a line `$ quorrel ...` and the lines after
#     it up to the next `$ ` line or the block's end, which are what it
#     prints. It runs with `quorrel` the program and must end with status 0
#     and print those lines (blank lines are left out on both sides).
# The demo database is the one `make-demo --size full --today 2026-12-20`
# writes; QUORREL_DATA names it, so `quorrel` without --profile reads it too.
# Every command runs in a scratch folder. Other lines are text.
set -euo pipefail
quorrel=$(realpath "$1")
source_dir=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
"$quorrel" --profile "$scratch/demo" make-demo --size full --today 2026-12-20 >"$scratch/made" 2>&1 ||
  { cat "$scratch/made"; exit 1; }
mkdir "$scratch/work"
export QUORREL_DATA="$scratch/demo/Brindlewick/Quorrel/Data/"

# Each example as "@ FILE:LINE KIND COMMAND", a transcript's lines after it as "| LINE".
(cd "$source_dir" && awk '
  FNR == 1 { block = 0; transcript = 0 }
  /^[[:space:]]*```/ {
    if (block) { block = 0 } else { block = 1; sh = $0 ~ /^[[:space:]]*```sh[[:space:]]*$/ }
    transcript = 0
    next
  }
  !block { next }
  /^\$ quorrel / { print "@ " FILENAME ":" FNR " transcript " substr($0, 3); transcript = 1; next }
  /^\$ / { transcript = 0; next }
  transcript { if (NF) print "| " $0; next }
  sh && /^[[:space:]]*\$q / { sub(/^[[:space:]]+/, ""); print "@ " FILENAME ":" FNR " sh " $0 }
' README.md docs/*.md) >"$scratch/examples"
if ! grep -q '^@' "$scratch/examples"; then
  echo "no example found in README.md or docs/*.md"
  exit 1
fi

failed=0
check() {  # where kind command: runs the example whose lines are in $scratch/expected
  local where=$1 kind=$2 command=$3 expected=0 status=0
  if [[ $kind == sh && $command =~ \#[[:space:]]*exit[[:space:]]+([0-9]+) ]]; then
    expected=${BASH_REMATCH[1]}
  fi
  (cd "$scratch/work" &&
    env q="$quorrel" p="--profile $scratch/demo" \
      bash -c "quorrel() { \"\$q\" \"\$@\"; }; $command" >"$scratch/out" 2>"$scratch/err") ||
    status=$?
  if [[ $status != "$expected" ]]; then
    echo "$where: exit $status, not $expected: $command"
    sed 's/^/  /' "$scratch/err"
    failed=1
  elif [[ $kind == transcript ]] && ! diff <(grep -v '^$' "$scratch/out") "$scratch/expected" \
    >"$scratch/diff"; then
    echo "$where: the output is not the one shown: $command"
    sed 's/^/  /' "$scratch/diff"
    failed=1
  fi
}

where="" kind="" command=""
: >"$scratch/expected"
while IFS= read -r line; do
  if [[ $line == "@ "* ]]; then
    [[ -n $where ]] && check "$where" "$kind" "$command"
    read -r where kind command <<<"${line#@ }"
    command=${line#@ "$where" "$kind" }
    : >"$scratch/expected"
  else
    printf '%s\n' "${line#| }" >>"$scratch/expected"
  fi
done <"$scratch/examples"
check "$where" "$kind" "$command"
exit $failed
