kx_fuzzer(texman kx_render)
