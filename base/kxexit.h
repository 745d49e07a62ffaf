#ifndef KX_BASE_KXEXIT_H
#define KX_BASE_KXEXIT_H

// The way out of a program before its normal end (a failed script, a fatal error). The
// program registers one clean-up, which frees what may not outlive the process's last steps
// (its GPU objects, while their context is still current); KxExit runs it, flushes the
// standard streams and ends the process. A clean-up that itself ends in KxExit is not run
// twice. Main thread only.
void KxSetExitCleanUp(void (*cleanUp)(void));  // the clean-up KxExit runs; null for none
[[noreturn]] void KxExit(int status);          // the clean-up once, the outputs flushed, then exit(status)

#endif
