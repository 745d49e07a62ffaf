kx_bench(rayquery kx_shell)
target_sources(bench_rayquery PRIVATE ${CMAKE_SOURCE_DIR}/shell/tests/kxshellsphere_support.cpp)
