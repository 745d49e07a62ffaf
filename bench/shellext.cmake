find_package(tinyobjloader REQUIRED)
kx_bench(shellext kx_shellext tinyobjloader::tinyobjloader_double)
