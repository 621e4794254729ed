// The small dictionary of the window tests and the browse-session tests, in
// the source format (docs/source-format.md). Platform-free.
#pragma once

namespace lexvra {
namespace testing {

// Entries of the test dictionary, in headword-list order (entry numbers in
// the comments). "apple" and "pear" are the full-text terms.
inline const char* const kTestDictionarySource =
    "E\ta\t{bfa}\\n{cgnoun}{ci#1#the first letter of the alphabet}\n"             // 0
    "E\tab\t{bfab}\\n{cgnoun}{ci#1#a muscle of the abdomen}\n"                    // 1
    "E\tabbey\t{bfabbey}\\n{cgnoun}{ci#1#a building lived in by monks}\n"         // 2
    "E\tapple\t{bfapple}\\n{cgnoun}{ci#1#a round fruit, a cousin of the pear}\n"  // 3
    "E\tbook\t{bfbook}\\n{cgnoun}{ci#1#a written work; see {dk#6#colour}}\n"      // 4
    "E\tcolossal\t{bfcolossal}\\n{cgadjective}{ci#1#very large}\n"                // 5
    "E\tcolour\t{bfcolour}\\n{cgnoun}{ci#1#the look of a thing in light}\n"       // 6
    "E\tcolourful\t{bfcolourful}\\n{cgadjective}{ci#1#full of colour}\n"          // 7
    "E\torchard\t{bforchard}\\n{cgnoun}{ci#1#a field of apple trees}\n"           // 8
    "E\tpear\t{bfpear}\\n{cgnoun}{ci#1#a sweet fruit}\n"                          // 9
    "E\tzebra\t{bfzebra}\\n{cgnoun}{ci#1#a striped animal}\n"                     // 10
    "W\tcolours:6\n";
constexpr int kTestEntryCount = 11;

}  // namespace testing
}  // namespace lexvra
