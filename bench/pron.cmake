# Pronunciations: espeak-ng IPA and the alphabet markup for every single-word
# WordNet lemma (target: 65,000 words within a few seconds), the mapping
# alone, and the synthesis of one recording.
lexvra_add_bench(NAME bench_pron
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_pron.cpp
  LIBS lexvra_pron lexvra_wordlists)
