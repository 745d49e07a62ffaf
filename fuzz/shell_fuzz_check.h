#ifndef KX_FUZZ_SHELL_FUZZ_CHECK_H
#define KX_FUZZ_SHELL_FUZZ_CHECK_H

#include <cstdlib>

#include "shell/kxshell.h"

// Stops the fuzzer when a polygon that a reader made names a vertex that is not live in
// the shell.
inline void KxFuzzCheckShellPolygons(const KxShell &shell)
{
    for (KxShell::PolygonHandle plHd : shell.AllPolygon()) {
        int n;
        const KxShell::VertexHandle *vt;
        shell.GetVertexListOfPolygon(n, vt, plHd);
        for (int i = 0; i < n; ++i) {
            if (shell.GetVertex(vt[i]) == nullptr) {
                std::abort();
            }
        }
    }
}

#endif
