#ifndef WZ_APP_WZWORDNUMBER_H
#define WZ_APP_WZWORDNUMBER_H

// Numbers read from one whole word of a settings, record or flight file: the word is the
// number and nothing else. A word that is not, and a null or empty word, give false and leave
// value as it was. Any thread.
bool WzWordToDouble(double &value, const char *word);  // a finite decimal number
bool WzWordToInt(int &value, const char *word);        // a decimal integer within int

#endif
