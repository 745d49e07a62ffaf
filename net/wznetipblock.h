#ifndef WZ_NET_WZNETIPBLOCK_H
#define WZ_NET_WZNETIPBLOCK_H

#include "base/kxarray.h"
#include "base/kxdefs.h"
#include "base/kxstring.h"

// The blocked client addresses of the server, one pattern a line: four fields separated by
// dots, each a decimal number or a field beginning with "*" (any number); "#" begins a
// comment. A line with fewer or more than four fields never matches. The file is read again
// for every new connection, so an edit takes effect at once.

bool WzNetIpBlockLineMatches(const char *line, const unsigned int address[4]);       // the line's pattern matches the dotted address
bool WzNetIsBlockedAddress(const wchar_t *fileName, const unsigned int address[4]);  // a line of the file matches; a missing file blocks nothing

// The file as the configuration dialog keeps it: every line one entry, whatever it holds
// (line ends and carriage returns before them removed). Reading a missing file gives no
// entries; writing replaces the file only once it is whole, KXFALSE when it cannot.
KxArray<KxString> WzNetReadIpBlockList(const wchar_t *fileName);
KXBOOL WzNetWriteIpBlockList(const wchar_t *fileName, const KxArray<KxString> &list);

#endif
