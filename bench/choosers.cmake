kx_bench(choosers wz_dialogs)
set_source_files_properties(choosers_bench.cpp PROPERTIES COMPILE_DEFINITIONS KX_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
