#ifndef WZ_APP_WZPACKETFIELD_H
#define WZ_APP_WZPACKETFIELD_H

// The value rules the network payloads and flight records of the vehicles and weapons share:
// a quantity beyond its field is sent as the field's end, never wrapped, and an angle travels
// as a 16-bit code of rad x 32768 / pi.

// v truncated toward 0 and limited to lo .. hi; not a number gives 0. The limit comes before
// the conversion, so no value overflows it.
long long WzClampToField(double v, long long lo, long long hi);

// v as a single-precision float; a finite value beyond single precision becomes the largest
// float of its sign (the conversion itself would be undefined).
float WzToFloatField(double v);

// An angle (or rate) as rad x 32768 / pi truncated; only the low 16 bits travel, so +pi and -pi
// share the code -32768. A code beyond 32 bits is folded by 65536 first, which keeps those low
// bits; a non-finite angle gives 0.
long long WzAngleCode(double angle);

// The angle of a received 16-bit code, read as signed: code x pi / 32768.
double WzDecodeAngleCode(unsigned int code);

#endif
