#ifndef KX_SCENERY_KXTEXTFILE_H
#define KX_SCENERY_KXTEXTFILE_H

#include "base/kxlistallocator.h"
#include "base/kxlistcontainer.h"
#include "base/kxnocopyable.h"
#include "base/kxstring.h"

// A named list of text lines in memory: the packed form of a content file inside a field
// file, read by the content readers instead of a file on disk. Lines never move while the
// file holds them. Not copied; one thread at a time.
class KxTextFile : public KxNoCopyable {
public:
    KxTextFile() : text(lineAllocator) {}
    ~KxTextFile() { text.CleanUp(); }

    void Initialize() { text.CleanUp(); }   // every line removed; the name kept
    KxListItem<KxString> *CreateNewLine();  // a new empty last line; null when out of memory
    const KxListContainer<KxString> &GetText() const { return text; }

    KxString fileName;  // the name the block was packed under, compared byte for byte

private:
    KxListAllocator<KxString> lineAllocator{128};
    KxListContainer<KxString> text;
};

#endif
