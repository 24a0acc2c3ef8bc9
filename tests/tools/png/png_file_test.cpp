// The PNG encoder, checked by decoding its output: chunk order and CRCs, the header, the
// palette, and every pixel back from the inflated rows.
#include "png_file.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <map>
#include <string>
#include <vector>

namespace himur {
namespace {

uint32_t BigEndian32(const std::vector<uint8_t>& bytes, size_t at) {
  return uint32_t{bytes[at]} << 24 | uint32_t{bytes[at + 1]} << 16 | uint32_t{bytes[at + 2]} << 8 |
         bytes[at + 3];
}

struct DecodedPng {
  std::vector<std::string> chunkOrder;
  std::map<std::string, std::vector<uint8_t>> chunks;
  bool crcsMatch = true;
};

DecodedPng Decode(const std::vector<uint8_t>& png) {
  DecodedPng decoded;
  const std::vector<uint8_t> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  EXPECT_TRUE(std::equal(signature.begin(), signature.end(), png.begin()));
  size_t at = signature.size();
  while (at + 12 <= png.size()) {
    const uint32_t length = BigEndian32(png, at);
    const std::string type(png.begin() + static_cast<long>(at) + 4,
                           png.begin() + static_cast<long>(at) + 8);
    std::vector<uint8_t> data(png.begin() + static_cast<long>(at) + 8,
                              png.begin() + static_cast<long>(at + 8 + length));
    const uint32_t crc = BigEndian32(png, at + 8 + length);
    if (crc != crc32(0L, png.data() + at + 4, length + 4)) decoded.crcsMatch = false;
    decoded.chunkOrder.push_back(type);
    decoded.chunks[type] = std::move(data);
    at += 12 + length;
  }
  EXPECT_EQ(at, png.size()) << "bytes after the last chunk";
  return decoded;
}

// The indices back from the IDAT rows of a 4-bit image.
std::vector<uint8_t> Pixels(const DecodedPng& png, int width, int height) {
  const size_t rowBytes = 1 + (static_cast<size_t>(width) + 1) / 2;
  std::vector<uint8_t> raw(rowBytes * static_cast<size_t>(height));
  uLongf size = raw.size();
  const auto& idat = png.chunks.at("IDAT");
  EXPECT_EQ(uncompress(raw.data(), &size, idat.data(), idat.size()), Z_OK);
  EXPECT_EQ(size, raw.size());
  std::vector<uint8_t> pixels;
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = raw.data() + rowBytes * static_cast<size_t>(y);
    EXPECT_EQ(row[0], 0) << "filter of row " << y;
    for (int x = 0; x < width; ++x) {
      const uint8_t pair = row[1 + x / 2];
      pixels.push_back(x % 2 == 0 ? pair >> 4 : pair & 0x0F);
    }
  }
  return pixels;
}

TEST(PngFileTest, OddWidthImageDecodesToItsIndicesAndPalette) {
  const std::vector<uint8_t> indices = {1, 15, 0, 7, 8, 14};
  const std::vector<uint32_t> palette(kPalette.begin(), kPalette.end());
  const DecodedPng png = Decode(EncodeIndexedPng(3, 2, indices, palette));

  EXPECT_TRUE(png.crcsMatch);
  EXPECT_EQ(png.chunkOrder, (std::vector<std::string>{"IHDR", "PLTE", "IDAT", "IEND"}));
  const auto& header = png.chunks.at("IHDR");
  ASSERT_EQ(header.size(), 13u);
  EXPECT_EQ(BigEndian32(header, 0), 3u);
  EXPECT_EQ(BigEndian32(header, 4), 2u);
  EXPECT_EQ(std::vector<uint8_t>(header.begin() + 8, header.end()),
            (std::vector<uint8_t>{4, 3, 0, 0, 0}));
  const auto& plte = png.chunks.at("PLTE");
  ASSERT_EQ(plte.size(), 48u);
  EXPECT_EQ(std::vector<uint8_t>(plte.begin() + 27, plte.begin() + 30),
            (std::vector<uint8_t>{0x55, 0x55, 0xFF}));  // entry 9, light blue
  EXPECT_EQ(Pixels(png, 3, 2), indices);
}

TEST(PngFileTest, WholeScreenWithTextComesBackPixelForPixel) {
  Framebuffer screen;
  screen.SetFillStyle(1, 20);
  screen.Bar(10, 10, 630, 470);
  screen.SetColor(14);
  screen.OutTextXY(300, 200, "Himur \x80\x81");
  const DecodedPng png =
      Decode(EncodeIndexedPng(kScreenWidth, kScreenHeight, screen.Pixels(),
                              std::vector<uint32_t>(kPalette.begin(), kPalette.end())));
  EXPECT_TRUE(png.crcsMatch);
  const std::vector<uint8_t> expected(screen.Pixels().begin(), screen.Pixels().end());
  EXPECT_EQ(Pixels(png, kScreenWidth, kScreenHeight), expected);
}

TEST(PngFileTest, RefusesWhatIsNotAFourBitImage) {
  const std::vector<uint8_t> two = {0, 1};
  const std::vector<uint32_t> palette(16, 0);
  const std::vector<uint32_t> tooMany(17, 0);
  EXPECT_THROW(EncodeIndexedPng(3, 1, two, palette), std::invalid_argument);
  EXPECT_THROW(EncodeIndexedPng(0, 0, {}, palette), std::invalid_argument);
  EXPECT_THROW(EncodeIndexedPng(2, 1, two, tooMany), std::invalid_argument);
}

}  // namespace
}  // namespace himur
