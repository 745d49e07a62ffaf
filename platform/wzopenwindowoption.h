#ifndef KX_PLATFORM_WZOPENWINDOWOPTION_H
#define KX_PLATFORM_WZOPENWINDOWOPTION_H

// The window request: filled by the caller, read once by WzOpenWindow.
class WzOpenWindowOption {
public:
    WzOpenWindowOption()  // 800 x 600 at (16, 16), "Main Window", single-buffered, normal window
        : left(16), top(16), width(800), height(600), title("Main Window"), doubleBuffer(false), multiSample(false), sizeMode(0)
    {
    }

    int left;           // x of the top-left corner, screen pixels
    int top;            // y of the top-left corner, screen pixels
    int width;          // client width, pixels
    int height;         // client height, pixels
    const char *title;  // window title and icon name; null also means "Main Window"
    bool doubleBuffer;  // ask for a double-buffered visual
    bool multiSample;   // ask for multisampling (carried; the X11 window does not act on it)
    int sizeMode;       // 0 normal window, 2 full screen (carried; applied after opening)
};

#endif
