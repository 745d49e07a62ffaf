#include "base/kxbufferedfile.h"

#include <cstring>
#include <new>

#include "base/kxexceptionhandler.h"

namespace {

// A buffer of size bytes, or null for a size below 1 or when it cannot be had (reported
// under the name of the asking operation).
char *NewBuffer(int64_t size, const char *operation)
{
    if (size < 1) {
        return nullptr;
    }
    char *buf = new (std::nothrow) char[(size_t)size];
    if (buf == nullptr) {
        KxExceptionHandler::Exception(KxExceptionHandler::OUTOFMEMORY, operation);
    }
    return buf;
}

}  // namespace

KxBufferedFileReader::KxBufferedFileReader(int64_t bufSize) : fp(nullptr), bufSize(0), bufFilled(0), bufPos(0), buf(nullptr), filePtrHigh(0), filePtrLow(0)
{
    buf = NewBuffer(bufSize, "KxBufferedFileReader::KxBufferedFileReader()");
    this->bufSize = buf != nullptr ? bufSize : 0;
}

KxBufferedFileReader::~KxBufferedFileReader()
{
    if (fp != nullptr) {
        Close();
    }
    delete[] buf;
}

// On an allocation failure the old buffer is already gone: the reader then has none.
KXRESULT KxBufferedFileReader::SetBufferSize(int64_t size)
{
    if (bufFilled != 0) {
        return KXERR;
    }
    delete[] buf;
    buf = NewBuffer(size, "KxBufferedFileReader::SetBufferSize()");
    bufSize = buf != nullptr ? size : 0;
    return buf != nullptr ? KXOK : KXERR;
}

KXRESULT KxBufferedFileReader::Open(const char *name)
{
    if (fp != nullptr) {
        Close();
    }
    fp = name != nullptr ? fopen(name, "rb") : nullptr;
    if (fp == nullptr) {
        return KXERR;
    }
    bufFilled = 0;
    bufPos = 0;
    filePtrHigh = 0;
    filePtrLow = 0;
    return KXOK;
}

void KxBufferedFileReader::AddDelivered(int64_t n)
{
    const uint64_t delivered = (((uint64_t)filePtrHigh << 32) | filePtrLow) + (uint64_t)n;
    filePtrHigh = (uint32_t)(delivered >> 32);
    filePtrLow = (uint32_t)delivered;
}

// Refills the buffer whenever it is used up; a short refill does not end the call, a refill
// that reads nothing does.
int64_t KxBufferedFileReader::Read(void *dst, int64_t count)
{
    if (count <= 0 || fp == nullptr) {
        return 0;
    }
    char *out = (char *)dst;
    if (buf == nullptr) {
        const int64_t n = (int64_t)fread(out, 1, (size_t)count, fp);
        AddDelivered(n);
        return n;
    }
    int64_t delivered = 0;
    while (delivered < count) {
        if (bufPos >= bufFilled) {
            bufFilled = (int64_t)fread(buf, 1, (size_t)bufSize, fp);
            bufPos = 0;
            if (bufFilled == 0) {
                break;
            }
        }
        const int64_t available = bufFilled - bufPos;
        const int64_t n = count - delivered < available ? count - delivered : available;
        memcpy(out + delivered, buf + bufPos, (size_t)n);
        bufPos += n;
        delivered += n;
    }
    AddDelivered(delivered);
    return delivered;
}

KXRESULT KxBufferedFileReader::Close(void)
{
    if (fp == nullptr) {
        return KXERR;
    }
    fclose(fp);
    fp = nullptr;
    bufFilled = 0;
    bufPos = 0;
    return KXOK;
}

uint32_t KxBufferedFileReader::GetFilePtrKB(void) const
{
    return (filePtrHigh << 22) + (filePtrLow >> 10);
}

KxBufferedFileWriter::KxBufferedFileWriter(int64_t bufSize) : fp(nullptr), bufSize(0), bufUsed(0), buf(nullptr)
{
    buf = NewBuffer(bufSize, "KxBufferedFileWriter::KxBufferedFileWriter()");
    this->bufSize = buf != nullptr ? bufSize : 0;
}

KxBufferedFileWriter::~KxBufferedFileWriter()
{
    if (fp != nullptr) {
        Close();
    }
    delete[] buf;
}

// On an allocation failure the old buffer is already gone: the writer then has none.
KXRESULT KxBufferedFileWriter::SetBufferSize(int64_t size)
{
    if (bufUsed != 0) {
        return KXERR;
    }
    delete[] buf;
    buf = NewBuffer(size, "KxBufferedFileWriter::SetBufferSize()");
    bufSize = buf != nullptr ? size : 0;
    return buf != nullptr ? KXOK : KXERR;
}

// The file gets no stdio buffer of its own while this writer buffers, so a refused write
// shows at the Write that fills the buffer rather than only at the close.
KXRESULT KxBufferedFileWriter::Open(const char *name)
{
    if (fp != nullptr) {
        Close();
    }
    bufUsed = 0;
    fp = name != nullptr ? fopen(name, "wb") : nullptr;
    if (fp == nullptr) {
        return KXERR;
    }
    if (buf != nullptr) {
        setvbuf(fp, nullptr, _IONBF, 0);
    }
    return KXOK;
}

// Writes the waiting bytes. Bytes that could not be written move to the front of the
// buffer and keep waiting; the result is then KXERR.
KXRESULT KxBufferedFileWriter::WriteOut(void)
{
    const int64_t written = bufUsed > 0 ? (int64_t)fwrite(buf, 1, (size_t)bufUsed, fp) : 0;
    if (written < bufUsed) {
        memmove(buf, buf + written, (size_t)(bufUsed - written));
        bufUsed -= written;
        return KXERR;
    }
    bufUsed = 0;
    return KXOK;
}

// Stops at the first refused write of a full buffer; source bytes after it are not taken.
KXRESULT KxBufferedFileWriter::Write(const void *src, int64_t count)
{
    if (count <= 0) {
        return KXOK;
    }
    if (fp == nullptr) {
        return KXERR;
    }
    const char *in = (const char *)src;
    if (buf == nullptr) {
        return (int64_t)fwrite(in, 1, (size_t)count, fp) == count ? KXOK : KXERR;
    }
    while (count > 0) {
        if (bufUsed == bufSize && WriteOut() != KXOK) {
            return KXERR;
        }
        const int64_t room = bufSize - bufUsed;
        const int64_t n = count < room ? count : room;
        memcpy(buf + bufUsed, in, (size_t)n);
        bufUsed += n;
        in += n;
        count -= n;
        if (bufUsed == bufSize && WriteOut() != KXOK) {
            return KXERR;
        }
    }
    return KXOK;
}

// The file is closed and forgotten even when the last write or the close fails; bytes
// that could not be written are dropped with it.
KXRESULT KxBufferedFileWriter::Close(void)
{
    if (fp == nullptr) {
        return KXERR;
    }
    const KXRESULT written = WriteOut();
    const int closed = fclose(fp);
    fp = nullptr;
    bufUsed = 0;
    return written == KXOK && closed == 0 ? KXOK : KXERR;
}
