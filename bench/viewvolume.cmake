kx_bench(viewvolume kx_geometry)
