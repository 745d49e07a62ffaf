#include "base/kxconstants.h"

#define KX_SHARED_VALUE(type, name, ...)      \
    const type &name()                        \
    {                                         \
        static const type value(__VA_ARGS__); \
        return value;                         \
    }

KX_SHARED_VALUE(KxVec2, KxOrigin2, 0.0, 0.0)
KX_SHARED_VALUE(KxVec2, KxXVec2, 1.0, 0.0)
KX_SHARED_VALUE(KxVec2, KxYVec2, 0.0, 1.0)
KX_SHARED_VALUE(KxVec2, KxXYVec2, 1.0, 1.0)
KX_SHARED_VALUE(KxVec3, KxOrigin, 0.0, 0.0, 0.0)
KX_SHARED_VALUE(KxVec3, KxXVec, 1.0, 0.0, 0.0)
KX_SHARED_VALUE(KxVec3, KxYVec, 0.0, 1.0, 0.0)
KX_SHARED_VALUE(KxVec3, KxZVec, 0.0, 0.0, 1.0)
KX_SHARED_VALUE(KxVec3, KxXYZ, 1.0, 1.0, 1.0)
KX_SHARED_VALUE(KxAtt3, KxZeroAtt, 0.0, 0.0, 0.0)
KX_SHARED_VALUE(KxPlane, KxXYPlane, KxVec3(0, 0, 0), KxVec3(0, 0, 1))
KX_SHARED_VALUE(KxPlane, KxXZPlane, KxVec3(0, 0, 0), KxVec3(0, -1, 0))
KX_SHARED_VALUE(KxPlane, KxYZPlane, KxVec3(0, 0, 0), KxVec3(1, 0, 0))

#undef KX_SHARED_VALUE

const KxMatrix3x3 &KxIdentity3x3()
{
    static const KxMatrix3x3 identity;  // default construction is the identity
    return identity;
}

const KxMatrix4x4 &KxIdentity4x4()
{
    static const KxMatrix4x4 identity;
    return identity;
}
