#pragma once
// The words for a file operation's DOS result, for report lines that say why a file was
// passed over ("permission denied").
#include <string>

std::string dosErrorText(int dosResult);
