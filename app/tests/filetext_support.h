#ifndef WZ_APP_TESTS_FILETEXT_SUPPORT_H
#define WZ_APP_TESTS_FILETEXT_SUPPORT_H

#include <string>

std::string ReadFileText(const std::string &name);  // the whole file's bytes; "" when it does not open

#endif
