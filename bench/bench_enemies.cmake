velkor_bench(bench_enemies LIBS velkor_game)
