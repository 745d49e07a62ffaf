kx_fuzzer(png kx_image)
