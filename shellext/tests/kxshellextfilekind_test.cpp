/*
 * Checks that loading and saving a mesh pick the file format from the extension, and what each
 * outcome leaves in the mesh and on disk. Several load tests first fill the mesh with a cube of 6
 * polygons, a const edge and a face group, so the counts afterwards tell a refused load from one
 * that replaced the old contents or added to them. The recording object is created before the
 * load, so that messages sent during it can be read back.
 */
#include <gtest/gtest.h>

#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/tests/kxallocationfailure.h"
#include "base/tests/kxrecordingoutput.h"
#include "kxshellextfixture.h"
#include "shell/tests/kxshellfixture.h"
#include "shellext/kxshellextedit.h"
#include "shellext/kxshellextfilekind.h"

namespace {

// One triangle whose corners are numbered from 0. The OBJ text counts from 1 and holds two
// triangles, so loading it gives 2 polygons where the other formats give 1.
const char *const SrfText = "SURF\nV 0 0 0\nV 1 0 0\nV 0 1 0\nF\nV 0 1 2\nE\nEND\n";
const char *const ObjText = "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\nf 1 2 3\nf 2 4 3\n";
const char *const OffText = "OFF\n3 1 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n";
const char *const DxfText = "0\n3DFACE\n10\n0\n20\n0\n30\n0\n11\n1\n21\n0\n31\n0\n12\n1\n22\n1\n32\n0\n13\n0\n23\n1\n33\n0\n0\nEOF\n";

// Opens in binary so that the bytes of a binary STL come back unchanged. A file that does not
// exist gives an empty string, since the stream never opens and nothing is inserted; the saving
// test relies on that.
std::string ReadAll(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A mesh with one item of every kind the loaders would throw away.
void MakeOldMesh(KxShellExt &shl)
{
    const KxTestExtCube cube = KxMakeTestExtCube(shl);
    // Takes the first two corners of the cube, and the group takes its first polygon, so the old
    // mesh counts 6 polygons, 1 const edge and 1 face group.
    shl.AddConstEdge(2, cube.vtx.data(), KXFALSE);
    shl.AddFaceGroup(1, cube.plg.data());
}

// Loading picks the reader by the extension, letters in any case; names it does not take
// are refused without touching the mesh.
TEST(KxShellExtFileKind, LoadingDispatchesOnTheExtension)
{
    // Only the part after the last dot of the file name counts: "two.dots.obj" is read as OBJ and
    // "mesh.srf.bak" is refused although it holds valid text. The dot in "dir.d/nodot" belongs to
    // the directory and makes no extension.
    struct Case {
        const char *name;
        const char *text;
        KXRESULT result;
        long long nPolygon;  // after the load, the old mesh's 6 when refused
    } cases[] = {
        {"mesh.srf", SrfText, KXOK, 1}, {"MESH.SRF", SrfText, KXOK, 1},     {"mesh.Srf", SrfText, KXOK, 1},      {"two.dots.obj", ObjText, KXOK, 2},
        {"mesh.OBJ", ObjText, KXOK, 2}, {"mesh.off", OffText, KXOK, 1},     {"mesh.dxf", DxfText, KXERR, 6},     {"mesh.t3d", SrfText, KXERR, 6},
        {"nodot", SrfText, KXERR, 6},   {"dir.d/nodot", SrfText, KXERR, 6}, {"mesh.srf.bak", SrfText, KXERR, 6},
    };
    // Needed by the "dir.d/nodot" case. The result is not checked, because the directory may be
    // there from an earlier run.
    mkdir((testing::TempDir() + "dir.d").c_str(), 0700);
    for (const Case &c : cases) {
        KxTestTempFile file(c.name, c.text);
        KxShellExt shl;
        MakeOldMesh(shl);
        KxRecordingOutput recorded;
        EXPECT_EQ(c.result, KxShellExt_LoadGeneral(shl, file.Name())) << c.name;
        // A successful load must give 1 or 2 here, not 7 or 8, which shows that the 6 old polygons
        // went.
        EXPECT_EQ(c.nPolygon, shl.GetNumPolygon()) << c.name;
        if (c.result == KXOK) {
            EXPECT_EQ(0, shl.GetNumConstEdge()) << c.name << ": the mesh is emptied first";
        }
    }
}

// Unlike the plain loader, this one keeps the old mesh and takes DXF too. The expected counts are
// therefore sums: 6 + 1 = 7 for the one-face files, 6 + 2 = 8 for the OBJ, and 6 alone when the
// extension is refused.
TEST(KxShellExtFileKind, EditMeshLoadsWithItsOwnLoaders)
{
    struct Case {
        const char *name;
        const char *text;
        KXRESULT result;
        long long nPolygon;
    } cases[] = {
        {"edit.SRF", SrfText, KXOK, 7}, {"edit.obj", ObjText, KXOK, 8},  {"edit.Off", OffText, KXOK, 7},
        {"edit.DXF", DxfText, KXOK, 7}, {"edit.t3d", SrfText, KXERR, 6}, {"edit", SrfText, KXERR, 6},
    };
    for (const Case &c : cases) {
        KxTestTempFile file(c.name, c.text);
        KxShellExtEdit shl;
        MakeOldMesh(shl);
        // Has to come after the old mesh is built and before the load, so that a record found by
        // Undo below could only come from loading.
        shl.CleanUpEditLog();
        KxRecordingOutput recorded;
        EXPECT_EQ(c.result, KxShellExtEdit_LoadGeneral(shl, file.Name())) << c.name;
        EXPECT_EQ(c.nPolygon, shl.GetNumPolygon()) << c.name << ": the loaders add";
        EXPECT_EQ(KXERR, shl.Undo()) << c.name << ": loading makes no record";
        EXPECT_EQ(KXFALSE, shl.IsModified()) << c.name;
    }
}

// A missing file is refused and the mesh is kept, emptying included.
TEST(KxShellExtFileKind, MissingFilesChangeNothing)
{
    for (const char *suffix : {".srf", ".obj", ".off", ".stl", ".dxf"}) {
        const std::string name = testing::TempDir() + "kxshellextfilekind_missing" + suffix;
        KxShellExt shl;
        MakeOldMesh(shl);
        KxShellExtEdit edit;
        MakeOldMesh(edit);
        KxRecordingOutput recorded;
        // The plain loader refuses ".dxf" by its extension whether the file exists or not, so that
        // suffix would say nothing about missing files.
        if (std::string(suffix) != ".dxf") {
            EXPECT_EQ(KXERR, KxShellExt_LoadGeneral(shl, name.c_str())) << suffix;
        }
        EXPECT_EQ(KXERR, KxShellExtEdit_LoadGeneral(edit, name.c_str())) << suffix;
        EXPECT_EQ(6, shl.GetNumPolygon()) << suffix;
        EXPECT_EQ(1, shl.GetNumConstEdge()) << suffix;
        EXPECT_EQ(6, edit.GetNumPolygon()) << suffix;
    }
}

// A failed line is reported with the file and its line number, and what was read stays.
TEST(KxShellExtFileKind, FailedLinesNameTheFileAndLine)
{
    struct Case {
        const char *name;
        const char *text;
        const char *where;
        long long nVertex;
    } cases[] = {
        {"bad.srf", "SURF\nV 0 0 0\nV 1\nV 0 1 0\nEND\n", " line 3)", 2},
        {"bad.obj", "v 0 0 0\nv 1 0 0\nf 1 2 9\nv 0 1 0\n", " line 3)", 3},
    };
    for (const Case &c : cases) {
        KxTestTempFile file(c.name, c.text);
        // Both loaders run on the same kind of mesh, each time a new one, so the vertex counts do
        // not add up across the passes.
        for (int edit = 0; edit < 2; ++edit) {
            KxShellExtEdit shl;
            KxRecordingOutput recorded;
            const KXRESULT res = (edit ? KxShellExtEdit_LoadGeneral(shl, file.Name()) : KxShellExt_LoadGeneral(shl, file.Name()));
            EXPECT_EQ(KXERR, res) << c.name;
            EXPECT_EQ(c.nVertex, shl.GetNumVertex()) << c.name;
            const std::string out = recorded.Take();
            EXPECT_NE(std::string::npos, out.find(std::string(file.Name()) + c.where)) << c.name << "\n" << out;
        }
    }
    KxShellExt shl;
    KxRecordingOutput recorded;
    EXPECT_EQ(KXERR, KxShellExt_LoadGeneral(shl, testing::TempDir().c_str()));  // a directory: no extension
    // The extension gets this directory past the choice of reader, so the error has to come from
    // reading.
    const std::string dirName = testing::TempDir() + "kxshellextfilekind_dir.srf";
    mkdir(dirName.c_str(), 0700);
    EXPECT_EQ(KXERR, KxShellExt_LoadGeneral(shl, dirName.c_str()));  // opens, but cannot be read
    rmdir(dirName.c_str());
}

// Saving picks the writer by the extension; ".stl" is binary STL without a title.
// A file whose long line cannot be held in memory is not read to its end: whichever
// allocation fails, a load either reads the whole mesh or answers KXERR with the message.
TEST(KxShellExtFileKind, LineThatCannotBeHeldIsAnError)
{
    // The comment line of 1 << 20 = 1048576 letters stands between the second and third vertex, so
    // the vertex count tells whether a load got past it.
    const std::string text = "SURF\nV 0 0 0\nV 1 0 0\n# " + std::string(1 << 20, 'x') + "\nV 0 1 0\nF\nV 0 1 2\nE\nEND\n";
    KxTestTempFile file("long.srf", text.c_str());
    bool whole = false;
    // Each pass lets one more allocation succeed, which moves the failure step by step through the
    // load until one load completes. The limit of 400 ends the loop if none does.
    for (long allocations = 0; allocations < 400 && !whole; ++allocations) {
        KxShellExt shl;
        KxRecordingOutput recorded;
        kxAllocationsBeforeFailure = allocations;
        const KXRESULT res = KxShellExt_LoadGeneral(shl, file.Name());
        // Switched off before the checks, which allocate memory themselves.
        kxAllocationsBeforeFailure = -1;
        whole = (res == KXOK);
        if (whole) {
            EXPECT_EQ(3, shl.GetNumVertex()) << allocations;
            EXPECT_EQ(1, shl.GetNumPolygon()) << allocations;
        } else if (shl.GetNumVertex() < 3) {
            // With 3 vertices the long line was already passed and the failure came later, so the
            // message is asked for only below that count.
            EXPECT_NE(std::string::npos, recorded.Take().find("The file could not be read to its end.")) << allocations;
        }
    }
    // Fails if the limit was reached first, in which case the successful load was never checked.
    EXPECT_TRUE(whole);
}

TEST(KxShellExtFileKind, SavingDispatchesOnTheExtension)
{
    KxShellExt shl;
    KxMakeTestExtCube(shl);
    struct Case {
        const char *name;
        KXRESULT result;
        const char *begins;
    } cases[] = {
        {"save.srf", KXOK, "Surf\n"}, {"save.SRF", KXOK, "Surf\n"}, {"save.Stl", KXOK, "binstlSTL Created by KXCLASS"},
        {"save.off", KXOK, "OFF\n"},  {"save.obj", KXOK, "v "},     {"save.T3D", KXOK, "FM-TOWNS"},
        {"save.dxf", KXERR, nullptr}, {"save", KXERR, nullptr},
    };
    for (const Case &c : cases) {
        KxTestTempFile file(c.name);
        // Clears the path first, so that any text found afterwards was written by this save.
        remove(file.Name());
        EXPECT_EQ(c.result, KxShellExt_SaveGeneral(file.Name(), shl)) << c.name;
        const std::string text = ReadAll(file.Name());
        if (c.begins != nullptr) {
            // Position 0 means the file starts with this text; the rest of the contents is not
            // compared.
            EXPECT_EQ(0u, text.find(c.begins)) << c.name;
        } else {
            EXPECT_EQ("", text) << c.name << ": no file";
        }
    }
    EXPECT_EQ(KXERR, KxShellExt_SaveGeneral("/nonexistent_dir/x.srf", shl));
    const char *const fullNames[] = {".srf", ".stl", ".off", ".obj", ".t3d"};
    for (const char *ext : fullNames) {
        // The link carries the extension that selects the writer, while the data goes to
        // /dev/full, which opens normally and fails every write for lack of space. Buffered output
        // may meet that error only when flushed or closed, and KXERR is expected even then.
        const std::string link = testing::TempDir() + "kxshellextfilekind_full" + ext;
        // symlink fails if the name exists, so a leftover link has to go first.
        remove(link.c_str());
        ASSERT_EQ(0, symlink("/dev/full", link.c_str()));
        EXPECT_EQ(KXERR, KxShellExt_SaveGeneral(link.c_str(), shl)) << ext << ": a full disk";
        remove(link.c_str());
    }
}

// LoadStl replaces everything, const edges and face groups included, and gives every item
// the records that adding it would have given.
TEST(KxShellExtFileKind, StlLoadGivesDefaultRecords)
{
    KxShellExt cube;
    KxMakeTestExtCube(cube);
    KxTestTempFile file("kxshellextfilekind.stl");
    ASSERT_EQ(KXOK, cube.SaveBinStl(file.Name(), nullptr));
    KxShellExt shl;
    MakeOldMesh(shl);
    // Turned on before the load, so that the table check below covers a table that was in use
    // while the mesh was replaced.
    shl.EnableSearch();
    KxRecordingOutput recorded;
    ASSERT_EQ(KXOK, shl.LoadStl(file.Name()));
    // STL repeats the corners for each triangle, 12 × 3 = 36 here, so 8 vertices means equal
    // positions were joined. The 12 polygons are the 6 quadrilaterals cut in two.
    EXPECT_EQ(8, shl.GetNumVertex());
    EXPECT_EQ(12, shl.GetNumPolygon());
    EXPECT_EQ(0, shl.GetNumConstEdge());
    EXPECT_EQ(0, shl.GetNumFaceGroup());
    for (VtHd vtHd : shl.AllVertex()) {
        ASSERT_NE(nullptr, shl.GetVertexAttrib(vtHd));
        // No const edges are left, so polygons alone account for the use count.
        EXPECT_EQ(shl.GetNumPolygonUsingVertex(vtHd), shl.GetVertexAttrib(vtHd)->useCount);
    }
    for (PlHd plHd : shl.AllPolygon()) {
        EXPECT_NE(nullptr, shl.GetPolygonAttrib(plHd));
    }
    EXPECT_EQ(KXTRUE, shl.TestSearchTable());

    // Refused input must leave the mesh just loaded in place, hence still 12 polygons.
    KxTestTempFile notStl("kxshellextfilekind_not.stl", "facet vertex\n");
    EXPECT_EQ(KXERR, shl.LoadStl(notStl.Name()));
    EXPECT_EQ(12, shl.GetNumPolygon());
}

}  // namespace
