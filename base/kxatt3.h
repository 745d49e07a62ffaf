#ifndef KX_BASE_KXATT3_H
#define KX_BASE_KXATT3_H

#include "base/kxdefs.h"
#include "base/kxvec3.h"

class KxMatrix4x4;

// The axis convention of attitudes and view matrices: 0 (the simulator's) has X to the
// right, Y up and Z forward; 1 has X to the right, Y up and Z backward. 0 at load.
extern int KxCoordSysModel;

// The attitude of a body: heading, pitch and bank in radians, kept as set (no range is
// enforced). Under model 0 the zero attitude looks along +Z with +Y up and +X to the right;
// a body vector is turned into the world by bank (XY), then pitch (ZY), then heading (XZ).
// A positive heading turns the nose toward -X, a positive pitch raises it toward +Y and a
// positive bank raises the right wing.
class KxAtt3 {
public:
    static int compatibilityLevel;  // date number; 20140529 and below select the older model-1 signs

    KxAtt3() : hdg(0.0), pch(0.0), bnk(0.0) {}                        // zero attitude
    KxAtt3(double h, double p, double b) : hdg(h), pch(p), bnk(b) {}  // from the three angles

    void Set(double h, double p, double b)
    {
        hdg = h;
        pch = p;
        bnk = b;
    }                                  // sets the three angles
    void SetH(double h) { hdg = h; }   // sets the heading
    void SetP(double p) { pch = p; }   // sets the pitch
    void SetB(double b) { bnk = b; }   // sets the bank
    void AddH(double h) { hdg += h; }  // adds to the heading
    void AddP(double p) { pch += p; }  // adds to the pitch
    void AddB(double b) { bnk += b; }  // adds to the bank
    double h() const { return hdg; }   // heading
    double p() const { return pch; }   // pitch
    double b() const { return bnk; }   // bank

    void Mul(KxVec3 &out, const KxVec3 &in) const;         // body frame to world frame; out may be in
    void MulInverse(KxVec3 &out, const KxVec3 &in) const;  // world frame to body frame; out may be in

    KxVec3 GetForwardVector() const;  // the body's forward axis in the world
    KxVec3 GetUpVector() const;       // the body's up axis in the world

    KXRESULT SetForwardVector(KxVec3 forward);                       // heading and pitch from a direction, bank 0
    KXRESULT SetUpVector(KxVec3 up);                                 // bank that puts the up axis in the plane of up and forward
    KXRESULT SetTwoVector(const KxVec3 &forward, const KxVec3 &up);  // SetForwardVector, then SetUpVector

    KXRESULT NoseUp(double a);   // turns about the body's lateral axis, nose toward the body's up
    KXRESULT YawLeft(double a);  // turns about the body's vertical axis, nose toward the body's -X

    void GetMatrix4x4(KxMatrix4x4 &m) const;  // identity times this attitude's rotation (KxMatrix4x4::Rotate)

    // Whether heading and pitch enter with the opposite sign (model 1 at an old level).
    static bool UsesOlderSigns() { return KxCoordSysModel == 1 && compatibilityLevel <= 20140529; }

private:
    double hdg;  // heading, radians
    double pch;  // pitch, radians
    double bnk;  // bank, radians
};

#endif
