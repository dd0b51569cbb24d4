#pragma once
// The viewer's command line:
//   MOLVEN <showindex> <topicno> <helpfile> [SILENT] [<colours>]   showindex TRUE/FALSE/NOESC
//   MOLVEN <helpfile> [<topicno>]
#include <string>
#include <vector>

// The highest topic number a help file can hold (helpc's limit too).
inline constexpr long kMaxTopicNumber = 65535;

struct MolvenOptions {
  bool usage = false;      // "/?" or a topic number out of range: show the usage text only
  bool badTopic = false;   // the usage came from a topic number out of range
  bool indexFirst = true;  // TRUE and the second form
  bool noEsc = false;      // Esc in a topic ends the viewer
  int topic = 1;
  std::string fileName = "MOLVEN.HLP";
  bool silent = false;
  std::string colours;  // the colour parameter, up to 15 characters
};

MolvenOptions parseMolvenArgs(const std::vector<std::string>& args);

// The usage text, one line per entry.
std::vector<std::string> molvenUsageLines();
