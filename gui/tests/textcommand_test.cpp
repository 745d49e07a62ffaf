#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/tests/kxrecordingoutput.h"
#include "gui/tests/clipboard_support.h"
#include "gui/wzguicanvas.h"
#include "gui/wzguimessagebox.h"
#include "platform/wzkeycode.h"

namespace {

// A canvas that writes down the modal results it hears of and reads the numbers of a
// number dialog inside the handler.
class TextCommandCanvas : public WzGuiCanvas {
public:
    void OnModalDialogClosed(int, WzGuiDialog *dialog, int result) override
    {
        results.push_back(result);
        if (auto *number = dynamic_cast<WzGuiInputNumberDialog *>(dialog)) {
            numbers.push_back(number->GetNumber());
        }
    }
    std::vector<int> results;
    std::vector<double> numbers;
};

// Command lines drive text boxes and the ready-made dialogs exactly as keys and typing do.
TEST(TextCommandTest, CommandLinesTypeIntoTextBoxesAndCloseTheReadyMadeDialogs)
{
    KxRecordingOutput quiet;
    TextCommandCanvas canvas;
    WzGuiDialog form;
    form.SetIdent("form");
    WzGuiTextBox *const name = form.AddTextBox(form.MakeIdent("name"), 0, "Name", 12, KXTRUE);
    WzGuiTextBox *const count = form.AddTextBox(form.MakeIdent("count"), 0, "Count", 4, KXTRUE);
    count->SetTextType(WZGUITEXTTYPE_INTEGER);
    ASSERT_EQ(KXOK, canvas.AddDialog(&form));
    canvas.SetActiveDialog(&form);

    canvas.ProcessCommand("CLICK form name");
    canvas.ProcessCommand("TYPE Falcon");
    EXPECT_EQ("Falcon", std::string(name->GetString().Txt()));
    canvas.ProcessCommand("KEYIN BS");
    canvas.ProcessCommand("KEYIN HOME SHIFT");  // selects back to the start
    canvas.ProcessCommand("TYPE J");
    EXPECT_EQ("J", std::string(name->GetString().Txt()));
    canvas.ProcessCommand("CLICK form count");
    canvas.ProcessCommand("TYPE 1x2-");
    EXPECT_EQ("12-", std::string(count->GetString().Txt()));
    canvas.ProcessCommand("TYPE \xc3\xa9");  // bytes above 127 arrive as negative codes and are judged as bytes
    EXPECT_EQ("12-", std::string(count->GetString().Txt()));

    WzGuiMessageBoxDialog box;
    box.Make(L"Title", L"Really?", L"Yes", L"No", 1, 2, KXTRUE);
    box.SetIdent("box");
    canvas.AttachModalDialog(&box);
    canvas.ProcessCommand("TYPE z");  // the box takes no characters; the form behind gets none either
    EXPECT_EQ("12-", std::string(count->GetString().Txt()));
    canvas.ProcessCommand("CLICK $activeModalDialog cancel");
    EXPECT_EQ(std::vector<int>{2}, canvas.results);

    WzGuiInputNumberDialog number;
    number.Make(2.5, 2, L"Altitude", L"New altitude", L"Feet", L"OK", L"Cancel", 7, 8);
    canvas.AttachModalDialog(&number);
    canvas.ProcessCommand("TYPE 1500");
    canvas.ProcessCommand("KEYIN ENTER");  // stays with the number field
    EXPECT_EQ(std::vector<int>{2}, canvas.results);
    canvas.ProcessCommand("KEYIN TAB");
    canvas.ProcessCommand("KEYIN ENTER");
    EXPECT_EQ((std::vector<int>{2, 7}), canvas.results);
    EXPECT_EQ(std::vector<double>{1500.0}, canvas.numbers);

    WzGuiInputNumberDialog cancelled;
    cancelled.Make(1.0, 0, L"T", L"M", L"L", L"OK", L"Cancel", 7, 8);
    canvas.AttachModalDialog(&cancelled);
    canvas.ProcessCommand("KEYIN ESC");
    EXPECT_EQ((std::vector<int>{2, 7, 8}), canvas.results);
    EXPECT_EQ(nullptr, canvas.GetModalDialog());
}

}  // namespace
