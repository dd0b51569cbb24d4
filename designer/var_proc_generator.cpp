#include "designer/var_proc_generator.h"

#include <string>

bool ProcFile::create(std::string_view path) {
  close();
  // Scratch files under fixed names: made anew, never through a link planted there.
  bool ok = file_.createFresh(path);
  note(ok);
  return ok;
}

bool ProcFile::append(std::string_view path) {
  close();
  bool ok = file_.openAppend(path);
  note(ok);
  return ok;
}

void ProcFile::close() {
  if (file_.isOpen()) note(file_.close());
}

void ProcFile::line(std::string_view text) {
  if (!file_.isOpen()) {
    if (firstError == 0) firstError = dos_error::FileNotOpen;
    return;
  }
  std::string bytes(text);
  bytes += "\r\n";
  note(file_.write(bytes));
}

void ProcFile::note(bool ok) {
  if (!ok && firstError == 0) firstError = dos_.lastResult != 0 ? dos_.lastResult : dos_error::DiskWriteError;
}

char varPrefix(uint8_t alias) {
  if (alias >= 1 && alias <= 10) return static_cast<char>('a' + alias - 1);
  return 'a';
}

std::string_view varProcStem(int kind) {
  switch (kind) {
    case 1: return "DECVARS";
    case 2: return "INITVARS";
    case 3: return "SETVARS";
    case 4: return "REPLVARS";
    case 5: return "RELVARS";
    default: return "";
  }
}

namespace {

// The initial value by the type letter as stored: no case folding, so 'c' and 'n' fall to
// the default like 'L' does.
std::string initValue(const LayoutField& f) {
  switch (f.type) {
    case 'N':
    case 'F': return "0";
    case 'D': return "DATE()";
    case 'M': return "SPACE(1)";
    default: return "SPACE(" + std::to_string(f.width) + ")";
  }
}

}  // namespace

std::string varLine(const LayoutField& field, int kind) {
  const std::string p(1, varPrefix(field.alias));
  const std::string name = field.name.str();
  switch (kind) {
    case 1: return "    PUBLIC " + p + name;
    case 2: return "   " + p + name + " = " + initValue(field);
    case 3: return "    " + p + name + " = " + p + "->" + name;
    case 4: return "    REPLACE " + p + "->" + name + " WITH " + p + name;
    case 5: return "    RELEASE " + p + name;
    default: return "";
  }
}

void writeVarLine(VarProcContext& ctx, int i, int kind) {
  if (kind < 1 || kind > 5 || i < 1 || i > kMaxFields) return;
  ctx.out.line(varLine(ctx.layout.fields[i], kind));
}

void generateVarProcs(VarProcContext& ctx, int kind) {
  const std::string stem(varProcStem(kind));
  const Layout& L = ctx.layout;
  if (stem.empty() || L.screenCount == 0) return;
  for (int s = 1; s <= L.screenCount; ++s) {
    if (ctx.procFilePerScreen && ctx.openProcFile) ctx.openProcFile(s);
    bool any = false;
    for (int i = 1; i <= L.fieldCount && i <= kMaxFields; ++i) {
      if (L.fields[i].screen != s) continue;
      if (!any) {
        ctx.out.line("");
        ctx.out.line(" PROCEDURE " + stem + std::to_string(s));
        any = true;
      }
      writeVarLine(ctx, i, kind);
    }
    if (any) ctx.out.line(" RETURN");
    ctx.out.line("");
    if (ctx.procFilePerScreen) ctx.out.close();
  }
}
