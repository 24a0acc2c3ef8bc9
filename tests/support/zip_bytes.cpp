// Writing zip records by hand: every piece is deflated as it comes (zlib, raw deflate) and
// counted into the CRC and the size, so that a member of gigabytes costs only its deflated
// bytes.
#include "zip_bytes.h"

#include <zlib.h>

#include <stdexcept>

namespace himur::testing {
namespace {

constexpr uint32_t kLocalHeader = 0x04034b50;
constexpr uint32_t kDirectoryEntry = 0x02014b50;
constexpr uint32_t kEndOfDirectory = 0x06054b50;
constexpr uint16_t kZip64Extra = 0x0001;
constexpr uint32_t kNoSize = 0xFFFFFFFF;

void Put16(std::string& out, uint64_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}

void Put32(std::string& out, uint64_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, (value >> 16) & 0xFFFF);
}

void Put64(std::string& out, uint64_t value) {
  Put32(out, value & 0xFFFFFFFF);
  Put32(out, value >> 32);
}

struct Data {
  std::string stored;  // as it lies in the archive
  uint32_t crc = 0;
  uint64_t size = 0;  // inflated
};

Data Deflated(const Pieces& pieces) {
  Data data;
  z_stream stream{};
  if (deflateInit2(&stream, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::runtime_error("deflateInit2");
  }
  char buffer[1 << 16];
  const auto pump = [&](int flush) {
    do {
      stream.next_out = reinterpret_cast<Bytef*>(buffer);
      stream.avail_out = sizeof buffer;
      deflate(&stream, flush);
      data.stored.append(buffer, sizeof buffer - stream.avail_out);
    } while (stream.avail_out == 0);
  };
  for (const auto& piece : pieces) {
    for (uint64_t i = 0; i < piece.times; ++i) {
      stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(piece.text.data()));
      stream.avail_in = static_cast<uInt>(piece.text.size());
      pump(Z_NO_FLUSH);
      data.crc =
          static_cast<uint32_t>(crc32(data.crc, reinterpret_cast<const Bytef*>(piece.text.data()),
                                      static_cast<uInt>(piece.text.size())));
      data.size += piece.text.size();
    }
  }
  pump(Z_FINISH);
  deflateEnd(&stream);
  return data;
}

Data Stored(const Pieces& pieces) {
  Data data{Joined(pieces), 0, 0};
  data.size = data.stored.size();
  data.crc = static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(data.stored.data()),
                                         static_cast<uInt>(data.stored.size())));
  return data;
}

// The fixed part of a local header or a directory entry from the method on; a size of 4 GiB
// or more is written as kNoSize with the ZIP64 extra field that holds it.
void PutSizes(std::string& out, bool deflated, const Data& data, uint64_t declared,
              const std::string& name) {
  Put16(out, deflated ? 8 : 0);
  Put32(out, 0);  // time and date
  Put32(out, data.crc);
  Put32(out, data.stored.size());
  Put32(out, declared >= kNoSize ? kNoSize : declared);
  Put16(out, name.size());
  Put16(out, declared >= kNoSize ? 12 : 0);
}

void PutZip64Extra(std::string& out, uint64_t declared) {
  if (declared < kNoSize) return;
  Put16(out, kZip64Extra);
  Put16(out, 8);
  Put64(out, declared);
}

}  // namespace

std::string Joined(const Pieces& pieces) {
  std::string out;
  for (const auto& piece : pieces) {
    for (uint64_t i = 0; i < piece.times; ++i) out += piece.text;
  }
  return out;
}

std::string ZipBytes(const std::vector<ZipEntry>& entries) {
  std::string archive;
  std::string directory;
  std::vector<uint64_t> offsets;
  std::vector<Data> datas;
  for (const auto& entry : entries) {
    if (entry.sameDataAs) {
      offsets.push_back(offsets.at(*entry.sameDataAs));
      datas.push_back(datas.at(*entry.sameDataAs));
    } else {
      datas.push_back(entry.deflated ? Deflated(entry.content) : Stored(entry.content));
      offsets.push_back(archive.size());
      const Data& data = datas.back();
      const uint64_t declared = entry.declaredSize.value_or(data.size);
      Put32(archive, kLocalHeader);
      Put16(archive, declared >= kNoSize ? 45 : 20);
      Put16(archive, 0);  // flags
      PutSizes(archive, entry.deflated, data, declared, entry.name);
      archive += entry.name;
      PutZip64Extra(archive, declared);
      archive += data.stored;
    }
    const Data& data = datas.back();
    const uint64_t declared = entry.declaredSize.value_or(data.size);
    Put32(directory, kDirectoryEntry);
    Put16(directory, 45);  // made by
    Put16(directory, declared >= kNoSize ? 45 : 20);
    Put16(directory, 0);  // flags
    PutSizes(directory, entry.deflated, data, declared, entry.name);
    Put16(directory, 0);  // comment
    Put16(directory, 0);  // disk
    Put16(directory, 0);  // internal attributes
    Put32(directory, 0);  // external attributes
    Put32(directory, offsets.back());
    directory += entry.name;
    PutZip64Extra(directory, declared);
  }
  const uint64_t directoryAt = archive.size();
  archive += directory;
  Put32(archive, kEndOfDirectory);
  Put32(archive, 0);  // disks
  Put16(archive, entries.size());
  Put16(archive, entries.size());
  Put32(archive, directory.size());
  Put32(archive, directoryAt);
  Put16(archive, 0);  // comment
  return archive;
}

}  // namespace himur::testing
