// 4×4 matrix product, point transform and attitude-to-matrix of the base library, beside a
// plain hand-written loop and Eigen doing the same work on the same machine.
#include <benchmark/benchmark.h>

#include <Eigen/Dense>
#include <Eigen/Geometry>

#include <math.h>
#include <vector>

#include "base/kxatt3.h"
#include "base/kxmatrix4x4.h"

namespace {

// Measures three operations, each done by the base library, by a plain loop and by Eigen: matrix
// times matrix, matrix times point, and heading, pitch and bank to a matrix. The first two take
// their input from MakeMatrices and MakePoints, made before the timed loop; the attitude
// benchmarks compute their angles from the item number inside it. The three variants of an
// operation must keep the same operands and formulas, since only then do their rates per item
// compare.
const int batch = 1024;  // items per iteration, so that loop overhead does not dominate

std::vector<KxMatrix4x4> MakeMatrices()
{
    std::vector<KxMatrix4x4> m(batch);
    for (int i = 0; i < batch; ++i) {
        // Varies translation and heading with i so that the operands differ: i = 7, the matrix the
        // point benchmarks use, has translation (0.7, -1.4, 3.0) and heading 0.07.
        m[i].Translate(i * 0.1, -i * 0.2, 3.0).Rotate(KxAtt3(i * 0.01, 0.3, -0.2)).Scale(1.0, 2.0, 0.5);
    }
    return m;
}

std::vector<KxVec3> MakePoints()
{
    std::vector<KxVec3> p(batch);
    for (int i = 0; i < batch; ++i) {
        p[i].Set(i * 0.5, 1.0 - i * 0.25, 2.0);
    }
    return p;
}

// Row-major product a * b: out[6], row 1 and column 2, is a[4]*b[2] + a[5]*b[6] + a[6]*b[10] +
// a[7]*b[14]. out must not overlap a or b, as it is written while they are still being read.
void PlainMultiply(double out[16], const double a[16], const double b[16])
{
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            double s = 0.0;
            for (int k = 0; k < 4; ++k) {
                s += a[r * 4 + k] * b[k * 4 + c];
            }
            out[r * 4 + c] = s;
        }
    }
}

void BM_MatrixProduct_Kx(benchmark::State &state)
{
    const std::vector<KxMatrix4x4> m = MakeMatrices();
    KxMatrix4x4 acc;
    for (auto _ : state) {
        for (int i = 0; i < batch; ++i) {
            // Multiplies each matrix by the next, the last (1023) by matrix 0. acc is only a
            // destination, overwritten for each item, so values do not grow from one product to
            // the next.
            KxMulMatrix(acc, m[i], m[(i + 1) % batch]);
            benchmark::DoNotOptimize(acc);
        }
    }
    state.SetItemsProcessed(state.iterations() * batch);
}
BENCHMARK(BM_MatrixProduct_Kx);

void BM_MatrixProduct_PlainLoop(benchmark::State &state)
{
    const std::vector<KxMatrix4x4> m = MakeMatrices();
    double acc[16];
    for (auto _ : state) {
        for (int i = 0; i < batch; ++i) {
            PlainMultiply(acc, m[i].GetArray(), m[(i + 1) % batch].GetArray());
            benchmark::DoNotOptimize(acc);
        }
    }
    state.SetItemsProcessed(state.iterations() * batch);
}
BENCHMARK(BM_MatrixProduct_PlainLoop);

void BM_MatrixProduct_Eigen(benchmark::State &state)
{
    const std::vector<KxMatrix4x4> src = MakeMatrices();
    std::vector<Eigen::Matrix<double, 4, 4, Eigen::RowMajor>> m(batch);
    for (int i = 0; i < batch; ++i) {
        // Eigen stores by columns unless told otherwise; RowMajor makes it read the array as
        // PlainMultiply does, where the default would give the transpose. The copy into Eigen's
        // own matrices is made before timing starts.
        m[i] = Eigen::Map<const Eigen::Matrix<double, 4, 4, Eigen::RowMajor>>(src[i].GetArray());
    }
    Eigen::Matrix<double, 4, 4, Eigen::RowMajor> acc;
    for (auto _ : state) {
        for (int i = 0; i < batch; ++i) {
            // Without noalias() Eigen evaluates a matrix product into a temporary and then copies
            // it. Writing straight into acc is correct because acc is neither of the operands.
            acc.noalias() = m[i] * m[(i + 1) % batch];
            benchmark::DoNotOptimize(acc);
        }
    }
    state.SetItemsProcessed(state.iterations() * batch);
}
BENCHMARK(BM_MatrixProduct_Eigen);

void BM_PointTransform_Kx(benchmark::State &state)
{
    const KxMatrix4x4 m = MakeMatrices()[7];
    const std::vector<KxVec3> p = MakePoints();
    KxVec3 out;
    for (auto _ : state) {
        for (int i = 0; i < batch; ++i) {
            m.Mul(out, p[i], 1.0);
            benchmark::DoNotOptimize(out);
        }
    }
    state.SetItemsProcessed(state.iterations() * batch);
}
BENCHMARK(BM_PointTransform_Kx);

void BM_PointTransform_PlainLoop(benchmark::State &state)
{
    const KxMatrix4x4 mat = MakeMatrices()[7];
    // Points into mat, which is why the matrix is kept in a named local: the vector returned by
    // MakeMatrices is gone after the statement above.
    const double *m = mat.GetArray();
    const std::vector<KxVec3> p = MakePoints();
    double out[3];
    for (auto _ : state) {
        for (int i = 0; i < batch; ++i) {
            // The fourth component 1.0 brings in the translation held in m[3], m[7] and m[11];
            // with 0.0 the point would be turned and scaled only.
            const double v[4] = {p[i].x, p[i].y, p[i].z, 1.0};
            double w = 0.0;
            for (int r = 0; r < 4; ++r) {
                double s = 0.0;
                for (int c = 0; c < 4; ++c) {
                    s += m[r * 4 + c] * v[c];
                }
                if (r < 3) {
                    out[r] = s;
                } else {
                    w = s;
                }
            }
            // The divide has to wait for the last row, which yields w. For a matrix of
            // translation, rotation and scale w is 1, but the general step is kept as part of the
            // work, as in the Eigen variant.
            for (double &o : out) {
                o /= w;
            }
            benchmark::DoNotOptimize(out);
        }
    }
    state.SetItemsProcessed(state.iterations() * batch);
}
BENCHMARK(BM_PointTransform_PlainLoop);

void BM_PointTransform_Eigen(benchmark::State &state)
{
    const KxMatrix4x4 mat = MakeMatrices()[7];
    const Eigen::Matrix<double, 4, 4, Eigen::RowMajor> m = Eigen::Map<const Eigen::Matrix<double, 4, 4, Eigen::RowMajor>>(mat.GetArray());
    const std::vector<KxVec3> src = MakePoints();
    std::vector<Eigen::Vector4d> p(batch);
    for (int i = 0; i < batch; ++i) {
        // The 1.0 is appended before timing, whereas the plain loop builds its four components for
        // each item.
        p[i] = Eigen::Vector4d(src[i].x, src[i].y, src[i].z, 1.0);
    }
    Eigen::Vector3d out;
    for (auto _ : state) {
        for (int i = 0; i < batch; ++i) {
            // The explicit type evaluates the product once, here; with auto, h would be an
            // unevaluated expression.
            const Eigen::Vector4d h = m * p[i];
            out = h.head<3>() / h[3];
            benchmark::DoNotOptimize(out);
        }
    }
    state.SetItemsProcessed(state.iterations() * batch);
}
BENCHMARK(BM_PointTransform_Eigen);

void BM_AttitudeToMatrix_Kx(benchmark::State &state)
{
    KxMatrix4x4 m;
    for (auto _ : state) {
        for (int i = 0; i < batch; ++i) {
            // Over a batch heading runs from 0 to 1.023, pitch from 0.3 down to -0.2115 and bank
            // from 0.1 to 0.4069. The other two variants repeat these formulas.
            KxAtt3(i * 0.001, 0.3 - i * 0.0005, 0.1 + i * 0.0003).GetMatrix4x4(m);
            benchmark::DoNotOptimize(m);
        }
    }
    state.SetItemsProcessed(state.iterations() * batch);
}
BENCHMARK(BM_AttitudeToMatrix_Kx);

// The same rotation written out: one sine-cosine pair per angle, then the nine products.
void BM_AttitudeToMatrix_PlainLoop(benchmark::State &state)
{
    double m[16];
    for (auto _ : state) {
        for (int i = 0; i < batch; ++i) {
            const double h = i * 0.001, p = 0.3 - i * 0.0005, b = 0.1 + i * 0.0003;
            const double ch = cos(h), sh = sin(h), cp = cos(p), sp = sin(p), cb = cos(b), sb = sin(b);
            // R = XZ(h)·ZY(p)·XY(b), columns are the images of the body axes.
            m[0] = ch * cb + sh * sp * sb;
            m[1] = -ch * sb + sh * sp * cb;
            // Bank is absent from the third column (m[2], m[6], m[10]) because it turns about Z
            // itself; a positive pitch raises the image of Z by sin(p).
            m[2] = -sh * cp;
            m[4] = cp * sb;
            m[5] = cp * cb;
            m[6] = sp;
            m[8] = sh * cb - ch * sp * sb;
            m[9] = -sh * sb - ch * sp * cb;
            m[10] = ch * cp;
            m[3] = m[7] = m[11] = m[12] = m[13] = m[14] = 0.0;
            m[15] = 1.0;
            benchmark::DoNotOptimize(m);
        }
    }
    state.SetItemsProcessed(state.iterations() * batch);
}
BENCHMARK(BM_AttitudeToMatrix_PlainLoop);

void BM_AttitudeToMatrix_Eigen(benchmark::State &state)
{
    Eigen::Matrix4d m;
    for (auto _ : state) {
        for (int i = 0; i < batch; ++i) {
            const double h = i * 0.001, p = 0.3 - i * 0.0005, b = 0.1 + i * 0.0003;
            // Heading about -Y, pitch about -X, bank about +Z, applied bank first.
            const Eigen::Matrix3d r = (Eigen::AngleAxisd(h, -Eigen::Vector3d::UnitY()) * Eigen::AngleAxisd(p, -Eigen::Vector3d::UnitX()) *
                                       Eigen::AngleAxisd(b, Eigen::Vector3d::UnitZ()))
                                          .toRotationMatrix();
            // Must come before the block is assigned: it sets the last row and column, and would
            // wipe out the rotation if done afterwards.
            m.setIdentity();
            m.topLeftCorner<3, 3>() = r;
            benchmark::DoNotOptimize(m);
        }
    }
    state.SetItemsProcessed(state.iterations() * batch);
}
BENCHMARK(BM_AttitudeToMatrix_Eigen);

}  // namespace
