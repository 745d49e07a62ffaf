#ifndef WZ_NET_WZNETIPBLOCK_H
#define WZ_NET_WZNETIPBLOCK_H

// The blocked client addresses of the server, one pattern a line: four fields separated by
// dots, each a decimal number or a field beginning with "*" (any number); "#" begins a
// comment. A line with fewer or more than four fields never matches. The file is read again
// for every new connection, so an edit takes effect at once.

bool WzNetIpBlockLineMatches(const char *line, const unsigned int address[4]);       // the line's pattern matches the dotted address
bool WzNetIsBlockedAddress(const wchar_t *fileName, const unsigned int address[4]);  // a line of the file matches; a missing file blocks nothing

#endif
