kx_fuzzer(scenery_ter kx_scenery)
