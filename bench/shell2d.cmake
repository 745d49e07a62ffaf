kx_bench(shell2d kx_shell)
