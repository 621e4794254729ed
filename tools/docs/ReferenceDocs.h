// The two reference documents that the About menu opens:
//  - lxvpreli.pdf, the front matter: about the dictionary, its sources with
//    their copyright notices and licences, how to read an entry, the
//    pronunciation key, abbreviations;
//  - lxvendma.pdf, language information drawn from the source data:
//    irregular verbs and plurals, British and American spellings and
//    similar tables.
// Command: lexvra-build docs --out DIR
//
// Written with Qt's PDF writer (A4, DejaVu fonts, page numbers). Needs a
// QGuiApplication: BuildReferenceDocs makes one on the offscreen platform
// when the process has none (so command-line programs can call it as is).
// The output is deterministic: the same sources give byte-identical files.
#pragma once

#include "format/Status.h"

#include <string>
#include <vector>

namespace lexvra::docs {

struct DocSources {
  // Where the Debian packages put their files; tests point these at fixtures.
  std::string wordnetDir = "/usr/share/wordnet";  // wordnet-base
  std::string wordnetCopyright = "/usr/share/doc/wordnet-base/copyright";
  std::string gcideCopyright = "/usr/share/doc/dict-gcide/copyright";
  std::string gcideDict = "/usr/share/dictd/gcide.dict.dz";  // dict-gcide
  std::string scowlDir = "/usr/share/dict/scowl";            // scowl
  std::string scowlCopyright = "/usr/share/doc/scowl/copyright";
  std::string espeakCopyright = "/usr/share/doc/espeak-ng/copyright";
  // Optional figures for "About this dictionary" (0 = not stated), read
  // from the built dictionary (DictionaryFacts.h).
  long entryCount = 0;
  long soundedEntryCount = 0;
  long recordingCount = 0;
  std::vector<std::string> partsOfSpeech;
};

struct DocResult {
  std::string preliPath;  // full paths of the files written
  std::string endmaPath;
  int preliPages = 0;
  int endmaPages = 0;
};

// Writes outDir/lxvpreli.pdf and outDir/lxvendma.pdf (creating outDir),
// each as OutputFile does. Failures: kNotFound for a missing source, naming
// the Debian package to install; kUnavailable without a usable font
// (fonts-dejavu-core) or a QGuiApplication; kIoError when the folder or a
// file cannot be written.
Status BuildReferenceDocs(const std::string& outDir, const DocSources& sources, DocResult* result);

}  // namespace lexvra::docs
