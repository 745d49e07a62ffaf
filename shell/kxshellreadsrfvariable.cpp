#include "shell/kxshellreadsrfvariable.h"

#include <ctype.h>
#include <errno.h>
#include <stdlib.h>
#include <string.h>

#include "base/kxprintf.h"

namespace {

const int MaxErrorMessage = 10;

int ClampByte(long v)
{
    return v < 0 ? 0 : (v > 255 ? 255 : (int)v);
}

bool IsDigit(char c)
{
    return '0' <= c && c <= '9';
}

}  // namespace

// The longest prefix of the form [sign] digits [. digits] [e [sign] digits]; words such as
// "nan", "inf" or hexadecimal forms are not numbers in this format. A prefix of at most 15
// significant digits and a power of ten up to 22 is exact in doubles, so one product or
// quotient of the two gives the correctly rounded value; longer forms go to strtod.
double KxSrfNumber(const char *word)
{
    static const double powerOfTen[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                          1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const char *p = word;
    const bool negative = (*p == '-');
    if (*p == '+' || *p == '-') {
        ++p;
    }
    long long mantissa = 0;
    int nSignificant = 0, scale = 0;  // digits taken into the mantissa; power of ten it is to be multiplied by
    bool digits = false;
    for (bool fraction = false;; ++p) {
        if (*p == '.' && !fraction) {
            fraction = true;
            continue;
        }
        if (!IsDigit(*p)) {
            break;
        }
        digits = true;
        if (0 < nSignificant || *p != '0') {
            ++nSignificant;
        }
        if (nSignificant <= 15) {
            mantissa = mantissa * 10 + (*p - '0');
            scale -= (fraction ? 1 : 0);
        } else {
            scale += (fraction ? 0 : 1);
        }
    }
    if (!digits) {
        return 0.0;
    }
    if ((*p == 'e' || *p == 'E') && (IsDigit(p[1]) || ((p[1] == '+' || p[1] == '-') && IsDigit(p[2])))) {
        const bool negativeExponent = (p[1] == '-');
        p += (IsDigit(p[1]) ? 1 : 2);
        long exponent = 0;
        for (; IsDigit(*p); ++p) {
            exponent = (exponent < 100000 ? exponent * 10 + (*p - '0') : exponent);
        }
        scale += (int)(negativeExponent ? -exponent : exponent);
    }
    if (nSignificant <= 15 && -22 <= scale && scale <= 22) {
        const double magnitude = (scale < 0 ? (double)mantissa / powerOfTen[-scale] : (double)mantissa * powerOfTen[scale]);
        return negative ? -magnitude : magnitude;
    }
    KxString number;
    number.Set((long)(p - word), word);
    return strtod(number.Txt(), nullptr);
}

long KxSrfInteger(const char *word)
{
    const char *p = word;
    if ((*p == '+' || *p == '-') ? !IsDigit(p[1]) : !IsDigit(*p)) {
        return 0;
    }
    errno = 0;
    return strtol(word, nullptr, 10);  // saturates at LONG_MIN / LONG_MAX
}

KxShellReadSrfVariable::KxShellReadSrfVariable() : inPolygon(0), bright(0), nErrorMessage(0)
{
    color.SetIntRGB(128, 128, 128);
}

void KxShellReadSrfVariable::PrintErrorMessage(const char *msg)
{
    if (nErrorMessage < MaxErrorMessage) {
        KxStreamOut(KXSTDOUT, "%s\n", msg);
        if (MaxErrorMessage - 1 == nErrorMessage) {
            KxStreamOut(KXSTDOUT, "Error count reaches 10.  No more errors will be printed.\n");
        }
    }
    ++nErrorMessage;
}

int KxShellReadSrfVariable::GetNumErrorMessage(void) const
{
    return nErrorMessage;
}

KXRESULT KxShellReadSrfVariable::ReadOneLine(KxShell &shell, const char *line, KxArray<KxShellPolygonHandle> *brightPolygon,
                                             KxArray<KxShellVertexHandle> *roundVertex)
{
    if (line == nullptr || line[0] == '#') {
        return KXOK;
    }
    KxString text;
    if (text.Set(line) != KXOK || text.Arguments(args, " \t", "") != KXOK) {
        return KXERR;  // the line could not be held: a blank line it is not
    }
    if (args.GetN() == 0) {
        return KXOK;
    }
    const char kind = (char)toupper((unsigned char)line[0]);
    return inPolygon == 0 ? ReadOutsideFace(shell, kind, roundVertex) : ReadInsideFace(shell, kind, brightPolygon);
}

KXRESULT KxShellReadSrfVariable::ReadOutsideFace(KxShell &shell, char kind, KxArray<KxShellVertexHandle> *roundVertex)
{
    switch (kind) {
    case 'S':
    case 'E':
        return KXOK;
    case 'V': {
        // A short line still makes its vertex so that later face indices keep their meaning.
        if (args.GetN() < 4) {
            PrintErrorMessage("Vertex line with fewer than three coordinates; the missing ones are taken as 0.\n");
        }
        KxVec3 pos(0.0, 0.0, 0.0);
        for (int i = 0; i < 3 && i + 1 < args.GetN(); ++i) {
            pos[i] = KxSrfNumber(args[i + 1].Txt());
        }
        const KxShellVertexHandle vtHd = shell.AddVertexH(pos);
        if (vtHd.IsNull()) {
            return KXERR;
        }
        if (vtHdList.AppendItem(vtHd) != KXOK) {
            return KXERR;  // later face indices would name other vertices
        }
        if (roundVertex != nullptr && 5 <= args.GetN() && toupper((unsigned char)args[4].Txt()[0]) == 'R') {
            return roundVertex->AppendItem(vtHd);
        }
        return KXOK;
    }
    case 'F':
        inPolygon = 1;
        plVtHd.Set(0, nullptr);
        normal = KxVec3(0.0, 0.0, 0.0);
        bright = 0;
        color.SetIntRGB(128, 128, 128);
        return KXOK;
    case 'M':
        if (3 <= args.GetN() && (strcmp(args[0].Txt(), "MDT") == 0 || strcmp(args[0].Txt(), "mdt") == 0 || strcmp(args[0].Txt(), "Mdt") == 0)) {
            shell.AddMetaData(args[1].Txt(), args[2].Txt());
        }
        return KXOK;
    default:
        return KXERR;
    }
}

KXRESULT KxShellReadSrfVariable::ReadInsideFace(KxShell &shell, char kind, KxArray<KxShellPolygonHandle> *brightPolygon)
{
    switch (kind) {
    case 'V':
        for (long i = 1; i < args.GetN(); ++i) {
            const long index = KxSrfInteger(args[i].Txt());
            if (index < 0 || index >= vtHdList.GetN()) {
                KxString msg;
                msg.Printf("Vertex %ld referred from a polygon doesn't exist.\n", index);
                PrintErrorMessage(msg.Txt());
                continue;
            }
            if (plVtHd.AppendItem(vtHdList[index]) != KXOK) {
                return KXERR;
            }
        }
        return KXOK;
    case 'C':
        if (args.GetN() == 1) {
            PrintErrorMessage("Colour line without values; the colour is kept.\n");
        } else if (args.GetN() <= 3) {
            color.Set15BitRGB((int)KxSrfInteger(args[1].Txt()));
        } else if (args.GetN() == 4) {
            color.SetIntRGB(ClampByte(KxSrfInteger(args[1].Txt())), ClampByte(KxSrfInteger(args[2].Txt())), ClampByte(KxSrfInteger(args[3].Txt())));
        } else {
            color.SetIntRGBA(ClampByte(KxSrfInteger(args[1].Txt())), ClampByte(KxSrfInteger(args[2].Txt())), ClampByte(KxSrfInteger(args[3].Txt())),
                             ClampByte(KxSrfInteger(args[4].Txt())));
        }
        return KXOK;
    case 'N':
        if (args.GetN() == 7 || args.GetN() == 4) {
            const long first = args.GetN() - 3;
            normal = KxVec3(KxSrfNumber(args[first].Txt()), KxSrfNumber(args[first + 1].Txt()), KxSrfNumber(args[first + 2].Txt()));
        }
        return KXOK;
    case 'B':
        bright = 1;
        return KXOK;
    case 'E':
        return CloseFace(shell, brightPolygon);
    default:
        return KXERR;
    }
}

// KXERR when the polygon cannot be added or listed as bright: the file is then not read whole.
KXRESULT KxShellReadSrfVariable::CloseFace(KxShell &shell, KxArray<KxShellPolygonHandle> *brightPolygon)
{
    inPolygon = 0;
    if (plVtHd.GetN() <= 2) {
        return KXOK;
    }
    plHd = shell.AddPolygonH((int)plVtHd.GetN(), plVtHd.GetArray());
    if (plHd.IsNull()) {
        return KXERR;
    }
    shell.SetNormalOfPolygon(plHd, normal);
    shell.SetColorOfPolygon(plHd, color);
    if (bright == 1 && brightPolygon != nullptr) {
        return brightPolygon->AppendItem(plHd);
    }
    return KXOK;
}
