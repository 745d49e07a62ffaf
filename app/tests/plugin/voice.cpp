// A voice plug-in for the tests with every entry point; it keeps a log of its calls that
// the tests read through WzTestPlugInLog.
#include "app/wzsound.h"

#include <string>

namespace {
std::string log;
}  // namespace

extern "C" {

__attribute__((visibility("default"))) void WzVoiceDllInitialize(void)
{
    log += "Initialize;";
}

__attribute__((visibility("default"))) void WzVoiceDllTerminate(void)
{
    log += "Terminate;";
}

__attribute__((visibility("default"))) void WzVoiceDllSetMasterSwitch(int on)
{
    log += "MasterSwitch " + std::to_string(on) + ";";
}

__attribute__((visibility("default"))) void WzVoiceDllStopAll(void)
{
    log += "StopAll;";
}

__attribute__((visibility("default"))) void WzVoiceDllSpeak(int count, const WzVoicePhrase *phrases)
{
    log += "Speak";
    for (int i = 0; i < count; ++i) {
        log += " " + std::to_string(phrases[i].phraseType) + ":" + phrases[i].text;
    }
    log += ";";
}

__attribute__((visibility("default"))) void WzVoiceDllKeepSpeaking(void)
{
    log += "KeepSpeaking;";
}

__attribute__((visibility("default"))) const char *WzTestPlugInLog(void)
{
    return log.c_str();
}
}
