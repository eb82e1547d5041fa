// What the screen shows: pixels copied off it, icons matched against the system's, the
// banner and the labels of the window.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace test_support {

// A rectangle of pixels, 0x00RRGGBB, row by row from the top.
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> rgb;
  std::uint32_t At(int x, int y) const {
    return rgb[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
               static_cast<std::size_t>(x)];
  }
};

// Copies `height` rows of `width` pixels from `source` at (`left`, `top`) into a 32-bit
// picture.
Pixels CopyPixels(HDC source, int left, int top, int width, int height);

// What the screen shows of a window's client area.
Pixels ClientPixels(HWND window);

// The message box icon that a box shows, once its icon control is on the screen: the one of
// the four that is drawn there, to within a step of each colour on average.
LPCWSTR ShownIcon(HWND box);
const char* IconName(LPCWSTR icon);

// The window's caption bar shows `icon` somewhere near its left end: every pixel that the
// icon covers whatever lies under it is there, in its colour.
testing::AssertionResult CaptionShows(HWND window, HICON icon);

// The banner as the window should show it at its top left: the picture drawn `width` x
// `height` pixels, and white below it across the client area down to `white_to`.
struct BannerOnScreen {
  const Pixels& picture;
  int width;
  int height;
  int white_to;

  testing::AssertionResult IsShownIn(const Pixels& shown) const;
};

// A label shows the form's white through it around its text, which covers far less than
// half of it: a label that paints a background of its own shows mostly that.
testing::AssertionResult ShowsTheFormThrough(const Pixels& shown, const RECT& label);

}  // namespace test_support
