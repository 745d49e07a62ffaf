/*
 * Checks the fixed-size matrices and the small linear solvers by sending known points through them
 * and comparing with values worked out by hand or reached by a second route. Apply() maps one
 * point, MatrixNear() compares whole arrays, and RandomAffine() supplies invertible matrices from
 * a seeded generator. Points are column vectors, so each further Translate, Rotate or Scale acts
 * on the point before the earlier ones. Tests that depend on the coordinate model hold a
 * CoordSysScope. Failure cases expect KXERR, several with a marker value in the output to show it
 * was left alone.
 */
#include "base/kxmatrix3x3.h"
#include "base/kxmatrix4x4.h"

#include <gtest/gtest.h>

#include <math.h>
#include <random>
#include <string>

#include "base/kxlinearsolver.h"
#include "base/kxmatrix.h"
#include "base/tests/kxmathtestutil.h"
#include "base/tests/kxrecordingoutput.h"

namespace {

// Absolute, not relative, which suits results of size 1 to 10. Several checks on random matrices
// use the wider 1e-10, since rounding adds up there.
const double matrixEps = 1e-12;

// Returns the mapped point by value, so that calls can be nested. The default w of 1 treats v as a
// position; 0 treats it as a direction, which a translation leaves alone.
KxVec3 Apply(const KxMatrix4x4 &m, const KxVec3 &v, double w = 1.0)
{
    KxVec3 out;
    m.Mul(out, v, w);
    return out;
}

::testing::AssertionResult MatrixNear(const double *got, const double *want, int n, double tol)
{
    for (int i = 0; i < n; ++i) {
        // Written as a negated <= because every comparison with not-a-number is false: a NAN in
        // either array fails here, where a test for > tol would let it pass. With tol 0.0 the
        // values must be equal.
        if (!(fabs(got[i] - want[i]) <= tol)) {
            return ::testing::AssertionFailure() << "element " << i << ": got " << got[i] << ", want " << want[i];
        }
    }
    return ::testing::AssertionSuccess();
}

// The linear part cannot be singular: the x scale is 1.5 plus a value from -1 to 1, so 0.5 to 2.5,
// and the others are 0.8 and 2.0. That puts the determinant between 0.8 and 4.
KxMatrix4x4 RandomAffine(std::mt19937 &gen)
{
    std::uniform_real_distribution<double> d(-3.0, 3.0);
    KxMatrix4x4 m;
    m.Translate(d(gen), d(gen), d(gen));
    m.Rotate(KxAtt3(d(gen), d(gen), d(gen)));
    m.Scale(1.5 + d(gen) / 3.0, 0.8, 2.0);
    return m;
}

TEST(KxMatrix4x4, TransformsMultiplyOnTheRight)
{
    KxMatrix4x4 ts;
    ts.Translate(1, 2, 3).Scale(2, 2, 2);
    EXPECT_TRUE(VecNear(Apply(ts, KxVec3(1, 0, 0)), KxVec3(3, 2, 3), matrixEps));
    KxMatrix4x4 st;
    st.Scale(2, 2, 2).Translate(1, 2, 3);
    // Here the move comes first, to (2, 2, 3), and the scale then doubles the translation as well.
    // With ts the point was doubled to (2, 0, 0) before it was moved.
    EXPECT_TRUE(VecNear(Apply(st, KxVec3(1, 0, 0)), KxVec3(4, 4, 6), matrixEps));

    // Translate, Rotate, Scale: a model point is scaled, then turned, then moved.
    KxMatrix4x4 placement;
    placement.Translate(KxVec3(10, 0, 0)).Rotate(KxAtt3(M_PI / 2, 0, 0)).Scale(3, 1, 1);
    // (1, 0, 0) is stretched to (3, 0, 0), the quarter heading turns it to (0, 0, 3), and the move
    // adds 10 to x.
    EXPECT_TRUE(VecNear(Apply(placement, KxVec3(1, 0, 0)), KxVec3(10, 0, 3), matrixEps));
}

TEST(KxMatrix4x4, PlaneRotations)
{
    struct Case {
        const char *name;
        // A member pointer lets one loop body call all three methods; the name is then needed to
        // find the matching KxVec3 method, which this pointer type cannot hold.
        KxMatrix4x4 &(KxMatrix4x4::*rotate)(double);
        KxVec3 in, out;
    } cases[] = {
        {"XY", &KxMatrix4x4::RotateXY, KxVec3(1, 0, 0), KxVec3(0, 1, 0)},  {"XZ", &KxMatrix4x4::RotateXZ, KxVec3(1, 0, 0), KxVec3(0, 0, 1)},
        {"ZY", &KxMatrix4x4::RotateZY, KxVec3(0, 0, 1), KxVec3(0, 1, 0)},  {"XY", &KxMatrix4x4::RotateXY, KxVec3(0, 1, 0), KxVec3(-1, 0, 0)},
        {"XZ", &KxMatrix4x4::RotateXZ, KxVec3(0, 0, 1), KxVec3(-1, 0, 0)}, {"ZY", &KxMatrix4x4::RotateZY, KxVec3(0, 1, 0), KxVec3(0, 0, -1)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        KxMatrix4x4 m;
        (m.*c.rotate)(M_PI / 2);
        EXPECT_TRUE(VecNear(Apply(m, c.in), c.out, matrixEps));
        // The same turn as the vector's own plane rotation.
        KxVec3 v(0.3, -0.7, 1.9);
        KxMatrix4x4 n;
        (n.*c.rotate)(0.4);
        // Taken before the branches below, because they turn v in place.
        const KxVec3 viaMatrix = Apply(n, v);
        if (std::string(c.name) == "XY") {
            v.RotateXY(0.4);
        } else if (std::string(c.name) == "XZ") {
            v.RotateXZ(0.4);
        } else {
            v.RotateZY(0.4);
        }
        EXPECT_TRUE(VecNear(viaMatrix, v, matrixEps));
    }
}

TEST(KxMatrix4x4, RotateByAttitudeMatchesAttitudeMul)
{
    const struct {
        int model, level;
    } conventions[] = {{0, 20140530}, {1, 20140530}, {1, 20140529}};
    const double angles[] = {0.0, 0.9, -2.2, M_PI / 2, 3.0};
    for (const auto &conv : conventions) {
        CoordSysScope scope(conv.model, conv.level);
        for (double h : angles) {
            for (double p : angles) {
                for (double b : angles) {
                    SCOPED_TRACE(testing::Message() << "model " << conv.model << " level " << conv.level << " " << h << " " << p << " " << b);
                    const KxAtt3 att(h, p, b);
                    KxMatrix4x4 m;
                    m.Rotate(att);
                    KxVec3 want;
                    att.Mul(want, KxVec3(0.5, -1, 2));
                    EXPECT_TRUE(VecNear(Apply(m, KxVec3(0.5, -1, 2)), want, matrixEps));
                    KxMatrix3x3 r;
                    r *= att;
                    KxVec3 got;
                    r.Mul(got, KxVec3(0.5, -1, 2));
                    EXPECT_TRUE(VecNear(got, want, matrixEps));
                    KxMatrix4x4 direct;
                    // Leaves 9s in the translation column. They must be gone after LoadRotation(),
                    // as m has none, so a version that filled in just the 3x3 part would fail.
                    direct.Translate(9, 9, 9);
                    direct.LoadRotation(att);  // the fast path agrees with identity-then-Rotate
                    EXPECT_TRUE(MatrixNear(direct.GetArray(), m.GetArray(), 16, 1e-15));
                    att.GetMatrix4x4(direct);
                    EXPECT_TRUE(MatrixNear(direct.GetArray(), m.GetArray(), 16, 1e-15));
                    if (conv.model == 0) {
                        EXPECT_TRUE(VecNear(Apply(m, KxVec3(0, 0, 1)), att.GetForwardVector(), matrixEps));
                    }
                }
            }
        }
    }
}

TEST(KxMatrix4x4, MultiplyIgnoresTheModelAndMultiplyInverseUndoesIt)
{
    std::mt19937 gen(7);
    const KxVec3 pos(5, -2, 8);
    const KxAtt3 att(0.7, -0.3, 2.1);
    for (int model = 0; model <= 1; ++model) {
        CoordSysScope scope(model, 20140529);
        KxMatrix4x4 m = RandomAffine(gen);
        const KxMatrix4x4 before = m;
        // Multiplies on the right by the placement: a body point is turned by att, moved by pos,
        // and only then mapped by what m held before.
        m.Multiply(pos, att);
        // Body to world: the body origin lands on the position, the body axes turn as model 0 says.
        KxVec3 expected;
        {
            // A nested scope, closed before the comparison, so that the expected turn follows
            // model 0 even in the round for model 1. att.Mul() has to stay inside these braces.
            CoordSysScope model0(0, 20140530);
            att.Mul(expected, KxVec3(1, 2, 3));
        }
        EXPECT_TRUE(VecNear(Apply(m, KxVec3(1, 2, 3)), Apply(before, expected + pos), 1e-10));
        // Needs the same pos and att as the call above; the placement times its inverse cancels
        // and leaves the earlier matrix, up to rounding.
        m.MultiplyInverse(pos, att);
        EXPECT_TRUE(MatrixNear(m.GetArray(), before.GetArray(), 16, 1e-12));
    }
}

TEST(KxMatrix4x4, MultiplyByAQuarterHeadingTurnsXOntoZAndZOntoMinusX)
{
    for (int model = 0; model <= 1; ++model) {
        CoordSysScope scope(model, 20140529);
        KxMatrix4x4 m;
        m.Multiply(KxVec3(0, 0, 0), KxAtt3(M_PI / 2, 0, 0));
        // GetArray() is row by row, so a column is every fourth element: a[0], a[4], a[8] is the
        // image of the X axis, and the columns from a[1] and a[2] are those of Y and Z.
        const double *a = m.GetArray();
        EXPECT_TRUE(VecNear(KxVec3(a[0], a[4], a[8]), KxVec3(0, 0, 1), matrixEps)) << "model " << model;
        EXPECT_TRUE(VecNear(KxVec3(a[2], a[6], a[10]), KxVec3(-1, 0, 0), matrixEps)) << "model " << model;
        EXPECT_TRUE(VecNear(KxVec3(a[1], a[5], a[9]), KxVec3(0, 1, 0), matrixEps)) << "model " << model;
    }
}

TEST(KxMatrix4x4, RotateAboutAnAxis)
{
    KxMatrix4x4 m;
    // The axis has length 2 but the turn is still a plain quarter turn, X onto Y: a length clearly
    // off 1 is divided out.
    m.Rotate(0, 0, 2, M_PI / 2);
    EXPECT_TRUE(VecNear(Apply(m, KxVec3(1, 0, 0)), KxVec3(0, 1, 0), matrixEps));

    // Same sense as KxRotation::RotatePositive for general axes.
    const KxVec3 axes[] = {KxVec3(1, 2, 3), KxVec3(0, 1, 0), KxVec3(0, -1, 0), KxVec3(-1, 0, 0), KxVec3(0.2, -5, 0.1)};
    for (const KxVec3 &axis : axes) {
        SCOPED_TRACE(testing::Message() << "axis " << axis.x << " " << axis.y << " " << axis.z);
        const KxRotation rot(axis, 0.8);
        KxMatrix4x4 r;
        r.Rotate(rot);
        KxVec3 want;
        rot.RotatePositive(want, KxVec3(0.3, 0.4, -2));
        EXPECT_TRUE(VecNear(Apply(r, KxVec3(0.3, 0.4, -2)), want, 1e-12));
    }

    // An axis a little longer than 1 (squared length below 1.01) is used as it is; along Y
    // its pitch would be the arcsine of more than 1, which must not become not-a-number.
    KxMatrix4x4 nearUnit;
    // 1.0025 squared is about 1.005, under the 1.01 limit. A quarter turn about +Y takes Z onto X.
    nearUnit.Rotate(0, 1.0025, 0, M_PI / 2);
    EXPECT_TRUE(VecNear(Apply(nearUnit, KxVec3(0, 0, 1)), KxVec3(1, 0, 0), 1e-12));
}

TEST(KxMatrix4x4, ZeroAxisReportsAndChangesNothing)
{
    KxMatrix4x4 m;
    m.Translate(1, 2, 3);
    const KxMatrix4x4 before = m;
    // Has to exist before the calls that report. Take() hands over the text and starts afresh, so
    // the second check sees the 3x3 message alone.
    KxRecordingOutput recorded;
    m.Rotate(0, 0, 0, 1.0);
    EXPECT_EQ("KxMatrix4x4::Rotate\n  Zero Vector is specified for Rotation Axis\n", recorded.Take());
    EXPECT_TRUE(MatrixNear(m.GetArray(), before.GetArray(), 16, 0.0));
    KxMatrix3x3 r;
    r.Rotate(KxRotation(0, 0, 0, 1.0));
    EXPECT_EQ("KxMatrix3x3::Rotate\n  Zero Vector is specified for Rotation Axis\n", recorded.Take());
}

TEST(KxMatrix4x4, MulWithWAndProjection)
{
    KxMatrix4x4 m;
    m.Translate(1, 2, 3);
    EXPECT_TRUE(VecNear(Apply(m, KxVec3(1, 1, 1), 0.0), KxVec3(1, 1, 1), matrixEps));        // a direction is not moved
    EXPECT_TRUE(VecNear(Apply(m, KxVec3(1, 1, 1), 2.0), KxVec3(1.5, 2.5, 3.5), matrixEps));  // (3, 5, 7) divided by W = 2

    const double projective[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0};  // W = z
    const KxMatrix4x4 p(projective);
    EXPECT_TRUE(VecNear(Apply(p, KxVec3(2, 4, 2)), KxVec3(1, 2, 1), matrixEps));
    EXPECT_TRUE(VecNear(Apply(p, KxVec3(2, 4, 0)), KxVec3(2, 4, 0), matrixEps));  // W = 0: undivided
}

TEST(KxMatrix4x4, MulInverseFindsThePoint)
{
    std::mt19937 gen(11);
    for (int i = 0; i < 20; ++i) {
        const KxMatrix4x4 m = RandomAffine(gen);
        const KxVec3 p(i * 0.1, -1.0, 2.0);
        KxVec3 back;
        ASSERT_EQ(KXOK, m.MulInverse(back, Apply(m, p, 1.0), 1.0));
        EXPECT_TRUE(VecNear(back, p, 1e-10));
        ASSERT_EQ(KXOK, m.MulInverse(back, Apply(m, p, 0.0), 0.0));  // direction: translation plays no part
        EXPECT_TRUE(VecNear(back, p, 1e-10));
    }
    KxMatrix4x4 flat;
    flat.Scale(1, 0, 1);
    KxVec3 out(7, 7, 7);
    EXPECT_EQ(KXERR, flat.MulInverse(out, KxVec3(1, 0, 1), 1.0));
    EXPECT_EQ(KXERR, flat.MulInverse(out, KxVec3(1, 0, 1), 0.0));
    // A projective matrix that sends the point to infinity gives no point.
    const double projective[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0};
    EXPECT_EQ(KXERR, KxMatrix4x4(projective).MulInverse(out, KxVec3(1, 1, 1), 1.0));
}

TEST(KxMatrix4x4, MakeToXY)
{
    const KxVec3 normals[] = {KxVec3(0, 0, 1), KxVec3(1, 1, 1), KxVec3(0, -1, 0), KxVec3(-3, 0.5, -0.1)};
    const KxVec3 origin(4, -5, 6);
    for (const KxVec3 &n : normals) {
        SCOPED_TRACE(testing::Message() << "normal " << n.x << " " << n.y << " " << n.z);
        KxVec3 unit = n;
        unit.Normalize();
        KxMatrix4x4 m;
        EXPECT_EQ(KXOK, m.MakeToXY(origin, n));
        EXPECT_TRUE(VecNear(Apply(m, origin), KxVec3(0, 0, 0), 1e-12));
        EXPECT_TRUE(VecNear(Apply(m, origin + unit), KxVec3(0, 0, 1), 1e-12));
        const KxVec3 inPlane = origin + unit.GetArbitraryPerpendicularVector();
        // Just z is checked: how the plane's own x and y axes are turned about the normal is left
        // open.
        EXPECT_NEAR(Apply(m, inPlane).z, 0.0, 1e-12);
        KxMatrix3x3 r;
        r.MakeToXY(n);
        KxVec3 z;
        r.Mul(z, unit);
        EXPECT_TRUE(VecNear(z, KxVec3(0, 0, 1), 1e-12));
        // For a rotation the transpose is the inverse, so it must take z back to the normal.
        EXPECT_TRUE(VecNear(r.MulTranspose(z), unit, 1e-12));
    }
}

TEST(KxMatrix4x4, ProductsAndAliasing)
{
    std::mt19937 gen(3);
    const KxMatrix4x4 a = RandomAffine(gen), b = RandomAffine(gen);
    KxMatrix4x4 ab = a;
    ab *= b;
    const KxVec3 p(1, -2, 0.5);
    EXPECT_TRUE(VecNear(Apply(ab, p), Apply(a, Apply(b, p)), 1e-10));
    KxMatrix4x4 out = a;
    // If elements were stored straight into out, later ones would be computed from input already
    // overwritten. Each operand position gets its own check.
    KxMulMatrix(out, out, b);  // out is the left operand
    EXPECT_TRUE(MatrixNear(out.GetArray(), ab.GetArray(), 16, 1e-12));
    out = b;
    KxMulMatrix(out, a, out);  // out is the right operand
    EXPECT_TRUE(MatrixNear(out.GetArray(), ab.GetArray(), 16, 1e-12));
}

TEST(KxMatrix4x4, AssignedFromADynamicMatrix)
{
    KxMatrix4x4 m;
    // The 9s must not survive: a 3x3 source resets the fourth row and column to those of the
    // identity.
    m.Translate(9, 9, 9);
    const double v3[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    KxMatrix d;
    d.Create(3, 3, v3);
    m = d;
    const double want3[16] = {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 0, 0, 0, 1};
    EXPECT_TRUE(MatrixNear(m.GetArray(), want3, 16, 0.0));

    const double v2[4] = {-1, -2, -3, -4};
    // A 2x2 source draws a warning, yet its four elements still go into the top left corner. The
    // others, 3, 6 and the row 7 8 9, are left from the 3x3 assignment, so the two steps must stay
    // in this order.
    d.Create(2, 2, v2);
    KxRecordingOutput recorded;
    m = d;
    EXPECT_EQ("KxMatrix4x4::operator=(const KxMatrix &mat)\n  Warning:\n  Right hand side of the substitution is not 3x3 nor 4x4 matrix.\n", recorded.Take());
    const double want2[16] = {-1, -2, 3, 0, -3, -4, 6, 0, 7, 8, 9, 0, 0, 0, 0, 1};
    EXPECT_TRUE(MatrixNear(m.GetArray(), want2, 16, 0.0));

    double v4[16];
    for (int i = 0; i < 16; ++i) {
        v4[i] = i;
    }
    d.Create(4, 4, v4);
    m = d;
    EXPECT_TRUE(MatrixNear(m.GetArray(), v4, 16, 0.0));
}

TEST(KxMatrixTemplate, ElementAccessAndRowOperations)
{
    KxMatrix3x3 m;
    EXPECT_EQ(KXOK, m.Set(2, 3, 5.0));
    EXPECT_EQ(5.0, m.v(2, 3));
    EXPECT_EQ(KXERR, m.Set(4, 1, 1.0));
    EXPECT_EQ(KXERR, m.Set(1, 0, 1.0));
    // 8 sets (1, 1) apart from the 1s and 0s of the identity, so the fallback read further down
    // can be recognized.
    m.Set(1, 1, 8.0);
    KxRecordingOutput recorded;
    EXPECT_EQ(8.0, m.v(0, 2));  // out of range reads element (1, 1)
    EXPECT_EQ("KxMatrixTemplate::v()\n  Index out of range.  (Note : Row/Column begins with 1\n", recorded.Take());

    // The row steps build on each other: row 2, which is 0 1 5, moves to row 1, and dividing by 5
    // makes it 0 0.2 1.
    EXPECT_EQ(KXOK, m.SwapRow(1, 2));
    EXPECT_EQ(5.0, m.v(1, 3));
    EXPECT_EQ(KXERR, m.SwapRow(1, 4));
    EXPECT_EQ(KXOK, m.DivRow(1, 5.0));
    EXPECT_EQ(1.0, m.v(1, 3));
    EXPECT_EQ(KXOK, m.Row1MinusRow2Mul(3, 1, 2.0));
    // Row 3 is 0 0 1 and loses twice row 1, so (3, 3) becomes 1 - 2 = -1, and taking 1 more gives
    // -2.
    EXPECT_EQ(-2.0, m.v(3, 3) - 1.0);
    EXPECT_EQ(KXERR, m.DivRow(0, 1.0));
    EXPECT_EQ(KXERR, m.Row1MinusRow2Mul(1, 9, 1.0));

    const double t[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    KxMatrix3x3 tr(t);
    tr.Transpose();
    const double want[9] = {1, 4, 7, 2, 5, 8, 3, 6, 9};
    EXPECT_TRUE(MatrixNear(tr.GetArray(), want, 9, 0.0));

    const double col[3] = {1, 0, -1};
    const KxMatrixTemplate<3, 1> c(col);
    const KxMatrixTemplate<3, 1> product = KxMatrixTemplate<3, 3>(t) * c;
    const double wantColumn[3] = {-2, -2, -2};
    EXPECT_TRUE(MatrixNear(product.GetArray(), wantColumn, 3, 0.0));
}

TEST(KxMatrixTemplate, InvertRegularSingularAndNearSingular)
{
    std::mt19937 gen(5);
    for (int i = 0; i < 20; ++i) {
        const KxMatrix4x4 m = RandomAffine(gen);
        KxMatrix4x4 inv = m;
        ASSERT_EQ(KXOK, inv.Invert());
        const KxMatrix4x4 id = m * inv;
        EXPECT_TRUE(MatrixNear(id.GetArray(), KxMatrix4x4().GetArray(), 16, 1e-10));
        double viaSolver[16];
        ASSERT_EQ(KXOK, KxInvertMatrix4x4(viaSolver, m.GetArray()));
        EXPECT_TRUE(MatrixNear(viaSolver, inv.GetArray(), 16, 1e-10));
    }
    // The determinant is 4 - 6 = -2, but the first pivot is 0.
    const double zeroCorner[9] = {0, 1, 2, 1, 0, 3, 4, -3, 8};  // regular, needs a row exchange
    KxMatrix3x3 z(zeroCorner);
    ASSERT_EQ(KXOK, z.Invert());
    const KxMatrix3x3 id = KxMatrix3x3(zeroCorner) * z;
    EXPECT_TRUE(MatrixNear(id.GetArray(), KxMatrix3x3().GetArray(), 9, 1e-12));

    const double singular[9] = {1, 2, 3, 2, 4, 6, 1, 0, 1};
    EXPECT_EQ(KXERR, KxMatrix3x3(singular).Invert());
    const double tiny[9] = {1e-6, 0, 0, 0, 1e-6, 0, 0, 0, 1e-6};  // regular but below the absolute test
    EXPECT_EQ(KXERR, KxMatrix3x3(tiny).Invert());
    // Comparisons with NAN are false, so a pivot test that asks only whether the value is too
    // small would take it as good.
    const double notANumber[9] = {NAN, 0, 0, 0, 1, 0, 0, 0, 1};
    EXPECT_EQ(KXERR, KxMatrix3x3(notANumber).Invert());
}

TEST(KxLinearSolver, InvertMatrix2x2)
{
    struct Case {
        double in[4];
        KXRESULT result;
        double inverse[4];
    } cases[] = {
        {{0, 1, 1, 0}, KXOK, {0, 1, 1, 0}},  // needs the row exchange
        {{2, 0, 0, 4}, KXOK, {0.5, 0, 0, 0.25}},
        {{1, 2, 3, 4}, KXOK, {-2, 1, 1.5, -0.5}},
        {{3, 4, 1, 2}, KXOK, {1, -2, -0.5, 1.5}},
        {{1, 2, 2, 4}, KXERR, {}},        // singular: second pivot 0
        {{1e-6, 0, 0, 1e-6}, KXERR, {}},  // regular but below the tolerance
        {{0, 1, 0, 1}, KXERR, {}},        // first column zero
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.in[0] << " " << c.in[1] << " " << c.in[2] << " " << c.in[3]);
        double out[4];
        ASSERT_EQ(c.result, KxInvertMatrix2x2(out, c.in));
        if (c.result == KXOK) {
            EXPECT_TRUE(MatrixNear(out, c.inverse, 4, 1e-12));
            double same[4] = {c.in[0], c.in[1], c.in[2], c.in[3]};
            ASSERT_EQ(KXOK, KxInvertMatrix2x2(same, same));
            EXPECT_TRUE(MatrixNear(same, c.inverse, 4, 1e-12));
        }
    }
}

// An infinite or not-a-number entry, in the input or arising in the result, fails every
// inversion and solution instead of giving KXOK with such entries; the output is not written.
TEST(KxLinearSolver, NonFiniteInputOrResultFails)
{
    const double inf = INFINITY;
    const struct {
        const char *name;
        double in[4];
    } cases2[] = {
        {"infinite corner", {1, 0, -3, -inf}},
        {"not a number", {1, NAN, 0, 1}},
        {"infinite pivot", {inf, 0, 0, 1}},
        {"second pivot overflows", {1e308, -1e308, 1e308, 1e308}},
    };
    // In the last case all inputs are finite. Taking row 1 from row 2 gives 1e308 + 1e308, more
    // than a double can hold (about 1.8e308), so the infinity arises on the way.
    for (const auto &c : cases2) {
        SCOPED_TRACE(c.name);
        double out[4] = {7, 7, 7, 7};
        EXPECT_EQ(KXERR, KxInvertMatrix2x2(out, c.in));
        EXPECT_EQ(7, out[0]);
        double x = 7, y = 7;
        EXPECT_EQ(KXERR, KxSolveTwoLinearEquation(x, y, c.in[0], c.in[1], 1, c.in[2], c.in[3], 1));
        EXPECT_EQ(7, x);
    }

    const struct {
        const char *name;
        double in[9];
    } cases3[] = {
        {"infinite pivot", {1, 0, 0, inf, 1, 0, 0, 0, 1}},
        {"infinite diagonal", {inf, 0, 0, 0, 1, 0, 0, 0, 1}},
        {"not a number off the diagonal", {1, NAN, 0, 0, 1, 0, 0, 0, 1}},
    };
    for (const auto &c : cases3) {
        SCOPED_TRACE(c.name);
        double out[9] = {7};
        EXPECT_EQ(KXERR, KxInvertMatrix3x3(out, c.in));
        EXPECT_EQ(7, out[0]);
        EXPECT_EQ(KXERR, KxMatrix3x3(c.in).Invert());
        double b[3] = {1, 1, 1};
        EXPECT_EQ(KXERR, KxMulInverse3x3(b, c.in, b));
        EXPECT_EQ(1, b[0]);
    }
    double identity4[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    double out[16];
    const double b4[4] = {1, inf, 0, 0};
    double x4[4] = {7, 7, 7, 7};
    EXPECT_EQ(KXERR, KxMulInverse4x4(x4, identity4, b4));  // a right side that is not finite
    EXPECT_EQ(7, x4[0]);
    // Element 12 is the first of the fourth row; from here on the array is no longer the identity.
    identity4[12] = -inf;
    EXPECT_EQ(KXERR, KxInvertMatrix4x4(out, identity4));
    EXPECT_EQ(KXERR, KxMatrix4x4(identity4).Invert());
}

TEST(KxLinearSolver, InvertAndSolveInPlace)
{
    double a[9] = {0, 2, 1, 1, 1, 0, 3, 0, 1};
    const double original[9] = {0, 2, 1, 1, 1, 0, 3, 0, 1};
    ASSERT_EQ(KXOK, KxInvertMatrix3x3(a, a));
    const KxMatrix3x3 id = KxMatrix3x3(original) * KxMatrix3x3(a);
    EXPECT_TRUE(MatrixNear(id.GetArray(), KxMatrix3x3().GetArray(), 9, 1e-12));

    double b[3] = {3, 2, 4};  // original · (1, 1, 1)
    ASSERT_EQ(KXOK, KxMulInverse3x3(b, original, b));
    const double ones[3] = {1, 1, 1};
    EXPECT_TRUE(MatrixNear(b, ones, 3, 1e-12));

    // Row by row, 1, 2, 3 and 4 stand in columns 4, 3, 2 and 1, so a solution of all ones gives
    // the right side 1 2 3 4.
    const double m4[16] = {0, 0, 0, 1, 0, 0, 2, 0, 0, 3, 0, 0, 4, 0, 0, 0};  // anti-diagonal: pivots every row
    double b4[4] = {1, 2, 3, 4};
    ASSERT_EQ(KXOK, KxMulInverse4x4(b4, m4, b4));
    const double want4[4] = {1, 1, 1, 1};
    EXPECT_TRUE(MatrixNear(b4, want4, 4, 1e-12));

    const double singular4[16] = {1, 2, 3, 4, 2, 4, 6, 8, 0, 1, 0, 1, 1, 0, 0, 1};
    double out[16];
    EXPECT_EQ(KXERR, KxInvertMatrix4x4(out, singular4));
    double rhs[4] = {1, 1, 1, 1};
    EXPECT_EQ(KXERR, KxMulInverse4x4(rhs, singular4, rhs));
    // Taking row 1 from the others leaves pivots of 1e-7 and -1e-7, which count as zero; with 1e-3
    // below they are accepted. The tolerance lies between the two.
    double nearSingular[9] = {1, 1, 1, 1, 1 + 1e-7, 1, 1, 1, 1 - 1e-7};
    EXPECT_EQ(KXERR, KxInvertMatrix3x3(out, nearSingular));
    nearSingular[4] = 1 + 1e-3;
    nearSingular[8] = 1 - 1e-3;
    EXPECT_EQ(KXOK, KxInvertMatrix3x3(out, nearSingular));
    const KxMatrix3x3 check = KxMatrix3x3(nearSingular) * KxMatrix3x3(out);
    // The inverse has elements near 1000, which magnifies rounding, so the tolerance is wider than
    // elsewhere in this test.
    EXPECT_TRUE(MatrixNear(check.GetArray(), KxMatrix3x3().GetArray(), 9, 1e-9));
}

TEST(KxLinearSolver, SolveLinearEquations)
{
    double x = 0, y = 0, z = 0;
    // Each equation is given as a, b, c for a*x + b*y + c = 0, so the constant changes sides: this
    // is x + y = 3 and x - y = 1, met by (2, 1).
    ASSERT_EQ(KXOK, KxSolveTwoLinearEquation(x, y, 1, 1, -3, 1, -1, -1));
    EXPECT_NEAR(2.0, x, matrixEps);
    EXPECT_NEAR(1.0, y, matrixEps);
    x = y = 42;
    // x + 2y = 0 and 2x + 4y = -1 are parallel lines.
    EXPECT_EQ(KXERR, KxSolveTwoLinearEquation(x, y, 1, 2, 0, 2, 4, 1));
    EXPECT_EQ(42, x);  // untouched on failure
    EXPECT_EQ(42, y);

    // x + y + z = 6, 2x - y = 0, y - z = -1  ->  (1, 2, 3)
    ASSERT_EQ(KXOK, KxSolveThreeLinearEquation(x, y, z, 1, 1, 1, -6, 2, -1, 0, 0, 0, 1, -1, 1));
    EXPECT_NEAR(1.0, x, matrixEps);
    EXPECT_NEAR(2.0, y, matrixEps);
    EXPECT_NEAR(3.0, z, matrixEps);
    // The first two equations describe one plane, so no single point solves all three.
    EXPECT_EQ(KXERR, KxSolveThreeLinearEquation(x, y, z, 1, 1, 1, 0, 2, 2, 2, 0, 0, 1, 0, 0));
}

}  // namespace
