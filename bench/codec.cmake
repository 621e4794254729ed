# Block codec: decoding against zlib's inflate, encoding against deflate -9.
lexvra_add_bench(NAME bench_codec
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_codec.cpp
  LIBS lexvra_engine lexvra_compiler ZLIB::ZLIB)
