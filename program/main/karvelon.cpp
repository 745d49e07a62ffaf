#include "app/wzapplicationentry.h"
#include "program/wzlazywindowapplication.h"

int main(int argc, char *argv[])
{
    WzLazyWindowApplicationBase::SetApplicationMaker(WzLazyWindowApplication::Make);
    return WzRunLazyWindowApplication(argc, argv);
}
