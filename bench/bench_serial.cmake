velkor_bench(bench_serial LIBS velkor_serial)
