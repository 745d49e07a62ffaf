// The clipboard: the text this program offers as CLIPBOARD and PRIMARY, the answers to other
// clients' requests for it, and the paste of another owner's text with its size and time
// limits.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <cstring>
#include <vector>

#include "base/kxprintf.h"
#include "platform/wztimer.h"
#include "platform/wzwindow.h"
#include "platform/wzwindow_detail.h"

namespace {

const long pasteLimitUnits = 256;  // 32-bit units read of a paste: 1024 bytes

Atom clipboardAtom = 0, targetsAtom = 0, getDataAtom = 0;

// The text offered by this program and the text last pasted
std::vector<char> clipBoardContent;
std::vector<char> pastedContent;

long long LargestPropertyBytes(void)
{
    long units = XExtendedMaxRequestSize(display);
    if (units == 0) {
        units = XMaxRequestSize(display);
    }
    return (long long)units * 4 - 64;
}

// Answers another client's request for our selection: the list of targets, our text as
// STRING, or a refusal for any other target (and for requestors that name no property).
void AnswerSelectionRequest(const XSelectionRequestEvent &request)
{
    XEvent reply;
    memset(&reply, 0, sizeof(reply));
    reply.xselection.type = SelectionNotify;
    reply.xselection.display = request.display;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.property = request.property;
    reply.xselection.time = request.time;

    if (request.property == None) {
        reply.xselection.property = None;
    } else if (request.target == targetsAtom) {
        Atom supported[2] = {XA_STRING, targetsAtom};
        XChangeProperty(display, request.requestor, request.property, XA_ATOM, 32, PropModeReplace, (const unsigned char *)supported, 2);
        KxPrintf("Answered supported data type.\n");
    } else if (request.target == XA_STRING && (long long)clipBoardContent.size() <= LargestPropertyBytes()) {
        XChangeProperty(display, request.requestor, request.property, XA_STRING, 8, PropModeReplace, (const unsigned char *)clipBoardContent.data(),
                        (int)clipBoardContent.size());
    } else {
        reply.xselection.property = None;
    }
    XSendEvent(display, request.requestor, False, NoEventMask, &reply);
    XFlush(display);
}

const long long selectionQueueLook = 10;  // ms between two looks at the event queue while a paste waits

// Waits, up to the answer limit, for the owner's notify, serving requests for our own
// selection meanwhile (our own paste is one of them while we own the clipboard).
bool WaitForSelectionNotify(XSelectionEvent &notify)
{
    const long long deadline = WzSubSecondTimer() + wzClipboardAnswerLimit;
    for (;;) {
        XEvent event;
        if (XCheckTypedWindowEvent(display, window, SelectionRequest, &event)) {
            AnswerSelectionRequest(event.xselectionrequest);
            continue;
        }
        if (XCheckTypedWindowEvent(display, window, SelectionClear, &event)) {
            KxPrintf("Lost selection ownership.\n");
            continue;
        }
        if (XCheckTypedWindowEvent(display, window, SelectionNotify, &event)) {
            notify = event.xselection;
            return true;
        }
        const long long remaining = deadline - WzSubSecondTimer();
        if (remaining <= 0) {
            return false;
        }
        // A check above may have read the awaited event from the connection into Xlib's
        // queue after its own type was looked for, where poll cannot see it: the queue is
        // looked at again at least every few milliseconds.
        pollfd connection = {ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, (int)(remaining < selectionQueueLook ? remaining : selectionQueueLook));
    }
}

// Takes at most 1024 bytes of the pasted property, and only 8-bit STRING data.
void ReadPastedText(Atom property)
{
    Atom type = None;
    int format = 0;
    unsigned long items = 0, remain = 0;
    unsigned char *data = nullptr;
    if (XGetWindowProperty(display, window, property, 0, pasteLimitUnits, False, XA_STRING, &type, &format, &items, &remain, &data) != Success) {
        KxPrintf("Cannot read the pasted text.\n");
        return;
    }
    KxPrintf("Type %d\n", (int)type);
    KxPrintf("%lu bytes\n", items);
    KxPrintf("%lu remain\n", remain);
    if (type == XA_STRING && format == 8 && data != nullptr && items > 0) {
        pastedContent.assign((const char *)data, (const char *)data + items);
    } else if (items > 0 || remain > 0) {
        KxPrintf("The clipboard does not hold text.\n");
    }
    if (data != nullptr) {
        XFree(data);
    }
}

}  // namespace

void WzWindowDetail::InternClipboardAtoms(void)
{
    clipboardAtom = XInternAtom(display, "CLIPBOARD", False);
    targetsAtom = XInternAtom(display, "TARGETS", False);
    getDataAtom = XInternAtom(display, "GET_DATA", False);
}

void WzWindowDetail::ForgetClipboardText(void)
{
    std::vector<char>().swap(clipBoardContent);
    std::vector<char>().swap(pastedContent);
}

void WzWindowDetail::PollSelection(void)
{
    XEvent event;
    if (XCheckTypedWindowEvent(display, window, SelectionRequest, &event)) {
        AnswerSelectionRequest(event.xselectionrequest);
    } else if (XCheckTypedWindowEvent(display, window, SelectionClear, &event)) {
        KxPrintf("Lost selection ownership.\n");
    }
}

void WzX11SetClipBoardString(long long length, const char *bytes)
{
    if (bytes != nullptr && length > 0) {
        clipBoardContent.assign(bytes, bytes + length);
    } else {
        std::vector<char>().swap(clipBoardContent);
    }
    if (display == nullptr) {
        return;
    }
    XSetSelectionOwner(display, clipboardAtom, window, CurrentTime);
    XSetSelectionOwner(display, XA_PRIMARY, window, CurrentTime);
    XFlush(display);
}

// The pasted text is never printed: it may hold anything the user copied.
void WzX11GetClipBoardString(long long &length, char *&bytes)
{
    std::vector<char>().swap(pastedContent);
    length = 0;
    bytes = nullptr;
    if (display == nullptr) {
        return;
    }
    XEvent stale;
    while (XCheckTypedWindowEvent(display, window, SelectionNotify, &stale)) {
    }
    XConvertSelection(display, clipboardAtom, XA_STRING, getDataAtom, window, CurrentTime);
    XFlush(display);

    XSelectionEvent notify;
    if (!WaitForSelectionNotify(notify)) {
        KxPrintf("The clipboard owner did not answer.\n");
        return;
    }
    if (notify.property == None) {
        KxPrintf("No selection.\n");
        return;
    }
    ReadPastedText(notify.property);
    if (!pastedContent.empty()) {
        length = (long long)pastedContent.size();
        bytes = pastedContent.data();
    }
}
