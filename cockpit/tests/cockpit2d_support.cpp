/*
 * Stores what a display draws and answers questions about it, so that a test can check a drawing
 * without a window. Displays write through AddShape and AddText into two separate lists, so the
 * order among shapes and among texts is kept, but not the order between a shape and a text. The
 * helpers that take a recording search those lists, directly or through Segments, and say on
 * failure what they looked for. Recording just appends, so Clear has to come between two drawings
 * that are checked apart.
 */
#include "cockpit/tests/cockpit2d_support.h"

#include <algorithm>

#include "base/kxcolorcontrast.h"

#include <cmath>

void RecordingCockpit2D::AddShape(SHAPE shape, int n, const float xy[], const KxColor &col)
{
    // A shape without points leaves no record, so a test that counts shapes does not see it. The
    // check also keeps a negative n out of the pointer range below.
    if (n < 1) {
        return;
    }
    // The 2 * n floats are copied, so the caller's array may be a local one.
    shapes.push_back(RecordedShape{shape, std::vector<float>(xy, xy + 2 * n), col});
}

void RecordingCockpit2D::AddText(int x, int y, const char *text, const KxColor &col)
{
    texts.push_back(RecordedText{x, y, text, col});
}

void RecordingCockpit2D::Clear(void)
{
    shapes.clear();
    texts.clear();
}

// The pointers go into shapes itself: a later AddShape or Clear makes them dangle, so use them
// before the next drawing.
std::vector<const RecordedShape *> RecordingCockpit2D::ShapesOf(SHAPE shape) const
{
    std::vector<const RecordedShape *> found;
    for (const RecordedShape &s : shapes) {
        if (s.shape == shape) {
            found.push_back(&s);
        }
    }
    return found;
}

std::vector<RecordedSegment> RecordingCockpit2D::Segments(void) const
{
    std::vector<RecordedSegment> segments;
    for (const RecordedShape &s : shapes) {
        const int n = s.NumPoint();
        auto add = [&](int a, int b) { segments.push_back(RecordedSegment{s.xy[2 * a], s.xy[2 * a + 1], s.xy[2 * b], s.xy[2 * b + 1], s.col}); };
        if (s.shape == LINES) {
            // An odd last point has no partner and is dropped: five points give 0-1 and 2-3.
            for (int i = 0; i + 1 < n; i += 2) {
                add(i, i + 1);
            }
        } else if (s.shape == LINE_STRIP || s.shape == LINE_LOOP) {
            for (int i = 0; i + 1 < n; ++i) {
                add(i, i + 1);
            }
            // The closing edge runs from the last point to the first. A loop of one point gets
            // none, as it would be a segment of no length.
            if (s.shape == LINE_LOOP && n > 1) {
                add(n - 1, 0);
            }
        }
    }
    return segments;
}

// The result points into texts and goes stale with the next AddText or Clear.
const RecordedText *RecordingCockpit2D::FindText(const std::string &text) const
{
    for (const RecordedText &t : texts) {
        if (t.text == text) {
            return &t;
        }
    }
    return nullptr;
}

std::vector<RecordedText> RecordingCockpit2D::TextsStartingWith(const std::string &prefix) const
{
    std::vector<RecordedText> found;
    for (const RecordedText &t : texts) {
        // compare cuts the range at the end of the text, so a text shorter than the prefix is
        // simply unequal. An empty prefix matches every text.
        if (t.text.compare(0, prefix.size(), prefix) == 0) {
            found.push_back(t);
        }
    }
    return found;
}

::testing::AssertionResult SameColor(const KxColor &actual, const KxColor &expected)
{
    if (actual.Ri() == expected.Ri() && actual.Gi() == expected.Gi() && actual.Bi() == expected.Bi() && actual.Ai() == expected.Ai()) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "colour (" << actual.Ri() << ", " << actual.Gi() << ", " << actual.Bi() << ", " << actual.Ai() << "), expected ("
                                         << expected.Ri() << ", " << expected.Gi() << ", " << expected.Bi() << ", " << expected.Ai() << ")";
}

::testing::AssertionResult HasSegment(const RecordingCockpit2D &rec, float x1, float y1, float x2, float y2, float tolerance)
{
    // The tolerance holds for x and y separately, so the accepted area is a square around the
    // point, not a circle.
    auto near = [tolerance](float ax, float ay, float bx, float by) { return std::fabs(ax - bx) <= tolerance && std::fabs(ay - by) <= tolerance; };
    for (const RecordedSegment &s : rec.Segments()) {
        if ((near(s.x1, s.y1, x1, y1) && near(s.x2, s.y2, x2, y2)) || (near(s.x1, s.y1, x2, y2) && near(s.x2, s.y2, x1, y1))) {
            return ::testing::AssertionSuccess();
        }
    }
    return ::testing::AssertionFailure() << "no segment (" << x1 << ", " << y1 << ")-(" << x2 << ", " << y2 << ") among " << rec.Segments().size();
}

::testing::AssertionResult StandsOnReadableBacking(const RecordingCockpit2D &rec, const RecordedText &text, int fw, int fh)
{
    for (const RecordedShape &box : rec.shapes) {
        if ((box.shape != WzCockpit2DDrawing::POLYGON && box.shape != WzCockpit2DDrawing::TRIANGLES) || box.NumPoint() < 3) {
            continue;
        }
        // The bounds are taken over the points of one shape together. Two shapes side by side are
        // never joined into one backing.
        float x0 = box.xy[0], x1 = box.xy[0], y0 = box.xy[1], y1 = box.xy[1];
        for (int k = 1; k < box.NumPoint(); ++k) {
            x0 = std::min(x0, box.xy[k * 2]), x1 = std::max(x1, box.xy[k * 2]);
            y0 = std::min(y0, box.xy[k * 2 + 1]), y1 = std::max(y1, box.xy[k * 2 + 1]);
        }
        // With 8 by 16 cells, "AB" at (10, 30) needs a box from x 10 to 26 and from y 15 to 30.
        // The cast keeps the sum signed, since a text may start left of the area at a negative x.
        if (x0 <= text.x && text.x + (int)text.text.size() * fw <= x1 && y0 <= text.y - fh + 1 && text.y <= y1 && box.col.Ai() == 255 &&
            KxContrastRatio(text.col, box.col) >= 4.5) {
            return ::testing::AssertionSuccess();
        }
    }
    return ::testing::AssertionFailure() << "\"" << text.text << "\" at (" << text.x << ", " << text.y << ") stands on no readable backing";
}

::testing::AssertionResult HasTextAt(const RecordingCockpit2D &rec, const std::string &text, int x, int y)
{
    for (const RecordedText &t : rec.texts) {
        if (t.text == text && t.x == x && t.y == y) {
            return ::testing::AssertionSuccess();
        }
    }
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    failure << "no \"" << text << "\" at (" << x << ", " << y << ");";
    // The same text elsewhere is listed, so a wrong position can be told from a missing text.
    for (const RecordedText &t : rec.texts) {
        if (t.text == text) {
            failure << " it is at (" << t.x << ", " << t.y << ")";
        }
    }
    return failure;
}

KxColor ColorOf(int r, int g, int b, int a)
{
    KxColor c;
    c.SetIntRGBA(r, g, b, a);
    return c;
}
