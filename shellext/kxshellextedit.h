#ifndef KX_SHELLEXT_KXSHELLEXTEDIT_H
#define KX_SHELLEXT_KXSHELLEXTEDIT_H

#include "base/kxarray.h"
#include "base/kxcolor.h"
#include "base/kxdefs.h"
#include "base/kxstring.h"
#include "base/kxtextinputstream.h"
#include "base/kxvec3.h"
#include "shellext/kxshellext.h"

// The editable extended mesh: a KxShellExt whose edit operations (they hide the KxShellExt
// operations of the same names) append undo records to an edit log, with a selection kept
// by search keys, a saved state and a file name. Code that works on the KxShellExt part
// (the readers, the loaders) changes the mesh without records.
//
// The log is a doubly linked list of records, oldest first; undoPtr is the newest done
// record and every newer one is undone. Records that share a step number form one step,
// undone and redone together, and each step begins with a selection record, so that undo
// and redo bring back the selection of the moment. Deleting never destroys an item: it is
// frozen, and discarded for good only when the record that froze it can never be undone
// (or, for an undone addition, redone) again. Every appended record gets a serial number
// that is never given again; the saved state, save points and undo marks are serials, so
// the log never compares or follows a record it has freed.
//
// Glossary: vtHd vertex handle, plHd polygon handle, ceHd const-edge handle, fgHd face-group
// handle, mdHd metadata handle, nom normal, attrib attribute record.
//
// Threads: none; one thread edits the mesh and its log at a time.
//
// Implemented in kxshellexteditlog.cpp (the log), kxshellexteditrecord.cpp (record kinds,
// declared in kxshellexteditrecord.h), kxshellextedit.cpp (edit operations),
// kxshellexteditselection.cpp (construction, selection, file name, loaders, MergeSrf).
class KxShellExtEdit : public KxShellExt {
public:
    typedef KxHasTextMetaData::MetaDataHandle MetaDataHandle;

    // An undo record: how to take one change back and make it again. Owned by the log from
    // the moment it is appended.
    class EditLog {
    public:
        EditLog();           // not a selection record, step 0, serial 0, unlinked
        virtual ~EditLog();  // frees what the record holds, never shell items

        virtual void Undo(KxShellExtEdit *shl) = 0;            // takes the change back
        virtual void Redo(KxShellExtEdit *shl) = 0;            // makes the change again
        virtual void NeverBeUndoneAgain(KxShellExtEdit *shl);  // leaves the done side for good; nothing here
        virtual void NeverBeRedoneAgain(KxShellExtEdit *shl);  // leaves the undone side for good; nothing here

        KXBOOL selectionOnly;       // KXTRUE only in selection records
        long long undoCounter;      // step number given when appended
        unsigned long long serial;  // given when appended, never given again; 0 before
        EditLog *prev, *next;       // older and newer neighbours
    };

    // The current state for a later IsModified.
    struct SavePoint {
        int undoCounter = 0;            // low 32 bits of the step number of the current record
        unsigned long long serial = 0;  // serial of the current record; 0 when there is none
    };

    // Makes one record of kind T for the scope: appended when the scope ends, deleted
    // instead when cancel is set; nothing when logging is off (log null).
    template <class T>
    class NewUndoLog {
    public:
        explicit NewUndoLog(KxShellExtEdit *owner);  // a new T when logging is on
        ~NewUndoLog();                               // AddUndo, or delete when cancelled
        NewUndoLog(const NewUndoLog &) = delete;
        NewUndoLog &operator=(const NewUndoLog &) = delete;

        KXBOOL cancel;
        T *log;
        KxShellExtEdit *owner;
    };

    // Holds the current step open for the scope: every record appended meanwhile joins one
    // step; at the end the next record starts a new one.
    class StopIncUndo {
    public:
        explicit StopIncUndo(KxShellExtEdit *owner);  // remembers incUndo and sets it to 0
        explicit StopIncUndo(KxShellExtEdit &owner);  // the same
        ~StopIncUndo();                               // PopIncUndo with the remembered value
        StopIncUndo(const StopIncUndo &) = delete;
        StopIncUndo &operator=(const StopIncUndo &) = delete;

    private:
        int savedIncUndo;
        KxShellExtEdit *owner;
    };

    // Record kinds (kxshellexteditrecord.h).
    class UndoRememberSelection;
    class UndoAddVertex;
    class UndoDeleteVertex;
    class UndoAddPolygon;
    class UndoDeletePolygon;
    class UndoAddConstEdge;
    class UndoAddMultiConstEdge;
    class UndoDeleteMultiConstEdge;
    class UndoAddFaceGroup;
    class UndoAddMultiFaceGroup;
    class UndoDeleteFaceGroup;
    class UndoAddMetaData;
    class UndoDeleteMetaData;
    class UndoSetVertexPosition;
    class UndoSetMultiVertexPosition;
    class UndoChangeVertexAttrib;
    class UndoVertexAttribChange;
    class UndoSetPolygonVertex;
    class UndoSetPolygonColor;
    class UndoChangePolygonAttrib;
    class UndoSetPolygonNormal;
    class UndoSetConstEdgeIsLoop;
    class UndoSetConstEdgeIsCrease;
    class UndoModifyConstEdge;
    class UndoSetConstEdgeLabel;
    class UndoSetConstEdgeAttrib;
    class UndoModifyFaceGroup;
    class UndoSetFaceGroupAttrib;
    class UndoSetFaceGroupLabel;
    class UndoSetMetaDataValue;
    class UndoDeleteFaceGroupPolygon;
    class UndoPrintMessage;

    // Construction and assignment (kxshellexteditselection.cpp): the contents are taken, never
    // the source's log, selection or file name; search is on. Assignment empties the log and
    // the mesh first and keeps the selection and the file name.
    KxShellExtEdit();                                       // empty
    KxShellExtEdit(const KxShellExtEdit &from);             // a copy of the contents
    KxShellExtEdit(KxShellExtEdit &&from);                  // takes over the contents
    explicit KxShellExtEdit(const KxShellExt &from);        // a copy of the contents
    explicit KxShellExtEdit(KxShellExt &&from);             // takes over the contents
    ~KxShellExtEdit();                                      // deletes every record without releasing
    KxShellExtEdit &operator=(const KxShellExtEdit &from);  // copies the contents
    KxShellExtEdit &operator=(KxShellExtEdit &&from);       // takes over the contents
    KxShellExtEdit &operator=(const KxShellExt &from);      // copies the contents
    KxShellExtEdit &operator=(KxShellExt &&from);           // takes over the contents

    // The log (kxshellexteditlog.cpp)
    void AddUndo(EditLog *log);                           // appends a record (a new step unless held open); owns it in every case
    KXRESULT Undo(void);                                  // undoes one step; KXERR when nothing is done
    KXRESULT Redo(void);                                  // redoes one step; KXERR when nothing is undone
    void UndoOneStep(void);                               // undoes the one record at the boundary, if any
    void RedoOneStep(void);                               // redoes the one record past the boundary, if any
    void SkipUndoOneStep(void);                           // moves the boundary back one record without undoing (none: nothing)
    void SkipRedoOneStep(void);                           // moves it forward one record without redoing (none: nothing)
    unsigned long long GetUndoPointer(void) const;        // mark of the newest done record (0: none), for UndoUntil
    KXRESULT UndoUntil(unsigned long long mark);          // undoes records until that one is the newest done (0: all); KXERR when it is not done
    int PushStopIncUndo(void);                            // returns incUndo and sets it to 0
    void PopIncUndo(int incUndo);                         // sets incUndo and adds it to the step counter
    void EnableEditLog(void);                             // logging on
    void DisableEditLog(void);                            // empties the log, then logging off
    void CleanUpUndoLog(void);                            // discards the done records (releasing what they froze)
    void CleanUpRedoLog(void);                            // discards the undone records (releasing what they froze)
    void CleanUpEditLog(void);                            // both
    KXRESULT CleanUp(void);                               // empties the log and the mesh; selection, file name, counters stay
    void Saved(void) const;                               // the current state is the saved one
    KXBOOL IsModified(void) const;                        // the state differs from the saved one
    SavePoint GetSavePoint(void) const;                   // the current state
    KXBOOL IsModified(const SavePoint &savePoint) const;  // the state differs from the save point's
    KXBOOL IsEmptyAndHasNeverBeenEdited(void) const;      // no item of any kind and no record
    KXBOOL IsEditLogEnabled(void) const;                  // logging on

    // Selection by search keys (kxshellexteditselection.cpp); always KXOK. Selecting is no edit.
    KXRESULT SelectVertex(int n, const VertexHandle vtHd[]);                       // replaces the vertex selection
    KXRESULT SelectVertex(const KxConstArrayMask<VertexHandle> &vtHd);             // the same
    KXRESULT SelectPolygon(int n, const PolygonHandle plHd[]);                     // replaces the polygon selection
    KXRESULT SelectPolygon(const KxConstArrayMask<PolygonHandle> &plHd);           // the same
    KXRESULT SelectConstEdge(int n, const ConstEdgeHandle ceHd[]);                 // replaces the const-edge selection
    KXRESULT SelectConstEdge(const KxConstArrayMask<ConstEdgeHandle> &ceHd);       // the same
    KXRESULT SelectFaceGroup(int n, const FaceGroupHandle fgHd[]);                 // replaces the face-group selection
    KXRESULT SelectFaceGroup(const KxConstArrayMask<FaceGroupHandle> &fgHd);       // the same
    KXRESULT AddSelectedVertex(int n, const VertexHandle vtHd[]);                  // appends to the vertex selection
    KXRESULT AddSelectedVertex(const KxConstArrayMask<VertexHandle> &vtHd);        // the same
    KXRESULT AddSelectedPolygon(int n, const PolygonHandle plHd[]);                // appends to the polygon selection
    KXRESULT AddSelectedPolygon(const KxConstArrayMask<PolygonHandle> &plHd);      // the same
    KXRESULT AddSelectedConstEdge(int n, const ConstEdgeHandle ceHd[]);            // appends to the const-edge selection
    KXRESULT AddSelectedConstEdge(const KxConstArrayMask<ConstEdgeHandle> &ceHd);  // the same
    KXRESULT AddSelectedFaceGroup(int n, const FaceGroupHandle fgHd[]);            // appends to the face-group selection
    KXRESULT AddSelectedFaceGroup(const KxConstArrayMask<FaceGroupHandle> &fgHd);  // the same
    KxArray<VertexHandle> GetSelectedVertex(void) const;                           // live selected vertices in order (needs search)
    KxArray<PolygonHandle> GetSelectedPolygon(void) const;                         // live selected polygons in order (needs search)
    KxArray<ConstEdgeHandle> GetSelectedConstEdge(void) const;                     // live selected const edges in order
    KxArray<FaceGroupHandle> GetSelectedFaceGroup(void) const;                     // live selected face groups in order

    // File name: the caller's memory of where the mesh came from; not part of its value.
    void SetFileName(const wchar_t fn[]) const;       // copies the name (null: empty)
    void SetFileName(const char fn[]) const;          // the wide form of a UTF-8 name (null: empty)
    const wchar_t *GetFileName(void) const;           // the name, valid until it changes
    const wchar_t *GetFileName(KxWString &fn) const;  // a copy into fn; its text
    const char *GetFileName(KxString &fn) const;      // the UTF-8 form into fn; its text

    // Loaders (kxshellexteditselection.cpp): they add to the mesh through the KxShellExt part,
    // so they append no record and leave the log, saved state, selection and file name alone;
    // LoadStl replaces the mesh and so empties the log as CleanUp does. The path forms report a
    // failed line with the file and line.
    KXRESULT LoadObj(const char fn[]);         // an OBJ file; KXERR when it cannot be opened or a line failed
    KXRESULT LoadObj(KxTextInputStream &in);   // OBJ text, face groups from "g" and "s" lines
    KXRESULT LoadOff(const char fn[]);         // an OFF file
    KXRESULT LoadOff(KxTextInputStream &in);   // OFF text
    KXRESULT LoadDxf(const char fn[]);         // the 3DFACE entities of a DXF file
    KXRESULT LoadDxf(KxTextInputStream &in);   // the same of DXF text
    KXRESULT LoadStl(const char fn[]);         // replaces the mesh and empties the log, once the file is known STL
    KXRESULT LoadSrf(const char fn[]);         // an extended mesh text file
    KXRESULT LoadSrf(KxTextInputStream &in);   // extended mesh text
    KXRESULT MergeSrf(KxTextInputStream &in);  // the same, recording the new items as one step

    // Vertex edits (kxshellextedit.cpp)
    VertexHandle AddVertex(const KxVec3 &pos);                                              // a new vertex
    KXRESULT AddMultiVertex(KxArray<VertexHandle> &vtHd, int n, const KxVec3 pos[]);        // n new vertices into vtHd; KXOK
    KXRESULT SetVertexPosition(VertexHandle vtHd, const KxVec3 &pos);                       // moves a vertex; KXOK
    KXRESULT SetMultiVertexPosition(int n, const VertexHandle vtHd[], const KxVec3 pos[]);  // moves n vertices; KXOK
    KXRESULT SetVertexAttrib(VertexHandle vtHd, const VertexAttrib &attrib);                // copies the settable part
    KXRESULT SetVertexConstrainedFlag(VertexHandle vtHd, KXBOOL constrained);               // constrained bit
    KXRESULT SetVertexRoundFlag(VertexHandle vtHd, KXBOOL round);                           // round bit
    KXRESULT DeleteVertex(VertexHandle vtHd);                                               // DeleteMultiVertex of one
    KXRESULT DeleteMultiVertex(int n, const VertexHandle vtHd[]);                           // freezes the unused ones; KXOK when all were
    KXRESULT DeleteMultiVertex(const KxConstArrayMask<VertexHandle> &vtHd);                 // the same

    // Polygon edits (kxshellextedit.cpp)
    PolygonHandle AddPolygon(int n, const VertexHandle vtHd[]);                                 // a new polygon
    PolygonHandle AddPolygon(const KxConstArrayMask<VertexHandle> &vtHd);                       // the same
    KXRESULT SetPolygonVertex(PolygonHandle plHd, int n, const VertexHandle vtHd[]);            // replaces the loop
    KXRESULT SetPolygonVertex(PolygonHandle plHd, const KxConstArrayMask<VertexHandle> &vtHd);  // the same
    KXRESULT SetPolygonColor(PolygonHandle plHd, const KxColor &col);                           // colour; KXOK
    KXRESULT SetPolygonAlpha(PolygonHandle plHd, double alpha);                                 // alpha byte (0 .. 1; outside: 255); KXOK
    KXRESULT SetPolygonNormal(PolygonHandle plHd, const KxVec3 &nom);                           // stored normal; KXOK
    KXRESULT SetPolygonNormalMulti(int n, const PolygonHandle plHd[], const KxVec3 nom[]);      // n stored normals; KXOK
    KXRESULT SetPolygonAttrib(PolygonHandle plHd, const PolygonAttrib &attrib);                 // copies the settable part
    KXRESULT SetPolygonTwoSidedFlag(PolygonHandle plHd, KXBOOL flag);                           // two-sided bit
    KXRESULT SetPolygonAsLightFlag(PolygonHandle plHd, KXBOOL flag);                            // as-light bit
    KXRESULT SetPolygonNoShadingFlag(PolygonHandle plHd, KXBOOL flag);                          // no-shading bit
    KXRESULT SetPolygonDesiredElementSize(PolygonHandle plHd, double size);                     // desired element size
    KXRESULT DeletePolygon(PolygonHandle plHd);                                                 // DeleteMultiPolygon of one
    KXRESULT DeleteMultiPolygon(int n, const PolygonHandle plHd[]);                             // freezes those in no face group; KXOK when all were
    KXRESULT DeleteMultiPolygon(const KxConstArrayMask<PolygonHandle> &plHd);                   // the same
    KXRESULT ForceDeletePolygon(PolygonHandle plHd);                                            // out of its face group, then deleted
    KXRESULT ForceDeleteMultiPolygon(int n, const PolygonHandle plHd[]);                        // the same for n
    KXRESULT ForceDeleteMultiPolygon(const KxConstArrayMask<PolygonHandle> &plHd);              // the same

    // Const-edge edits (kxshellextedit.cpp)
    ConstEdgeHandle AddConstEdge(int n, const VertexHandle vtHd[], KXBOOL isLoop);                              // a new const edge
    ConstEdgeHandle AddConstEdge(const KxConstArrayMask<VertexHandle> &vtHd, KXBOOL isLoop);                    // the same
    KXRESULT ModifyConstEdge(ConstEdgeHandle ceHd, int n, const VertexHandle vtHd[], KXBOOL isLoop);            // new chain (loop 2 keeps the flag)
    KXRESULT ModifyConstEdge(ConstEdgeHandle ceHd, const KxConstArrayMask<VertexHandle> &vtHd, KXBOOL isLoop);  // the same
    KXRESULT SetConstEdgeIsLoop(ConstEdgeHandle ceHd, KXBOOL isLoop);                                           // loop flag; KXOK
    KXRESULT SetConstEdgeIsCrease(ConstEdgeHandle ceHd, KXBOOL crease);                                         // crease bit; KXOK
    KXRESULT SetConstEdgeLabel(ConstEdgeHandle ceHd, const char label[]);                                       // label
    KXRESULT SetConstEdgeAttrib(ConstEdgeHandle ceHd, const ConstEdgeAttrib &attrib);                           // label and core attribute
    KXRESULT DeleteConstEdge(ConstEdgeHandle ceHd);                                                             // DeleteMultiConstEdge of one
    KXRESULT DeleteMultiConstEdge(int n, const ConstEdgeHandle ceHd[]);                                         // freezes the unused ones; KXOK
    KXRESULT DeleteMultiConstEdge(const KxConstArrayMask<ConstEdgeHandle> &ceHd);                               // the same

    // Face-group edits (kxshellextedit.cpp)
    FaceGroupHandle AddFaceGroup(int n, const PolygonHandle plHd[]);                                  // null when a polygon is in a face group
    FaceGroupHandle AddFaceGroup(const KxConstArrayMask<PolygonHandle> &plHd);                        // the same
    KXRESULT DeleteFaceGroup(FaceGroupHandle fgHd);                                                   // freezes a live face group
    KXRESULT AddFaceGroupPolygon(FaceGroupHandle fgHd, int n, const PolygonHandle plHd[]);            // adds polygons in no face group
    KXRESULT AddFaceGroupPolygon(FaceGroupHandle fgHd, const KxConstArrayMask<PolygonHandle> &plHd);  // the same
    KXRESULT ModifyFaceGroup(FaceGroupHandle fgHd, int n, const PolygonHandle plHd[]);                // replaces the members
    KXRESULT ModifyFaceGroup(FaceGroupHandle fgHd, const KxConstArrayMask<PolygonHandle> &plHd);      // the same
    FaceGroupHandle DeleteFaceGroupPolygon(PolygonHandle plHd);                                       // out of its face group; that group or null
    KXRESULT DeleteFaceGroupPolygonMulti(int n, const PolygonHandle plHd[]);                          // each out of its group; KXOK when one was
    KXRESULT DeleteFaceGroupPolygonMulti(const KxConstArrayMask<PolygonHandle> &plHd);                // the same
    KXRESULT SetFaceGroupLabel(FaceGroupHandle fgHd, const char label[]);                             // label
    KXRESULT SetFaceGroupAttrib(FaceGroupHandle fgHd, const FaceGroupAttrib &attrib);                 // label and core attribute

    // Metadata, messages and the whole mesh (kxshellextedit.cpp)
    MetaDataHandle AddMetaData(const char key[], const char value[]);       // a new entry
    KXRESULT SetMetaDataValue(MetaDataHandle mdHd, const KxString &value);  // replaces a live entry's value
    KXRESULT DeleteMetaData(MetaDataHandle mdHd);                           // freezes a live entry
    void AddUndoMessage(const KxString &message);                           // a record that names its step when undone and redone
    void DeleteAll(void);                                                   // every face group, const edge, polygon and vertex, as one step

private:
    void CommonInitializer(void);              // empty log, logging on, search on
    void InsertRememberSelection(void);        // appends a selection record of the current step
    void Link(EditLog *log);                   // serial, then after undoPtr
    const EditLog *CurrentRecord(void) const;  // newest done record that is no selection record
    void TakeOverContents(KxShellExt &from);   // MoveFrom, search on again
    template <class H>
    void SelectKeys(KxArray<unsigned int, 1> &keys, KXBOOL append, int n, const H hd[]) const;  // keys of the handles
    template <class H, class Find>
    KxArray<H> FindSelected(const KxArray<unsigned int, 1> &keys, Find find) const;  // live items of the keys

    KxArray<unsigned int, 1> selectedVertexKey;
    KxArray<unsigned int, 1> selectedPolygonKey;
    KxArray<unsigned int, 1> selectedConstEdgeKey;
    KxArray<unsigned int, 1> selectedFaceGroupKey;
    KxArray<unsigned int, 1> extraSelectionKey;  // captured and restored like the others; nothing else uses it

    KXBOOL takeEditLog;             // edit operations append records
    long long undoCounter;          // step number of the next record
    int incUndo;                    // added to undoCounter after each record; 0 while a step is held open
    EditLog *undoPtr;               // newest done record
    EditLog *redoPtr;               // oldest undone record
    unsigned long long nextSerial;  // serial of the next record appended
    mutable SavePoint saved;        // the state at the last Saved

    mutable KxWString fileName;
};

template <class T>
KxShellExtEdit::NewUndoLog<T>::NewUndoLog(KxShellExtEdit *owner) : cancel(KXFALSE), log(owner->takeEditLog == KXTRUE ? new T : nullptr), owner(owner)
{
}

template <class T>
KxShellExtEdit::NewUndoLog<T>::~NewUndoLog()
{
    if (log != nullptr) {
        if (cancel == KXTRUE) {
            delete log;
        } else {
            owner->AddUndo(log);
        }
    }
    log = nullptr;
}

#endif
