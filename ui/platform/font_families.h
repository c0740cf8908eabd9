// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace ovalith {

// The window names its typefaces by their usual names (Verdana, Tahoma,
// Arial, Courier New, ...). Where such a face is not installed, a
// chosen installed face stands in for it (DejaVu for Verdana and Tahoma,
// Liberation for Arial and Courier). Asking for the stand-in by its own name
// gives the same face fontconfig would substitute, without the font database
// first searching every installed font for a family that is not there.
//
// Returns the family to ask for: the face itself where it is installed, else
// its stand-in where that is installed, else the name as given, so that
// fontconfig chooses.
QString InstalledFamily(const char* family);

}  // namespace ovalith
