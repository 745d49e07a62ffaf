kx_fuzzer(settings wz_app)
