// Files in shared and hostile places: links planted at backup and scratch names by another
// user, names that share a backup name, files with a second name or another owner, inputs
// that never end (pipes, /dev/zero, sparse 4 GiB files), odd names, and writers killed at
// every step, with the next run cleaning up.
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <set>

#include "designer/designer_state.h"
#include "platform/dos/memory_host_files.h"
#include "tests/faults/operations.h"
#include "tests/support/test_files.h"

extern char** environ;

namespace {

using namespace faults;

std::vector<std::string> namesIn(const std::string& dir) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

// --- Other users, where the test runs as root ---

// A throwaway user for this test process, removed at its end; none unless the test runs as
// root and useradd works.
class SecondUser {
 public:
  static const SecondUser& get(int which) {
    static SecondUser users[2] = {SecondUser(0), SecondUser(1)};
    return users[which];
  }
  bool ok() const { return ok_; }
  uid_t uid() const { return uid_; }
  gid_t gid() const { return gid_; }
  ~SecondUser() {
    if (ok_) spawnAndWait({"userdel", name_});
  }

 private:
  explicit SecondUser(int which)
      : name_("kvt" + std::to_string(::getpid()) + "x" + std::to_string(which)) {
    if (::geteuid() != 0 || spawnAndWait({"useradd", "-M", "-N", "-g", "nogroup", "-s",
                                          "/usr/sbin/nologin", name_}) != 0)
      return;
    const struct passwd* pw = ::getpwnam(name_.c_str());
    if (!pw) return;
    uid_ = pw->pw_uid;
    gid_ = pw->pw_gid;
    ok_ = true;
  }
  static int spawnAndWait(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int err = posix_spawnp(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (err != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string name_;
  uid_t uid_ = 0;
  gid_t gid_ = 0;
  bool ok_ = false;
};

// Runs `body` in a child process as `user`; true when it returned true.
bool asUser(const SecondUser& user, const std::function<bool()>& body) {
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    const bool ok = ::setgroups(0, nullptr) == 0 && ::setgid(user.gid()) == 0 &&
                    ::setuid(user.uid()) == 0 && body();
    _exit(ok ? 0 : 1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// --- Programs run as processes (the tools) ---

struct Ran {
  int status = -1;
  std::string out;
  bool timedOut = false;
};

// Runs a program of the build with its output caught, in `dir`; killed after `seconds`.
Ran runBinary(const std::string& dir, std::vector<std::string> args, int seconds = 10) {
  const std::string exe = std::string(SUITE_BIN_DIR) + "/" + args[0];
  const std::string outFile = dir + "/../" + fs::path(dir).filename().string() + ".out";
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  testkit::CurrentDir in(dir);
  pid_t pid = 0;
  Ran r;
  if (posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ) != 0) return r;
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  for (int waited = 0; waitpid(pid, &status, WNOHANG) == 0; waited += 10) {
    if (waited > seconds * 1000) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      r.timedOut = true;
      break;
    }
    usleep(10000);
  }
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = testkit::readFile(outFile);
  ::unlink(outFile.c_str());
  return r;
}

// --- Planted links ---

struct Planted {
  Operation op;
  std::vector<std::string> links;  // backup and scratch names a stranger puts a link at
};

std::vector<Planted> everyWriterWithItsNames() {
  Files withList = dbfFiles();
  return {
      {quendir("quendir A.SLF", {"A.SLF"}, {{"A.SLF", layoutV1()}}, {"A.SLF"}), {"A.BAK"}},
      {quendir("quendir A.SLF NEW.SLF (a new file)", {"A.SLF", "NEW.SLF"}, {{"A.SLF", layoutV1()}},
               {"NEW.SLF"}),
       {"NEW.BAK"}},
      {quendir("quendir A.SLF NEW.SLF (over a file)", {"A.SLF", "NEW.SLF"},
               {{"A.SLF", layoutV1()}, {"NEW.SLF", layoutV2()}}, {"NEW.SLF"}),
       {"NEW.BAK"}},
      {balimor("balimor A", {"A"}, {{"A.SET", setupV1(834, "SMITH")}}, {"A.SET"}), {"A.BAK"}},
      {kovar("kovar save as OLD.SLF", {{"OLD.SLF", oldLayout()}}, "OLD.SLF",
             [](HeadlessBackend& b) {
               b.type("fa").key(k::ctrl('Y')).type("OLD.SLF").key(k::Enter).type("y");
             }),
       {"OLD.BAK", "DBFiles.tmp"}},
      {kovar("kovar procedures", {{"VARS.PRG", "* old procedures\r\n"}}, "VARS.PRG",
             [](HeadlessBackend& b) {
               b.type("fg").key(k::ctrl('Y')).type("VARS.PRG").key(k::Enter).type("y");
             }),
       {"VARS.PBK", "VARS.$$$"}},
      {kovar("kovar screen code", {{"SCREENS.PRG", "* old code\r\n"}}, "SCREENS.PRG",
             [](HeadlessBackend& b) {
               b.type("fc").key(k::ctrl('Y')).type("SCREENS.PRG").key(k::Enter).type("y");
             }),
       {"SCREENS.PBK", "SCREENS.$$$"}},
      {tavire("T.TXT", {{"T.TXT", "first line\r\n"}}), {"T.BAK"}},
  };
}

// A sticky world-writable directory (as /tmp), a victim's file elsewhere, and a stranger's
// link to it at every backup and scratch name a writer uses: the run leaves the victim's
// file alone, and never writes through the links.
TEST(PlantedLinks, NoBackupOrScratchNameIsFollowed) {
  const SecondUser& stranger = SecondUser::get(0);
  for (const Planted& p : everyWriterWithItsNames()) {
    SCOPED_TRACE(p.op.name);
    ScratchDir dir, victim;
    ASSERT_EQ(::chmod(dir.path().c_str(), 01777), 0);
    putFiles(dir, p.op.before);
    const std::string important = victim.file("important.txt");
    testkit::writeFile(important, "the victim's only copy\n");
    for (const std::string& name : p.links) {
      ASSERT_EQ(::symlink(important.c_str(), dir.file(name).c_str()), 0) << name;
      if (stranger.ok()) {
        ASSERT_EQ(::lchown(dir.file(name).c_str(), stranger.uid(), stranger.gid()), 0);
      }
    }
    FaultHook none({});
    const std::string told = p.op.run(dir, none);
    EXPECT_FALSE(p.op.saysFailed(told)) << told;
    EXPECT_EQ(testkit::readFile(important), "the victim's only copy\n") << told;
    for (const std::string& name : p.links) {
      struct stat st;
      // The link was replaced by a file of the run's own, or left alone; never followed.
      if (::lstat(dir.file(name).c_str(), &st) == 0 && S_ISLNK(st.st_mode)) continue;
      if (name.ends_with(".BAK") || name.ends_with(".PBK")) {
        EXPECT_EQ(testkit::readFile(dir.file(name)), p.op.before.at(p.op.writes.front())) << name;
      }
    }
    for (const std::string& written : p.op.writes)
      EXPECT_TRUE(fs::exists(dir.file(written))) << written;
  }
}

// The tools' own scratch names of before (OUT.slftext-tmp, OUT.tmp) and their output: a link
// at the scratch name is not written through.
TEST(PlantedLinks, TheToolsScratchNamesAreNotFollowed) {
  ScratchDir dir, victim;
  ASSERT_EQ(::chmod(dir.path().c_str(), 01777), 0);
  const std::string important = victim.file("important.txt");
  testkit::writeFile(important, "keep\n");
  testkit::writeFile(dir.file("A.SLF"), layoutV2());
  Ran shown = runBinary(dir.path(), {"slftext", "A.SLF"});
  ASSERT_EQ(shown.status, 0) << shown.out;
  testkit::writeFile(dir.file("A.TXT"), shown.out);
  testkit::writeFile(dir.file("HELP.SRC"), ".topic 1 One\nSome help text.\n");
  for (const char* name : {"OUT.SLF.slftext-tmp", "OUT.HLP.tmp"})
    ASSERT_EQ(::symlink(important.c_str(), dir.file(name).c_str()), 0);
  Ran built = runBinary(dir.path(), {"slftext", "--build", "A.TXT", "OUT.SLF"});
  EXPECT_EQ(built.status, 0) << built.out;
  Ran compiled = runBinary(dir.path(), {"helpc", "HELP.SRC", "OUT.HLP"});
  EXPECT_EQ(compiled.status, 0) << compiled.out;
  EXPECT_EQ(testkit::readFile(important), "keep\n");
  EXPECT_EQ(testkit::readFile(dir.file("OUT.SLF")), layoutV2());
  for (const std::string& name : namesIn(dir.path()))
    EXPECT_FALSE(name.starts_with(".OUT")) << name << " left";
}

// A user in a sticky directory cannot take the name of a stranger's link: the backup goes
// under a free name instead, and the save says where.
TEST(PlantedLinks, AStrangersLinkThatCannotBeReplacedGivesAnotherBackupName) {
  const SecondUser& stranger = SecondUser::get(0);
  const SecondUser& user = SecondUser::get(1);
  if (!stranger.ok() || !user.ok())
    GTEST_SKIP() << "needs root and useradd for two throwaway users";
  ScratchDir dir, victim;
  ASSERT_EQ(::chmod(dir.path().c_str(), 01777), 0);
  ASSERT_EQ(::chmod(victim.path().c_str(), 0755), 0);
  const std::string important = victim.file("important.txt");
  testkit::writeFile(important, "keep\n");
  testkit::writeFile(dir.file("A.SLF"), layoutV1());
  ASSERT_EQ(::chown(dir.file("A.SLF").c_str(), user.uid(), user.gid()), 0);
  ASSERT_EQ(::symlink(important.c_str(), dir.file("A.BAK").c_str()), 0);
  ASSERT_EQ(::lchown(dir.file("A.BAK").c_str(), stranger.uid(), stranger.gid()), 0);
  Operation op = quendir("quendir A.SLF", {"A.SLF"}, {}, {"A.SLF"});
  EXPECT_TRUE(asUser(user, [&] {
    FaultHook none({});
    const std::string told = op.run(dir, none);
    const bool said =
        told.find("A.SLF converted to A.SLF - old version kept in A~1.BAK") != std::string::npos;
    return said;
  }));
  EXPECT_EQ(testkit::readFile(important), "keep\n");
  EXPECT_EQ(testkit::readFile(dir.file("A~1.BAK")), layoutV1());
  EXPECT_TRUE(fs::is_symlink(dir.file("A.BAK")));
}

// --- Backup names that are another file's ---

// quendir ALL then balimor ALL over X.SLF and X.SET: each original keeps a backup of its own,
// and the line says where the second one went.
TEST(SharedBackupNames, ALayoutAndASetupOfOneNameKeepBothOriginals) {
  ScratchDir dir;
  putFiles(dir, {{"X.SLF", layoutV1()}, {"X.SET", setupV1(834, "SMITH")}});
  FaultHook none({});
  const std::string first = quendir("quendir ALL", {"ALL"}, {}, {}).run(dir, none);
  EXPECT_NE(first.find("X.SLF converted to X.SLF\n"), std::string::npos) << first;
  const std::string second = balimor("balimor ALL", {"ALL"}, {}, {}).run(dir, none);
  EXPECT_NE(second.find("X.SET converted to X.SET - old version kept in X~1.BAK (X.BAK is not a "
                        "backup of X.SET)\n"),
            std::string::npos)
      << second;
  EXPECT_EQ(testkit::readFile(dir.file("X.BAK")), layoutV1());
  EXPECT_EQ(testkit::readFile(dir.file("X~1.BAK")), setupV1(834, "SMITH"));
  // A second round finds both converted and changes no backup.
  quendir("", {"ALL"}, {}, {}).run(dir, none);
  EXPECT_EQ(testkit::readFile(dir.file("X.BAK")), layoutV1());
}

// The editor on f.txt and f.md, and over a user's own f.BAK: no backup replaces another's.
TEST(SharedBackupNames, TheEditorKeepsEachFilesBackupAndTheUsersOwn) {
  ScratchDir dir;
  putFiles(dir, {{"f.txt", "text one\r\n"}, {"f.md", "text two\r\n"}, {"g.txt", "three\r\n"}});
  testkit::writeFile(dir.file("g.BAK"), "mine\r\n");  // the user's own, unmarked
  FaultHook none({});
  const std::string one = tavire("f.txt", {}).run(dir, none);
  const std::string two = tavire("f.md", {}).run(dir, none);
  const std::string three = tavire("g.txt", {}).run(dir, none);
  EXPECT_EQ(testkit::readFile(dir.file("f.BAK")), "text one\r\n");
  EXPECT_EQ(testkit::readFile(dir.file("f~1.BAK")), "text two\r\n");
  EXPECT_NE(two.find("old version kept in f~1.BAK"), std::string::npos) << two;
  EXPECT_EQ(testkit::readFile(dir.file("g.BAK")), "mine\r\n");
  EXPECT_EQ(testkit::readFile(dir.file("g~1.BAK")), "three\r\n");
  // The next session of f.md finds its own backup again.
  tavire("f.md", {}).run(dir, none);
  EXPECT_TRUE(testkit::readFile(dir.file("f~1.BAK")).starts_with("NEW text two\r\n"));
  EXPECT_FALSE(fs::exists(dir.file("f~2.BAK")));
}

// Where the file system keeps no marks, a hidden note beside the backup does.
TEST(SharedBackupNames, WithoutExtendedAttributesANoteKeepsTheMark) {
  auto store = std::make_shared<MemoryHostFiles>("/w");
  store->keepNoMarks();
  store->putFile("/w/X.SLF", layoutV1());
  store->putFile("/w/X.SET", setupV1(767));
  for (const char* program : {"quendir", "balimor"}) {
    RecordingBackend backend;
    Platform platform(backend);
    platform.dos.useFiles(store);
    std::ostringstream out;
    if (std::string(program) == "quendir") runQuendirTo(platform, {"ALL"}, out);
    else runBalimorTo(platform, {"ALL"}, out);
  }
  std::string bytes;
  ASSERT_TRUE(store->getFile("/w/X.BAK", bytes));
  EXPECT_EQ(bytes, layoutV1());
  ASSERT_TRUE(store->getFile("/w/X~1.BAK", bytes));
  EXPECT_EQ(bytes, setupV1(767));
}

// --- In place: second names, other owners, directories that take no new name ---

// A file with a second name (ln a.txt b.txt) is saved in place: both names see the new text.
TEST(InPlace, AHardLinkedFileKeepsItsSecondName) {
  ScratchDir dir;
  putFiles(dir, {{"a.txt", "old\r\n"}});
  ASSERT_EQ(::link(dir.file("a.txt").c_str(), dir.file("b.txt").c_str()), 0);
  FaultHook none({});
  tavire("a.txt", {}).run(dir, none);
  EXPECT_TRUE(testkit::readFile(dir.file("b.txt")).starts_with("NEW old\r\n"));
  EXPECT_EQ(testkit::readFile(dir.file("a.BAK")), "old\r\n");
  struct stat a, b;
  ASSERT_EQ(::stat(dir.file("a.txt").c_str(), &a), 0);
  ASSERT_EQ(::stat(dir.file("b.txt").c_str(), &b), 0);
  EXPECT_EQ(a.st_ino, b.st_ino);
}

// Root saving or converting another user's file keeps its owner and group.
TEST(InPlace, RootKeepsTheOwnerOfAnotherUsersFile) {
  const SecondUser& user = SecondUser::get(0);
  if (!user.ok()) GTEST_SKIP() << "needs root and useradd for a throwaway user";
  for (const Planted& p : everyWriterWithItsNames()) {
    if (p.op.name.find("NEW.SLF (a new") != std::string::npos) continue;
    SCOPED_TRACE(p.op.name);
    ScratchDir dir;
    putFiles(dir, p.op.before);
    const std::string target = p.op.writes.front();
    ASSERT_EQ(::chown(dir.file(target).c_str(), user.uid(), user.gid()), 0);
    FaultHook none({});
    const std::string told = p.op.run(dir, none);
    EXPECT_FALSE(p.op.saysFailed(told)) << told;
    struct stat st;
    ASSERT_EQ(::stat(dir.file(target).c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, user.uid());
    EXPECT_EQ(st.st_gid, user.gid());
    EXPECT_NE(testkit::readFile(dir.file(target)), p.op.before.at(target)) << "not written";
  }
}

// A user's writable file in a directory the user cannot write: saved in place (no backup
// can be made there, and the save says so); another user's group-writable file keeps its
// owner the same way.
TEST(InPlace, AFileInADirectoryThatTakesNoNewNameIsSavedInPlace) {
  const SecondUser& user = SecondUser::get(1);
  if (!user.ok()) GTEST_SKIP() << "needs root and useradd for a throwaway user";
  ScratchDir dir;
  putFiles(dir, {{"N.TXT", "old\r\n"}});
  ASSERT_EQ(::chown(dir.file("N.TXT").c_str(), user.uid(), user.gid()), 0);
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);  // root's, not writable for the user
  std::string told;
  EXPECT_TRUE(asUser(user, [&] {
    FaultHook none({});
    told = tavire("N.TXT", {}).run(dir, none);
    return testkit::readFile(dir.file("N.TXT")).starts_with("NEW old\r\n");
  }));
  EXPECT_TRUE(testkit::readFile(dir.file("N.TXT")).starts_with("NEW old\r\n"));
  struct stat st;
  ASSERT_EQ(::stat(dir.file("N.TXT").c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, user.uid());
}

// --- Inputs that never end or are too large ---

TEST(Inputs, PipesAndDevicesAreRefusedAtOnce) {
  ScratchDir dir;
  ASSERT_EQ(::mkfifo(dir.file("FIFO").c_str(), 0600), 0);
  ASSERT_EQ(::symlink("/dev/zero", dir.file("ZERO").c_str()), 0);
  testkit::writeFile(dir.file("A.SLF"), layoutV2());
  for (const char* input : {"FIFO", "ZERO"}) {
    SCOPED_TRACE(input);
    const std::vector<std::vector<std::string>> runs = {
        {"slftext", input}, {"slftext", "--build", input, "OUT.SLF"}, {"helpc", input, "OUT.HLP"}};
    for (const auto& args : runs) {
      Ran r = runBinary(dir.path(), args, 5);
      EXPECT_FALSE(r.timedOut) << args[0] << " hung";
      EXPECT_EQ(r.status, 1) << r.out;
      EXPECT_NE(r.out.find("not a regular file"), std::string::npos) << r.out;
    }
    // nostrim's list file.
    fs::remove(dir.file("DBFTMP.TMP"));
    ASSERT_EQ(::symlink(dir.file(input).c_str(), dir.file("DBFTMP.TMP").c_str()), 0);
    Ran r = runBinary(dir.path(), {"nostrim", "FIELDS.TXT"}, 5);
    EXPECT_FALSE(r.timedOut);
    EXPECT_NE(r.out.find("Cannot read the DBF list file DBFTMP.TMP: not a regular file"),
              std::string::npos)
        << r.out;
  }
  EXPECT_FALSE(fs::exists(dir.file("OUT.SLF")));
  EXPECT_FALSE(fs::exists(dir.file("OUT.HLP")));
}

// A sparse file of 4 GiB and a few bytes: every reader sees its true size and refuses it
// with the limit, and nothing is replaced.
TEST(Inputs, FilesOfFourGigabytesAreSeenWhole) {
  ScratchDir dir;
  const uint64_t big = (uint64_t{1} << 32) + 33;
  auto sparse = [&](const std::string& name, const std::string& head) {
    const int fd = ::open(dir.file(name).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, head.data(), head.size()), static_cast<ssize_t>(head.size()));
    ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(big)), 0);
    ::close(fd);
  };
  sparse("T.TXT", "text\r\n");
  sparse("A.SLF", layoutV1());
  sparse("A.SET", setupV1(834));
  sparse("DBFTMP.TMP", "CUSTOMER\r\n");
  FaultHook none({});
  const std::string t = tavire("T.TXT", {}).run(dir, none);
  EXPECT_NE(t.find("too large"), std::string::npos) << t;
  const std::string q = quendir("", {"A.SLF"}, {}, {}).run(dir, none);
  EXPECT_NE(q.find("SLF file: A.SLF is 4294967329 bytes, more than a version 1 file can hold"),
            std::string::npos)
      << q;
  const std::string b = balimor("", {"A"}, {}, {}).run(dir, none);
  EXPECT_NE(b.find("Setup file: A.SET is 4294967329 bytes, not a version 1 setup file"),
            std::string::npos)
      << b;
  const std::string n = nostrim("", {}).run(dir, none);
  EXPECT_NE(n.find("Cannot read the DBF list file DBFTMP.TMP: larger than"), std::string::npos)
      << n;
  Ran s = runBinary(dir.path(), {"slftext", "A.SLF"});
  EXPECT_NE(s.out.find("larger than"), std::string::npos) << s.out;
  for (const char* name : {"T.TXT", "A.SLF", "A.SET"}) {
    struct stat st;
    ASSERT_EQ(::stat(dir.file(name).c_str(), &st), 0);
    EXPECT_EQ(static_cast<uint64_t>(st.st_size), big) << name;
  }
  for (const char* name : {"T.BAK", "A.BAK", "FIELDS.TXT"})
    EXPECT_FALSE(fs::exists(dir.file(name))) << name;
}

// balimor takes only the sizes a version 1 setup file has.
TEST(Inputs, BalimorLeavesATextFileOfAnotherSizeAlone) {
  ScratchDir dir;
  putFiles(dir, {{"NOTES.SET", std::string(2200, 'x')}});
  FaultHook none({});
  const std::string told = balimor("", {"ALL"}, {}, {}).run(dir, none);
  EXPECT_EQ(told,
            "Setup file: NOTES.SET is 2200 bytes, not a version 1 setup file (767, 834 or 855 "
            "bytes) - not converted\n"
            "None to convert\n");
  EXPECT_EQ(testkit::readFile(dir.file("NOTES.SET")), std::string(2200, 'x'));
  EXPECT_FALSE(fs::exists(dir.file("NOTES.BAK")));
}

// --- Odd names ---

// Quotes, blanks, dollars and line ends in names: each reaches the backup whole, and a file
// whose name the quotes would have made (abc.SLF) is left alone.
TEST(OddNames, ConvertersKeepEveryNameWhole) {
  // (Blanks are taken out of the converters' parameters, as a DOS command line would.)
  for (const std::string stem : {"a\"b\"c", "it's", "$HOME", "new\nline", "\""}) {
    SCOPED_TRACE(stem);
    ScratchDir dir;
    putFiles(dir, {{stem + ".SLF", layoutV1()},
                   {stem + ".SET", setupV1(767)},
                   {"abc.SLF", "another layout"},
                   {"abc.BAK", "the only copy of abc"}});
    FaultHook none({});
    const std::string q = quendir("", {stem + ".SLF"}, {}, {}).run(dir, none);
    EXPECT_NE(q.find(" converted to "), std::string::npos) << q;
    const std::string b = balimor("", {stem + ".SET"}, {}, {}).run(dir, none);
    EXPECT_NE(b.find(" converted to "), std::string::npos) << b;
    EXPECT_EQ(testkit::readFile(dir.file(stem + ".BAK")), layoutV1());
    EXPECT_EQ(testkit::readFile(dir.file(stem + "~1.BAK")), setupV1(767));
    EXPECT_EQ(testkit::readFile(dir.file("abc.BAK")), "the only copy of abc");
    EXPECT_EQ(testkit::readFile(dir.file("abc.SLF")), "another layout");
  }
}

// The designer's editor command gets the chosen name as one argument, whatever it holds.
TEST(OddNames, TheEditorCommandGetsTheNameWhole) {
  for (const std::string name : {"a\"b c.TXT", "it's$H.TXT", "x\" \"y.TXT"}) {
    SCOPED_TRACE(name);
    ScratchDir dir;
    {
      // The setup file names the editor command: touch, which makes the file it is given.
      DesignerSettings settings;
      settings.editorCommand = "touch";
      auto layout = std::make_unique<Layout>();
      uint8_t dosMajor = 5;
      Dos dos;
      SetupFileContext ctx{settings, *layout, dosMajor, false, dos};
      ASSERT_EQ(WriteSetupFile(ctx, dir.file("SETUPS.SET")), DosResult::Ok);
    }
    testkit::CurrentDir in(dir.path());
    RecordingBackend backend;
    backend.allowUnreachedSteps();
    Platform platform(backend);
    backend.type("e").type(name).key(k::Enter).type("q");
    const std::string told = designerRun(platform, backend, dir);
    std::vector<std::string> names = namesIn(dir.path());
    EXPECT_TRUE(fs::exists(dir.file(name)))
        << "made instead: " << testing::PrintToString(names) << told;
    EXPECT_EQ(names.size(), 3u) << testing::PrintToString(names);
  }
}

// --- Writers killed at every step ---

// Runs `program` in a child process that is killed (SIGKILL) at its `step`-th file step; then
// the next run of the program, here, cleans up after it.
struct Killed {
  bool died = false;
};

Killed runKilledAt(const std::function<void(Platform&)>& program, ScratchDir& dir, int step) {
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    testkit::CurrentDir in(dir.path());
    RecordingBackend backend;
    backend.allowUnreachedSteps();
    Platform platform(backend);
    int count = 0;
    platform.dos.fault = [&](DosOp op, const std::string&) {
      if (op != DosOp::Open && op != DosOp::Read && ++count == step) ::kill(::getpid(), SIGKILL);
      return DosResult::Ok;
    };
    try {
      program(platform);
    } catch (...) {
    }
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return Killed{WIFSIGNALED(status)};
}

TEST(KilledWriters, TheNextRunRemovesOrPutsBackWhatAKilledOneLeft) {
  struct Writer {
    const char* name;
    Files before;
    std::string target, backup;
    std::function<void(Platform&)> run;
  };
  auto tavireRun = [](Platform& p) {
    auto& backend = static_cast<RecordingBackend&>(p.backend);
    backend.type("NEW ").key(k::ctrl('K')).type("s").key(k::ctrl('K')).type("s").key(0x3B00);
    backend.after(3000).key(0x3920).after(3000).key(0x3E00).after(1000).type("Y");
    std::ostringstream out, err;
    runTavire(p, {"T.TXT"}, out, err);
  };
  const std::vector<Writer> writers = {
      {"quendir",
       {{"A.SLF", layoutV1()}},
       "A.SLF",
       "A.BAK",
       [](Platform& p) {
         std::ostringstream o;
         runQuendirTo(p, {"A.SLF"}, o);
       }},
      {"balimor",
       {{"A.SET", setupV1(834)}},
       "A.SET",
       "A.BAK",
       [](Platform& p) {
         std::ostringstream o;
         runBalimorTo(p, {"A"}, o);
       }},
      {"tavire", {{"T.TXT", "text\r\n"}}, "T.TXT", "T.BAK", tavireRun},
  };
  for (const Writer& w : writers) {
    int killedRuns = 0;
    for (int step = 1; step < 40; ++step) {
      SCOPED_TRACE(std::string(w.name) + " killed at step " + std::to_string(step));
      ScratchDir dir;
      putFiles(dir, w.before);
      const std::string original = w.before.at(w.target);
      if (!runKilledAt(w.run, dir, step).died) break;  // past its last step
      ++killedRuns;
      // Right after the kill the original is under its name, its backup name or a hidden
      // name the next run knows.
      bool somewhere = false;
      for (const std::string& name : namesIn(dir.path()))
        somewhere = somewhere || testkit::readFile(dir.file(name)) == original;
      EXPECT_TRUE(somewhere) << "the original is lost";
      // The next run of the same program on the same file.
      FaultHook none({});
      if (std::string(w.name) == "tavire") tavire("T.TXT", {}).run(dir, none);
      else if (std::string(w.name) == "quendir") quendir("", {"A.SLF"}, {}, {}).run(dir, none);
      else balimor("", {"A"}, {}, {}).run(dir, none);
      for (const std::string& name : namesIn(dir.path()))
        EXPECT_NE(name[0], '.') << name << " left";
      // A converter converts once: its original stays in the file or the backup. The editor's
      // next session keeps the file as that session found it (the killed run's save).
      const std::string now = testkit::readFile(dir.file(w.target));
      const std::string bak = testkit::readFile(dir.file(w.backup));
      if (std::string(w.name) != "tavire") {
        EXPECT_TRUE(now == original || bak == original) << "the original is lost";
      }
    }
    EXPECT_GT(killedRuns, 2) << w.name;
  }
}

// --- A failed conversion in place keeps the older backup ---

TEST(FailedInPlace, TheOlderBackupStaysUntilTheNewFileIsInPlace) {
  for (const bool setup : {false, true}) {
    SCOPED_TRACE(setup ? "balimor" : "quendir");
    ScratchDir dir;
    const std::string name = setup ? "A.SET" : "A.SLF";
    putFiles(dir, {{name, setup ? setupV1(767) : layoutV1()}, {"A.BAK", "an older backup of A"}});
    ASSERT_EQ(
        ::setxattr(dir.file("A.BAK").c_str(), "user.kovar.backup-of", name.data(), name.size(), 0),
        0);
    // A full disk when the new version is written.
    FaultHook full(Fault{.step = 1, .diskFull = true});
    const std::string told = setup ? balimor("", {"A"}, {}, {}).run(dir, full)
                                   : quendir("", {"A.SLF"}, {}, {}).run(dir, full);
    EXPECT_NE(told.find("could not be written - "), std::string::npos) << told;
    EXPECT_NE(told.find(name + " is unchanged"), std::string::npos) << told;
    EXPECT_EQ(testkit::readFile(dir.file("A.BAK")), "an older backup of A");
  }
}

// --- The designer ---

// Main menu D over a table that cannot be read, with the field list name of a hand-written
// list: the question comes first, and the list is left as it was.
TEST(Designer, DbfInputNeverDeletesTheFieldListBeforeTheTablesAreRead) {
  for (const bool replace : {false, true}) {
    SCOPED_TRACE(replace ? "replace answered Y" : "replace answered N");
    ScratchDir dir;
    putFiles(dir, {{"EMPTY.DBF", ""}, {"MYLIST.TXT", "MY->OWN C 10 0\r\n"}});
    testkit::CurrentDir in(dir.path());
    RecordingBackend backend;
    backend.allowUnreachedSteps();
    Platform platform(backend);
    backend.type("d")
        .key(k::Enter)
        .type("y")
        .key(k::Enter)
        .type("MYLIST.TXT")
        .key(k::Enter)
        .type(replace ? "y" : "n");
    for (int i = 0; i < 6; ++i) backend.key(k::Esc).type("q");
    const std::string told = designerRun(platform, backend, dir);
    EXPECT_NE(told.find("Replace MYLIST.TXT (Y/N)?"), std::string::npos) << told;
    EXPECT_EQ(testkit::readFile(dir.file("MYLIST.TXT")), "MY->OWN C 10 0\r\n") << told;
  }
}

// A failed Save as into a directory that does not exist leaves no stale name behind: the
// next save asks again, and a plain name goes to the current directory.
TEST(Designer, AFailedSaveAsLeavesNoStaleDirectory) {
  ScratchDir dir;
  putFiles(dir, {{"FIELDS.TXT", kFields}});
  testkit::CurrentDir in(dir.path());
  RecordingBackend backend;
  backend.allowUnreachedSteps();
  Platform platform(backend);
  backend.type("f").type("FIELDS.TXT").key(k::Enter);
  backend.type("fa").key(k::ctrl('Y')).type("X/Y.SLF").key(k::Enter);
  backend.key(k::Esc);
  backend.call([&] { fs::create_directory(dir.file("X")); });
  backend.type("fs").key(k::ctrl('Y')).type("Z.SLF").key(k::Enter);
  backend.key(k::Esc).type("qq").type("y").type("q");
  const std::string told = designerRun(platform, backend, dir);
  EXPECT_TRUE(fs::exists(dir.file("Z.SLF"))) << told;
  EXPECT_FALSE(fs::exists(dir.file("X/Z.SLF")));
  EXPECT_FALSE(fs::exists(dir.file("X/Y.SLF")));
}

}  // namespace
