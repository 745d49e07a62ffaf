kx_bench(polygon kx_geometry)
