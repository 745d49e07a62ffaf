kx_bench(gui_lists kx_gui)
