#ifndef KX_SHELL_KXHASTEXTMETADATA_H
#define KX_SHELL_KXHASTEXTMETADATA_H

#include "base/kxbinarytree2.h"
#include "base/kxdefs.h"
#include "base/kxeditarray.h"
#include "base/kxstring.h"
#include "base/kxstringcomparer.h"

// A list of key/value text entries addressed by handles. Several entries may share a key.
// Entries can be frozen (hidden, restorable) and melted back, which is how an editing layer
// with undo removes and restores them. Each entry carries a search key from a counter: the
// holder's own (from 0) or one shared with an owner (a mesh shares its own counter).
// One thread changes a holder at a time.
class KxHasTextMetaData {
public:
    struct MetaData {
        KxString key;
        KxString value;
    };
    typedef KxEditArray<MetaData, 8> MetaDataArray;
    typedef MetaDataArray::Handle MetaDataHandle;
    typedef MetaDataArray::HandleStore HandleStore;  // handle numbers of live entries

    // Range over the live entries in ascending handle order.
    class MetaDataEnumerator {
    public:
        class iterator {
        public:
            iterator(const MetaDataArray *array, MetaDataHandle h) : array(array), h(h) {}
            MetaDataHandle operator*() const { return h; }  // the entry
            iterator &operator++()
            {
                h = array->FindNext(h);
                return *this;
            }                                                              // the next live entry
            bool operator!=(const iterator &o) const { return h != o.h; }  // different position
            bool operator==(const iterator &o) const { return h == o.h; }  // same position

        private:
            const MetaDataArray *array;
            MetaDataHandle h;
        };
        explicit MetaDataEnumerator(const MetaDataArray *array) : array(array) {}
        iterator begin() const { return iterator(array, array->FindNext(MetaDataHandle())); }  // the first live entry
        iterator end() const { return iterator(array, MetaDataHandle()); }                     // past the last

    private:
        const MetaDataArray *array;
    };

    KxHasTextMetaData();                                          // empty, own counter at 0
    KxHasTextMetaData(const KxHasTextMetaData &from);             // empty, then CopyFrom
    KxHasTextMetaData(KxHasTextMetaData &&from);                  // empty, then MoveFrom
    KxHasTextMetaData &operator=(const KxHasTextMetaData &from);  // CopyFrom
    KxHasTextMetaData &operator=(KxHasTextMetaData &&from);       // MoveFrom
    ~KxHasTextMetaData();                                         // releases the index and the entries

    void CommonInitializer(void);                     // enables search by search key
    void UseSharedSearchKeySeed(unsigned int &seed);  // new entries draw keys from that counter

    MetaDataHandle AddMetaData(const char *key, const char *value);          // a new live entry (null texts stored empty)
    MetaDataHandle AddMetaData(const KxString &key, const KxString &value);  // a new live entry
    KXRESULT SetMetaDataValue(MetaDataHandle h, const KxString &value);      // replaces a live entry's value
    MetaData GetMetaData(MetaDataHandle h) const;                            // copy of a live entry (empty when not live)
    KxString GetMetaDataKey(MetaDataHandle h) const;                         // copy of a live entry's key
    KxString GetMetaDataValue(MetaDataHandle h) const;                       // copy of a live entry's value
    unsigned int GetSearchKey(MetaDataHandle h) const;                       // search key of a live entry, else 2147483647
    long long GetNumMetaData(void) const;                                    // number of live entries
    MetaDataHandle FindMetaData(unsigned int searchKey) const;               // the live entry of a search key, or null
    const HandleStore *FindMetaData(const KxString &key) const;              // live entries of a key, or null when none
    MetaDataEnumerator AllMetaData(void) const;                              // every live entry

    KXRESULT FreezeMetaData(MetaDataHandle h);        // hides a live entry
    KXRESULT MeltMetaData(MetaDataHandle h);          // makes a frozen entry live again
    KXRESULT DeleteMetaData(MetaDataHandle h);        // deletes a live entry for good
    KXRESULT DeleteFrozenMetaData(MetaDataHandle h);  // deletes a frozen entry for good

    void CleanUp(void);                            // removes every entry; the counter keeps its value
    void CopyFrom(const KxHasTextMetaData &from);  // copies of the live entries, handles 0, 1, ...
    void MoveFrom(KxHasTextMetaData &from);        // takes over the other's entries; it is left empty
    void ReconstructKeyToHandle(void);             // rebuilds the key index from the live entries

private:
    typedef KxBinaryTree2<KxString, HandleStore, KxStringComparer> KeyIndex;
    void AddToKeyIndex(MetaDataHandle h, const KxString &key);
    void RemoveFromKeyIndex(MetaDataHandle h, const KxString &key);

    MetaDataArray metaData;  // owns the entries; search by search key enabled
    KeyIndex keyToHandle;    // key text -> handle numbers of its live entries
};

#endif
