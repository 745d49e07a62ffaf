kx_fuzzer(joyevent wz_app)
