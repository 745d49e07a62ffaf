/*
 * Tests the run loop's network decisions: whether a server hosts again, what a client run tells
 * the user when it ends, and how a failed connection leads back to the menu. The first two tests
 * pass tables of inputs to static functions, so they need no run loop. The last one builds a loop
 * with a canvas and steps it until the run mode changes, then reads the resulting message box from
 * that canvas.
 */
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "base/tests/kxrecordingoutput.h"
#include "gui/wzguibutton.h"
#include "gui/wzguimessagebox.h"
#include "gui/wzguistatic.h"
#include "program/tests/runloop_support.h"
#include "program/wzrunloop.h"

namespace {

TEST(WzRunLoopNet, AResettingServerHostsAgainUpToItsLimit)
{
    // A limit of 0 means no limit, so even 50 hostings lead to another. With a limit of 3, the
    // second hosting is followed by a third, but the third by none. Without a reset the answer is
    // no, whatever the limit.
    const struct {
        KXBOOL reset;
        int hostings, limit;
        KXBOOL again;
    } rows[] = {
        {KXTRUE, 1, 0, KXTRUE},  {KXTRUE, 50, 0, KXTRUE},  {KXTRUE, 1, 3, KXTRUE},   {KXTRUE, 2, 3, KXTRUE},
        {KXTRUE, 3, 3, KXFALSE}, {KXFALSE, 1, 0, KXFALSE}, {KXFALSE, 1, 3, KXFALSE},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(::testing::Message() << "reset " << row.reset << ", hostings " << row.hostings << ", limit " << row.limit);
        EXPECT_EQ(row.again, WzRunLoop::ServerHostsAgain(row.reset, row.hostings, row.limit));
    }
}

TEST(WzRunLoopNet, TellsEachEndReasonOfAClientRun)
{
    // The field name appears only in the title for reason 4, and the server's version only in the
    // message for reason 6. That message also holds the client's own version, so this row must
    // change along with it.
    const struct {
        int reason;
        const wchar_t *title, *message;
    } rows[] = {
        {1, L"ERROR", L"Cannot start network"},
        {2, L"ERROR", L"Cannot connect to the host"},
        {3, L"ERROR", L"Cannot logon to the host"},
        {4, L"Field \"NORTH_ISLAND\" is not installed on this client.",
         L"This client does not have a scenery used in this server.\nPlease contact the server administrator for more information."},
        {5, L"ERROR", L"This client has no airplane that can be used in this server.\nPlease contact the server administrator for more information."},
        {6, L"ERROR", L"Network Protocol Version of the server\ndoes not match this client.\nServer Net Version: 20080220\nClient Net Version: 20180930\n"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.reason);
        KxWString title, message;
        ASSERT_EQ(KXTRUE, WzRunLoop::ClientEndReasonMessage(title, message, row.reason, "NORTH_ISLAND", 20080220));
        EXPECT_EQ(std::wstring(row.title), std::wstring(title.Txt()));
        EXPECT_EQ(std::wstring(row.message), std::wstring(message.Txt()));
    }
    KxWString title, message;
    // 0 and 7 lie just outside the known reasons 1 to 6.
    EXPECT_EQ(KXFALSE, WzRunLoop::ClientEndReasonMessage(title, message, 0, "", 0));
    EXPECT_EQ(KXFALSE, WzRunLoop::ClientEndReasonMessage(title, message, 7, "", 0));
}

// A port of 127.0.0.1 where nobody listens: bound, then closed again.
int ClosedPort(void)
{
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    // Zeroing leaves the port at 0, which lets bind pick a free one; getsockname then reads back
    // which it was.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (s < 0 || bind(s, (sockaddr *)&address, sizeof(address)) != 0 || getsockname(s, (sockaddr *)&address, &length) != 0) {
        return -1;
    }
    close(s);
    return ntohs(address.sin_port);
}

// A client run toward a closed port returns to the menu with the reason's message box.
TEST(WzRunLoopNet, AClientRunThatCannotConnectEndsInTheMenuWithItsMessage)
{
    TestConfigDir config;
    KxRecordingOutput output;
    WzRunLoop loop{WzRunLoop::StepByStepInitializationOption()};
    loop.Initialize(WzWorld::InitializationOption());
    RunLoopTestCanvas canvas;
    loop.SetMainCanvas(&canvas);
    const int port = ClosedPort();
    ASSERT_GT(port, 0);
    loop.StartNetClientMode("bob", "127.0.0.1", port);
    ASSERT_EQ(WzRunLoop::KXRUNMODE_FLY_CLIENTMODE, loop.GetCurrentRunMode());
    EXPECT_EQ(KXFALSE, loop.NetReady());
    // The attempt advances only as the loop is stepped. The frame limit makes a run that never
    // ends fail the next assertion instead of hanging.
    for (int frame = 0; frame < 2000 && loop.GetCurrentRunMode() == WzRunLoop::KXRUNMODE_FLY_CLIENTMODE; ++frame) {
        loop.RunOneStep();
        usleep(1000);
    }
    ASSERT_EQ(WzRunLoop::KXRUNMODE_MENU, loop.GetCurrentRunMode());
    // The cast gives null both for no modal dialog and for one of another type.
    auto *box = dynamic_cast<WzGuiMessageBoxDialog *>(canvas.GetModalDialog());
    ASSERT_NE(nullptr, box);
    EXPECT_EQ(std::wstring(L"Cannot connect to the host"), std::wstring(box->GetMessageItem()->GetWText().Txt()));
    EXPECT_EQ(std::wstring(L"Close"), std::wstring(box->GetOkButton()->GetLabel().Txt()));
    box->CloseModalDialog(0);
    canvas.Interval();
    // The canvas is declared after the loop and so destroyed first; the loop must let go of it
    // before then.
    loop.SetMainCanvas(nullptr);
}

}  // namespace
