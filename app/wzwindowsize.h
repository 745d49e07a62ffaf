#ifndef WZ_APP_WZWINDOWSIZE_H
#define WZ_APP_WZWINDOWSIZE_H

#include <cstddef>
#include <string>

#include "app/wzflightconfig.h"
#include "app/wzoption.h"
#include "base/kxdefs.h"
#include "platform/wzopenwindowoption.h"

// The window request made from the settings, and the small file that remembers where the
// window was and how large ("M x y width height", each a multiple of 4). Main thread only.
//
// Reading the file (outside input): lines of any length, any number of them; carriage
// returns and line feeds at a line's end are cut and the line is split into words at
// blanks, tabs and commas. A line counts when its first character is M or m and it has at
// least five words whose second to fifth are whole numbers (optional sign, digits; what
// follows the digits is ignored) that a window can have: positions from -32768 to 32767,
// width and height at most 32767. Width is raised to at least 320 and height to 240. The
// last counting line wins; other lines change nothing.

// The request: full screen at 800 x 600 when the screen mode is not 0 and has a resolution;
// else a window at (32, 32) of 960 x 720, or where the size file says when the remember
// switch is on (a missing file keeps those). Double-buffered, multisampled as the flight
// settings' anti-aliasing asks, with the given title (kept as a pointer).
WzOpenWindowOption WzGetOpenWindowOption(const WzOption &option, const WzFlightConfig &flightConfig, const wchar_t *sizeFile, const char *title);

// The file's reading rule on the four values; a file that does not open changes nothing.
void WzLoadWindowSize(int &x, int &y, int &width, int &height, const wchar_t *fileName);
// The same rule on a text in memory (the file's bytes); for the readers and the fuzz harness.
void WzReadWindowSizeText(int &x, int &y, int &width, int &height, const char *text, size_t length);

// The one line of the file: "M x y width height\n", the two low bits of each cleared.
std::string WzWindowSizeLine(int x, int y, int width, int height);
// Writes the line for the given values; a missing configuration directory is made (one
// level). KXERR, reported, when the file cannot be written whole.
KXRESULT WzWriteWindowSize(const wchar_t *fileName, int x, int y, int width, int height);
// Writes the window's current position and size.
KXRESULT WzSaveWindowSize(const wchar_t *fileName);

// Hooks around opening the window. Before: nothing on this system. After: screen mode 1
// maximises the window, 2 and above make it full screen (the window layer prints that it
// cannot here); 0 leaves it.
void WzBeforeOpenWindow(const WzOption &option, const WzFlightConfig &flightConfig);
void WzAfterOpenWindow(const WzOption &option, const WzFlightConfig &flightConfig);

// Window modes that other systems have; here a normal window, stay-on-top and the task-bar
// icon do nothing, and full screen asks the window layer (which prints that it cannot).
void WzSetFullScreen(int width, int height, int colorBit);
void WzSetNormalWindow(void);
void WzSetTopMostWindow(KXBOOL on);
KXRESULT WzTaskBarAddIcon(void);     // KXOK
KXRESULT WzTaskBarDeleteIcon(void);  // KXOK

#endif
