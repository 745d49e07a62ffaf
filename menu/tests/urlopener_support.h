#ifndef WZ_MENU_TESTS_URLOPENER_SUPPORT_H
#define WZ_MENU_TESTS_URLOPENER_SUPPORT_H

#include <string>

#include "os/tests/ostest_support.h"

// The desktop's opener as the menus' tests see it: a fake "xdg-open" first on the search path
// that appends its one argument and a line end to a file. While it lives, KxOpenURL starts it.
class FakeUrlOpener {
public:
    FakeUrlOpener();
    std::string Opened(void) const;  // every address handed over so far, one a line

private:
    KxTestDir dir;
    KxTestEnv path;
};

#endif
