kx_fuzzer(missionsetup wz_app)
