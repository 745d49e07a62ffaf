kx_fuzzer(controlassignment wz_app)
