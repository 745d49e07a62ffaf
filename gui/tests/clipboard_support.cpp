/*
 * Keeps what was copied last in a string and serves as the clipboard back end from construction to
 * destruction.
 */
#include "gui/tests/clipboard_support.h"

FakeClipBoard::FakeClipBoard()
{
    WzGuiSetClipBoardBackEnd(this);
}

FakeClipBoard::~FakeClipBoard()
{
    WzGuiSetClipBoardBackEnd(nullptr);
}

void FakeClipBoard::SetBytes(long long length, const char *bytes)
{
    contents.assign(bytes, bytes + length);
    empty = false;
    ++copies;
}

void FakeClipBoard::GetBytes(long long &length, char *&bytes)
{
    if (empty) {
        length = 0;
        bytes = nullptr;
        return;
    }
    // A copy is handed out, so writing through the pointer leaves contents unchanged.
    handedOut = contents;
    length = (long long)handedOut.size();
    bytes = handedOut.empty() ? nullptr : &handedOut[0];
}
