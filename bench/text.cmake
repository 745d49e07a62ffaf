kx_bench(text kx_render wz_platform)
