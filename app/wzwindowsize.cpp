/*
 * Keeps the window's position and size in a settings file as a line "M x y width height", and
 * builds the request that opens the window. Reading goes from the whole file to lines, words and
 * numbers; the four values are passed by reference and keep the caller's defaults wherever nothing
 * valid is found. Writing takes the current window's values, rounds them and saves one line.
 */
#include "app/wzwindowsize.h"

#include <cstdio>
#include <vector>

#include "app/wzsettingsfile.h"
#include "os/kxfileio.h"
#include "platform/wzwindow.h"

namespace {

const int minWidth = 320, minHeight = 240;
const long windowLimit = 32767;  // the largest position and size of an X window

bool IsSeparator(char c)
{
    return c == ' ' || c == '\t' || c == ',';
}

// Sign and leading digits, as strtol reads them; false without digits or beyond the limits.
bool ReadNumber(const std::string &word, long low, long high, int &value)
{
    size_t i = 0;
    bool negative = false;
    if (i < word.size() && (word[i] == '+' || word[i] == '-')) {
        negative = (word[i] == '-');
        ++i;
    }
    if (i >= word.size() || word[i] < '0' || '9' < word[i]) {
        return false;
    }
    long magnitude = 0;
    for (; i < word.size() && '0' <= word[i] && word[i] <= '9'; ++i) {
        magnitude = magnitude * 10 + (word[i] - '0');
        // Tested after each digit, so magnitude cannot overflow however long the word is. The
        // extra 1 lets -32768 through; +32768 is then refused by the range check.
        if (magnitude > windowLimit + 1) {
            return false;
        }
    }
    const long number = negative ? -magnitude : magnitude;
    if (number < low || high < number) {
        return false;
    }
    // Set only on success. "12px" gives 12, as characters after the digits are ignored.
    value = (int)number;
    return true;
}

void ApplyLine(std::string line, int &x, int &y, int &width, int &height)
{
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) {
        line.pop_back();
    }
    // Only the first character is tested, so "Move 1 2 3 4" counts too, while an indented line is
    // skipped.
    if (line.empty() || (line[0] != 'M' && line[0] != 'm')) {
        return;
    }
    std::vector<std::string> words;
    size_t i = 0;
    // Runs of separators count as one, and words after the fifth are ignored: "M 10,,20 800 600"
    // gives M, 10, 20, 800 and 600.
    while (i < line.size() && words.size() < 5) {
        while (i < line.size() && IsSeparator(line[i])) {
            ++i;
        }
        const size_t start = i;
        while (i < line.size() && !IsSeparator(line[i])) {
            ++i;
        }
        if (start < i) {
            words.push_back(line.substr(start, i - start));
        }
    }
    int value[4];
    // All four numbers must be good before any output changes, so a damaged line never leaves a
    // mixture of old and new values.
    if (words.size() < 5 || !ReadNumber(words[1], -windowLimit - 1, windowLimit, value[0]) || !ReadNumber(words[2], -windowLimit - 1, windowLimit, value[1]) ||
        !ReadNumber(words[3], -windowLimit - 1, windowLimit, value[2]) || !ReadNumber(words[4], -windowLimit - 1, windowLimit, value[3])) {
        return;
    }
    x = value[0];
    y = value[1];
    // Sizes are raised to the minimum, so 100 by 100 becomes 320 by 240; positions may stay
    // negative.
    width = (value[2] < minWidth ? minWidth : value[2]);
    height = (value[3] < minHeight ? minHeight : value[3]);
}

}  // namespace

void WzReadWindowSizeText(int &x, int &y, int &width, int &height, const char *text, size_t length)
{
    size_t start = 0;
    while (start < length) {
        size_t end = start;
        while (end < length && text[end] != '\n') {
            ++end;
        }
        // Each valid line overwrites the one before, so the last wins. The text needs no
        // terminating zero, and a last line without a line end still counts.
        ApplyLine(std::string(text + start, end - start), x, y, width, height);
        start = end + 1;
    }
}

void WzLoadWindowSize(int &x, int &y, int &width, int &height, const wchar_t *fileName)
{
    FILE *fp = KxFileIO::Fopen(fileName, "rb");
    if (fp == nullptr) {
        return;
    }
    std::string text;  // whole: a line of any length is one line
    char chunk[4096];
    size_t n;
    while ((n = fread(chunk, 1, sizeof(chunk), fp)) > 0) {
        text.append(chunk, n);
    }
    fclose(fp);
    WzReadWindowSizeText(x, y, width, height, text.data(), text.size());
}

std::string WzWindowSizeLine(int x, int y, int width, int height)
{
    char text[64];
    // Clearing the two low bits rounds down to a multiple of 4, for negative values too: 35
    // becomes 32 and -5 becomes -8. The longest possible line is 50 characters, which fits the
    // buffer.
    snprintf(text, sizeof(text), "M %d %d %d %d\n", x & ~3, y & ~3, width & ~3, height & ~3);
    return text;
}

KXRESULT WzWriteWindowSize(const wchar_t *fileName, int x, int y, int width, int height)
{
    FILE *fp = WzOpenSettingsFileForWriting(fileName);
    if (fp == nullptr) {
        return KXERR;
    }
    const std::string line = WzWindowSizeLine(x, y, width, height);
    fputs(line.c_str(), fp);
    return WzCloseSettingsFile(fp, fileName);
}

KXRESULT WzSaveWindowSize(const wchar_t *fileName)
{
    int x = 0, y = 0, width = 0, height = 0;
    WzGetWindowPosition(x, y);
    WzGetWindowSize(width, height);
    return WzWriteWindowSize(fileName, x, y, width, height);
}

WzOpenWindowOption WzGetOpenWindowOption(const WzOption &option, const WzFlightConfig &flightConfig, const wchar_t *sizeFile, const char *title)
{
    WzOpenWindowOption request;
    int resolutionWidth = 0, resolutionHeight = 0, colorBit = 0;
    // The resolution only decides the branch; its values are not used. When it cannot be had, an
    // ordinary window is requested instead.
    if (option.scrnMode != 0 && option.GetFullScreenResolution(resolutionWidth, resolutionHeight, colorBit) == KXOK) {
        request.left = 0;
        request.top = 0;
        request.width = 800;
        request.height = 600;
        request.sizeMode = 2;
    } else {
        request.left = 32;
        request.top = 32;
        request.width = 960;
        request.height = 720;
        if (option.rememberWindowSize == KXTRUE && sizeFile != nullptr) {
            // The defaults must be set first, since a missing file or one without a valid line
            // leaves them unchanged.
            WzLoadWindowSize(request.left, request.top, request.width, request.height, sizeFile);
        }
        request.sizeMode = 0;
    }
    request.doubleBuffer = true;
    request.title = title;
    request.multiSample = (flightConfig.useAntiAliasing == KXTRUE);
    return request;
}

void WzBeforeOpenWindow(const WzOption &, const WzFlightConfig &) {}

void WzAfterOpenWindow(const WzOption &option, const WzFlightConfig &)
{
    // Needs the window to be open already. Mode 1 maximises it, 2 and above make it full screen.
    if (option.scrnMode == 1) {
        WzMaximizeWindow();
    } else if (option.scrnMode >= 2) {
        WzMakeFullScreen();
    }
}

void WzSetFullScreen(int, int, int)
{
    // The three arguments are ignored.
    WzMakeFullScreen();
}

void WzSetNormalWindow(void) {}

void WzSetTopMostWindow(KXBOOL) {}

KXRESULT WzTaskBarAddIcon(void)
{
    // Does nothing but report success, so a caller that checks the result carries on.
    return KXOK;
}

KXRESULT WzTaskBarDeleteIcon(void)
{
    return KXOK;
}
