#ifndef WZ_COCKPIT_TESTS_COCKPIT2D_SUPPORT_H
#define WZ_COCKPIT_TESTS_COCKPIT2D_SUPPORT_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cockpit/wzcockpit2ddrawing.h"

// A flat cockpit drawing that keeps every shape and text as it was added, for headless tests
// of the displays that draw through WzCockpit2DDrawing. Shapes keep their own kind (a loop
// stays a loop); Segments spreads the line shapes into single segments for the tests that
// look for one stroke wherever it was drawn.
struct RecordedShape {
    WzCockpit2DDrawing::SHAPE shape;
    std::vector<float> xy;  // x, y, x, y, ...
    KxColor col;
    int NumPoint(void) const { return (int)xy.size() / 2; }
};

struct RecordedText {
    int x, y;
    std::string text;
    KxColor col;
};

struct RecordedSegment {
    float x1, y1, x2, y2;
    KxColor col;
};

class RecordingCockpit2D : public WzCockpit2DDrawing {
public:
    void AddShape(SHAPE shape, int n, const float xy[], const KxColor &col) override;
    void AddText(int x, int y, const char *text, const KxColor &col) override;

    void Clear(void);  // forgets everything recorded

    std::vector<const RecordedShape *> ShapesOf(SHAPE shape) const;  // in the order they were added
    std::vector<RecordedSegment> Segments(void) const;               // every LINES pair and every strip and loop edge, in order
    const RecordedText *FindText(const std::string &text) const;     // the first text that is exactly text, or null
    std::vector<RecordedText> TextsStartingWith(const std::string &prefix) const;

    std::vector<RecordedShape> shapes;
    std::vector<RecordedText> texts;
};

// The colour's four bytes
::testing::AssertionResult SameColor(const KxColor &actual, const KxColor &expected);
// A segment between the two points (either way round) within tolerance pixels at each end
::testing::AssertionResult HasSegment(const RecordingCockpit2D &rec, float x1, float y1, float x2, float y2, float tolerance = 0.01f);
// The text at exactly (x, y)
::testing::AssertionResult HasTextAt(const RecordingCockpit2D &rec, const std::string &text, int x, int y);

// The text stands on an opaque filled shape whose bounds hold its cells (fw by fh pixels a
// character, the line's bottom at its y) and on which its colour reads at 4.5 to 1 or better
::testing::AssertionResult StandsOnReadableBacking(const RecordingCockpit2D &rec, const RecordedText &text, int fw, int fh);

KxColor ColorOf(int r, int g, int b, int a = 255);  // a colour from bytes

#endif
