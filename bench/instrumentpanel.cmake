kx_bench(instrumentpanel wz_cockpit wz_platform)
set_source_files_properties(instrumentpanel_bench.cpp PROPERTIES COMPILE_DEFINITIONS KX_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
