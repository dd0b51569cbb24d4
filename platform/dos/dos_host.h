#pragma once
// Host-side helpers shared by the DOS service files: errno to DOS codes, attributes from
// the host's status, DOS packed time. Not part of the services' public face.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/dos/dos_result.h"
#include "platform/dos/host_files.h"

namespace dos_host {

// DOS code for a failed host call on hostPath. ENOENT becomes 3 when the directory part
// is missing, else 2. `writing` maps a full disk to 101.
DosResult errorFromErrno(HostFiles& files, int err, const std::string& hostPath,
                         bool writing = false);
// The same without noting the errno for describe().
DosResult dosCodeOf(HostFiles& files, int err, const std::string& hostPath, bool writing = false);
// Forgets the errno noted last: a failure made without one (an injected fault) is told by its
// code alone, not by an older errno that happened to give the same code.
void forgetErrno();

// Directory part of a host path ("." when there is none), without a trailing "/".
std::string parentOf(const std::string& hostPath);
// Last component of a host path.
std::string baseOf(const std::string& hostPath);

// A program's name as the host knows it: "TAVIRE.EXE" -> "tavire".
std::string programBaseName(std::string_view name);

bool isDirectory(HostFiles& files, const std::string& hostPath);

// DOS attribute byte of an entry named `name` (dot files are hidden) at hostPath.
uint8_t attributesOf(HostFiles& files, const std::string& name, const HostStat& st,
                     const std::string& hostPath);

uint32_t packedTime(int64_t t);

}  // namespace dos_host
