// A list box and a tree of 10,000 entries with the built-in font: building them (every
// label rendered once), scrolling a page, jumping by first letter (wrapping round the whole
// list), hit tests and one frame of drawing into a back end that draws nothing, so the
// figures are the toolkit's own work. Each operation of one frame should stay below 16 ms.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "gui/wzguidialog.h"
#include "gui/wzguidrawingbackend.h"
#include "platform/wzkeycode.h"

namespace {

const int nEntry = 10000;

// Draws nothing; counts the calls so that the work cannot be optimised away.
class NullDrawing : public WzGuiDrawingBackEnd {
public:
    NullDrawing() { WzGuiSetDrawingBackEnd(this); }
    ~NullDrawing() override { WzGuiSetDrawingBackEnd(nullptr); }
    void DrawLine(double, double, double, double, const KxColor &) override { ++calls; }
    void DrawRect(double, double, double, double, const KxColor &, KXBOOL) override { ++calls; }
    void DrawCircle(double, double, double, const KxColor &, KXBOOL) override { ++calls; }
    void DrawLineStrip(int, const double[], const KxColor &) override { ++calls; }
    void DrawPolygon(int, const double[], const KxColor &) override { ++calls; }
    void DrawGradationPolygon(int, const double[], const KxColor[]) override { ++calls; }
    void DrawMask(const KxColor &, const KxColor &, double, double, double, double) override { ++calls; }
    void DrawBmpArray(const KxBitmapArray &, double, double) override { ++calls; }
    void SetClipRect(double, double, double, double) override { ++calls; }
    void ClearClipRect(void) override { ++calls; }
    long calls = 0;
};

// Entries "<letter> entry <n>", the letters a to y cycling (no entry begins with z).
const std::vector<std::string> &Texts(void)
{
    static std::vector<std::string> texts;
    if (texts.empty()) {
        for (int i = 0; i < nEntry; ++i) {
            texts.push_back(std::string(1, (char)('a' + i % 25)) + " entry " + std::to_string(i));
        }
    }
    return texts;
}

std::vector<const char *> TextPointers(void)
{
    std::vector<const char *> ptr;
    for (const std::string &t : Texts()) {
        ptr.push_back(t.c_str());
    }
    return ptr;
}

void BM_ListBoxBuild(benchmark::State &state)
{
    const std::vector<const char *> ptr = TextPointers();
    WzGuiDialog dlg;
    for (auto _ : state) {
        dlg.Initialize();
        WzGuiListBox *list = dlg.AddListBox(0, 0, "List", (long)ptr.size(), ptr.data(), 20, 30, KXTRUE);
        benchmark::DoNotOptimize(list->GetTotalHeight());
    }
}
BENCHMARK(BM_ListBoxBuild)->Unit(benchmark::kMillisecond);

struct ListFixture {
    ListFixture()
    {
        const std::vector<const char *> ptr = TextPointers();
        list = dlg.AddListBox(0, 0, "List", (long)ptr.size(), ptr.data(), 20, 30, KXTRUE);
        list->Select(nEntry / 2);
    }
    WzGuiDialog dlg;
    WzGuiListBox *list;
};

// One page down (or back up at the end) and one frame drawn there.
void BM_ListBoxPageAndDraw(benchmark::State &state)
{
    ListFixture f;
    NullDrawing out;
    for (auto _ : state) {
        if (f.list->KeyIn(WZKEY_PAGEDOWN, KXFALSE, KXFALSE, KXFALSE) != KXTRUE) {
            f.list->KeyIn(WZKEY_HOME, KXFALSE, KXFALSE, KXFALSE);
        }
        f.list->Draw(KXFALSE, KXFALSE, KxBlack(), KxWhite(), KxBlack(), KxWhite(), KxWhite());
    }
    benchmark::DoNotOptimize(out.calls);
}
BENCHMARK(BM_ListBoxPageAndDraw)->Unit(benchmark::kMillisecond);

// Only the entry just before the selection begins with z: the search walks the whole list
// and wraps round to it.
void BM_ListBoxFirstLetterSearch(benchmark::State &state)
{
    ListFixture f;
    const int start = f.list->GetSelection();
    f.list->SetString(start - 1, "zebra");
    for (auto _ : state) {
        f.list->Select(start);
        benchmark::DoNotOptimize(f.list->CharIn('z'));
    }
    if (f.list->GetSelection() != start - 1) {
        state.SkipWithError("the search did not find the entry");
    }
}
BENCHMARK(BM_ListBoxFirstLetterSearch)->Unit(benchmark::kMillisecond);

void BM_ListBoxSelectByString(benchmark::State &state)
{
    ListFixture f;
    for (auto _ : state) {
        f.list->SelectByString(Texts()[nEntry - 1].c_str(), KXFALSE);
        benchmark::DoNotOptimize(f.list->GetSelection());
    }
}
BENCHMARK(BM_ListBoxSelectByString)->Unit(benchmark::kMillisecond);

// 100 groups of 100 leaves under the root, all open.
void BuildTree(WzGuiTreeControl *tree)
{
    const std::vector<std::string> &texts = Texts();
    for (int g = 0; g < nEntry / 100; ++g) {
        const WzGuiTreeControlNode *group = tree->AddTextChild(tree->GetRoot(), texts[g * 100].c_str());
        tree->OpenNode(group);
        for (int k = 1; k < 100; ++k) {
            tree->AddTextChild(group, texts[g * 100 + k].c_str());
        }
    }
}

void BM_TreeBuild(benchmark::State &state)
{
    WzGuiDialog dlg;
    for (auto _ : state) {
        dlg.Initialize();
        WzGuiTreeControl *tree = dlg.AddTreeControl(0, 0, 20, 30, KXTRUE);
        BuildTree(tree);
        tree->RePosition();
        benchmark::DoNotOptimize(tree->GetContentHeight());
    }
}
BENCHMARK(BM_TreeBuild)->Unit(benchmark::kMillisecond);

struct TreeFixture {
    TreeFixture()
    {
        tree = dlg.AddTreeControl(0, 0, 20, 30, KXTRUE);
        BuildTree(tree);
        tree->RePosition();
    }
    WzGuiDialog dlg;
    WzGuiTreeControl *tree;
};

// One row down by the wheel (back to the top at the end) and one frame drawn there.
void BM_TreeScrollAndDraw(benchmark::State &state)
{
    TreeFixture f;
    NullDrawing out;
    f.tree->SetYScroll(f.tree->GetContentHeight() / 2);
    for (auto _ : state) {
        const int before = f.tree->GetYScroll();
        f.tree->KeyIn(WZKEY_WHEELDOWN, KXFALSE, KXFALSE, KXFALSE);
        if (f.tree->GetYScroll() == before) {
            f.tree->SetYScroll(0);
        }
        f.tree->Draw(KXFALSE, KXFALSE, KxBlack(), KxWhite(), KxBlack(), KxWhite(), KxWhite());
    }
    benchmark::DoNotOptimize(out.calls);
}
BENCHMARK(BM_TreeScrollAndDraw)->Unit(benchmark::kMillisecond);

// The node under the pointer near the end of the rows, as every mouse state of a drag asks.
void BM_TreeFindNode(benchmark::State &state)
{
    TreeFixture f;
    f.tree->SetYScroll(f.tree->GetContentHeight() - f.tree->GetHeight());
    for (auto _ : state) {
        benchmark::DoNotOptimize(f.tree->FindNodeAtWindowCoord(f.tree->GetX0() + 60, f.tree->GetY0() + f.tree->GetHeight() / 2));
    }
}
BENCHMARK(BM_TreeFindNode)->Unit(benchmark::kMillisecond);

}  // namespace
