kx_bench(airplanelines wz_vehicle)
