#ifndef WZ_MENU_WZKEYLANGUAGE_H
#define WZ_MENU_WZKEYLANGUAGE_H

// The language switches of the main dialog: each rewrites the option file with the
// language set (the rest of the file as it was; its defaults when it cannot be read) and
// loads that language's texts. The menus show them after the next option reload.
// Main thread only.
void WzKeySetEnglish(void);            // "LANGUAGE ENGLISH"
void WzKeySetAutomaticLanguage(void);  // "LANGUAGE AUTO"; a font height of 11 or less becomes 12

#endif
