// The private directory of this process's side files (the curve result file, the search
// result and trace files, the group levels): created on first use, readable by its owner alone,
// removed with its files when the process ends, so that no two windows, processes or users
// read each other's files and the user's folders stay clean.
#pragma once

#include <QString>
#include <string>

namespace dialogs {

// The directory's absolute path; empty when no private directory could be created (the side
// files are then not written).
QString SideFileDirectory();

// The path of a side file of that name in the directory; empty when there is none.
std::string SideFilePath(const char* name);

}  // namespace dialogs
