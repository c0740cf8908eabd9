// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/calculator.h"
#include "core/extended.h"
#include "persistence/file_locations.h"
#include "persistence/form_settings.h"
#include "persistence/state_files.h"

namespace ovalith::test {

namespace fs = std::filesystem;

inline void WriteBytes(const QString& path, const std::string& bytes) {
  std::ofstream out(path.toStdString(), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(out.good()) << path.toStdString();
}

inline std::optional<std::string> ReadBytes(const QString& path) {
  std::ifstream in(path.toStdString(), std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Root writes into read-only folders regardless of their mode; while this
// guard lives, the thread runs without that override, so folder and file
// modes hold as they do for an ordinary user.
class WithoutFileOverride {
 public:
  WithoutFileOverride() {
    if (geteuid() != 0) return;
    if (syscall(SYS_capget, &header_, saved_) != 0) return;
    __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
    reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
    active_ = syscall(SYS_capset, &header_, reduced) == 0;
    works_ = active_;
  }
  ~WithoutFileOverride() {
    if (active_) syscall(SYS_capset, &header_, saved_);
  }
  // False when running as root and the override could not be dropped.
  bool works() const { return works_; }

 private:
  __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct saved_[2]{};
  bool active_ = false;
  bool works_ = geteuid() != 0;
};

// Separate program, current and per-user folders for every test; the user
// folder does not exist until a save needs it.
class PersistenceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(root_.isValid());
    QDir(root_.path()).mkpath("program");
    QDir(root_.path()).mkpath("current");
    where_ = {root_.filePath("program"), root_.filePath("current"), root_.filePath("user/Ovalith"),
              root_.filePath("state/Ovalith")};
  }
  void TearDown() override {
    // Read-only folders left by a test must not stop the clean-up.
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(root_.path().toStdString(), ec)) {
      if (entry.is_directory()) fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
  }

  QString ProgramFile(const char* name) const { return QDir(where_.programDir).filePath(name); }
  QString CurrentFile(const char* name) const { return QDir(where_.currentDir).filePath(name); }
  // The per-user fallback of the program folder.
  QString UserFile(const char* name) const { return QDir(where_.FallbackFor(where_.programDir)).filePath(name); }

  static void MakeReadOnly(const QString& dir) {
    fs::permissions(dir.toStdString(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                           fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  }

  // The window's start-up: settings restored while the window is built, then
  // the creation handler with its read of the decimal places, then the first
  // activation. Errors end the handler that raised them, as in the program.
  FormBounds StartUp(Calculator& calc) const {
    FormBounds bounds;
    Calculator::Run([&] { bounds = LoadSettings(calc); });
    Calculator::Run([&] {
      calc.WindowCreated();
      try {
        ReadParm(calc);
      } catch (const FileError&) {
        // The places stay as they were.
      }
    });
    Calculator::Run([&] {
      calc.WindowActivated();
      if (calc.state().FirstActivation) calc.RestoreState(StateFilesSkippingUnreadable(where_));
    });
    return bounds;
  }

  // What the window does with each file: the settings go through the
  // calculator as the controls' changes, the decimal places into the spin
  // box, the state files into the first activation's restore; the saves take
  // the calculator's values.
  FormBounds LoadSettings(Calculator& calc) const {
    const FormSettings settings = LoadFormSettings(where_);
    calc.RestoreControls(settings.controls);
    return settings.bounds;
  }
  void ReadParm(Calculator& calc) const {
    if (const auto places = ReadParmFile(where_)) calc.SetDecimalPlaces(*places);
  }
  void RestoreState(Calculator& calc) const {
    calc.RestoreState([this](StateFile file) { return ReadStateFile(file, where_); });
  }
  bool SaveSettings(const Calculator& calc, const FormBounds& bounds) const {
    return SaveFormSettings(calc.ControlsToSave(), bounds, where_);
  }
  bool SaveState(const Calculator& calc) const { return SaveStateFiles(calc.StateToSave(), where_); }

  // Adds a line at the tape's end, as the user can by hand.
  static void AppendToTape(Calculator& calc, std::string line) {
    calc.TapeEdited(calc.state().tape.Lines().size(), 0, {std::move(line)});
  }

  QTemporaryDir root_;
  FileLocations where_;
};

}  // namespace ovalith::test
