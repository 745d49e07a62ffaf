find_package(ZLIB REQUIRED)
find_package(PNG REQUIRED)
# stb_image's decoder from Debian's stb library, a reference only.
find_library(KX_STB_LIBRARY stb REQUIRED)
# The libpng encoder and decoder come from the image tests' reference helpers.
kx_bench(image kx_image kx_image_test_support ZLIB::ZLIB PNG::PNG ${KX_STB_LIBRARY})
