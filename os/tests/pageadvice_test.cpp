#include <gtest/gtest.h>

#include <stdint.h>

#include <memory>

#include "os/kxpageadvice.h"

// The advice changes nothing a program sees, whether or not the system takes it: a block of
// several large pages, advised before it is first written, holds what is written into it,
// and so do a block smaller than a large page and one that begins off a page; a null block
// of no bytes is accepted.
TEST(KxPageAdvice, BlocksKeepWhatIsWrittenIntoThem)
{
    for (const size_t bytes : {(size_t)9 << 20, (size_t)4096, (size_t)3 << 21}) {
        const size_t n = bytes / sizeof(uint32_t) + 1;
        std::unique_ptr<uint32_t[]> block(new uint32_t[n]);  // not yet written
        KxAdviseLargePages(bytes == (size_t)4096 ? (void *)(block.get() + 1) : (void *)block.get(), bytes);
        for (size_t i = 0; i < n; ++i) {
            block[i] = (uint32_t)(i * 2654435761u);
        }
        size_t wrong = 0;
        for (size_t i = 0; i < n; ++i) {
            wrong += (block[i] == (uint32_t)(i * 2654435761u) ? 0 : 1);
        }
        EXPECT_EQ(0u, wrong) << bytes << " bytes";
    }
    KxAdviseLargePages(nullptr, 0);
}
