// The 640x480 screen of palette indices with the drawing state of the graphics surface
// (colour, fill) and its primitives; shared by the real window and the test double.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace himur {

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;

// The standard 16-colour VGA palette as 0xRRGGBB.
inline constexpr std::array<uint32_t, 16> kPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

class Framebuffer {
 public:
  Framebuffer() { Reset(); }

  // Whole screen colour 0, drawing colour 15, solid fill in colour 15.
  void Reset();
  void SetColor(int16_t colour) { drawColour_ = PaletteIndex(colour); }
  void SetFillStyle(int16_t pattern, int16_t colour);
  void Bar(int x1, int y1, int x2, int y2);
  void Line(int x1, int y1, int x2, int y2);
  void OutTextXY(int x, int y, std::string_view text);

  uint8_t At(int x, int y) const { return pixels_[static_cast<size_t>(y * kScreenWidth + x)]; }
  const std::array<uint8_t, kScreenWidth * kScreenHeight>& Pixels() const { return pixels_; }
  uint8_t DrawColour() const { return drawColour_; }
  uint8_t FillColour() const { return fillColour_; }
  int16_t FillPattern() const { return fillPattern_; }

  static uint8_t PaletteIndex(int colour) {
    return static_cast<uint8_t>(((colour % 16) + 16) % 16);
  }

 private:
  void Plot(int x, int y, uint8_t colour);

  std::array<uint8_t, kScreenWidth * kScreenHeight> pixels_{};
  uint8_t drawColour_ = 15;
  uint8_t fillColour_ = 15;
  int16_t fillPattern_ = 1;
};

}  // namespace himur
