kx_bench(hashtable kx_base)
