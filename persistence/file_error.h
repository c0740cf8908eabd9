// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>

namespace ovalith {

// A state file that is there but cannot be read (no permission, not a
// regular file, past the size cap, not a value). The window catches it where
// it reads its files: that file's part of the restore is skipped and the rest
// goes on; it is never the calculator's error.
class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace ovalith
