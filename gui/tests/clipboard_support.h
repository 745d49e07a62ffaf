#ifndef KX_GUI_TESTS_CLIPBOARD_SUPPORT_H
#define KX_GUI_TESTS_CLIPBOARD_SUPPORT_H

#include <string>

#include "gui/wzguiclipboard.h"

// A clipboard in memory, installed while it lives: what was copied last, and how often.
class FakeClipBoard : public WzGuiClipBoardBackEnd {
public:
    FakeClipBoard();
    ~FakeClipBoard() override;
    void SetBytes(long long length, const char *bytes) override;
    void GetBytes(long long &length, char *&bytes) override;

    std::string contents;
    int copies = 0;
    bool empty = true;  // nothing was ever put on it

private:
    std::string handedOut;
};

#endif
