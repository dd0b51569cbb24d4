/*
 * Lets the user walk directories in a pick list until a file is chosen or the list is left. Each
 * round searches the current directory, sorts the entries, shows them and acts on the one picked:
 * a directory changes the path and starts another round, a file ends the loop. The path is kept as
 * text with its trailing separator, so names and the pattern are simply appended to it.
 */
#include "platform/kit/file_picker.h"

#include <algorithm>
#include <cctype>

#include "platform/dos/dos.h"
#include "platform/kit/kit.h"
#include "platform/kit/pick_list.h"
#include "platform/platform.h"
#include "platform/text/file_names.h"

namespace kit {

namespace {

std::string upperOf(std::string_view s) {
  std::string u(s);
  for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return u;
}

// Appends to out, skipping names already there, so several searches can share one list without
// repeating an entry. The check scans the whole list for each name found.
void collect(Dos& dos, std::string_view pattern, uint8_t attrMask, bool directoriesOnly,
             std::vector<FileEntry>& out) {
  SearchRec rec;
  for (DosResult rc = dos.findFirst(pattern, attrMask, rec); rc == DosResult::Ok;
       rc = dos.findNext(rec)) {
    bool dir = (rec.attr & dos_attr::Directory) != 0;
    if (rec.name == "." || (rec.attr & dos_attr::VolumeLabel)) continue;
    if (directoriesOnly && !dir) continue;
    if (std::any_of(out.begin(), out.end(), [&](const FileEntry& e) { return e.name == rec.name; }))
      continue;
    out.push_back(FileEntry{rec.name, dir});
  }
}

// Directory part of a mask ("C:\DATA\" of "C:\DATA\*.DBF"), and its name pattern.
void splitMask(std::string_view mask, std::string& dir, std::string& pattern) {
  // The separator stays with the directory, so dir + name is a valid path; a colon counts too, so
  // "C:*.DBF" splits into "C:" and "*.DBF".
  size_t cut = mask.find_last_of("\\/:");
  dir = cut == std::string_view::npos ? "" : std::string(mask.substr(0, cut + 1));
  pattern = std::string(cut == std::string_view::npos ? mask : mask.substr(cut + 1));
  if (pattern.empty()) pattern = "*.*";
}

// The directory above dir (which ends with a separator), or dir + "../" when it cannot be told.
std::string parentOf(const std::string& dir) {
  if (dir.empty()) return "../";
  std::string d = dir.substr(0, dir.size() - 1);
  size_t cut = d.find_last_of("\\/:");
  std::string last = cut == std::string::npos ? d : d.substr(cut + 1);
  // With no named last part to strip, climbing needs a further "../": "../" becomes "../../" and
  // "C:/" becomes "C:/../". Otherwise the last part goes: "DATA/SUB/" gives "DATA/", and "DATA/"
  // gives the empty string.
  if (last.empty() || last == "." || last == ".." || (d.size() == 2 && d[1] == ':'))
    return dir + "../";
  return cut == std::string::npos ? std::string() : d.substr(0, cut + 1);
}

}  // namespace

std::vector<FileEntry> listDirectory(Dos& dos, std::string_view mask, uint8_t attrMask) {
  std::vector<FileEntry> out;
  collect(dos, mask, attrMask, false, out);
  if (attrMask & dos_attr::Directory) {
    // Every subdirectory is listed, whatever the name pattern, so the user can move about.
    std::string dir, pattern;
    splitMask(mask, dir, pattern);
    // Subdirectories that the pattern already matched come up again here and are dropped by name
    // in collect.
    collect(dos, dir + "*.*", attrMask, true, out);
  } else {
    out.erase(
        std::remove_if(out.begin(), out.end(), [](const FileEntry& e) { return e.directory; }),
        out.end());
  }
  std::sort(out.begin(), out.end(), [](const FileEntry& a, const FileEntry& b) {
    if ((a.name == "..") != (b.name == "..")) return a.name == "..";
    if (a.directory != b.directory) return a.directory;
    std::string ua = upperOf(a.name), ub = upperOf(b.name);
    // Names differing only in case fall back to the exact bytes, so their order does not depend on
    // the search.
    return ua != ub ? ua < ub : a.name < b.name;
  });
  return out;
}

bool FilePicker::pick(std::string_view mask, uint8_t attrMask, int x, int y, std::string& chosen,
                      bool& cancelled) {
  Dos& dos = kit_.platform().dos;
  std::string dir, pattern;
  splitMask(mask, dir, pattern);
  // Set before the loop so that both early returns report a cancel; only picking a file clears it.
  cancelled = true;
  for (;;) {
    // Directories are always listed, so the user can go to another one; only files are picked
    // when the mask asks for files alone.
    std::vector<FileEntry> entries =
        listDirectory(dos, dir + pattern, attrMask | dos_attr::Directory);
    if (entries.empty()) return false;
    std::vector<std::string> texts;
    texts.reserve(entries.size());
    // Names are shown as the characters their UTF-8 bytes stand for.
    for (const FileEntry& e : entries)
      texts.push_back(file_names::forScreen(e.directory ? e.name + "/" : e.name));
    PickList list(kit_, std::move(texts), colours_);
    list.shrinkToFit = false;
    std::string header = " " + file_names::forScreen(dir + pattern) + " ";
    // The end is kept because it holds the pattern and the nearest directories: 4 characters of "
    // ..." plus the last 36 make 40.
    if (header.size() > 40) header = " ..." + header.substr(header.size() - 36);
    list.title = header;
    int picked = list.run(x, y, 0, y + 10);
    if (picked == 0) return false;
    // The list numbers its rows from 1, with 0 for no pick, and its rows were built in the order
    // of entries, so row 1 is entries[0].
    const FileEntry& e = entries[static_cast<size_t>(picked - 1)];
    if (e.directory) {
      dir = e.name == ".." ? parentOf(dir) : dir + e.name + "/";
      continue;
    }
    chosen = dir + e.name;
    cancelled = false;
    return true;
  }
}

std::string pickFile(Kit& kit, std::string_view mask, bool filesOnly, int x, int y,
                     const PickListColours& colours, bool& escaped) {
  escaped = true;
  std::string m = mask.empty() ? std::string("*.*") : std::string(mask);
  FilePicker picker(kit, colours);
  std::string chosen;
  bool cancelled = true;
  // Directories are listed with either mask, since pick adds the directory bit itself.
  if (!picker.pick(m, filesOnly ? 0x27 : 0x3F, x, y, chosen, cancelled)) return "";
  escaped = cancelled;
  return chosen;
}

}  // namespace kit
