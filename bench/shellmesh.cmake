kx_bench(shellmesh kx_shell)
target_sources(bench_shellmesh PRIVATE ${CMAKE_SOURCE_DIR}/shell/tests/kxshellsphere_support.cpp)
