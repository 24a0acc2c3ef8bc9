// The work of a reader counted against the size of its input: each hostile shape is read at
// one size and at four times it, and the memory the readers ask for (every allocation and
// every byte) may grow about four times, not sixteen, so that a reader whose work grows with
// its input squared (a copy of a long code for every cell, a test of every condition in every
// cell) fails here, whatever the machine's speed. The counts are of this test program only.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <sstream>
#include <string>

#include "hostile_sheets.h"
#include "messages/diagnostics.h"
#include "sheets/spreadsheet_file.h"
#include "temporary_folder.h"

namespace {

// What the program asked of operator new: the one mutable state of this test program, as an
// allocator's counters are.
std::atomic<uint64_t> allocations{0};
std::atomic<uint64_t> allocatedBytes{0};

}  // namespace

namespace {

void* Counted(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  allocatedBytes.fetch_add(size, std::memory_order_relaxed);
  return std::malloc(size == 0 ? 1 : size);
}

void* CountedOrThrow(std::size_t size) {
  if (void* memory = Counted(size)) return memory;
  throw std::bad_alloc();
}

}  // namespace

// Every form of the program's operator new and delete, so that each pair is malloc and free.
void* operator new(std::size_t size) {
  return CountedOrThrow(size);
}
void* operator new[](std::size_t size) {
  return CountedOrThrow(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return Counted(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return Counted(size);
}
void operator delete(void* memory) noexcept {
  std::free(memory);
}
void operator delete[](void* memory) noexcept {
  std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
  std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
  std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
  std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
  std::free(memory);
}

namespace himur::content {
namespace {

struct Work {
  uint64_t allocations;
  uint64_t bytes;
};

// The work of `read`, counted.
Work WorkOf(const std::function<void()>& read) {
  const uint64_t countBefore = allocations.load();
  const uint64_t bytesBefore = allocatedBytes.load();
  read();
  return {allocations.load() - countBefore, allocatedBytes.load() - bytesBefore};
}

// The work of reading `bytes` as the spreadsheet `name`.
Work ReadingWork(const std::string& name, const std::string& bytes) {
  const himur::TemporaryFolder folder("himur-reader-work");
  const std::filesystem::path file = folder.path() / name;
  std::ofstream(file, std::ios::binary) << bytes;
  return WorkOf([&] {
    Diagnostics diagnostics;
    ReadSpreadsheet(file, diagnostics);
  });
}

struct ScalingShape {
  const char* name;
  std::function<Work(uint64_t scale)> work;
};

// Linear work gives 4 times at four times the input, squared 16; fixed costs make it less.
constexpr double kMostGrowth = 6;

const ScalingShape kShapes[] = {
    {"ods_conditions_in_cells",
     [](uint64_t scale) {
       return ReadingWork("quiz.ods",
                          himur::testing::OdsConditionsInCells(2000 * scale, 500 * scale));
     }},
    {"ods_date_literal_in_cells",
     [](uint64_t scale) {
       return ReadingWork("quiz.ods",
                          himur::testing::OdsDateLiteralInCells(4096 * scale, 500 * scale));
     }},
    {"csv_rows",
     [](uint64_t scale) {
       std::string csv = "subject,level,question,answer\r\n";
       for (uint64_t row = 0; row < 2000 * scale; ++row)
         csv += "a,x,q" + std::to_string(row) + ",b\r\n";
       return ReadingWork("quiz.csv", csv);
     }},
    {"messages_of_many_files",
     [](uint64_t scale) {
       return WorkOf([scale] {
         Diagnostics diagnostics;
         for (uint64_t file = 0; file < 2000 * scale; ++file) {
           for (int line = 1; line <= 3; ++line) {
             diagnostics.Error({"subjects/" + std::to_string(file) + ".txt", line},
                               Message::Verbatim("not a question"));
           }
         }
         std::ostringstream printed;
         diagnostics.Print(printed);
       });
     }},
};

TEST(ReaderWorkTest, GrowsWithTheInputNotItsSquare) {
  for (const auto& shape : kShapes) {
    const Work small = shape.work(1);
    const Work large = shape.work(4);
    ASSERT_GT(small.allocations, 0u) << shape.name;
    EXPECT_LT(static_cast<double>(large.allocations), kMostGrowth * small.allocations)
        << shape.name << ": " << small.allocations << " then " << large.allocations;
    EXPECT_LT(static_cast<double>(large.bytes), kMostGrowth * small.bytes)
        << shape.name << ": " << small.bytes << " then " << large.bytes;
  }
}

}  // namespace
}  // namespace himur::content
