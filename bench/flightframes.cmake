kx_bench(flightframes wz_simdraw wz_sim kx_base_test_support)
set_source_files_properties(flightframes_bench.cpp PROPERTIES COMPILE_DEFINITIONS KX_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
