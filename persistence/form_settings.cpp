// SPDX-License-Identifier: GPL-3.0-or-later
#include "persistence/form_settings.h"

#include <algorithm>
#include <exception>
#include <string>
#include <string_view>

// Byte mode: keys and values stay Windows-1252 bytes, nothing is converted.
#define SI_NO_CONVERSION
// Debian's header keeps the template bodies behind this switch.
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

#include "core/number_text.h"
#include "persistence/file_places.h"
#include "persistence/stored_properties.h"

namespace ovalith {
namespace {

const QString kIniFile = QStringLiteral("Ovalith.ini");
constexpr char kSection[] = "AForm1";
// The file holds about twenty short keys, well under a kilobyte; a larger
// one (parsing it would take seconds and a lot of memory) counts as
// unreadable.
constexpr qint64 kMaxSettingsFileSize = qint64{1} << 20;

// Keys and values stay as they are; section and key names compare without
// regard to case, and a key is stored once.
class SettingsFile : public CSimpleIniA {
 public:
  SettingsFile() : CSimpleIniA(/*isUtf8=*/false, /*multiKey=*/false, /*multiLine=*/false) {
    SetSpaces(false);
    SetQuotes(false);
  }
};

// Collects SimpleIni's output with CR LF line ends and without the empty
// lines it puts between sections and before comments.
class CrLfWriter : public CSimpleIniA::OutputWriter {
 public:
  void Write(const char* text) override {
    for (const char* p = text; *p; ++p) {
      if (*p == '\n') {
        if (!atLineStart_) bytes_ += "\r\n";
        atLineStart_ = true;
      } else {
        bytes_ += *p;
        atLineStart_ = false;
      }
    }
  }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
  bool atLineStart_ = true;
};

// A line end inside a value would split it into a second, foreign line.
std::string SingleLine(std::string text) {
  std::erase_if(text, [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
  return text;
}

std::string_view Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Lines the parser would read differently from how it writes them back are
// repaired or dropped before it sees them, so a file settles after one save
// instead of changing on every run. A section line without its "]" (the
// parser would run the name on into the next lines, losing the keys under it
// and adding a CR with every save) is closed at its line's end. Dropped:
// lines with control characters, lines that are neither a section, a
// "key=value" nor a comment, and keys before the first section. Blanks
// around names and values go, as the parser trims them anyway.
std::string NormaliseSettingsText(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  std::string out;
  out.reserve(bytes.size());
  bool inSection = false;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = bytes.size();
    const std::string_view line = Trimmed(bytes.substr(start, end - start));
    start = end + 1;
    const bool control =
        std::any_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 && c != '\t'; });
    if (line.empty() || control) continue;
    if (line[0] == ';' || line[0] == '#') {
      out.append(line).append("\n");
    } else if (line[0] == '[') {
      const std::string_view name = Trimmed(line.substr(1, line.find(']') - 1));
      if (name.empty()) continue;
      out.append("[").append(name).append("]\n");
      inSection = true;
    } else if (const size_t eq = line.find('='); eq != std::string_view::npos && inSection) {
      const std::string_view key = Trimmed(line.substr(0, eq));
      if (key.empty()) continue;
      out.append(key).append("=").append(Trimmed(line.substr(eq + 1))).append("\n");
    }
  }
  return out;
}

int ReadInteger(const SettingsFile& ini, const char* key) {
  const char* text = ini.GetValue(kSection, key, "");
  return TryReadInt32(text ? text : "").value_or(0);
}

// The settings file's bytes: empty when there is none, nothing when a file is
// there but cannot be read.
std::optional<std::string> ReadSettingsFile(const FileLocations& where) {
  const QString path = FindFileToRead(where.programDir, where.FallbackFor(where.programDir), kIniFile);
  if (path.isEmpty()) return std::string();
  return ReadWholeFile(path, kMaxSettingsFileSize);
}

void Parse(SettingsFile& ini, std::string_view bytes) {
  const std::string normalised = NormaliseSettingsText(bytes);
  ini.LoadData(normalised.data(), normalised.size());
}

}  // namespace

FormSettings ParseFormSettings(std::string_view bytes) {
  SettingsFile ini;
  Parse(ini, bytes);
  FormSettings settings;
  settings.bounds.top = ReadInteger(ini, "Top");
  settings.bounds.left = ReadInteger(ini, "Left");
  settings.bounds.width = ReadInteger(ini, "Width");
  settings.bounds.height = ReadInteger(ini, "Height");
  for (const StoredProperty& property : StoredProperties()) {
    const char* text = ini.GetValue(kSection, property.key, "");
    TextToProperty(settings.controls, property, text ? text : "");
  }
  return settings;
}

std::optional<std::string> FormSettingsBytes(const SavedControls& controls, const FormBounds& bounds,
                                             std::string_view existing) {
  SettingsFile ini;
  Parse(ini, existing);
  ini.SetValue(kSection, "Top", std::to_string(bounds.top).c_str());
  ini.SetValue(kSection, "Left", std::to_string(bounds.left).c_str());
  ini.SetValue(kSection, "Width", std::to_string(bounds.width).c_str());
  ini.SetValue(kSection, "Height", std::to_string(bounds.height).c_str());
  for (const StoredProperty& property : StoredProperties()) {
    const std::string text = SingleLine(PropertyToText(controls, property));
    if (!text.empty()) ini.SetValue(kSection, property.key, text.c_str());
  }
  CrLfWriter writer;
  if (ini.Save(writer, /*addSignature=*/false) < 0) return std::nullopt;
  return writer.bytes();
}

FormSettings LoadFormSettings(const FileLocations& where) {
  // A file that cannot be read restores nothing.
  return ParseFormSettings(ReadSettingsFile(where).value_or(std::string()));
}

bool SaveFormSettings(const SavedControls& controls, const FormBounds& bounds, const FileLocations& where) {
  // Other sections and keys are kept. A file that is there but cannot be
  // read is never replaced: the settings go to the per-user folder, as the
  // other files do. A file over the reader's cap is never written.
  const auto bytes = FormSettingsBytes(controls, bounds, ReadSettingsFile(where).value_or(std::string()));
  return bytes && SaveFileWithFallback(where.programDir, where.FallbackFor(where.programDir), kIniFile, *bytes,
                                       kMaxSettingsFileSize);
}

}  // namespace ovalith
