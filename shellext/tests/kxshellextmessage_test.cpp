/*
 * Drives the extended shell and its OFF and DXF readers into failures and checks the text they
 * print as well as the codes they return. A KxRecordingOutput captures the printed text, and
 * Take() hands it over and empties the store, so a later check sees just what came after the
 * previous one. Mesh set-up that is not under test runs before the recorder exists.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/tests/kxrecordingoutput.h"
#include "base/kxtextinputstream.h"
#include "kxshellextfixture.h"
#include "shellext/kxshellextdxfreader.h"
#include "shellext/kxshellextoffreader.h"
#include "shellext/kxshellextsearchtable.h"

namespace {

bool StartsWith(const std::string &text, const std::string &head)
{
    return text.compare(0, head.size(), head) == 0;
}

TEST(KxShellExtMessages, QueriesWithoutSearchSayWhoAndWhy)
{
    KxShellExt shl;
    KxTestExtCube cube = KxMakeTestExtCube(shl);
    KxRecordingOutput rec;
    EXPECT_EQ(0, shl.GetNumEdge());
    EXPECT_EQ(rec.Text(), rec.Text(KXSTDERR));  // all of it on the standard error
    std::string text = rec.Take();
    EXPECT_TRUE(StartsWith(text, "GetNumEdge ")) << text;
    EXPECT_NE(std::string::npos, text.find("\nCalled without SearchTable attached.\n")) << text;
    EXPECT_EQ(0, shl.FindPolygonFromEdgePiece(cube.vtx[0], cube.vtx[1]).GetN());
    EXPECT_TRUE(StartsWith(rec.Take(), "FindPolygonFromEdgePiece "));
    EXPECT_EQ(KXFALSE, shl.IsOnCreaseConstEdge(cube.vtx[0]));  // const-edge look-ups fail quietly
    EXPECT_EQ("", rec.Take());
}

TEST(KxShellExtMessages, SelfCheckPrintsEachFault)
{
    KxShellExt shl;
    ASSERT_EQ(KXOK, shl.EnableSearch());
    KxTestExtCube cube = KxMakeTestExtCube(shl);
    const CeHd ce = shl.AddConstEdge(2, cube.vtx.data(), KXFALSE);
    KxRecordingOutput rec;
    EXPECT_EQ(KXTRUE, shl.TestSearchTable());
    EXPECT_EQ("", rec.Take());
    // The notification takes the chain out of the table alone while the mesh keeps it, so the two
    // disagree and the check has something to find. The cast is needed because the mesh hands out
    // its table as const.
    const_cast<KxShellExt::SearchTable *>(shl.GetExtSearchTable())->ConstEdgeAboutToBeDeleted(ce);
    EXPECT_EQ(KXFALSE, shl.TestSearchTable());
    const std::string text = rec.Take();
    EXPECT_TRUE(StartsWith(text, "TestSearchTable ")) << text;
    size_t count = 0;
    // Stepping at past the start of a match lets find() go on to the next one; without the step
    // the loop would find the same match for ever.
    for (size_t at = 0; (at = text.find("Error!  Const-edge cannot be found from a vertex.\n", at)) != std::string::npos; ++at) {
        ++count;
    }
    EXPECT_EQ(2u, count);  // one per chain vertex
}

TEST(KxShellExtMessages, ExchangeReadersNameSourceAndLine)
{
    struct Case {
        bool off;
        const char *lines[8];
        const char *want;
    } cases[] = {
        {true, {"OFF", "3 1 0", "0 0 0", "1 0 0", "0 1 0", "4 0 1 2 9", nullptr}, "  Face refers to a vertex that is not defined. (in.off line 6)\n"},
        {true, {"OFF", "4 1 0", "0 0 0", nullptr}, "  The file ends before the vertices and faces its header announces. (in.off line 4)\n"},
        {false, {"0", "3DFACE", "10", "1", nullptr}, "  The file ends inside a 3DFACE. (in.dxf line 5)\n"},
        {false, {"0", "3DFACE", "10", "1", "0", "3DFACE", nullptr}, "  3DFACE with fewer than three complete corners. (in.dxf line 6)\n"},
    };
    for (const Case &c : cases) {
        KxShellExt shl;
        KxTextMemoryInputStream in(c.lines);
        KxRecordingOutput rec;
        KXRESULT res;
        if (c.off) {
            KxShellExtOffReader reader;
            res = reader.ReadOff(shl, in, "in.off");
        } else {
            KxShellExtDxfReader reader;
            res = reader.ReadDxf(shl, in, "in.dxf");
        }
        EXPECT_EQ(KXERR, res) << c.want;
        const std::string text = rec.Take();
        EXPECT_TRUE(StartsWith(text, c.off ? "KxShellExtOffReader::ReadOff()\n" : "KxShellExtDxfReader::ReadDxf()\n")) << text;
        EXPECT_NE(std::string::npos, text.find(c.want)) << text;
    }
    // A well-formed triangle must load without printing anything, which shows that the readers'
    // messages are tied to failure.
    const char *good[] = {"OFF", "3 1 0", "0 0 0", "1 0 0", "0 1 0", "3 0 1 2", nullptr};
    KxShellExt shl;
    KxTextMemoryInputStream in(good);
    KxRecordingOutput rec;
    KxShellExtOffReader reader;
    EXPECT_EQ(KXOK, reader.ReadOff(shl, in, "in.off"));
    EXPECT_EQ("", rec.Take());
}

}  // namespace
