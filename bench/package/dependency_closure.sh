#!/usr/bin/env bash
# The package's dependency closure: how many packages installing it can bring, counted once
# each, as apt-cache follows the Depends (and Pre-Depends) of the .deb down to the bottom,
# leaving out Recommends, Suggests and the like. Of each group of alternatives the first,
# which apt installs, is followed.
#   bench/package/dependency_closure.sh [PACKAGE.deb]     (default: the one ./run.sh --package built)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
deb="${1:-}"
if [ -z "$deb" ]; then
  deb="$(ls "$here"/../../build-package/numbrix3_*_amd64.deb 2>/dev/null | head -n 1)" || true
fi
if [ -z "$deb" ] || [ ! -f "$deb" ]; then
  echo "dependency_closure.sh: no package; build one with ./run.sh --package" >&2
  exit 2
fi
fields="$(dpkg-deb -f "$deb" Pre-Depends Depends | sed 's/^[A-Za-z-]*: //' | paste -sd, -)"
mapfile -t direct < <(tr ',' '\n' <<<"$fields" | sed 's/|.*//; s/(.*)//; s/:any//; s/[[:space:]]//g' | grep -v '^$')
if [ ${#direct[@]} -eq 0 ]; then
  echo 0
  exit 0
fi
apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks \
    --no-replaces --no-enhances "${direct[@]}" | grep -v '^ ' | sort -u | wc -l
