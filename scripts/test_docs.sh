#!/usr/bin/env bash
# Runs every shell command of the README and of docs/ as typed, as a reader
# of a fresh clone would: each fenced sh block, README.md first and then
# docs/*.md by name, each document's blocks in their order, in one scratch
# copy of the source tree that has no build folder yet. Each block runs as a
# script of its own (bash -e -o pipefail) in the copy's top folder, with
# HOME inside the scratch folder, so that ~ and $HOME are in it too, none of
# the variables of ours that a reader's fresh shell would not have, and a
# virtual display (Xvfb) for the viewer. A block that fails, or runs longer
# than ten minutes, fails the run, naming its document and line and showing
# its output.
#
# The commands in not_run below are left out on purpose, each for the reason
# given: a block runs without them (a listed line that ends in a backslash
# takes its continuation lines with it; a block with nothing else left does
# not run), and a listed command that no document has any more is an error.
#
# The run also holds the table of calls that are not exported in
# docs/api.md to the module definition: every name of its middle column must
# be missing from exports/gdi32.def, and every name of its last present.
# Usage: scripts/test_docs.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

if [[ -z ${FLATGDI_DOCS_DISPLAY:-} ]]; then
  exec env FLATGDI_DOCS_DISPLAY=1 xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi

declare -A not_run=(
  ["scripts/test.sh"]="the test command itself, which runs this script"
  ['cmake --preset host && cmake --build --preset host -j"$(nproc)"']="the test command configures and builds build/host with this preset"
  ['ctest --preset host -j"$(nproc)"']="the test command runs the host build's suite, and over the plain forms and against GDI32.DLL"
  ['cmake --preset asan && cmake --build --preset asan -j"$(nproc)"']="the test command builds the sanitizer build with this preset"
  ['ctest --preset asan -j"$(nproc)"']="the test command runs the sanitizer build's suite"
  ['f=/usr/share/angband/xtra/font d=build/dll']="names the emulated PC's images for the next line"
  ['qemu-system-i386 -m 32 -vga std -serial stdio -device isa-debug-exit,iobase=0xf4,iosize=4 \']="a QEMU window that waits for Enter in the terminal; scripts/test_machine.sh, a step of the test command, boots the same images in every mode"
)

# Prints each fenced shell block of a document as one record: the number of
# its first line, a tab, then its lines, each ended by a unit separator.
blocks_of() {
  awk '
    /^```(sh|bash|shell)[[:space:]]*$/ { inside = 1; start = NR + 1; text = ""; next }
    inside && /^```[[:space:]]*$/ { inside = 0; printf "%d\t%s\n", start, text; next }
    inside { text = sprintf("%s%s%c", text, $0, 31) }
  ' "$1"
}

# A command line as the list names it: without a trailing comment or spaces.
command_of() {
  local line=$1
  line=${line%%  #*}
  line=${line%% # *}
  line=${line%"${line##*[![:space:]]}"}
  printf '%s' "$line"
}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
tree="$scratch/tree"
mkdir -p "$tree" "$scratch/home"
if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  (cd "$root" && git ls-files -z --cached --others --exclude-standard |
     while IFS= read -r -d '' file; do [[ -e $file ]] && printf '%s\0' "$file"; done |
     tar --null -T - -cf -) | tar -xf - -C "$tree"
else
  tar -C "$root" --exclude=./build --exclude=./out -cf - . | tar -xf - -C "$tree"
fi

documents=("$tree/README.md")
for document in "$tree"/docs/*.md; do documents+=("$document"); done

declare -A seen=()
ran=0
skipped=()
failed=0
for document in "${documents[@]}"; do
  name=${document#"$tree/"}
  while IFS=$'\t' read -r line text; do
    IFS=$'\x1f' read -r -a lines <<<"$text"
    kept=()
    continued=0
    for command_line in "${lines[@]}"; do
      command=$(command_of "$command_line")
      if ((continued)); then
        [[ $command == *\\ ]] || continued=0
      elif [[ -n $command && -n ${not_run[$command]+set} ]]; then
        seen[$command]=1
        skipped+=("$name:$line: ${command%% \\} — ${not_run[$command]}")
        [[ $command == *\\ ]] && continued=1
      else
        kept+=("$command_line")
      fi
    done
    if ! grep -qv '^[[:space:]]*\(#.*\)\?$' < <(printf '%s\n' "${kept[@]}"); then
      continue
    fi
    script="$scratch/block.sh"
    printf '%s\n' "${kept[@]}" >"$script"
    if (cd "$tree" && env -u FLATGDI_BUILD -u FLATGDI_DLL -u PKG_CONFIG_PATH -u LD_LIBRARY_PATH \
          HOME="$scratch/home" timeout --kill-after=10 600 bash -e -o pipefail "$script") \
         </dev/null >"$scratch/block.log" 2>&1; then
      ran=$((ran + 1))
      echo "ran $name:$line"
    else
      echo "$name:$line: the block failed as typed:" >&2
      sed 's/^/    /' "$script" >&2
      echo "  its output:" >&2
      sed 's/^/    /' "$scratch/block.log" | tail -40 >&2
      failed=1
    fi
  done < <(blocks_of "$document")
done

for command in "${!not_run[@]}"; do
  if [[ -z ${seen[$command]+set} ]]; then
    echo "$0: no document has the command left out on purpose any more: $command" >&2
    failed=1
  fi
done

# The table of calls that are not exported, against the module definition.
# Each line names an export, the aliases as NAME=ENTRY.
exported=$(awk '/^EXPORTS/ { on = 1; next } on && NF { split($1, name, "="); print name[1] }' \
             "$root/exports/gdi32.def")
table=$(awk '/^## Common Win32 GDI calls that are not exported/ { on = 1; next }
             on && /^## / { exit }
             on && /^\| [A-Z]/ && !/^\| Family/ { print }' "$root/docs/api.md")
if [[ -z $table ]]; then
  echo "$0: docs/api.md has no table of the calls that are not exported" >&2
  failed=1
fi
names_in() { grep -o '`[A-Za-z_][A-Za-z0-9_]*`' <<<"$1" | tr -d '`' || true; }
checked=0
while IFS= read -r row; do
  missing=$(cut -d'|' -f3 <<<"$row")
  instead=$(cut -d'|' -f4 <<<"$row")
  for call in $(names_in "$missing"); do
    checked=$((checked + 1))
    if grep -qx "$call" <<<"$exported"; then
      echo "docs/api.md: $call is listed as not exported, but exports/gdi32.def exports it" >&2
      failed=1
    fi
  done
  for call in $(names_in "$instead"); do
    checked=$((checked + 1))
    if ! grep -qx "$call" <<<"$exported"; then
      echo "docs/api.md: $call is offered instead of a missing call, but is not exported" >&2
      failed=1
    fi
  done
done <<<"$table"

echo "ran $ran blocks of commands as typed; held $checked names of the table of calls that are not exported to exports/gdi32.def"
echo "left out on purpose:"
for entry in "${skipped[@]}"; do echo "  $entry"; done
exit $failed
