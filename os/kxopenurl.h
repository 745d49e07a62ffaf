#ifndef KX_OS_KXOPENURL_H
#define KX_OS_KXOPENURL_H

#include "base/kxdefs.h"

// Hands an address (a web address, or a file name resolved against the working directory)
// to the desktop's opener program and waits until the opener ends. The address reaches
// the opener unchanged as its one argument; no shell is involved. KXOK when an opener was
// started (whatever its exit status), KXERR when none could be. Prints nothing.
KXRESULT KxOpenURL(const char *url);

#endif
