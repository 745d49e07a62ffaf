kx_bench(render kx_render wz_platform)
