// A process that writes the history or the word lists over and over, for
// the test that kills it during a write: store_writer history|lists PATH.
// Version v of the file holds only words ending in "-v", so a reader can
// tell one whole version from a mix of two.
#include "app/core/BrowseHistory.h"
#include "app/core/WordLists.h"

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const bool history = std::strcmp(argv[1], "history") == 0;
  const std::string path = argv[2];
  for (long v = 1;; ++v) {
    const std::string tag = "-" + std::to_string(v);
    bool saved;
    if (history) {
      lexvra::BrowseHistory h;
      for (int i = 0; i < 1000; ++i) h.Record(i, "word" + std::to_string(i) + tag, 1700000000 + i);
      saved = h.Save(path);
    } else {
      lexvra::WordLists w;
      for (int l = 0; l < 10; ++l) {
        const std::string name = "list" + std::to_string(l) + tag;
        (void)w.Create(name);
        for (int i = 0; i < 300; ++i) (void)w.Add(name, i, "word" + std::to_string(i) + tag);
      }
      saved = w.Save(path);
    }
    if (!saved) return 1;
    // Tells the test that version v is on disk.
    std::printf("%ld\n", v);
    std::fflush(stdout);
  }
}
