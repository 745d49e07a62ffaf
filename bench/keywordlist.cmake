kx_bench(keywordlist kx_base)
