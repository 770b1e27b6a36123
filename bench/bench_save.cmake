velkor_bench(bench_save LIBS velkor_game)
