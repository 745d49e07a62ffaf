/*
 * Defines the revision text shared through one pointer.
 */
#include "base/kxsvnrevision.h"

// Without the header's extern declaration, this const would have internal linkage.
const char *const KxSvnRevisionString = "670";
