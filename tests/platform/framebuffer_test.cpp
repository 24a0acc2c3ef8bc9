// The screen's drawing primitives: colours modulo 16, clipping, glyph-only text.
#include "platform/framebuffer.h"

#include <gtest/gtest.h>

#include "platform/font.h"
#include "screen_check.h"
#include "text/hebrew_text.h"

namespace himur::testing {
namespace {

TEST(FramebufferTest, ColourNumbersShowModuloSixteen) {
  Framebuffer fb;
  fb.SetColor(180);
  EXPECT_EQ(fb.DrawColour(), 4);
  fb.SetFillStyle(1, 17);
  EXPECT_EQ(fb.FillColour(), 1);
  fb.Bar(5, 5, 6, 6);
  EXPECT_TRUE(RegionIs(fb, 5, 5, 6, 6, 1));
}

TEST(FramebufferTest, BarPastTheEdgesFillsOnlyTheVisiblePart) {
  Framebuffer fb;
  fb.SetFillStyle(1, 2);
  fb.Bar(630, 470, 700, 500);
  EXPECT_TRUE(RegionIs(fb, 630, 470, 639, 479, 2));
  EXPECT_TRUE(RegionIs(fb, 0, 0, 629, 469, 0));
  fb.Bar(1, 1, 640, 480);
  EXPECT_EQ(fb.At(0, 0), 0);
  EXPECT_EQ(fb.At(639, 479), 2);
}

TEST(FramebufferTest, LinesIncludeBothEndPoints) {
  Framebuffer fb;
  fb.SetColor(7);
  fb.Line(330, 400, 330, 408);
  EXPECT_TRUE(RegionIs(fb, 330, 400, 330, 408, 7));
  EXPECT_EQ(fb.At(330, 409), 0);
  EXPECT_EQ(fb.At(330, 399), 0);
}

TEST(FramebufferTest, TextSetsOnlyGlyphPixels) {
  Framebuffer fb;
  fb.SetFillStyle(1, 4);
  fb.Bar(0, 0, 15, 7);
  fb.SetColor(15);
  fb.OutTextXY(0, 0, "\x80");  // alef
  // Every pixel of the cell is either a glyph pixel in the drawing colour or the red it had.
  int lit = 0, kept = 0;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      lit += fb.At(x, y) == 15;
      kept += fb.At(x, y) == 4;
    }
  }
  EXPECT_EQ(lit + kept, 64);
  EXPECT_GT(lit, 5);
  EXPECT_GT(kept, 20);
  EXPECT_TRUE(TextAt(fb, 0, 0, HebrewText("\x80"), 15, 4));
}

TEST(FramebufferTest, FontHasEveryGlyphTheGameNeeds) {
  for (int byte : {32, 48, 65, 126, 128, 140, 154}) {
    Framebuffer fb;
    fb.OutTextXY(0, 0, std::string(1, static_cast<char>(byte)));
    int lit = 0;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) lit += fb.At(x, y) != 0;
    EXPECT_EQ(lit > 0, byte != 32) << "byte " << byte;
  }
}

// Past the letters the font draws CP862's signs (÷ at 0xF6, ² at 0xFD...) each with a glyph of
// its own; where the console font has none of its own (the double lines of box drawing at
// 0xCD, the peseta at 0x9E) the byte draws nothing.
TEST(FramebufferTest, FontDrawsTheSignsOfTheCodePageAsThemselves) {
  const int signs[] = {0xF6, 0xFD, 0xF1, 0xF8, 0xAB, 0xAC, 0xFB, 0xFA, 0xF3, 0xF2, 0xE3};
  for (const int sign : signs) {
    EXPECT_TRUE(kFontGlyphs[sign].present) << sign;
    for (const int other : signs) {
      if (other == sign) continue;
      EXPECT_NE(kFontGlyphs[sign].rows, kFontGlyphs[other].rows) << sign;
    }
    EXPECT_NE(kFontGlyphs[sign].rows, kFontGlyphs['-'].rows) << sign;
  }
  for (const int without : {0xCD, 0x9E, 0xFF, 0x7F}) EXPECT_FALSE(kFontGlyphs[without].present);
}

}  // namespace
}  // namespace himur::testing
