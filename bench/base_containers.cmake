kx_bench(base_containers kx_base)
