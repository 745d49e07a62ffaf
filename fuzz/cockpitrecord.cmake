kx_fuzzer(cockpitrecord wz_app)
