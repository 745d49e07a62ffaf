/*
 * Holds key/value text entries in an edit array and keeps beside it an index from key text to the
 * handle numbers of the live entries with that key. Adding and melting put an entry into the
 * index; freezing and deleting take it out. Copying, moving and cleaning up treat the two
 * together, so a lookup by key finds live entries only. Lookup by search key goes straight to the
 * array and does not use the index.
 */
#include "shell/kxhastextmetadata.h"

KxHasTextMetaData::KxHasTextMetaData()
{
    CommonInitializer();
}

KxHasTextMetaData::KxHasTextMetaData(const KxHasTextMetaData &from)
{
    CommonInitializer();
    CopyFrom(from);
}

KxHasTextMetaData::KxHasTextMetaData(KxHasTextMetaData &&from)
{
    CommonInitializer();
    MoveFrom(from);
}

KxHasTextMetaData &KxHasTextMetaData::operator=(const KxHasTextMetaData &from)
{
    CopyFrom(from);
    return *this;
}

KxHasTextMetaData &KxHasTextMetaData::operator=(KxHasTextMetaData &&from)
{
    MoveFrom(from);
    return *this;
}

KxHasTextMetaData::~KxHasTextMetaData() {}

void KxHasTextMetaData::CommonInitializer(void)
{
    metaData.EnableSearch();  // still empty: needs no memory and cannot fail
}

void KxHasTextMetaData::UseSharedSearchKeySeed(unsigned int &seed)
{
    metaData.UseSharedSearchKeySeed(seed);
}

void KxHasTextMetaData::AddToKeyIndex(MetaDataHandle h, const KxString &key)
{
    KeyIndex::NodeHandle node = keyToHandle.FindNode(key);
    if (KeyIndex::NullHandle == node) {
        node = keyToHandle.Insert(key, HandleStore(16));
        if (KeyIndex::NullHandle == node) {
            return;
        }
    }
    keyToHandle.GetValue(node).Add((unsigned int)h.value);
}

// The key's node stays in the tree even when its last handle number goes, so an empty store is a
// normal state that FindMetaData by key must allow for.
void KxHasTextMetaData::RemoveFromKeyIndex(MetaDataHandle h, const KxString &key)
{
    const KeyIndex::NodeHandle node = keyToHandle.FindNode(key);
    if (KeyIndex::NullHandle != node) {
        keyToHandle.GetValue(node).Delete((unsigned int)h.value);
    }
}

KxHasTextMetaData::MetaDataHandle KxHasTextMetaData::AddMetaData(const char *key, const char *value)
{
    const MetaDataHandle h = metaData.Create();
    MetaData *entry = metaData[h];
    // A failed Create shows up here as a null entry; the caller gets a null handle and the index
    // stays untouched.
    if (entry == nullptr) {
        return MetaDataHandle();
    }
    entry->key.Set(key != nullptr ? key : "");
    entry->value.Set(value != nullptr ? value : "");
    AddToKeyIndex(h, entry->key);
    return h;
}

KxHasTextMetaData::MetaDataHandle KxHasTextMetaData::AddMetaData(const KxString &key, const KxString &value)
{
    return AddMetaData(key.Txt(), value.Txt());
}

KXRESULT KxHasTextMetaData::SetMetaDataValue(MetaDataHandle h, const KxString &value)
{
    MetaData *entry = metaData[h];
    if (entry == nullptr) {
        return KXERR;
    }
    // Only the value changes, so the key index needs no update.
    entry->value.Set(value.Txt());
    return KXOK;
}

KxHasTextMetaData::MetaData KxHasTextMetaData::GetMetaData(MetaDataHandle h) const
{
    const MetaData *entry = metaData[h];
    return entry != nullptr ? *entry : MetaData();
}

KxString KxHasTextMetaData::GetMetaDataKey(MetaDataHandle h) const
{
    const MetaData *entry = metaData[h];
    return entry != nullptr ? entry->key : KxString();
}

KxString KxHasTextMetaData::GetMetaDataValue(MetaDataHandle h) const
{
    const MetaData *entry = metaData[h];
    return entry != nullptr ? entry->value : KxString();
}

unsigned int KxHasTextMetaData::GetSearchKey(MetaDataHandle h) const
{
    return metaData.GetSearchKey(h);
}

long long KxHasTextMetaData::GetNumMetaData(void) const
{
    return metaData.GetN();
}

KxHasTextMetaData::MetaDataHandle KxHasTextMetaData::FindMetaData(unsigned int searchKey) const
{
    return metaData.FindObject(searchKey);
}

const KxHasTextMetaData::HandleStore *KxHasTextMetaData::FindMetaData(const KxString &key) const
{
    const KeyIndex::NodeHandle node = keyToHandle.FindNode(key);
    // With entries 0 and 1 under one key, freezing 0 leaves {1} and freezing 1 leaves an empty
    // store, which is reported like an unknown key.
    if (KeyIndex::NullHandle == node || keyToHandle.GetValue(node).GetN() == 0) {
        return nullptr;
    }
    // This points into the index itself: freezing or deleting an entry of this key changes the
    // store, so copy the handles before doing so in a loop over them.
    return &keyToHandle.GetValue(node);
}

KxHasTextMetaData::MetaDataEnumerator KxHasTextMetaData::AllMetaData(void) const
{
    return MetaDataEnumerator(&metaData);
}

KXRESULT KxHasTextMetaData::FreezeMetaData(MetaDataHandle h)
{
    const MetaData *entry = metaData[h];
    if (entry == nullptr) {
        return KXERR;
    }
    // Must come before Freeze, while the entry and its key can still be reached through the
    // handle.
    RemoveFromKeyIndex(h, entry->key);
    return metaData.Freeze(h);
}

KXRESULT KxHasTextMetaData::MeltMetaData(MetaDataHandle h)
{
    if (metaData.Melt(h) != KXOK) {
        return KXERR;
    }
    // Done only after Melt succeeds, because a frozen entry cannot be read through metaData[h].
    AddToKeyIndex(h, metaData[h]->key);
    return KXOK;
}

KXRESULT KxHasTextMetaData::DeleteMetaData(MetaDataHandle h)
{
    const MetaData *entry = metaData[h];
    if (entry == nullptr) {
        return KXERR;
    }
    // The key is passed by reference from inside the entry, so it has to be used before Delete.
    RemoveFromKeyIndex(h, entry->key);
    return metaData.Delete(h);
}

KXRESULT KxHasTextMetaData::DeleteFrozenMetaData(MetaDataHandle h)
{
    // No index work here: freezing already took the handle out.
    return metaData.DeleteFrozen(h);
}

void KxHasTextMetaData::CleanUp(void)
{
    metaData.CleanUp();
    keyToHandle.CleanUp();
}

void KxHasTextMetaData::CopyFrom(const KxHasTextMetaData &from)
{
    // Without this test, CleanUp would empty the source before it is copied.
    if (&from == this) {
        return;
    }
    CleanUp();
    metaData.CopyFrom(from.metaData);
    // The copy renumbers entries, so the source's index would not fit: live handles 0 and 2 become
    // 0 and 1.
    ReconstructKeyToHandle();
}

void KxHasTextMetaData::MoveFrom(KxHasTextMetaData &from)
{
    if (&from == this) {
        return;
    }
    metaData.MoveFrom(from.metaData);
    // These handle numbers refer to entries that have just moved away.
    from.keyToHandle.CleanUp();
    from.CommonInitializer();
    ReconstructKeyToHandle();
}

void KxHasTextMetaData::ReconstructKeyToHandle(void)
{
    keyToHandle.CleanUp();
    // Visits live entries only; frozen ones join the index when melted.
    for (MetaDataHandle h : AllMetaData()) {
        AddToKeyIndex(h, metaData[h]->key);
    }
}
