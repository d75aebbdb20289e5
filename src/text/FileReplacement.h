// Replacing a file by a newly written one so that the file's name holds a complete file at every
// moment, also when the process dies or the machine stops halfway: the old file keeps its name
// until the new one is renamed over it in one step.
#pragma once

#include <string>

namespace brimvale {

class FileReplacement {
  public:
    // Gives the file `target` the second name `backup`, which must not exist yet: a hard link,
    // or a copy where the file system refuses the link. False when neither worked.
    static bool KeepAsBackup(const std::string& target, const std::string& backup);
    // Copies the file `from` into a new file `to` and syncs it to the disk. False, with nothing
    // left under `to`, when it cannot be read or written.
    static bool CopyFile(const std::string& from, const std::string& to);
    // Renames the synced file `written` over `target` and syncs their folder, so the new name is
    // on the disk when this returns. 0, or the system's error number when the rename failed.
    static int MoveOver(const std::string& written, const std::string& target);
};

} // namespace brimvale
