kx_fuzzer(scenery_fld kx_scenery)
