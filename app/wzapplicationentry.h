#ifndef KX_APP_WZAPPLICATIONENTRY_H
#define KX_APP_WZAPPLICATIONENTRY_H

// The program's entry and the three callbacks that bind the application object
// (WzLazyWindowApplicationBase::GetApplication) to the window layer. Each callback ignores
// its context pointer and does nothing (the close callback answers false) while there is
// no application object. Main thread only.

int WzRunLazyWindowApplication(int argc, char *argv[]);  // runs the application from start to end; 0 at a normal end

void IntervalCallBack(void *context);        // runs Interval unless an Interval is already running
void NeedRedrawCallBack(void *context);      // runs Draw
bool UserWantToCloseProgram(void *context);  // asks UserWantToCloseProgram; a true answer ends the main loop

#endif
