/*
 * Moves the program's settings between a Settings value and the lines of the settings file.
 * Loading is SettingsFile::Load followed by ReadSettings. Saving loads the file afresh, lets
 * WriteSettings replace the values it knows, and saves the result, so lines it does not know
 * survive. The window position takes its own path as text, with one length limit shared by
 * LastPositionText and ParseLastPosition.
 */
#include "app/core/Settings.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

namespace lexvra {
namespace {

constexpr char kHoverColour[] = "Hover Colour";
constexpr char kSelectColour[] = "Select Colour";
constexpr char kStayOnTop[] = "Stay on top";
constexpr char kQuickLookup[] = "Quick lookup";
constexpr char kBlueBackground[] = "Blue background";
constexpr char kInstantEntryDisplay[] = "Instant entry display";
constexpr char kColourScheme[] = "Colour scheme";
constexpr char kLastPositionRead[] = "Last Position";
constexpr char kKeepHistory[] = "Keep history";
constexpr char kListWidth[] = "List width";
constexpr char kTextSize[] = "Text size";
// Written with a small p; keys match without regard to case, so this is
// the key read back as "Last Position" at the next start.
constexpr char kLastPositionWritten[] = "Last position";

// Bounds both the writer and the parser. Four numbers of seven characters and three spaces make
// exactly 31, so changing this means changing the clamp in LastPositionText too.
constexpr std::size_t kLastPositionMaxChars = 31;

std::string Colour(int32_t value) {
  char buf[16];
  // Eight digits are printed from the unsigned form, so white is 0x00FFFFFF and a stored -1
  // becomes 0xFFFFFFFF.
  std::snprintf(buf, sizeof buf, "0x%08" PRIX32, uint32_t(value));
  return buf;
}

std::string Decimal(int32_t value) {
  return std::to_string(value);
}

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

}  // namespace

std::string LastPositionText(const ScreenRect& rect) {
  auto text = [](int32_t l, int32_t t, int32_t r, int32_t b) {
    return Decimal(l) + " " + Decimal(t) + " " + Decimal(r) + " " + Decimal(b);
  };
  std::string exact = text(rect.left, rect.top, rect.right, rect.bottom);
  // The length of the whole text decides, not the size of one number: "1234567 0 800 600" has 17
  // characters and is written exactly, though its first number lies beyond the clamp used below.
  if (exact.size() <= kLastPositionMaxChars) return exact;
  // Seven characters a number fit four in the 31 read back.
  auto cut = [](int32_t v) { return std::clamp<int32_t>(v, -999999, 999999); };
  return text(cut(rect.left), cut(rect.top), cut(rect.right), cut(rect.bottom));
}

bool ParseLastPosition(const std::string& full, ScreenRect* rect) {
  // The cut may fall inside a number. In a longer text edited by hand the last number can lose
  // digits, or be missing altogether, which makes the parse fail.
  const std::string text = full.substr(0, kLastPositionMaxChars);
  int32_t v[4];
  std::size_t i = 0;
  for (int n = 0; n < 4; ++n) {
    while (i < text.size() && IsSpace(text[i])) ++i;
    std::size_t j = i;
    if (j < text.size() && (text[j] == '-' || text[j] == '+')) ++j;
    // A sign needs a digit after it, so "-" alone fails, as does text that ends early. The numbers
    // gather in v, which leaves *rect unchanged on failure.
    if (j >= text.size() || text[j] < '0' || text[j] > '9') return false;
    while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
    v[n] = ParseProfileInt(std::string_view(text).substr(i, j - i));
    // The next number starts where this one's digits stop, so "10-5" reads as 10 and -5. What
    // follows the fourth number is ignored.
    i = j;
  }
  *rect = ScreenRect{v[0], v[1], v[2], v[3]};
  return true;
}

Settings ReadSettings(const SettingsFile& file) {
  Settings s;
  const char* sec = kSettingsSection;
  // Each field's initial value in Settings is passed as the fallback, so for these keys the
  // defaults are kept in the struct alone.
  s.hoverColour = file.GetInt(sec, kHoverColour, s.hoverColour);
  s.selectColour = file.GetInt(sec, kSelectColour, s.selectColour);
  s.stayOnTop = file.GetInt(sec, kStayOnTop, s.stayOnTop);
  s.quickLookup = file.GetInt(sec, kQuickLookup, s.quickLookup);
  s.blueBackground = file.GetInt(sec, kBlueBackground, s.blueBackground);
  s.instantEntryDisplay = file.GetInt(sec, kInstantEntryDisplay, s.instantEntryDisplay);
  s.colourScheme = file.GetInt(sec, kColourScheme, s.colourScheme);
  s.keepHistory = file.GetInt(sec, kKeepHistory, s.keepHistory);
  s.listWidth = file.GetInt(sec, kListWidth, s.listWidth);
  s.textSize = file.GetInt(sec, kTextSize, s.textSize);
  // A missing key leaves this default text in place, and it then goes through the same parser as a
  // stored one.
  std::string position = kDefaultLastPosition;
  file.GetString(sec, kLastPositionRead, &position);
  s.hasLastPosition = ParseLastPosition(position, &s.lastPosition);
  // Settings starts with a rectangle already filled in, and a failed parse does not touch it.
  // Clearing it keeps the default from passing for a stored position.
  if (!s.hasLastPosition) s.lastPosition = ScreenRect{};
  return s;
}

void WriteSettings(const Settings& s, const ScreenRect* position, SettingsFile* file) {
  const char* sec = kSettingsSection;
  file->SetString(sec, kHoverColour, Colour(s.hoverColour));
  file->SetString(sec, kSelectColour, Colour(s.selectColour));
  file->SetString(sec, kStayOnTop, Decimal(s.stayOnTop));
  file->SetString(sec, kQuickLookup, Decimal(s.quickLookup));
  file->SetString(sec, kBlueBackground, Decimal(s.blueBackground));
  file->SetString(sec, kInstantEntryDisplay, Decimal(s.instantEntryDisplay));
  // The keys beyond the seven are written once they leave their default
  // or were in the file: a file of the seven settings alone stays as it was.
  auto writeBeyondTheSeven = [&](const char* key, int32_t value, int32_t byDefault) {
    // Only whether the key exists matters; the text fetched is not used. If the file holds a list
    // width of 240 and the width returns to 0, the 0 must be written, or 240 would come back at
    // the next start.
    std::string kept;
    if (value != byDefault || file->GetString(sec, key, &kept))
      file->SetString(sec, key, Decimal(value));
  };
  // The last argument must equal the field's default in Settings. If they differed, a value equal
  // to this one could go unwritten and be read back as the other.
  writeBeyondTheSeven(kColourScheme, s.colourScheme, 0);
  writeBeyondTheSeven(kKeepHistory, s.keepHistory, 1);
  writeBeyondTheSeven(kListWidth, s.listWidth, 0);
  writeBeyondTheSeven(kTextSize, s.textSize, 0);
  // The rectangle written is the caller's; s.lastPosition is not used here.
  if (position) file->SetString(sec, kLastPositionWritten, LastPositionText(*position));
}

Settings LoadSettings(const std::string& path, std::string* problem) {
  SettingsFile file;
  file.Load(path, problem);
  return ReadSettings(file);
}

bool SaveSettings(const std::string& path, const Settings& settings, const ScreenRect* position,
                  std::string* problem) {
  if (path.empty()) {
    if (problem) *problem = "no place for it is known";
    return false;
  }
  SettingsFile file;
  std::string unread;
  // Only a failure that gives a reason stops the save. One that leaves unread empty goes on, and
  // the file is written from what Load left. A local string is used because problem may be null,
  // and the decision needs the text either way.
  if (!file.Load(path, &unread) && !unread.empty()) {
    // What cannot be read is not replaced by a file without it.
    if (problem) *problem = unread;
    return false;
  }
  WriteSettings(settings, position, &file);
  return file.Save(path, problem);
}

}  // namespace lexvra
