#pragma once
// Replacing a whole file safely; below VkCommon, so the settings files use it too.
#include <functional>
#include <string>

enum class ReplaceResult
{
    Written,
    Failed,      // nothing changed; errno tells why
    TempReplaced // the temporary file was swapped for another before its rename: left alone
};

// Replaces the file at path (UTF-8) by data: written to a new file of an unguessable name beside
// it, flushed to disk and renamed over it, so a reader sees the old file or the new one, never
// half of one, and a failed write leaves the old one as it was and no temporary file behind. A
// link at path is replaced, never written through. The new file keeps the permission bits of the
// regular file it replaces (one the player closed to others stays closed); otherwise it is 0666
// under the umask. beforeRename (a test's) is called with the temporary file's name just before
// the check that the name still holds the file written.
ReplaceResult ReplaceFileContents(const std::string& path, const std::string& data,
                                  const std::function<void(const std::string& tempPath)>& beforeRename = nullptr);
