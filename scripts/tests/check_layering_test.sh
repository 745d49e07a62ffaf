#!/usr/bin/env bash
# Runs scripts/check-layering.sh on small trees of two folders, world/ below ai/, and checks
# its status and its report line by line. Each case writes its files into a fresh tree.
set -euo pipefail
checker="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/check-layering.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# A tree holding the checker, a CMakeLists.txt whose KX_FOLDERS is "world ai", and a
# header world/wzdrive.h with a class and a nested class. Prints the tree's directory.
new_tree() {
  local tree="$work/$1"
  mkdir -p "$tree/scripts" "$tree/world" "$tree/ai"
  cp "$checker" "$tree/scripts/"
  printf 'set(KX_FOLDERS\n  world ai)\n' >"$tree/CMakeLists.txt"
  cat >"$tree/world/wzdrive.h" <<'HEADER'
class WzExistence;
class WzDrive {
public:
    class Turn {
    public:
        void Start(void);
    };
    static WzDrive *Load(int n);
    static int count;
};
template <class T>
struct WzTable {
    void Add(const T &t);
};
HEADER
  git -C "$tree" init -q
  echo "$tree"
}

# expect <case> <tree> <status> [<report line>...]: the checker's status and the lines it
# prints before its closing advice, in order.
expect() {
  local name=$1 tree=$2 status=$3
  shift 3
  local got=0
  bash "$tree/scripts/check-layering.sh" 2>"$tree.err" || got=$?
  local report
  report=$(grep -v '^A ' "$tree.err" || true)
  local want
  want=$(printf '%s\n' "$@")
  if [[ $got != "$status" || $report != "$want" ]]; then
    echo "FAIL $name: status $got (expected $status), report:" >&2
    cat "$tree.err" >&2
    echo "expected:" >&2
    printf '%s\n' "$@" >&2
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}

# A lower folder's class whose members are defined in the higher folder: functions, a
# nested class's function, a static field and a class template's member, each reported
# with its line.
tree=$(new_tree higher_folder_defines)
cat >"$tree/ai/wzdrive_block.cpp" <<'CPP'
#include "world/wzdrive.h"

WzDrive *WzDrive::Load(int n)
{
    return n > 0 ? nullptr : nullptr;
}
int WzDrive::count = 0;
void WzDrive::Turn::Start(void) {}
template <class T>
void WzTable<T>::Add(const T &) {}
CPP
expect "members defined in a higher folder" "$tree" 1 \
  "ai/wzdrive_block.cpp:3: defines WzDrive::Load, a member of a class declared in world/" \
  "ai/wzdrive_block.cpp:7: defines WzDrive::count, a member of a class declared in world/" \
  "ai/wzdrive_block.cpp:8: defines WzDrive::Turn::Start, a member of a class declared in world/" \
  "ai/wzdrive_block.cpp:10: defines WzTable<T>::Add, a member of a class declared in world/"

# What is allowed: members defined in the class's own folder (its tests included); in the
# higher folder, uses of the class (calls, initialisers, types, indented statements), free
# functions, a derived class's members, and a class of the .cpp's own that shares a name
# with a class of another folder.
tree=$(new_tree allowed)
cat >"$tree/world/wzdrive.cpp" <<'CPP'
#include "world/wzdrive.h"

int WzDrive::count = 0;
WzDrive *WzDrive::Load(int) { return nullptr; }
void WzDrive::Turn::Start(void) {}
CPP
mkdir -p "$tree/world/tests"
printf '#include "world/wzdrive.h"\nvoid WzDrive::Turn::Start(void) {}\n' >"$tree/world/tests/drive_test.cpp"
mkdir -p "$tree/ai/steer/tests"
printf '#include "world/tests/drive_support.h"\n#include "ai/steer/tests/steer_support.h"\n' >"$tree/ai/steer/tests/steer_test.cpp"
cat >"$tree/ai/wzdrivers.h" <<'CPP'
#include "world/wzdrive.h"
class WzDriveToObject : public WzDrive {
public:
    void Control(void);
};
WzDrive *WzReadDriveBlock(int n);
CPP
cat >"$tree/ai/wzdrivers.cpp" <<'CPP'
#include "ai/wzdrivers.h"

namespace {
const int first = WzDrive::count;
WzDrive *made = WzDrive::Load(first);
class WzDrive {
public:
    void Local(void);
};
void WzDrive::Local(void) {}
}  // namespace

void WzDriveToObject::Control(void)
{
    WzDrive::Load(2);
}
WzDrive *WzReadDriveBlock(int n)
{
    return WzDrive::Load(n);
}
CPP
expect "uses and own-folder definitions" "$tree" 0

# The include rule beside it: a lower folder including a higher folder's header.
tree=$(new_tree upward_include)
printf '#include "ai/wzdrivers.h"\n' >"$tree/world/wzuser.cpp"
printf 'class WzDriveToObject {};\n' >"$tree/ai/wzdrivers.h"
expect "include of a higher folder" "$tree" 1 \
  'world/wzuser.cpp:1: includes "ai/wzdrivers.h": ai/ comes after world/ in KX_FOLDERS'

if ((failures > 0)); then
  echo "$failures case(s) failed" >&2
  exit 1
fi
