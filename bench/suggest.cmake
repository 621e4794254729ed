# Spelling suggestions over the default data (build/data/lexvra.dic, which
# scripts/setup.sh and the default-data test build).
lexvra_add_bench(NAME bench_suggest
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_suggest.cpp
  LIBS lexvra_engine)
target_compile_definitions(bench_suggest PRIVATE LEXVRA_BINARY_DIR="${PROJECT_BINARY_DIR}")
