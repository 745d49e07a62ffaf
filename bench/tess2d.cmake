kx_bench(tess2d kx_shell)
