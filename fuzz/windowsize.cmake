kx_fuzzer(windowsize wz_app)
