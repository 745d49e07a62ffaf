/*
 * Fills a tmpfile stream, then rewinds it, since C requires repositioning between writing and
 * reading.
 */
#include "base/tests/kxtempfile.h"

FILE *KxTempFileWith(const std::string &bytes)
{
    FILE *fp = tmpfile();
    if (fp != nullptr) {
        fwrite(bytes.data(), 1, bytes.size(), fp);
        rewind(fp);
    }
    return fp;
}
