# Dictionary engine: prefix ladder, index and full-text searches, entry fetches
# over a generated 65,000-entry dictionary (compiled once into the build
# folder).
lexvra_add_bench(NAME bench_engine
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_engine.cpp
  LIBS lexvra_engine lexvra_compiler)
target_compile_definitions(bench_engine PRIVATE LEXVRA_BINARY_DIR="${PROJECT_BINARY_DIR}")
