# A whole dictionary file: Open, entry access and every search.
lexvra_add_fuzzer(NAME fuzz_open_dictionary
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_open_dictionary.cpp
  LIBS lexvra_engine)
