velkor_bench(bench_render LIBS velkor_render)
