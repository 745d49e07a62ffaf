/*
 * Deletes the settings files behind the chosen entries and gathers a message for each file that
 * stays. WzResetSettingsFiles turns a choice into paths with WzGetResetChoiceFiles and hands each
 * path, with the start directories, to WzRemoveSettingsFile, which has it removed and prints the
 * outcome. No state is kept between calls, and a file left in place does not stop the rest.
 */
#include "resettool/wzsettingsreset.h"

#include "app/shared/wzfilename.h"
#include "base/kxprintf.h"
#include "resettool/wznofollowremove.h"

namespace {

// The file of each choice that names one, in the order of WZRESETCHOICE.
const wchar_t *(*const singleFile[WZRESET_NUMCHOICE])(void) = {
    nullptr,  // the first-launch records: one per index
    WzGetPrevFlightFile,
    WzGetConfigFile,
    WzGetControlAssignFile,
    WzGetOptionFile,
    WzGetNetConfigFile,
    WzGetWindowSizeFile,
    WzGetIpBlockFile,
};

void AppendPath(KxArray<KxWString> &files, const wchar_t *path)
{
    files.Append(KxWString(path));
}

// The first-launch records from index 0 on, up to the first index that names none.
void AppendFirstStartFiles(KxArray<KxWString> &files)
{
    KxWString record;
    for (int index = 0; WzGetFirstStartFile(record, index) != nullptr; ++index) {
        files.AppendItem(record);
    }
}

// Removes one file as WzRemoveSettingsFile does; one left in place is added to notRemoved.
void ResetOneFile(const KxWString &path, const KxArray<KxWString> &startDirs, KxArray<KxWString> &notRemoved)
{
    const WzRemoveResult result = WzRemoveSettingsFile(path.Txt(), startDirs);
    if (result.outcome == WZREMOVE_LEFT) {
        KxWString line(path);
        line.Append(L": ");
        KxWString reason;
        // The reason is UTF-8 text while the path is wide, so it is converted before the two are
        // joined.
        reason.SetUTF8String(result.reason.Txt());
        line.Append(reason.Txt());
        notRemoved.Append(std::move(line));
    }
}

}  // namespace

WzRemoveResult WzRemoveSettingsFile(const wchar_t *path, const KxArray<KxWString> &startDirs)
{
    const WzRemoveResult result = WzRemoveRegularFileNoFollow(path, startDirs);
    KxPrintf("%s\n", KxWString(path).GetUTF8String().Txt());
    if (result.outcome == WZREMOVE_LEFT) {
        KxPrintf("  not removed: %s\n", result.reason.Txt());
    }
    return result;
}

KxArray<KxWString> WzGetResetChoiceFiles(WZRESETCHOICE choice)
{
    KxArray<KxWString> files;
    if (choice == WZRESET_FIRSTSTART) {
        AppendFirstStartFiles(files);
    } else if (0 <= choice && choice < WZRESET_NUMCHOICE) {
        // The null entry at WZRESET_FIRSTSTART is never called, as that choice is handled above; a
        // value outside the enumeration gives an empty list.
        AppendPath(files, singleFile[choice]());
    }
    return files;
}

KxArray<KxWString> WzGetResetStartDirectories(void)
{
    KxArray<KxWString> dirs;
    AppendPath(dirs, WzGetUserKarvelonDir());
    AppendPath(dirs, WzGetUserKarvelonConfigDir());
    AppendPath(dirs, WzGetCommonKarvelonDir());
    return dirs;
}

KxArray<KxWString> WzResetSettingsFiles(const KXBOOL chosen[WZRESET_NUMCHOICE])
{
    KxArray<KxWString> notRemoved;
    KxArray<KxWString> startDirs;
    for (int choice = 0; choice < WZRESET_NUMCHOICE; ++choice) {
        if (chosen[choice] != KXTRUE) {
            continue;
        }
        // The directories are asked for once, at the first chosen entry; with nothing chosen they
        // are not asked for at all.
        if (startDirs.GetN() == 0) {
            startDirs = WzGetResetStartDirectories();
        }
        // The list is complete before the first removal, so deleting one first-launch record
        // cannot cut short the search for the next.
        const KxArray<KxWString> files = WzGetResetChoiceFiles((WZRESETCHOICE)choice);
        for (long i = 0; i < files.GetN(); ++i) {
            ResetOneFile(files[i], startDirs, notRemoved);
        }
    }
    return notRemoved;
}
