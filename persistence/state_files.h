#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "persistence/file_locations.h"

namespace ovalith {

class Calculator;

// The decimal places that the first 10 bytes of a "parm.hxx" give, or nothing
// for a short file or a pattern that is no number.
std::optional<int> DecimalPlacesFromParm(std::string_view bytes);

// "parm.hxx" for a number of decimal places: one 10-byte x87 value.
std::string ParmBytes(int places);

// Reads the decimal places from "parm.hxx" into the spin box (its change
// handler runs when the value changes). Throws CalcError on a short or
// unreadable file, which ends the creation handler there.
void ReadParmFile(Calculator& calc, const FileLocations& where);

// The first activation's restore: options, tape, register list, register
// values, then FirstActivation <- false. Throws on an unreadable file and then
// leaves FirstActivation set, so the next activation tries again. Moving the
// tape's caret to its end is the window's part.
void RunStateRestore(Calculator& calc, const FileLocations& where);

// Writes "tape.hxx", "memory.hxx" and "parm.hxx", in this order; each file is
// replaced atomically. Returns false if a file could not be written anywhere.
bool SaveStateFiles(const Calculator& calc, const FileLocations& where);

}  // namespace ovalith
