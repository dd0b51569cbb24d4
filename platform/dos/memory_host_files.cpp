/*
 * Keeps a whole file tree in memory as nodes joined by shared pointers and answers the host file
 * calls from it with errno values. A path call first resolves its path to a chain of nodes from
 * the root down, or to a parent directory and a last name, then checks the owner permission bits
 * and changes the directory maps. Handle calls look up a table of open files whose records hold
 * the node itself, so they work without a name. The tree, the handle table, the working directory,
 * the clock and the counter for unique names are the shared state, with no locking around them.
 */
#include "platform/dos/memory_host_files.h"

#include "platform/dos/unique_name.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>

namespace {

// Fixed rather than taken from the process: 0666 gives 0644 and 0777 gives 0755. newFileMode()
// returns the same 0644, so the two must change together.
constexpr uint32_t kUmask = 022;

// The components of a path, empty ones and "." left out ("" for the root of an absolute one).
std::vector<std::string> componentsOf(const std::string& path) {
  // "/a//./b/" gives "a" and "b". A ".." stays in the list, since only walk() knows what it leads
  // to.
  std::vector<std::string> parts;
  size_t i = 0;
  while (i <= path.size()) {
    size_t j = path.find('/', i);
    if (j == std::string::npos) j = path.size();
    std::string comp = path.substr(i, j - i);
    if (!comp.empty() && comp != ".") parts.push_back(std::move(comp));
    i = j + 1;
  }
  return parts;
}

}  // namespace

// A file or directory without its name: names are the keys of the parent's `entries`, which is how
// one file can have several. Entries and open handles own the node. The link back to the parent is
// weak, since an owning one would form a cycle and keep the tree from being freed.
struct MemoryHostFiles::Node {
  bool directory = false;
  uint32_t mode = 0;
  uint64_t inode = 0;
  int64_t modified = 0;
  // Raised and lowered by hand wherever a file gains or loses a name. At 0 only open handles keep
  // the file, and usedBytes() relies on that to count it.
  uint32_t links = 0;  // names in directories
  std::string data;
  std::map<std::string, NodePtr> entries;
  std::weak_ptr<Node> parent;  // of a directory
  std::map<std::string, std::string> marks;
};

// The clock starts at the present time and then stands still until setClock(), so changes in
// between carry the same stamp. The working directory is built from the top: "/tmp/run" makes
// "/tmp", then "/tmp/run".
MemoryHostFiles::MemoryHostFiles(const std::string& workDir)
    : clock_(static_cast<int64_t>(std::time(nullptr))) {
  root_ = newNode(true, 0755);
  root_->links = 1;
  work_ = root_;
  std::string made;
  for (const std::string& comp : componentsOf(workDir)) {
    if (comp == "..") continue;
    made += "/" + comp;
    makeDirectory(made);
  }
  changeDirectory(made.empty() ? "/" : made);
}

// The node comes back with no name and a link count of 0; the caller enters it in a directory,
// sets `links`, and for a directory also `parent`.
MemoryHostFiles::NodePtr MemoryHostFiles::newNode(bool directory, uint32_t mode) {
  auto n = std::make_shared<Node>();
  n->directory = directory;
  n->mode = mode & 07777;
  n->inode = nextInode_++;
  n->modified = clock_;
  return n;
}

// Climbs from the working directory to the root, finding each name by looking for the node among
// its parent's entries. Nothing is cached, so a renamed directory shows its new name at once.
MemoryHostFiles::Chain MemoryHostFiles::workChain() const {
  Chain chain;
  NodePtr at = work_;
  while (at && at != root_) {
    NodePtr up = at->parent.lock();
    if (!up) break;
    std::string name;
    for (const auto& [n, child] : up->entries) {
      if (child == at) {
        name = n;
        break;
      }
    }
    chain.emplace_back(name, at);
    at = up;
  }
  // Element 0 is the root with an empty name. Hence a chain of size 1 means "/", and the path
  // builders start at index 1.
  chain.emplace_back("", root_);
  std::reverse(chain.begin(), chain.end());
  return chain;
}

// Resolves one component at a time, keeping the nodes passed so that ".." just drops the last one:
// "/work/../tmp" goes root, work, root, tmp. On an error the chain may be partly filled, so
// callers use it only after a 0.
int MemoryHostFiles::walk(const std::string& path, Chain& chain) const {
  if (path.empty()) return ENOENT;
  chain = path[0] == '/' ? Chain{{"", root_}} : workChain();
  const std::vector<std::string> parts = componentsOf(path);
  for (const std::string& comp : parts) {
    const NodePtr& dir = chain.back().second;
    if (!dir->directory) return ENOTDIR;
    // Passing through a directory needs its execute bit. The last entry of the path is not asked
    // for it here.
    if ((dir->mode & 0100) == 0) return EACCES;
    if (comp == "..") {
      // At the root ".." stays at the root, so the chain is not emptied and back() remains valid.
      if (chain.size() > 1) chain.pop_back();
      continue;
    }
    auto it = dir->entries.find(comp);
    if (it == dir->entries.end()) return ENOENT;
    chain.emplace_back(comp, it->second);
  }
  // "name/" names a directory only.
  if (path.back() == '/' && !chain.back().second->directory) return ENOTDIR;
  return 0;
}

// Splits off the last name without asking whether it exists, which is what creating calls need.
// "A" looks in ".", "/A" in "/", and "/x/A/" in "/x" for "A".
int MemoryHostFiles::walkParent(const std::string& path, NodePtr& dir, std::string& leaf) const {
  std::string p = path;
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  const size_t slash = p.rfind('/');
  leaf = slash == std::string::npos ? p : p.substr(slash + 1);
  if (leaf.empty() || leaf == "." || leaf == "..") return p == "/" ? EBUSY : EINVAL;
  std::string up = slash == std::string::npos ? "." : slash == 0 ? "/" : p.substr(0, slash);
  Chain chain;
  if (int err = walk(up, chain); err != 0) return err;
  dir = chain.back().second;
  // walk() asks for a directory only when it goes on below an entry, so for "/file/A" it returns 0
  // with the file as the supposed parent.
  if (!dir->directory) return ENOTDIR;
  return 0;
}

// Counted afresh over the whole tree on each call. Callers ask only when a capacity is set and the
// file would grow.
uint64_t MemoryHostFiles::usedBytes() const {
  uint64_t used = 0;
  std::vector<Node*> todo{root_.get()};
  std::vector<uint64_t> seen;  // a file with two names counts once
  while (!todo.empty()) {
    Node* n = todo.back();
    todo.pop_back();
    if (!n->directory) {
      if (std::find(seen.begin(), seen.end(), n->inode) != seen.end()) continue;
      seen.push_back(n->inode);
      used += n->data.size();
    }
    for (const auto& [name, child] : n->entries) todo.push_back(child.get());
  }
  // Files without a name are out of the tree's reach but still take room while open, as on a real
  // disk.
  for (const auto& [h, f] : open_) {
    if (f.node->links == 0) used += f.node->data.size();
  }
  return used;
}

// Sets up test data past the usual checks: neither the directory's write bit, the umask nor the
// capacity applies. The directory must exist already. An existing name gets a new node, so open
// handles and other links keep the old contents.
bool MemoryHostFiles::putFile(const std::string& path, std::string_view bytes, uint32_t mode) {
  NodePtr dir;
  std::string leaf;
  if (walkParent(path, dir, leaf) != 0) return false;
  auto it = dir->entries.find(leaf);
  if (it != dir->entries.end() && it->second->directory) return false;
  NodePtr node = newNode(false, mode);
  node->data.assign(bytes.data(), bytes.size());
  node->links = 1;
  if (it != dir->entries.end()) --it->second->links;
  dir->entries[leaf] = node;
  return true;
}

bool MemoryHostFiles::getFile(const std::string& path, std::string& bytes) {
  Chain chain;
  if (walk(path, chain) != 0 || chain.back().second->directory) return false;
  bytes = chain.back().second->data;
  return true;
}

bool MemoryHostFiles::hasEntry(const std::string& path) {
  Chain chain;
  return walk(path, chain) == 0;
}

namespace {
// Takes `auto` because Node is a private type of the class, which a free function cannot name. The
// device is the same for all entries, so the inode number alone tells two files apart.
void fillStatus(const auto& n, HostStat& st) {
  st = HostStat{};
  st.type = n.directory ? HostFileType::Directory : HostFileType::Regular;
  st.mode = n.mode;
  st.device = 1;
  st.inode = n.inode;
  st.size = n.directory ? 0 : n.data.size();
  st.modified = n.modified;
  st.modifiedNs = n.modified * 1000000000;
  st.links = n.directory ? 2 : n.links;
}
}  // namespace

int MemoryHostFiles::status(const std::string& path, HostStat& st) {
  Chain chain;
  if (int err = walk(path, chain); err != 0) return err;
  fillStatus(*chain.back().second, st);
  return 0;
}

bool MemoryHostFiles::canWrite(const std::string& path) {
  Chain chain;
  return walk(path, chain) == 0 && (chain.back().second->mode & 0200) != 0;
}

bool MemoryHostFiles::canExecute(const std::string& path) {
  Chain chain;
  return walk(path, chain) == 0 && (chain.back().second->mode & 0100) != 0;
}

// Listing needs the read bit, whereas passing through needs the execute bit. `names` is emptied
// even when the call fails.
int MemoryHostFiles::readDirectory(const std::string& dir, std::vector<std::string>& names) {
  names.clear();
  Chain chain;
  if (int err = walk(dir, chain); err != 0) return err;
  const Node& n = *chain.back().second;
  if (!n.directory) return ENOTDIR;
  if ((n.mode & 0400) == 0) return EACCES;
  names.emplace_back(".");
  names.emplace_back("..");
  for (const auto& [name, child] : n.entries) names.push_back(name);
  return 0;
}

std::string MemoryHostFiles::realPath(const std::string& path) {
  Chain chain;
  if (walk(path, chain) != 0) return {};
  if (chain.size() == 1) return "/";
  std::string out;
  for (size_t i = 1; i < chain.size(); ++i) out += "/" + chain[i].first;
  return out;
}

// Gives the lowest free number from 3 up, leaving out 0 to 2, the standard streams on a POSIX
// system. With 3, 4 and 5 open, closing 4 makes 4 the next one given.
int MemoryHostFiles::addHandle(NodePtr node, bool writable) {
  int h = 3;
  while (open_.count(h)) ++h;
  open_[h] = OpenFile{std::move(node), 0, writable};
  return h;
}

// The pointer goes into the map and stays valid while other handles come and go, until this one is
// closed.
MemoryHostFiles::OpenFile* MemoryHostFiles::handleOf(int handle) {
  auto it = open_.find(handle);
  return it == open_.end() ? nullptr : &it->second;
}

int MemoryHostFiles::open(const std::string& path, HostOpen how, int& handle) {
  NodePtr dir;
  std::string leaf;
  Chain chain;
  int err = walk(path, chain);
  // Only a missing entry leads to creation. If a directory on the way is missing, walkParent()
  // reports ENOENT again and nothing is made.
  if (err == ENOENT && how == HostOpen::CreateTruncate) {
    if ((err = walkParent(path, dir, leaf)) != 0) return err;
    if ((dir->mode & 0200) == 0) return EACCES;
    NodePtr node = newNode(false, 0666 & ~kUmask);
    node->links = 1;
    dir->entries[leaf] = node;
    dir->modified = clock_;
    handle = addHandle(std::move(node), true);
    return 0;
  }
  if (err != 0) return err;
  NodePtr node = chain.back().second;
  if (node->directory) return EISDIR;
  const bool writing = how != HostOpen::Read;
  if (writing && (node->mode & 0200) == 0) return EACCES;
  // Asked for all three ways of opening, as the writing ones may read too.
  if ((node->mode & 0400) == 0) return EACCES;
  // Emptied only after the permission checks, so a refused open leaves the contents alone. Other
  // handles on the file see it empty at once.
  if (how == HostOpen::CreateTruncate) {
    node->data.clear();
    node->modified = clock_;
  }
  handle = addHandle(std::move(node), writing);
  return 0;
}

int MemoryHostFiles::createUnique(const std::string& prefix, uint32_t mode, int& handle,
                                  std::string& path) {
  // Only a taken name is worth another try; other errors return at once. The counter is shared
  // with linkUnique() and moves on before each try.
  for (int attempt = 0; attempt < 1000; ++attempt) {
    const std::string name = uniqueName(prefix, ++uniqueCounter_);
    const int err = createExclusive(name, mode, handle);
    if (err == EEXIST) continue;
    if (err == 0) path = name;
    return err;
  }
  return EEXIST;
}

int MemoryHostFiles::read(int handle, void* buf, size_t n, size_t& got) {
  got = 0;
  OpenFile* f = handleOf(handle);
  if (!f) return EBADF;
  const std::string& data = f->node->data;
  // A seek may have left the position beyond the end. The test keeps the subtraction below from
  // wrapping, and such a read gives 0 bytes and no error.
  if (f->pos < data.size()) {
    got = std::min<uint64_t>(n, data.size() - f->pos);
    std::memcpy(buf, data.data() + f->pos, got);
    f->pos += got;
  }
  return 0;
}

int MemoryHostFiles::readAt(int handle, uint64_t offset, void* buf, size_t n, size_t& got) {
  got = 0;
  OpenFile* f = handleOf(handle);
  if (!f) return EBADF;
  const std::string& data = f->node->data;
  if (offset < data.size()) {
    got = std::min<uint64_t>(n, data.size() - offset);
    std::memcpy(buf, data.data() + offset, got);
  }
  return 0;
}

int MemoryHostFiles::write(int handle, const void* buf, size_t n, size_t& put) {
  put = 0;
  OpenFile* f = handleOf(handle);
  if (!f) return EBADF;
  if (!f->writable) return EBADF;
  std::string& data = f->node->data;
  size_t room = n;
  // Overwriting within the present size takes no new room, so it works even on a full store.
  if (capacity_ > 0 && f->pos + n > data.size()) {
    const uint64_t used = usedBytes();
    const uint64_t grow = f->pos + n - data.size();
    const uint64_t free = capacity_ > used ? capacity_ - used : 0;
    if (f->pos > data.size() + free) room = 0;
    else if (grow > free) room = static_cast<size_t>(n - (grow - free));
  }
  if (room == 0) return n == 0 ? 0 : ENOSPC;  // not even the gap before the position fits
  // A position past the end leaves a gap, which is filled with zero bytes here.
  if (f->pos + room > data.size()) data.resize(f->pos + room, '\0');
  std::memcpy(data.data() + f->pos, buf, room);
  f->pos += room;
  f->node->modified = clock_;
  put = room;
  return room == n ? 0 : ENOSPC;
}

// A position past the end is allowed and changes no size; the file grows at the next write. An
// unknown whence gives base -1 and so EINVAL.
int MemoryHostFiles::seek(int handle, int64_t offset, int whence, int64_t& at) {
  OpenFile* f = handleOf(handle);
  if (!f) return EBADF;
  int64_t base = whence == SEEK_SET   ? 0
                 : whence == SEEK_CUR ? static_cast<int64_t>(f->pos)
                 : whence == SEEK_END ? static_cast<int64_t>(f->node->data.size())
                                      : -1;
  if (base < 0) return EINVAL;
  if (base + offset < 0) return EINVAL;
  f->pos = static_cast<uint64_t>(base + offset);
  at = base + offset;
  return 0;
}

int MemoryHostFiles::size(int handle, uint64_t& bytes) {
  OpenFile* f = handleOf(handle);
  if (!f) return EBADF;
  bytes = f->node->data.size();
  return 0;
}

int MemoryHostFiles::handleStatus(int handle, HostStat& st) {
  OpenFile* f = handleOf(handle);
  if (!f) return EBADF;
  fillStatus(*f->node, st);
  return 0;
}

int MemoryHostFiles::flush(int handle) {
  return handleOf(handle) ? 0 : EBADF;
}

// Handles already open keep the right to write they got when opened.
int MemoryHostFiles::setMode(int handle, uint32_t mode) {
  OpenFile* f = handleOf(handle);
  if (!f) return EBADF;
  f->node->mode = mode & 07777;
  return 0;
}

int MemoryHostFiles::tryLock(int handle) {
  OpenFile* f = handleOf(handle);
  if (!f) return EBADF;
  // Compares nodes, not names, so two links to one file share the lock. Locking again through the
  // same handle succeeds.
  for (const auto& [h, other] : open_)
    if (h != handle && other.locked && other.node == f->node) return EWOULDBLOCK;
  f->locked = true;
  return 0;
}

int MemoryHostFiles::close(int handle) {
  // Erasing the record drops the lock and the handle's hold on the node; a file without names is
  // freed with its last handle.
  return open_.erase(handle) ? 0 : EBADF;
}

int MemoryHostFiles::setMode(const std::string& path, uint32_t mode) {
  Chain chain;
  if (int err = walk(path, chain); err != 0) return err;
  chain.back().second->mode = mode & 07777;
  return 0;
}

int MemoryHostFiles::remove(const std::string& path) {
  NodePtr dir;
  std::string leaf;
  if (int err = walkParent(path, dir, leaf); err != 0) return err;
  auto it = dir->entries.find(leaf);
  if (it == dir->entries.end()) return ENOENT;
  if (it->second->directory) return EISDIR;
  // As in POSIX, the directory's write bit decides and the file's own mode is not asked.
  if ((dir->mode & 0200) == 0) return EACCES;
  --it->second->links;
  dir->entries.erase(it);
  dir->modified = clock_;
  return 0;
}

// All checks come before the first change, so a refused rename leaves both directories as they
// were.
int MemoryHostFiles::rename(const std::string& from, const std::string& to) {
  NodePtr fromDir, toDir;
  std::string fromLeaf, toLeaf;
  if (int err = walkParent(from, fromDir, fromLeaf); err != 0) return err;
  auto src = fromDir->entries.find(fromLeaf);
  if (src == fromDir->entries.end()) return ENOENT;
  if (int err = walkParent(to, toDir, toLeaf); err != 0) return err;
  if ((fromDir->mode & 0200) == 0 || (toDir->mode & 0200) == 0) return EACCES;
  NodePtr node = src->second;
  auto dst = toDir->entries.find(toLeaf);
  if (dst != toDir->entries.end()) {
    if (dst->second == node) return 0;  // two names of one file: nothing happens
    if (node->directory && !dst->second->directory) return ENOTDIR;
    if (!node->directory && dst->second->directory) return EISDIR;
    if (dst->second->directory && !dst->second->entries.empty()) return ENOTEMPTY;
  }
  if (node->directory) {
    // A directory cannot move below itself.
    for (NodePtr up = toDir; up; up = up->parent.lock()) {
      if (up == node) return EINVAL;
      if (up == root_) break;
    }
  }
  if (dst != toDir->entries.end()) --dst->second->links;
  fromDir->entries.erase(src);
  toDir->entries[toLeaf] = node;
  // workChain() and the loop above climb by `parent`, so it must follow the move.
  if (node->directory) node->parent = toDir;
  fromDir->modified = toDir->modified = clock_;
  return 0;
}

int MemoryHostFiles::link(const std::string& existing, const std::string& newName) {
  Chain chain;
  if (int err = walk(existing, chain); err != 0) return err;
  NodePtr node = chain.back().second;
  // A directory with two names would have two parents, while `parent` holds one.
  if (node->directory) return EPERM;
  NodePtr dir;
  std::string leaf;
  if (int err = walkParent(newName, dir, leaf); err != 0) return err;
  if (dir->entries.count(leaf)) return EEXIST;
  if ((dir->mode & 0200) == 0) return EACCES;
  ++node->links;
  dir->entries[leaf] = node;
  return 0;
}

int MemoryHostFiles::linkUnique(const std::string& existing, const std::string& prefix,
                                std::string& path) {
  for (int attempt = 0; attempt < 1000; ++attempt) {
    const std::string name = uniqueName(prefix, ++uniqueCounter_);
    const int err = link(existing, name);
    if (err == EEXIST) continue;
    if (err == 0) path = name;
    return err;
  }
  return EEXIST;
}

int MemoryHostFiles::makeDirectory(const std::string& path) {
  NodePtr dir;
  std::string leaf;
  // ".", ".." and "/" have no last name to create, but they name directories that exist, hence
  // EEXIST.
  if (int err = walkParent(path, dir, leaf); err != 0)
    return err == EINVAL || err == EBUSY ? EEXIST : err;
  if (dir->entries.count(leaf)) return EEXIST;
  if ((dir->mode & 0200) == 0) return EACCES;
  NodePtr node = newNode(true, 0777 & ~kUmask);
  node->links = 1;
  node->parent = dir;
  dir->entries[leaf] = node;
  return 0;
}

int MemoryHostFiles::changeDirectory(const std::string& path) {
  Chain chain;
  if (int err = walk(path, chain); err != 0) return err;
  if (!chain.back().second->directory) return ENOTDIR;
  // walk() does not check the execute bit of the last entry, so it is checked here.
  if ((chain.back().second->mode & 0100) == 0) return EACCES;
  work_ = chain.back().second;
  return 0;
}

std::string MemoryHostFiles::currentDirectory() {
  const Chain chain = workChain();
  if (chain.size() == 1) return "/";
  std::string out;
  for (size_t i = 1; i < chain.size(); ++i) out += "/" + chain[i].first;
  return out;
}

int MemoryHostFiles::truncate(int handle, uint64_t bytes) {
  OpenFile* f = handleOf(handle);
  if (!f) return EBADF;
  if (!f->writable) return EBADF;
  std::string& data = f->node->data;
  // All or nothing, unlike write(), which keeps the part that fits.
  if (capacity_ > 0 && bytes > data.size() && usedBytes() + (bytes - data.size()) > capacity_)
    return ENOSPC;
  data.resize(static_cast<size_t>(bytes), '\0');
  f->node->modified = clock_;
  return 0;
}

int MemoryHostFiles::createExclusive(const std::string& path, uint32_t mode, int& handle) {
  if (hasEntry(path)) return EEXIST;
  NodePtr dir;
  std::string leaf;
  if (int err = walkParent(path, dir, leaf); err != 0) return err;
  if ((dir->mode & 0200) == 0) return EACCES;
  // The mode governs later opens only: the handle returned can write even if the mode is 0444.
  NodePtr node = newNode(false, mode & 0777 & ~kUmask);
  node->links = 1;
  dir->entries[leaf] = node;
  dir->modified = clock_;
  handle = addHandle(std::move(node), true);
  return 0;
}

// Marks sit on the node, so they survive a rename and are shared by hard links.
int MemoryHostFiles::getMark(const std::string& path, const std::string& key, std::string& value) {
  if (!marksKept_) return ENOTSUP;
  Chain chain;
  if (int err = walk(path, chain); err != 0) return err;
  const auto& marks = chain.back().second->marks;
  const auto it = marks.find(key);
  if (it == marks.end()) return ENODATA;
  value = it->second;
  return 0;
}

int MemoryHostFiles::setMark(const std::string& path, const std::string& key,
                             const std::string& value) {
  if (!marksKept_) return ENOTSUP;
  Chain chain;
  if (int err = walk(path, chain); err != 0) return err;
  chain.back().second->marks[key] = value;
  return 0;
}
