kx_fuzzer(startposition wz_sim)
