/*
 * Holds a bounded list of text lines in arrival order: Addf formats into a stack buffer and hands
 * over to Add, which applies both limits.
 */
#include "net/wznetmessagelist.h"

#include <cstdarg>
#include <cstdio>

KXBOOL WzNetMessageList::Add(const char *text)
{
    if (lines.size() >= maxMessage) {
        return KXFALSE;
    }
    lines.emplace_back(text != nullptr ? text : "");
    if (lines.back().size() > maxLength) {
        lines.back().resize(maxLength);
    }
    return KXTRUE;
}

KXBOOL WzNetMessageList::Addf(const char *fmt, ...)
{
    char text[maxLength + 1];
    va_list args;
    va_start(args, fmt);
    // Formatted text beyond 255 characters is already cut here, the last byte of the buffer
    // staying free for the zero.
    vsnprintf(text, sizeof(text), fmt, args);
    va_end(args);
    return Add(text);
}

const char *WzNetMessageList::Get(int index) const
{
    return index >= 0 && index < GetNum() ? lines[(size_t)index].c_str() : nullptr;
}
