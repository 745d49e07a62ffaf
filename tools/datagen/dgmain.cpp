// kx_datagen makes the simulator's sample data of the program directory (runtime/): the
// files of every registered writer module (dgmodule.h).
//
//   kx_datagen <directory>          writes every file under the directory
//   kx_datagen --check <directory>  fails unless every file there is what the modules make
//                                   and the folders it fills hold nothing else (misc/ is
//                                   shared with kx_make_pictures and is not searched)
//
// With --e2e before the directory it makes or checks the end-to-end scenarios' data
// (program/tests/e2e/data/) instead.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "base/kxprintf.h"
#include "tools/datagen/dgfiles.h"
#include "tools/datagen/dgmodule.h"

int main(int argc, char **argv)
{
    bool check = false, e2e = false, usage = argc < 2;
    for (int i = 1; i + 1 < argc; ++i) {
        if (strcmp(argv[i], "--check") == 0 && !check) {
            check = true;
        } else if (strcmp(argv[i], "--e2e") == 0 && !e2e) {
            e2e = true;
        } else {
            usage = true;
        }
    }
    if (usage) {
        KxErrOut("Usage: kx_datagen [--check] [--e2e] <directory>\n");
        return 2;
    }
    const std::string dir = argv[argc - 1];
    KxDatagenFiles files;
    if (KxDatagenGenerate(files, e2e ? KXDG_SET_E2E : KXDG_SET_RUNTIME) != KXOK) {
        return 1;
    }
    if (check) {
        std::vector<std::string> folders = files.Folders();
        folders.erase(std::remove(folders.begin(), folders.end(), std::string("misc")), folders.end());
        const int nDiffer = files.CountDifferences(dir) + files.CountStrays(dir, folders);
        if (nDiffer != 0) {
            KxErrOut("kx_datagen: %d files differ from the %d it makes or are left over; run kx_datagen %s%s\n", nDiffer, (int)files.All().size(),
                     e2e ? "--e2e " : "", dir.c_str());
            return 1;
        }
        return 0;
    }
    return files.WriteInto(dir) == KXOK ? 0 : 1;
}
