#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "app/tests/stderrcapture_support.h"
#include "base/kxtextinputstream.h"
#include "os/tests/ostest_support.h"
#include "platform/tests/x11_support.h"
#include "platform/wzwindow.h"
#include "render/kxglslsharedrenderer.h"
#include "render/tests/render_support.h"
#include "render/wzvisual.h"
#include "vehicle/tests/hardpoint_support.h"
#include "vehicle/wzairplaneproperty.h"
#include "weapon/wzweapon.h"
#include "weapon/wzweaponholder.h"

namespace {

const char *const title = "Airplane stores test";

// A square of 0.6 m about the origin in the x-y plane, faced both ways, in one colour (see
// through below an alpha of 255).
std::string Square(int r, int g, int b, int alpha = 255)
{
    const std::string a = (alpha < 255 ? " " + std::to_string(alpha) : std::string());
    const std::string c = "C " + std::to_string(r) + " " + std::to_string(g) + " " + std::to_string(b) + a + "\n";
    return "SURF\nV -0.3 -0.3 0\nV 0.3 -0.3 0\nV 0.3 0.3 0\nV -0.3 0.3 0\nF\n" + c + "N 0 0 1\nV 0 1 2 3\nE\nF\n" + c + "N 0 0 -1\nV 3 2 1 0\nE\nEND\n";
}

enum Colour { black, grey, red, green, blue, yellow, magenta };

bool Shows(const Rgba &p, Colour c)
{
    const bool r = p.r > 50, g = p.g > 50, b = p.b > 50;
    const bool r0 = p.r < 30, g0 = p.g < 30, b0 = p.b < 30;
    switch (c) {
    case black:
        return r0 && g0 && b0;
    case grey:
        return PixelNear(p, Rgba{128, 128, 128, 255}, 3);
    case red:
        return r && g0 && b0;
    case green:
        return r0 && g && b0;
    case blue:
        return r0 && g0 && b;
    case yellow:
        return r && g && b0;
    case magenta:
        return r && g0 && b;
    }
    return false;
}

// The built-in shapes written into a misc/ folder of our own and loaded from there: the
// AIM-9 on its pylon red, the coarse missile green, the flare pod blue, the fuel tank
// yellow and half see-through (drawn without blending, so as bright), every other shape white. The window shows -2 to 2 m in x and y, 16 pixels a
// metre, the origin at pixel (32, 32); the airplane sits at the origin, level.
class AirplaneStoresDrawing : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        OpenTestWindow(title);
        SetUpOrthographicSharedRenderers();
        glEnable(GL_DEPTH_TEST);
    }
    static void TearDownTestSuite()
    {
        WzWeaponHolder::FreeMissilePattern();
        KxGLSLDeleteSharedRenderer();
        WzCloseWindow();
    }
    void SetUp() override
    {
        WzWeaponHolder::FreeMissilePattern();
        ASSERT_EQ(0, mkdir(dir.Join("misc").c_str(), 0755));
        const char *const others[] = {"aim9",        "agm65",         "agm65s",           "bomb",    "rocket",        "rockets",     "agm_coarse",
                                      "bomb_coarse", "rocket_coarse", "aim120",           "aim120s", "aim120_coarse", "bomb250",     "bomb250_coarse",
                                      "bomb500hd",   "bomb500hds",    "bomb500hd_coarse", "aim9x",   "aim9xs",        "aim9x_coarse"};
        for (const char *name : others) {
            KxTestWriteFile(dir.Join(std::string("misc/") + name + ".srf"), Square(255, 255, 255));
        }
        KxTestWriteFile(dir.Join("misc/aim9s.srf"), Square(255, 0, 0));
        KxTestWriteFile(dir.Join("misc/aim_coarse.srf"), Square(0, 255, 0));
        KxTestWriteFile(dir.Join("misc/flarepod.srf"), Square(0, 0, 255));
        KxTestWriteFile(dir.Join("misc/fueltank.srf"), Square(255, 255, 0, 128));
        {
            KxTestCwdGuard cwd;
            ASSERT_EQ(0, chdir(dir.Path().c_str()));
            WzStderrCapture err;
            ASSERT_EQ(KXOK, WzWeaponHolder::LoadMissilePattern());
            ASSERT_EQ("", err.Take());
        }

        // Hard points: 0 AIM-9 up left, 1 flares up right, 2 a bomb in the bay below the
        // middle, 3 a fuel tank down right.
        const std::vector<std::vector<std::string>> points = {
            {"-1m", "1m", "0m", "AIM9"}, {"1m", "1m", "0m", "FLR"}, {"0m", "-1m", "0m", "B500", "$INTERNAL"}, {"1m", "-1m", "0m", "FUEL"}};
        for (const std::vector<std::string> &p : points) {
            ASSERT_EQ(KXOK, HardPoint(prop, p));
        }
        prop.AddWeaponToSlot(WZWEAPON_AIM9, 1);
        prop.AddWeaponToSlot(WZWEAPON_FLR, 10);
        prop.AddWeaponToSlot(WZWEAPON_B500, 1);
        prop.AddWeaponToSlot(WZWEAPON_FUEL, 300);
        prop.SetPositionAndAttitude(KxVec3(0.0, 0.0, 0.0), KxAtt3(0.0, 0.0, 0.0));

        const std::string magenta = Square(255, 0, 255);
        std::vector<std::string> lines;
        for (size_t at = 0, end; at < magenta.size(); at = end + 1) {
            end = magenta.find('\n', at);
            lines.push_back(magenta.substr(at, end - at));
        }
        std::vector<const char *> text;
        for (const std::string &l : lines) {
            text.push_back(l.c_str());
        }
        text.push_back(nullptr);
        KxTextMemoryInputStream in(text.data());
        own[WZWEAPON_AIM9].Load(in, nullptr);
        ASSERT_EQ(KXTRUE, own[WZWEAPON_AIM9].HasModel());
    }

    KxTestDir dir;
    WzAirplaneProperty prop;
    WzVisualDnm own[WzAirplaneProperty::numWeaponShapeKind];  // the type's own AIM-9 model, magenta
    const KxMatrix4x4 view{};                                 // the identity: the camera at the airplane
};

struct Spot {
    int x, y;  // pixels from the bottom left
    Colour colour;
};

TEST_F(AirplaneStoresDrawing, EachVisibleStoreShowsOnItsHardPoint)
{
    struct Case {
        const char *what;
        KXBOOL coarse;
        bool ownModels;
        std::vector<Spot> spots;
    };
    const Case cases[] = {
        {"built-in detailed shapes", KXFALSE, false, {{16, 48, red}, {48, 48, blue}, {32, 16, black}, {48, 16, yellow}, {32, 32, black}}},
        {"built-in coarse shapes", KXTRUE, false, {{16, 48, green}, {48, 48, blue}, {32, 16, black}, {48, 16, yellow}}},
        {"the type's own missile model", KXFALSE, true, {{16, 48, magenta}, {48, 48, blue}, {48, 16, yellow}}},
        {"coarse drawing passes over the type's models", KXTRUE, true, {{16, 48, green}, {48, 48, blue}}},
    };
    const KxMatrix4x4 projMat = OrthographicTestProjection();
    for (const Case &c : cases) {
        ClearDrawing(0, 0, 0, 1);
        prop.DrawOrdinanceVisual(c.coarse, c.ownModels ? own : nullptr, view, projMat, 3, nullptr);
        for (const Spot &s : c.spots) {
            const Rgba p = DrawnPixel(s.x, s.y);
            EXPECT_TRUE(Shows(p, s.colour)) << c.what << " at (" << s.x << ", " << s.y << "): " << p.r << " " << p.g << " " << p.b;
        }
    }
}

// Each pass of the frame draws the stores' polygons of its own kind, as the airplane's
// model does: the opaque pass the missile and the flare pod, the see-through pass the tank.
TEST_F(AirplaneStoresDrawing, EachPassDrawsTheStoresPolygonsOfItsKind)
{
    const struct {
        unsigned int flags;
        std::vector<Spot> spots;
    } cases[] = {
        {1u, {{16, 48, red}, {48, 48, blue}, {48, 16, black}}},
        {2u, {{16, 48, black}, {48, 48, black}, {48, 16, yellow}}},
        {3u, {{16, 48, red}, {48, 48, blue}, {48, 16, yellow}}},
    };
    const KxMatrix4x4 projMat = OrthographicTestProjection();
    for (const auto &c : cases) {
        ClearDrawing(0, 0, 0, 1);
        prop.DrawOrdinanceVisual(KXFALSE, nullptr, view, projMat, c.flags, nullptr);
        for (const Spot &s : c.spots) {
            const Rgba p = DrawnPixel(s.x, s.y);
            EXPECT_TRUE(Shows(p, s.colour)) << "flags " << c.flags << " at (" << s.x << ", " << s.y << "): " << p.r << " " << p.g << " " << p.b;
        }
    }
}

TEST_F(AirplaneStoresDrawing, TheShadowsFallWhereThePlaneMatrixPutsThem)
{
    // Flattened along the view: the shadows lie on the stores' own places, black on grey.
    const double flat[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    const KxMatrix4x4 projPlnMat(flat);
    const KxMatrix4x4 projMat = OrthographicTestProjection();
    ClearDrawing(0.5f, 0.5f, 0.5f, 1);
    prop.DrawOrdinanceShadow(KXFALSE, own, view, projMat, projPlnMat, nullptr);
    const Spot spots[] = {{16, 48, black}, {48, 48, black}, {48, 16, black}, {32, 16, grey}, {32, 32, grey}};
    for (const Spot &s : spots) {
        const Rgba p = DrawnPixel(s.x, s.y);
        EXPECT_TRUE(Shows(p, s.colour)) << "(" << s.x << ", " << s.y << "): " << p.r << " " << p.g << " " << p.b;
    }
}

}  // namespace
