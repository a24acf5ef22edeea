// Writing a whole file so that a failure never costs the file it replaces: the bytes go to a new
// file in the target's directory, unnamed where the system allows it (so that a killed save
// leaves nothing) or created exclusively under a short name no file has (never through an
// existing name or a planted link), flushed to the disk and put in the target's place only once
// complete. The temporary's name does not depend on the target's, so any name the directory
// allows can be written. Document saving, the values export, the command-line outputs and the chart
// files all write through here.
#pragma once

#include <string>
#include <string_view>

namespace doc {

struct FileResult {
    bool Ok = true;
    std::string Message;  // what went wrong, naming the file or the field; empty on success

    explicit operator bool() const { return Ok; }
};

// Writes bytes to the file path names. On failure Message names that file and the reason
// ("Cannot create <path>: <reason>.", "Cannot write ...", "Cannot replace ..."), the new file is
// removed and any earlier file is left as it was. A target that is a link has the file it names
// replaced (the link stays); a replaced file keeps its access rights. A target that exists and
// is not a regular file (a device, a pipe) is written in place, since renaming over it would
// replace the device itself.
FileResult WriteFileSafely(const std::string& path, std::string_view bytes);

}  // namespace doc
