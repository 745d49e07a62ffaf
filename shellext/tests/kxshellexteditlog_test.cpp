#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/tests/kxrecordingoutput.h"
#include "kxshellextfixture.h"
#include "shellext/kxshellextedit.h"

namespace {

typedef KxShellExtEdit::EditLog EditLog;

// A record that writes down every call made on it: "U" undo, "R" redo, "NU" never undone
// again, "NR" never redone again, "~" deleted, each followed by its name.
class Probe : public EditLog {
public:
    Probe(std::vector<std::string> &calls, const char *name) : calls(calls), name(name) {}
    ~Probe() override { calls.push_back("~" + name); }
    void Undo(KxShellExtEdit *) override { calls.push_back("U" + name); }
    void Redo(KxShellExtEdit *) override { calls.push_back("R" + name); }
    void NeverBeUndoneAgain(KxShellExtEdit *) override { calls.push_back("NU" + name); }
    void NeverBeRedoneAgain(KxShellExtEdit *) override { calls.push_back("NR" + name); }

private:
    std::vector<std::string> &calls;
    std::string name;
};

typedef std::vector<std::string> Calls;

// Steps are numbered as records are appended: each step opens with a selection record, and
// a held step gives its selection record and every record one number.
TEST(KxShellExtEditLog, StepNumbersFollowTheAppends)
{
    Calls calls;
    KxShellExtEdit shl;
    Probe *a = new Probe(calls, "A"), *b = new Probe(calls, "B");
    shl.AddUndo(a);
    ASSERT_NE(nullptr, a->prev);
    EXPECT_EQ(KXTRUE, a->prev->selectionOnly);
    EXPECT_EQ(nullptr, a->prev->prev);
    EXPECT_EQ(0, a->prev->undoCounter);
    EXPECT_EQ(1, a->undoCounter);
    shl.AddUndo(b);
    EXPECT_EQ(2, b->prev->undoCounter);
    EXPECT_EQ(3, b->undoCounter);
    Probe *c = new Probe(calls, "C"), *d = new Probe(calls, "D"), *e = new Probe(calls, "E");
    {
        KxShellExtEdit::StopIncUndo held(shl);
        shl.AddUndo(c);
        shl.AddUndo(d);
        shl.AddUndo(e);
    }
    EXPECT_EQ(KXTRUE, c->prev->selectionOnly);
    for (const EditLog *log : {(const EditLog *)c->prev, (const EditLog *)c, (const EditLog *)d, (const EditLog *)e}) {
        EXPECT_EQ(4, log->undoCounter);
    }
    EXPECT_EQ(c, d->prev);
    Probe *f = new Probe(calls, "F");
    shl.AddUndo(f);
    EXPECT_EQ(5, f->prev->undoCounter);
    EXPECT_EQ(6, f->undoCounter);
    {
        KxShellExtEdit::StopIncUndo empty(shl);  // a held step without records only advances the counter
    }
    Probe *g = new Probe(calls, "G");
    shl.AddUndo(g);
    EXPECT_EQ(8, g->prev->undoCounter);
}

// Undo takes back a whole step and the selection record before it; Redo steps over a
// leading selection record without calling it.
TEST(KxShellExtEditLog, UndoAndRedoWalkWholeSteps)
{
    Calls calls;
    KxShellExtEdit shl;
    shl.AddUndo(new Probe(calls, "A"));
    {
        KxShellExtEdit::StopIncUndo held(shl);
        shl.AddUndo(new Probe(calls, "C"));
        shl.AddUndo(new Probe(calls, "D"));
        shl.AddUndo(new Probe(calls, "E"));
    }
    EXPECT_EQ(KXOK, shl.Undo());
    EXPECT_EQ((Calls{"UE", "UD", "UC"}), calls);
    calls.clear();
    EXPECT_EQ(KXOK, shl.Undo());
    EXPECT_EQ((Calls{"UA"}), calls);
    EXPECT_EQ(KXERR, shl.Undo());
    calls.clear();
    EXPECT_EQ(KXOK, shl.Redo());
    EXPECT_EQ((Calls{"RA"}), calls);
    calls.clear();
    EXPECT_EQ(KXOK, shl.Redo());
    EXPECT_EQ((Calls{"RC", "RD", "RE"}), calls);
    EXPECT_EQ(KXERR, shl.Redo());
}

// Appending discards the undone side newest first, each after NeverBeRedoneAgain; the
// done side leaves with NeverBeUndoneAgain, and the destructor releases nothing.
TEST(KxShellExtEditLog, DiscardingReleasesNewestFirst)
{
    Calls calls;
    {
        KxShellExtEdit shl;
        shl.AddUndo(new Probe(calls, "A"));
        shl.AddUndo(new Probe(calls, "B"));
        shl.AddUndo(new Probe(calls, "C"));
        shl.Undo();
        shl.Undo();
        calls.clear();
        shl.AddUndo(new Probe(calls, "D"));
        EXPECT_EQ((Calls{"NRC", "~C", "NRB", "~B"}), calls);
        shl.Undo();
        calls.clear();
        shl.DisableEditLog();
        EXPECT_EQ((Calls{"NUA", "~A", "NRD", "~D"}), calls);
        calls.clear();
        KxRecordingOutput recorded;
        shl.AddUndo(new Probe(calls, "E"));
        EXPECT_EQ((Calls{"~E"}), calls);
        EXPECT_NE(std::string::npos, recorded.Take().find("AddUndo "));
        EXPECT_EQ(KXERR, shl.Undo());
        shl.EnableEditLog();
        shl.AddUndo(new Probe(calls, "F"));
        shl.AddUndo(new Probe(calls, "G"));
        shl.Undo();
        calls.clear();
    }
    EXPECT_EQ((Calls{"~F", "~G"}), calls);
}

TEST(KxShellExtEditLog, UndoUntilAMarkUndoesTheRecordsAfterIt)
{
    Calls calls;
    KxShellExtEdit shl;
    shl.AddUndo(new Probe(calls, "A"));
    const unsigned long long mark = shl.GetUndoPointer();
    shl.AddUndo(new Probe(calls, "B"));
    shl.AddUndo(new Probe(calls, "C"));
    EXPECT_EQ(KXOK, shl.UndoUntil(shl.GetUndoPointer()));
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(KXOK, shl.UndoUntil(mark));
    EXPECT_EQ((Calls{"UC", "UB"}), calls);  // and the two selection records between
    EXPECT_EQ(mark, shl.GetUndoPointer());

    shl.Redo();
    const unsigned long long undone = shl.GetUndoPointer();
    shl.Undo();
    shl.AddUndo(new Probe(calls, "D"));  // discards the record the mark named
    calls.clear();
    const unsigned long long before = shl.GetUndoPointer();
    EXPECT_EQ(KXERR, shl.UndoUntil(undone));
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(before, shl.GetUndoPointer());
    EXPECT_EQ(KXOK, shl.UndoUntil(0));
    EXPECT_EQ((Calls{"UD", "UA"}), calls);
    EXPECT_EQ(0u, shl.GetUndoPointer());
}

// The saved state after each step of a table: an edit adds a vertex, "other" adds one
// elsewhere, save marks the state.
TEST(KxShellExtEditLog, IsModifiedFollowsTheSavedState)
{
    struct Step {
        const char *action;
        KXBOOL modified;
    };
    const std::vector<std::vector<Step>> tables = {
        {{"none", KXFALSE}, {"edit", KXTRUE}},
        {{"edit", KXTRUE}, {"save", KXFALSE}, {"edit", KXTRUE}, {"undo", KXFALSE}, {"redo", KXTRUE}, {"undo", KXFALSE}, {"undo", KXTRUE}, {"redo", KXFALSE}},
        {{"edit", KXTRUE}, {"save", KXFALSE}, {"undo", KXTRUE}, {"other", KXTRUE}, {"undo", KXTRUE}},
        {{"save", KXFALSE}, {"edit", KXTRUE}, {"undo", KXFALSE}, {"other", KXTRUE}},
    };
    for (size_t t = 0; t < tables.size(); ++t) {
        KxShellExtEdit shl;
        for (size_t s = 0; s < tables[t].size(); ++s) {
            const std::string action = tables[t][s].action;
            if (action == "edit") {
                shl.AddVertex(KxVec3(1, 2, 3));
            } else if (action == "other") {
                shl.AddVertex(KxVec3(4, 5, 6));
            } else if (action == "save") {
                shl.Saved();
            } else if (action == "undo") {
                shl.Undo();
            } else if (action == "redo") {
                shl.Redo();
            }
            EXPECT_EQ(tables[t][s].modified, shl.IsModified()) << "table " << t << " step " << s << " " << action;
        }
    }
}

TEST(KxShellExtEditLog, SavePointTakenAfterRedoIsTheState)
{
    KxShellExtEdit shl;
    shl.AddVertex(KxVec3(0, 0, 0));
    shl.AddVertex(KxVec3(1, 0, 0));
    shl.Undo();
    shl.Redo();
    const KxShellExtEdit::SavePoint point = shl.GetSavePoint();
    EXPECT_EQ(KXFALSE, shl.IsModified(point));
    shl.Undo();
    EXPECT_EQ(KXTRUE, shl.IsModified(point));
    shl.Redo();
    EXPECT_EQ(KXFALSE, shl.IsModified(point));
    EXPECT_EQ(KXTRUE, shl.IsModified());  // never saved
}

TEST(KxShellExtEditLog, EmptyAndNeverEditedNeedsAnEmptyLog)
{
    KxShellExtEdit shl;
    EXPECT_EQ(KXTRUE, shl.IsEmptyAndHasNeverBeenEdited());
    const VtHd vtHd = shl.AddVertex(KxVec3(0, 0, 0));
    shl.DeleteVertex(vtHd);
    EXPECT_EQ(0, shl.GetNumVertex());
    EXPECT_EQ(KXFALSE, shl.IsEmptyAndHasNeverBeenEdited());
    shl.CleanUpEditLog();
    EXPECT_EQ(KXTRUE, shl.IsEmptyAndHasNeverBeenEdited());
}

TEST(KxShellExtEditLog, SingleRecordsAndSkipsMoveTheBoundaryByOne)
{
    Calls calls;
    KxShellExtEdit shl;
    shl.AddUndo(new Probe(calls, "A"));
    shl.UndoOneStep();
    shl.SkipUndoOneStep();  // the selection record, passed over
    shl.SkipUndoOneStep();  // nothing more: nothing happens
    EXPECT_EQ((Calls{"UA"}), calls);
    EXPECT_EQ(0u, shl.GetUndoPointer());
    shl.SkipRedoOneStep();
    shl.RedoOneStep();
    shl.RedoOneStep();
    EXPECT_EQ((Calls{"UA", "RA"}), calls);
    EXPECT_NE(0u, shl.GetUndoPointer());
}

}  // namespace
