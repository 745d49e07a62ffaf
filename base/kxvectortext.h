#ifndef KX_BASE_KXVECTORTEXT_H
#define KX_BASE_KXVECTORTEXT_H

// The text ring behind KxVec2::Txt and KxVec3::Txt: formats two or three components and
// hands back a text that stays intact until later texts of the same thread wrap the ring
// around, so several results can be used in one print statement. Each thread has its own
// ring.

// Formats n (2 or 3) values with the printf-style format; a text longer than 1023
// characters (or a format error) gives the overflow text instead.
const char *KxFormatIntoVectorTextRing(const char *overflowText, const char *format, int n, const double values[]);

#endif
