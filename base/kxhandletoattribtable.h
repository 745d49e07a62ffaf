#ifndef KX_BASE_KXHANDLETOATTRIBTABLE_H
#define KX_BASE_KXHANDLETOATTRIBTABLE_H

#include "base/kxdefs.h"
#include "base/kxhashtable.h"
#include "base/kxprintf.h"

// Attributes of the items of one storage (a mesh), keyed by the search key that the storage
// gives each item handle (StorageClass::GetSearchKey(handle)), so an attribute follows its
// item through edits that keep the key. The storage must be set before use; without it
// every operation reports the fact and does nothing.
template <class AttribType, class StorageClass, class HandleType>
class KxHandleToAttribTable {
public:
    explicit KxHandleToAttribTable(long long tableSize = 16);  // empty, no storage

    void SetStorage(const StorageClass *storage);  // the storage whose keys index the table
    const StorageClass *GetStorage() const;
    AttribType *operator[](HandleType handle);                        // the item's attribute, or null
    const AttribType *operator[](HandleType handle) const;            // the item's attribute, or null
    KXRESULT SetAttrib(HandleType handle, const AttribType &attrib);  // enters or replaces the item's attribute; KXERR for no item
    KXRESULT DeleteAttrib(HandleType handle);                         // removes the item's attribute if it has one
    long long GetN() const;                                           // number of attributes
    void CleanUp();                                                   // removes every attribute, leaving one bucket

private:
    enum : unsigned int { noKey = 0x7FFFFFFF };  // the key a storage gives a handle that names no item
    bool CheckStorage(const char *operation, int line) const;

    const StorageClass *storage = nullptr;
    KxHashTable<AttribType> table;  // attribute by search key
};

template <class AttribType, class StorageClass, class HandleType>
KxHandleToAttribTable<AttribType, StorageClass, HandleType>::KxHandleToAttribTable(long long tableSize) : table(tableSize)
{
}

template <class AttribType, class StorageClass, class HandleType>
void KxHandleToAttribTable<AttribType, StorageClass, HandleType>::SetStorage(const StorageClass *storage)
{
    this->storage = storage;
}

template <class AttribType, class StorageClass, class HandleType>
const StorageClass *KxHandleToAttribTable<AttribType, StorageClass, HandleType>::GetStorage() const
{
    return storage;
}

template <class AttribType, class StorageClass, class HandleType>
bool KxHandleToAttribTable<AttribType, StorageClass, HandleType>::CheckStorage(const char *operation, int line) const
{
    if (storage != nullptr) {
        return true;
    }
    KxErrOut("%s %d\n", operation, line);
    KxErrOut("  StorageClass pointer hasn't been set.\n");
    return false;
}

template <class AttribType, class StorageClass, class HandleType>
AttribType *KxHandleToAttribTable<AttribType, StorageClass, HandleType>::operator[](HandleType handle)
{
    if (!CheckStorage("KxHandleToAttribTable::operator[]", __LINE__)) {
        return nullptr;
    }
    return table.FindElement(storage->GetSearchKey(handle));
}

template <class AttribType, class StorageClass, class HandleType>
const AttribType *KxHandleToAttribTable<AttribType, StorageClass, HandleType>::operator[](HandleType handle) const
{
    if (!CheckStorage("KxHandleToAttribTable::operator[]", __LINE__)) {
        return nullptr;
    }
    return table.FindElement(storage->GetSearchKey(handle));
}

template <class AttribType, class StorageClass, class HandleType>
KXRESULT KxHandleToAttribTable<AttribType, StorageClass, HandleType>::SetAttrib(HandleType handle, const AttribType &attrib)
{
    if (!CheckStorage("KxHandleToAttribTable::SetAttrib", __LINE__)) {
        return KXERR;
    }
    const unsigned int key = storage->GetSearchKey(handle);
    if (noKey == key) {
        return KXERR;  // not an item of the storage
    }
    return table.Update(key, attrib);
}

template <class AttribType, class StorageClass, class HandleType>
KXRESULT KxHandleToAttribTable<AttribType, StorageClass, HandleType>::DeleteAttrib(HandleType handle)
{
    if (!CheckStorage("KxHandleToAttribTable::DeleteAttrib", __LINE__)) {
        return KXERR;
    }
    return table.DeleteIfExist(storage->GetSearchKey(handle));
}

template <class AttribType, class StorageClass, class HandleType>
long long KxHandleToAttribTable<AttribType, StorageClass, HandleType>::GetN() const
{
    return table.GetN();
}

template <class AttribType, class StorageClass, class HandleType>
void KxHandleToAttribTable<AttribType, StorageClass, HandleType>::CleanUp()
{
    table.CleanUp();
}

#endif
