#include <gtest/gtest.h>

#include <set>
#include <string>

#include "gui/wzguidialog.h"

namespace {

// The built-in font's cell is 12 × 16 pixels; the units are 10 (horizontal) and 16 (vertical).
const int cw = 12, ch = 16;

class Custom : public WzGuiDialogItem {};

struct Rect {
    int x0, y0, w, h;
    bool operator==(const Rect &o) const { return x0 == o.x0 && y0 == o.y0 && w == o.w && h == o.h; }
};

Rect RectOf(const WzGuiDialogItem *item)
{
    return Rect{item->GetX0(), item->GetY0(), item->GetWidth(), item->GetHeight()};
}

std::ostream &operator<<(std::ostream &os, const Rect &r)
{
    return os << "(" << r.x0 << ", " << r.y0 << ", " << r.w << " x " << r.h << ")";
}

TEST(DialogLayoutTest, RowsAndItemsOnOneRow)
{
    WzGuiDialog dlg;
    Custom a, b, c, d;
    dlg.AddCustomControl(1, 0, &a, 30, 20, KXFALSE);  // the first item starts a row whatever its flag
    dlg.AddCustomControl(2, 0, &b, 40, 40, KXFALSE);  // taller, same row
    dlg.AddCustomControl(3, 0, &c, 10, 10, KXTRUE);
    dlg.AddCustomControl(4, 0, &d, 5, 5, KXFALSE);  // short after c: the next row stays below c
    EXPECT_EQ((Rect{cw / 2, ch, 30, 20}), RectOf(&a));
    EXPECT_EQ((Rect{cw / 2 + 30 + cw, ch, 40, 40}), RectOf(&b));
    EXPECT_EQ((Rect{cw / 2, ch + 40 + 2, 10, 10}), RectOf(&c));
    EXPECT_EQ((Rect{cw / 2 + 10 + cw, ch + 42, 5, 5}), RectOf(&d));
    EXPECT_EQ(ch + 42 + 12, dlg.GetNextRowY());
    EXPECT_EQ(WZGUIITEMTYPE_CUSTOM, a.GetItemType());
    EXPECT_EQ(KXFALSE, b.GetNewLineWhenCreated());

    dlg.Initialize();
    dlg.SetTopLeftCorner(0, 0);
    Custom e, f, g;
    dlg.InsertVerticalSpace(10 - ch);  // next row at 10
    dlg.AddCustomControl(1, 0, &e, 5, 20, KXTRUE);
    dlg.AddCustomControl(1, 0, &f, 5, 30, KXTRUE);
    dlg.AddCustomControl(1, 0, &g, 5, 40, KXTRUE);
    EXPECT_EQ(cw, e.GetX0());
    EXPECT_EQ((std::vector<int>{10, 32, 64}), (std::vector<int>{e.GetY0(), f.GetY0(), g.GetY0()}));
    EXPECT_EQ(106, dlg.GetNextRowY());
    dlg.InsertVerticalSpace(0);
    EXPECT_EQ(106, dlg.GetNextRowY());
    dlg.InsertVerticalSpace(-5);
    EXPECT_EQ(101, dlg.GetNextRowY());
}

TEST(DialogLayoutTest, AFullColumnStartsTheNextOneRightOfItsWidestItem)
{
    WzGuiDialog dlg;
    dlg.SetTopLeftCorner(0, 0);
    dlg.SetSize(300, 200);
    Custom items[5];
    const int widths[5] = {50, 80, 60, 30, 30};
    for (int i = 0; i < 5; ++i) {
        dlg.AddCustomControl(i, 0, &items[i], widths[i], 60, KXTRUE);
    }
    // Rows at 16, 78 and 140 (the third ends at 200 > 200 - 16, so it starts column 2).
    EXPECT_EQ((Rect{cw, ch, 50, 60}), RectOf(&items[0]));
    EXPECT_EQ((Rect{cw, ch + 62, 80, 60}), RectOf(&items[1]));
    EXPECT_EQ((Rect{cw + 80 + cw, ch, 60, 60}), RectOf(&items[2]));
    EXPECT_EQ((Rect{cw + 80 + cw, ch + 62, 30, 60}), RectOf(&items[3]));
    EXPECT_EQ((Rect{cw + 80 + cw + 60 + cw, ch, 30, 60}), RectOf(&items[4]));
}

TEST(DialogLayoutTest, FitAroundTitleAndItems)
{
    WzGuiDialog empty;
    empty.Fit();
    EXPECT_EQ(20, empty.GetWidth());
    EXPECT_EQ(16, empty.GetHeight());

    WzGuiDialog dlg;
    dlg.SetTopLeftCorner(100, 50);
    dlg.SetTextMessage("Title");  // 60 × 16
    EXPECT_EQ(50 + 16 + 32, dlg.GetNextRowY());
    dlg.Fit();
    EXPECT_EQ(60 + 20, dlg.GetWidth());
    EXPECT_EQ(16 + 32, dlg.GetHeight());
    dlg.SetSize(65535, 65535);  // else the next row would not fit and would start a new column
    Custom wide;
    dlg.AddCustomControl(1, 0, &wide, 200, 30, KXTRUE);
    EXPECT_EQ((Rect{100 + cw, 98, 200, 30}), RectOf(&wide));
    dlg.Fit();
    EXPECT_EQ(cw + 200 + 10, dlg.GetWidth());
    EXPECT_EQ(48 + 30 + 16, dlg.GetHeight());
    EXPECT_EQ(100, dlg.GetLeftX());

    dlg.SetTextMessage("");  // removes the title, the item area stays
    EXPECT_EQ(128 + 2, dlg.GetNextRowY());
    dlg.Fit();
    EXPECT_EQ(48 + 30 + 16, dlg.GetHeight());
}

TEST(DialogLayoutTest, BuildersSizeStaticsAndButtonsFromTheirPictures)
{
    WzGuiDialog dlg;
    WzGuiStatic *const s = dlg.AddStaticText(1, 0, "Hello", 20, 3, KXTRUE);
    EXPECT_EQ(20 * cw + 10, s->GetWidth());
    EXPECT_EQ(3 * ch + 8, s->GetHeight());
    EXPECT_EQ(KXFALSE, s->GetDrawFrame());
    EXPECT_EQ(KXFALSE, s->GetFill());
    EXPECT_EQ(KXFALSE, s->IsTabStop());
    WzGuiStatic *const t = dlg.AddStaticText(2, 0, L"Hello", KXFALSE);
    EXPECT_EQ(5 * cw + 10, t->GetWidth());
    t->SetText("A longer text");  // widens in place
    EXPECT_EQ(13 * cw + 10, t->GetWidth());
    EXPECT_EQ(s->GetX0() + s->GetWidth() + cw, t->GetX0());
    t->SetText((const char *)nullptr);
    EXPECT_EQ("", std::string(t->GetText().Txt()));

    WzGuiButton *const ok = dlg.AddTextButton(3, 0, WZGUIBUTTONTYPE_PUSH, "OK", KXTRUE);
    EXPECT_EQ(24 + 15, ok->GetWidth());
    EXPECT_EQ(16 + 16, ok->GetHeight());
    WzGuiButton *const check = dlg.AddTextButton(4, 0, WZGUIBUTTONTYPE_CHECK, "OK", KXTRUE);
    EXPECT_EQ(24 + 15 + 12, check->GetWidth());
    WzGuiButton *const none = dlg.AddTextButton(5, 0, WZGUIBUTTONTYPE_PUSH, "", KXTRUE);
    EXPECT_EQ(15, none->GetWidth());
    WzGuiButton *const space = dlg.AddTextButton(6, 0, WZGUIBUTTONTYPE_PUSH, L"", KXTRUE);
    EXPECT_EQ(cw + 15, space->GetWidth());
    EXPECT_EQ(L" ", std::wstring(space->GetLabel().Txt()));
    KxBitmap bmp;
    bmp.PrepareBitmap(20, 10);
    bmp.Clear(255, 0, 0, 255);
    WzGuiStatic *const pic = dlg.AddStaticBmp(7, 0, bmp, KXTRUE);
    EXPECT_EQ((Rect{pic->GetX0(), pic->GetY0(), 30, 18}), RectOf(pic));

    const int keptScheme = WzGuiObject::scheme;
    WzGuiObject::scheme = 1;
    WzGuiButton *const roundCheck = dlg.AddTextButton(8, 0, WZGUIBUTTONTYPE_CHECK, "OK", KXTRUE);
    WzGuiObject::scheme = keptScheme;
    EXPECT_EQ(24 + 15 + 12, roundCheck->GetWidth()) << "the rounded check box has room for its mark too";

    KxFontRenderer *const kept = WzGuiObject::defAsciiRenderer;  // no renderer: the small empty picture
    WzGuiObject::defAsciiRenderer = nullptr;
    WzGuiStatic *const blank = dlg.AddStaticText(9, 0, "x", KXTRUE);
    WzGuiObject::defAsciiRenderer = kept;
    EXPECT_EQ(18, blank->GetWidth());
    EXPECT_EQ(16, blank->GetHeight());
}

TEST(DialogLayoutTest, AlignmentsAndGroupBoxes)
{
    WzGuiDialog dlg;
    Custom a, b, c, d, e;
    dlg.AddCustomControl(1, 0, &a, 30, 10, KXTRUE);
    dlg.AddCustomControl(2, 0, &b, 50, 30, KXFALSE);
    dlg.AddCustomControl(3, 0, &c, 20, 10, KXTRUE);
    dlg.AddCustomControl(4, 0, &d, 70, 20, KXFALSE);
    dlg.AddCustomControl(5, 0, &e, 40, 20, KXFALSE);

    KxArray<WzGuiDialogItem *> nulls;
    nulls.AppendItem(nullptr);
    dlg.AlignRowMiddle(nulls);

    KxArray<KxArray<WzGuiDialogItem *>> rows;
    rows.Alloc(2, KXFALSE);
    rows[0].AppendItem(&a);
    rows[0].AppendItem(&b);
    rows[1].AppendItem(&c);
    rows[1].AppendItem(nullptr);
    rows[1].AppendItem(&e);
    dlg.AlignLeftMiddle(rows);
    EXPECT_EQ(16 + 15 - 5, a.GetY0());  // middle of the row 16..46
    EXPECT_EQ((std::vector<int>{6, 6, 46}), (std::vector<int>{a.GetX0(), c.GetX0(), b.GetX0()}));
    EXPECT_EQ((std::vector<int>{30, 30, 50}), (std::vector<int>{a.GetWidth(), c.GetWidth(), b.GetWidth()}));
    EXPECT_EQ(6 + 30 + 10 + 50 + 10, e.GetX0());

    KxArray<WzGuiDialogItem *> column;
    column.AppendItem(&a);
    column.AppendItem(&d);
    dlg.AlignColumnRight(column);
    EXPECT_EQ(a.GetX0() + a.GetWidth(), d.GetX0() + d.GetWidth());

    WzGuiGroupBox *const box = dlg.AddGroupBox();
    EXPECT_EQ((std::vector<int>{0, 0, 0, 0}), (std::vector<int>{box->x0, box->y0, box->x1, box->y1}));
    box->AddGuiItem(nullptr);
    EXPECT_EQ(0, box->nItem);
    box->AddGuiItem(&c);
    box->AddGuiItem(&e);
    EXPECT_EQ((std::vector<int>{c.GetX0() - 2, e.GetY0() - 2, e.GetX0() + 41, e.GetY0() + 21}), (std::vector<int>{box->x0, box->y0, box->x1, box->y1}));

    const int bx = box->x0, ax = a.GetX0(), rowY = dlg.GetNextRowY();
    dlg.Move(5, 7);
    EXPECT_EQ(bx + 5, box->x0);
    EXPECT_EQ(ax + 5, a.GetX0());
    EXPECT_EQ(rowY, dlg.GetNextRowY());
}

TEST(DialogLayoutTest, RebuildingReusesTheItemsOfTheStores)
{
    WzGuiDialog dlg;
    std::set<const WzGuiButton *> first, again;
    for (int i = 0; i < 128; ++i) {
        WzGuiButton *const btn = dlg.AddTextButton(dlg.MakeIdent(std::to_string(i).c_str()), 0, WZGUIBUTTONTYPE_CHECK, "OK", KXTRUE);
        btn->SetCheck(KXTRUE);
        first.insert(btn);
    }
    dlg.Initialize();
    EXPECT_EQ(0, dlg.GetNumItem());
    EXPECT_EQ(-1, dlg.FindIdent("0"));
    for (int i = 0; i < 128; ++i) {
        WzGuiButton *const btn = dlg.AddTextButton(dlg.MakeIdent(std::to_string(i).c_str()), 0, WZGUIBUTTONTYPE_PUSH, "OK", KXTRUE);
        EXPECT_EQ(KXFALSE, btn->GetCheck());
        again.insert(btn);
    }
    EXPECT_EQ(first, again);  // the same block of 128, initialised again
    EXPECT_EQ(1048576 + 128, dlg.GetItem(0)->GetIdent());
}

}  // namespace
