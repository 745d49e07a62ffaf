#ifndef KX_OS_KXPAGEADVICE_H
#define KX_OS_KXPAGEADVICE_H

#include <stddef.h>

// Asks the system to back the whole pages of a freshly allocated block with large pages where
// it can, before the block is first written: a structure read at random places, such as a
// lattice's cells over a large mesh, then takes far fewer misses of the processor's address
// translation. Only a hint: the contents and the block's use stay the same whether or not
// it is taken, and on a system without large pages nothing happens. Small blocks, which
// hold no whole large page, are left alone.
void KxAdviseLargePages(void *block, size_t bytes);

#endif
