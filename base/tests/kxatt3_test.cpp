/*
 * Checks an attitude of heading, pitch and bank by the directions it gives to the body axes.
 * Expected vectors come from literals or from two closed-form helpers written for the default
 * convention, so the class is not measured against itself. Later tests go the other way and
 * rebuild angles from vectors or a matrix. Tests that need another convention open a CoordSysScope
 * inside the loop body, before any vector is computed; the others depend on the default being in
 * force when they start.
 */
#include "base/kxatt3.h"

#include <gtest/gtest.h>

#include <math.h>

#include "base/kxmatrix4x4.h"
#include "base/tests/kxmathtestutil.h"

namespace {

const double eps = 1e-12;

// Angles in every quadrant, including the axes.
const double sampleAngles[] = {0.0, 0.3, M_PI / 2, 2.0, M_PI, -2.5, -M_PI / 2, -0.7, 5.0};

// Has unit length for any input, and bank does not appear because rolling about the nose leaves
// the nose in place. For h = pi/2, p = 0 it gives (-1, 0, 0), so positive heading turns toward -X.
KxVec3 ClosedFormForward(double h, double p)
{
    return KxVec3(-sin(h) * cos(p), sin(p), cos(h) * cos(p));
}

// Perpendicular to ClosedFormForward for the same h and p. With h = p = 0 it reduces to (-sin b,
// cos b, 0), so a bank of pi/2 tips the up axis to -X.
KxVec3 ClosedFormUp(double h, double p, double b)
{
    return KxVec3(sin(h) * sin(p) * cos(b) - cos(h) * sin(b), cos(p) * cos(b), -cos(h) * sin(p) * cos(b) - sin(h) * sin(b));
}

// The expected vectors are plain literals, which pins the sign of each angle separately from the
// closed forms used further down.
TEST(KxAtt3, ModelZeroNamedAttitudes)
{
    struct Case {
        KxAtt3 att;
        KxVec3 forward, up;
    } cases[] = {
        {KxAtt3(0, 0, 0), KxVec3(0, 0, 1), KxVec3(0, 1, 0)},
        {KxAtt3(M_PI / 2, 0, 0), KxVec3(-1, 0, 0), KxVec3(0, 1, 0)},  // positive heading: nose to -X
        {KxAtt3(-M_PI / 2, 0, 0), KxVec3(1, 0, 0), KxVec3(0, 1, 0)},
        {KxAtt3(M_PI, 0, 0), KxVec3(0, 0, -1), KxVec3(0, 1, 0)},
        {KxAtt3(0, M_PI / 2, 0), KxVec3(0, 1, 0), KxVec3(0, 0, -1)},  // positive pitch: nose up
        {KxAtt3(0, -M_PI / 2, 0), KxVec3(0, -1, 0), KxVec3(0, 0, 1)},
        {KxAtt3(0, 0, M_PI / 2), KxVec3(0, 0, 1), KxVec3(-1, 0, 0)},  // positive bank: right wing up
        {KxAtt3(0, 0, -M_PI / 2), KxVec3(0, 0, 1), KxVec3(1, 0, 0)},
    };
    for (const Case &c : cases) {
        // The trace puts the current attitude into any failure message; without it a failing row
        // of the table could not be told from the others.
        SCOPED_TRACE(testing::Message() << "attitude " << c.att.h() << " " << c.att.p() << " " << c.att.b());
        EXPECT_TRUE(VecNear(c.att.GetForwardVector(), c.forward, eps));
        EXPECT_TRUE(VecNear(c.att.GetUpVector(), c.up, eps));
    }
}

TEST(KxAtt3, BankRaisesTheRightWing)
{
    const KxAtt3 att(0, 0, 0.4);
    KxVec3 rightWing;
    // Body +X is the right wing. With a bank of 0.4 its tip rises to y = sin(0.4), about 0.389.
    att.Mul(rightWing, KxVec3(1, 0, 0));
    EXPECT_GT(rightWing.y, 0.0);
    EXPECT_NEAR(rightWing.y, sin(0.4), eps);
}

// Pitches such as 2.0 and pi lie beyond the vertical. Vectors can still be compared there, whereas
// angles could not, since h, p, b and h + pi, pi - p, b + pi describe the same attitude.
TEST(KxAtt3, ForwardAndUpMatchClosedFormInAllQuadrants)
{
    for (double h : sampleAngles) {
        for (double p : sampleAngles) {
            for (double b : sampleAngles) {
                SCOPED_TRACE(testing::Message() << "h " << h << " p " << p << " b " << b);
                const KxAtt3 att(h, p, b);
                EXPECT_TRUE(VecNear(att.GetForwardVector(), ClosedFormForward(h, p), eps));
                EXPECT_TRUE(VecNear(att.GetUpVector(), ClosedFormUp(h, p, b), eps));
            }
        }
    }
}

// The two levels are neighbouring values on either side of a switch in behaviour. At 20140530
// forward is the full negation of the model 0 vector and up is unchanged; at 20140529 forward and
// up both keep x and y and have only z negated.
TEST(KxAtt3, ModelOneForwardAndUpByLevel)
{
    const double h = 0.2, p = 0.1, b = 0.3;
    KxVec3 upOld = ClosedFormUp(h, p, b);
    upOld.z = -upOld.z;
    struct Case {
        int level;
        KxAtt3 att;
        KxVec3 forward, up;
    } cases[] = {
        {20140530, KxAtt3(0, 0.1, 0), KxVec3(0, -sin(0.1), -cos(0.1)), KxVec3(0, cos(0.1), -sin(0.1))},
        {20140529, KxAtt3(0, 0.1, 0), KxVec3(0, sin(0.1), -cos(0.1)), KxVec3(0, cos(0.1), sin(0.1))},
        {20140530, KxAtt3(h, p, b), -ClosedFormForward(h, p), ClosedFormUp(h, p, b)},
        {20140529, KxAtt3(h, p, b), KxVec3(-sin(h) * cos(p), sin(p), -cos(h) * cos(p)), upOld},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " h " << c.att.h());
        CoordSysScope scope(1, c.level);
        EXPECT_TRUE(VecNear(c.att.GetForwardVector(), c.forward, eps));
        EXPECT_TRUE(VecNear(c.att.GetUpVector(), c.up, eps));
    }
}

TEST(KxAtt3, MulInverseUndoesMulUnderEveryModel)
{
    const struct {
        int model, level;
    } conventions[] = {{0, 20140530}, {1, 20140530}, {1, 20140529}, {0, 20140529}};
    const KxVec3 v(0.3, -1.2, 2.5);
    for (const auto &conv : conventions) {
        CoordSysScope scope(conv.model, conv.level);
        for (double h : sampleAngles) {
            for (double p : sampleAngles) {
                SCOPED_TRACE(testing::Message() << "model " << conv.model << " level " << conv.level << " h " << h << " p " << p);
                const KxAtt3 att(h, p, 1.1);
                KxVec3 w;
                att.Mul(w, v);
                // Equal length shows that Mul only rotates. A scale factor that MulInverse
                // happened to cancel would pass the round trip below and be caught only here.
                EXPECT_NEAR(w.GetLength(), v.GetLength(), 1e-12);
                // Output and input are the same object, so MulInverse has to read all three
                // components before it overwrites any of them.
                att.MulInverse(w, w);  // in place
                EXPECT_TRUE(VecNear(w, v, 1e-12));
            }
        }
    }
}

// Input length does not matter: (0, 0, 2) and (-3, 0, 0) give the angles of their unit vectors. A
// vertical vector leaves heading undetermined and the expected value is 0; the zero vector also
// returns KXOK and gives zero angles.
TEST(KxAtt3, SetForwardVectorCases)
{
    struct Case {
        KxVec3 v;
        double h, p;
    } cases[] = {
        {KxVec3(0, 0, 2), 0, 0},          {KxVec3(1, 0, 0), -M_PI / 2, 0}, {KxVec3(-3, 0, 0), M_PI / 2, 0}, {KxVec3(0, 5, 0), 0, M_PI / 2},
        {KxVec3(0, -1, 0), 0, -M_PI / 2}, {KxVec3(0, 0, 0), 0, 0},         {KxVec3(0, 0, -1), M_PI, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "v " << c.v.x << " " << c.v.y << " " << c.v.z);
        // Starting from non-zero angles shows that each call overwrites heading and pitch and
        // resets bank to 0, instead of leaving old values behind.
        KxAtt3 att(1.0, 1.0, 1.0);
        EXPECT_EQ(KXOK, att.SetForwardVector(c.v));
        EXPECT_TRUE(AttNear(att, KxAtt3(c.h, c.p, 0), eps));
    }
}

TEST(KxAtt3, SetForwardVectorClampsAValueJustAboveOne)
{
    KxAtt3 att;
    // Within the tolerance of unit length, so not normalised: y is a hair above 1.
    att.SetForwardVector(KxVec3(0, 1.000001, 0));
    // The arcsine of 1.000001 is NaN, so the value has to be limited to 1 first, which then gives
    // exactly a quarter turn.
    EXPECT_TRUE(std::isfinite(att.p()));
    EXPECT_NEAR(att.p(), M_PI / 2, eps);
}

TEST(KxAtt3, SetTwoVectorRestoresAttitudes)
{
    const struct {
        int model, level;
    } conventions[] = {{0, 20140530}, {1, 20140530}, {1, 20140529}};
    // Pitches stay inside +-pi/2, where forward and up determine one attitude. At 1.5 the
    // horizontal part of forward is only cos(1.5), about 0.07, so rounding weighs more on heading
    // and the comparison below uses 1e-9 instead of eps.
    const double pitches[] = {0.0, 0.3, -1.2, 1.5, -0.01};
    for (const auto &conv : conventions) {
        CoordSysScope scope(conv.model, conv.level);
        for (double h : sampleAngles) {
            for (double p : pitches) {
                for (double b : sampleAngles) {
                    SCOPED_TRACE(testing::Message() << "model " << conv.model << " level " << conv.level << " h " << h << " p " << p << " b " << b);
                    const KxAtt3 att(h, p, b);
                    KxAtt3 back;
                    // Up is passed at three times unit length to show that only its direction
                    // counts.
                    EXPECT_EQ(KXOK, back.SetTwoVector(att.GetForwardVector(), att.GetUpVector() * 3.0));
                    EXPECT_TRUE(AttNear(back, att, 1e-9));
                }
            }
        }
    }
}

TEST(KxAtt3, AttitudeToMatrixToAttitude)
{
    const double pitches[] = {0.0, 0.8, -0.4, 1.4, -1.5};
    for (double h : sampleAngles) {
        for (double p : pitches) {
            for (double b : sampleAngles) {
                SCOPED_TRACE(testing::Message() << "h " << h << " p " << p << " b " << b);
                const KxAtt3 att(h, p, b);
                KxMatrix4x4 m;
                att.GetMatrix4x4(m);
                KxVec3 forward, up;
                // Body +Z and +Y are the forward and up axes of the default convention, so their
                // images under the matrix must lead back to the attitude that produced it.
                m.Mul(forward, KxVec3(0, 0, 1), 0.0);
                m.Mul(up, KxVec3(0, 1, 0), 0.0);
                KxAtt3 back;
                back.SetTwoVector(forward, up);
                EXPECT_TRUE(AttNear(back, att, 1e-9));
            }
        }
    }
}

TEST(KxAtt3, NoseUpAndYawLeftInTheBodyFrame)
{
    KxAtt3 att(0.4, 0.2, 0.0);
    // With no bank, the body's pitch axis is level and the turn simply adds to pitch: 0.2 + 0.3 =
    // 0.5. Likewise yaw at zero pitch and bank adds to heading: 0.4 + 0.25 = 0.65.
    att.NoseUp(0.3);
    EXPECT_TRUE(AttNear(att, KxAtt3(0.4, 0.5, 0.0), 1e-12));

    att.Set(0.4, 0.0, 0.0);
    att.YawLeft(0.25);
    EXPECT_TRUE(AttNear(att, KxAtt3(0.65, 0.0, 0.0), 1e-12));

    // Banked 90 degrees, "nose up" turns the nose toward the body's up axis, not the world's.
    att.Set(0.0, 0.0, M_PI / 2);
    // Taken before the turn, because NoseUp moves the up axis as well. Forward starts
    // perpendicular to it, so after turning by 0.2 the dot product is sin(0.2).
    const KxVec3 bodyUp = att.GetUpVector();
    att.NoseUp(0.2);
    const KxVec3 forward = att.GetForwardVector();
    EXPECT_NEAR(forward * bodyUp, sin(0.2), 1e-12);

    // Through the vertical: pitch comes back inside +-pi/2 with heading and bank turned by pi.
    att.Set(0.0, 1.4, 0.0);
    att.NoseUp(0.4);
    EXPECT_TRUE(AttNear(att, KxAtt3(M_PI, M_PI - 1.8, M_PI), 1e-9));
}

TEST(KxAtt3, NoseUpAndYawLeftUnderModelOne)
{
    for (int level : {20140530, 20140529}) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        CoordSysScope scope(1, level);
        KxAtt3 att(0.3, 0.2, 0.1);
        // Both axes are saved before turning, so the signs below show which way the nose moved
        // relative to the starting body frame, whatever the convention does to world axes.
        const KxVec3 up = att.GetUpVector(), forward = att.GetForwardVector();
        att.NoseUp(0.05);
        EXPECT_GT(att.GetForwardVector() * up, 0.0);
        // Undoes the NoseUp, so that left and the yaw start from the same attitude as the saved
        // forward.
        att.Set(0.3, 0.2, 0.1);
        KxVec3 left;
        att.Mul(left, KxVec3(-1, 0, 0));
        att.YawLeft(0.05);
        EXPECT_GT(att.GetForwardVector() * left, 0.0);
        EXPECT_NEAR(att.GetForwardVector() * forward, cos(0.05), 1e-12);
    }
}

TEST(KxAtt3, AccessorsAndAdders)
{
    KxAtt3 att;
    att.SetH(1.0);
    att.SetP(2.0);
    att.SetB(3.0);
    att.AddH(0.5);
    att.AddP(-0.5);
    att.AddB(4.0);
    // Exact comparison is fine because these sums are exactly representable in binary. Bank ends
    // at 3 + 4 = 7, more than a full turn, and is not wrapped.
    EXPECT_EQ(1.5, att.h());
    EXPECT_EQ(1.5, att.p());
    EXPECT_EQ(7.0, att.b());  // no range is enforced
}

}  // namespace
