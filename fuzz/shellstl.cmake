kx_fuzzer(shellstl kx_shell)
