kx_fuzzer(intentionlines wz_ai)
