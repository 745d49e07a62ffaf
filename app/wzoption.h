#ifndef WZ_APP_WZOPTION_H
#define WZ_APP_WZOPTION_H

#include "base/kxdefs.h"
#include "base/kxstring.h"

// The program options that are not part of a flight, kept in the text file "option.cfg" of
// the configuration directory, and the choice of the user-interface language. Flags may hold
// KXUNDECIDED after a flag word the reader did not know; Save writes that as "UNKNOWNBOOL".
class WzOption {
public:
    int scrnMode;               // SCREENMOD: 0 window, 1 maximised, 2 to 11 full screen
    KXBOOL rememberWindowSize;  // RMBRWSIZE
    KXBOOL sound;               // SOUND
    KXBOOL openingDemo;         // OPENDEMO
    KXBOOL useTaskBarIcon;      // USETASKBAR
    KXBOOL alwaysOnTop;         // TOPMOSTWIN
    KxString fontName;          // FONTNAME
    int fontHeight;             // FONTHEIGHT, pixels
    KXBOOL useMapPreview;       // USEMAPPREVIEW
    KXBOOL backPicture;         // BACKPICTURE
    KXBOOL d3dxSpriteIssue;     // D3DXSPRITEISSUE
    KXBOOL direct3dSucks;       // DIRECT3DSUCKS
    int languageType;           // LANGUAGE: 0 English, 1 automatic, 2 from languageFile
    KxWString languageFile;     // the file of LANGUAGE FILE:

    static KxString languageStringOverrideFromCommandLine;  // from the command line's language option
    static KxString languageStringOverrideFromOption;       // from the localisation step

    WzOption();             // the defaults, no language file
    void SetDefault(void);  // the defaults; the language file is kept

    KXRESULT GetFullScreenResolution(int &wid, int &hei, int &colorBit) const;  // of scrnMode 0 to 11; else KXERR, outputs unchanged

    KXRESULT Load(const wchar_t *fn);        // defaults, then the file's lines; KXERR (defaults) when it does not open
    KXRESULT Save(const wchar_t *fn) const;  // KXERR when the file cannot be written

    static void SetLanguageStringOverrideFromCommandLine(const char *lang);  // null stores ""
    static void SetLanguageStringOverrideFromOption(const char *lang);       // null stores ""
    static KxString GetLanguageString(void);                                 // command-line override, else option override, else the locale's language
};

#endif
