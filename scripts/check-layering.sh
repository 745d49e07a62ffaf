#!/usr/bin/env bash
# Fails when a file of a library folder includes a header of a folder that comes later than
# its own in KX_FOLDERS of the root CMakeLists.txt, a header of a folder outside that list
# (bench/, fuzz/, program/), or a test header of any folder. The tests/ of a folder or of
# one of its subfolders, bench/, fuzz/ and program/ may include any folder. The order is
# read from CMakeLists.txt, so a change of KX_FOLDERS needs no change here.
#
# Fails too when a file defines a member of a class (Class::member, a function or a static
# field) outside the top folder of the header that declares the class: a lower folder's
# class whose body lies in a higher folder links only where that folder happens to be
# linked, which the include rule cannot see. What a higher folder implements is made through
# a maker that program/ registers (base/kxmaker.h). Tested by scripts/tests/check_layering_test.sh.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

# The words between "set(KX_FOLDERS" and the closing parenthesis, comments left out.
mapfile -t folders < <(sed -n '/^[[:space:]]*set(KX_FOLDERS/,/)/p' CMakeLists.txt |
  sed -e 's/#.*//' -e 's/set(KX_FOLDERS//' -e 's/).*//' | tr -s '[:space:]' '\n' | sed '/^$/d')
if ((${#folders[@]} == 0)); then
  echo "check-layering: no KX_FOLDERS list in CMakeLists.txt" >&2
  exit 1
fi

# Tracked files and new ones not yet added (build trees are ignored through .gitignore).
mapfile -t files < <(git ls-files --cached --others --exclude-standard -- \
  '*.cpp' '*.h' '*.hpp' '*.inl' | sort -u)

# Every include line as "file:line:text"; awk judges them against the folder order.
if ((${#files[@]} == 0)); then
  exit 0
fi
{ grep -HnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"][^>"]+[>"]' -- "${files[@]}" || true; } |
  awk -v folder_list="${folders[*]}" -v top_dirs="$(find . -mindepth 1 -maxdepth 1 -type d ! -name '.*' -printf '%f ')" '
    BEGIN {
      n = split(folder_list, order, " ")
      for (i = 1; i <= n; ++i) rank[order[i]] = i
      split(top_dirs, dirs, " ")
      for (i in dirs) top[dirs[i]] = 1
      bad = 0
    }
    {
      file = $0; sub(/:.*/, "", file)
      rest = substr($0, length(file) + 2); line = rest; sub(/:.*/, "", line)
      header = rest; sub(/^[^<"]*[<"]/, "", header); sub(/[>"].*/, "", header)
      split(file, part, "/"); own = part[1]
      if (!(own in rank) || file ~ /\/tests\//) next  # tests (of a folder or a subfolder), bench, fuzz, program: any
      split(header, hpart, "/"); used = hpart[1]
      if (!(used in top) || index(header, "/") == 0) next  # system or same-directory header
      why = ""
      if (header ~ /(^|\/)tests\//) why = "a test header"
      else if (!(used in rank)) why = "folder " used "/ is not a library folder of KX_FOLDERS"
      else if (rank[used] > rank[own]) why = used "/ comes after " own "/ in KX_FOLDERS"
      if (why != "") {
        printf "%s:%s: includes \"%s\": %s\n", file, line, header, why
        bad = 1
      }
    }
    END { exit bad }' >&2 || {
  echo "A folder may include only headers of itself and of folders before it in KX_FOLDERS" \
    "(CMakeLists.txt): ${folders[*]}." >&2
  status=1
}

# Member definitions: the files are read twice, first for the classes their headers declare
# (class -> top folders of those headers; a class of a .cpp file belongs to that file), then
# for the definitions. A definition is a line at the left margin whose declarator, the text
# before its first "(", "{", ";", "=" or "[", ends in a qualified name; its class is the
# outermost one of that name (A of A::B::member).
awk '
  FNR == 1 { split(FILENAME, part, "/"); own = part[1]; reading = (FILENAME in read) ? 2 : 1; read[FILENAME] = 1 }
  reading == 1 {
    if ($0 ~ /^[[:space:]]*(class|struct)[[:space:]]+[A-Za-z_][A-Za-z0-9_]*[^;]*$/) {
      name = $0; sub(/^[[:space:]]*(class|struct)[[:space:]]+/, "", name); sub(/[^A-Za-z0-9_].*/, "", name)
      if (FILENAME ~ /\.(h|hpp|inl)$/) home[name] = home[name] " " own "/"
      else fileclass[FILENAME, name] = 1
    }
    next
  }
  /^[A-Za-z_]/ {
    if ($0 ~ /^(using|typedef|static_assert|return|namespace|template|extern|friend|class|struct|enum|union)[^A-Za-z0-9_]/) next
    if ($0 !~ /[({;=[]/) next
    declarator = $0; sub(/[({;=[].*/, "", declarator)
    if (!match(declarator, /[A-Za-z_][A-Za-z0-9_]*(<[^<>]*>)?::(~?[A-Za-z_][A-Za-z0-9_]*|operator.*)[[:space:]]*$/)) next
    scope = substr(declarator, 1, RSTART - 1)
    while (match(scope, /[A-Za-z_][A-Za-z0-9_]*(<[^<>]*>)?::$/)) scope = substr(scope, 1, RSTART - 1)
    member = substr(declarator, length(scope) + 1); sub(/[[:space:]]*$/, "", member)
    class = member; sub(/[<:].*/, "", class)
    if (!(class in home) || ((FILENAME, class) in fileclass) || index(home[class] " ", " " own "/ ") > 0) next
    printf "%s:%d: defines %s, a member of a class declared in%s\n", FILENAME, FNR, member, home[class]
    bad = 1
  }
  END { exit bad }' "${files[@]}" "${files[@]}" >&2 || {
  echo "A member is defined in the folder of its class's header; what a higher folder implements" \
    "is made through a maker that program/ registers (base/kxmaker.h)." >&2
  status=1
}
exit "${status:-0}"
