#pragma once
// Reader of help files: a 28-byte header, the name table, the topic directory, the index
// list and the compressed topic texts. The file stays open while the viewer runs; topics
// are read one at a time into a buffer of the header's largest-topic size.
#include <cstdint>
#include <memory>
#include <string>

#include "helpviewer/help_decompress.h"
#include "platform/dos/dos.h"

// What opening a help file found.
enum class HelpOpen : uint8_t {
  Ok,
  NotFound,     // no such file
  ShortHeader,  // the file ends within the header
  BadMark,      // not a help file
  NoMemory,     // no room for the topic buffers
  DosFailure,   // another failed file step: HelpFile::dosResult() tells which
};

struct HelpHeader {
  static constexpr size_t kSize = 28;
  uint16_t highestTopic = 0;
  uint16_t biggestTopic = 0;
  uint16_t indexCount = 0;
  uint8_t nameSize = 0;
  uint8_t windowWidth = 0;
  HelpCharTable charTable{};
};

// Field by field from the 28 header bytes; false when the mark is not "TPH2".
bool parseHelpHeader(const uint8_t* bytes, HelpHeader& header);

// A decompressed topic as it lies in the reader's buffer (valid until the next read).
struct HelpText {
  const uint8_t* data = nullptr;
  size_t size = 0;
  bool truncated = false;  // the text did not fit the buffer; what is missing cannot be shown
};

class HelpFile {
 public:
  explicit HelpFile(Dos& dos) : dos_(dos), file_(dos) {}

  // Opens the file at `path` (already located).
  HelpOpen open(const std::string& path);
  // The result of the file step that failed to open the file; Ok once it is open.
  DosResult dosResult() const { return dosResult_; }
  bool isOpen() const { return file_.isOpen(); }
  void close() { file_.close(); }

  const HelpHeader& header() const { return header_; }

  // False when topic n cannot be shown: outside 1..HighestTopic, no such topic, a table or
  // text outside the file, a read error.
  bool readTopic(int n, HelpText& text);
  // Name of topic n, read from the file ("" when there are no names or it cannot be read).
  std::string readName(int n);

  // Name table and index list, read once; false when they do not lie within the file.
  bool loadIndex();
  bool indexLoaded() const { return indexLoaded_; }
  // Entries of the index (IndexCount, at most HighestTopic).
  int indexCount() const;
  uint16_t indexTopic(int i) const;  // 1-based entry
  // Name of topic n from the loaded name table.
  std::string indexName(int n) const;

 private:
  uint64_t nameTableOffset() const { return HelpHeader::kSize; }
  uint64_t directoryOffset() const;
  uint64_t indexListOffset() const;
  bool readAt(uint64_t offset, uint8_t* buf, size_t n);

  Dos& dos_;
  DosFile file_;
  DosResult dosResult_ = DosResult::Ok;
  HelpHeader header_;
  uint64_t fileSize_ = 0;
  std::unique_ptr<uint8_t[]> text_;        // BiggestTopic bytes
  std::unique_ptr<uint8_t[]> compressed_;  // up to 65535 bytes of one topic
  bool indexLoaded_ = false;
  std::unique_ptr<uint8_t[]> names_;      // HighestTopic x NameSize
  std::unique_ptr<uint8_t[]> indexList_;  // HighestTopic x 2
};
