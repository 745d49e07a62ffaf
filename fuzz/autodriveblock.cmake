kx_fuzzer(autodriveblock wz_ai)
