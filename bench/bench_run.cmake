velkor_bench(bench_run LIBS velkor_game)
