kx_bench(sort kx_base)
