// The building blocks of the models: numbers as written, faces turned outward whatever the
// order of their corners, corners shared between faces, and a dynamic model text that the
// simulator's reader takes with its classes, states, placements and links.
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/kxtextinputstream.h"
#include "base/tests/kxrecordingoutput.h"
#include "render/kxshelldnmcontainer.h"
#include "shell/kxshell.h"
#include "tools/datagen/dgmesh.h"

namespace {

TEST(DatagenNumber, WritesFourDecimalsWithoutTrailingZerosOrNegativeZero)
{
    const struct {
        double v;
        const char *text;
    } cases[] = {{0.0, "0"}, {-0.0, "0"}, {1.5, "1.5"}, {-0.25, "-0.25"}, {3.0, "3"}, {-1e-6, "0"}, {12.34567, "12.3457"}, {-19.0, "-19"}, {100.0, "100"}};
    for (const auto &c : cases) {
        EXPECT_EQ(c.text, KxDatagenNumber(c.v)) << c.v;
    }
}

// A mesh text read back as the collision reader reads it.
KxShell ReadBack(const std::string &srf)
{
    KxShell shell;
    FILE *fp = fmemopen((void *)srf.data(), srf.size(), "r");
    EXPECT_NE(nullptr, fp);
    if (fp != nullptr) {
        EXPECT_EQ(KXOK, shell.LoadSrf(fp));
        fclose(fp);
    }
    return shell;
}

// Every face's stored normal points away from the centre of the solid.
int CountInwardFaces(const KxShell &shell, const KxVec3 &centre)
{
    int inward = 0;
    for (KxShell::PolygonHandle plHd : shell.AllPolygon()) {
        int n = 0;
        const KxShell::VertexHandle *vtHd = nullptr;
        shell.GetPolygon(n, vtHd, plHd);
        KxVec3 c(0.0, 0.0, 0.0);
        for (int i = 0; i < n; ++i) {
            KxVec3 p;
            shell.GetVertexPosition(p, vtHd[i]);
            c += p / (double)n;
        }
        inward += ((c - centre) * shell.GetNormal(plHd) <= 0.0) ? 1 : 0;
    }
    return inward;
}

TEST(DatagenMesh, SolidsFaceOutwardAndShareTheirCorners)
{
    KxRecordingOutput quiet;
    KxDatagenMesh box;
    box.AddBox(KxVec3(1.0, 2.0, 3.0), KxVec3(3.0, 3.0, 7.0), KxColor(1.0, 0.0, 0.0));
    KxShell boxShell = ReadBack(box.Srf());
    EXPECT_EQ(6, boxShell.GetNumPolygon());
    EXPECT_EQ(8, boxShell.GetNumVertex());
    EXPECT_EQ(0, CountInwardFaces(boxShell, KxVec3(2.0, 2.5, 5.0)));

    // Corners listed clockwise on one face and anticlockwise on the other still face out.
    const KxVec3 bottom[4] = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}};
    const KxVec3 top[4] = {{0, 1, 0}, {1, 1, 0}, {1, 1, 1}, {0, 1, 1}};
    const KxVec3 topReversed[4] = {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}};
    KxDatagenMesh hexa;
    hexa.AddHexahedron(bottom, top, KxColor(0.0, 1.0, 0.0));
    EXPECT_EQ(0, CountInwardFaces(ReadBack(hexa.Srf()), KxVec3(0.5, 0.5, 0.5)));

    // A pyramid made as a hexahedron whose top falls to one point over a corner: the top,
    // collapsed to a point, goes; the four sides become triangles.
    KxDatagenMesh pyramid;
    pyramid.AddHexahedron(bottom, topReversed, KxColor(0.0, 0.0, 1.0));
    KxShell pyramidShell = ReadBack(pyramid.Srf());
    EXPECT_EQ(5, pyramidShell.GetNumPolygon());
    EXPECT_EQ(5, pyramidShell.GetNumVertex());
    EXPECT_EQ(0, CountInwardFaces(pyramidShell, KxVec3(0.3, 0.2, 0.3)));

    KxDatagenMesh tube;
    tube.AddCylinder(KxVec3(0.0, 0.0, -2.0), KxVec3(0.0, 0.0, 2.0), 0.5, 8, KxColor(0.5, 0.5, 0.5));
    KxShell tubeShell = ReadBack(tube.Srf());
    EXPECT_EQ(10, tubeShell.GetNumPolygon());
    EXPECT_EQ(16, tubeShell.GetNumVertex());
    EXPECT_EQ(0, CountInwardFaces(tubeShell, KxVec3(0.0, 0.0, 0.0)));
    EXPECT_EQ("", quiet.Take());
}

TEST(DatagenMesh, BrightFacesAreWrittenAsSuch)
{
    KxDatagenMesh light;
    light.AddBox(KxVec3(0.0, 0.0, 0.0), KxVec3(0.1, 0.1, 0.1), KxColor(1.0, 1.0, 1.0), true);
    const std::string srf = light.Srf();
    size_t nBright = 0;
    for (size_t at = srf.find("\nB\n"); at != std::string::npos; at = srf.find("\nB\n", at + 1)) {
        ++nBright;
    }
    EXPECT_EQ(6u, nBright);
}

TEST(DatagenDnm, TheReaderTakesTheTreeWithItsClassesStatesAndPlacements)
{
    KxDatagenMesh part;
    part.AddBox(KxVec3(-1.0, -1.0, -1.0), KxVec3(1.0, 1.0, 1.0), KxColor(1.0, 1.0, 1.0));
    KxDatagenDnm dnm;
    const int body = dnm.AddNode("body", part, -1);
    const int flap = dnm.AddMovingNode("flap", part, 5, KxVec3(0.5, 0.0, -1.0), body);
    KxDatagenDnm::State rest, down;
    down.att = KxVec3(0.0, 3.14159265358979323846 / 4.0, 0.0);
    down.shown = false;
    dnm[flap].states = {rest, down};
    const int prop = dnm.AddNode("prop", part, 24);
    dnm[prop].hasAxis = true;
    dnm[prop].axis = KxVec3(0.0, 0.0, 1.0);

    std::vector<std::string> lines;  // the text as the reader's lines
    std::istringstream split(dnm.Text());
    for (std::string line; std::getline(split, line);) {
        lines.push_back(line);
    }
    std::vector<const char *> texts;
    for (const std::string &line : lines) {
        texts.push_back(line.c_str());
    }
    texts.push_back(nullptr);
    KxTextMemoryInputStream in(texts.data());
    KxRecordingOutput output;
    KxShellDnmContainer model;
    ASSERT_EQ(KXOK, model.LoadDnm(in, nullptr));
    EXPECT_EQ("", output.Take());
    ASSERT_EQ(2, model.GetRootNodeList().GetN());  // the flap hangs under the body
    const KxShellDnmContainer::Node &bodyNode = *model.GetRootNodeList()[0];
    ASSERT_EQ(1, bodyNode.children.GetN());
    const KxShellDnmContainer::Node &flapNode = *bodyNode.children[0];
    EXPECT_STREQ("flap", flapNode.nodeName.Txt());
    EXPECT_EQ(5, flapNode.classId);
    EXPECT_EQ(6, flapNode.GetNumPolygon());
    EXPECT_DOUBLE_EQ(0.5, flapNode.pos.x);
    EXPECT_DOUBLE_EQ(-1.0, flapNode.cnt.z);
    ASSERT_EQ(2, flapNode.stateArray.GetN());
    EXPECT_NEAR(3.14159265358979323846 / 4.0, flapNode.stateArray[1].att.p(), 1e-4);
    EXPECT_EQ(KXFALSE, flapNode.stateArray[1].IsShown());
    EXPECT_EQ(KXTRUE, flapNode.stateArray[0].IsShown());
    const KxShellDnmContainer::Node &propNode = *model.GetRootNodeList()[1];
    EXPECT_EQ(24, propNode.classId);
    EXPECT_DOUBLE_EQ(1.0, propNode.axs.z);
}

}  // namespace
