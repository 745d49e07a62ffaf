kx_fuzzer(catalogue wz_sim)
