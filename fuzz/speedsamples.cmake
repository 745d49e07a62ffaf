kx_fuzzer(speedsamples wz_vehicle)
