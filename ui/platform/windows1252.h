// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace ovalith {

// The calculator's texts are single-byte Windows-1252; widgets hold QString.
// These are the only conversions between the two.
QString FromWindows1252(std::string_view bytes);
// Characters that Windows-1252 lacks become '?'.
std::string ToWindows1252(const QString& text);

}  // namespace ovalith
