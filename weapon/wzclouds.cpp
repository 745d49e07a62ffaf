#include "weapon/wzclouds.h"

#include <cmath>

#include "app/wzrandom.h"
#include "app/wzwordnumber.h"
#include "base/kxprintf.h"
#include "base/kxstringutil.h"

namespace {

enum { maxWord = 16 };

// One line of the block split into words; words point into line.
struct BlockLine {
    KxString line;
    int nWord = 0;
    char *word[maxWord];
};

// Reads the next line of the block. false at the end of the input or at a line of the
// enclosing flight file (given back with a message).
bool NextLine(BlockLine &l, WzFlightFileLineSource &in)
{
    if (in.Gets(l.line) == nullptr || in.EndsUnfinishedBlock(l.line, "the rest of the CLOUDCFG block") == KXTRUE) {
        return false;
    }
    l.nWord = 0;
    if (l.line.GetArray() != nullptr) {
        KxArguments(&l.nWord, l.word, maxWord, l.line.GetArray());
    }
    return true;
}

bool ReadIntegers(int value[], int n, const BlockLine &l)
{
    for (int i = 0; i < n; ++i) {
        if (i >= l.nWord || !WzWordToInt(value[i], l.word[i])) {
            return false;
        }
    }
    return true;
}

bool ReadPoint(KxVec3 &p, const BlockLine &l)
{
    return l.nWord >= 3 && WzWordToDouble(p.x, l.word[0]) && WzWordToDouble(p.y, l.word[1]) && WzWordToDouble(p.z, l.word[2]);
}

WzCloud::LoadResult Refuse(const WzFlightFileLineSource &in, const char *what)
{
    KxErrOut("%s line %lld: %s\n", in.GetFileName(), in.GetLineNumber(), what);
    return WzCloud::REFUSED;
}

}  // namespace

void WzCloud::Generate(int n, double sizeX, double sizeZ, const KxVec3 &c)
{
    KxArray<int> step;
    for (int i = 0; i < n; ++i) {
        step.AppendItem(WzRand() % 20 - 10);
    }
    GenerateWithSteps(n, sizeX, sizeZ, c, step.GetArray());
}

// The ellipse with half-axes sizeX and sizeZ, each point's distance from the centre changed
// by a random walk (steps of -10 to 9 per cent) whose drift is taken out, so that the outline
// closes on itself.
void WzCloud::GenerateWithSteps(int n, double sizeX, double sizeZ, const KxVec3 &c, const int step[])
{
    outline.CleanUp();
    center = c;
    if (n < 1) {
        return;
    }
    KxArray<int> walk;
    int w = 0;
    for (int i = 0; i < n; ++i) {
        w += step[i];
        walk.AppendItem(w);
    }
    for (int i = 0; i < n; ++i) {
        const double a = (double)i * 2.0 * M_PI / (double)n;
        const int h = walk[i] - (i * walk[n - 1]) / n;
        const double scale = (double)(100 + h) / 100.0;
        outline.AppendItem(KxVec3(sizeX * std::cos(a) * scale + c.x, c.y, sizeZ * std::sin(a) * scale + c.z));
    }
}

const KxArray<KxVec3, 1> &WzCloud::GetOutline(void) const
{
    return outline;
}

const KxVec3 &WzCloud::GetCenter(void) const
{
    return center;
}

const KxColor &WzCloud::GetColor(void) const
{
    return color;
}

KXRESULT WzCloud::Save(KxTextOutputStream &out) const
{
    KXRESULT result = out.Printf("%d\n", (int)outline.GetN());
    if (out.Printf("%d %d %d\n", color.Ri(), color.Gi(), color.Bi()) != KXOK) {
        result = KXERR;
    }
    for (const KxVec3 &p : outline) {
        if (out.Printf("%s\n", p.Txt("%10.6lf %10.6lf %10.6lf")) != KXOK) {
            result = KXERR;
        }
    }
    return result;
}

// The point count is checked against the point lines really there: the outline grows line
// by line, never allocated ahead.
WzCloud::LoadResult WzCloud::Load(WzFlightFileLineSource &in)
{
    outline.CleanUp();
    BlockLine l;
    int n = 0;
    if (!NextLine(l, in)) {
        return CUT_SHORT;
    }
    if (!ReadIntegers(&n, 1, l)) {
        return Refuse(in, "the point count of a CLOUDCFG patch is not a number");
    }
    int rgb[3];
    if (!NextLine(l, in)) {
        return CUT_SHORT;
    }
    if (!ReadIntegers(rgb, 3, l)) {
        return Refuse(in, "the colour of a CLOUDCFG patch needs three numbers");
    }
    color.SetIntRGB(rgb[0], rgb[1], rgb[2]);
    KxVec3 sum(0.0, 0.0, 0.0);
    for (int i = 0; i < n; ++i) {
        KxVec3 p;
        if (!NextLine(l, in)) {
            return CUT_SHORT;
        }
        if (!ReadPoint(p, l)) {
            return Refuse(in, "a CLOUDCFG point needs three finite coordinates");
        }
        if (outline.AppendItem(p) != KXOK) {
            return Refuse(in, "no memory for the points of a CLOUDCFG patch");
        }
        sum = sum + p;
    }
    if (n > 0) {
        center = sum / (double)n;
    }
    return LOADED;
}

void WzCloud::Draw(void) const {}

KXBOOL WzClouds::IsReady(void) const
{
    return ready;
}

int WzClouds::GetNumCloud(void) const
{
    return (int)cloud.GetN();
}

const WzCloud &WzClouds::GetCloud(int i) const
{
    return cloud[i];
}

void WzClouds::Replace(KxArray<WzCloud, 1> &&patches)
{
    cloud.MoveFrom(patches);
    needRemakeVbo = KXTRUE;
}

// Each patch: half-axes of 40 to 159 per cent of size, its centre from -range to 0.98 range
// round the given centre, at the given altitude.
void WzClouds::Scatter(int n, const KxVec3 &c, double range, double size, double altitude)
{
    KxArray<WzCloud, 1> patches;
    for (int i = 0; i < n; ++i) {
        const double sizeX = (double)(WzRand() % 120 + 40) * size / 100.0;
        const double sizeZ = (double)(WzRand() % 120 + 40) * size / 100.0;
        const double cx = (double)(WzRand() % 100 - 50) * range / 50.0 + c.x;
        const double cz = (double)(WzRand() % 100 - 50) * range / 50.0 + c.z;
        WzCloud &patch = patches.New();
        patch.Generate(16, sizeX, sizeZ, KxVec3(cx, altitude, cz));
    }
    Replace(std::move(patches));
    ready = KXTRUE;
}

KXRESULT WzClouds::Save(KxTextOutputStream &out) const
{
    KXRESULT result = out.Puts("CLOUDCFG\n");
    if (out.Printf("%d\n", (int)cloud.GetN()) != KXOK) {
        result = KXERR;
    }
    for (const WzCloud &patch : cloud) {
        if (patch.Save(out) != KXOK) {
            result = KXERR;
        }
    }
    return result;
}

// The patch count is checked against the lines really there. A block whose lines end early
// (the end of the file, or a flight-file keyword, which is given back) keeps its complete
// patches and drops the one cut short, with a message, and the set is ready. A refused line
// fails the load with the set unchanged.
KXRESULT WzClouds::Load(WzFlightFileLineSource &in)
{
    BlockLine l;
    int n = 0;
    if (!NextLine(l, in)) {
        KxErrOut("%s line %lld: the CLOUDCFG block has no patch count\n", in.GetFileName(), in.GetLineNumber());
        return KXERR;
    }
    if (!ReadIntegers(&n, 1, l)) {
        KxErrOut("%s line %lld: the patch count of the CLOUDCFG block is not a number\n", in.GetFileName(), in.GetLineNumber());
        return KXERR;
    }
    KxArray<WzCloud, 1> patches;
    for (int i = 0; i < n; ++i) {
        WzCloud patch;
        const WzCloud::LoadResult r = patch.Load(in);
        if (r == WzCloud::REFUSED) {
            return KXERR;
        }
        if (r == WzCloud::CUT_SHORT) {
            KxErrOut("%s line %lld: the CLOUDCFG block ends inside patch %d of %d; %d complete patches kept\n", in.GetFileName(), in.GetLineNumber(), i + 1, n,
                     i);
            break;
        }
        if (patches.Append(std::move(patch)) != KXOK) {
            return KXERR;
        }
    }
    Replace(std::move(patches));
    ready = KXTRUE;
    return KXOK;
}
