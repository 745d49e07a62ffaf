#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/tests/netframes.h"
#include "net/wznetcommand.h"
#include "net/wznetframecutter.h"
#include "net/wznetsendqueue.h"

namespace {

WZNETQUEUED QueuePayload(WzNetSendQueue &queue, const WzTestBytes &payload, double now = 0.0)
{
    return queue.Queue(payload.data(), (uint32_t)payload.size(), now);
}

// The frames waiting in the queue, as the peer would cut them.
std::vector<WzTestBytes> QueuedFrames(const WzNetSendQueue &queue)
{
    WzNetFrameCutter cutter;
    WzTestFrameRecord record;
    EXPECT_EQ(WZNETCUT_OK, cutter.Feed(queue.GetBytes(), queue.GetCount(), record));
    EXPECT_EQ(0u, cutter.GetWaiting());
    return record.frames;
}

TEST(NetSendQueue, PayloadSizesFromFourTo8188AreQueued)
{
    const struct {
        uint32_t length;
        WZNETQUEUED result;
    } cases[] = {{0, WZNETQUEUED_BADSIZE}, {3, WZNETQUEUED_BADSIZE},    {4, WZNETQUEUED_OK},
                 {8188, WZNETQUEUED_OK},   {8189, WZNETQUEUED_BADSIZE}, {70000, WZNETQUEUED_BADSIZE}};
    for (const auto &c : cases) {
        SCOPED_TRACE("length " + std::to_string(c.length));
        WzNetSendQueue queue(WzNetSendQueue::clientCapacity);
        const WzTestBytes payload = WzTestPayload(32, 0, c.length);
        EXPECT_EQ(c.result, queue.Queue(payload.data(), c.length, 0.0));
        EXPECT_EQ(c.result == WZNETQUEUED_OK ? c.length + 4 : 0u, queue.GetCount());
    }
    EXPECT_STREQ("Tried to send huge packet. (larger than queue)", WzNetSendQueue::Refusal(WZNETQUEUED_BADSIZE));
    EXPECT_STREQ("send queue overflow", WzNetSendQueue::Refusal(WZNETQUEUED_OVERFLOW));
    EXPECT_EQ(nullptr, WzNetSendQueue::Refusal(WZNETQUEUED_OK));
}

// A newer state replaces every queued state of the same code and object; other objects,
// the other state code and other commands keep their places.
TEST(NetSendQueue, OneStatePerObjectWaits)
{
    WzNetSendQueue queue(WzNetSendQueue::serverCapacity);
    const WzTestBytes air7old = WzTestPayload(WZNETCMD_AIRPLANESTATE, 7, 60, 1);
    const WzTestBytes air8 = WzTestPayload(WZNETCMD_AIRPLANESTATE, 8, 60, 2);
    const WzTestBytes ground7 = WzTestPayload(WZNETCMD_GROUNDSTATE, 7, 60, 3);
    const WzTestBytes text = WzTestPayload(WZNETCMD_TEXTMESSAGE, 7, 40, 4);
    const WzTestBytes air7new = WzTestPayload(WZNETCMD_AIRPLANESTATE, 7, 60, 5);
    const WzTestBytes ground7new = WzTestPayload(WZNETCMD_GROUNDSTATE, 7, 60, 6);
    for (const WzTestBytes *payload : {&air7old, &air8, &ground7, &text, &air7new, &ground7new}) {
        EXPECT_EQ(WZNETQUEUED_OK, QueuePayload(queue, *payload));
    }
    EXPECT_EQ((std::vector<WzTestBytes>{air8, text, air7new, ground7new}), QueuedFrames(queue));
}

// Keys 256 apart share the slot that says a search is needed, and a queue taken in part keeps
// its slots: a newer state still replaces only its own object's, also behind a part taken.
TEST(NetSendQueue, StatesOfKeysInOneSlotAndAfterAPartTakenAreReplaced)
{
    WzNetSendQueue queue(WzNetSendQueue::serverCapacity);
    const WzTestBytes air5 = WzTestPayload(WZNETCMD_AIRPLANESTATE, 5, 60, 1);
    const WzTestBytes air261 = WzTestPayload(WZNETCMD_AIRPLANESTATE, 261, 60, 2);
    const WzTestBytes air5again = WzTestPayload(WZNETCMD_AIRPLANESTATE, 5, 60, 3);
    const WzTestBytes air5last = WzTestPayload(WZNETCMD_AIRPLANESTATE, 5, 60, 4);
    for (const WzTestBytes *payload : {&air5, &air261, &air5again}) {
        EXPECT_EQ(WZNETQUEUED_OK, QueuePayload(queue, *payload));
    }
    EXPECT_EQ((std::vector<WzTestBytes>{air261, air5again}), QueuedFrames(queue));
    queue.Taken(64 + 10, 0.0);  // the first frame whole, ten bytes of the second
    EXPECT_EQ(WZNETQUEUED_OK, QueuePayload(queue, air5last));
    EXPECT_EQ(1, queue.GetFrameCount()) << "the frame taken in part stays, the new one waits behind it";
    queue.Taken(queue.GetCount(), 0.0);
    EXPECT_EQ(WZNETQUEUED_OK, QueuePayload(queue, air5));
    EXPECT_EQ(WZNETQUEUED_OK, QueuePayload(queue, air5last));
    EXPECT_EQ((std::vector<WzTestBytes>{air5last}), QueuedFrames(queue)) << "an emptied queue still replaces";
}

// A queue the socket does not take: fills with ground states of distinct objects.
void FillWithGroundStates(WzNetSendQueue &queue, uint32_t length)
{
    uint32_t key = 1;
    while (queue.GetCount() + 4 + length <= queue.GetCapacity()) {
        ASSERT_EQ(WZNETQUEUED_OK, QueuePayload(queue, WzTestPayload(WZNETCMD_GROUNDSTATE, key++, length)));
    }
}

// A frame that finds no room removes the queued low-priority frames, whatever its own code.
TEST(NetSendQueue, FullQueueDropsLowPriorityFramesFirst)
{
    for (uint32_t code : {WZNETCMD_AIRPLANESTATE, WZNETCMD_GROUNDSTATE, WZNETCMD_TEXTMESSAGE}) {
        SCOPED_TRACE("code " + std::to_string(code));
        WzNetSendQueue queue(WzNetSendQueue::clientCapacity);
        const WzTestBytes kept = WzTestPayload(WZNETCMD_ADDOBJECT, 0, 500);
        ASSERT_EQ(WZNETQUEUED_OK, QueuePayload(queue, kept));
        FillWithGroundStates(queue, 1000);
        const WzTestBytes added = WzTestPayload(code, 999999, 1000);
        EXPECT_EQ(WZNETQUEUED_OK, QueuePayload(queue, added));
        EXPECT_EQ((std::vector<WzTestBytes>{kept, added}), QueuedFrames(queue));
    }
}

TEST(NetSendQueue, FrameThatCannotFitOverflowsAndKeepsTheQueue)
{
    WzNetSendQueue queue(WzNetSendQueue::clientCapacity);
    uint32_t fill = 0;
    while (queue.GetCount() + 4 + 8000 <= queue.GetCapacity()) {
        ASSERT_EQ(WZNETQUEUED_OK, QueuePayload(queue, WzTestPayload(WZNETCMD_ADDOBJECT, 0, 8000, (unsigned char)fill++)));
    }
    const std::vector<WzTestBytes> before = QueuedFrames(queue);
    EXPECT_EQ(WZNETQUEUED_OVERFLOW, QueuePayload(queue, WzTestPayload(WZNETCMD_TEXTMESSAGE, 0, 8000)));
    EXPECT_EQ(WZNETQUEUED_DROPPED, QueuePayload(queue, WzTestPayload(WZNETCMD_ERROR, 0, 8000)));
    EXPECT_EQ(before, QueuedFrames(queue));
}

// A queue whose peer keeps up holds a few frames' worth of storage; one that fills keeps
// every frame whole through each growth of its storage, which never passes the capacity.
TEST(NetSendQueue, StorageGrowsWithTheWaitingFramesUpToTheCapacity)
{
    WzNetSendQueue queue(WzNetSendQueue::serverCapacity);
    EXPECT_EQ(0u, queue.GetStorage());
    ASSERT_EQ(WZNETQUEUED_OK, QueuePayload(queue, WzTestPayload(WZNETCMD_TEXTMESSAGE, 0, 100)));
    queue.Taken(queue.GetCount(), 1.0);
    EXPECT_GT(queue.GetStorage(), 0u);
    EXPECT_LE(queue.GetStorage(), 4u * WZNET_FRAME_LIMIT);
    std::vector<WzTestBytes> queued;
    while (queue.GetCount() + 4 + 5000 <= queue.GetCapacity()) {
        queued.push_back(WzTestPayload(WZNETCMD_ADDOBJECT, 0, 5000, (unsigned char)queued.size()));
        ASSERT_EQ(WZNETQUEUED_OK, QueuePayload(queue, queued.back()));
        ASSERT_LE(queue.GetCount(), queue.GetStorage());
        ASSERT_LE(queue.GetStorage(), queue.GetCapacity());
    }
    EXPECT_EQ(queued, QueuedFrames(queue));
    EXPECT_EQ(queue.GetCapacity(), queue.GetStorage());
}

// A socket that takes a queue in odd pieces gets every frame whole, and a frame it took in
// part is never removed by a newer state of its object.
TEST(NetSendQueue, PartlyTakenFrameStaysWhole)
{
    WzNetSendQueue queue(WzNetSendQueue::serverCapacity);
    const WzTestBytes first = WzTestPayload(WZNETCMD_AIRPLANESTATE, 7, 200, 1);
    const WzTestBytes second = WzTestPayload(WZNETCMD_AIRPLANESTATE, 7, 200, 2);
    const WzTestBytes other = WzTestPayload(WZNETCMD_TEXTMESSAGE, 0, 50, 3);
    ASSERT_EQ(WZNETQUEUED_OK, QueuePayload(queue, first));
    WzTestBytes sent(queue.GetBytes(), queue.GetBytes() + 3);
    queue.Taken(3, 1.0);
    ASSERT_EQ(WZNETQUEUED_OK, QueuePayload(queue, other));
    ASSERT_EQ(WZNETQUEUED_OK, QueuePayload(queue, second));
    while (queue.GetCount() > 0) {
        const size_t piece = std::min<size_t>(queue.GetCount(), 77);
        sent.insert(sent.end(), queue.GetBytes(), queue.GetBytes() + piece);
        queue.Taken(piece, 2.0);
    }
    WzNetFrameCutter cutter;
    WzTestFrameRecord record;
    EXPECT_EQ(WZNETCUT_OK, cutter.Feed(sent.data(), sent.size(), record));
    EXPECT_EQ((std::vector<WzTestBytes>{first, other, second}), record.frames);
}

TEST(NetSendQueue, NotReadingAfterTenSecondsWithoutAByteTaken)
{
    WzNetSendQueue queue(WzNetSendQueue::serverCapacity);
    EXPECT_EQ(KXFALSE, queue.IsNotReading(100.0));  // nothing waits
    ASSERT_EQ(WZNETQUEUED_OK, QueuePayload(queue, WzTestPayload(WZNETCMD_TEXTMESSAGE, 0, 100), 100.0));
    ASSERT_EQ(WZNETQUEUED_OK, QueuePayload(queue, WzTestPayload(WZNETCMD_TEXTMESSAGE, 0, 100), 105.0));
    EXPECT_EQ(KXFALSE, queue.IsNotReading(109.9));
    EXPECT_EQ(KXTRUE, queue.IsNotReading(110.0));
    queue.Taken(10, 108.0);
    EXPECT_EQ(KXFALSE, queue.IsNotReading(117.9));
    EXPECT_EQ(KXTRUE, queue.IsNotReading(118.0));
    queue.Taken(queue.GetCount(), 130.0);
    EXPECT_EQ(KXFALSE, queue.IsNotReading(200.0));
}

TEST(NetSendQueue, LowPriorityAndStateCodes)
{
    for (uint32_t code = 0; code <= 90; ++code) {
        SCOPED_TRACE("code " + std::to_string(code));
        const bool low = code == 3 || code == 19 || code == 21 || code == 28 || code == 81;
        EXPECT_EQ(low ? KXTRUE : KXFALSE, WzIsLowPriorityPacket(code));
        EXPECT_EQ(code == 11 || code == 21 ? KXTRUE : KXFALSE, WzIsStatePacket(code));
    }
}

}  // namespace
