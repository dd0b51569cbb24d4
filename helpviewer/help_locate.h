#pragma once
// Where the viewer finds its help file: as named (the current directory for a bare name),
// then in the program's own directory, then in the suite's data directory as installed beside
// it (share/kovar of the same prefix), then in each directory of PATH.
#include <string>

#include "platform/dos/dos.h"

// The path of the first existing file, or "" when the name is found nowhere.
std::string locateHelpFile(const Dos& dos, const std::string& name);

// The name the viewer uses. A name with a dot is used as given. A name without one gets
// ".HLP" when that file lies in any of the three places; otherwise it is used as given when
// it exists in the current directory. Empty when neither is found.
std::string resolveHelpFileName(const Dos& dos, const std::string& name);
