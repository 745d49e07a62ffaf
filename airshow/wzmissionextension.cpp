// The wave rule, the disarming, the flight-file lines and the banner that the timed mission
// extensions share.
#include <cmath>
#include <cstring>

#include "airshow/wzmissionextension.h"
#include "render/kxglfontbitmaputil.h"
#include "render/kxglfontdata.h"
#include "sim/wzsimulation.h"

int WzMissionWaveSize(double elapsed, double period, int first, int cap)
{
    const double periods = std::floor(elapsed / period);
    if (!(periods >= 0.0)) {  // a clock that ran backwards or is not a number
        return first;
    }
    const double wanted = periods + (double)first;
    return wanted < (double)cap ? (int)wanted : cap;
}

void WzDisarmGroundObjects(WzSimulation &sim, const std::function<bool(const WzGround &)> &disarm)
{
    for (WzGround *gnd = sim.FindNextGround(nullptr); gnd != nullptr; gnd = sim.FindNextGround(gnd)) {
        if (disarm(*gnd)) {
            gnd->SendCommand("INITIGUN 0");
            gnd->SendCommand("INITISAM 0");
        }
    }
}

KxArray<KxString> WzMissionExtensionLines(const KxString &prefix, const KxArray<KxString> &recordLines)
{
    KxArray<KxString> lines;
    lines.AppendItem(prefix);
    for (const KxString &record : recordLines) {
        KxString line;
        line.Printf("%s%s", prefix.Txt(), record.Txt());
        lines.AppendItem(line);
    }
    return lines;
}

KxArray<KxString> WzMissionRecordWords(const KxConstArrayMask<KxString> &argv)
{
    KxArray<KxString> words;
    for (const KxString &word : KxConstArrayMask<KxString>(argv, 2)) {
        words.AppendItem(word);
    }
    return words;
}

KxArray<WzSimExtensionBase::LowerLeftAndBitmap> WzMissionTimeBanner(double timeRemain, int windowId, int windowWidth)
{
    KxArray<WzSimExtensionBase::LowerLeftAndBitmap> pictures;
    if (windowId != 0) {
        return pictures;
    }
    const int fontWid = 12, fontHei = 16, bannerTop = 32;
    KxString text;
    if (timeRemain > 0.0) {
        text.Printf("TIME REMAIN : %.1lf", timeRemain);
    } else {
        text.Printf("TIME IS UP. RETURN TO BASE.");
    }
    WzSimExtensionBase::LowerLeftAndBitmap &banner = pictures.New();
    const int width = fontWid * (int)text.Strlen();
    if (banner.bmp.PrepareBitmap(width, fontHei) != KXOK) {
        pictures.CleanUp();
        return pictures;
    }
    banner.bmp.Clear(0, 0, 255, 0);
    KxGlWriteStringToRGBA8Bitmap(text.Txt(), 0, 255, 0, 255, banner.bmp.GetEditableRGBABitmapPointer(), width, fontHei, 0, 0, KxFont12x16, fontWid, fontHei);
    banner.lowerLeft[0] = windowWidth / 2 - width / 2;
    banner.lowerLeft[1] = bannerTop;
    return pictures;
}
