#ifndef KX_BASE_KXBUFFEREDFILE_H
#define KX_BASE_KXBUFFEREDFILE_H

#include <cstdint>
#include <cstdio>

#include "base/kxdefs.h"

// An input file of raw bytes read through a buffer of a size chosen by the caller; each
// Read delivers any number of bytes. Without a buffer (size below 1, or its allocation
// failed) Read takes the bytes straight from the file. Owns its file and its buffer.
// Single-thread.
class KxBufferedFileReader {
public:
    explicit KxBufferedFileReader(int64_t bufSize);  // no file, nothing buffered, buffer allocated
    ~KxBufferedFileReader();                         // closes an open file, frees the buffer
    KxBufferedFileReader(const KxBufferedFileReader &) = delete;
    KxBufferedFileReader &operator=(const KxBufferedFileReader &) = delete;

    KXRESULT SetBufferSize(int64_t size);    // a new buffer; refused while bytes are buffered
    KXRESULT Open(const char *name);         // opens for binary reading, closing an open file first
    int64_t Read(void *dst, int64_t count);  // delivers up to count bytes; fewer only at the end or on an error
    KXRESULT Close(void);                    // closes the file; KXERR when none is open
    uint32_t GetFilePtrKB(void) const;       // whole KB delivered by Read since Open

private:
    void AddDelivered(int64_t n);

    FILE *fp;              // the open file, null when closed
    int64_t bufSize;       // bytes; 0 without a buffer
    int64_t bufFilled;     // bytes that the last refill put into the buffer
    int64_t bufPos;        // index of the next buffered byte to deliver
    char *buf;             // null without a buffer
    uint32_t filePtrHigh;  // bytes delivered since Open, high half
    uint32_t filePtrLow;   // bytes delivered since Open, low half
};

// An output file of raw bytes written through a buffer of a size chosen by the caller.
// Bytes wait in the buffer until it is full or the file is closed. A write that the system
// refuses (full disk, no permission) makes Write or Close return KXERR; bytes that could
// not be written stay waiting for the next attempt. Without a buffer (size below 1, or its
// allocation failed) Write passes the bytes straight to the file. Owns its file and its
// buffer. Single-thread.
class KxBufferedFileWriter {
public:
    explicit KxBufferedFileWriter(int64_t bufSize);  // no file, nothing waiting, buffer allocated
    ~KxBufferedFileWriter();                         // writes out what waits, closes an open file, frees the buffer
    KxBufferedFileWriter(const KxBufferedFileWriter &) = delete;
    KxBufferedFileWriter &operator=(const KxBufferedFileWriter &) = delete;

    KXRESULT SetBufferSize(int64_t size);            // a new buffer; refused while bytes wait
    KXRESULT Open(const char *name);                 // creates or empties the file, closing an open one first
    KXRESULT Write(const void *src, int64_t count);  // buffers count bytes, writing out each full buffer
    KXRESULT Close(void);                            // writes out what waits and closes; KXERR when none is open or a write fails

private:
    KXRESULT WriteOut(void);

    FILE *fp;         // the open file, null when closed
    int64_t bufSize;  // bytes; 0 without a buffer
    int64_t bufUsed;  // bytes waiting in the buffer
    char *buf;        // null without a buffer
};

#endif
