#!/usr/bin/env bash
# Every public header compiles alone as plain C99 (-pedantic-errors): a
# user program may include any one of them first, without the others.
# Arguments: the C compiler and the include folder.
set -u
cc=$1
include=$2
status=0
err=$(mktemp)
trap 'rm -f "$err"' EXIT
for h in "$include"/*.h; do
  if ! printf '#include "%s"\n' "$(basename "$h")" |
       "$cc" -std=c99 -pedantic-errors -fsyntax-only -I"$include" -x c - 2>"$err"; then
    echo "not C99 on its own: $(basename "$h")"
    head -5 "$err"
    status=1
  fi
done
exit $status
