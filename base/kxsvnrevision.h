#ifndef KX_BASE_KXSVNREVISION_H
#define KX_BASE_KXSVNREVISION_H

// The source revision of this build, as the About dialog shows it after the version number.
extern const char *const KxSvnRevisionString;

#endif
