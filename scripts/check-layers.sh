#!/usr/bin/env bash
# Fails when a source under src/ includes a header of a layer it may not include (quoted or in
# angle brackets), or a CMake file under src/ links a library of such a layer.
# The layers and what each may include are the list in docs/ARCHITECTURE.md, "Layers":
# one line per folder, in order, "- `folder` may include `a`, `b`".
#
#   scripts/check-layers.sh [--doc FILE] [--src DIR]
#
# Exit status: 0 clean, 1 an include breaks the order, 2 the list or the tree is unusable.
set -euo pipefail
cd "$(dirname "$0")/.."
doc=docs/ARCHITECTURE.md
src=src
while [ $# -gt 0 ]; do
  case "$1" in
    --doc) doc="$2"; shift 2 ;;
    --src) src="$2"; shift 2 ;;
    *) echo "check-layers: unknown argument \"$1\"" >&2; exit 2 ;;
  esac
done
[ -f "$doc" ] || { echo "check-layers: no file \"$doc\"" >&2; exit 2; }
[ -d "$src" ] || { echo "check-layers: no folder \"$src\"" >&2; exit 2; }

# folder -> " a b c " (the folders it may include, itself among them)
declare -A allowed=()
order=()
list_re='^- `([a-z]+)`(.*)$'
name_re='`([a-z]+)`(.*)$'
while IFS= read -r line; do
  [[ $line =~ $list_re ]] || continue
  folder="${BASH_REMATCH[1]}" rest="${BASH_REMATCH[2]}" may=" $folder "
  while [[ $rest =~ $name_re ]]; do
    below="${BASH_REMATCH[1]}" rest="${BASH_REMATCH[2]}"
    # Only folders listed earlier: the order cannot loop back on itself.
    if [ -z "${allowed[$below]+set}" ]; then
      echo "check-layers: $doc: \"$folder\" may include \"$below\", which is not listed before it" >&2
      exit 2
    fi
    may+="$below "
  done
  allowed[$folder]="$may"
  order+=("$folder")
done < <(sed -n '/^## Layers$/,/^## /p' "$doc")
if [ ${#order[@]} -eq 0 ]; then
  echo "check-layers: $doc has no layer list under \"## Layers\"" >&2
  exit 2
fi

failures=0
sources=()
while IFS= read -r -d '' file; do sources+=("$file"); done \
  < <(find "$src" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' \) -print0 | sort -z)
for file in "${sources[@]}"; do
  relative="${file#"$src"/}"
  folder="${relative%%/*}"
  if [ -z "${allowed[$folder]+set}" ]; then
    echo "src/$relative: the folder \"$folder\" is not in the layer list of $doc"
    failures=$((failures + 1))
  fi
done

# file:line:text of every include, quoted or in angle brackets
include_re='^([^:]+):([0-9]+):[[:space:]]*#[[:space:]]*include[[:space:]]*([<"])([^">]+)[">]'
while IFS= read -r hit; do
  [[ $hit =~ $include_re ]] || continue
  file="${BASH_REMATCH[1]}" number="${BASH_REMATCH[2]}" quote="${BASH_REMATCH[3]}" header="${BASH_REMATCH[4]}"
  relative="${file#"$src"/}"
  folder="${relative%%/*}"
  [ -n "${allowed[$folder]+set}" ] || continue  # reported above
  if [[ $quote == "<" ]]; then
    # An angle-bracket name is ours only when src/ holds it: <net/if.h> is the system's even
    # though net is a layer's name.
    [[ $header == /* ]] && continue
    resolved="$(realpath -m --relative-to="$src" "$src/$header")"
    [ -f "$src/$resolved" ] || continue
  # "./x.h" and "../x.h" count for the folder they land in, a bare "x.h" for its own.
  elif [[ $header == .* ]]; then
    resolved="$(realpath -m --relative-to="$src" "$(dirname "$file")/$header")"
  elif [[ $header == */../* ]]; then
    resolved="$(realpath -m --relative-to="$src" "$src/$header")"
  elif [[ $header == */* ]]; then
    resolved="$header"
  else
    resolved="$folder/$header"
  fi
  target="${resolved%%/*}"
  [ -n "${allowed[$target]+set}" ] || continue  # not one of ours (a package's header in quotes)
  if [[ ${allowed[$folder]} != *" $target "* ]]; then
    echo "src/$relative:$number: $folder may not include \"$header\" ($target is not below $folder)"
    failures=$((failures + 1))
  fi
done < <([ ${#sources[@]} -eq 0 ] || grep -HnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' "${sources[@]}")

# The links of the CMake files under src/: a library or executable of a layer links only the
# libraries of the layers it may include. A target's layer is its name: morvanta_<layer>,
# morvanta-<layer> (the server's executable), or the game's executable morvanta for app.
layer_of() {
  local name="$1"
  case "$name" in
    morvanta) name=app ;;
    morvanta_*) name="${name#morvanta_}" ;;
    morvanta-*) name="${name#morvanta-}" ;;
    *) return 1 ;;
  esac
  [ -n "${allowed[$name]+set}" ] || return 1
  printf '%s' "$name"
}
while IFS= read -r -d '' cmakefile; do
  relative="${cmakefile#"$src"/}"
  # One call a line: comments dropped, then the file joined and split at each closing ")".
  while IFS= read -r call; do
    [[ $call =~ (morvanta_library|target_link_libraries)[[:space:]]*\((.*)$ ]] || continue
    read -ra words <<< "${BASH_REMATCH[2]}"
    [ ${#words[@]} -gt 0 ] || continue
    owner="$(layer_of "${words[0]}")" || continue
    for word in "${words[@]:1}"; do
      below="$(layer_of "$word")" || continue
      if [[ ${allowed[$owner]} != *" $below "* ]]; then
        echo "src/$relative: ${words[0]} ($owner) may not link $word ($below is not below $owner)"
        failures=$((failures + 1))
      fi
    done
  done < <(sed -e 's/#.*$//' "$cmakefile" | tr '\n' ' ' | tr ')' '\n')
done < <(find "$src" -name CMakeLists.txt -print0 | sort -z)

if [ "$failures" -gt 0 ]; then
  places=places
  [ "$failures" -eq 1 ] && places=place
  echo "check-layers: the layer order of $doc is broken in $failures $places"
  exit 1
fi
echo "check-layers: ${#order[@]} layers, every include and link of $src keeps to them"
