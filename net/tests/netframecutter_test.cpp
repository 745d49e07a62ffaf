/*
 * Drives WzNetFrameCutter with streams built from known payloads and compares what reaches a
 * WzTestFrameRecord. The same stream is fed whole and in pieces, since the result must not depend
 * on where a read happens to end. The tests cover good frames, length words out of range, and a
 * sink that stops the cutting.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "net/tests/netframes.h"
#include "net/wznetframecutter.h"

namespace {

// Feeds the stream in pieces of piece bytes (0: in one piece) and returns the last result.
WZNETCUT FeedInPieces(WzNetFrameCutter &cutter, const WzTestBytes &stream, size_t piece, WzNetFrameSink &sink)
{
    // Feeding goes on after a result other than WZNETCUT_OK, so a test that expects corrupt or
    // stopped also proves that later pieces do not turn the result back. An empty stream feeds
    // nothing and gives WZNETCUT_OK.
    WZNETCUT result = WZNETCUT_OK;
    const size_t step = piece == 0 ? std::max<size_t>(stream.size(), 1) : piece;
    for (size_t at = 0; at < stream.size(); at += step) {
        result = cutter.Feed(stream.data() + at, std::min(step, stream.size() - at), sink);
    }
    return result;
}

TEST(NetFrameCutter, AnyPiecesGiveTheSameFramesInOrder)
{
    // The payloads include both limits, 4 bytes (the code alone) and 8188, which with its length
    // word makes a frame of 8192.
    const std::vector<WzTestBytes> payloads = {WzTestPayload(32, 0, 4), WzTestPayload(11, 7, 8188, 1), WzTestPayload(21, 9, 100, 2),
                                               WzTestPayload(44, 3, 8188, 3), WzTestPayload(1, 0, 12, 4)};
    WzTestBytes stream;
    for (const WzTestBytes &payload : payloads) {
        WzTestAppend(stream, WzTestFrame(payload));
    }
    // The stream is 16512 bytes long, so 65536 gives one piece just as 0 does, while the odd sizes
    // let pieces end inside length words and payloads.
    for (size_t piece : {size_t(0), size_t(1), size_t(3), size_t(4095), size_t(4096), size_t(8192), size_t(65536)}) {
        SCOPED_TRACE("pieces of " + std::to_string(piece));
        WzNetFrameCutter cutter;
        WzTestFrameRecord record;
        EXPECT_EQ(WZNETCUT_OK, FeedInPieces(cutter, stream, piece, record));
        EXPECT_EQ(payloads, record.frames);
        EXPECT_EQ(0u, cutter.GetWaiting());
    }
}

TEST(NetFrameCutter, FrameSplitAcrossChunksIsDispatchedWithItsLastByte)
{
    const WzTestBytes frame = WzTestFrame(WzTestPayload(11, 5, 300));
    WzNetFrameCutter cutter;
    WzTestFrameRecord record;
    EXPECT_EQ(WZNETCUT_OK, cutter.Feed(frame.data(), frame.size() - 1, record));
    EXPECT_TRUE(record.frames.empty());
    // The waiting count includes the length word: a payload of 300 makes a frame of 304, of which
    // 303 bytes wait.
    EXPECT_EQ(frame.size() - 1, cutter.GetWaiting());
    EXPECT_EQ(WZNETCUT_OK, cutter.Feed(frame.data() + frame.size() - 1, 1, record));
    ASSERT_EQ(1u, record.frames.size());
    EXPECT_EQ(WzTestPayload(11, 5, 300), record.frames[0]);
}

// A bad length word ends the stream as soon as its four bytes arrive: the frame before it
// is dispatched, nothing behind it, and the cutter refuses every later byte.
TEST(NetFrameCutter, LengthWordOutsideFourTo8188IsCorrupt)
{
    // The values lie on both sides of the range: 3 and 8189 miss it by one, and 0xFFFFFFFF would
    // wrap to 3 if 4 were added in 32 bits.
    for (uint32_t length : {0u, 3u, 8189u, 8192u, 0xFFFFFFFFu}) {
        for (size_t piece : {size_t(0), size_t(1)}) {
            SCOPED_TRACE("length " + std::to_string(length) + ", pieces of " + std::to_string(piece));
            WzTestBytes stream = WzTestFrame(WzTestPayload(32, 0, 20));
            WzTestAppend(stream, WzTestLengthWord(length));
            WzTestAppend(stream, WzTestFrame(WzTestPayload(32, 0, 20, 9)));
            WzNetFrameCutter cutter;
            WzTestFrameRecord record;
            EXPECT_EQ(WZNETCUT_CORRUPT, FeedInPieces(cutter, stream, piece, record));
            ASSERT_EQ(1u, record.frames.size());
            EXPECT_EQ(WzTestPayload(32, 0, 20), record.frames[0]);
            const WzTestBytes good = WzTestFrame(WzTestPayload(32, 0, 20));
            EXPECT_EQ(WZNETCUT_CORRUPT, cutter.Feed(good.data(), good.size(), record));
            EXPECT_EQ(1u, record.frames.size());
            // Reset is what ends the refusal. The record is not cleared, so the good frame becomes
            // its second.
            cutter.Reset();
            EXPECT_EQ(WZNETCUT_OK, cutter.Feed(good.data(), good.size(), record));
            EXPECT_EQ(2u, record.frames.size());
        }
    }
}

TEST(NetFrameCutter, BadLengthWordEndsTheStreamAtItsFourthByte)
{
    const WzTestBytes word = WzTestLengthWord(8189);
    WzNetFrameCutter cutter;
    WzTestFrameRecord record;
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(WZNETCUT_OK, cutter.Feed(&word[i], 1, record));
    }
    EXPECT_EQ(WZNETCUT_CORRUPT, cutter.Feed(&word[3], 1, record));
}

TEST(NetFrameCutter, StoppedSinkGetsNoFrameBehindTheStop)
{
    WzTestBytes stream;
    for (unsigned char i = 0; i < 4; ++i) {
        WzTestAppend(stream, WzTestFrame(WzTestPayload(13, i, 16, i)));
    }
    for (size_t piece : {size_t(0), size_t(1)}) {
        SCOPED_TRACE("pieces of " + std::to_string(piece));
        WzNetFrameCutter cutter;
        // The second frame is still recorded, as the sink answers after storing it. In pieces of
        // one byte, the bytes of frames three and four arrive after the stop and must change
        // nothing.
        WzTestFrameRecord record(2);
        EXPECT_EQ(WZNETCUT_STOPPED, FeedInPieces(cutter, stream, piece, record));
        EXPECT_EQ(2u, record.frames.size());
    }
}

}  // namespace
