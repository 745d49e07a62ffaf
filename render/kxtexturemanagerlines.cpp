#include <climits>
#include <cstdlib>
#include <cstring>

#include "base/kxargumentword.h"
#include "base/kxkeywordlist.h"
#include "base/kxprintf.h"
#include "render/kxtexturemanager.h"

namespace {

enum TexManCommand {
    CMD_TEXTURE,
    CMD_TEXTUREFORMAT,
    CMD_TEXTUREFILE,
    CMD_TEXTUREDATA,
    CMD_ENDTEXTURE,
    CMD_TEXTUREFILTER,
    CMD_RANDOMNOISE,
    CMD_TEXTURERESOLUTION,
    CMD_TEXTUREEFFECT,
};

const char *const commandWords[] = {
    "TEXTURE", "TEXTUREFORMAT", "TEXTUREFILE", "TEXTUREDATA", "ENDTEXTURE", "TEXTUREFILTER", "RANDOMNOISE", "TEXTURERESOLUTION", "TEXTUREEFFECT", nullptr,
};
const int leastWordCount[] = {3, 3, 3, 3, 2, 3, 3, 4, 3};

// The effect words in the order of EFFECTTYPE, as Save writes them.
const char *const effectWords[] = {"NONE", "RANDOMNOISE", "MAKEALPHA_MAXVALUE", "ALPHA_FROM_MAXVALUE"};

const KxKeyWordList &CommandList(void)
{
    static KxKeyWordList list;
    if (list.GetN() == 0) {
        list.MakeList(commandWords);
    }
    return list;
}

// A base-10 integer as strtol reads it, held within the range of an int.
int ReadInt(const char *word)
{
    const long v = strtol(word, nullptr, 10);
    return v < INT_MIN ? INT_MIN : (INT_MAX < v ? INT_MAX : (int)v);
}

KXRESULT ReportBadLine(const KxString &line)
{
    KxPrintf("Error in Texture command.\n");
    KxPrintf("  %s\n", line.Txt());
    return KXERR;
}

}  // namespace

void KxTextureManager::ClearLoadingInfo(void)
{
    texManState = 0;
    loadingFileName.Set("");
    loadingFormat = FORMAT_UNKNOWN;
    loadingWidth = 0;
    loadingHeight = 0;
    loadingNoiseLevel = 0.05;
    loadingFilter = Unit::FILTER_NEAREST;
    loadingEffect = Unit::EFFECT_NONE;
    ForgetLoadedBlock();
}

void KxTextureManager::ForgetLoadedBlock(void)
{
    loadingLabel.Set("");
    loadingData.CleanUp();
    loadingDataLinesLeft = 0;
    loadingDecoder.CleanUp();
}

void KxTextureManager::BeginLoadTexMan(void)
{
    ClearLoadingInfo();
}

void KxTextureManager::EndLoadTexMan(void)
{
    ClearLoadingInfo();
}

// Words 0 and 1 are "TEXMAN" and the command; on a data line word 1 is base64 text. A bad
// line is reported and leaves the loading state as it was.
KXRESULT KxTextureManager::LoadTexManOneLine(const KxString &line, long long nWord, const KxString words[])
{
    if (texManState == 1) {
        if (1 < nWord) {
            loadingDecoder.DecodeString(loadingData, words[1]);
        }
        --loadingDataLinesLeft;
        if (loadingDataLinesLeft <= 0) {
            texManState = 0;
        }
        return KXOK;
    }
    const int command = nWord < 2 ? -1 : CommandList().GetId(words[1]);
    if (command < 0 || nWord < leastWordCount[command]) {
        return ReportBadLine(line);
    }
    switch ((TexManCommand)command) {
    case CMD_TEXTURE:
        loadingFileName.Set("");
        ForgetLoadedBlock();
        loadingFilter = Unit::FILTER_NEAREST;
        loadingEffect = Unit::EFFECT_NONE;
        loadingWidth = 0;
        loadingHeight = 0;
        loadingLabel = words[2];
        break;
    case CMD_TEXTUREFORMAT:
        loadingFormat = GetFormatFromString(words[2]);
        break;
    case CMD_TEXTUREFILE:
        loadingFileName = words[2];
        break;
    case CMD_TEXTUREDATA:
        loadingDataLinesLeft = strtol(words[2], nullptr, 10);
        loadingDecoder.CleanUp();
        loadingData.CleanUp();
        if (1 <= loadingDataLinesLeft) {
            texManState = 1;
        }
        break;
    case CMD_ENDTEXTURE:
        CreateUnitFromLoadingInfo();
        break;
    case CMD_TEXTUREFILTER:
        loadingFilter = strcmp(words[2], "LINEAR") == 0 ? Unit::FILTER_LINEAR : Unit::FILTER_NEAREST;
        break;
    case CMD_RANDOMNOISE:
        loadingNoiseLevel = strtod(words[2], nullptr);
        break;
    case CMD_TEXTURERESOLUTION:
        loadingWidth = ReadInt(words[2]);
        loadingHeight = ReadInt(words[3]);
        break;
    case CMD_TEXTUREEFFECT: {
        int effect = -1;
        for (int e = 0; e < 4; ++e) {
            if (KxString::STRCMP(words[2], effectWords[e]) == 0) {
                effect = e;
            }
        }
        if (effect < 0) {
            return ReportBadLine(line);
        }
        loadingEffect = effect;
        break;
    }
    }
    return KXOK;
}

// ENDTEXTURE: the gathered block becomes a unit, unless its label is taken or no unit can
// be had; the block's own values are then dropped. Filter, effect, format, size and noise
// level stay for the next block.
void KxTextureManager::CreateUnitFromLoadingInfo(void)
{
    loadingDecoder.Flush(loadingData);
    const Handle h = AddTexture(loadingLabel, loadingFormat, loadingWidth, loadingHeight, loadingData);
    if (!h.IsNull()) {
        KxWString fn;
        fn.SetUTF8String(loadingFileName);
        SetTextureFileName(h, fn);
        SetTextureFilterType(h, (Unit::FILTERTYPE)loadingFilter);
        SetTextureEffectType(h, (Unit::EFFECTTYPE)loadingEffect);
        SetRandomNoiseLevel(h, loadingNoiseLevel);
    }
    loadingFileName.Set("");
    ForgetLoadedBlock();
}

// KXERR when a unit's bytes cannot be encoded (the array has reported the shortage) or its
// label has no form that reads back (with a message); the blocks before it are written, that
// unit's and the later ones are not. KXERR too when the stream refuses a line: nothing after
// that line is written.
KXRESULT KxTextureManager::Save(KxTextOutputStream &out) const
{
    for (Handle h : AllTexture()) {
        const Unit &unit = *GetLiveUnit(h);
        if (unit.MustNotBeSavedToFile() == KXTRUE) {
            continue;
        }
        KxString label;
        if (KxMakeArgumentWord(label, unit.GetLabel().Txt(), " \t,", KXTRUE) != KXOK) {
            KxPrintf("Cannot save the texture %s: a label holding a line end, or a double quote together with a blank or comma, would not read back\n",
                     unit.GetLabel().Txt());
            return KXERR;
        }
        KxArray<KxString> lines;
        if (KxEncodeBase64(lines, (long)unit.GetFileData().GetN(), unit.GetFileData().GetArray()) != KXOK) {
            return KXERR;
        }
        bool written = true;
        written = written && out.Printf("TEXMAN TEXTURE %s\n", label.Txt()) == KXOK;
        written = written && out.Printf("TEXMAN TEXTUREFORMAT %s\n", GetStringFromFormat(unit.GetFileType())) == KXOK;
        if (unit.GetFileType() == FORMAT_RAWRGBA) {
            written = written && out.Printf("TEXMAN TEXTURERESOLUTION %d %d\n", unit.GetWidth(), unit.GetHeight()) == KXOK;
        }
        if (unit.GetFileName().Strlen() != 0) {
            written = written && out.Printf("TEXMAN TEXTUREFILE \"%s\"\n", unit.GetFileName().GetUTF8String().Txt()) == KXOK;
        }
        if (unit.GetFilterType() == Unit::FILTER_NEAREST || unit.GetFilterType() == Unit::FILTER_LINEAR) {
            written = written && out.Printf("TEXMAN TEXTUREFILTER %s\n", unit.GetFilterType() == Unit::FILTER_LINEAR ? "LINEAR" : "NEAREST") == KXOK;
        }
        if (0 <= (int)unit.GetEffectType() && (int)unit.GetEffectType() < 4) {
            written = written && out.Printf("TEXMAN TEXTUREEFFECT %s\n", effectWords[unit.GetEffectType()]) == KXOK;
        }
        written = written && out.Printf("TEXMAN TEXTUREDATA %ld\n", (long)lines.GetN()) == KXOK;
        for (const KxString &dataLine : lines) {
            written = written && out.Printf("TEXMAN %s\n", dataLine.Txt()) == KXOK;
        }
        written = written && out.Printf("TEXMAN RANDOMNOISE %.2lf\n", unit.GetRandomNoiseLevel()) == KXOK;
        written = written && out.Printf("TEXMAN ENDTEXTURE\n") == KXOK;
        if (!written) {
            return KXERR;
        }
    }
    return KXOK;
}
