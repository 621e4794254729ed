// The search bar's text to and from Windows-1252, the code page of
// dictionary text.
#pragma once

#include <QString>

#include <string>

namespace lexvra {

// Characters without a Windows-1252 form are dropped.
std::string ToWindows1252(const QString& text);
QString FromWindows1252(const std::string& bytes);

}  // namespace lexvra
