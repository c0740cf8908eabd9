// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/raw_pictures.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#ifndef OVALITH_RAW_PICTURES
#error "OVALITH_RAW_PICTURES must name the folder of the built raw pictures"
#endif

// Each block is the build's raw_picture output: a header of 32-bit words,
// then the pieces' rows. Aligned to 64 bytes, so the rows start on a word boundary as QImage
// needs and the pages are shared from the executable without a copy.
#define OVALITH_EMBED(symbol, file)                                                                              \
  asm(".pushsection .rodata\n.balign 64\n.hidden " #symbol "\n.globl " #symbol "\n" #symbol                      \
      ":\n"                                                                                                      \
      ".incbin \"" OVALITH_RAW_PICTURES "/" file "\"\n.hidden " #symbol "_end\n.globl " #symbol "_end\n" #symbol \
      "_end:\n.popsection\n")

// Declared as arrays, the two symbols stand for the addresses of the block's first byte and of the
// one past its last. The extern "C" keeps their names unmangled, so that they match the
// assembler's labels.
#define OVALITH_RAW(symbol, file)            \
  OVALITH_EMBED(symbol, file);               \
  extern "C" {                               \
  extern const unsigned char symbol[];       \
  extern const unsigned char symbol##_end[]; \
  }

OVALITH_RAW(ovalith_raw_skin, "skin.raw")
OVALITH_RAW(ovalith_raw_frame_bottom, "frame_bottom.raw")
OVALITH_RAW(ovalith_raw_radio_cover, "radio_cover.raw")
OVALITH_RAW(ovalith_raw_tray_icon, "tray_icon.raw")
OVALITH_RAW(ovalith_raw_icon_16, "icon_16.raw")
OVALITH_RAW(ovalith_raw_icon_22, "icon_22.raw")
OVALITH_RAW(ovalith_raw_icon_24, "icon_24.raw")
OVALITH_RAW(ovalith_raw_icon_32, "icon_32.raw")
OVALITH_RAW(ovalith_raw_icon_48, "icon_48.raw")
OVALITH_RAW(ovalith_raw_icon_64, "icon_64.raw")

namespace ovalith {
namespace {

// Reads a block the build wrote (tools/raw_picture.cpp); empty if damaged.
std::vector<RawPiece> FromBlock(const unsigned char* begin, const unsigned char* end) {
  constexpr std::uint32_t kMagic = 0x5052564F;  // "OVRP"
  constexpr std::size_t kMaxPieces = 16;
  const auto size = static_cast<std::size_t>(end - begin);
  // Does no bounds check of its own: the size must be known to cover the word before it is read.
  auto word = [&](std::size_t index) {
    std::uint32_t value = 0;
    std::memcpy(&value, begin + index * sizeof value, sizeof value);
    return value;
  };
  // The size comes first, since words 0 and 1 take up the first 8 bytes. The cap on the count
  // keeps the header size worked out below small.
  if (size < 8 || word(0) != kMagic || word(1) == 0 || word(1) > kMaxPieces) return {};
  const std::size_t count = word(1);
  // Two words, then five for each piece (x, y, width, height, format): the rows start at byte 28
  // with one piece and at byte 48 with two.
  std::size_t offset = (2 + 5 * count) * sizeof(std::uint32_t);
  if (size < offset) return {};
  std::vector<RawPiece> pieces;
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t x = word(2 + 5 * i), y = word(3 + 5 * i), width = word(4 + 5 * i), height = word(5 + 5 * i),
                        format = word(6 + 5 * i);
    // These limits keep the casts to int in range and a piece to at most 4096 * 4096 * 4 bytes, 64
    // MiB.
    if (x > 4096 || y > 4096 || width == 0 || height == 0 || width > 4096 || height > 4096) return {};
    const std::size_t bytes = std::size_t(width) * height * 4;
    // The offset never passes the size, so this subtraction cannot wrap around.
    if (size - offset < bytes) return {};
    // QImage only refers to these bytes and does not copy them; they are part of the executable
    // and so outlast every image made here.
    const QImage image(begin + offset, static_cast<int>(width), static_cast<int>(height),
                       static_cast<qsizetype>(width) * 4, static_cast<QImage::Format>(format));
    // The byte count and row length above assume four bytes a pixel, so a format of another depth
    // is refused, along with the pieces already read.
    if (image.depth() != 32) return {};
    pieces.push_back({QPoint(static_cast<int>(x), static_cast<int>(y)), image});
    offset += bytes;
  }
  // The pieces must use up the block exactly; bytes left over count as damage too.
  if (offset != size) return {};
  return pieces;
}

}  // namespace

std::vector<RawPiece> RawPieces(const char* name) {
  struct Block {
    const char* name;
    const unsigned char* begin;
    const unsigned char* end;
  };
  static const Block kBlocks[] = {
      {"skin.gif", ovalith_raw_skin, ovalith_raw_skin_end},
      {"frame_bottom.gif", ovalith_raw_frame_bottom, ovalith_raw_frame_bottom_end},
      {"radio_cover.bmp", ovalith_raw_radio_cover, ovalith_raw_radio_cover_end},
      {"tray_icon.png", ovalith_raw_tray_icon, ovalith_raw_tray_icon_end},
      {"icon_16.png", ovalith_raw_icon_16, ovalith_raw_icon_16_end},
      {"icon_22.png", ovalith_raw_icon_22, ovalith_raw_icon_22_end},
      {"icon_24.png", ovalith_raw_icon_24, ovalith_raw_icon_24_end},
      {"icon_32.png", ovalith_raw_icon_32, ovalith_raw_icon_32_end},
      {"icon_48.png", ovalith_raw_icon_48, ovalith_raw_icon_48_end},
      {"icon_64.png", ovalith_raw_icon_64, ovalith_raw_icon_64_end},
  };
  for (const Block& block : kBlocks) {
    if (std::strcmp(block.name, name) == 0) return FromBlock(block.begin, block.end);
  }
  // An unknown name gives the same empty list as a damaged block, so callers need only one
  // fallback.
  return {};
}

QImage RawPicture(const char* name) {
  std::vector<RawPiece> pieces = RawPieces(name);
  // Several pieces, or one away from 0,0, cannot stand for the whole picture as a single image.
  // The null image returned then makes LoadPicture decode the resource instead.
  if (pieces.size() != 1 || pieces.front().at != QPoint(0, 0)) return {};
  return pieces.front().pixels;
}

}  // namespace ovalith
