# Block decoder on arbitrary bytes.
lexvra_add_fuzzer(NAME fuzz_decode_block
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_decode_block.cpp
  LIBS lexvra_engine)
