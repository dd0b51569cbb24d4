/*
 * Builds the xBase procedures that handle a layout's memory variables and writes them out as text
 * lines. generateVarProcs goes screen by screen; for each field there writeVarLine gets the text
 * from varLine and passes it to ProcFile. The variable names are kept in the context and worked
 * out from the whole layout at first use. Write errors do not stop the run, so the caller looks at
 * firstError after the last close.
 */
#include "designer/var_proc_generator.h"

#include <set>
#include <string>

#include "designer/field_kinds.h"
#include "designer/var_names.h"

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
  // A failing close counts as an error too. With nothing open this does nothing, so create and
  // append can call it first in any state.
  if (file_.isOpen()) note(file_.close());
}

void ProcFile::line(std::string_view text) {
  if (!file_.isOpen()) {
    if (firstError == DosResult::Ok) firstError = DosResult::FileNotOpen;
    return;
  }
  std::string bytes(text);
  bytes += "\r\n";
  note(file_.write(bytes));
}

void ProcFile::note(bool ok) {
  // A later failure never replaces the first. When the file itself holds no error code,
  // DiskWriteError stands in, so a failure is not kept as Ok.
  if (!ok && firstError == DosResult::Ok)
    firstError = file_.result() != DosResult::Ok ? file_.result() : DosResult::DiskWriteError;
}

char varPrefix(uint8_t alias) {
  if (alias >= 1 && alias <= 26) return static_cast<char>('a' + alias - 1);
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

std::string varLine(const LayoutField& field, int kind, const std::string& var) {
  const FieldKind& k = fieldKind(field.type);
  switch (kind) {
    case 1: return "    PUBLIC " + var;
    case 2: return "   " + var + " = " + initialValue(k, field.width, field.decimals);
    case 3: return "    " + var + " = " + fieldReadExpr(field);
    case 4: {
      // Other kinds of field give an empty line, which writeVarLine drops; REPLVARS may then hold
      // just its heading and RETURN.
      const bool stored = k.access == FieldAccess::Get || k.access == FieldAccess::Memo;
      return stored ? "    " + fieldStoreStatement(field, var) : "";
    }
    case 5: return "    RELEASE " + var;
    default: return "";
  }
}

std::string varLine(const LayoutField& field, int kind) {
  return varLine(field, kind, baseVariableName(field));
}

namespace {

void ensureNames(VarProcContext& ctx) {
  // Entry 0 is unused, so 3 fields need 4 entries. Only the size is compared: names already filled
  // stay while the field count does not grow.
  if (ctx.names.size() < static_cast<size_t>(ctx.layout.fieldCount) + 1)
    ctx.names = memoryVariableNames(ctx.layout);
}

}  // namespace

void writeVarLine(VarProcContext& ctx, int i, int kind) {
  if (kind < 1 || kind > 5 || i < 1 || i > kMaxFields || i > ctx.layout.fieldCount) return;
  ensureNames(ctx);
  const std::string line = varLine(ctx.layout.fields[i], kind, ctx.names[static_cast<size_t>(i)]);
  if (!line.empty()) ctx.out.line(line);
}

void generateVarProcs(VarProcContext& ctx, int kind) {
  const std::string stem(varProcStem(kind));
  const Layout& L = ctx.layout;
  if (stem.empty() || L.screenCount == 0) return;
  ensureNames(ctx);
  for (int s = 1; s <= L.screenCount; ++s) {
    if (ctx.procFilePerScreen && ctx.openProcFile) ctx.openProcFile(s);
    bool any = false;
    std::set<std::string> done;  // a field standing twice on the screen has one line
    for (int i = 1; i <= L.fieldCount && i <= kMaxFields; ++i) {
      if (L.fields[i].screen != s) continue;
      if (!any) {
        ctx.out.line("");
        ctx.out.line(" PROCEDURE " + stem + std::to_string(s));
        any = true;
      }
      if (done.insert(ctx.names[static_cast<size_t>(i)]).second) writeVarLine(ctx, i, kind);
    }
    if (any) ctx.out.line(" RETURN");
    // Written for a screen without fields as well, where it is the whole output.
    ctx.out.line("");
    if (ctx.procFilePerScreen) ctx.out.close();
  }
}
