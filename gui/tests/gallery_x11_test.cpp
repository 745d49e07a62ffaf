#include "platform/tests/x11_support.h"

#include <X11/keysym.h>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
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

// A font of 8 × 12 cells whose underscore fills the cell's bottom row (row 0 of a bitmap),
// as the program's fonts draw it; every other glyph but the blank is a block well inside
// its cell.
class UnderscoreFont : public KxFontRenderer {
public:
    static const int cellWidth = 8, cellHeight = 12;
    KXRESULT RequestDefaultFontWithPixelHeight(unsigned int) override { return KXOK; }
    KXRESULT RenderString(KxBitmap &bmp, const wchar_t *text, const KxColor &fg, const KxColor &bg) const override
    {
        const int n = (int)wcslen(text);
        bmp.PrepareBitmap(n * cellWidth, cellHeight);
        for (int i = 0; i < n; ++i) {
            for (int y = 0; y < cellHeight; ++y) {
                for (int x = 0; x < cellWidth; ++x) {
                    const bool inked = (text[i] == L'_') ? (y == 0) : (text[i] != L' ' && 3 <= y && y <= 9 && 1 <= x && x <= 6);
                    const KxColor &c = (inked ? fg : bg);
                    bmp.SetRGBA(i * cellWidth + x, y, (unsigned char)c.Ri(), (unsigned char)c.Gi(), (unsigned char)c.Bi(), inked ? 255 : 0);
                }
            }
        }
        return KXOK;
    }
    KXRESULT GetTightRenderSize(int &w, int &h, const wchar_t *text) const override
    {
        w = (int)wcslen(text) * cellWidth;
        h = cellHeight;
        return KXOK;
    }
};

// A list of names with underscores in their glyphs' bottom row, four of eight shown.
class FieldListDialog : public WzGuiDialog {
public:
    void Make(void)
    {
        Initialize();
        SetTopLeftCorner(8, 8);
        static const char *const names[] = {"F-15C_EAGLE", "AOMORI_RACE", "ATSUGI_AIRBASE", "HEATHROW", "A_1", "B_2", "C_3", "D_4"};
        list = AddListBox(MakeIdent("list"), 0, "Field", 8, names, 4, 16, KXTRUE);
        Fit();
    }
    WzGuiListBox *list;
};

// A pixel by window coordinates (rows from the top).
Rgba WindowPixel(int x, int y)
{
    return DrawnPixel(x, galleryHeight - 1 - y);
}

Rgba RgbaOf(const KxColor &c)
{
    return Rgba{c.Ri(), c.Gi(), c.Bi(), 255};
}

bool Near(const Rgba &a, const Rgba &b)
{
    return abs(a.r - b.r) <= 2 && abs(a.g - b.g) <= 2 && abs(a.b - b.b) <= 2;
}

// An entry holds the font's whole cell: every row of the selected entry's cell, the
// underscores' bottom row among them, shows the highlight at the list's right edge (where no
// glyph reaches), no other entry's cell shows it, and the selected entry's underscore is
// drawn in its own colour there. Scrolled down by one entry, nothing of the entry above the
// view (its underscore) shows above the view's top.
TEST_F(GalleryX11Test, AListEntryHoldsTheFontsWholeCell)
{
    const struct {
        int scheme;
        const char *reference;
    } styles[] = {{0, nullptr}, {1, "gui_list_underscores_rounded"}};
    UnderscoreFont font;
    const struct FontInUse {
        explicit FontInUse(KxFontRenderer *f) { WzGuiObject::defUnicodeRenderer = f; }
        ~FontInUse() { WzGuiObject::defUnicodeRenderer = nullptr; }
    } inUse(&font);
    FieldListDialog fields;
    for (const auto &style : styles) {
        UseGuiScheme(style.scheme);
        fields.Make();
        WzGuiListBox *const list = fields.list;
        list->Select(2);
        ClearDrawing(0, 0, 0, 1);
        fields.Show(nullptr);
        const int cw = UnderscoreFont::cellWidth, ch = UnderscoreFont::cellHeight;
        int cx0, cy0, cx1, cy1, sx0, sy0, sx1, sy1;
        list->GetChoiceRect(cx0, cy0, cx1, cy1);
        list->GetScrollBarRect(sx0, sy0, sx1, sy1);
        const int clear = sx0 - 2;  // right of every name, left of the scroll bar
        const Rgba highlight = RgbaOf(WzGuiObject::defListActiveBgCol), ink = RgbaOf(WzGuiObject::defListActiveFgCol);
        for (int i = 0; i < 4; ++i) {
            const int top = cy0 + list->GetVerticalLocation(i);
            EXPECT_EQ(ch, list->GetVerticalLocation(i + 1) - list->GetVerticalLocation(i)) << i;
            for (int y = top; y < top + ch; ++y) {
                EXPECT_EQ(i == 2, Near(highlight, WindowPixel(clear, y))) << "scheme " << style.scheme << " entry " << i << " row " << y - top;
            }
        }
        const int bottom = cy0 + list->GetVerticalLocation(3) - 1;  // "ATSUGI_AIRBASE": the underscore is its 7th glyph
        int underscore = 0;
        for (int x = cx0 + 6 * cw; x < cx0 + 7 * cw; ++x) {
            underscore += Near(ink, WindowPixel(x, bottom)) ? 1 : 0;
        }
        EXPECT_EQ(cw, underscore) << "scheme " << style.scheme;
        if (style.reference != nullptr) {
            EXPECT_TRUE(MatchesReferenceIn(ReadDrawnPixels(0, galleryHeight - fields.GetTopY() - fields.GetHeight(), fields.GetLeftX() + fields.GetWidth(),
                                                           fields.GetTopY() + fields.GetHeight()),
                                           KX_TEST_DATA_DIR, style.reference, 8));
        }

        list->SetShowTop(1);
        ClearDrawing(0, 0, 0, 1);
        fields.Show(nullptr);
        const Rgba above = WindowPixel(clear, cy0 - 1);
        for (int x = cx0; x < cx0 + 11 * cw; ++x) {  // under "F-15C_EAGLE"
            EXPECT_TRUE(Near(above, WindowPixel(x, cy0 - 1))) << "scheme " << style.scheme << " x " << x - cx0;
        }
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
