#include "persistence/form_settings.h"

#include <string>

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

int ReadInteger(const SettingsFile& ini, const char* key) {
  const char* text = ini.GetValue(kSection, key, "");
  return TryReadInt32(text ? text : "").value_or(0);
}

// A missing or unreadable file reads as empty. Returns false only when a
// file is there but cannot be read.
bool LoadSettingsFile(SettingsFile& ini, const FileLocations& where) {
  const QString path = FindFileToRead(where.programDir, where.userDir, kIniFile);
  if (path.isEmpty()) return true;
  const auto bytes = ReadWholeFile(path);
  if (!bytes) return false;
  ini.LoadData(bytes->data(), bytes->size());
  return true;
}

}  // namespace

FormSettings LoadFormSettings(const FileLocations& where) {
  SettingsFile ini;
  LoadSettingsFile(ini, where);
  FormBounds bounds;
  bounds.top = ReadInteger(ini, "Top");
  bounds.left = ReadInteger(ini, "Left");
  bounds.width = ReadInteger(ini, "Width");
  bounds.height = ReadInteger(ini, "Height");
  SavedControls controls;
  for (const StoredProperty& property : StoredProperties()) {
    const char* text = ini.GetValue(kSection, property.key, "");
    TextToProperty(controls, property, text ? text : "");
  }
  return {bounds, controls};
}

bool SaveFormSettings(const SavedControls& controls, const FormBounds& bounds, const FileLocations& where) {
  SettingsFile ini;
  // Other sections and keys are kept, so a file that is there but cannot be
  // read is not replaced by one that lacks them.
  if (!LoadSettingsFile(ini, where)) return false;
  ini.SetValue(kSection, "Top", std::to_string(bounds.top).c_str());
  ini.SetValue(kSection, "Left", std::to_string(bounds.left).c_str());
  ini.SetValue(kSection, "Width", std::to_string(bounds.width).c_str());
  ini.SetValue(kSection, "Height", std::to_string(bounds.height).c_str());
  for (const StoredProperty& property : StoredProperties()) {
    const std::string text = SingleLine(PropertyToText(controls, property));
    if (!text.empty()) ini.SetValue(kSection, property.key, text.c_str());
  }
  CrLfWriter writer;
  if (ini.Save(writer, /*addSignature=*/false) < 0) return false;
  return SaveFileWithFallback(where.programDir, where.userDir, kIniFile, writer.bytes());
}

}  // namespace ovalith
