#pragma once
// Where the viewer finds its help file: as named (the current directory for a bare name),
// then in the program's own directory, then in each directory of PATH.
#include <string>

#include "platform/dos/dos.h"

// The path of the first existing file, or "" when the name is found nowhere.
std::string locateHelpFile(const Dos& dos, const std::string& name);

// The name the viewer uses: as given when it is found somewhere or has a dot; otherwise the
// name with ".HLP" added. Empty when a name without a dot is found nowhere, with or
// without the extension.
std::string resolveHelpFileName(const Dos& dos, const std::string& name);
