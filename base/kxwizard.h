#ifndef KX_BASE_KXWIZARD_H
#define KX_BASE_KXWIZARD_H

// Base of the small geometric tool objects (box makers, the polygon collision tester, the
// polygon slicer): names the concrete class of an object at run time. Every class of the
// family has its own static ClassName and answers it from WhatItIs.
class KxWizard {
public:
    static const char *const ClassName;  // "KxWizard"

    virtual ~KxWizard() = default;
    virtual const char *WhatItIs() const;  // the class name of the object
};

#endif
