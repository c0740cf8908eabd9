// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

namespace ovalith {

// Where the program's files live: "tape.hxx", "memory.hxx" and the settings
// file beside the executable, "parm.hxx" in the current directory, and the
// per-user folder that takes a file when its usual folder cannot be written.
struct FileLocations {
  QString programDir;
  QString currentDir;
  // The per-user base folder; empty when there is none.
  QString userDir;
  // The per-user state folder, which holds the journal of a running session;
  // empty when there is none (the journal then lies beside the program's files).
  QString stateDir;

  // The running program's places (QCoreApplication must exist).
  static FileLocations ForRunningProgram();

  // The places of a program in `appDir`. An installed program (in /usr, /bin,
  // /sbin or /opt) keeps its files out of the system's folders even where it
  // could write there, as root can: they live in its per-user folder, and
  // "parm.hxx" in the per-user base folder instead of `currentDir`. A copy
  // elsewhere keeps `currentDir`. Without a per-user folder both stay.
  static FileLocations For(const QString& appDir, const QString& currentDir, const QString& userDir);

  // "Ovalith" in the user's data folder: $XDG_DATA_HOME, or ~/.local/share.
  // Only absolute paths count; without one there is no per-user folder.
  static QString UserFolderFrom(const QString& xdgDataHome, const QString& home);
  // "Ovalith" in the user's state folder: $XDG_STATE_HOME, or ~/.local/state.
  static QString StateFolderFrom(const QString& xdgStateHome, const QString& home);

  // The per-user folder for the files of `dir`: a folder of its own inside
  // userDir, named after `dir`, so copies of the program in different
  // folders never read or replace each other's files. Empty without userDir.
  QString FallbackFor(const QString& dir) const;

  // "<last name>-<16 hex digits of the path's SHA-256>": a short, readable
  // name that differs from folder to folder. A folder reached through links
  // counts as the folder itself. The hash is taken of the path's bytes, so
  // names that are no valid text still differ.
  static QString FolderKey(const QString& dir);

  // A folder's path given as bytes, in a form that reaches that very folder:
  // the text of the bytes where it gives them back exactly (valid UTF-8);
  // otherwise the folder is opened, for the life of the program, and named
  // "/proc/self/fd/<number>", since a decoded name would name another folder
  // (one that a save would create). Empty when the folder cannot be opened.
  static QString FolderFromBytes(const QByteArray& path);
};

}  // namespace ovalith
