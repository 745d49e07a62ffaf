kx_bench(scenerydraw kx_scenery kx_scenery_test_support wz_platform)
set_source_files_properties(scenerydraw_bench.cpp PROPERTIES COMPILE_DEFINITIONS KX_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
