// Reading of the content files: one file open at a time, read-only, line by line with the
// byte rules of the content formats, the shared record pick and the runtime error report.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/hebrew_text.h"
#include "platform/platform.h"

namespace himur {

// How one line of a record is read.
enum class LineRead : uint8_t { kNumber, kText, kSkip };

// The line operations of one record, in order (one to three lines).
struct RecordLayout {
  std::array<LineRead, 3> lines{};
  uint8_t size = 0;
  friend constexpr bool operator==(const RecordLayout&, const RecordLayout&) = default;
  // Spelled out: the libc++ of the web build's compiler has no <=> for std::array.
  friend constexpr bool operator<(const RecordLayout& a, const RecordLayout& b) {
    return a.lines != b.lines ? a.lines < b.lines : a.size < b.size;
  }
};

// The record layouts of the content files' passes.
inline constexpr RecordLayout kSubjectRecord{{LineRead::kText, LineRead::kText}, 2};
inline constexpr RecordLayout kQuestionRecord{{LineRead::kNumber, LineRead::kText, LineRead::kText},
                                              3};
inline constexpr RecordLayout kAnswerRecord{{LineRead::kSkip, LineRead::kSkip, LineRead::kText}, 3};
inline constexpr RecordLayout kMessageRecord{{LineRead::kText}, 1};

// What a record's lines read as: for each line of the layout its text (text lines) or its
// number (number lines), the 1-based line of the file where it lies, and whether it lies
// in the file at all (false for a line, or a number, past the end of the content). Texts
// view the file held in memory and stay valid until another file is opened or it is closed.
struct RecordView {
  struct LineValue {
    std::string_view text;
    int16_t number = 0;
    int32_t lineNumber = 0;
    bool present = false;
  };
  std::array<LineValue, 3> lines{};
};

// Places in the reader that the failure report names as "SSSS:OOOO" (see README.md).
enum class ErrorPlace : uint16_t {
  kDirect = 0x0000,       // StopWithRuntimeError called with a code alone
  kOpen = 0x0010,         // OpenContentFile: the file could not be opened
  kRead = 0x0020,         // OpenContentFile: the file could not be read into memory
  kNumberLine = 0x0030,   // ReadNumberLine, also when reached by a record pick
  kPick = 0x0040,         // PickRecordNumber: negative count
  kClose = 0x0050,        // CloseContentFile
  kContentLimit = 0x0060  // content with which a draw can never be accepted
};

// The code for content that breaks a limit so that a draw loop could never end.
inline constexpr int kContentLimitCode = 150;

// Every failure ends the program by throwing ProgramStop (platform/program_stop.h) with the
// exit status, the exact report for standard output and a plain-words line for standard
// error that names the file and the line; a checking tool may catch it and go on.
class ContentFiles {
 public:
  // Files are looked up in `folder` (the working folder in the game); draws come from
  // `platform`'s random source.
  ContentFiles(Platform& platform, std::filesystem::path folder);
  ~ContentFiles();
  ContentFiles(const ContentFiles&) = delete;
  ContentFiles& operator=(const ContentFiles&) = delete;

  // --- The line operations ---------------------------------------------------------------
  // Opens `name` (relative to the folder; its first 79 bytes) read-only from its first line.
  // The file is read into memory once; opening the file that is already open again starts
  // it over from its first line without reading it again, so that the picks of one step
  // cost no rereading. Another name closes the open file first. A name that is absolute or
  // has a ".." part, or an empty one, is refused. Failure: the report with the code of the
  // operating-system error (README.md).
  void OpenContentFile(std::string_view name);
  // A number line: passes blank lines, reads an optional sign and decimal or "$" hex digits.
  // Not a number: code 106; outside -32768..32767: code 201. Past the end: 0.
  int16_t ReadNumberLine();
  // A text line: its first 255 bytes, the rest of the line passed. Past the end: empty.
  HebrewText ReadTextLine();
  // Passes the current line and its line end (CR, or CR LF).
  void SkipLine();
  // Closes the open file and forgets what was held of it.
  void CloseContentFile();
  // A uniform record number 1..count: RandomBelow(count) + 1. Negative count: code 201.
  int16_t PickRecordNumber(int16_t count);
  // Ends the program with the report of `code` (1..255).
  [[noreturn]] void StopWithRuntimeError(int code);
  // The same with the place and a plain-words problem for standard error.
  [[noreturn]] void StopWithRuntimeError(int code, ErrorPlace place, const std::string& problem);

  // --- Reading records from memory -------------------------------------------------------
  // With line 1 read or passed: reads records 1..r with `layout`'s line operations, exactly
  // as r rounds of ReadNumberLine / ReadTextLine / SkipLine would, and returns record r.
  // Each such pattern of reading is worked out once per open file, so this takes constant
  // time. A bad number line in records 1..r ends the program as reading it would.
  RecordView ReadRecords(const RecordLayout& layout, int r);
  // PickRecordNumber(count), then ReadRecords: one pass of the shared record pick.
  RecordView PickRecord(const RecordLayout& layout, int16_t count);

  // --- Queries for the draw loops ----------------------------------------------------------
  // These look at the records that picks from the current position would read, without
  // moving it and without failing. A pick over `count` draws from 1..max(count, 1). The
  // first query over a range reads it once (linear in its size); later ones reuse that.
  // The first record in the pick range that reads without failing and passes `accept`, or 0.
  int FindRecord(const RecordLayout& layout, int16_t count,
                 const std::function<bool(const RecordView&)>& accept);
  // The first record in the pick range whose reading fails (a bad number line), or 0.
  int FailingRecord(const RecordLayout& layout, int16_t count);
  // True when a draw loop accepting records by `accept` ends: some record is accepted, or
  // some record in range ends the program when drawn.
  bool DrawCanEnd(const RecordLayout& layout, int16_t count,
                  const std::function<bool(const RecordView&)>& accept);

  // The name of the open file (empty when none is open) and the line the position is in.
  const std::string& OpenFileName() const { return openName_; }
  int32_t CurrentLineNumber() const;

  struct RecordTable;

 private:
  struct StopReason;
  [[noreturn]] void Stop(const StopReason& reason);
  int32_t LineNumberAt(size_t offset) const;
  RecordTable& TableFor(const RecordLayout& layout);
  void ExtendTable(RecordTable& table, int records);
  RecordView ViewOf(const RecordTable& table, int r) const;
  void LoadFile(const std::string& name);

  Platform& platform_;
  std::filesystem::path folder_;
  std::string openName_;
  bool open_ = false;
  std::string bytes_;                 // the content up to the first Ctrl-Z
  std::vector<uint32_t> lineStarts_;  // offset of every line's first byte
  size_t position_ = 0;
  int64_t lastNumberOffset_ = -1;  // where the number read last lies, for the pick's report
  std::map<std::pair<size_t, RecordLayout>, std::unique_ptr<RecordTable>> tables_;
  RecordTable* lastTable_ = nullptr;  // the table asked for last
};

}  // namespace himur
