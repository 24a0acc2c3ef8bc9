// A minimal PNG encoder for palette images: 4-bit indices, one PLTE chunk, zlib-compressed
// rows without filtering. Enough for screenshots and previews of the 16-colour screen.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "platform/framebuffer.h"

namespace himur {

// `indices` holds width * height palette indices (0..15), row by row from the top.
std::vector<uint8_t> EncodeIndexedPng(int width, int height, std::span<const uint8_t> indices,
                                      std::span<const uint32_t> palette);

// The screen in the game's palette, as the bytes of a PNG file.
std::vector<uint8_t> EncodeScreenPng(const Framebuffer& screen);

// The screen written as a PNG file; throws std::runtime_error when it cannot be written.
void WriteScreenPng(const std::filesystem::path& file, const Framebuffer& screen);

}  // namespace himur
