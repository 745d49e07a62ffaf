/*
 * Tests a table of text entries that can be reached by handle, by key text and by a numeric search
 * key. The tests add entries, then delete, freeze, copy or move them, and check that these routes
 * still agree. A handle names a slot, which a later entry may take over, while search keys come
 * from a counter that runs on.
 */
#include <gtest/gtest.h>

#include <set>

#include "shell/kxhastextmetadata.h"

namespace {

typedef KxHasTextMetaData::MetaDataHandle Handle;

// Walks the store with a cursor, which must be nullified before the first FindNextKey. A null
// store gives an empty set, because the text lookup returns null when no entry has the key.
std::set<int> HandlesOf(const KxHasTextMetaData::HandleStore *store)
{
    std::set<int> out;
    if (store != nullptr) {
        KxKeyStore::KeyPointer ptr;
        store->NullifyPointer(ptr);
        while (store->FindNextKey(ptr) == KXOK) {
            out.insert((int)store->GetKey(ptr));
        }
    }
    return out;
}

// Keeps the order of the iteration, so that tests can check the order as well as the membership.
std::vector<int> LiveHandles(const KxHasTextMetaData &md)
{
    std::vector<int> out;
    for (Handle h : md.AllMetaData()) {
        out.push_back(h.value);
    }
    return out;
}

TEST(KxHasTextMetaData, EntriesSharingAKeyAreFoundTogetherAndSeparately)
{
    KxHasTextMetaData md;
    const Handle a = md.AddMetaData("author", "Ann");
    const Handle b = md.AddMetaData("author", "Bob");
    const Handle c = md.AddMetaData("title", "Deck");
    EXPECT_EQ(3, md.GetNumMetaData());
    EXPECT_EQ((std::set<int>{a.value, b.value}), HandlesOf(md.FindMetaData(KxString("author"))));
    EXPECT_EQ((std::set<int>{c.value}), HandlesOf(md.FindMetaData(KxString("title"))));
    EXPECT_EQ(nullptr, md.FindMetaData(KxString("Author")));  // exact, case-sensitive

    // Both entries share one set under their key, and deleting a must take out only its own
    // handle.
    EXPECT_EQ(KXOK, md.DeleteMetaData(a));
    EXPECT_EQ((std::set<int>{b.value}), HandlesOf(md.FindMetaData(KxString("author"))));
    EXPECT_STREQ("Bob", md.GetMetaDataValue(b).Txt());
}

TEST(KxHasTextMetaData, StandaloneKeysStartAtZeroAndAreFoundBySearchKey)
{
    KxHasTextMetaData md;
    const Handle h[3] = {md.AddMetaData("a", "1"), md.AddMetaData("b", "2"), md.AddMetaData("c", "3")};
    for (unsigned int i = 0; i < 3; ++i) {
        EXPECT_EQ(i, md.GetSearchKey(h[i]));
        // The unsigned argument selects the lookup by search key; a KxString selects the one by
        // text.
        EXPECT_EQ(h[i], md.FindMetaData(i));
    }
    EXPECT_TRUE(md.FindMetaData(7u).IsNull());
}

TEST(KxHasTextMetaData, FrozenEntryIsInvisibleUntilMelted)
{
    KxHasTextMetaData md;
    const Handle h = md.AddMetaData("k", "v");
    // Read before freezing, because a frozen entry reports 2147483647 instead. Melting must bring
    // this same key back.
    const unsigned int key = md.GetSearchKey(h);
    ASSERT_EQ(KXOK, md.FreezeMetaData(h));
    EXPECT_EQ(0, md.GetNumMetaData());
    EXPECT_TRUE(LiveHandles(md).empty());
    EXPECT_EQ(nullptr, md.FindMetaData(KxString("k")));
    EXPECT_TRUE(md.FindMetaData(key).IsNull());
    EXPECT_EQ(2147483647u, md.GetSearchKey(h));
    // Deletion and freezing work on live entries only, melting and DeleteFrozenMetaData on frozen
    // ones only; a call in the wrong state returns KXERR.
    EXPECT_EQ(KXERR, md.DeleteMetaData(h));
    EXPECT_EQ(KXERR, md.FreezeMetaData(h));

    ASSERT_EQ(KXOK, md.MeltMetaData(h));
    EXPECT_EQ(key, md.GetSearchKey(h));
    EXPECT_EQ((std::set<int>{h.value}), HandlesOf(md.FindMetaData(KxString("k"))));
    EXPECT_EQ(KXERR, md.MeltMetaData(h));
    EXPECT_EQ(KXERR, md.DeleteFrozenMetaData(h));

    ASSERT_EQ(KXOK, md.FreezeMetaData(h));
    EXPECT_EQ(KXOK, md.DeleteFrozenMetaData(h));
    EXPECT_EQ(KXERR, md.MeltMetaData(h));
}

// Null arguments still make a full entry, one that is indexed and can be found by its key text.
TEST(KxHasTextMetaData, NullTextsGiveEmptyKeyAndValue)
{
    KxHasTextMetaData md;
    const Handle h = md.AddMetaData(nullptr, nullptr);
    EXPECT_STREQ("", md.GetMetaDataKey(h).Txt());
    EXPECT_STREQ("", md.GetMetaDataValue(h).Txt());
    EXPECT_EQ((std::set<int>{h.value}), HandlesOf(md.FindMetaData(KxString(""))));
}

TEST(KxHasTextMetaData, DeletedSlotIsReusedInPlace)
{
    KxHasTextMetaData md;
    md.AddMetaData("0", "");
    const Handle a = md.AddMetaData("1", "");
    md.AddMetaData("2", "");
    md.DeleteMetaData(a);
    const Handle b = md.AddMetaData("new", "x");
    // The new entry takes the freed slot 1, so the old handle a now names it. Code that keeps a
    // handle past a deletion would read the wrong entry.
    EXPECT_EQ(a, b);
    EXPECT_EQ((std::vector<int>{0, 1, 2}), LiveHandles(md));
    EXPECT_STREQ("new", md.GetMetaDataKey(b).Txt());
    EXPECT_EQ(nullptr, md.FindMetaData(KxString("1")));
}

TEST(KxHasTextMetaData, CopyKeepsLiveEntriesInOrderWithNewKeys)
{
    KxHasTextMetaData md;
    Handle h[6];
    for (int i = 0; i < 6; ++i) {
        KxString key;
        key.Printf("k%d", i);
        h[i] = md.AddMetaData(key.Txt(), key.Txt());
    }
    md.DeleteMetaData(h[1]);
    md.DeleteMetaData(h[4]);
    md.FreezeMetaData(h[3]);

    KxHasTextMetaData copy;
    copy.AddMetaData("old", "gone");
    copy.CopyFrom(md);
    // Entries 0, 2 and 5 are live in the source and are packed into slots 0, 1 and 2, so source
    // handles do not carry over to the copy. The frozen entry 3 is not copied, and the copy's
    // earlier entry is dropped.
    EXPECT_EQ((std::vector<int>{0, 1, 2}), LiveHandles(copy));
    const char *expect[3] = {"k0", "k2", "k5"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_STREQ(expect[i], copy.GetMetaDataKey(Handle(i)).Txt());
        EXPECT_EQ((std::set<int>{i}), HandlesOf(copy.FindMetaData(KxString(expect[i]))));
    }
    EXPECT_EQ(nullptr, copy.FindMetaData(KxString("old")));
    EXPECT_EQ(nullptr, copy.FindMetaData(KxString("k3")));
    EXPECT_EQ(1u, copy.GetSearchKey(Handle(0)));  // the copy's counter went on from its earlier entry
}

TEST(KxHasTextMetaData, MoveTakesEntriesAndLeavesSourceUsable)
{
    KxHasTextMetaData md;
    const Handle a = md.AddMetaData("a", "1");
    const Handle f = md.AddMetaData("f", "2");
    md.FreezeMetaData(f);
    // Unlike a copy, a move keeps the handles and takes the frozen entry along: f is not counted
    // at first, but it can be melted in the new owner.
    KxHasTextMetaData moved(std::move(md));
    EXPECT_EQ(1, moved.GetNumMetaData());
    EXPECT_EQ((std::set<int>{a.value}), HandlesOf(moved.FindMetaData(KxString("a"))));
    EXPECT_EQ(KXOK, moved.MeltMetaData(f));
    EXPECT_EQ(2, moved.GetNumMetaData());

    EXPECT_EQ(0, md.GetNumMetaData());
    EXPECT_EQ(nullptr, md.FindMetaData(KxString("a")));
    // The source must work again after the move. The key is read back rather than compared with a
    // number, so the test does not fix where the counter goes on.
    const Handle again = md.AddMetaData("z", "9");
    EXPECT_EQ(again, md.FindMetaData(md.GetSearchKey(again)));
}

TEST(KxHasTextMetaData, SetValueLeavesKeyIndexAlone)
{
    KxHasTextMetaData md;
    const Handle h = md.AddMetaData("k", "old");
    EXPECT_EQ(KXOK, md.SetMetaDataValue(h, KxString("new")));
    EXPECT_STREQ("new", md.GetMetaDataValue(h).Txt());
    EXPECT_EQ((std::set<int>{h.value}), HandlesOf(md.FindMetaData(KxString("k"))));
    // A null handle and one past the single entry are both refused with KXERR.
    EXPECT_EQ(KXERR, md.SetMetaDataValue(Handle(), KxString("x")));
    EXPECT_EQ(KXERR, md.SetMetaDataValue(Handle(99), KxString("x")));
}

}  // namespace
