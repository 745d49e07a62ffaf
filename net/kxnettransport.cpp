/*
 * Defines the interface's virtual destructor, through which a derived transport can be destroyed.
 */
#include "net/kxnettransport.h"

KxNetTransport::~KxNetTransport() = default;
