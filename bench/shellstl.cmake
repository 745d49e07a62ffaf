kx_bench(shellstl kx_shell)
