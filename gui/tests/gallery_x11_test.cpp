#include "platform/tests/x11_support.h"

#include <X11/keysym.h>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>

#include "base/tests/kxrecordingoutput.h"
#include "gui/tests/gui_support.h"
#include "gui/wzguidialog.h"
#include "gui/wzguifiledialog.h"
#include "gui/wzguirealfiledialog.h"
#include "platform/wzkeycode.h"
#include "platform/wzwindow.h"
#include "render/kxglslcpp.h"
#include "render/kxglslsharedrenderer.h"
#include "render/tests/render_support.h"
#include "os/tests/ostest_support.h"

namespace {

const char *const galleryTitle = "GUI gallery test";
const int galleryWidth = 560, galleryHeight = 400;

// A list box with a selection and a scroll bar, a drop-down list shown open, a tree with
// an open and a closed branch, a full colour palette and a compact one, a number box, a
// slider and a tab control of two pages.
class GalleryDialog : public WzGuiDialog {
public:
    void Make(void)
    {
        Initialize();
        SetTopLeftCorner(8, 8);
        SetTextMessage("Gallery");
        static const char *const fruit[] = {"apple", "banana", "cherry", "date", "elder", "fig", "grape", "kiwi"};
        list = AddListBox(MakeIdent("list"), 0, "Fruit", 8, fruit, 5, 10, KXTRUE);
        list->Select(2);
        list->SetDirectoryFlag(0, KXTRUE);
        tree = AddTreeControl(MakeIdent("tree"), 0, 7, 12, KXFALSE);
        const WzGuiTreeControlNode *open = tree->AddTextChild(tree->GetRoot(), "open");
        tree->AddTextChild(open, "leaf 1");
        tree->SelectNode(tree->AddTextChild(open, "leaf 2"));
        const WzGuiTreeControlNode *closed = tree->AddTextChild(tree->GetRoot(), "closed");
        tree->AddTextChild(closed, "hidden");
        tree->OpenNode(open);
        static const char *const sizes[] = {"small", "medium", "large"};
        drop = AddDropList(MakeIdent("size"), 0, "Size", 3, sizes, 3, 8, 10, KXTRUE);
        drop->Select(1);
        palette = AddColorPalette(MakeIdent("colour"), 0, "Colour", 200, 100, 50, 5, KXTRUE, KXTRUE);
        compact = AddCompactColorPalette(MakeIdent("tint"), 0, "Tint", 0, 160, 80, KXFALSE);
        AddNumberBox(MakeIdent("count"), 0, "Count", 6, 42, 0, 99, 1, KXTRUE);
        AddHorizontalSlider(MakeIdent("level"), 0, 12, 0.0, 1.0, KXFALSE)->SetPosition(0.25);
        WzGuiTabControl *tabs = AddTabControl(0, 0, KXFALSE);
        const int first = AddTab(tabs, "One"), second = AddTab(tabs, "Two");
        BeginAddTabItem(tabs, first);
        AddStaticText(0, 0, "page one", KXTRUE);
        EndAddTabItem();
        BeginAddTabItem(tabs, second);
        AddStaticText(0, 0, "page two", KXTRUE);
        EndAddTabItem();
        tabs->SelectFirstTab();
        Fit();
    }
    WzGuiListBox *list;
    WzGuiTreeControl *tree;
    WzGuiDropList *drop;
    WzGuiColorPalette *palette, *compact;
};

class GalleryX11Test : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenTestWindowWithSharedRenderers(galleryTitle); }
    static void TearDownTestSuite() { CloseTestWindowWithSharedRenderers(); }
    void SetUp() override
    {
        ASSERT_NE(nullptr, KxGLSLSharedPlain2DRenderer());
        UseWindowPixelDrawing();
    }
    void TearDown() override { UseGuiScheme(0); }
    void Draw(int scheme)
    {
        UseGuiScheme(scheme);
        dlg.Make();
        const WzVec2i face = dlg.drop->GetCenter();
        dlg.drop->LButtonDown(face.x, face.y);  // open: the pop-up is drawn over everything
        ClearDrawing(0, 0, 0, 1);
        dlg.Show(nullptr);
    }
    X11TestClient client;
    GalleryDialog dlg;
};

TEST_F(GalleryX11Test, TheGalleryMatchesItsReferenceInBothStyles)
{
    const struct {
        int scheme;
        const char *reference;
    } styles[] = {{0, "gui_gallery_plain"}, {1, "gui_gallery_rounded"}};
    for (const auto &style : styles) {
        Draw(style.scheme);
        ASSERT_EQ(KXTRUE, dlg.drop->IsOpen());
        ASSERT_LE(dlg.GetLeftX() + dlg.GetWidth(), galleryWidth);
        ASSERT_LE(dlg.GetTopY() + dlg.GetHeight(), galleryHeight);
        EXPECT_TRUE(MatchesReferenceIn(ReadDrawnPixels(0, 0, galleryWidth, galleryHeight), KX_TEST_DATA_DIR, style.reference, 8));
        // The palette's swatch shows its colour.
        int x0, y0, x1, y1;
        dlg.palette->GetColorRect(x0, y0, x1, y1);
        EXPECT_TRUE(PixelNear(DrawnPixel((x0 + x1) / 2, galleryHeight - 1 - (y0 + y1) / 2), Rgba{200, 100, 50, 255}, 2)) << style.reference;
    }
}


// The file dialog over the gallery: it lists a directory of its own and an ESC typed into
// the window, fed to the dialogs as the menu step feeds keys, cancels it.
TEST_F(GalleryX11Test, TheFileDialogListsADirectoryAndEscapeCancelsIt)
{
    const KxTestDir tmp;
    const std::string dir = tmp.Path();
    for (const char *f : {"alpha.png", "beta.png", "notes.txt"}) {
        FILE *fp = fopen((dir + "/" + f).c_str(), "w");
        ASSERT_NE(nullptr, fp);
        fclose(fp);
    }
    ASSERT_EQ(0, mkdir((dir + "/pictures").c_str(), 0755));
    dlg.Make();
    WzGuiFileDialog files;
    files.title.Set(L"Open picture");
    files.fileExtensionArray.AppendItem(KxWString(L".png"));
    KxWString start;
    start.SetUTF8String((dir + "/").c_str());
    files.defaultFileName = start;
    dlg.AttachModalDialog(&files);
    {
        KxRecordingOutput quiet;
        ClearDrawing(0, 0, 0, 1);
        dlg.Show(nullptr);  // the first drawing starts the browser
    }
    WzGuiRealFileDialog *browser = files.GetBrowser();
    ASSERT_EQ(browser, files.GetModalDialog());
    const WzGuiListBox *list = browser->GetFileListBox();
    ASSERT_EQ(4, list->GetNumChoice());  // "..", pictures, alpha.png, beta.png
    KxString entry;
    list->GetString(entry, 1);
    EXPECT_STREQ("pictures", entry.Txt());
    ClearDrawing(0, 0, 0, 1);
    dlg.Show(nullptr);
    // The browser is opaque and drawn over the veiled gallery: its background shows at its corner.
    ASSERT_LT(browser->GetTopY() + 3, galleryHeight);
    EXPECT_TRUE(PixelNear(DrawnPixel(browser->GetLeftX() + 3, galleryHeight - 1 - browser->GetTopY() - 3), Rgba{51, 51, 204, 255}, 2))
        << browser->GetLeftX() << " " << browser->GetTopY() << " " << browser->GetWidth() << " " << browser->GetHeight();

    const Window window = client.FindWindow(galleryTitle);
    ASSERT_NE(0u, window);
    client.SendKey(window, XK_Escape, true, 0);
    client.SendKey(window, XK_Escape, false, 0);
    client.DeliverToWindowLayer();
    for (int key = WzInkey(); key != WZKEY_NULL; key = WzInkey()) {
        dlg.KeyIn(key, KXFALSE, KXFALSE, KXFALSE);
    }
    EXPECT_EQ(nullptr, dlg.GetModalDialog());
    EXPECT_EQ(0, files.GetResult());
    EXPECT_EQ(KXERR, files.selectResult);
}

}  // namespace
