// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/font_families.h"

#include <QFontDatabase>
#include <QSet>

#include <array>
#include <cstring>
#include <iterator>

namespace ovalith {

namespace {

struct StandIn {
  const char* family;
  const char* standIn;
};

// Tahoma is Verdana narrowed, as DejaVu Sans Condensed is DejaVu Sans:
// "ENTER" and "Quit" then fit their keys.
constexpr StandIn kStandIns[] = {
    {"Verdana", "DejaVu Sans"},       {"Tahoma", "DejaVu Sans Condensed"},
    {"MS Sans Serif", "DejaVu Sans"}, {"Microsoft Sans Serif", "DejaVu Sans"},
    {"Arial", "Liberation Sans"},     {"Courier New", "Liberation Mono"},
    {"Courier", "Liberation Mono"},
};

// The installed families, read once from the font database. A family that
// more than one foundry makes is listed once for each, as "Family [Foundry]".
bool Installed(const QString& family) {
  static const QSet<QString> installed = [] {
    const QStringList families = QFontDatabase::families();
    QSet<QString> set;
    for (const QString& name : families) {
      const qsizetype foundry = name.indexOf(QLatin1String(" ["));
      set.insert((foundry < 0 ? name : name.left(foundry)).toCaseFolded());
    }
    return set;
  }();
  return installed.contains(family.toCaseFolded());
}

}  // namespace

QString InstalledFamily(const char* family) {
  // Each answer holds for the whole run, and the refresh after every key
  // asks again: it is worked out once.
  static std::array<QString, std::size(kStandIns)> chosen;
  for (size_t i = 0; i < std::size(kStandIns); ++i) {
    if (std::strcmp(kStandIns[i].family, family) != 0) continue;
    if (chosen[i].isEmpty()) {
      const QString asked = QString::fromLatin1(family);
      const QString standIn = QString::fromLatin1(kStandIns[i].standIn);
      chosen[i] = Installed(asked) || !Installed(standIn) ? asked : standIn;
    }
    return chosen[i];
  }
  return QString::fromLatin1(family);
}

}  // namespace ovalith
