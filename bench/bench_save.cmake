velkor_bench(bench_save LIBS velkor_game)
# The Mono peer is compiled at run time from these sources.
target_compile_definitions(bench_save PRIVATE
  VELKOR_BENCH_PEER="${CMAKE_CURRENT_SOURCE_DIR}/SaveRoundTrip.cs"
  VELKOR_SAVE_CLASSES="${PROJECT_SOURCE_DIR}/tests/fixtures/save/SaveReader.cs")
