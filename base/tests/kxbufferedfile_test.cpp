/*
 * Runs the buffered reader and writer against real files and compares what passes through them
 * with bytes handled by plain stdio. The fixture makes a fresh temporary directory, registers a
 * handler that records exception reports, and removes the files whose names went through Path.
 * Tests that need an input lay it down with MakeFile; tests that write check the result with
 * Contents, or with SizeOnDisk while the writer is still open. The last test also makes memory
 * allocations fail, so there the order of arming and disarming the failure counter matters.
 */
#include "base/kxbufferedfile.h"

#include <gtest/gtest.h>

#include "kxallocationfailure.h"

#include <cstdlib>
#include <new>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "base/kxexceptionhandler.h"

namespace {

class BufferedFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(mkdtemp(dir), nullptr);
        handler.Register();
    }
    void TearDown() override
    {
        // Turned off here as well, so that a test that leaves early cannot make allocations fail
        // in the tests after it.
        kxAllocationsBeforeFailure = -1;
        // The handler is a member and dies with the fixture, so the static pointer must not
        // outlive it.
        KxExceptionHandler::defaultHandler = nullptr;
        for (const std::string &name : made) {
            unlink(name.c_str());
        }
        // rmdir removes only an empty directory, so a test file that did not get its name from
        // Path would leave the directory behind.
        rmdir(dir);
    }
    // Notes the name for removal whether or not the file is ever made; unlink on a name that was
    // never created just fails.
    std::string Path(const std::string &leaf)
    {
        made.push_back(std::string(dir) + "/" + leaf);
        return made.back();
    }
    std::string MakeFile(const std::string &leaf, const std::string &bytes)
    {
        std::string name = Path(leaf);
        FILE *fp = fopen(name.c_str(), "wb");
        fwrite(bytes.data(), 1, bytes.size(), fp);
        fclose(fp);
        return name;
    }
    // Returns a text of its own for a file that cannot be opened, so that a missing file is not
    // mistaken for an empty one.
    static std::string Contents(const std::string &name)
    {
        std::string bytes;
        FILE *fp = fopen(name.c_str(), "rb");
        if (fp == nullptr) {
            return "(missing)";
        }
        char piece[512];
        size_t n;
        while ((n = fread(piece, 1, sizeof(piece), fp)) > 0) {
            bytes.append(piece, n);
        }
        fclose(fp);
        return bytes;
    }
    // Asks the system for the size, so bytes still waiting in an open writer do not count. A
    // missing file gives -1, an empty one 0.
    static long long SizeOnDisk(const std::string &name)
    {
        struct stat info;
        return stat(name.c_str(), &info) == 0 ? (long long)info.st_size : -1;
    }

    // mkdtemp overwrites the six X characters in place, so this has to be a writable array and not
    // a pointer to a literal.
    char dir[32] = "/tmp/kxbufferedXXXXXX";
    std::vector<std::string> made;
    KxRecordingExceptionHandler handler;
};

// The factor 7 alone would repeat every 256 bytes, and a buffer delivered twice or out of order
// could go unseen. The term i / 251 breaks the repetition: byte 0 is 0, while byte 1024 is 7168 +
// 4, which is 4 after the cut to a char.
std::string Pattern(size_t n)
{
    std::string bytes(n, 0);
    for (size_t i = 0; i < n; ++i) {
        bytes[i] = (char)(i * 7 + i / 251);
    }
    return bytes;
}

TEST_F(BufferedFileTest, ReaderDeliversUpToTheEnd)
{
    const std::string name = MakeFile("three-thousand", Pattern(3000));
    KxBufferedFileReader reader(1024);
    ASSERT_EQ(reader.Open(name.c_str()), KXOK);
    std::vector<char> out(5000);
    // One call crosses two full buffers of 1024 and the last 952 bytes. The short count is not an
    // error; the end shows as 0 on the next call.
    EXPECT_EQ(reader.Read(out.data(), 5000), 3000);
    EXPECT_EQ(std::string(out.data(), 3000), Pattern(3000));
    EXPECT_EQ(reader.Read(out.data(), 5000), 0);
    // Whole kilobytes, rounded down: 3000 / 1024 gives 2.
    EXPECT_EQ(reader.GetFilePtrKB(), 2u);
    EXPECT_EQ(reader.Read(out.data(), 0), 0);
    EXPECT_EQ(reader.Read(out.data(), -5), 0);
}

TEST_F(BufferedFileTest, ReaderChunksMatchTheFile)
{
    const std::string bytes = Pattern(10000);
    const std::string name = MakeFile("pattern", bytes);
    struct Case {
        int64_t bufSize;
        int64_t chunk;
    } cases[] = {{1, 7}, {1024, 1}, {1024, 1023}, {1024, 1025}, {4096, 10000}, {100000, 333}, {0, 77}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "buffer " << c.bufSize << ", chunk " << c.chunk);
        KxBufferedFileReader reader(c.bufSize);
        ASSERT_EQ(reader.Open(name.c_str()), KXOK);
        std::string got;
        std::vector<char> piece((size_t)c.chunk);
        int64_t n;
        while ((n = reader.Read(piece.data(), c.chunk)) > 0) {
            got.append(piece.data(), (size_t)n);
            EXPECT_EQ(reader.GetFilePtrKB(), (uint32_t)(got.size() / 1024));
        }
        EXPECT_EQ(got, bytes);
    }
}

TEST_F(BufferedFileTest, ReaderOpenCloseAndBufferSize)
{
    const std::string name = MakeFile("small", "abcdef");
    KxBufferedFileReader reader(4);
    // Eight zeroed bytes leave a terminator behind the six that are read, so the array can be
    // compared as a string below.
    char out[8] = {};
    EXPECT_EQ(reader.Read(out, 3), 0);  // no file
    EXPECT_EQ(reader.Close(), KXERR);
    EXPECT_EQ(reader.Open(Path("missing").c_str()), KXERR);
    EXPECT_EQ(reader.Open(nullptr), KXERR);
    ASSERT_EQ(reader.Open(name.c_str()), KXOK);
    EXPECT_EQ(reader.SetBufferSize(2), KXOK);  // nothing buffered right after Open
    // With a buffer of two, three bytes take one whole fill and half of the next, so "d" stays
    // behind. Changing the buffer now would lose it, which is why the next call is refused.
    EXPECT_EQ(reader.Read(out, 3), 3);
    EXPECT_EQ(reader.SetBufferSize(16), KXERR);  // bytes are buffered
    EXPECT_EQ(reader.Read(out + 3, 3), 3);
    EXPECT_EQ(std::string(out), "abcdef");
    ASSERT_EQ(reader.Open(name.c_str()), KXOK);  // reopening starts again and clears the count
    EXPECT_EQ(reader.Read(out, 2), 2);
    EXPECT_EQ(reader.Close(), KXOK);
    EXPECT_EQ(reader.Close(), KXERR);
    EXPECT_EQ(reader.SetBufferSize(16), KXOK);
}

TEST_F(BufferedFileTest, WriterKeepsBytesUntilTheBufferIsFull)
{
    const std::string name = Path("ten");
    KxBufferedFileWriter writer(4);
    ASSERT_EQ(writer.Open(name.c_str()), KXOK);
    EXPECT_EQ(writer.Write("0123456789", 10), KXOK);
    EXPECT_EQ(SizeOnDisk(name), 8);  // two full buffers written, two bytes waiting
    EXPECT_EQ(writer.SetBufferSize(64), KXERR);
    // The waiting "89" and the new "ab" make exactly four bytes, and a buffer goes out as soon as
    // it is full, not at the next write.
    EXPECT_EQ(writer.Write("ab", 2), KXOK);
    EXPECT_EQ(SizeOnDisk(name), 12);
    EXPECT_EQ(writer.SetBufferSize(3), KXOK);  // nothing waits now
    // With a buffer of three, "xyz" goes out at once and "!" waits for Close.
    EXPECT_EQ(writer.Write("xyz!", 4), KXOK);
    EXPECT_EQ(writer.Close(), KXOK);
    EXPECT_EQ(Contents(name), "0123456789abxyz!");
    EXPECT_EQ(writer.Close(), KXERR);
    EXPECT_EQ(writer.Write("late", 4), KXERR);
    // Nothing to write is a success even with no file open, unlike the four bytes above.
    EXPECT_EQ(writer.Write("none", 0), KXOK);
}

TEST_F(BufferedFileTest, WriterOpenEmptiesAndDestructorWritesOut)
{
    const std::string name = MakeFile("existing", "old contents");
    // The leaf alone has 241 characters, within the usual limit of 255 for one name; only the
    // whole path, 263 with the directory, goes beyond it.
    const std::string second = Path(std::string(200, 'l') + "." + std::string(40, 'x'));  // a path longer than 255 bytes
    {
        KxBufferedFileWriter writer(1024);
        ASSERT_EQ(writer.Open(name.c_str()), KXOK);
        EXPECT_EQ(writer.Write("new", 3), KXOK);
        ASSERT_EQ(writer.Open(second.c_str()), KXOK);  // the first file is written out and closed
        EXPECT_EQ(writer.Write("second", 6), KXOK);
    }
    EXPECT_EQ(Contents(name), "new");
    EXPECT_EQ(Contents(second), "second");

    // A failed Open leaves the writer without a file, so both Write and Close report an error
    // afterwards.
    KxBufferedFileWriter writer(16);
    EXPECT_EQ(writer.Open((std::string(dir) + "/no/such/dir").c_str()), KXERR);
    EXPECT_EQ(writer.Write("x", 1), KXERR);
    EXPECT_EQ(writer.Close(), KXERR);
}

TEST_F(BufferedFileTest, LargeWritesRoundTrip)
{
    const std::string bytes = Pattern(100000);
    struct Case {
        int64_t bufSize;
        // The chunks lie below, at and above the buffer size. In the last case the data is smaller
        // than the buffer, so it has to come out on Close.
        size_t chunk;
    } cases[] = {{1, 1000}, {4096, 1}, {4096, 4096}, {4096, 5000}, {0, 999}, {1 << 20, 100000}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "buffer " << c.bufSize << ", chunk " << c.chunk);
        const std::string name = Path("round" + std::to_string(c.bufSize) + "_" + std::to_string(c.chunk));
        KxBufferedFileWriter writer(c.bufSize);
        ASSERT_EQ(writer.Open(name.c_str()), KXOK);
        for (size_t at = 0; at < bytes.size(); at += c.chunk) {
            // The last piece may be shorter: with chunks of 999, a hundred pieces cover 99900
            // bytes and 100 remain.
            const size_t n = std::min(c.chunk, bytes.size() - at);
            ASSERT_EQ(writer.Write(bytes.data() + at, (int64_t)n), KXOK);
        }
        ASSERT_EQ(writer.Close(), KXOK);
        EXPECT_EQ(Contents(name), bytes);
    }
}

// A write that the system refuses is reported, from Write when a full buffer fails and
// from Close for the bytes still waiting.
TEST_F(BufferedFileTest, RefusedWritesAreReported)
{
    struct Case {
        int64_t bufSize;
        int64_t count;
        KXRESULT write;
    } cases[] = {
        {4, 10, KXERR},   // the first full buffer fails
        {100, 10, KXOK},  // waits in the buffer; the close fails
        {0, 10, KXOK},    // no buffer of ours: the close fails
        {4, 4, KXERR},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "buffer " << c.bufSize << ", count " << c.count);
        KxBufferedFileWriter writer(c.bufSize);
        // This Linux device can be opened for writing but answers each write with "no space left",
        // which gives a failure that does not depend on the real disk.
        ASSERT_EQ(writer.Open("/dev/full"), KXOK);
        EXPECT_EQ(writer.Write("0123456789", c.count), c.write);
        if (c.write == KXERR) {
            EXPECT_EQ(writer.Write("more", 4), KXERR);  // the waiting bytes still cannot go out
        }
        EXPECT_EQ(writer.Close(), KXERR);
        EXPECT_EQ(writer.Close(), KXERR);  // closed even though it failed
    }
}

TEST_F(BufferedFileTest, BufferAllocationFailures)
{
    const std::string bytes = Pattern(3000);
    const std::string name = MakeFile("source", bytes);
    // Armed after the pattern and the file are made, since those need memory too. Zero makes the
    // very next allocation fail, and -1 below turns the failures off.
    kxAllocationsBeforeFailure = 0;
    KxBufferedFileReader reader(1024);
    KxBufferedFileWriter writer(1024);
    EXPECT_EQ(reader.SetBufferSize(512), KXERR);
    EXPECT_EQ(writer.SetBufferSize(512), KXERR);
    kxAllocationsBeforeFailure = -1;
    // A constructor has no result to return, so its failure shows only in the report. The objects
    // stay usable, as the copying below needs.
    EXPECT_EQ(handler.reports, "1:KxBufferedFileReader::KxBufferedFileReader();"
                               "1:KxBufferedFileWriter::KxBufferedFileWriter();"
                               "1:KxBufferedFileReader::SetBufferSize();"
                               "1:KxBufferedFileWriter::SetBufferSize();");

    // Without a buffer both go straight to the file.
    const std::string copy = Path("copy");
    ASSERT_EQ(reader.Open(name.c_str()), KXOK);
    ASSERT_EQ(writer.Open(copy.c_str()), KXOK);
    // 700 does not divide 3000, so the loop copies four full pieces and one of 200, and the count
    // returned by Read must be passed on to Write.
    char piece[700];
    int64_t n;
    while ((n = reader.Read(piece, sizeof(piece))) > 0) {
        ASSERT_EQ(writer.Write(piece, n), KXOK);
    }
    EXPECT_EQ(reader.GetFilePtrKB(), 2u);
    EXPECT_EQ(writer.Close(), KXOK);
    EXPECT_EQ(Contents(copy), bytes);

    EXPECT_EQ(writer.SetBufferSize(8), KXOK);  // a later allocation gives it a buffer again
    ASSERT_EQ(writer.Open(copy.c_str()), KXOK);
    EXPECT_EQ(writer.Write("abc", 3), KXOK);
    // Open has emptied the earlier copy, and three bytes do not fill a buffer of eight.
    EXPECT_EQ(SizeOnDisk(copy), 0);
    EXPECT_EQ(writer.Close(), KXOK);
    EXPECT_EQ(Contents(copy), "abc");
}

}  // namespace
