#include <math.h>

#include "app/wzwordnumber.h"
#include "base/kxprintf.h"
#include "base/kxstringutil.h"
#include "weapon/wzsolidclouds.h"

namespace {

const int maxIndexPerLine = 16;               // vertex numbers on one V line of a polygon
const double largestCloudCoordinate = 1.0e7;  // m: a vertex farther out along an axis is refused

KXRESULT WriteCloud(KxTextOutputStream &out, const KxShell &shl)
{
    KXRESULT result = KXOK;
    auto check = [&result](KXRESULT r) {
        if (r != KXOK) {
            result = KXERR;
        }
    };
    shl.Encache();
    check(out.Puts("Surf\n"));
    for (KxShell::VertexHandle vtHd = shl.FindNextVertex(KxShell::VertexHandle::Null()); !vtHd.IsNull(); vtHd = shl.FindNextVertex(vtHd)) {
        KxVec3 p;
        shl.GetVertexPosition(p, vtHd);
        check(out.Printf("V %.2lf %.2lf %.2lf R\n", p.x, p.y, p.z));
    }
    for (KxShell::PolygonHandle plHd = shl.FindNextPolygon(KxShell::PolygonHandle::Null()); !plHd.IsNull(); plHd = shl.FindNextPolygon(plHd)) {
        int nVtx = 0;
        const KxShell::VertexHandle *vtHd = nullptr;
        shl.GetVertexListOfPolygon(nVtx, vtHd, plHd);
        check(out.Puts("F\n"));
        for (int i = 0; i < nVtx; ++i) {
            check(out.Printf(i % maxIndexPerLine == 0 ? "V %d" : " %d", shl.GetVertexIdFromHandle(vtHd[i])));
            if (i % maxIndexPerLine == maxIndexPerLine - 1 || i == nVtx - 1) {
                check(out.Puts("\n"));
            }
        }
        const KxVec3 n = shl.GetNormal(plHd);
        check(out.Printf("N %lf %lf %lf\n", n.x, n.y, n.z));
        check(out.Puts("E\n"));
    }
    check(out.Puts("E\n"));
    return result;
}

// Whether words 1 to 3 of a line are finite numbers (the coordinates of a V or N line), read
// into xyz.
bool HasThreeCoordinates(double xyz[3], const KxArray<KxString, 16> &word)
{
    return word.GetN() >= 4 && WzWordToDouble(xyz[0], word[1].Txt()) && WzWordToDouble(xyz[1], word[2].Txt()) && WzWordToDouble(xyz[2], word[3].Txt());
}

bool WithinCloudRange(const double xyz[3])
{
    return fabs(xyz[0]) <= largestCloudCoordinate && fabs(xyz[1]) <= largestCloudCoordinate && fabs(xyz[2]) <= largestCloudCoordinate;
}

char FirstCharacter(const KxString &line)
{
    const char *text = line.Txt();
    return (text != nullptr && text[0] >= 'a' && text[0] <= 'z') ? (char)(text[0] - 'a' + 'A') : (text != nullptr ? text[0] : 0);
}

enum class MeshRead { COMPLETE, CUT_SHORT, REFUSED };

// One cloud's mesh lines up to the E line outside any polygon. A vertex or normal line
// without three finite coordinates is refused, and so is a vertex farther out than
// largestCloudCoordinate along an axis (its lattice and particles would span a continent);
// the end of the file or a line of the enclosing flight file (given back) cuts the mesh
// short.
MeshRead ReadMesh(KxShell &shl, WzFlightFileLineSource &in)
{
    shl.BeginReadSrf();
    bool inPolygon = false;
    KxString line;
    KxArray<KxString, 16> word;
    while (in.Gets(line) != nullptr) {
        if (in.EndsUnfinishedBlock(line, "the E line of a SLDCLOUD mesh") == KXTRUE) {
            break;
        }
        const char kind = FirstCharacter(line);
        if (!inPolygon && kind == 'E') {
            shl.EndReadSrf();
            return MeshRead::COMPLETE;
        }
        if (kind == 'F' && !inPolygon) {
            inPolygon = true;
        } else if (kind == 'E') {
            inPolygon = false;
        } else if ((kind == 'V' && !inPolygon) || (kind == 'N' && inPolygon)) {
            KxArguments2(word, line.Txt(), " \t", ",");
            double xyz[3];
            if (!HasThreeCoordinates(xyz, word)) {
                KxErrOut("%s line %lld: a SLDCLOUD %s line needs three finite coordinates\n", in.GetFileName(), in.GetLineNumber(),
                         kind == 'V' ? "vertex" : "normal");
                shl.EndReadSrf();
                return MeshRead::REFUSED;
            }
            if (kind == 'V' && !WithinCloudRange(xyz)) {
                KxErrOut("%s line %lld: a SLDCLOUD vertex needs coordinates from -%.0lf to %.0lf m\n", in.GetFileName(), in.GetLineNumber(),
                         largestCloudCoordinate, largestCloudCoordinate);
                shl.EndReadSrf();
                return MeshRead::REFUSED;
            }
        }
        shl.ReadSrfOneLine(line.Txt());
    }
    shl.EndReadSrf();
    return MeshRead::CUT_SHORT;
}

}  // namespace

KXRESULT WzSolidClouds::Save(KxTextOutputStream &out) const
{
    KXRESULT result = out.Puts("SLDCLOUD\n");
    if (out.Printf("0 %d\n", (int)cloud.size()) != KXOK) {
        result = KXERR;
    }
    for (const auto &c : cloud) {
        if (WriteCloud(out, c->GetShell()) != KXOK) {
            result = KXERR;
        }
    }
    return result;
}

// The count line holds the format number, which must be 0, and the cloud count, which is
// checked against the meshes really there: a block whose lines end early keeps its complete
// clouds and drops the one cut short, with a message. A refused line fails the load with the
// set unchanged.
KXRESULT WzSolidClouds::Load(WzFlightFileLineSource &in, KXBOOL makeReady)
{
    KxString line;
    if (in.Gets(line) == nullptr || in.EndsUnfinishedBlock(line, "the count line of the SLDCLOUD block") == KXTRUE) {
        KxErrOut("%s line %lld: the SLDCLOUD block has no count line\n", in.GetFileName(), in.GetLineNumber());
        return KXERR;
    }
    KxArray<KxString, 16> word;
    KxArguments2(word, line.Txt(), " \t", ",");
    int format = 0, n = 0;
    if (word.GetN() < 2 || !WzWordToInt(format, word[0].Txt()) || !WzWordToInt(n, word[1].Txt())) {
        KxErrOut("%s line %lld: the SLDCLOUD count line needs a format number and a cloud count\n", in.GetFileName(), in.GetLineNumber());
        return KXERR;
    }
    if (format != 0) {
        KxErrOut("%s line %lld: SLDCLOUD format %d is not known\n", in.GetFileName(), in.GetLineNumber(), format);
        return KXERR;
    }
    std::vector<std::unique_ptr<WzSolidCloud>> read;
    for (int i = 0; i < n; ++i) {
        std::unique_ptr<WzSolidCloud> c(new WzSolidCloud);
        const MeshRead r = ReadMesh(c->GetShell(), in);
        if (r == MeshRead::REFUSED) {
            return KXERR;
        }
        if (r == MeshRead::CUT_SHORT) {
            KxErrOut("%s line %lld: the SLDCLOUD block ends inside cloud %d of %d; %d complete clouds kept\n", in.GetFileName(), in.GetLineNumber(), i + 1, n,
                     i);
            break;
        }
        if (makeReady == KXTRUE) {
            c->MakeReady();
        }
        read.push_back(std::move(c));
    }
    cloud.swap(read);
    return KXOK;
}
