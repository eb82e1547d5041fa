// The banner and the icon as the program is built with them, and the desktop's icons as they are
// installed: their sizes and colour depths, read from the files' own headers.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <utility>

#include "tests/support/posix_support.h"

namespace {

const std::string kResources = KELTO_RESOURCES_DIR;

std::uint32_t Le(const std::string& data, std::size_t at, int bytes) {
  if (at + bytes > data.size()) ADD_FAILURE() << "read past the end at " << at;
  std::uint32_t value = 0;
  for (int i = bytes - 1; i >= 0 && at + i < data.size(); --i) {
    value = value << 8 | static_cast<unsigned char>(data[at + i]);
  }
  return value;
}

std::uint32_t Be32(const std::string& data, std::size_t at) {
  if (at + 4 > data.size()) {
    ADD_FAILURE() << "read past the end at " << at;
    return 0;
  }
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(data[at + i]);
  return value;
}

TEST(ResourcesTest, BannerIs400By90In256Colours) {
  const std::string bmp = test_support::ReadFile(kResources + "/banner.bmp");
  ASSERT_GE(bmp.size(), 54u);
  EXPECT_EQ(bmp.substr(0, 2), "BM");
  EXPECT_EQ(Le(bmp, 2, 4), bmp.size());
  EXPECT_EQ(Le(bmp, 14, 4), 40u);  // BITMAPINFOHEADER, which every Windows reads
  EXPECT_EQ(Le(bmp, 18, 4), 400u);
  EXPECT_EQ(Le(bmp, 22, 4), 90u);
  EXPECT_EQ(Le(bmp, 28, 2), 8u);
  EXPECT_EQ(Le(bmp, 30, 4), 0u);  // uncompressed
  const std::uint32_t colours = Le(bmp, 46, 4);
  EXPECT_TRUE(colours == 0 || colours == 256) << colours;
  EXPECT_EQ(Le(bmp, 10, 4), 54u + 256 * 4);  // the pixels follow the full palette
  EXPECT_EQ(bmp.size(), 54u + 256 * 4 + 400 * 90);
}

TEST(ResourcesTest, IconHas32And16PixelsIn16And256Colours) {
  const std::string ico = test_support::ReadFile(kResources + "/kelto2000.ico");
  ASSERT_GE(ico.size(), 6u);
  EXPECT_EQ(Le(ico, 0, 2), 0u);
  EXPECT_EQ(Le(ico, 2, 2), 1u);  // an icon, not a cursor
  const std::uint32_t count = Le(ico, 4, 2);
  std::set<std::pair<std::uint32_t, std::uint32_t>> images;  // size, bits a pixel
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::size_t entry = 6 + 16 * i;
    const std::uint32_t size = Le(ico, entry, 1);
    const std::uint32_t bits = Le(ico, entry + 6, 2);
    const std::uint32_t length = Le(ico, entry + 8, 4);
    const std::uint32_t offset = Le(ico, entry + 12, 4);
    SCOPED_TRACE(std::to_string(size) + " pixels, " + std::to_string(bits) + " bits");
    ASSERT_LE(offset + length, ico.size());
    EXPECT_EQ(Le(ico, entry + 1, 1), size);
    EXPECT_EQ(Le(ico, entry + 2, 1), bits == 4 ? 16u : 0u);  // colours, 0 meaning 256
    // The image itself: a bitmap header, the palette, the colour rows and the mask rows.
    EXPECT_EQ(Le(ico, offset, 4), 40u);
    EXPECT_EQ(Le(ico, offset + 4, 4), size);
    EXPECT_EQ(Le(ico, offset + 8, 4), 2 * size);
    EXPECT_EQ(Le(ico, offset + 14, 2), bits);
    const std::uint32_t row = (size * bits + 31) / 32 * 4;
    const std::uint32_t mask_row = (size + 31) / 32 * 4;
    EXPECT_EQ(length, 40 + (1u << bits) * 4 + (row + mask_row) * size);
    images.insert({size, bits});
  }
  EXPECT_EQ(images, (std::set<std::pair<std::uint32_t, std::uint32_t>>{
                        {32, 4}, {32, 8}, {16, 4}, {16, 8}}));
  EXPECT_EQ(count, 4u);
}

// The icon theme looks an icon up by its size, so each file must be exactly that size; and the
// rounded corners need an alpha channel.
TEST(ResourcesTest, DesktopIconsAreRgbaPngsOfTheSizeTheirNamesSay) {
  for (const std::uint32_t size : {16u, 32u, 48u, 256u}) {
    SCOPED_TRACE(std::to_string(size) + " pixels");
    const std::string png =
        test_support::ReadFile(kResources + "/icons/kelto2000-" + std::to_string(size) + ".png");
    ASSERT_GE(png.size(), 33u);
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(png.substr(12, 4), "IHDR");  // the first chunk, as PNG requires
    EXPECT_EQ(Be32(png, 16), size);        // width
    EXPECT_EQ(Be32(png, 20), size);        // height
    EXPECT_EQ(png[24], 8);                 // bits a channel
    EXPECT_EQ(png[25], 6);                 // colour type: RGB with alpha
  }
}

}  // namespace
