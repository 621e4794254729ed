lexvra_add_fuzzer(NAME fuzz_source_parser
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_source_parser.cpp
  LIBS lexvra_compiler)
