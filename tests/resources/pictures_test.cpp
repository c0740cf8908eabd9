// SPDX-License-Identifier: GPL-3.0-or-later
// Checks the committed window pictures byte by byte: the window loads them
// through Qt, but their layout (sizes, palette, transparency) is fixed, and a
// redrawn picture that breaks it would only show as a wrong-looking window.

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#ifndef OVALITH_SOURCE_DIR
#error "OVALITH_SOURCE_DIR must name the source tree"
#endif

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr int kTransparentIndex = 7;
// CheckGif wants this colour at the index in both GIFs, though only the skin marks the index as
// transparent.
constexpr std::array<std::uint8_t, 3> kTransparentRgb{0x04, 0x82, 0x84};

// A file that cannot be opened gives an empty result and no error, so callers must check for it:
// the format test asserts that there are bytes, and both ParseGif and DecodeRgbaPng reject an
// empty input.
Bytes ReadResource(const std::string& name) {
  std::ifstream in(std::string(OVALITH_SOURCE_DIR) + "/resources/" + name, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Neither this nor the 32-bit readers check the range; the caller must have made sure that the
// bytes exist. Low byte first: 0x2C 0x01 gives 300.
unsigned Le16(const Bytes& b, std::size_t at) { return b[at] | (b[at + 1] << 8); }

std::uint32_t Le32(const Bytes& b, std::size_t at) {
  // Each byte is widened before its shift, because a plain byte is promoted to int, where 0x80 or
  // more shifted by 24 does not fit.
  return std::uint32_t(b[at]) | (std::uint32_t(b[at + 1]) << 8) | (std::uint32_t(b[at + 2]) << 16) |
         (std::uint32_t(b[at + 3]) << 24);
}

// PNG stores its numbers high byte first, unlike GIF and BMP: 00 00 01 00 is 256.
std::uint32_t Be32(const Bytes& b, std::size_t at) {
  return (std::uint32_t(b[at]) << 24) | (std::uint32_t(b[at + 1]) << 16) | (std::uint32_t(b[at + 2]) << 8) |
         std::uint32_t(b[at + 3]);
}

// Variable-width LZW as GIF uses it; false on a malformed stream.
bool LzwDecode(const Bytes& in, int minCodeSize, std::size_t count, Bytes& out) {
  if (minCodeSize < 2 || minCodeSize > 8) return false;
  // Codes below this one stand for themselves, then come the clear and end codes. With a minimum
  // size of 8 they are 256 and 257, the first free table entry is 258 and codes start 9 bits wide.
  const int clear = 1 << minCodeSize;
  const int end = clear + 1;
  // An entry is the string of its prefix code plus one suffix byte. The first byte of each string
  // is stored too, so it is at hand without a walk down the chain. Codes have at most 12 bits,
  // hence 4096 entries.
  std::vector<std::uint16_t> prefix(4096);
  std::vector<std::uint8_t> suffix(4096), first(4096);
  for (int i = 0; i < clear; ++i) suffix[i] = first[i] = std::uint8_t(i);
  int codeSize = minCodeSize + 1;
  int next = clear + 2;
  // -1 means that no code has come since the last clear: the next one must be a plain pixel value
  // and adds no table entry.
  int prev = -1;
  std::uint32_t bitBuffer = 0;
  int bitCount = 0;
  std::size_t pos = 0;
  Bytes string;
  while (out.size() < count) {
    // Codes are packed from the lowest bit up, so a new byte goes above the bits still held. At
    // most 11 bits are held when a byte is added, so 32 bits are enough.
    while (bitCount < codeSize) {
      if (pos >= in.size()) return false;
      bitBuffer |= std::uint32_t(in[pos++]) << bitCount;
      bitCount += 8;
    }
    const int code = int(bitBuffer & ((1u << codeSize) - 1));
    bitBuffer >>= codeSize;
    bitCount -= codeSize;
    if (code == clear) {
      codeSize = minCodeSize + 1;
      next = clear + 2;
      prev = -1;
      continue;
    }
    if (code == end) break;
    if (prev < 0) {
      if (code >= clear) return false;
      out.push_back(std::uint8_t(code));
      prev = code;
      continue;
    }
    string.clear();
    int cur = code;
    // The code may name the entry that is only about to be made. Its string is the previous string
    // plus that string's own first byte. With a minimum size of 2, the codes 4, 1, 6 mean clear,
    // one pixel 1, then entry 6 = "1 1": three pixels of 1.
    if (code == next) {
      string.push_back(first[prev]);
      cur = prev;
    } else if (code > next) {
      return false;
    }
    // The chain yields the string from its last byte to its first, so it is appended in reverse.
    // It must end, because a prefix is always a lower code than its entry.
    while (cur >= clear) {
      string.push_back(suffix[cur]);
      cur = prefix[cur];
    }
    string.push_back(std::uint8_t(cur));
    out.insert(out.end(), string.rbegin(), string.rend());
    // A full table takes no more entries, but decoding goes on with 12-bit codes until a clear.
    // After the walk above, cur is the first byte of the current string, which is what the new
    // entry adds to the previous one.
    if (next < 4096) {
      prefix[next] = std::uint16_t(prev);
      suffix[next] = std::uint8_t(cur);
      first[next] = first[prev];
      ++next;
      // The width grows as soon as the next free code needs another bit: at 9 bits, when next
      // reaches 512.
      if (next == (1 << codeSize) && codeSize < 12) ++codeSize;
    }
    prev = code;
  }
  // The last string is appended whole and may run past count, so the caller trims the result. An
  // end code that comes too early fails here.
  return out.size() >= count;
}

// Check error first: after a failure the other fields hold only what was read up to that point.
struct Gif {
  std::string error;  // empty when the file parsed
  unsigned width = 0, height = 0;
  int paletteEntries = 0;
  std::array<std::uint8_t, 3> entry7{};
  bool transparencyFlag = false;
  int transparentIndex = -1;
  int frames = 0;
  unsigned frameLeft = 0, frameTop = 0, frameWidth = 0, frameHeight = 0;
  bool localPalette = false;
  Bytes pixels;  // first frame, row by row, in display order
};

Gif ParseGif(const Bytes& b) {
  Gif g;
  auto fail = [&g](const char* why) {
    g.error = why;
    return g;
  };
  if (b.size() < 13) return fail("too short");
  if (std::string(b.begin(), b.begin() + 6) != "GIF89a") return fail("no GIF89a signature");
  g.width = Le16(b, 6);
  g.height = Le16(b, 8);
  std::size_t pos = 13;
  if (b[10] & 0x80) {
    // The low three bits n stand for 2^(n+1) colours of three bytes each, so 7 means 256 colours
    // in 768 bytes.
    g.paletteEntries = 2 << (b[10] & 7);
    if (b.size() < pos + 3 * g.paletteEntries) return fail("palette cut short");
    for (int i = 0; i < 3; ++i) g.entry7[i] = b[pos + 3 * kTransparentIndex + i];
    pos += 3 * g.paletteEntries;
  }
  // Sub-blocks are a length byte and that many data bytes, ended by a length of zero. On success
  // pos stands after that zero; with a null data pointer the bytes are only skipped.
  auto skipSubBlocks = [&b, &pos](Bytes* data) {
    while (pos < b.size() && b[pos] != 0) {
      const std::size_t len = b[pos];
      if (pos + 1 + len > b.size()) return false;
      if (data) data->insert(data->end(), b.begin() + pos + 1, b.begin() + pos + 1 + len);
      pos += 1 + len;
    }
    if (pos >= b.size()) return false;
    ++pos;
    return true;
  };
  while (true) {
    if (pos >= b.size()) return fail("no trailer");
    const std::uint8_t block = b[pos++];
    if (block == 0x3B) break;
    if (block == 0x21) {
      if (pos >= b.size()) return fail("extension cut short");
      const std::uint8_t label = b[pos++];
      // This extension applies to the image after it, so it counts only before the first frame.
      // pos is left on its length byte, because skipSubBlocks then walks the block from there.
      if (label == 0xF9 && g.frames == 0) {
        if (pos + 5 > b.size() || b[pos] != 4) return fail("bad graphic control extension");
        g.transparencyFlag = (b[pos + 1] & 1) != 0;
        if (g.transparencyFlag) g.transparentIndex = b[pos + 4];
      }
      if (!skipSubBlocks(nullptr)) return fail("extension data cut short");
    } else if (block == 0x2C) {
      // Nine descriptor bytes and the code size byte must follow; a local palette between them
      // moves pos, which is why it is checked again below.
      if (pos + 10 > b.size()) return fail("image descriptor cut short");
      const unsigned left = Le16(b, pos), top = Le16(b, pos + 2), w = Le16(b, pos + 4), h = Le16(b, pos + 6);
      const std::uint8_t flags = b[pos + 8];
      pos += 9;
      if (flags & 0x80) pos += 3 * (2 << (flags & 7));
      if (pos >= b.size()) return fail("image data missing");
      const int minCodeSize = b[pos++];
      Bytes data;
      if (!skipSubBlocks(&data)) return fail("image data cut short");
      // Later frames are walked and counted but not decoded; CheckGif then rejects any count but
      // one.
      if (g.frames++ == 0) {
        g.frameLeft = left;
        g.frameTop = top;
        g.frameWidth = w;
        g.frameHeight = h;
        g.localPalette = (flags & 0x80) != 0;
        Bytes raw;
        if (!LzwDecode(data, minCodeSize, std::size_t(w) * h, raw)) return fail("bad LZW data");
        raw.resize(std::size_t(w) * h);
        if (flags & 0x40) {
          // interlaced: rows come in four passes
          g.pixels.resize(raw.size());
          // src runs through the rows in stored order while y gives their place in the picture.
          // For 7 rows the stored order is 0, 4, 2, 6, 1, 3, 5.
          std::size_t src = 0;
          for (auto [start, step] : {std::pair{0u, 8u}, {4u, 8u}, {2u, 4u}, {1u, 2u}})
            for (unsigned y = start; y < h; y += step, src += w)
              std::copy_n(raw.begin() + src, w, g.pixels.begin() + std::size_t(y) * w);
        } else {
          g.pixels = std::move(raw);
        }
      }
    } else {
      return fail("unknown block");
    }
  }
  return g;
}

enum class Kind { Gif, Bmp, Png };

struct Picture {
  const char* file;
  Kind kind;
  unsigned width, height;
  bool transparent;  // GIF only: index 7 see-through
};

// GoogleTest finds this by its name and prints the file name for a parameter, instead of the raw
// bytes of the struct.
void PrintTo(const Picture& p, std::ostream* os) { *os << p.file; }

// The format test runs once for each row, so a new picture is checked only after it gets a row
// here.
const Picture kPictures[] = {
    {"skin.gif", Kind::Gif, 300, 603, true},        {"frame_bottom.gif", Kind::Gif, 300, 7, false},
    {"radio_cover.bmp", Kind::Bmp, 205, 16, false}, {"tray_icon.png", Kind::Png, 16, 16, false},
    {"icon_16.png", Kind::Png, 16, 16, false},      {"icon_22.png", Kind::Png, 22, 22, false},
    {"icon_24.png", Kind::Png, 24, 24, false},      {"icon_32.png", Kind::Png, 32, 32, false},
    {"icon_48.png", Kind::Png, 48, 48, false},      {"icon_64.png", Kind::Png, 64, 64, false},
    {"icon_128.png", Kind::Png, 128, 128, false},   {"icon_256.png", Kind::Png, 256, 256, false},
};

void CheckGif(const Bytes& b, const Picture& p) {
  const Gif g = ParseGif(b);
  ASSERT_EQ(g.error, "");
  EXPECT_EQ(g.width, p.width);
  EXPECT_EQ(g.height, p.height);
  EXPECT_EQ(g.paletteEntries, 256);
  EXPECT_EQ(g.entry7, kTransparentRgb);
  EXPECT_EQ(g.frames, 1);
  EXPECT_FALSE(g.localPalette);
  EXPECT_EQ(g.frameLeft, 0u);
  EXPECT_EQ(g.frameTop, 0u);
  EXPECT_EQ(g.frameWidth, p.width);
  EXPECT_EQ(g.frameHeight, p.height);
  EXPECT_EQ(g.transparencyFlag, p.transparent);
  if (p.transparent) {
    EXPECT_EQ(g.transparentIndex, kTransparentIndex);
  } else {
    // an opaque picture must not use the skin's see-through colour either
    for (std::uint8_t px : g.pixels) ASSERT_NE(int(px), kTransparentIndex);
  }
}

void CheckBmp(const Bytes& b, const Picture& p) {
  // 14 bytes of file header and 40 of info header; the reads below stay within them.
  ASSERT_GE(b.size(), 54u);
  EXPECT_EQ(b[0], 'B');
  EXPECT_EQ(b[1], 'M');
  const std::uint32_t dataOffset = Le32(b, 10);
  EXPECT_GE(Le32(b, 14), 40u);  // BITMAPINFOHEADER or later
  EXPECT_EQ(std::int32_t(Le32(b, 18)), std::int32_t(p.width));
  // A negative height is valid in a BMP and means that the rows are stored from the top down.
  EXPECT_EQ(std::abs(std::int32_t(Le32(b, 22))), std::int32_t(p.height));
  EXPECT_EQ(Le16(b, 26), 1u);   // planes
  EXPECT_EQ(Le16(b, 28), 24u);  // bits per pixel
  EXPECT_EQ(Le32(b, 30), 0u);   // uncompressed
  // BMP rows are padded to a multiple of four bytes: 205 pixels take 615 bytes, stored as 616, so
  // 16 rows need 9856.
  const std::size_t stride = (p.width * 3 + 3) & ~3u;
  EXPECT_GE(b.size(), dataOffset + stride * p.height);
}

void CheckPng(const Bytes& b, const Picture& p) {
  // The signature, the length and type of the first chunk, and the width and height make 24 bytes.
  // The pixels are not decoded here.
  ASSERT_GE(b.size(), 24u);
  const Bytes signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  EXPECT_TRUE(std::equal(signature.begin(), signature.end(), b.begin()));
  EXPECT_EQ(std::string(b.begin() + 12, b.begin() + 16), "IHDR");
  EXPECT_EQ(Be32(b, 16), p.width);
  EXPECT_EQ(Be32(b, 20), p.height);
}

class PictureFormat : public ::testing::TestWithParam<Picture> {};

TEST_P(PictureFormat, HasTheFixedSizeAndFormat) {
  const Picture& p = GetParam();
  const Bytes b = ReadResource(p.file);
  ASSERT_FALSE(b.empty()) << "cannot read resources/" << p.file;
  switch (p.kind) {
    case Kind::Gif: CheckGif(b, p); break;
    case Kind::Bmp: CheckBmp(b, p); break;
    case Kind::Png: CheckPng(b, p); break;
  }
}

INSTANTIATE_TEST_SUITE_P(Resources, PictureFormat, ::testing::ValuesIn(kPictures));

// The skin lies beneath every control: wherever a control stands the window
// background must show through, and the drawn frame must be solid.
TEST(SkinPicture, ControlAreaIsSeeThroughAndFrameIsSolid) {
  const Gif g = ParseGif(ReadResource("skin.gif"));
  ASSERT_EQ(g.error, "");
  // The lookup below relies on this size, as it has no range check of its own.
  ASSERT_EQ(g.pixels.size(), 300u * 603u);
  auto at = [&g](unsigned x, unsigned y) { return g.pixels[std::size_t(y) * 300 + x]; };

  // from the tape's top-left (12,39) to the register list's bottom-right (287,598) and below
  for (unsigned y = 39; y < 603; ++y)
    for (unsigned x = 12; x <= 287; ++x) ASSERT_EQ(int(at(x, y)), kTransparentIndex) << x << "," << y;

  // Only the outermost column on each side must be solid all the way down; below the title bar,
  // columns 1 to 11 and 288 to 298 are left open.
  for (unsigned y = 0; y < 603; ++y) {
    ASSERT_NE(int(at(0, y)), kTransparentIndex) << "left frame, row " << y;
    ASSERT_NE(int(at(299, y)), kTransparentIndex) << "right frame, row " << y;
  }
  for (unsigned y = 0; y < 32; ++y)
    for (unsigned x = 0; x < 300; ++x) ASSERT_NE(int(at(x, y)), kTransparentIndex) << "title bar " << x << "," << y;
}

// An 8-bit RGBA PNG without interlacing, as the theme icons are: its pixels
// row by row, four bytes each; empty when the file is anything else.
struct RgbaPicture {
  unsigned width = 0, height = 0;
  Bytes pixels;

  std::array<std::uint8_t, 4> At(unsigned x, unsigned y) const {
    const std::size_t at = (std::size_t(y) * width + x) * 4;
    return {pixels[at], pixels[at + 1], pixels[at + 2], pixels[at + 3]};
  }
};

RgbaPicture DecodeRgbaPng(const Bytes& b) {
  RgbaPicture p;
  Bytes compressed;
  bool header = false;
  // Chunks start after the 8-byte signature, and each has 12 bytes around its data: length, type
  // and checksum. Neither the signature nor the checksums are compared here.
  for (std::size_t pos = 8; pos + 12 <= b.size();) {
    const std::size_t length = Be32(b, pos);
    const std::string type(b.begin() + pos + 4, b.begin() + pos + 8);
    if (pos + 12 + length > b.size()) return {};
    const auto data = b.begin() + pos + 8;
    if (type == "IHDR" && length == 13) {
      p.width = Be32(b, pos + 8);
      p.height = Be32(b, pos + 12);
      // The three bytes are 8 bits per channel, colour type 6 (RGBA) and no interlacing. The size
      // limit keeps a damaged header from asking for a huge buffer.
      header = data[8] == 8 && data[9] == 6 && data[12] == 0 && p.width <= 4096 && p.height <= 4096;
    } else if (type == "IDAT") {
      // All IDAT chunks together form one zlib stream that may be split anywhere, so they are
      // joined before unpacking.
      compressed.insert(compressed.end(), data, data + length);
    }
    pos += 12 + length;
  }
  if (!header) return {};
  const std::size_t stride = std::size_t(p.width) * 4;
  // Each row is stored with a filter byte in front: a 16 x 16 icon unpacks to 16 x 65 = 1040
  // bytes, and any other size is rejected.
  Bytes filtered((stride + 1) * p.height);
  uLongf size = filtered.size();
  if (uncompress(filtered.data(), &size, compressed.data(), compressed.size()) != Z_OK || size != filtered.size())
    return {};
  p.pixels.resize(stride * p.height);
  for (unsigned y = 0; y < p.height; ++y) {
    const std::uint8_t filter = filtered[y * (stride + 1)];
    const std::uint8_t* in = &filtered[y * (stride + 1) + 1];
    std::uint8_t* out = &p.pixels[y * stride];
    const std::uint8_t* up = y > 0 ? out - stride : nullptr;
    for (std::size_t i = 0; i < stride; ++i) {
      // The neighbours are the same channel of the pixel to the left, above left and above, taken
      // from the finished output and zero outside the picture.
      const int a = i >= 4 ? out[i - 4] : 0, c = up && i >= 4 ? up[i - 4] : 0, u = up ? up[i] : 0;
      int predicted = 0;
      switch (filter) {
        case 0: break;
        case 1: predicted = a; break;
        case 2: predicted = u; break;
        case 3: predicted = (a + u) / 2; break;
        // The Paeth filter takes the neighbour nearest to a + u - c, preferring a, then u, on a
        // tie. For a = 10, u = 20, c = 12 the estimate is 18, and u is nearest.
        case 4: {
          const int e = a + u - c, da = std::abs(e - a), du = std::abs(e - u), dc = std::abs(e - c);
          predicted = da <= du && da <= dc ? a : du <= dc ? u : c;
          break;
        }
        default: return {};
      }
      // The sum wraps at 256, as PNG filters need: 250 + 10 gives 4.
      out[i] = std::uint8_t(in[i] + predicted);
    }
  }
  return p;
}

// From 64 px up the theme icon is drawn smooth, from the shapes of the 16 px
// one: its edges are anti-aliased, which a blown-up 16 px picture never is,
// and the middle of each unit shows what the 16 px icon shows there.
TEST(ThemeIcons, LargeSizesAreSmoothDrawingsOfTheSameDesign) {
  const RgbaPicture small = DecodeRgbaPng(ReadResource("icon_16.png"));
  // A picture that could not be decoded has width 0 and stops the test here, before any pixel is
  // read.
  ASSERT_EQ(small.width, 16u);
  for (unsigned size : {64u, 128u, 256u}) {
    const RgbaPicture icon = DecodeRgbaPng(ReadResource("icon_" + std::to_string(size) + ".png"));
    ASSERT_EQ(icon.width, size);
    ASSERT_EQ(icon.height, size);
    int partlyClear = 0;
    for (std::size_t i = 3; i < icon.pixels.size(); i += 4) partlyClear += icon.pixels[i] > 0 && icon.pixels[i] < 255;
    EXPECT_GT(partlyClear, 0) << size << " px: no anti-aliased edge";
    // outside, outline, body, display, a navy key, the orange key
    for (auto [x, y] : {std::pair{0u, 0u}, {2u, 8u}, {6u, 8u}, {8u, 4u}, {8u, 10u}, {11u, 13u}}) {
      // A unit is size / 16 pixels wide, so this is half of one: at 64 px, unit (6, 8) is sampled
      // at pixel (26, 34), away from the smoothed edges. The colours must match exactly, alpha
      // included.
      const unsigned middle = size / 32;
      EXPECT_EQ(icon.At(x * size / 16 + middle, y * size / 16 + middle), small.At(x, y))
          << size << " px, unit " << x << "," << y;
    }
  }
}

}  // namespace
