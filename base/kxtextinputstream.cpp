#include "base/kxtextinputstream.h"

KxString KxTextInputStream::Gets()
{
    KxString line;
    Gets(line);
    return line;
}

KxString KxTextInputStream::Fgets()
{
    return Gets();
}

const char *KxTextFileInputStream::Gets(KxString &line)
{
    if (line.Fgets(fp) == nullptr) {
        line.Set(nullptr);
        endOfFile = KXTRUE;
        return nullptr;
    }
    return line.Txt();
}

KxTextMemoryInputStream::KxTextMemoryInputStream(const char *const lines[]) : kind(1), texts(lines) {}

KxTextMemoryInputStream::KxTextMemoryInputStream(KxConstArrayMask<KxString> lines) : kind(2), strings(lines) {}

const char *KxTextMemoryInputStream::Gets(KxString &line)
{
    const char *source = nullptr;
    bool available = false;
    if (kind == 1) {
        available = texts != nullptr && texts[next] != nullptr;
        source = available ? texts[next] : nullptr;
    } else {
        available = next < strings.GetN();
        source = available ? strings[next].Txt() : nullptr;
    }
    if (!available) {
        line.Set(nullptr);
        endOfFile = KXTRUE;
        return nullptr;
    }
    ++next;
    line.Set(source);
    return line.Txt();
}
