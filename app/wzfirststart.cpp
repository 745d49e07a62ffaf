#include "app/wzfirststart.h"

#include "app/wzcontrolassignment.h"
#include "app/shared/wzfilename.h"
#include "base/kxprintf.h"
#include "base/kxstring.h"
#include "os/kxfileio.h"
#include "platform/wzfilelist.h"

namespace {

void RemoveAnnounced(const wchar_t *fn)
{
    KxString name;
    KxUnicodeToSystemEncoding(name, fn);
    KxPrintf("Removing %s\n", name.Txt());
    KxFileIO::Remove(fn);
}

}  // namespace

void WzRemoveReleaseFiles(void)
{
    RemoveAnnounced(WzGetVoteKarvelonFile());
    KxWString record;
    for (int index = 0; WzGetFirstStartFile(record, index) != nullptr; ++index) {
        RemoveAnnounced(record.Txt());
    }
    RemoveAnnounced(WzGetPrevFlightFile());
    RemoveAnnounced(WzGetFontConfigFile());
    RemoveAnnounced(WzGetWindowSizeFile());
    RemoveAnnounced(WzGetErrFile());
    RemoveAnnounced(WzGetNetServerAddressHistoryFile());
    RemoveAnnounced(WzGetIpBlockFile());
    const KxWString chatLogDir(WzGetNetChatLogDir());
    KxArray<KxWString> logs;
    if (WzFindFileList(logs, chatLogDir.Txt(), L"", L".txt") == KXOK) {
        for (long i = 0; i < logs.GetN(); ++i) {
            KxWString path;
            path.MakeFullPathName(chatLogDir.Txt(), logs[i].Txt());
            RemoveAnnounced(path.Txt());
        }
    }
    RemoveAnnounced(WzGetDebugInfoFile());
}

WzFirstStart WzHandleFirstStart(const WzCommandParameter &commandParameter)
{
    WzFirstStart result;
    if (commandParameter.deleteFirstStart == KXTRUE) {
        WzDeleteFirstStartFiles();
        result.firstStart = KXFALSE;
        return result;
    }
    if (commandParameter.prepareRelease == KXTRUE) {
        WzRemoveReleaseFiles();
        result.firstStart = KXFALSE;
        return result;
    }
    result.firstStart = WzIsFirstStart();
    if (result.firstStart == KXTRUE) {
        if (WzControlAssignment::MergeDefaultControl(WzGetControlAssignFile()) == KXTRUE) {
            KxPrintf("Default Key/Joystick Assignments have been added.\n");
        }
        KxFileIO::MkDir(WzGetNetChatLogDir());
        if (WzRecordFirstStart() == 0) {
            result.recordFailed = KXTRUE;
        }
    }
    return result;
}
