kx_bench(shelllattice kx_shell)
target_sources(bench_shelllattice PRIVATE ${CMAKE_SOURCE_DIR}/shell/tests/kxshellsphere_support.cpp
  ${CMAKE_SOURCE_DIR}/shell/tests/kxshellblob_support.cpp)
