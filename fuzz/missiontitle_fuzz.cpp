// Untrusted mission files: the input is a mission flight file whose title the mission list
// reads. The sanitizers catch overruns; the harness stops when the title read from the file
// differs from the one read from the same bytes in a stream, when twenty lines put before
// the input still give a title, or when lines after a found title change it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <string>
#include <unistd.h>

#include "base/kxtextinputstream.h"
#include "fuzz/fuzz_check.h"
#include "menu/wzguiselectmissiondialog.h"

namespace {

bool SameTitle(const KxWString &a, const KxWString &b)
{
    return a.Strlen() == b.Strlen() && wcscmp(a.Txt(), b.Txt()) == 0;
}

// The title in these bytes read through a stream: found or not, and the title.
bool ReadTitle(const std::string &bytes, KxWString &title)
{
    FILE *const fp = tmpfile();
    KxFuzzCheck(fp != nullptr);
    fwrite(bytes.data(), 1, bytes.size(), fp);
    rewind(fp);
    bool found;
    {
        KxTextFileInputStream in(fp);
        found = WzGuiSelectMissionDialog::ReadMissionTitle(in, title) == KXTRUE;
    }
    fclose(fp);
    return found;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string bytes((const char *)data, size);
    const std::string dirName = KxFuzzScratchRoot();
    const std::string fileName = "kx_missiontitle_fuzz_" + std::to_string(getpid()) + ".krv";
    const std::string path = dirName + "/" + fileName;
    FILE *const fp = fopen(path.c_str(), "wb");
    KxFuzzCheck(fp != nullptr);
    fwrite(data, 1, size, fp);
    fclose(fp);

    KxWString dir, name;
    dir.SetUTF8String(dirName.c_str());
    name.SetUTF8String(fileName.c_str());
    WzGuiSelectMissionDialog dialog;
    const KxWString listed = dialog.TryToGetMissionTitle(dir, name);
    remove(path.c_str());

    KxWString title(name);
    const bool found = ReadTitle(bytes, title);
    KxFuzzCheck(SameTitle(listed, title));

    std::string pushedDown;
    for (int i = 0; i < WzGuiSelectMissionDialog::titleLineLimit; ++i) {
        pushedDown += "REM\n";
    }
    KxWString none(name);
    KxFuzzCheck(!ReadTitle(pushedDown + bytes, none) && SameTitle(none, name));

    if (found && size > 0 && data[size - 1] == '\n') {
        KxWString again;
        KxFuzzCheck(ReadTitle(bytes + "SIMTITLE Other\n", again) && SameTitle(again, title));
    }
    return 0;
}
