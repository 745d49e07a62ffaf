kx_bench(clouds wz_weapon kx_base_test_support kx_render_test_support wz_platform)
set_source_files_properties(clouds_bench.cpp PROPERTIES COMPILE_DEFINITIONS KX_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
