kx_fuzzer(render_dnm kx_render)
