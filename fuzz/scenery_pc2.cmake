kx_fuzzer(scenery_pc2 kx_scenery)
