# A whole dictionary file: Open, entry access and every search.
lexvra_add_fuzzer(NAME fuzz_open_dictionary
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_open_dictionary.cpp
  LIBS lexvra_engine)
# A typed word's spelling suggestions over a small dictionary.
lexvra_add_fuzzer(NAME fuzz_suggest
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_suggest.cpp
  LIBS lexvra_engine lexvra_compiler)
# Any bytes as the suggestion section of a small dictionary.
lexvra_add_fuzzer(NAME fuzz_suggestion_section
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_suggestion_section.cpp
  LIBS lexvra_engine lexvra_compiler)
