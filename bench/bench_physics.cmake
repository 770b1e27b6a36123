find_package(box2d CONFIG REQUIRED)
velkor_bench(bench_physics LIBS velkor_physics box2d::box2d)
