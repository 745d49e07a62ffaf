// kx_datalint reads every data file of a program directory through the simulator's own
// readers (dllint.h) and prints one line per finding, "file: message".
//
//   kx_datalint <program directory> [flight file...]   exit 0 when clean, 1 with findings
#include <string>
#include <vector>

#include "base/kxprintf.h"
#include "tools/datalint/dllint.h"

int main(int argc, char **argv)
{
    if (argc < 2) {
        KxErrOut("Usage: kx_datalint <program directory> [flight file...]\n");
        return 2;
    }
    KxDataLint lint(argv[1], std::vector<std::string>(argv + 2, argv + argc));
    lint.Run();
    for (const std::string &finding : lint.Findings()) {
        KxStreamOut(KXSTDOUT, "%s\n", finding.c_str());
    }
    return lint.Findings().empty() ? 0 : 1;
}
