kx_fuzzer(atcblock wz_world)
