/*
 * Keeps a mesh's undo and redo history as one doubly linked chain of EditLog records, split
 * between undoPtr, the newest done record, and redoPtr, the oldest undone one. AddUndo numbers
 * each record from undoCounter; neighbouring records with equal numbers form one step, which Undo
 * and Redo walk as a unit while moving the split. A StopIncUndo object holds the number still so
 * that several edits share a step. Save points compare the newest edit record with a remembered
 * serial.
 */
#include "base/kxprintf.h"
#include "shellext/kxshellextedit.h"
#include "shellext/kxshellexteditrecord.h"

// ---- Records ----

KxShellExtEdit::EditLog::EditLog() : selectionOnly(KXFALSE), undoCounter(0), serial(0), prev(nullptr), next(nullptr) {}

KxShellExtEdit::EditLog::~EditLog() {}

void KxShellExtEdit::EditLog::NeverBeUndoneAgain(KxShellExtEdit *) {}

void KxShellExtEdit::EditLog::NeverBeRedoneAgain(KxShellExtEdit *) {}

// The step stays open for this object's lifetime. Nesting works because an inner object saves and
// restores 0, leaving the outermost one to restore 1 and move undoCounter on.
KxShellExtEdit::StopIncUndo::StopIncUndo(KxShellExtEdit *owner) : savedIncUndo(owner->PushStopIncUndo()), owner(owner) {}

KxShellExtEdit::StopIncUndo::StopIncUndo(KxShellExtEdit &owner) : StopIncUndo(&owner) {}

KxShellExtEdit::StopIncUndo::~StopIncUndo()
{
    owner->PopIncUndo(savedIncUndo);
}

// ---- Appending ----

void KxShellExtEdit::CommonInitializer(void)
{
    takeEditLog = KXTRUE;
    undoCounter = 0;
    incUndo = 1;
    // The pointers are overwritten without deleting anything, so this must run only while the
    // object owns no records.
    undoPtr = nullptr;
    redoPtr = nullptr;
    nextSerial = 1;
    saved = SavePoint();
    if (IsSearchEnabled() != KXTRUE) {
        EnableSearch();
    }
}

void KxShellExtEdit::Link(EditLog *log)
{
    log->serial = nextSerial++;
    log->prev = undoPtr;
    log->next = nullptr;
    if (undoPtr != nullptr) {
        undoPtr->next = log;
    }
    undoPtr = log;
    // Nothing is deleted here, so undone records must already be gone; AddUndo calls
    // CleanUpRedoLog first for that reason.
    redoPtr = nullptr;
}

void KxShellExtEdit::InsertRememberSelection(void)
{
    UndoRememberSelection *log = new UndoRememberSelection;
    log->CaptureSelection(this);
    log->undoCounter = undoCounter;
    undoCounter += incUndo;
    Link(log);
}

// Appends after discarding the undone side. A record joins the step of undoPtr when that
// step is held open and already has a record; otherwise a selection record opens a new step.
void KxShellExtEdit::AddUndo(EditLog *log)
{
    if (takeEditLog != KXTRUE) {
        KxPrintf("%s %d\n", "AddUndo", __LINE__);
        KxPrintf("  This function must not be called when takeEditLog is KXFALSE.\n");
        // AddUndo owns the record from the call on, so a refused one is deleted too.
        delete log;
        return;
    }
    CleanUpRedoLog();
    // With incUndo 1, an edit at undoCounter 4 adds a selection record numbered 4 and the edit
    // numbered 5. With incUndo 0 both get 4, and the next edit finds undoPtr at 4 and joins them.
    if (undoPtr == nullptr || undoPtr->undoCounter != undoCounter) {
        InsertRememberSelection();
    }
    log->undoCounter = undoCounter;
    undoCounter += incUndo;
    Link(log);
}

// ---- Undo and redo ----

KXRESULT KxShellExtEdit::Undo(void)
{
    EditLog *log = undoPtr;
    if (log == nullptr) {
        return KXERR;
    }
    // A selection record on top, such as the one Redo can leave there, is passed over without
    // being applied.
    if (log->selectionOnly == KXTRUE) {
        redoPtr = log;
        undoPtr = log->prev;
        log = undoPtr;
        if (log == nullptr) {
            return KXERR;
        }
    }
    const long long step = log->undoCounter;
    for (;;) {
        log->Undo(this);
        redoPtr = log;
        undoPtr = log->prev;
        if (undoPtr == nullptr) {
            return KXOK;
        }
        if (undoPtr->undoCounter != step) {
            break;
        }
        log = undoPtr;
    }
    // Outside a held step the selection record is numbered one below its edit, so the loop stops
    // short of it and it is undone here. In a held step the loop has already undone it. undoPtr is
    // not null after the break.
    if (log->selectionOnly != KXTRUE && undoPtr->selectionOnly == KXTRUE) {
        UndoOneStep();
    }
    return KXOK;
}

KXRESULT KxShellExtEdit::Redo(void)
{
    EditLog *log = redoPtr;
    if (log == nullptr) {
        return KXERR;
    }
    if (log->selectionOnly == KXTRUE) {
        undoPtr = log;
        redoPtr = log->next;
        log = redoPtr;
        if (log == nullptr) {
            return KXERR;
        }
    }
    const long long step = log->undoCounter;
    for (;;) {
        log->Redo(this);
        undoPtr = log;
        redoPtr = log->next;
        if (redoPtr == nullptr) {
            return KXOK;
        }
        if (redoPtr->undoCounter != step) {
            break;
        }
        log = redoPtr;
    }
    // The next step's selection record holds the selection as it stood before that step, so it is
    // applied now as the result of this one.
    if (log->selectionOnly != KXTRUE && redoPtr->selectionOnly == KXTRUE) {
        RedoOneStep();
    }
    return KXOK;
}

void KxShellExtEdit::UndoOneStep(void)
{
    if (undoPtr != nullptr) {
        undoPtr->Undo(this);
        SkipUndoOneStep();
    }
}

void KxShellExtEdit::RedoOneStep(void)
{
    if (redoPtr != nullptr) {
        redoPtr->Redo(this);
        SkipRedoOneStep();
    }
}

void KxShellExtEdit::SkipUndoOneStep(void)
{
    if (undoPtr != nullptr) {
        redoPtr = undoPtr;
        undoPtr = undoPtr->prev;
    }
}

void KxShellExtEdit::SkipRedoOneStep(void)
{
    if (redoPtr != nullptr) {
        undoPtr = redoPtr;
        redoPtr = redoPtr->next;
    }
}

unsigned long long KxShellExtEdit::GetUndoPointer(void) const
{
    return (undoPtr != nullptr ? undoPtr->serial : 0);
}

// A mark names a done record by its serial; one that names no done record (undone,
// discarded, of another mesh) changes nothing.
KXRESULT KxShellExtEdit::UndoUntil(unsigned long long mark)
{
    if (mark != 0) {
        const EditLog *log = undoPtr;
        while (log != nullptr && log->serial != mark) {
            log = log->prev;
        }
        if (log == nullptr) {
            return KXERR;
        }
    }
    // This goes record by record and ignores undoCounter, so it can stop inside a step. With
    // serials 1 to 6 done, mark 4 undoes 6 and 5, and mark 0 undoes them all.
    while (undoPtr != nullptr && undoPtr->serial != mark) {
        UndoOneStep();
    }
    return KXOK;
}

int KxShellExtEdit::PushStopIncUndo(void)
{
    const int saved = incUndo;
    incUndo = 0;
    return saved;
}

void KxShellExtEdit::PopIncUndo(int inc)
{
    incUndo = inc;
    undoCounter += inc;
}

// ---- Switching and discarding ----

void KxShellExtEdit::EnableEditLog(void)
{
    takeEditLog = KXTRUE;
}

void KxShellExtEdit::DisableEditLog(void)
{
    CleanUpUndoLog();
    CleanUpRedoLog();
    takeEditLog = KXFALSE;
}

KXBOOL KxShellExtEdit::IsEditLogEnabled(void) const
{
    return takeEditLog;
}

// Newest first; each record's link is read before the record is released and deleted.
void KxShellExtEdit::CleanUpUndoLog(void)
{
    EditLog *log = undoPtr;
    while (log != nullptr) {
        EditLog *older = log->prev;
        log->NeverBeUndoneAgain(this);
        delete log;
        log = older;
    }
    undoPtr = nullptr;
    if (redoPtr != nullptr) {
        // Undo later copies this link into undoPtr, so it must not lead to a deleted record.
        redoPtr->prev = nullptr;
    }
}

void KxShellExtEdit::CleanUpRedoLog(void)
{
    EditLog *log = redoPtr;
    while (log != nullptr && log->next != nullptr) {
        log = log->next;
    }
    while (log != nullptr) {
        // The record before redoPtr is the newest done one, so the walk has to end here to spare
        // the undo side.
        EditLog *older = (log == redoPtr ? nullptr : log->prev);
        log->NeverBeRedoneAgain(this);
        delete log;
        log = older;
    }
    redoPtr = nullptr;
    if (undoPtr != nullptr) {
        undoPtr->next = nullptr;
    }
}

void KxShellExtEdit::CleanUpEditLog(void)
{
    CleanUpUndoLog();
    CleanUpRedoLog();
}

KXRESULT KxShellExtEdit::CleanUp(void)
{
    CleanUpUndoLog();
    CleanUpRedoLog();
    KxShellExt::CleanUp();
    return KXOK;
}

// Unlike CleanUp, this deletes the records without calling their NeverBeUndoneAgain or
// NeverBeRedoneAgain, so none is handed a mesh under destruction.
KxShellExtEdit::~KxShellExtEdit()
{
    for (EditLog *log = undoPtr; log != nullptr;) {
        EditLog *older = log->prev;
        delete log;
        log = older;
    }
    for (EditLog *log = redoPtr; log != nullptr;) {
        EditLog *newer = log->next;
        delete log;
        log = newer;
    }
}

// ---- Saved state ----

const KxShellExtEdit::EditLog *KxShellExtEdit::CurrentRecord(void) const
{
    const EditLog *log = undoPtr;
    // Selection records are skipped; otherwise the one Redo can leave on top would make a saved
    // mesh look modified.
    while (log != nullptr && log->selectionOnly == KXTRUE) {
        log = log->prev;
    }
    return log;
}

void KxShellExtEdit::Saved(void) const
{
    saved = GetSavePoint();
}

KXBOOL KxShellExtEdit::IsModified(void) const
{
    return IsModified(saved);
}

KxShellExtEdit::SavePoint KxShellExtEdit::GetSavePoint(void) const
{
    const EditLog *current = CurrentRecord();
    SavePoint savePoint;
    if (current != nullptr) {
        savePoint.serial = current->serial;
        savePoint.undoCounter = (int)(current->undoCounter & 0xFFFFFFFF);
    }
    return savePoint;
}

// A save point names its record by serial, so a record appended after the saved one was
// discarded is never taken for it.
KXBOOL KxShellExtEdit::IsModified(const SavePoint &savePoint) const
{
    const EditLog *current = CurrentRecord();
    // Serial 0 stands for a state with no edit record. If serial 2 was saved, adding edit 4 gives
    // KXTRUE, undoing it gives KXFALSE, and undoing edit 2 as well gives KXTRUE.
    if (savePoint.serial == 0) {
        return (current != nullptr ? KXTRUE : KXFALSE);
    }
    if (current != nullptr && current->serial == savePoint.serial) {
        return ((int)(current->undoCounter & 0xFFFFFFFF) != savePoint.undoCounter ? KXTRUE : KXFALSE);
    }
    return KXTRUE;
}

KXBOOL KxShellExtEdit::IsEmptyAndHasNeverBeenEdited(void) const
{
    const bool empty = (GetNumVertex() == 0 && GetNumPolygon() == 0 && GetNumConstEdge() == 0 && GetNumFaceGroup() == 0 && GetNumVolume() == 0);
    // An undone edit still counts, through redoPtr. Once the log is discarded, only the item
    // counts decide.
    return (empty && undoPtr == nullptr && redoPtr == nullptr ? KXTRUE : KXFALSE);
}
