#include "platform/tests/x11_support.h"

#include <chrono>
#include <string>

#include "base/tests/kxrecordingoutput.h"
#include "gui/wzguiclipboard.h"
#include "gui/wzguidialog.h"
#include "platform/wzkeycode.h"
#include "platform/wzwindow.h"

namespace {

const char *const textBoxTitle = "GUI text box clipboard test";

// Pastes into the box that has the focus and gives the key's answer. A paste is a round trip
// through the X server, which a loaded machine can make miss the window layer's answer limit;
// such a paste leaves the box as it was, and it is made again until the owner answers or a
// generous deadline has passed.
KXBOOL PasteOnceAnswered(WzGuiDialog &dlg)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    KxRecordingOutput printed;
    for (;;) {
        const KXBOOL used = dlg.KeyIn(WZKEY_V, KXFALSE, KXTRUE, KXFALSE);
        if (printed.Take().find("The clipboard owner did not answer.") == std::string::npos) {
            return used;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            ADD_FAILURE() << "the clipboard owner never answered the paste";
            return used;
        }
    }
}

// Copy from one text box and paste into another through the real X clipboard: the window
// owns the selection and answers its own request, under the window layer's paste limit.
TEST(TextBoxX11Test, CopyAndPasteRoundTripThroughTheDesktopClipboard)
{
    OpenTestWindow(textBoxTitle);
    {
        WzGuiDialog dlg;
        WzGuiTextBox *const from = dlg.AddTextBox(0, 0, "From", "", 20, KXTRUE);
        WzGuiTextBox *const to = dlg.AddTextBox(0, 0, "To", "", 20, KXTRUE);
        WzGuiTextBox *const number = dlg.AddTextBox(0, 0, "Number", "", 20, KXTRUE);
        from->SetLengthLimit(2000);
        to->SetLengthLimit(2000);
        number->SetTextType(WZGUITEXTTYPE_INTEGER);
        number->SetLengthLimit(2000);

        std::string text;
        while (text.size() < 900) {
            text += "Runway 27 \xce\xb1\xce\xb2 \xe3\x83\x86\xe3\x82\xb9\xe3\x83\x88 -3 ";  // ASCII, two- and three-byte characters
        }
        ASSERT_LT(text.size(), 1024u);
        from->SetText(text.c_str());
        dlg.SetFocus(from);  // selects the whole text
        EXPECT_EQ(KXTRUE, dlg.KeyIn(WZKEY_C, KXFALSE, KXTRUE, KXFALSE));

        dlg.SetFocus(to);
        EXPECT_EQ(KXTRUE, PasteOnceAnswered(dlg));
        EXPECT_EQ(text, to->GetString().Txt());
        EXPECT_EQ(KXTRUE, to->CheckAndClearTextChange());

        // The same bytes through an integer box keep only its characters.
        dlg.SetFocus(number);
        PasteOnceAnswered(dlg);
        std::string digits;
        for (char c : text) {
            if (('0' <= c && c <= '9') || c == '-') {
                digits += c;
            }
        }
        EXPECT_EQ(digits, number->GetString().Txt());
    }
    WzCloseWindow();
}

}  // namespace
