// kx_datagen makes the simulator's sample data of the program directory (runtime/): the
// files of every registered writer module (dgmodule.h).
//
//   kx_datagen <directory>          writes every file under the directory
//   kx_datagen --check <directory>  fails unless every file there is what the modules make
//                                   and the folders it fills hold nothing else (misc/ is
//                                   shared with kx_make_pictures and is not searched)
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "base/kxprintf.h"
#include "tools/datagen/dgfiles.h"
#include "tools/datagen/dgmodule.h"

int main(int argc, char **argv)
{
    const bool check = argc == 3 && strcmp(argv[1], "--check") == 0;
    if (argc != 2 && !check) {
        KxErrOut("Usage: kx_datagen [--check] <directory>\n");
        return 2;
    }
    const std::string dir = argv[argc - 1];
    KxDatagenFiles files;
    if (KxDatagenGenerate(files) != KXOK) {
        return 1;
    }
    if (check) {
        std::vector<std::string> folders = files.Folders();
        folders.erase(std::remove(folders.begin(), folders.end(), std::string("misc")), folders.end());
        const int nDiffer = files.CountDifferences(dir) + files.CountStrays(dir, folders);
        if (nDiffer != 0) {
            KxErrOut("kx_datagen: %d files differ from the %d it makes or are left over; run kx_datagen %s\n", nDiffer, (int)files.All().size(), dir.c_str());
            return 1;
        }
        return 0;
    }
    return files.WriteInto(dir) == KXOK ? 0 : 1;
}
