kx_fuzzer(gui_recentfiles kx_gui)
