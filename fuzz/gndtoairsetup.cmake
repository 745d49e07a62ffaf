kx_fuzzer(gndtoairsetup wz_app)
