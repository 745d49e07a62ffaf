kx_bench(startup wz_program kx_base_test_support kx_os_test_support)
set_source_files_properties(startup_bench.cpp PROPERTIES COMPILE_DEFINITIONS KX_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
