#ifndef WZ_NET_WZNETMESSAGELIST_H
#define WZ_NET_WZNETMESSAGELIST_H

#include <string>
#include <vector>

#include "base/kxdefs.h"

// The lines an endpoint has to tell its operator, which the run mode prints once a frame and
// then clears: at most 16, each cut to 255 characters; more are dropped until the clearing.
// Single thread.
class WzNetMessageList {
public:
    enum { maxMessage = 16, maxLength = 255 };

    KXBOOL Add(const char *text);                                             // KXFALSE, nothing kept, when 16 are held
    KXBOOL Addf(const char *fmt, ...) __attribute__((format(printf, 2, 3)));  // Add of the formatted text
    int GetNum(void) const { return (int)lines.size(); }
    const char *Get(int index) const;  // null out of range
    void Clear(void) { lines.clear(); }

private:
    std::vector<std::string> lines;
};

#endif
