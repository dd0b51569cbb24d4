// Every writing program on a real file system: a disk full to the last byte, a private file,
// a file reached through a symbolic link, and two converter runs at once over one directory.
#include <fcntl.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>

#include "tests/faults/operations.h"
#include "tests/support/test_files.h"

// Takes the operations from `everyWriter` through a full disk, a restricted file mode and a
// symbolic link. Each gets its starting files in a new scratch directory, runs once, and has the
// files on disk compared with what it started from. The hook passed in holds no faults, so a
// failure comes from the file system itself. The last two tests instead start two converter
// processes in one directory and look at the backups once both have ended.
extern char** environ;

namespace {

using namespace faults;

// Each writer over a file that exists; its first `writes` entry is the file it replaces.
std::vector<Operation> everyWriter() {
  // `dbfFiles` has no FIELDS.TXT, so an old list is added. The tests look up the target with
  // `op.before.at(...)`, which throws for a file that is not there beforehand.
  Files withList = dbfFiles();
  withList["FIELDS.TXT"] = "OLD->LIST C 10 0\r\n";
  return {
      kovar("kovar save as", {{"OLD.SLF", oldLayout()}, {"OLD.BAK", "older"}}, "OLD.SLF",
            [](HeadlessBackend& b) {
              b.type("fa").key(k::ctrl('Y')).type("OLD.SLF").key(k::Enter).type("y");
            }),
      kovar("kovar save version 1", {{"OLD.SL1", "old version one"}}, "OLD.SL1",
            [](HeadlessBackend& b) {
              b.type("fv").key(k::ctrl('Y')).type("OLD.SL1").key(k::Enter).type("y");
            }),
      kovar("kovar procedures", {{"VARS.PRG", "* old procedures\r\n"}}, "VARS.PRG",
            [](HeadlessBackend& b) {
              b.type("fg").key(k::ctrl('Y')).type("VARS.PRG").key(k::Enter).type("y");
            }),
      kovar("kovar screen code", {{"SCREENS.PRG", "* old code\r\n"}}, "SCREENS.PRG",
            [](HeadlessBackend& b) {
              b.type("fc").key(k::ctrl('Y')).type("SCREENS.PRG").key(k::Enter).type("y");
            }),
      kovarSaveSettings(),
      tavire("T.TXT", {{"T.TXT", "first line\r\n"}, {"T.BAK", "older text\r\n"}}),
      quendir("quendir A.SLF", {"A.SLF"}, {{"A.SLF", layoutV1()}}, {"A.SLF", "A.BAK"}),
      quendir("quendir A.SLF B.SLF", {"A.SLF", "B.SLF"},
              {{"A.SLF", layoutV1()}, {"B.SLF", layoutV2()}}, {"B.SLF"}),
      balimor("balimor A", {"A"}, {{"A.SET", setupV1(834, "SMITH")}}, {"A.SET", "A.BAK"}),
      balimor("balimor A.SET B.SET", {"A.SET", "B.SET"},
              {{"A.SET", setupV1(834)}, {"B.SET", setupV2()}}, {"B.SET"}),
      nostrim("nostrim over an old list", withList),
  };
}

// A small tmpfs over a scratch directory, for as long as the object lives.
class SmallDisk {
 public:
  explicit SmallDisk(const ScratchDir& dir) : dir_(dir.path()) {
    // The mount hides whatever the directory already held, so files have to be put in after this.
    // Without root, or when the mount fails, `mounted_` stays false and the destructor unmounts
    // nothing.
    mounted_ =
        geteuid() == 0 && ::mount("tmpfs", dir_.c_str(), "tmpfs", 0, "size=256k,mode=0777") == 0;
  }
  ~SmallDisk() {
    // MNT_DETACH takes the mount off the tree even if something in it is still open, where a plain
    // unmount would fail as busy.
    if (mounted_) ::umount2(dir_.c_str(), MNT_DETACH);
  }
  bool mounted() const { return mounted_; }
  // Writes a filler file until not one more byte fits.
  void fill() const {
    const int fd = ::open((dir_ / "FILLER").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::string chunk(65536, 'f');
    // The sizes run 65536, 32768 and so on down to 1. A short write ends the inner loop but its
    // bytes stay in the file, and the smaller sizes then use up what remains.
    for (size_t n = chunk.size(); n > 0; n /= 2)
      while (::write(fd, chunk.data(), n) == static_cast<ssize_t>(n)) {
      }
    ::close(fd);
  }

 private:
  fs::path dir_;
  bool mounted_ = false;
};

// The names in a directory, hidden ones too.
std::set<std::string> namesIn(const fs::path& dir) {
  std::set<std::string> out;
  // The iterator leaves out "." and "..", so a name starting with a dot is a real entry, which the
  // callers count as a leftover scratch file.
  for (const auto& e : fs::directory_iterator(dir)) out.insert(e.path().filename().string());
  return out;
}

TEST(RealDisk, AFullDiskChangesNoFileAndIsTold) {
  {
    ScratchDir probe;
    // The temporary disk is unmounted again at the end of this condition, and the skip leaves the
    // whole test.
    if (!SmallDisk(probe).mounted()) GTEST_SKIP() << "no tmpfs can be mounted here (needs root)";
  }
  for (const Operation& op : everyWriter()) {
    ScratchDir dir;
    // Declared after `dir`, so it is destroyed first and the mount is gone before the directory's
    // own destructor runs.
    SmallDisk disk(dir);
    ASSERT_TRUE(disk.mounted());
    putFiles(dir, op.before);
    // Filling comes after `putFiles`, or the starting files would not fit.
    disk.fill();
    FaultHook none({});
    const std::string told = op.run(dir, none);
    EXPECT_TRUE(op.saysFailed(told)) << op.name << ": a full disk was not told:\n" << told;
    for (const auto& [name, bytes] : op.before)
      EXPECT_EQ(testkit::readFile(fs::path(dir.path()) / name), bytes)
          << op.name << ": " << name << " changed";
    // Nothing else but copies of the old files (a converter's backup) and no scratch file.
    std::set<std::string> olds;
    for (const auto& [name, bytes] : op.before) olds.insert(bytes);
    for (const std::string& name : namesIn(dir.path())) {
      if (op.before.count(name) || name == "FILLER") continue;
      EXPECT_NE(name[0], '.') << op.name << ": scratch file " << name << " left";
      const bool isKovarsOwn = name == "SETNAME.NAM" || name == "DBFiles.tmp";
      // A new file passes only if its bytes equal one of the starting files: for "quendir A.SLF",
      // an A.BAK with the complete old layout is accepted, a cut-off one is not.
      EXPECT_TRUE(isKovarsOwn || olds.count(testkit::readFile(fs::path(dir.path()) / name)))
          << op.name << ": new file " << name;
    }
  }
}

TEST(RealDisk, APrivateFileStaysPrivate) {
  for (const Operation& op : everyWriter()) {
    ScratchDir dir;
    putFiles(dir, op.before);
    const std::string target = op.writes.front();
    // Set after the file is written and before the run, so a writer that puts a new file in its
    // place must carry the mode over.
    ASSERT_EQ(::chmod(dir.file(target).c_str(), 0600), 0);
    FaultHook none({});
    const std::string told = op.run(dir, none);
    ASSERT_FALSE(op.saysFailed(told)) << op.name << ":\n" << told;
    struct stat st;
    ASSERT_EQ(::stat(dir.file(target).c_str(), &st), 0) << op.name;
    EXPECT_EQ(st.st_mode & 0777, 0600u) << op.name << ": " << target;
    // An untouched file would also still be 0600, so the contents must have changed for the mode
    // check to mean anything.
    EXPECT_NE(testkit::readFile(dir.file(target)), op.before.at(target))
        << op.name << ": not written";
  }
}

TEST(RealDisk, ASymbolicLinkIsWrittenThrough) {
  for (const Operation& op : everyWriter()) {
    // An ordinary run without the link gives the expected bytes, so a writer's output must not
    // vary between runs.
    const Outcome clean = runOnce(op, {});
    ScratchDir dir;
    putFiles(dir, op.before);
    const std::string target = op.writes.front();
    fs::create_directory(fs::path(dir.path()) / "real");
    fs::rename(fs::path(dir.path()) / target, fs::path(dir.path()) / "real" / target);
    // A relative link target is resolved from the link's own directory, not the current one. The
    // rename before it frees the name, as creating a link over an existing entry throws.
    fs::create_symlink(fs::path("real") / target, fs::path(dir.path()) / target);
    FaultHook none({});
    const std::string told = op.run(dir, none);
    ASSERT_FALSE(op.saysFailed(told)) << op.name << ":\n" << told;
    // `is_symlink` looks at the entry itself; a writer that renames its new file over the name
    // would leave a regular file here.
    EXPECT_TRUE(fs::is_symlink(fs::path(dir.path()) / target))
        << op.name << ": the link was replaced";
    EXPECT_EQ(testkit::readFile(fs::path(dir.path()) / "real" / target), clean.after.at(target))
        << op.name;
    // A backup made holds the old contents, not a way to the new ones.
    for (const char* ext : {".BAK", ".PBK"}) {
      const fs::path bak = fs::path(dir.path()) / bakOf(target, ext);
      if (fs::exists(bak) && bakOf(target, ext) != target) {
        // For "kovar save as", OLD.BAK must now hold the former OLD.SLF, not the "older" it
        // started with. A backup made by renaming the link would read as the new contents and
        // fail.
        EXPECT_EQ(testkit::readFile(bak), op.before.at(target))
            << op.name << ": " << bak.filename();
      }
    }
  }
}

// Two runs of a converter over one directory at once: every original ends in its backup.
void twoRunsAtOnce(const char* program, const char* ext, const std::string& original) {
  ScratchDir dir;
  Files many;
  for (int i = 0; i < 300; ++i) many["F" + std::to_string(i) + ext] = original;
  putFiles(dir, many);
  const std::string exe = std::string(SUITE_BIN_DIR) + "/" + program;
  std::vector<pid_t> runs;
  for (int r = 0; r < 2; ++r) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // A child inherits the current directory at the moment it is spawned, so this must be in place
    // before `posix_spawn`.
    testkit::CurrentDir in(dir.path());
    char* argv[] = {const_cast<char*>(program), const_cast<char*>("ALL"), nullptr};
    pid_t pid = 0;
    // `posix_spawn` returns the error number itself rather than -1, hence the comparison with 0.
    ASSERT_EQ(posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv, environ), 0) << exe;
    posix_spawn_file_actions_destroy(&actions);
    runs.push_back(pid);
  }
  // Waiting starts only after both are spawned; a wait inside the loop above would run them one
  // after the other.
  for (pid_t pid : runs) {
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << program;
  }
  int lost = 0;
  for (const auto& [name, bytes] : many) {
    const std::string bak = bakOf(name);
    // If the second run backed up an already converted F7.SLF, F7.BAK would hold converted bytes
    // and count as lost. A file still equal to the original counts too, since neither run
    // converted it.
    if (testkit::readFile(dir.file(bak)) != original ||
        testkit::readFile(dir.file(name)) == original)
      ++lost;
  }
  EXPECT_EQ(lost, 0) << program << ": originals lost";
  for (const std::string& name : namesIn(dir.path()))
    EXPECT_NE(name[0], '.') << program << ": " << name << " left";
}

TEST(RealDisk, TwoQuendirRunsAtOnceKeepEveryOriginal) {
  twoRunsAtOnce("quendir", ".SLF", layoutV1());
}

TEST(RealDisk, TwoBalimorRunsAtOnceKeepEveryOriginal) {
  // With an author the image grows from 834 to 855 bytes: the length 5 at offset 834, then SMITH.
  twoRunsAtOnce("balimor", ".SET", setupV1(834, "SMITH"));
}

}  // namespace
