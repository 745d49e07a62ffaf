/*
 * Collects a named file's bytes into a string, so an unopened file and an empty one look alike.
 */
#include "app/tests/filetext_support.h"

#include <cstdio>

std::string ReadFileText(const std::string &name)
{
    std::string text;
    FILE *fp = fopen(name.c_str(), "r");
    if (fp != nullptr) {
        int c;
        while ((c = fgetc(fp)) != EOF) {
            text += (char)c;
        }
        fclose(fp);
    }
    return text;
}
