#!/usr/bin/env bash
# Regenerates every picture and sound under assets/Resources/{Image,Sound}, the contact sheets
# in docs/art and docs/art/measurements.md. The game's build never runs this; it uses the
# committed files. Needs the packages of `scripts/setup.sh --art`.
#   tools/art/build.sh            everything
#   tools/art/build.sh pictures   pictures and contact sheets only
#   tools/art/build.sh sounds     sounds and their measurements only
#   tools/art/build.sh effects    the short effects only (the tracks and their figures stay)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
export PYTHONDONTWRITEBYTECODE=1
py=/usr/bin/python3  # Debian's interpreter, where python3-pil, -numpy and -scipy live
what="${1:-all}"

if [[ "$what" == all || "$what" == pictures ]]; then
  rm -rf "$root/assets/Resources/Image"
  "$py" "$here/make_pictures.py"
  "$py" "$here/make_sheets.py"
fi
if [[ "$what" == all || "$what" == sounds ]]; then
  rm -rf "$root/assets/Resources/Sound"
  "$py" "$here/make_sounds.py"
fi
if [[ "$what" == effects ]]; then
  "$py" "$here/make_sounds.py" effects
fi
echo "art: done"
