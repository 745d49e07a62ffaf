kx_bench(visualdnm kx_render)
