#pragma once
// File names between the host and the screen. The programs show and edit CP437 characters;
// Linux keeps names as UTF-8 bytes. A name is shown as the characters its UTF-8 bytes stand
// for (a byte that is not UTF-8 is shown as the CP437 character it is), and a typed name goes
// to the host as UTF-8, as text files already do.
#include <string>
#include <string_view>

namespace file_names {

// Host bytes to CP437 text for the screen. A character CP437 has no place for shows as "?".
std::string forScreen(std::string_view hostName);
// CP437 text as typed to host bytes: characters beyond ASCII become UTF-8.
std::string forHost(std::string_view screenText);

}  // namespace file_names
