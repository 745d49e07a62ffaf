#include "platform/tests/x11_support.h"

#include <string>

#include "base/tests/kxrecordingoutput.h"
#include "gui/wzguidialog.h"
#include "platform/wzwindow.h"
#include "render/kxglslcpp.h"
#include "render/kxglslsharedrenderer.h"
#include "render/tests/render_support.h"

namespace {

const char *const title = "GUI gallery test";
const int width = 480, height = 320;

// A list box with a selection and a scroll bar, a drop-down list shown open, a tree with
// an open and a closed branch, a full colour palette and a compact one.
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
        Fit();
    }
    WzGuiListBox *list;
    WzGuiTreeControl *tree;
    WzGuiDropList *drop;
    WzGuiColorPalette *palette, *compact;
};

class GalleryX11Test : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        OpenTestWindow(title);
        KxRecordingOutput quiet;
        KxGLSLRenderer::CreateSharedRenderer();
    }
    static void TearDownTestSuite()
    {
        KxGLSLRenderer::DeleteSharedRenderer();
        WzCloseWindow();
    }
    void SetUp() override
    {
        ASSERT_NE(nullptr, KxGLSLSharedPlain2DRenderer());
        UseWindowPixelDrawing();
    }
    void TearDown() override
    {
        WzGuiObject::scheme = 0;
        WzGuiObject::defRoundRadius = 0.0;
    }
    void Draw(int scheme)
    {
        WzGuiObject::scheme = scheme;
        WzGuiObject::defRoundRadius = (scheme == 1 ? 6.0 : 0.0);
        dlg.Make();
        const WzVec2i face = dlg.drop->GetCenter();
        dlg.drop->LButtonDown(face.x, face.y);  // open: the pop-up is drawn over everything
        ClearDrawing(0, 0, 0, 1);
        dlg.Show(nullptr);
    }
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
        ASSERT_LE(dlg.GetLeftX() + dlg.GetWidth(), width);
        ASSERT_LE(dlg.GetTopY() + dlg.GetHeight(), height);
        EXPECT_TRUE(MatchesReferenceIn(ReadDrawnPixels(0, 0, width, height), KX_TEST_DATA_DIR, style.reference, 8));
        // The palette's swatch shows its colour.
        int x0, y0, x1, y1;
        dlg.palette->GetColorRect(x0, y0, x1, y1);
        EXPECT_TRUE(PixelNear(DrawnPixel((x0 + x1) / 2, height - 1 - (y0 + y1) / 2), Rgba{200, 100, 50, 255}, 2)) << style.reference;
    }
}

}  // namespace
