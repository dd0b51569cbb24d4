#pragma once
// Where unsaved work goes when a hangup or termination ends a program: beside the file, as
// NAME.save (NAME.save.1 ... .9 when that name is taken), never over the file itself nor over
// the work an earlier end left.
#include <string>

#include "platform/dos/dos.h"

// The first free emergency name for `name`; "" when all are taken.
std::string emergencyFileName(const Dos& dos, const std::string& name);
// The emergency file an earlier end left for `name` (the first that exists), or "".
std::string emergencyFileLeft(const Dos& dos, const std::string& name);
