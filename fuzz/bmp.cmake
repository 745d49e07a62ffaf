kx_fuzzer(bmp kx_image)
