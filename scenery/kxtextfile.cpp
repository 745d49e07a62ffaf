/*
 * Adds one line at the end of a text and blanks it.
 */
#include "scenery/kxtextfile.h"

KxListItem<KxString> *KxTextFile::CreateNewLine()
{
    KxListItem<KxString> *line = text.Create();
    if (line != nullptr) {
        line->value.Set("");
    }
    return line;
}
