// Feeds arbitrary bytes to the dynamic model reader as a file inside an empty temporary
// directory, so that FIL lines find nothing on the machine (an input naming ".." is passed
// over for the same reason), then moves every class through its states and checks the tree:
// every node reachable once from the top nodes, each child's parent its holder, every node
// in the node table, and its polygons naming live vertices.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/kxhashtable.h"
#include "base/kxprintf.h"
#include "fuzz/shell_fuzz_check.h"
#include "fuzz/shellext_fuzz_lines.h"
#include "render/kxvisualdnm.h"

namespace {

std::string &ModelDirectory(void)
{
    static std::string dir;
    return dir;
}

void RemoveModelDirectory(void)
{
    rmdir(ModelDirectory().c_str());
}

// The model's path in a directory made empty for this run and removed at its end.
std::string ModelPath(void)
{
    if (ModelDirectory().empty()) {
        char dir[] = "/tmp/kxdnmfuzzXXXXXX";
        if (mkdtemp(dir) == nullptr) {
            std::abort();
        }
        ModelDirectory() = dir;
        atexit(RemoveModelDirectory);
    }
    return ModelDirectory() + "/model.dnm";
}

void CheckTree(const KxShellDnmContainer &dnm)
{
    KxArray<const KxShellDnmContainer::Node *> all;
    dnm.GetNodePointerAll(all);
    KxHashTable<int> seen(16);
    seen.EnableAutoResizing();
    for (const KxShellDnmContainer::Node *node : all) {
        if (seen.FindElement((unsigned int)node->nodeNumber) != nullptr || dnm.FindNode(node->nodeNumber) != node) {
            std::abort();
        }
        seen.Add((unsigned int)node->nodeNumber, 1);
        for (const KxShellDnmContainer::Node *child : node->children) {
            if (child->parent != node) {
                std::abort();
            }
        }
        KxFuzzCheckShellPolygons(*node);
    }
    for (const KxShellDnmContainer::Node *top : dnm.GetRootNodeList()) {
        if (top->parent != nullptr) {
            std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (memmem(data, size, "..", 2) != nullptr) {
        return 0;
    }
    KxPrintf::masterSwitch = KXFALSE;
    const KxArray<KxString> lines = KxFuzzLines(data, size);
    KxTextMemoryInputStream in{KxConstArrayMask<KxString>(lines)};
    KxVisualDnm model;
    if (model.Load(in, ModelPath().c_str()) != KXOK || model.HasModel() != KXTRUE) {
        std::abort();
    }
    CheckTree(*model.GetModel());
    for (int classId = 0; classId < 4; ++classId) {
        model.SetState(classId, 0, 1, 0.5);
        model.SetRotation(classId, 0.25);
    }
    model.SetStateOfAllPart(1);
    model.CacheTransformation();
    KxVec3 box[2];
    model.GetBoundingBox(box);
    model.GetDnmNodeNumberFromName("GEAR");
    KxVisualDnm copy(model);
    model.CleanUp();
    CheckTree(*copy.GetModel());
    return 0;
}
