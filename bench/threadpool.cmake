kx_bench(threadpool kx_base)
