/*
 * Checks what is on the screen against what should be there, pixel by pixel. CopyPixels does the
 * reading for both sides: it turns a rectangle of a device context, be it the screen's or one in
 * memory with an icon drawn by DrawnIcon, into plain colour values. Icons and a scaled banner are
 * compared through ChannelDifference with some leeway, while an unscaled banner and white areas
 * have to match exactly. Since the screen itself is copied, a window that covers the one under
 * test would be copied in its place.
 */
#include "tests/win32/support/screen_pixels.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "form/win32/gdi.h"
#include "tests/win32/support/waiting.h"
#include "tests/win32/support/window_info.h"

namespace test_support {
namespace {

using form::win32::BitmapHandle;
using form::win32::BrushHandle;
using form::win32::MemoryDc;
using form::win32::Selection;
using form::win32::WindowDc;

// Sums the differences of the three colour bytes, from 0 to 765, and ignores the top byte:
// 0x102030 against 0x112233 gives 1 + 2 + 3 = 6. The limits further down are therefore written as
// 3 times a step per channel.
int ChannelDifference(std::uint32_t a, std::uint32_t b) {
  int difference = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    difference +=
        std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
  }
  return difference;
}

// `icon` drawn at the size given on a background of `rgb`.
Pixels DrawnIcon(HICON icon, int width, int height, COLORREF rgb) {
  const WindowDc screen(nullptr);
  const MemoryDc dc(CreateCompatibleDC(screen.Get()));
  // The bitmap is made to match the screen, not the memory DC: a new memory DC holds a monochrome
  // bitmap, and one compatible with it would lose the colours.
  const BitmapHandle bitmap(CreateCompatibleBitmap(screen.Get(), width, height));
  if (!dc || !bitmap) return {};
  const Selection selected(dc.get(), bitmap.get());
  const BrushHandle background(CreateSolidBrush(rgb));
  const RECT all{0, 0, width, height};
  FillRect(dc.get(), &all, background.get());
  DrawIconEx(dc.get(), 0, 0, icon, width, height, 0, nullptr, DI_NORMAL);
  return CopyPixels(dc.get(), 0, 0, width, height);
}

// How far a drawn icon is from the system's `icon` drawn the same way on the same
// background.
int IconDistance(const Pixels& drawn, LPCWSTR icon) {
  // The largest int stands for "not comparable" and lies above any limit that ShownIcon sets.
  if (drawn.rgb.empty()) return std::numeric_limits<int>::max();
  // The corner pixel is taken for the background, which holds as long as the icon leaves that
  // corner clear. Its channels are passed to RGB one by one because a COLORREF keeps red in the
  // lowest byte, where Pixels keeps blue.
  const std::uint32_t corner = drawn.At(0, 0);
  const Pixels expected =
      DrawnIcon(LoadIconW(nullptr, icon), drawn.width, drawn.height,
                RGB((corner >> 16) & 0xFF, (corner >> 8) & 0xFF, corner & 0xFF));
  if (expected.rgb.size() != drawn.rgb.size()) return std::numeric_limits<int>::max();
  int distance = 0;
  for (std::size_t i = 0; i < drawn.rgb.size(); ++i) {
    distance += ChannelDifference(drawn.rgb[i], expected.rgb[i]);
  }
  return distance;
}
}  // namespace

// A size of zero or less and any GDI failure give an empty picture with width and height 0, which
// callers take as "nothing copied".
Pixels CopyPixels(HDC source, int left, int top, int width, int height) {
  Pixels pixels;
  if (width <= 0 || height <= 0) return pixels;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  const BitmapHandle bitmap(CreateDIBSection(source, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  const MemoryDc copy(CreateCompatibleDC(source));
  if (!bitmap || !copy || !bits) return pixels;
  const Selection selected(copy.get(), bitmap.get());
  if (!BitBlt(copy.get(), 0, 0, width, height, source, left, top, SRCCOPY)) return pixels;
  // GDI may still hold drawing calls in a batch; they have to be carried out before the bitmap's
  // memory is read directly.
  GdiFlush();
  const auto* words = static_cast<const std::uint32_t*>(bits);
  pixels.width = width;
  pixels.height = height;
  // Rows of 32-bit pixels need no padding, so the whole picture is one unbroken run of words.
  pixels.rgb.assign(words,
                    words + static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  // The fourth byte of a BI_RGB pixel carries no colour and may hold anything; cleared, it lets
  // pixels be compared with 0xFFFFFF directly.
  for (std::uint32_t& pixel : pixels.rgb) pixel &= 0xFFFFFF;
  return pixels;
}

// What the screen shows of a window's client area.
Pixels ClientPixels(HWND window) {
  // A client rectangle starts at 0, 0, so its right and bottom are the width and height; only the
  // origin needs converting to screen coordinates.
  RECT client{};
  GetClientRect(window, &client);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  const WindowDc screen(nullptr);
  return screen.Get() ? CopyPixels(screen.Get(), origin.x, origin.y, client.right, client.bottom)
                      : Pixels{};
}

LPCWSTR ShownIcon(HWND box) {
  HWND icon_control = nullptr;
  for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (ClassName(child) == L"Static" &&
        (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON && IsWindowVisible(child)) {
      icon_control = child;
    }
  }
  if (!icon_control) return nullptr;
  // The control can exist before it is painted, so the pixels are copied anew on each try until
  // one of the four icons fits.
  return WaitFor([icon_control]() -> LPCWSTR {
    const Pixels drawn = ClientPixels(icon_control);
    for (LPCWSTR icon : {IDI_QUESTION, IDI_EXCLAMATION, IDI_ASTERISK, IDI_HAND}) {
      // The limit is a step per channel and pixel: 3072 for an icon of 32 x 32. An empty copy has
      // limit 0 but the largest distance, so it matches nothing.
      if (IconDistance(drawn, icon) <= 3 * static_cast<int>(drawn.rgb.size())) return icon;
    }
    return nullptr;
  });
}

const char* IconName(LPCWSTR icon) {
  if (icon == IDI_QUESTION) return "question mark";
  if (icon == IDI_EXCLAMATION) return "exclamation mark";
  if (icon == IDI_ASTERISK) return "information sign";
  if (icon == IDI_HAND) return "stop sign";
  return "no icon";
}

testing::AssertionResult CaptionShows(HWND window, HICON icon) {
  const int size_x = GetSystemMetrics(SM_CXSMICON);
  const int size_y = GetSystemMetrics(SM_CYSMICON);
  // A pixel that comes out the same on black and on white is opaque; one that differs lets the
  // background through, and its colour in the caption cannot be foretold.
  const Pixels on_black = DrawnIcon(icon, size_x, size_y, RGB(0, 0, 0));
  const Pixels on_white = DrawnIcon(icon, size_x, size_y, RGB(0xFF, 0xFF, 0xFF));
  if (on_black.rgb.empty() || on_white.rgb.empty()) return testing::AssertionFailure() << "no icon";
  RECT outer{};
  GetWindowRect(window, &outer);
  POINT client{0, 0};
  ClientToScreen(window, &client);
  const WindowDc screen(nullptr);
  // The strip runs from the window's top edge to its client area, four icons wide. With 16-pixel
  // icons it is 64 wide, and the left edge is tried from 0 to 48.
  const Pixels caption =
      CopyPixels(screen.Get(), outer.left, outer.top, 4 * size_x, client.y - outer.top);
  for (int top = 0; top + size_y <= caption.height; ++top) {
    for (int left = 0; left + size_x <= caption.width; ++left) {
      bool same = true;
      for (int y = 0; y < size_y && same; ++y) {
        for (int x = 0; x < size_x && same; ++x) {
          if (on_black.At(x, y) != on_white.At(x, y)) continue;  // not opaque
          // Up to 24 in all, or eight steps per channel, passes for the same colour; the first
          // pixel beyond that ends this position.
          same = ChannelDifference(caption.At(left + x, top + y), on_black.At(x, y)) <= 3 * 8;
        }
      }
      if (same) return testing::AssertionSuccess();
    }
  }
  return testing::AssertionFailure() << "the caption bar does not show the program's icon";
}

testing::AssertionResult BannerOnScreen::IsShownIn(const Pixels& shown) const {
  // Keeps the reads below inside `shown`. The picture is compared down to `height`, so `white_to`
  // must not be less than that.
  if (shown.width < width || shown.height < white_to) {
    return testing::AssertionFailure()
           << "the client area is " << shown.width << " x " << shown.height << " pixels";
  }
  long long difference = 0;
  long long far_off = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Each screen pixel is mapped back to the picture by integer division: with a picture 400
      // wide drawn 500 wide, x = 499 reads column 399, the last one.
      const int off = ChannelDifference(
          shown.At(x, y), picture.At(x * picture.width / width, y * picture.height / height));
      difference += off;
      if (off > 3 * 48) ++far_off;
    }
  }
  // To scale, 100 x 50 pixels make an area of 5000: the differences must add up to less than
  // 120000, and fewer than 500 pixels may be off by more than 144.
  const long long area = static_cast<long long>(width) * height;
  if (width == picture.width && height == picture.height) {
    if (difference != 0) {
      return testing::AssertionFailure() << "the banner is not the picture pixel for pixel";
    }
  } else if (difference / area >= 24 || far_off >= area / 10) {
    // Drawn to scale, edges blur: close on the whole (a few steps of each colour on
    // average), and far off at the edges of the letters only.
    return testing::AssertionFailure()
           << "the banner is not the picture to scale: " << difference / area << " off on average, "
           << far_off << " pixels far off";
  }
  // A pixel's leeway for where the banner ends.
  for (int y = height + 1; y < white_to; ++y) {
    // The whole width of the client area is checked, also to the right of where the banner ends.
    for (int x = 0; x < shown.width; ++x) {
      if (shown.At(x, y) != 0xFFFFFF) {
        return testing::AssertionFailure() << "not white below the banner at " << x << ", " << y;
      }
    }
  }
  return testing::AssertionSuccess();
}

testing::AssertionResult ShowsTheFormThrough(const Pixels& shown, const RECT& label) {
  long long white = 0;
  long long all = 0;
  // The label's rectangle is in the coordinates of `shown` and is clipped to it, so a label partly
  // outside is judged by the part that was copied.
  for (int y = std::max(0L, label.top); y < std::min<long>(label.bottom, shown.height); ++y) {
    for (int x = std::max(0L, label.left); x < std::min<long>(label.right, shown.width); ++x) {
      ++all;
      if (shown.At(x, y) == 0xFFFFFF) ++white;
    }
  }
  // White has to be more than half: of 100 pixels, 51 pass and 50 do not. A label with no pixel
  // inside the picture fails.
  if (all > 0 && white * 2 > all) return testing::AssertionSuccess();
  return testing::AssertionFailure() << white << " of the label's " << all << " pixels are white";
}

}  // namespace test_support
