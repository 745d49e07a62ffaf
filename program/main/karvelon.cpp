#include <cstdio>

#include "app/wzapplicationentry.h"
#include "program/wzmakers.h"

int main(int argc, char *argv[])
{
    // Line by line, so that a run that is killed or crashes keeps every line it printed.
    setvbuf(stdout, nullptr, _IOLBF, 0);
    WzRegisterMakers();
    return WzRunLazyWindowApplication(argc, argv);
}
