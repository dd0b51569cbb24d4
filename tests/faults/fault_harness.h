#pragma once
// Runs one file operation again and again, with the N-th file step failing each time (or,
// for a full disk, every write from the N-th on), and checks what the run left: the old
// contents of every file are still there (in the file or in its ".BAK"), and a run that did
// not reach the result of a clean run said so.
#include <gtest/gtest.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/dos/dos.h"
#include "tests/support/scratch_dir.h"

namespace faults {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;  // file name -> bytes

inline const char* opName(DosOp op) {
  switch (op) {
    case DosOp::Create: return "create";
    case DosOp::Open: return "open";
    case DosOp::Read: return "read";
    case DosOp::Write: return "write";
    case DosOp::Close: return "close";
    case DosOp::Delete: return "delete";
    case DosOp::Rename: return "rename";
    case DosOp::MakeDir: return "mkdir";
    case DosOp::Copy: return "copy";
    case DosOp::Link: return "link";
    case DosOp::Flush: return "flush";
    case DosOp::Lock: return "lock";
    case DosOp::Attributes: return "attributes";
  }
  return "?";
}

// The steps that change the disk or guard a change; reads are not what loses data.
inline bool changesDisk(DosOp op) {
  return op != DosOp::Open && op != DosOp::Read;
}

// The steps a full disk makes fail.
inline bool needsRoom(DosOp op) {
  return op == DosOp::Write || op == DosOp::Close || op == DosOp::Copy || op == DosOp::Flush ||
         op == DosOp::Link;
}

inline DosResult errorFor(DosOp op) {
  return needsRoom(op) ? DosResult::DiskWriteError : DosResult::AccessDenied;
}

// What one run is made to suffer.
struct Fault {
  int step = 0;           // 1-based among the counted steps; 0: none
  bool diskFull = false;  // from that step on every step that needs room fails
  bool reads = false;     // count and fail the opens and reads instead
};

// Counts the disk-changing steps of a run and fails the chosen ones.
class FaultHook {
 public:
  explicit FaultHook(Fault f) : fault_(f) {}
  void install(Dos& dos) {
    dos.fault = [this](DosOp op, const std::string& path) { return onStep(op, path); };
  }
  int steps() const { return count_; }
  bool fired() const { return fired_; }
  const std::string& firedAt() const { return firedAt_; }

 private:
  DosResult onStep(DosOp op, const std::string& path) {
    const bool reading = op == DosOp::Open || op == DosOp::Read;
    if (fault_.reads ? !reading : !changesDisk(op)) return DosResult::Ok;
    ++count_;
    if (fault_.step == 0 || count_ < fault_.step) return DosResult::Ok;
    const bool hit = fault_.diskFull ? needsRoom(op) : count_ == fault_.step;
    if (!hit) return DosResult::Ok;
    if (!fired_) firedAt_ = std::string(opName(op)) + " " + fs::path(path).filename().string();
    fired_ = true;
    return reading ? DosResult::DiskReadError : errorFor(op);
  }
  Fault fault_;
  int count_ = 0;
  bool fired_ = false;
  std::string firedAt_;
};

// A scratch directory, made fresh for each run.
using testkit::ScratchDir;

// The stem of a name: "OLD.SLF" -> "OLD".
inline std::string stemOf(const std::string& name) {
  return name.substr(0, name.rfind('.'));
}

// A backup among the files (.BAK, .PBK) is one an earlier run made of the one other file of
// its stem: it carries that run's mark, so a save may take its place.
inline void putFiles(const ScratchDir& dir, const Files& files) {
  for (const auto& [name, bytes] : files) dir.write(name, bytes);
  for (const auto& [name, bytes] : files) {
    if (!name.ends_with(".BAK") && !name.ends_with(".PBK")) continue;
    std::vector<std::string> of;
    for (const auto& [other, unused] : files)
      if (other != name && stemOf(other) == stemOf(name) && !other.ends_with(".BAK"))
        of.push_back(other);
    if (of.size() == 1)
      ::setxattr(dir.file(name).c_str(), "user.kovar.backup-of", of[0].data(), of[0].size(), 0);
  }
}

// The regular files of the directory and their bytes.
inline Files readFiles(const ScratchDir& dir) {
  Files out;
  for (const auto& e : fs::directory_iterator(dir.path()))
    if (e.is_regular_file())
      out[e.path().filename().string()] = dir.read(e.path().filename().string());
  return out;
}

// A backup of the same base name: ".BAK", or ".PBK" for generated procedures and screen code.
inline std::string bakOf(const std::string& name, const char* ext = ".BAK") {
  const size_t dot = name.rfind('.');
  return (dot == std::string::npos ? name : name.substr(0, dot)) + ext;
}

// One operation to prove: the files it starts from, how it runs, and how it tells of a failure.
struct Operation {
  std::string name;
  Files before;
  // Runs the operation in `dir` with the hook installed on the platform's DOS; returns what
  // the user was told (report lines, message texts, screen rows).
  std::function<std::string(ScratchDir& dir, FaultHook& hook)> run;
  // True when `told` tells the user that the operation failed.
  std::function<bool(const std::string& told)> saysFailed;
  // A save that makes a new backup gives up the old one by design.
  bool backupsReplaced = false;
  // Files a clean run must write (so the proof is about a run that did its work).
  std::vector<std::string> writes;
  // Files made anew from others on every run (a field list from DBF headers): when one of
  // their sources cannot be read, the run may leave them out, as long as it says so.
  std::vector<std::string> derived;
};

struct Outcome {
  Files after;
  std::string told;
  bool fired = false;
  std::string firedAt;
  int steps = 0;
};

inline Outcome runOnce(const Operation& op, Fault fault) {
  ScratchDir dir{"faults"};
  putFiles(dir, op.before);
  FaultHook hook(fault);
  Outcome o;
  o.told = op.run(dir, hook);
  o.after = readFiles(dir);
  o.fired = hook.fired();
  o.firedAt = hook.firedAt();
  o.steps = hook.steps();
  return o;
}

// Every file's old contents are still there: unchanged, in its backup, or replaced by exactly
// what a clean run puts there.
inline void expectOldContentsKept(const Operation& op, const Outcome& clean, const Outcome& o,
                                  const std::string& where) {
  for (const auto& [name, bytes] : op.before) {
    const std::string ext = name.size() > 4 ? name.substr(name.size() - 4) : "";
    if ((ext == ".BAK" || ext == ".PBK") && op.backupsReplaced) continue;
    const auto now = o.after.find(name);
    const auto bak = o.after.find(bakOf(name));
    const auto pbk = o.after.find(bakOf(name, ".PBK"));
    const auto want = clean.after.find(name);
    const bool kept = now != o.after.end() && now->second == bytes;
    const bool backedUp = (bak != o.after.end() && bak->second == bytes) ||
                          (pbk != o.after.end() && pbk->second == bytes);
    const bool asClean =
        now != o.after.end() && want != clean.after.end() && now->second == want->second;
    EXPECT_TRUE(kept || backedUp || asClean)
        << where << ": the old contents of " << name << " are lost";
  }
}

// The whole proof for one operation: every step fails once, and the disk fills at every step.
// Failing reads lose nothing either (a file read only in part is never written back).
inline void proveNoDataLost(const Operation& op) {
  const Outcome clean = runOnce(op, {});
  ASSERT_GT(clean.steps, 0) << op.name << ": the operation changes nothing on disk";
  ASSERT_FALSE(op.saysFailed(clean.told)) << op.name << ": a clean run reports a failure:\n"
                                          << clean.told;
  for (const std::string& f : op.writes) {
    const auto now = clean.after.find(f);
    const auto was = op.before.find(f);
    ASSERT_TRUE(now != clean.after.end() && (was == op.before.end() || was->second != now->second))
        << op.name << ": a clean run does not write " << f << ". Told:\n"
        << clean.told;
  }
  for (int n = 1; n <= clean.steps; ++n) {
    for (bool full : {false, true}) {
      const Outcome o = runOnce(op, {n, full});
      const std::string where = op.name + ", " + (full ? "disk full from" : "failing") + " step " +
                                std::to_string(n) + " (" + o.firedAt + ")";
      expectOldContentsKept(op, clean, o, where);
      // A run that ended short of the clean result says so.
      bool asCleanRun = true;
      for (const auto& [name, bytes] : clean.after) {
        const auto now = o.after.find(name);
        if (now == o.after.end() || now->second != bytes) asCleanRun = false;
      }
      if (!asCleanRun) {
        EXPECT_TRUE(op.saysFailed(o.told)) << where << ": the result differs from a clean run and "
                                           << "nothing said so. Told:\n"
                                           << o.told;
      }
    }
  }
  const Outcome reading = runOnce(op, {0, false, true});
  for (int n = 1; n <= reading.steps; ++n) {
    const Outcome o = runOnce(op, {n, false, true});
    Operation judged = op;
    if (op.saysFailed(o.told))
      for (const std::string& f : op.derived) judged.before.erase(f);
    expectOldContentsKept(
        judged, clean, o,
        op.name + ", failing read step " + std::to_string(n) + " (" + o.firedAt + ")");
  }
}

}  // namespace faults
