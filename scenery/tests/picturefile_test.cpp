/*
 * Tests reading and writing of Kx2DDrawing as picture text. The reading tests put lines into a
 * KxTextFile or a memory stream, call LoadPc2 and look at the elements in list order; the writing
 * tests collect the lines of SavePc2 and compare them. A round trip through a real file joins the
 * two and allows for the decimals lost in writing. Messages to the user are caught with
 * KxRecordingOutput, which has to be created before the call under test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "base/kxtextinputstream.h"
#include "base/kxtextmemoryoutputstream.h"
#include "base/tests/kxrecordingoutput.h"
#include "scenery/kx2ddrawing.h"
#include "scenery/kxtextfile.h"

namespace {

typedef Kx2DDrawingElement E;

void FillPicture(KxTextFile &file, const std::vector<std::string> &lines)
{
    file.Initialize();
    file.fileName.Set("sign.pc2");
    for (const std::string &l : lines) {
        file.CreateNewLine()->value.Set(l.c_str());
    }
}

// The pointers lead into the drawing's own list, so they must not be used after the drawing is
// changed or gone. The order is that of the list.
std::vector<const E *> Elements(const Kx2DDrawing &d)
{
    std::vector<const E *> v;
    for (const Kx2DDrawing::ElemItem *i = d.FindNextElem(nullptr); i != nullptr; i = d.FindNextElem(i)) {
        v.push_back(&i->value);
    }
    return v;
}

std::vector<std::string> Written(const Kx2DDrawing &d)
{
    KxTextMemoryOutputStream out;
    // Expects success even when an element has been skipped; WriterFormat relies on that for its
    // unknown type.
    EXPECT_EQ(KXOK, d.SavePc2(out));
    std::vector<std::string> lines;
    for (long long i = 0; i < out.GetNumLine(); ++i) {
        lines.push_back(out[i].Txt());
    }
    if (!lines.empty() && lines.back().empty()) {
        lines.pop_back();  // the stream's open line after the last line feed
    }
    return lines;
}

}  // namespace

TEST(PictureFile, ReadsEveryKeywordOfAnElement)
{
    KxTextFile file;
    // The two VER lines show that a space or a comma may separate the numbers. The quotes around
    // the label are not stored, but the space inside it is.
    FillPicture(file, {"Pict2", "GQS", "DST 1500.5", "COL 10 20 30", "CL2 40 50 300", "VER 1.5 2.5", "VER 3,4", "TXL \"runway lights\"", "TXC 0.25 0.75",
                       "SPEC TRUE", "ENDO", "ENDPICT"});
    Kx2DDrawing d;
    KxRecordingOutput rec;
    ASSERT_EQ(KXOK, d.LoadPc2(file));
    EXPECT_EQ("", rec.Text());
    const std::vector<const E *> e = Elements(d);
    ASSERT_EQ(1u, e.size());
    EXPECT_EQ(E::GQS, e[0]->GetElemType());
    EXPECT_EQ(1500.5, e[0]->VisibleDist());
    EXPECT_EQ(20, e[0]->GetColor().Gi());
    EXPECT_EQ(255, e[0]->GetSecondColor().Bi());  // clamped
    EXPECT_EQ(40, e[0]->GetSecondColor().Ri());
    ASSERT_EQ(2, e[0]->GetPointList().GetN());
    EXPECT_EQ(3.0, e[0]->GetPointList()[1].x);
    EXPECT_EQ(4.0, e[0]->GetPointList()[1].y);
    EXPECT_STREQ("runway lights", e[0]->texLabel);
    ASSERT_EQ(1, e[0]->GetTexCoordArray().GetN());
    EXPECT_EQ(0.75, e[0]->GetTexCoordArray()[0].y);
    EXPECT_EQ(KXTRUE, e[0]->GetSpecular());
    EXPECT_EQ(3.0, d.bbx[1].x);  // boxes made at the end
    // The lowest vertex has x = 1.5, yet the drawing's box is expected to begin at 0. An element's
    // own box begins at its lowest point, as the test of refused coordinates shows.
    EXPECT_EQ(0.0, d.bbx[0].x);
}

TEST(PictureFile, ReaderIgnoresWhatIsOutOfPlace)
{
    // The vectors after lines run in parallel, with one entry for each element expected. A polygon
    // of four corners is read back as two triangles, hence TRI with 6 points, while one of three
    // corners stays PLG. In the case without ENDO, the words PST and ENDPICT are passed over
    // inside the polyline and its five VER lines all count, including the one after ENDPICT.
    struct Case {
        const char *what;
        std::vector<std::string> lines;
        std::vector<E::OBJTYPE> kinds;
        std::vector<long> points;
        std::vector<KXBOOL> convex;
        // Held as int because a word that is neither true nor false is stored as 2; SPEC with no
        // word at all gives KXFALSE.
        std::vector<int> specular;
    } cases[] = {
        {"lower-case keywords", {"pict2", "pll", "ver 1 1", "ver 2 2", "endo", "endpict"}, {E::PLL}, {2}, {KXTRUE}, {KXFALSE}},
        {"points before any element", {"Pict2", "VER 5 5", "PST", "VER 1 1", "ENDO", "ENDPICT"}, {E::PST}, {1}, {KXTRUE}, {KXFALSE}},
        {"comment and unknown words",
         {"# drawn by hand", "Pict2", "WHAT 1 2", "PST", "# VER inside", "COLOUR 1 2 3", "VER 1 1", "ENDO", "ENDPICT"},
         {E::PST},
         {1},
         {KXTRUE},
         {KXFALSE}},
        // without ENDO the element keeps its convexity from creation and takes every later line
        {"element without its end",
         {"Pict2", "PLL", "VER 0 0", "VER 2 1", "PST", "VER 0 2", "VER 1 1", "ENDPICT", "VER 9 9"},
         {E::PLL},
         {5},
         {KXTRUE},
         {KXFALSE}},
        {"lines after the end are ignored", {"Pict2", "PST", "VER 1 1", "ENDO", "ENDPICT", "TRI", "VER 1 1", "ENDO"}, {E::PST}, {1}, {KXTRUE}, {KXFALSE}},
        {"concave polyline and specular words",
         {"Pict2", "PLL", "VER 0 0", "VER 2 1", "VER 0 2", "VER 1 1", "SPEC maybe", "ENDO", "LSQ", "SPEC", "ENDO", "QDR", "SPEC false", "ENDO", "ENDPICT"},
         {E::PLL, E::LSQ, E::QDR},
         {4, 0, 0},
         {KXFALSE, KXTRUE, KXTRUE},
         {2, KXFALSE, KXFALSE}},
        {"polygon triangulated on reading",
         {"Pict2", "PLG", "VER 0 0", "VER 4 0", "VER 4 4", "VER 0 4", "ENDO", "PLG", "VER 0 0", "VER 1 0", "VER 0 1", "ENDO", "ENDPICT"},
         {E::TRI, E::PLG},
         {6, 3},
         {KXTRUE, KXTRUE},
         {KXFALSE, KXFALSE}},
        {"header inside an element", {"Pict2", "APL", "PICT2", "VER 1 2", "ENDO"}, {E::APL}, {1}, {KXTRUE}, {KXFALSE}},
    };
    for (const Case &c : cases) {
        KxTextFile file;
        FillPicture(file, c.lines);
        Kx2DDrawing d;
        ASSERT_EQ(KXOK, d.LoadPc2(file)) << c.what;
        const std::vector<const E *> e = Elements(d);
        // Must stop the test on a mismatch, because the loop indexes the expected vectors by the
        // elements found.
        ASSERT_EQ(c.kinds.size(), e.size()) << c.what;
        for (size_t i = 0; i < e.size(); ++i) {
            EXPECT_EQ(c.kinds[i], e[i]->GetElemType()) << c.what << " " << i;
            EXPECT_EQ(c.points[i], (long)e[i]->GetPointList().GetN()) << c.what << " " << i;
            EXPECT_EQ(c.convex[i], e[i]->IsConvex()) << c.what << " " << i;
            EXPECT_EQ(c.specular[i], (int)e[i]->GetSpecular()) << c.what << " " << i;
        }
        // The reading state has to be cleared even when the text ends inside an element, or the
        // next load into this drawing would carry on with the old one.
        EXPECT_EQ(0, d.pc2State) << c.what;
        EXPECT_EQ(nullptr, d.pc2Element) << c.what;
    }
}

TEST(PictureFile, RefusesCoordinatesThatAreNotFinite)
{
    // 1e3000 is beyond the range of a double and turns into infinity, so it has to be refused just
    // like a written inf.
    const char *const badLines[] = {"VER nan 0", "VER 0 inf", "VER 1e3000 0", "VER 0 -1e3000", "TXC nan 0.5", "TXC 0.5 -inf"};
    for (const char *bad : badLines) {
        KxTextFile file;
        // The bad line is the fifth, matching the number in the message, which counts from 1. Good
        // lines stand on both sides of it to show that reading goes on.
        FillPicture(file, {"Pict2", "PLL", "VER 1 0", "TXC 0 0", bad, "VER 2 3", "TXC 1 1", "ENDO", "ENDPICT"});
        Kx2DDrawing d;
        KxRecordingOutput rec;
        ASSERT_EQ(KXOK, d.LoadPc2(file)) << bad;
        EXPECT_EQ(std::string("sign.pc2 line 5: a coordinate is not a finite number; the line is ignored.\n") + bad + "\n", rec.Text()) << bad;
        const std::vector<const E *> e = Elements(d);
        ASSERT_EQ(1u, e.size()) << bad;
        EXPECT_EQ(2, e[0]->GetPointList().GetN()) << bad;
        EXPECT_EQ(2, e[0]->GetTexCoordArray().GetN()) << bad;
        // Comparisons with NaN are false, so a single such point could spoil the box; here it must
        // span x from 1 to 2.
        EXPECT_EQ(1.0, e[0]->bbx[0].x) << bad;  // the box holds both points
        EXPECT_EQ(2.0, e[0]->bbx[1].x) << bad;
        EXPECT_EQ(3.0, e[0]->bbx[1].y) << bad;
    }
}

TEST(PictureFile, StreamStopsOneLineAfterTheEnd)
{
    std::vector<KxString> lines = {"Pict2", "PST", "VER 1 1", "ENDO", "ENDPICT", "TAKEN", "LEFT"};
    KxTextMemoryInputStream in(KxConstArrayMask<KxString>((long)lines.size(), lines.data()));
    Kx2DDrawing d;
    ASSERT_EQ(KXOK, d.LoadPc2(in));
    EXPECT_EQ(1, d.elemList.GetN());
    KxString next;
    // The reader takes one line past ENDPICT before it stops, so "TAKEN" is gone and the next line
    // is "LEFT". Whoever keeps more data behind a picture in the same stream loses that one line.
    ASSERT_NE(nullptr, in.Gets(next));
    EXPECT_STREQ("LEFT", next);
}

TEST(PictureFile, ReadingAddsToTheElementsHeld)
{
    KxTextFile file;
    FillPicture(file, {"Pict2", "PST", "VER 1 1", "ENDO", "ENDPICT"});
    Kx2DDrawing d;
    // LoadPc2 does not empty the drawing, so the same file read twice gives two elements. To
    // replace a picture, start from an empty drawing.
    d.LoadPc2(file);
    d.LoadPc2(file);
    EXPECT_EQ(2, d.elemList.GetN());
}

TEST(PictureFile, WriterFormat)
{
    Kx2DDrawing d;
    E &a = d.CreateElement(E::GQS)->value;
    a.visibleDist = 250.0;
    a.color.SetIntRGB(1, 2, 3);
    a.secondColor.SetIntRGB(4, 5, 6);
    a.pointList.AppendItem(KxVec2(1.234, -5.678));
    a.texLabel.Set("LIGHTS");
    a.texCoordArray.AppendItem(KxVec2(0.12345, 1.0));
    a.specular = KXTRUE;
    E &b = d.CreateElement(E::LSQ)->value;
    b.visibleDist = 1e-12;  // not above the tolerance: no DST line
    // Set to show that it is left out: the LSQ gets no CL2 line, while the GQS does.
    b.secondColor.SetIntRGB(9, 9, 9);
    b.specular = (KXBOOL)2;
    E &frozen = d.CreateElement(E::PST)->value;
    // A frozen element must leave no trace in the output, not even its type line.
    d.FreezeElement(frozen.listItem);
    // Distances and points are written with two decimals, so 1.234 becomes 1.23, and texture
    // coordinates with four. A specular value of 2 is written as UNKNOWNBOOL.
    const std::vector<std::string> expect = {
        "Pict2",     "GQS",  "DST 250.00", "COL 1 2 3", "CL2 4 5 6",        "VER 1.23 -5.68", "TXL \"LIGHTS\"", "TXC 0.1235 1.0000",
        "SPEC TRUE", "ENDO", "LSQ",        "COL 0 0 0", "SPEC UNKNOWNBOOL", "ENDO",           "ENDPICT"};
    EXPECT_EQ(expect, Written(d));

    b.elemType = (E::OBJTYPE)9;
    KxRecordingOutput rec;
    const std::vector<std::string> lines = Written(d);
    EXPECT_EQ("Unknown type object is included.\n", rec.Text());
    // The first ten lines are the header and the whole GQS element. The element of unknown type is
    // dropped entirely, with a message, and the end line is still written.
    std::vector<std::string> skipped(expect.begin(), expect.begin() + 10);
    skipped.push_back("ENDPICT");
    EXPECT_EQ(skipped, lines);
}

TEST(PictureFile, RoundTripKeepsPointsToTwoDecimals)
{
    // The fixed seed repeats the same numbers on every run with a given library, so a failure can
    // be reproduced.
    std::mt19937 gen(2415);
    std::uniform_real_distribution<double> coord(-5000.0, 5000.0), unit(0.0, 1.0);
    Kx2DDrawing d;
    for (int k = 0; k < 9; ++k) {
        E &e = d.CreateElement((E::OBJTYPE)k)->value;
        // With four or more corners a polygon would come back as triangles and the comparison of
        // types would fail.
        const int n = (E::PLG == k) ? 3 : 2 + k;  // a polygon of three points stays as it is
        for (int i = 0; i < n; ++i) {
            e.pointList.AppendItem(KxVec2(coord(gen), coord(gen)));
            e.texCoordArray.AppendItem(KxVec2(unit(gen), unit(gen)));
        }
        // The first element gets distance 0, for which no DST line is written, so the value an
        // element starts with on reading has to agree.
        e.visibleDist = 100.0 * k;
        e.color.SetIntRGB(k * 20, 255 - k, k);
        e.secondColor.SetIntRGB(k, k * 2, k * 3);
        e.specular = (k % 2 == 0) ? KXTRUE : KXFALSE;
        if (k % 3 == 0) {
            e.texLabel.Set("TEX");
        }
    }
    const std::string file = testing::TempDir() + "picturefile_roundtrip.pc2";
    const char *path = file.c_str();
    ASSERT_EQ(KXOK, d.SavePc2(path));
    Kx2DDrawing r;
    ASSERT_EQ(KXOK, r.LoadPc2(path));
    // Removed before the comparisons, because a failed ASSERT there leaves the test at once.
    remove(path);
    const std::vector<const E *> a = Elements(d), b = Elements(r);
    ASSERT_EQ(a.size(), b.size());
    for (size_t k = 0; k < a.size(); ++k) {
        EXPECT_EQ(a[k]->GetElemType(), b[k]->GetElemType()) << k;
        // Half a unit of the second decimal is the most that rounding can take away.
        EXPECT_NEAR(a[k]->VisibleDist(), b[k]->VisibleDist(), 0.005) << k;
        EXPECT_EQ(a[k]->GetColor().Ri(), b[k]->GetColor().Ri()) << k;
        EXPECT_EQ(a[k]->GetColor().Gi(), b[k]->GetColor().Gi()) << k;
        // The other types are written without their second colour, so there is nothing to compare
        // for them.
        if (E::GQS == a[k]->GetElemType()) {
            EXPECT_EQ(a[k]->GetSecondColor().Bi(), b[k]->GetSecondColor().Bi()) << k;
        }
        EXPECT_EQ(a[k]->GetSpecular(), b[k]->GetSpecular()) << k;
        EXPECT_STREQ(a[k]->texLabel, b[k]->texLabel) << k;
        ASSERT_EQ(a[k]->GetPointList().GetN(), b[k]->GetPointList().GetN()) << k;
        for (long i = 0; i < (long)a[k]->GetPointList().GetN(); ++i) {
            EXPECT_NEAR(a[k]->GetPointList()[i].x, b[k]->GetPointList()[i].x, 0.005 + 1e-9) << k << " " << i;
            EXPECT_NEAR(a[k]->GetPointList()[i].y, b[k]->GetPointList()[i].y, 0.005 + 1e-9) << k << " " << i;
            // Texture coordinates have four decimals, so the limit is 0.00005; the small addend
            // absorbs floating-point error.
            EXPECT_NEAR(a[k]->GetTexCoordArray()[i].x, b[k]->GetTexCoordArray()[i].x, 0.00005 + 1e-12) << k << " " << i;
        }
    }
}

TEST(PictureFile, FailedOpenWriteAndCloseAreReported)
{
    Kx2DDrawing d;
    EXPECT_EQ(KXERR, d.LoadPc2("/nonexistent-dir/none.pc2"));
    // A load that cannot open its file must leave the drawing as it was, here empty.
    EXPECT_EQ(0, d.elemList.GetN());
    E &e = d.CreateElement(E::PST)->value;
    e.pointList.AppendItem(KxVec2(1, 1));
    EXPECT_EQ(KXERR, d.SavePc2("/nonexistent-dir/out.pc2"));
    EXPECT_EQ(KXERR, d.SavePc2("/dev/full"));  // the data stays buffered until closing
}
