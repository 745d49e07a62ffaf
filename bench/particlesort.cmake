kx_bench(particlesort kx_render)
