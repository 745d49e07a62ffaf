#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <sys/stat.h>

#include "app/tests/stderrcapture_support.h"
#include "os/tests/ostest_support.h"
#include "platform/tests/x11_support.h"
#include "platform/wzwindow.h"
#include "render/kxglslsharedrenderer.h"
#include "render/tests/render_support.h"
#include "vehicle/wzaircraftcarrierproperty.h"
#include "vehicle/wzgroundproperty.h"

namespace {

const char *const bridgeTitle = "Carrier bridge test";

// A red square of 0.8 m on each side, faced both ways so that it shows from either side,
// placed by its node 1 m to the right: 1.2 to 2.0 m right of and 0.2 to 1.0 m above the
// ship's reference point.
const char *const bridgeModel = "DYNAMODEL\nDNMVER 1\nPCK bridge.srf 15\nSURF\nV 0.2 0.2 0\nV 1.0 0.2 0\nV 1.0 1.0 0\nV 0.2 1.0 0\n"
                                "F\nC 255 0 0\nN 0 0 1\nV 0 1 2 3\nE\nF\nC 255 0 0\nN 0 0 -1\nV 3 2 1 0\nE\n"
                                "SRF bridge\nFIL bridge.srf\nCLA 0\nPOS 1 0 0 0 0 0\nEND\n";
const char *const zone = "SURF\nV -10 18 -100\nV 10 18 -100\nV 10 18 -60\nV -10 18 -60\nF\nV 0 1 2 3\nE\n";

KxWString Wide(const std::string &text)
{
    KxWString w;
    w.SetUTF8String(text.c_str());
    return w;
}

class CarrierBridgeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        OpenTestWindow(bridgeTitle);
        SetUpOrthographicSharedRenderers();  // 16 pixels a metre, the centre at (32, 32)
        glEnable(GL_DEPTH_TEST);
    }
    static void TearDownTestSuite()
    {
        KxGLSLDeleteSharedRenderer();
        WzCloseWindow();
    }
    void SetUp() override
    {
        ClearDrawing(0, 0, 0, 1);
        KxTestWriteFile(dir.Join("deck.srf"), zone);
        KxTestWriteFile(dir.Join("wire.srf"), zone);
        KxTestWriteFile(dir.Join("cat.srf"), zone);
        KxTestWriteFile(dir.Join("bridge.dnm"), bridgeModel);
        KxTestWriteFile(dir.Join("ship.car"), "deck.srf\nwire.srf\ncat.srf\nbridge.dnm\n");
        WzStderrCapture err;
        ASSERT_EQ(KXOK, ship.LoadAircraftCarrierProperty(Wide(dir.Path()).Txt(), Wide(dir.Join("ship.car")).Txt()));
        ASSERT_EQ("", err.Take());
        ship.SetPositionAndAttitude(KxVec3(300.0, 2.0, -120.0), KxAtt3(1.1, 0.0, 0.0));
    }

    // The view of a camera placed in ship axes at offset, turned by roll about the ship's forward axis.
    KxMatrix4x4 ViewFromShip(const KxVec3 &offset, double roll) const
    {
        KxVec3 cameraPos;
        ship.GetMatrix().Mul(cameraPos, offset, 1.0);
        KxAtt3 cameraAtt = ship.GetAttitude();
        cameraAtt.SetB(roll);
        KxMatrix4x4 view;
        view.MultiplyInverse(cameraPos, cameraAtt);
        return view;
    }

    KxTestDir dir;
    WzGroundProperty ship;
};

bool IsRed(const Rgba &p)
{
    return p.r > 50 && p.g < 30 && p.b < 30;
}

TEST_F(CarrierBridgeTest, TheBridgeIsDrawnWhereTheViewSeesTheShip)
{
    struct Case {
        const char *what;
        KxVec3 cameraOffset;  // ship axes
        double roll;
        int redX, redY, blackX, blackY;  // pixels from the bottom left
    };
    const Case cases[] = {
        {"camera at the ship's reference point", KxVec3(0.0, 0.0, 0.0), 0.0, 57, 41, 41, 41},
        {"camera one metre to the ship's right", KxVec3(1.0, 0.0, 0.0), 0.0, 41, 41, 57, 41},
        {"camera rolled upside down", KxVec3(0.0, 0.0, 0.0), M_PI, 6, 22, 57, 41},
    };
    const WzAircraftCarrierProperty &carrier = *ship.GetAircraftCarrierProperty();
    for (const Case &c : cases) {
        ClearDrawing(0, 0, 0, 1);
        carrier.DrawBridge(ViewFromShip(c.cameraOffset, c.roll));
        EXPECT_TRUE(IsRed(DrawnPixel(c.redX, c.redY))) << c.what;
        EXPECT_TRUE(PixelNear(DrawnPixel(c.blackX, c.blackY), Rgba{0, 0, 0, 255}, 0)) << c.what;
    }
}

// The wire of a ship at the origin from (-1.5, 0.53, 0) to (1.5, 0.53, 0), seen straight on:
// one white line through the pixel row 8 above the centre, drawn by the pass's one call.
TEST_F(CarrierBridgeTest, TheArrestingWireIsAWhiteLine)
{
    KxTestWriteFile(dir.Join("wired.car"), "deck.srf\nwire.srf\ncat.srf\nbridge.dnm\nARRESTINGWIRE -1.5m 0.53m 0m 1.5m 0.53m 0m\n");
    WzGroundProperty wired;
    WzStderrCapture err;
    ASSERT_EQ(KXOK, wired.LoadAircraftCarrierProperty(Wide(dir.Path()).Txt(), Wide(dir.Join("wired.car")).Txt()));
    wired.SetPositionAndAttitude(KxVec3(0.0, 0.0, 0.0), KxAtt3(0.0, 0.0, 0.0));

    WzAircraftCarrierProperty::BeginDrawArrestingWire();
    WzAircraftCarrierProperty::EndDrawArrestingWire();  // no carrier: nothing shows
    EXPECT_TRUE(PixelNear(DrawnPixel(32, 40), Rgba{0, 0, 0, 255}, 0));

    WzAircraftCarrierProperty::BeginDrawArrestingWire();
    wired.GetAircraftCarrierProperty()->DrawArrestingWire();
    WzAircraftCarrierProperty::EndDrawArrestingWire();
    for (const int x : {12, 32, 52}) {
        EXPECT_TRUE(PixelNear(DrawnPixel(x, 40), Rgba{255, 255, 255, 255}, 0)) << "on the wire at x " << x;
        EXPECT_TRUE(PixelNear(DrawnPixel(x, 36), Rgba{0, 0, 0, 255}, 0)) << "below it at x " << x;
    }
    EXPECT_TRUE(PixelNear(DrawnPixel(4, 40), Rgba{0, 0, 0, 255}, 0)) << "beyond its end";

    ClearDrawing(0, 0, 0, 1);
    WzAircraftCarrierProperty::BeginDrawArrestingWire();
    WzAircraftCarrierProperty::EndDrawArrestingWire();
    EXPECT_TRUE(PixelNear(DrawnPixel(32, 40), Rgba{0, 0, 0, 255}, 0)) << "a pass never draws what an earlier one appended";
}

}  // namespace
