kx_fuzzer(simevent wz_sim)
