kx_fuzzer(gui_palette kx_gui)
