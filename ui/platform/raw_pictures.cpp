// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/raw_pictures.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#ifndef OVALITH_RAW_PICTURES
#error "OVALITH_RAW_PICTURES must name the folder of the built raw pictures"
#endif

// Each block is the build's raw_picture output: a 16-byte header, then the
// rows. Aligned to 64 bytes, so the rows start on a word boundary as QImage
// needs and the pages are shared from the executable without a copy.
#define OVALITH_EMBED(symbol, file)                                                                              \
  asm(".pushsection .rodata\n.balign 64\n.hidden " #symbol "\n.globl " #symbol "\n" #symbol                      \
      ":\n"                                                                                                      \
      ".incbin \"" OVALITH_RAW_PICTURES "/" file "\"\n.hidden " #symbol "_end\n.globl " #symbol "_end\n" #symbol \
      "_end:\n.popsection\n")

OVALITH_EMBED(ovalith_raw_skin, "skin.raw");
OVALITH_EMBED(ovalith_raw_frame_bottom, "frame_bottom.raw");
OVALITH_EMBED(ovalith_raw_radio_cover, "radio_cover.raw");

extern "C" {
extern const unsigned char ovalith_raw_skin[], ovalith_raw_skin_end[];
extern const unsigned char ovalith_raw_frame_bottom[], ovalith_raw_frame_bottom_end[];
extern const unsigned char ovalith_raw_radio_cover[], ovalith_raw_radio_cover_end[];
}

namespace {

QImage FromBlock(const unsigned char* begin, const unsigned char* end) {
  constexpr std::uint32_t kMagic = 0x5052564F;  // "OVRP"
  std::uint32_t header[4];
  const auto size = static_cast<std::size_t>(end - begin);
  if (size < sizeof header) return {};
  std::memcpy(header, begin, sizeof header);
  const auto [magic, width, height, format] = header;
  if (magic != kMagic || width == 0 || height == 0 || width > 4096 || height > 4096 ||
      size != sizeof header + std::size_t(width) * height * 4)
    return {};
  const QImage image(begin + sizeof header, static_cast<int>(width), static_cast<int>(height),
                     static_cast<qsizetype>(width) * 4, static_cast<QImage::Format>(format));
  return image.depth() == 32 ? image : QImage();
}

}  // namespace

QImage RawPicture(const char* name) {
  if (std::strcmp(name, "skin.gif") == 0) return FromBlock(ovalith_raw_skin, ovalith_raw_skin_end);
  if (std::strcmp(name, "frame_bottom.gif") == 0)
    return FromBlock(ovalith_raw_frame_bottom, ovalith_raw_frame_bottom_end);
  if (std::strcmp(name, "radio_cover.bmp") == 0) return FromBlock(ovalith_raw_radio_cover, ovalith_raw_radio_cover_end);
  return {};
}
