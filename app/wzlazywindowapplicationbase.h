#ifndef KX_APP_WZLAZYWINDOWAPPLICATIONBASE_H
#define KX_APP_WZLAZYWINDOWAPPLICATIONBASE_H

#include "platform/wzopenwindowoption.h"

// The abstract application that the program's entry drives (wzapplicationentry.h): the
// entry holds no logic of its own and only calls these operations of the one application
// object in a fixed order:
//   1. BeforeEverything, before any window exists;
//   2. GetOpenWindowOption on a default request with doubleBuffer set; the window opens;
//   3. Initialize, with the OpenGL context current;
//   4. then each pass, while the window is open and MustTerminate is false: the window is
//      polled, Interval runs, Draw runs on an exposure or when NeedRedraw asks for it, and
//      the entry sleeps what is left of GetMinimumSleepPerInterval;
//   5. BeforeTerminate, once, before the window closes.
// The application object is made by the maker that the program registers, on the first
// GetApplication, and lives until the process ends (there is no virtual destructor on
// purpose: the object is never deleted). Main thread only.
class WzLazyWindowApplicationBase {
public:
    WzLazyWindowApplicationBase();  // must-terminate flag false

    virtual void BeforeEverything(int argc, char *argv[]) = 0;               // prepares before the window exists
    virtual void GetOpenWindowOption(WzOpenWindowOption &option) const = 0;  // fills the window request
    virtual void Initialize(int argc, char *argv[]) = 0;                     // initialises once the window is open
    virtual void Interval(void) = 0;                                         // one pass of the program
    virtual void BeforeTerminate(void) = 0;                                  // tears down before the window closes
    virtual void Draw(void) = 0;                                             // draws the window
    virtual bool UserWantToCloseProgram(void);                               // answers a close request from the desktop: true
    virtual bool MustTerminate(void) const;                                  // the must-terminate flag
    virtual long GetMinimumSleepPerInterval(void) const;                     // shortest pass, ms: 10
    virtual bool NeedRedraw(void) const = 0;                                 // whether this pass must draw
    virtual bool StayIdleUntilEvent(void) const;                             // for event-waiting platforms: false
    virtual void ContextLostAndRecreated(void);                              // for platforms that lose the context: nothing

    void SetMustTerminate(bool mustTerminate);  // stores the must-terminate flag

    static void SetApplicationMaker(WzLazyWindowApplicationBase *(*maker)(void));  // registers the program's maker
    static WzLazyWindowApplicationBase *GetApplication(void);                      // the one application; null while no maker is registered

private:
    bool mustTerminate;  // ends the main loop at its next check
};

#endif
