#!/usr/bin/env bash
# The guide PDF made from its Markdown: titled, on A4 pages, and every line
# of its examples whole on one line of a page (none wrapped or cut), as the
# PDF's text shows them.
#   guide_pdf_test.sh GUIDE.md GUIDE.pdf
set -euo pipefail
md=$1 pdf=$2

info=$(pdfinfo "$pdf")
grep -q '^Title: *Quorrel: reading the pages$' <<<"$info" || { echo "no title: $info"; exit 1; }
grep -q '^Page size:.*(A4)$' <<<"$info" || { echo "not A4: $info"; exit 1; }

# Runs of blanks count as one, as the text's extraction spaces columns its own way.
squeezed() { tr -s ' \t' ' ' | sed 's/^ //; s/ $//'; }
text=$(pdftotext -layout "$pdf" - | squeezed)
status=0
while IFS= read -r line; do
  [ -n "$line" ] || continue
  if ! grep -qxF -- "$line" <<<"$text"; then
    echo "not whole on a line: $line"
    status=1
  fi
done < <(awk '/^```/ { inside = !inside; next } inside' "$md" | squeezed)
exit $status
