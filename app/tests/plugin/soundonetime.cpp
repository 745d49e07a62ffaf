// A sound plug-in for the tests that plays one-time sounds only: it exports no other entry
// point, and keeps a log of its calls that the tests read through WzTestPlugInLog.
#include <string>

namespace {
std::string log;
}

extern "C" {

__attribute__((visibility("default"))) void WzSoundDllSetOneTime(int sound)
{
    log += "OneTime " + std::to_string(sound) + ";";
}

__attribute__((visibility("default"))) const char *WzTestPlugInLog(void)
{
    return log.c_str();
}
}
