// The PNG encoder: signature, IHDR, PLTE, one IDAT of the packed rows, IEND.
#include "png_file.h"

#include <zlib.h>

#include <array>
#include <fstream>
#include <stdexcept>
#include <string_view>

namespace himur {

namespace {

constexpr std::array<uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr uint8_t kBitDepth = 4;
constexpr uint8_t kPaletteColourType = 3;

void PutBigEndian32(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

// Length, type, data and the CRC over type and data.
void PutChunk(std::vector<uint8_t>& out, std::string_view type, const std::vector<uint8_t>& data) {
  PutBigEndian32(out, static_cast<uint32_t>(data.size()));
  const size_t typeAt = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  const uLong crc = crc32(0L, out.data() + typeAt, static_cast<uInt>(out.size() - typeAt));
  PutBigEndian32(out, static_cast<uint32_t>(crc));
}

std::vector<uint8_t> HeaderData(int width, int height) {
  std::vector<uint8_t> data;
  PutBigEndian32(data, static_cast<uint32_t>(width));
  PutBigEndian32(data, static_cast<uint32_t>(height));
  data.insert(data.end(),
              {kBitDepth, kPaletteColourType, 0, 0, 0});  // deflate, no filter, no interlace
  return data;
}

std::vector<uint8_t> PaletteData(std::span<const uint32_t> palette) {
  std::vector<uint8_t> data;
  for (const uint32_t rgb : palette) {
    data.insert(data.end(), {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                             static_cast<uint8_t>(rgb)});
  }
  return data;
}

// Each row: filter byte 0, then two pixels a byte, the left one in the high nibble.
std::vector<uint8_t> PackedRows(int width, int height, std::span<const uint8_t> indices) {
  const size_t rowBytes = 1 + (static_cast<size_t>(width) + 1) / 2;
  std::vector<uint8_t> rows(rowBytes * static_cast<size_t>(height), 0);
  for (int y = 0; y < height; ++y) {
    uint8_t* row = rows.data() + rowBytes * static_cast<size_t>(y) + 1;
    for (int x = 0; x < width; ++x) {
      const uint8_t index = indices[static_cast<size_t>(y) * static_cast<size_t>(width) + x] & 0x0F;
      row[x / 2] |= (x % 2 == 0) ? static_cast<uint8_t>(index << 4) : index;
    }
  }
  return rows;
}

std::vector<uint8_t> Compressed(const std::vector<uint8_t>& raw) {
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::vector<uint8_t> packed(size);
  if (compress2(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK) {
    throw std::runtime_error("zlib could not compress the image");
  }
  packed.resize(size);
  return packed;
}

}  // namespace

std::vector<uint8_t> EncodeIndexedPng(int width, int height, std::span<const uint8_t> indices,
                                      std::span<const uint32_t> palette) {
  if (width <= 0 || height <= 0 ||
      indices.size() != static_cast<size_t>(width) * static_cast<size_t>(height) ||
      palette.empty() || palette.size() > 16) {
    throw std::invalid_argument("not a 4-bit palette image");
  }
  std::vector<uint8_t> png(kSignature.begin(), kSignature.end());
  PutChunk(png, "IHDR", HeaderData(width, height));
  PutChunk(png, "PLTE", PaletteData(palette));
  PutChunk(png, "IDAT", Compressed(PackedRows(width, height, indices)));
  PutChunk(png, "IEND", {});
  return png;
}

std::vector<uint8_t> EncodeScreenPng(const Framebuffer& screen) {
  return EncodeIndexedPng(kScreenWidth, kScreenHeight, screen.Pixels(), kPalette);
}

void WriteScreenPng(const std::filesystem::path& file, const Framebuffer& screen) {
  const std::vector<uint8_t> png = EncodeScreenPng(screen);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  out.close();
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace himur
