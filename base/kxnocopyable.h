#ifndef KX_BASE_KXNOCOPYABLE_H
#define KX_BASE_KXNOCOPYABLE_H

// Empty base of classes that must not be copied (pools, owners of threads, tables that
// hand out pointers into themselves). Deriving from it deletes the copy constructor and
// the copy assignment of the derived class.
class KxNoCopyable {
public:
    KxNoCopyable(const KxNoCopyable &) = delete;             // not copyable
    KxNoCopyable &operator=(const KxNoCopyable &) = delete;  // not assignable

protected:
    KxNoCopyable() = default;
    ~KxNoCopyable() = default;
};

#endif
