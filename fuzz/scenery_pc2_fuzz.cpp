// Untrusted picture files, packed in a field file, through the picture reader. What reads is
// written and read again: the second reading must give the same elements with the same
// kinds and point counts, and every box must hold the element's points. The harness traps
// on a difference.
#include <cstdint>
#include <vector>

#include "base/kxprintf.h"
#include "base/kxtextinputstream.h"
#include "base/kxtextmemoryoutputstream.h"
#include "scenery/kx2ddrawing.h"
#include "fuzz/scenery_fuzz_textfile.h"
#include "scenery/kxtextfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    KxPrintf::masterSwitch = KXFALSE;
    KxTextFile file;
    KxFuzzFillTextFile(file, "fuzz.pc2", data, size);
    Kx2DDrawing first;
    if (first.LoadPc2(file) != KXOK) {
        __builtin_trap();  // the packed reader never fails
    }
    for (const Kx2DDrawing::ElemItem *i = first.FindNextElem(nullptr); i != nullptr; i = first.FindNextElem(i)) {
        for (const KxVec2 &p : i->value.GetPointList()) {
            if (p.x < i->value.bbx[0].x || p.x > i->value.bbx[1].x || p.y < i->value.bbx[0].y || p.y > i->value.bbx[1].y) {
                if (p.x == p.x && p.y == p.y) {  // a NaN point lies in no box
                    __builtin_trap();
                }
            }
        }
    }
    KxTextMemoryOutputStream out;
    first.SavePc2(out);
    std::vector<KxString> lines;
    for (long long i = 0; i < out.GetNumLine(); ++i) {
        lines.push_back(out[i]);
    }
    KxTextMemoryInputStream in(KxConstArrayMask<KxString>((long)lines.size(), lines.data()));
    Kx2DDrawing second;
    second.LoadPc2(in);
    if (second.elemList.GetN() != first.elemList.GetN()) {
        __builtin_trap();
    }
    const Kx2DDrawing::ElemItem *b = second.FindNextElem(nullptr);
    for (const Kx2DDrawing::ElemItem *a = first.FindNextElem(nullptr); a != nullptr; a = first.FindNextElem(a), b = second.FindNextElem(b)) {
        if (a->value.GetElemType() != b->value.GetElemType() || a->value.GetPointList().GetN() != b->value.GetPointList().GetN() ||
            a->value.GetTexCoordArray().GetN() != b->value.GetTexCoordArray().GetN()) {
            __builtin_trap();
        }
    }
    return 0;
}
