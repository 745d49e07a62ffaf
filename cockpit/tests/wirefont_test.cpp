/*
 * Checks the stroke-font pattern table and the functions that turn text into line and triangle
 * vertices with one colour per vertex. The table tests read the stored integers with a small
 * parser of their own, so they do not lean on the builders. The build tests gather a build's
 * buffers in one struct, turn the floats back into points and compare these with coordinates
 * worked out by hand or with the plain form's output. The later tests cover trimming against a
 * polygon, and the Make functions, which must leave only the new text where the Add functions
 * append.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cockpit/wzwirefont.h"
#include "cockpit/wzwirefont_makebuf.h"

namespace {

// Absolute tolerance for each coordinate. The largest expected values are near 62, where
// neighbouring floats lie about 3.8e-6 apart, so even there a result may be off by two float
// steps.
const float fontTol = 1e-5f;

struct Point {
    float x, y, z;
};

// The four buffers of one build.
struct Buffers {
    // A line vertex and its colour are added to separate buffers, so the tests compare
    // GetNumElement of the two to see that they stay in step. The triangle pair works alike.
    KxGLVertexBuffer lineVtx, triVtx;
    KxGLColorBuffer lineCol, triCol;

    void Plain(const char *text, float x, float y, float z, float w, float h, KxColor c = KxWhite())
    {
        WzAddWireFontVertexBuffer(lineVtx, lineCol, triVtx, triCol, x, y, z, text, c, w, h);
    }
    void Matrix(const char *text, const KxMatrix4x4 &m, KxColor c = KxWhite()) { WzAddWireFontVertexBuffer(lineVtx, lineCol, triVtx, triCol, m, text, c); }
    // Builds at the origin with z 0.5, trimmed by the polygon. The bounding box starts from the
    // polygon's first point and grows over the rest, so the polygon must not be empty.
    void Trimmed(const char *text, float w, float h, KXSIDE side, const std::vector<KxVec2> &polygon)
    {
        KxVec2 mn = polygon[0], mx = polygon[0];
        for (const KxVec2 &p : polygon) {
            mn.Set(std::min(mn.x, p.x), std::min(mn.y, p.y));
            mx.Set(std::max(mx.x, p.x), std::max(mx.y, p.y));
        }
        WzAddWireFontVertexBuffer(lineVtx, lineCol, triVtx, triCol, 0.0f, 0.0f, 0.5f, text, KxWhite(), w, h, side,
                                  KxConstArrayMask<KxVec2>((long)polygon.size(), polygon.data()), KxRectTemplate<KxVec2>(mn, mx));
    }
    std::vector<Point> Lines() const { return Points(lineVtx); }
    std::vector<Point> Triangles() const { return Points(triVtx); }
    // Puts one vertex and one colour in each pair of buffers. A build that should add nothing can
    // then be caught clearing or overwriting what was there, which empty buffers would not show.
    void FillWithJunk()
    {
        lineVtx.Add(9.0f, 9.0f, 9.0f);
        lineCol.Add(KxRed());
        triVtx.Add(8.0f, 8.0f, 8.0f);
        triCol.Add(KxRed());
    }

    // GetN counts floats, not vertices, so six floats give two points. The loop condition leaves
    // out an incomplete triple at the end instead of reading past it.
    static std::vector<Point> Points(const KxGLVertexBuffer &b)
    {
        std::vector<Point> pts;
        for (long i = 0; i + 2 < b.GetN(); i += 3) {
            pts.push_back({b[i], b[i + 1], b[i + 2]});
        }
        return pts;
    }
};

// Copies the raw floats, for exact comparison and so that a state taken before a build is
// unaffected by it. It takes vertex and colour buffers, 2D or 3D.
std::vector<float> FontFloats(const KxArray<float> &b)
{
    return std::vector<float>(b.GetArray(), b.GetArray() + b.GetN());
}

// The size check comes first because the loop indexes both lists by one count. A failed ASSERT
// leaves only this helper; the calling test goes on, so the text in what is needed to tell which
// case failed.
void ExpectPoints(const std::vector<Point> &expected, const std::vector<Point> &got, const std::string &what)
{
    ASSERT_EQ(expected.size(), got.size()) << what;
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(expected[i].x, got[i].x, fontTol) << what << " vertex " << i;
        EXPECT_NEAR(expected[i].y, got[i].y, fontTol) << what << " vertex " << i;
        EXPECT_NEAR(expected[i].z, got[i].z, fontTol) << what << " vertex " << i;
    }
}

// Takes the points by value, so the caller's list stays as it was and can serve as the base for
// several shifts.
std::vector<Point> Shifted(std::vector<Point> pts, float dx, float dy)
{
    for (Point &p : pts) {
        p.x += dx;
        p.y += dy;
    }
    return pts;
}

// The parts of one pattern, read independently of the builders.
struct Part {
    // 0 is a filled shape, 1 a connected strip of lines, and 2 a list of separate segments with
    // two points each.
    int kind;
    std::vector<std::pair<int, int>> pts;
};

// A pattern is the character code, then parts of kind, point count and x, y pairs, then -1. The
// end mark is looked for only where a part would begin, so negative coordinates such as -8 do no
// harm. For {45, 1, 2, 12, 50, 87, 50, -1} the one part starts at index 1 and is 2 + 2 * 2 = 6
// long, which leads to the -1 at index 7.
std::vector<Part> Parts(const int *pattern)
{
    std::vector<Part> parts;
    for (const int *p = pattern + 1; *p != -1;) {
        Part part{p[0], {}};
        for (int i = 0; i < p[1]; ++i) {
            part.pts.push_back({p[2 + 2 * i], p[3 + 2 * i]});
        }
        parts.push_back(part);
        p += 2 + 2 * p[1];
    }
    return parts;
}

// Takes the cross product of the two edges meeting at each corner and asks that all turns go the
// same way, clockwise or not. The period's first corner has edges (25, 0) and (0, -16), giving
// -400, and its other corners agree. A four-point shape that crosses itself has turns of both
// signs and fails.
bool IsConvex(const std::vector<std::pair<int, int>> &pts)
{
    int sign = 0;
    const size_t n = pts.size();
    for (size_t i = 0; i < n; ++i) {
        const auto &a = pts[i], &b = pts[(i + 1) % n], &c = pts[(i + 2) % n];
        const long cross = (long)(b.first - a.first) * (c.second - b.second) - (long)(b.second - a.second) * (c.first - b.first);
        const int s = (cross > 0) - (cross < 0);
        if (s != 0 && sign != 0 && s != sign) {
            return false;
        }
        // A straight corner has no sign and keeps the one found so far.
        sign = s != 0 ? s : sign;
    }
    // The sign is still 0 when all the points lie on one line, which does not count as convex.
    return sign != 0;
}

TEST(WireFontTable, HoldsTheGivenPatternsExactly)
{
    const std::vector<std::vector<int>> given = {
        {32, -1},
        {45, 1, 2, 12, 50, 87, 50, -1},
        {46, 0, 4, 37, 16, 62, 16, 62, 0, 37, 0, -1},
        {33, 0, 3, 50, 100, 75, 100, 50, 25, 0, 4, 50, 16, 62, 16, 62, 0, 50, 0, -1},
        {48, 1, 9, 25, 100, 75, 100, 100, 83, 100, 16, 75, 0, 25, 0, 0, 16, 0, 83, 25, 100, 1, 2, 87, 91, 12, 8, -1},
        {65, 1, 3, 0, 0, 50, 100, 100, 0, 1, 2, 25, 50, 75, 50, -1},
        {72, 2, 6, 0, 100, 0, 0, 100, 100, 100, 0, 0, 50, 100, 50, -1},
        {103, 1, 5, 87, 58, 87, 0, 75, -8, 25, -8, 12, 0, 1, 8, 87, 50, 75, 58, 25, 58, 12, 50, 12, 33, 25, 25, 75, 25, 87, 33, -1},
    };
    for (const std::vector<int> &pattern : given) {
        const int *stored = WzFontSet[pattern[0]];
        ASSERT_NE(nullptr, stored) << pattern[0];
        // The stored pattern carries no length, so as many integers are read as the expected one
        // has. The code in front and the -1 at the end are compared too, so a pattern with further
        // parts does not pass.
        EXPECT_EQ(pattern, std::vector<int>(stored, stored + pattern.size())) << "code " << pattern[0];
    }
    EXPECT_EQ(100, WzWireFontWidth);
    EXPECT_EQ(100, WzWireFontHeight);
}

// Every glyph keeps to the design rules: 95 glyphs, part kinds and point counts of the table,
// convex fills, x within the cell, letters within their ranges.
TEST(WireFontTable, EveryGlyphKeepsTheDesignRules)
{
    const std::string segmentLists = "\"#$*+=HITXxy", filled = "!'.:;?`";
    for (int code = 0; code < 256; ++code) {
        const int *pattern = WzFontSet[code];
        if (code < 32 || 126 < code) {
            EXPECT_EQ(nullptr, pattern) << code;
            continue;
        }
        ASSERT_NE(nullptr, pattern) << code;
        EXPECT_EQ(code, pattern[0]);
        // The space has no parts and leaves these at 100 and 0, which still pass the range check
        // below.
        int minY = 100, maxY = 0;
        for (const Part &part : Parts(pattern)) {
            const size_t n = part.pts.size();
            switch (part.kind) {
            case 1:
                EXPECT_TRUE(2 <= n && n <= 18) << code;
                break;
            case 2:
                // Segments take their points in pairs, so the count must be even: two, three or
                // four segments.
                EXPECT_TRUE(n == 4 || n == 6 || n == 8) << code;
                EXPECT_NE(std::string::npos, segmentLists.find((char)code)) << code;
                break;
            case 0:
                EXPECT_TRUE(n == 3 || n == 4) << code;
                EXPECT_TRUE(IsConvex(part.pts)) << code;
                // This works one way only: a filled part may appear only in the listed characters,
                // but a listed character is not required to have one.
                EXPECT_NE(std::string::npos, filled.find((char)code)) << code;
                break;
            default:
                ADD_FAILURE() << "kind " << part.kind << " in " << code;
            }
            for (const auto &p : part.pts) {
                EXPECT_TRUE(0 <= p.first && p.first <= 100) << code;
                minY = std::min(minY, p.second);
                maxY = std::max(maxY, p.second);
            }
        }
        EXPECT_TRUE(-25 <= minY && maxY <= 100) << code;
        const char c = (char)code;
        if (('A' <= c && c <= 'Z') || ('0' <= c && c <= '9')) {
            EXPECT_EQ(0, minY) << c;
            EXPECT_EQ(100, maxY) << c;
        }
        if ('a' <= c && c <= 'z') {
            const std::string ascenders = "bdfhkl", dotted = "ijt";
            // Small letters reach 100 with an ascender, 75 for i, j and t, and 58 otherwise. For g
            // this gives a top of 58 and a bottom of -8, which agrees with the pattern for code
            // 103 in the test above.
            const int top = ascenders.find(c) != std::string::npos ? 100 : dotted.find(c) != std::string::npos ? 75 : 58;
            const int bottom = c == 'g' || c == 'j' ? -8 : c == 'p' || c == 'q' ? -16 : c == 'y' ? -25 : 0;
            EXPECT_EQ(top, maxY) << c;
            EXPECT_EQ(bottom, minY) << c;
        }
    }
}

TEST(WireFontBuild, EmptyTextOrHighByteAddsNothing)
{
    // The last text shows that a high byte suppresses the whole text here, not just its own cell:
    // the 'A' behind it must not appear either.
    const char *texts[] = {"", "\x80", "\xff\x41"};  // the last: a high byte before 'A'
    for (const char *text : texts) {
        Buffers b;
        b.FillWithJunk();
        const std::vector<float> lineVtx = FontFloats(b.lineVtx), lineCol = FontFloats(b.lineCol), triVtx = FontFloats(b.triVtx), triCol = FontFloats(b.triCol);
        b.Plain(text, 0, 0, 0, 1, 1);
        b.Matrix(text, KxMatrix4x4());
        // The triangle lies well away from the text and the outside is kept, so trimming would
        // remove nothing. If the buffers stay unchanged, it is because of the text itself.
        b.Trimmed(text, 1, 1, KXOUTSIDE, {KxVec2(5, 5), KxVec2(6, 5), KxVec2(6, 6)});
        KxGLVertexBuffer2D line2, tri2;
        line2.Add(1.0f, 2.0f);
        // The 2D form gets the same colour buffers as the calls before, so the colour checks below
        // cover it as well.
        WzAddWireFontVertexBuffer2D(line2, b.lineCol, tri2, b.triCol, 0, 0, 0, text, KxWhite(), 1, 1);
        EXPECT_EQ(lineVtx, FontFloats(b.lineVtx)) << (int)(unsigned char)text[0];
        EXPECT_EQ(lineCol, FontFloats(b.lineCol));
        EXPECT_EQ(triVtx, FontFloats(b.triVtx));
        EXPECT_EQ(triCol, FontFloats(b.triCol));
        EXPECT_EQ(std::vector<float>({1.0f, 2.0f}), FontFloats(line2));
        EXPECT_EQ(0, tri2.GetN());
    }
}

// A cell is 110 font units wide and high, so a size of 1.1 makes one unit 0.01 and the expected
// points are the table's numbers divided by 100. The strip of three points gives two segments and
// the crossbar a third, hence six vertices.
TEST(WireFontBuild, LetterAIsThreeSegments)
{
    Buffers b;
    b.Plain("A", 0, 0, 0, 1.1f, 1.1f);
    ExpectPoints({{0, 0, 0}, {0.5f, 1, 0}, {0.5f, 1, 0}, {1, 0, 0}, {0.25f, 0.5f, 0}, {0.75f, 0.5f, 0}}, b.Lines(), "A");
    EXPECT_EQ(6, b.lineCol.GetNumElement());
    EXPECT_EQ(0, b.triVtx.GetN());
    EXPECT_EQ(0, b.triCol.GetN());
}

// Line breaks return the pen to the starting x and raise y by one height, and "\r\n" counts as two
// breaks. Tab, space and the other control characters tried here take one empty cell. With height
// 2 and y starting at 4, the second letter of "A\nA" stands at y 6. The literals with \x7f and
// \x01 are split because the following A would otherwise be read as another hex digit.
TEST(WireFontBuild, PenAdvancesAndBreaksLines)
{
    Buffers one;
    one.Plain("A", 3, 4, 5, 2, 2);
    const std::vector<Point> a = one.Lines();
    struct Case {
        const char *text;
        float dx, dy;  // where the second "A" stands, in pen steps (width and height 2)
    } cases[] = {
        {"AA", 1, 0},
        {"A\nA", 0, 1},
        {"A\aA", 0, 1},
        {"A\rA", 0, 1},
        {"A\r\nA", 0, 2},
        {"A\tA", 2, 0},
        {"A\x7f"
         "A",
         2, 0},
        {"A\x01"
         "A",
         2, 0},
        {"A A", 2, 0},
    };
    for (const Case &c : cases) {
        Buffers b;
        b.Plain(c.text, 3, 4, 5, 2, 2);
        std::vector<Point> expected = a, second = Shifted(a, 2 * c.dx, 2 * c.dy);
        expected.insert(expected.end(), second.begin(), second.end());
        ExpectPoints(expected, b.Lines(), c.text);
        EXPECT_EQ(b.lineVtx.GetNumElement(), b.lineCol.GetNumElement());
    }
}

// At size 110 one font unit is 1, so the table's numbers appear unchanged. The four corners are
// fanned from the first one: corners 0, 1, 2 and then 0, 2, 3.
TEST(WireFontBuild, PeriodIsTwoTriangles)
{
    Buffers b;
    b.Plain(".", 0, 0, 0, 110, 110);
    EXPECT_EQ(0, b.lineVtx.GetN());
    ExpectPoints({{37, 16, 0}, {62, 16, 0}, {62, 0, 0}, {37, 16, 0}, {62, 0, 0}, {37, 0, 0}}, b.Triangles(), ".");
    EXPECT_EQ(6, b.triCol.GetNumElement());
}

// Origin, width and height all differ, so swapped axes would show. The segment runs from about
// (1.218, 3.818) to (2.582, 3.818).
TEST(WireFontBuild, HyphenIsOneSegmentAtHalfHeight)
{
    Buffers b;
    b.Plain("-", 1, 2, 3, 2, 4);
    ExpectPoints({{1 + 2 * 12.0f / 110, 2 + 4 * 50.0f / 110, 3}, {1 + 2 * 87.0f / 110, 2 + 4 * 50.0f / 110, 3}}, b.Lines(), "-");
}

TEST(WireFontBuild, MatrixFormLaysOneUnitPerCharacter)
{
    Buffers b;
    b.Matrix("AA", KxMatrix4x4());
    const std::vector<Point> pts = b.Lines();
    ASSERT_EQ(12u, pts.size());
    // Each A has six vertices: index 1 is the first letter's peak and index 6 the second letter's
    // lower left corner, one unit to the right.
    EXPECT_NEAR(50.0f / 110, pts[1].x, fontTol);
    EXPECT_NEAR(100.0f / 110, pts[1].y, fontTol);
    EXPECT_NEAR(0, pts[1].z, fontTol);
    EXPECT_NEAR(1, pts[6].x, fontTol);
    EXPECT_NEAR(0, pts[6].y, fontTol);

    // The same as the plain form at width and height 1, under any affine matrix.
    KxMatrix4x4 m;
    m.Translate(1, 2, 3).RotateXY(0.3).Scale(2, 3, 1);
    Buffers placed, plain;
    placed.Matrix("A\nB.", m);
    plain.Plain("A\nB.", 0, 0, 0, 1, 1);
    // Applies the matrix to points already built by the plain form, with 1.0 as the last argument
    // so that the translation counts.
    auto transform = [&m](std::vector<Point> pts) {
        for (Point &p : pts) {
            KxVec3 out;
            m.Mul(out, KxVec3(p.x, p.y, p.z), 1.0);
            p = {(float)out.x, (float)out.y, (float)out.z};
        }
        return pts;
    };
    ExpectPoints(transform(plain.Lines()), placed.Lines(), "matrix lines");
    ExpectPoints(transform(plain.Triangles()), placed.Triangles(), "matrix triangles");
}

TEST(WireFontBuild, EveryVertexTakesTheColour)
{
    KxColor orange;
    orange.SetIntRGBA(255, 128, 0, 255);
    Buffers b;
    b.Plain("!A.", 0, 0, 0, 1, 1, orange);
    b.Matrix("?", KxMatrix4x4(), orange);
    ASSERT_EQ(b.lineVtx.GetNumElement(), b.lineCol.GetNumElement());
    ASSERT_EQ(b.triVtx.GetNumElement(), b.triCol.GetNumElement());
    // Without this check the colour loop would pass on an empty triangle buffer.
    ASSERT_LT(0, b.triCol.GetN());
    for (const KxGLColorBuffer *col : {&b.lineCol, &b.triCol}) {
        // A colour is four floats: red, green, blue, alpha.
        for (long i = 0; i < col->GetN(); i += 4) {
            EXPECT_FLOAT_EQ(1.0f, (*col)[i]);
            EXPECT_FLOAT_EQ(128.0f / 255.0f, (*col)[i + 1]);
            EXPECT_FLOAT_EQ(0.0f, (*col)[i + 2]);
            EXPECT_FLOAT_EQ(1.0f, (*col)[i + 3]);
        }
    }
}

// The z of 99 must leave no trace in the 2D output. The comparison is exact, without tolerance, so
// both forms have to arrive at the very same floats.
TEST(WireFontBuild, TwoDimensionalFormMatchesThePlainForm)
{
    Buffers plain;
    plain.Plain("Hi.\n0", 2, 3, 0, 4, 5);
    KxGLVertexBuffer2D line2, tri2;
    KxGLColorBuffer lineCol2, triCol2;
    WzAddWireFontVertexBuffer2D(line2, lineCol2, tri2, triCol2, 2, 3, 99, "Hi.\n0", KxWhite(), 4, 5);
    auto flat = [](const std::vector<Point> &pts) {
        std::vector<float> xy;
        for (const Point &p : pts) {
            xy.push_back(p.x);
            xy.push_back(p.y);
        }
        return xy;
    };
    EXPECT_EQ(flat(plain.Lines()), FontFloats(line2));
    EXPECT_EQ(flat(plain.Triangles()), FontFloats(tri2));
    EXPECT_EQ(FontFloats(plain.lineCol), FontFloats(lineCol2));
    EXPECT_EQ(FontFloats(plain.triCol), FontFloats(triCol2));
}

TEST(WireFontTrim, SidesOtherThanInsideOrOutsideAddNothing)
{
    const std::vector<KxVec2> big = {KxVec2(-10, -10), KxVec2(10, -10), KxVec2(10, 10), KxVec2(-10, 10)};
    // KXOUTSIDE belongs in this list because the polygon covers the whole text and nothing of it
    // lies outside. The other two sides add no lines wherever the polygon is.
    for (KXSIDE side : {KXBOUNDARY, KXUNKNOWNSIDE, KXOUTSIDE}) {
        Buffers b;
        b.Trimmed("A.", 1, 1, side, big);
        EXPECT_EQ(0, b.lineVtx.GetN()) << side;
        EXPECT_EQ(0, b.lineCol.GetN()) << side;
    }
}

TEST(WireFontTrim, InsideAWholePolygonKeepsSegmentsAndFillOutlines)
{
    const std::vector<KxVec2> big = {KxVec2(-10, -10), KxVec2(10, -10), KxVec2(10, 10), KxVec2(-10, 10)};
    Buffers trimmed;
    trimmed.Trimmed("A.", 1.1f, 1.1f, KXINSIDE, big);
    Buffers plain;
    plain.Plain("A", 0, 0, 0.5f, 1.1f, 1.1f);
    // The period is the second character, so its cell begins at x 1.1. Its edges are then at 1.47
    // and 1.72 and its top at 0.16.
    const float l = 1.1f + 37.0f / 100, r = 1.1f + 62.0f / 100, t = 16.0f / 100;
    std::vector<Point> expected = plain.Lines();
    // A trimmed fill comes out as its outline, four segments in the line buffers, and the triangle
    // buffer stays empty.
    const std::vector<Point> outline = {{l, t, 0.5f}, {r, t, 0.5f}, {r, t, 0.5f}, {r, 0, 0.5f}, {r, 0, 0.5f}, {l, 0, 0.5f}, {l, 0, 0.5f}, {l, t, 0.5f}};
    expected.insert(expected.end(), outline.begin(), outline.end());
    ExpectPoints(expected, trimmed.Lines(), "A. inside");
    EXPECT_EQ(trimmed.lineVtx.GetNumElement(), trimmed.lineCol.GetNumElement());
    EXPECT_EQ(0, trimmed.triVtx.GetN());
}

TEST(WireFontTrim, SegmentCrossingTheEdgeIsCutThere)
{
    // "-" runs from x 12/110 to 87/110 of 1.1 (0.12 to 0.87) at y 0.5; the polygon ends at x 0.5.
    const std::vector<KxVec2> leftHalf = {KxVec2(-1, -1), KxVec2(0.5, -1), KxVec2(0.5, 2), KxVec2(-1, 2)};
    Buffers in, out;
    in.Trimmed("-", 1.1f, 1.1f, KXINSIDE, leftHalf);
    out.Trimmed("-", 1.1f, 1.1f, KXOUTSIDE, leftHalf);
    // The two results share the cut point at x 0.5 and together make up the whole hyphen.
    ExpectPoints({{0.12f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}}, in.Lines(), "inside piece");
    ExpectPoints({{0.5f, 0.5f, 0.5f}, {0.87f, 0.5f, 0.5f}}, out.Lines(), "outside piece");
}

TEST(WireFontMake, MakeAfterAddHoldsTheNewTextAlone)
{
    const std::vector<KxVec2> big = {KxVec2(-10, -10), KxVec2(10, -10), KxVec2(10, 10), KxVec2(-10, 10)};
    const KxConstArrayMask<KxVec2> polygon(4, big.data());
    const KxRectTemplate<KxVec2> bbx(KxVec2(-10, -10), KxVec2(10, 10));
    KxMatrix4x4 m;
    m.Translate(1, 1, 0);

    Buffers plain, matrix, trimmed, fresh[3];
    for (Buffers *b : {&plain, &matrix, &trimmed}) {
        // The old text ends in "!" so that the triangle buffers hold something to be replaced, not
        // only the line buffers.
        b->Plain("old text!", 0, 0, 0, 1, 1);
    }
    WzMakeWireFontVertexBuffer(plain.lineVtx, plain.lineCol, plain.triVtx, plain.triCol, 0, 0, 0, "B.", KxWhite(), 1, 1);
    WzMakeWireFontVertexBuffer(matrix.lineVtx, matrix.lineCol, matrix.triVtx, matrix.triCol, m, "B.", KxWhite());
    WzMakeWireFontVertexBuffer(trimmed.lineVtx, trimmed.lineCol, trimmed.triVtx, trimmed.triCol, 0, 0, 0, "B.", KxWhite(), 1, 1, KXINSIDE, polygon, bbx);
    fresh[0].Plain("B.", 0, 0, 0, 1, 1);
    fresh[1].Matrix("B.", m);
    WzAddWireFontVertexBuffer(fresh[2].lineVtx, fresh[2].lineCol, fresh[2].triVtx, fresh[2].triCol, 0, 0, 0, "B.", KxWhite(), 1, 1, KXINSIDE, polygon, bbx);
    const Buffers *made[] = {&plain, &matrix, &trimmed};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(FontFloats(fresh[i].lineVtx), FontFloats(made[i]->lineVtx)) << i;
        EXPECT_EQ(FontFloats(fresh[i].lineCol), FontFloats(made[i]->lineCol)) << i;
        EXPECT_EQ(FontFloats(fresh[i].triVtx), FontFloats(made[i]->triVtx)) << i;
        EXPECT_EQ(FontFloats(fresh[i].triCol), FontFloats(made[i]->triCol)) << i;
    }
    // The trimmed form adds no triangles, so this is 0 only if Make emptied the old ones although
    // the new text had none to put there.
    EXPECT_EQ(0, trimmed.triVtx.GetN());

    KxGLVertexBuffer2D line2, tri2;
    KxGLColorBuffer lineCol2, triCol2;
    WzAddWireFontVertexBuffer2D(line2, lineCol2, tri2, triCol2, 0, 0, 0, "old text!", KxWhite(), 1, 1);
    // A period has no lines, so both line buffers must end up empty. Its two triangles are six
    // vertices, which makes 12 coordinates and 24 colour floats.
    WzMakeWireFontVertexBuffer2D(line2, lineCol2, tri2, triCol2, 0, 0, 0, ".", KxWhite(), 1, 1);
    EXPECT_EQ(0, line2.GetN());
    EXPECT_EQ(0, lineCol2.GetN());
    EXPECT_EQ(12, tri2.GetN());
    EXPECT_EQ(24, triCol2.GetN());
}

}  // namespace
