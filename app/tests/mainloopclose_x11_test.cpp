#include "app/wzapplicationentry.h"
#include "app/wzlazywindowapplicationbase.h"

#include "platform/tests/x11_support.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/wzwindow.h"

namespace {

const char *const closeTitle = "Main loop close test";
const int passLimit = 2000;  // ends the loop should the close requests never arrive

// Asks to be closed by the window manager twice: it refuses the first request and grants
// the second.
class ClosingApplication : public WzLazyWindowApplicationBase {
public:
    void BeforeEverything(int, char *[]) override {}
    void GetOpenWindowOption(WzOpenWindowOption &option) const override { PlaceTestWindow(option, closeTitle); }
    void Initialize(int, char *[]) override
    {
        KeepOpenGLDriverLoaded();
        client = new X11TestClient;
        window = client->FindWindow(closeTitle);
    }
    void Interval(void) override
    {
        ++pass;
        calls.push_back("Interval");
        if (window != 0 && (pass == 1 || (calls.size() >= 2 && calls[calls.size() - 2] == "refused"))) {
            client->SendCloseRequest(window);
            XSync(client->GetDisplay(), False);
        }
        if (pass >= passLimit) {
            SetMustTerminate(true);
        }
    }
    void BeforeTerminate(void) override
    {
        calls.push_back("BeforeTerminate");
        windowShownAtTerminate = client->FindWindow(closeTitle) != 0;
        delete client;
        client = nullptr;
    }
    void Draw(void) override {}
    bool NeedRedraw(void) const override { return false; }
    bool UserWantToCloseProgram(void) override
    {
        ++closeQuestions;
        const bool grant = closeQuestions >= 2;
        calls.push_back(grant ? "granted" : "refused");
        return grant;
    }

    X11TestClient *client = nullptr;
    Window window = 0;
    std::vector<std::string> calls;
    int pass = 0, closeQuestions = 0;
    bool windowShownAtTerminate = false;
};

ClosingApplication *closing = nullptr;

WzLazyWindowApplicationBase *MakeClosingApplication()
{
    closing = new ClosingApplication;
    return closing;
}

// A granted close request ends the loop; BeforeTerminate and the closing of the window then
// run once each.
TEST(MainLoopCloseTest, AGrantedCloseRequestEndsTheLoopAndTerminatesOnce)
{
    WzLazyWindowApplicationBase::SetApplicationMaker(MakeClosingApplication);
    char program[] = "karvelon";
    char *argv[] = {program, nullptr};
    EXPECT_EQ(WzRunLazyWindowApplication(1, argv), 0);

    ASSERT_NE(closing, nullptr);
    ASSERT_NE(closing->window, 0u) << "the window was not found";
    EXPECT_LT(closing->pass, passLimit) << "the close requests did not arrive";
    EXPECT_EQ(closing->closeQuestions, 2);
    const std::vector<std::string> &calls = closing->calls;
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "BeforeTerminate"), 1);
    ASSERT_GE(calls.size(), 3u);
    // The pass whose poll granted the request finishes, then the loop ends.
    EXPECT_EQ(calls[calls.size() - 3], "granted");
    EXPECT_EQ(calls[calls.size() - 2], "Interval");
    EXPECT_EQ(calls.back(), "BeforeTerminate");
    EXPECT_TRUE(closing->windowShownAtTerminate);
    EXPECT_FALSE(closing->MustTerminate());  // the window's answer alone ended the loop
    EXPECT_EQ(WzCheckWindowOpen(), 0);

    X11TestClient client;
    EXPECT_EQ(client.FindWindow(closeTitle), 0u);
}

}  // namespace
