# The shell lattice against CGAL's AABB tree and Side_of_triangle_mesh as the peer; CGAL is
# linked here only, never into the product.
find_package(CGAL REQUIRED)
kx_bench(shelllatticepeer kx_shell kx_shell_test_support CGAL::CGAL)
