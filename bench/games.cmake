# Games: Baffle design, Conundrum pick, anagrams and longest words on the
# real games word list (build/data/lexvra.gdb, made by
# `lexvra-build gdb --out build/data/lexvra.gdb`, or $LEXVRA_GDB).
lexvra_add_bench(NAME bench_games
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_games.cpp
  LIBS lexvra_games_core)
target_compile_definitions(bench_games PRIVATE LEXVRA_BINARY_DIR="${PROJECT_BINARY_DIR}")
