#pragma once
// The variable procedures: for every screen, DECVARS, INITVARS, SETVARS, REPLVARS and RELVARS
// declare, initialise, load, store and release one memory variable per field ('aNAME' for
// the field NAME of the first database; var_names.h gives the names, field_kinds.h the
// initial values and which kinds are stored).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/layout.h"
#include "platform/dos/dos.h"

// The procedure output file. Lines end in CR LF; a write that fails is not reported here,
// the first failing result is kept in firstError.
class ProcFile {
 public:
  explicit ProcFile(Dos& dos) : file_(dos) {}
  bool create(std::string_view path);
  bool append(std::string_view path);  // an existing file, written at its end
  void close();
  bool isOpen() const { return file_.isOpen(); }
  void line(std::string_view text);
  DosResult firstError = DosResult::Ok;

 private:
  void note(bool ok);
  DosFile file_;
};

struct VarProcContext {
  const Layout& layout;
  bool procFilePerScreen = false;
  ProcFile& out;
  // With procFilePerScreen: leaves `out` open for writing the procedures of screen s.
  std::function<void(int screen)> openProcFile;
  // The variable of each field (memoryVariableNames); filled by the generator when empty.
  std::vector<std::string> names;
};

// Writes the procedures of one kind (1 DECVARS ... 5 RELVARS) for screens 1..screenCount.
void generateVarProcs(VarProcContext& ctx, int kind);
// The line of field i for that kind; nothing for a kind outside 1..5.
void writeVarLine(VarProcContext& ctx, int i, int kind);
// The line itself for the variable `var` ("" for a kind outside 1..5, and for REPLVARS of a
// field its kind never stores).
std::string varLine(const LayoutField& field, int kind, const std::string& var);
// The same with the variable the field would have alone in a layout.
std::string varLine(const LayoutField& field, int kind);
// Prefix letter of a database: alias 1..26 give 'a'..'z', anything else 'a'.
char varPrefix(uint8_t alias);
// "DECVARS" ... "RELVARS"; "" for a kind outside 1..5.
std::string_view varProcStem(int kind);
