find_package(tinyobjloader REQUIRED)
kx_bench(shellfiles kx_shell tinyobjloader::tinyobjloader_double)
