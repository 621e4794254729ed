// A small dictionary that a widget test compiles with the project's own
// writer and opens from a temporary folder.
#pragma once

#include "engine/DictionaryFile.h"
#include "tools/compiler/DictWriter.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace lexvra::testing {

class TestDictionary {
 public:
  // keys[i] is the headword key of entries[i]; keys in list order.
  TestDictionary& Add(const std::string& key, const std::string& text) {
    m_source.keys.push_back(key);
    m_source.entries.push_back(text);
    return *this;
  }
  TestDictionary& Record(const std::string& record) {
    m_source.records.push_back(record);
    return *this;
  }

  // Writes and opens the file; false (with a test failure) when either fails.
  bool Open() {
    if (!m_dir.isValid()) return false;
    const std::string path = m_dir.filePath(QStringLiteral("test.dic")).toStdString();
    DictWriterOptions options;
    options.chainDepth = 4;
    if (const Status written = WriteDictionaryFile(m_source, options, path); !written.ok()) {
      qWarning("cannot write the test dictionary: %s", written.message().c_str());
      return false;
    }
    return m_dict.Open(path.c_str()) == DictStatus::Ok;
  }

  DictionaryFile& Dict() { return m_dict; }
  int32_t Count() const { return static_cast<int32_t>(m_source.entries.size()); }

 private:
  DictSource m_source;
  QTemporaryDir m_dir;
  DictionaryFile m_dict;
};

}  // namespace lexvra::testing
