#include "platform/wzwindow.h"

#include "base/tests/kxrecordingoutput.h"
#include "platform/tests/x11_support.h"

#include <X11/Xatom.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

namespace {

const char *const clipboardTitle = "Window layer clipboard test";

// How another program that owns the clipboard answers a request for it.
enum class OwnerAnswer {
    Text,      // the text as 8-bit STRING
    Format32,  // STRING data, but in 32-bit units
    NotText,   // an ATOM list
    Refusal,   // no property
    Silence,   // never answers
};

void AnswerAsOwner(Display *display, const XSelectionRequestEvent &request, OwnerAnswer answer, const std::string &text)
{
    if (answer == OwnerAnswer::Silence) {
        return;
    }
    XEvent reply;
    memset(&reply, 0, sizeof(reply));
    reply.xselection.type = SelectionNotify;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.property = request.property;
    reply.xselection.time = request.time;
    const long units[4] = {0x41414141, 0x42424242, 0x43434343, 0x44444444};
    switch (answer) {
    case OwnerAnswer::Text:
        XChangeProperty(display, request.requestor, request.property, XA_STRING, 8, PropModeReplace, (const unsigned char *)text.data(), (int)text.size());
        break;
    case OwnerAnswer::Format32:
        XChangeProperty(display, request.requestor, request.property, XA_STRING, 32, PropModeReplace, (const unsigned char *)units, 4);
        break;
    case OwnerAnswer::NotText:
        XChangeProperty(display, request.requestor, request.property, XA_ATOM, 32, PropModeReplace, (const unsigned char *)units, 4);
        break;
    default:
        reply.xselection.property = None;
        break;
    }
    XSendEvent(display, request.requestor, False, NoEventMask, &reply);
    XFlush(display);
}

[[noreturn]] void RunOwner(OwnerAnswer answer, const std::string &text, int readyFd, int stopFd)
{
    Display *display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        _exit(2);
    }
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    const Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
    XSetSelectionOwner(display, clipboard, window, x11CurrentTime);
    XSync(display, False);
    const char owns = XGetSelectionOwner(display, clipboard) == window ? 1 : 0;
    if (write(readyFd, &owns, 1) != 1) {
        _exit(3);
    }
    pollfd waits[2] = {{ConnectionNumber(display), POLLIN, 0}, {stopFd, POLLIN, 0}};
    for (;;) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == SelectionRequest) {
                AnswerAsOwner(display, event.xselectionrequest, answer, text);
            }
        }
        if (poll(waits, 2, -1) <= 0 || waits[1].revents != 0) {
            _exit(0);
        }
    }
}

// Another program, in a process of its own, that owns the clipboard while this object lives.
class ClipboardOwner {
public:
    ClipboardOwner(OwnerAnswer answer, const std::string &text)
    {
        int ready[2], stop[2];
        if (pipe(ready) != 0 || pipe(stop) != 0) {
            ADD_FAILURE() << "no pipe";
            return;
        }
        pid = fork();
        if (pid == 0) {
            close(ready[0]);
            close(stop[1]);
            RunOwner(answer, text, ready[1], stop[0]);
        }
        close(ready[1]);
        close(stop[0]);
        stopFd = stop[1];
        char owns = 0;
        owning = read(ready[0], &owns, 1) == 1 && owns == 1;
        close(ready[0]);
    }
    ~ClipboardOwner()
    {
        if (stopFd >= 0) {
            close(stopFd);
        }
        if (pid > 0) {
            int status = 0;
            waitpid(pid, &status, 0);
        }
    }
    bool Owning() const { return owning; }

private:
    pid_t pid = -1;
    int stopFd = -1;
    bool owning = false;
};

struct Paste {
    long long length;
    std::string text;  // the bytes, when there are any
    bool isNull;       // the bytes pointer was null
    std::string printed;
};

Paste PasteAndCapture()
{
    long long length = -1;
    char *bytes = reinterpret_cast<char *>(&length);
    KxRecordingOutput recorded;
    WzX11GetClipBoardString(length, bytes);
    Paste paste;
    paste.printed = recorded.Take();
    paste.length = length;
    paste.isNull = (bytes == nullptr);
    if (bytes != nullptr && length > 0) {
        paste.text.assign(bytes, (size_t)length);
    }
    return paste;
}

// A paste, or a request of another client for our selection, is a round trip through the X
// server (and through the owner's process when another program owns the clipboard); on a
// loaded machine it can miss the window layer's answer limit. Such a round trip is made
// again, up to this many times, and the test asserts on the last one: a slow machine
// passes, a fault fails every try.
const int roundTrips = 3;

bool OwnerDidNotAnswer(const Paste &paste)
{
    return paste.printed.find("The clipboard owner did not answer.") != std::string::npos;
}

// A paste that the owner answered within the limit, unless it missed it on every try.
Paste AnsweredPaste()
{
    Paste paste = PasteAndCapture();
    for (int trip = 1; trip < roundTrips && OwnerDidNotAnswer(paste); ++trip) {
        paste = PasteAndCapture();
    }
    return paste;
}

class ClipboardTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenTestWindow(clipboardTitle); }

    void SetUp() override
    {
        window = client.FindWindow(clipboardTitle);
        ASSERT_NE(window, 0u);
        clientWindow = XCreateSimpleWindow(client.GetDisplay(), DefaultRootWindow(client.GetDisplay()), 0, 0, 1, 1, 0, 0, 0);
        clipboard = XInternAtom(client.GetDisplay(), "CLIPBOARD", False);
    }

    // Asks for our selection as a client would, with the window layer polling meanwhile,
    // and waits for the answer as long as a paste of the window layer waits for its owner.
    // The answer to this request: it names the request's selection and target.
    bool AwaitAnswer(Atom selection, Atom target, XEvent &event)
    {
        Display *d = client.GetDisplay();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(wzClipboardAnswerLimit);
        while (std::chrono::steady_clock::now() < deadline) {
            client.DeliverToWindowLayer();
            XSync(d, False);
            while (XCheckTypedWindowEvent(d, clientWindow, SelectionNotify, &event)) {
                if (event.xselection.selection == selection && event.xselection.target == target) {
                    return true;
                }
            }
        }
        return false;
    }

    // The property's type and bytes, or type None for a refusal.
    std::pair<Atom, std::vector<unsigned char>> RequestFromClient(Atom selection, Atom target, bool nameProperty = true)
    {
        Display *d = client.GetDisplay();
        const Atom property = nameProperty ? XInternAtom(d, "TEST_PASTE", False) : None;
        XEvent event;
        bool answered = false;
        for (int trip = 0; trip < roundTrips && !answered; ++trip) {
            XConvertSelection(d, selection, target, property, clientWindow, x11CurrentTime);
            XSync(d, False);
            answered = AwaitAnswer(selection, target, event);
        }
        if (!answered) {
            ADD_FAILURE() << "no answer to the request";
            return {None, {}};
        }
        if (event.xselection.property == None) {
            return {None, {}};
        }
        Atom type = None;
        int format = 0;
        unsigned long items = 0, remain = 0;
        unsigned char *data = nullptr;
        XGetWindowProperty(d, clientWindow, property, 0, 1 << 20, True, AnyPropertyType, &type, &format, &items, &remain, &data);
        const size_t bytes = format == 32 ? items * sizeof(long) : items * (size_t)format / 8;
        std::vector<unsigned char> content(data, data + bytes);
        if (data != nullptr) {
            XFree(data);
        }
        return {type, content};
    }

    X11TestClient client;
    Window window = 0;
    Window clientWindow = 0;
    Atom clipboard = None;
};

TEST_F(ClipboardTest, APasteWithoutAnOwnerGivesNothing)
{
    XSetSelectionOwner(client.GetDisplay(), clipboard, None, x11CurrentTime);
    XSync(client.GetDisplay(), False);
    const Paste paste = AnsweredPaste();
    EXPECT_EQ(paste.length, 0);
    EXPECT_TRUE(paste.isNull);
    EXPECT_NE(paste.printed.find("No selection."), std::string::npos) << paste.printed;
}

TEST_F(ClipboardTest, AnOfferedTextReachesAnotherClient)
{
    const std::string text = "Cleared to land, runway 27";
    WzX11SetClipBoardString((long long)text.size(), text.data());
    client.DeliverToWindowLayer();  // the server has taken the ownership before the queries
    Display *d = client.GetDisplay();
    EXPECT_EQ(XGetSelectionOwner(d, clipboard), window);
    EXPECT_EQ(XGetSelectionOwner(d, XA_PRIMARY), window);

    for (Atom selection : {clipboard, (Atom)XA_PRIMARY}) {
        const auto answer = RequestFromClient(selection, XA_STRING);
        EXPECT_EQ(answer.first, (Atom)XA_STRING);
        EXPECT_EQ(std::string(answer.second.begin(), answer.second.end()), text);
    }

    KxRecordingOutput recorded;
    const auto targets = RequestFromClient(clipboard, XInternAtom(d, "TARGETS", False));
    EXPECT_NE(recorded.Take().find("Answered supported data type."), std::string::npos);
    EXPECT_EQ(targets.first, (Atom)XA_ATOM);
    ASSERT_EQ(targets.second.size(), 2 * sizeof(long));
    const long *atoms = reinterpret_cast<const long *>(targets.second.data());
    EXPECT_EQ((Atom)atoms[0], (Atom)XA_STRING);
    EXPECT_EQ((Atom)atoms[1], XInternAtom(d, "TARGETS", False));

    const auto refused = RequestFromClient(clipboard, XInternAtom(d, "UTF8_STRING", False));
    EXPECT_EQ(refused.first, (Atom)None);
    const auto withoutProperty = RequestFromClient(clipboard, XA_STRING, false);
    EXPECT_EQ(withoutProperty.first, (Atom)None);
}

TEST_F(ClipboardTest, OurOwnPasteIsAnsweredWhileWeOwnTheClipboard)
{
    const std::string text = std::string("own text with a zero \0 inside", 29);
    WzX11SetClipBoardString((long long)text.size(), text.data());
    const Paste paste = AnsweredPaste();
    EXPECT_EQ(paste.length, (long long)text.size());
    EXPECT_EQ(paste.text, text);
    EXPECT_EQ(paste.printed.find("own text"), std::string::npos) << "the pasted text was printed";
    EXPECT_NE(paste.printed.find("29 bytes"), std::string::npos) << paste.printed;
}

TEST_F(ClipboardTest, AnEmptyOfferPastesAsNothing)
{
    WzX11SetClipBoardString(-5, "ignored");
    Paste paste = AnsweredPaste();
    EXPECT_EQ(paste.length, 0);
    EXPECT_TRUE(paste.isNull);
    WzX11SetClipBoardString(3, nullptr);
    paste = AnsweredPaste();
    EXPECT_EQ(paste.length, 0);
    EXPECT_TRUE(paste.isNull);
}

TEST_F(ClipboardTest, AnotherProgramsTextIsPastedButNeverPrinted)
{
    const struct {
        std::string offered;
        std::string pasted;
    } cases[] = {
        {"Flight plan KXYZ-KABC", "Flight plan KXYZ-KABC"},
        {std::string(3000, 'p'), std::string(1024, 'p')},  // at most 1024 bytes
        {std::string(1024, 'q'), std::string(1024, 'q')},
    };
    for (const auto &c : cases) {
        ClipboardOwner owner(OwnerAnswer::Text, c.offered);
        ASSERT_TRUE(owner.Owning());
        const Paste paste = AnsweredPaste();
        EXPECT_EQ(paste.length, (long long)c.pasted.size());
        EXPECT_EQ(paste.text, c.pasted);
        EXPECT_EQ(paste.printed.find(c.pasted.substr(0, 10)), std::string::npos) << "the pasted text was printed";
    }
}

TEST_F(ClipboardTest, ANewPasteReplacesThePreviousOne)
{
    {
        ClipboardOwner owner(OwnerAnswer::Text, "first");
        ASSERT_TRUE(owner.Owning());
        EXPECT_EQ(AnsweredPaste().text, "first");
    }
    ClipboardOwner owner(OwnerAnswer::Text, "second one");
    ASSERT_TRUE(owner.Owning());
    const Paste paste = AnsweredPaste();
    EXPECT_EQ(paste.text, "second one");
    EXPECT_EQ(paste.length, 10);
}

TEST_F(ClipboardTest, AnswersThatAreNotTextGiveNothing)
{
    for (OwnerAnswer answer : {OwnerAnswer::Format32, OwnerAnswer::NotText, OwnerAnswer::Refusal}) {
        ClipboardOwner owner(answer, "unused");
        ASSERT_TRUE(owner.Owning());
        const Paste paste = AnsweredPaste();
        EXPECT_EQ(paste.length, 0) << "answer " << (int)answer;
        EXPECT_TRUE(paste.isNull) << "answer " << (int)answer;
    }
}

TEST_F(ClipboardTest, AnOwnerThatNeverAnswersIsGivenUpOn)
{
    ClipboardOwner owner(OwnerAnswer::Silence, "unused");
    ASSERT_TRUE(owner.Owning());
    // The paste gives up once the limit has passed; a loaded machine may wake it late, so
    // a paste that took more than twice the limit is made again.
    Paste paste;
    long long waited = 0;
    for (int trip = 0; trip < roundTrips && (trip == 0 || waited >= 2 * wzClipboardAnswerLimit); ++trip) {
        const auto start = std::chrono::steady_clock::now();
        paste = PasteAndCapture();
        waited = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    }
    EXPECT_EQ(paste.length, 0);
    EXPECT_TRUE(paste.isNull);
    EXPECT_GE(waited, wzClipboardAnswerLimit - 2);  // the layer's millisecond clock truncates
    EXPECT_LT(waited, 2 * wzClipboardAnswerLimit);
    EXPECT_NE(paste.printed.find("did not answer"), std::string::npos) << paste.printed;
}

TEST_F(ClipboardTest, AnotherOwnerTakingTheClipboardIsReported)
{
    WzX11SetClipBoardString(4, "mine");
    for (int i = 0; i < 3; ++i) {
        client.DeliverToWindowLayer();  // reports of earlier tests' owners
    }
    XSetSelectionOwner(client.GetDisplay(), clipboard, clientWindow, x11CurrentTime);
    KxRecordingOutput recorded;
    client.DeliverToWindowLayer();
    EXPECT_NE(recorded.Take().find("Lost selection ownership."), std::string::npos);
}

}  // namespace
