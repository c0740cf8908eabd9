#include "persistence/form_settings.h"

#include <exception>
#include <string>
#include <string_view>

// Byte mode: keys and values stay Windows-1252 bytes, nothing is converted.
#define SI_NO_CONVERSION
// Debian's header keeps the template bodies behind this switch.
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

#include "core/calculator.h"
#include "core/number_text.h"
#include "persistence/file_places.h"
#include "persistence/stored_properties.h"

namespace ovalith {
namespace {

const QString kIniFile = QStringLiteral("Ovalith.ini");
constexpr char kSection[] = "AForm1";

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

// A section line without its "]" would make the parser run the name on into
// the next lines, so the keys under it are lost and every save adds a CR to
// it. Such a name is closed at its line's end before the file is parsed.
std::string CloseSectionNames(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + 16);
  size_t start = 0;
  while (start <= bytes.size()) {
    size_t end = start;
    while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n') ++end;
    const std::string_view line = bytes.substr(start, end - start);
    out.append(line);
    const size_t first = line.find_first_not_of(" \t");
    if (first != std::string_view::npos && line[first] == '[' && line.find(']') == std::string_view::npos)
      out += ']';
    if (end == bytes.size()) break;
    out += bytes[end];
    start = end + 1;
  }
  return out;
}

int ReadInteger(const SettingsFile& ini, const char* key) {
  const char* text = ini.GetValue(kSection, key, "");
  return TryReadInt32(text ? text : "").value_or(0);
}

// A missing or unreadable file reads as empty. Returns false only when a
// file is there but cannot be read.
bool LoadSettingsFile(SettingsFile& ini, const FileLocations& where) {
  const QString path = FindFileToRead(where.programDir, where.FallbackFor(where.programDir), kIniFile);
  if (path.isEmpty()) return true;
  const auto bytes = ReadWholeFile(path);
  if (!bytes) return false;
  const std::string repaired = CloseSectionNames(*bytes);
  ini.LoadData(repaired.data(), repaired.size());
  return true;
}

}  // namespace

FormBounds LoadFormSettings(Calculator& calc, const FileLocations& where) {
  SettingsFile ini;
  LoadSettingsFile(ini, where);
  FormBounds bounds;
  bounds.top = ReadInteger(ini, "Top");
  bounds.left = ReadInteger(ini, "Left");
  bounds.width = ReadInteger(ini, "Width");
  bounds.height = ReadInteger(ini, "Height");
  for (const StoredProperty& property : StoredProperties()) {
    const char* text = ini.GetValue(kSection, property.key, "");
    // An error from one control's change leaves the others to be restored.
    try {
      TextToProperty(calc, property, text ? text : "");
    } catch (const std::exception&) {
    }
  }
  return bounds;
}

bool SaveFormSettings(const Calculator& calc, const FormBounds& bounds, const FileLocations& where) {
  SettingsFile ini;
  // Other sections and keys are kept, so a file that is there but cannot be
  // read is not replaced by one that lacks them.
  if (!LoadSettingsFile(ini, where)) return false;
  ini.SetValue(kSection, "Top", std::to_string(bounds.top).c_str());
  ini.SetValue(kSection, "Left", std::to_string(bounds.left).c_str());
  ini.SetValue(kSection, "Width", std::to_string(bounds.width).c_str());
  ini.SetValue(kSection, "Height", std::to_string(bounds.height).c_str());
  for (const StoredProperty& property : StoredProperties()) {
    const std::string text = SingleLine(PropertyToText(calc, property));
    if (!text.empty()) ini.SetValue(kSection, property.key, text.c_str());
  }
  CrLfWriter writer;
  if (ini.Save(writer, /*addSignature=*/false) < 0) return false;
  return SaveFileWithFallback(where.programDir, where.FallbackFor(where.programDir), kIniFile, writer.bytes());
}

}  // namespace ovalith
