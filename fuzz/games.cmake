# The games data file through the word list and every game's search.
lexvra_add_fuzzer(NAME fuzz_games_data
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_games_data.cpp
  LIBS lexvra_games_core)
