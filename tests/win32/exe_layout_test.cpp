// Kelto2000.exe's window as laid out at 96 and 120 DPI: the controls in twips below the
// banner, the window centred, and the banner and the labels as the screen shows them.
#include <windows.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "form/win32/gdi.h"
#include "main_window/texts.h"
#include "platform/win32/text_conversion.h"
#include "tests/win32/support/program.h"
#include "tests/win32/support/screen_pixels.h"
#include "tests/win32/support/waiting.h"
#include "tests/win32/support/window_info.h"

namespace test_support {
namespace {

namespace texts = main_window::texts;
using platform::win32::Widen;

class WindowLayoutTest : public testing::TestWithParam<int> {
 protected:
  // Twips as pixels at the DPI under test.
  double Px(double twips) const { return twips * GetParam() / 1440.0; }
};

// Edges sit at the nearest pixel: a distance in twips holds within a pixel.
#define EXPECT_PX(actual, twips_as_pixels) EXPECT_NEAR((actual), (twips_as_pixels), 1.0)

TEST_P(WindowLayoutTest, LaysOutBelowTheBannerInTwips) {
  const ScreenDpi dpi(static_cast<DWORD>(GetParam()));
  ASSERT_TRUE(dpi.Set());
  Program program;
  ASSERT_TRUE(program.Shown());
  const HWND window = program.Window();
  const RECT label1 =
      ClientRect(FindWindowExW(window, nullptr, L"Static", Widen(texts::kExplanation).c_str()));
  const RECT label2 =
      ClientRect(FindWindowExW(window, nullptr, L"Static", Widen(texts::VersionCaption()).c_str()));
  const RECT command1 = ClientRect(program.Button(texts::kCommand1Caption));
  const RECT command2 = ClientRect(program.Button(texts::kCommand2Caption));
  const RECT command3 = ClientRect(program.Button(texts::kCommand3Caption));
  RECT client{};
  GetClientRect(window, &client);
  const LONG right = client.right;

  // The banner is a 96-DPI picture of 6000 x 1350 twips, drawn to scale.
  const double banner_height = Px(1350);
  EXPECT_PX(right, Px(6000));
  EXPECT_PX(label1.left, Px(100));
  EXPECT_PX(label1.top, banner_height + Px(100));
  EXPECT_PX(label1.right - label1.left, right - Px(200));
  EXPECT_GT(label1.bottom - label1.top, 4 * Px(195)) << "the explanation is not wrapped";

  // The buttons keep their designed sizes, one row below the explanation.
  for (const RECT& button : {command1, command2, command3}) {
    EXPECT_PX(button.top, label1.bottom + Px(100));
    EXPECT_PX(button.bottom - button.top, Px(495));
    EXPECT_TRUE(button.left >= 0 && button.right <= right && button.bottom <= client.bottom);
  }
  EXPECT_PX(command1.right - command1.left, Px(2055));
  EXPECT_PX(command2.right - command2.left, Px(1695));
  EXPECT_PX(command3.right - command3.left, Px(1215));
  EXPECT_PX(command2.left - command1.right, Px(200));
  EXPECT_PX(command3.left - command2.right, Px(200));
  EXPECT_PX(command3.right, right - Px(200));

  EXPECT_PX(label2.right, right - Px(200));
  EXPECT_PX(label2.top, command1.bottom + Px(200));
  EXPECT_PX(client.bottom, label2.bottom + Px(50));

  // Centred, frame and all, in the work area.
  RECT work{};
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
  RECT outer{};
  GetWindowRect(window, &outer);
  EXPECT_NEAR(outer.left + outer.right, work.left + work.right, 2);
  EXPECT_NEAR(outer.top + outer.bottom, work.top + work.bottom, 2);

  // The banner on the screen is the picture, to scale; between it and the text, white.
  const form::win32::BitmapHandle banner(
      static_cast<HBITMAP>(LoadImageW(nullptr, WindowsPath(KELTO_BANNER_PICTURE).c_str(),
                                      IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION)));
  BITMAP size{};
  ASSERT_TRUE(banner && GetObjectW(banner.get(), sizeof size, &size) == sizeof size);
  ASSERT_EQ(size.bmWidth, 400);
  ASSERT_EQ(std::abs(size.bmHeight), 90);
  const form::win32::WindowDc screen(nullptr);
  const form::win32::MemoryDc banner_dc(CreateCompatibleDC(screen.Get()));
  const form::win32::Selection selected(banner_dc.get(), banner.get());
  const Pixels picture = CopyPixels(banner_dc.get(), 0, 0, 400, 90);
  ASSERT_EQ(picture.rgb.size(), 400u * 90u);
  const BannerOnScreen expected{picture, static_cast<int>(std::lround(Px(6000))),
                                static_cast<int>(std::lround(banner_height)),
                                static_cast<int>(label1.top)};
  // The first paint reaches the screen a moment after the window shows.
  EXPECT_TRUE(Eventually([&] { return expected.IsShownIn(ClientPixels(window)); }));
  for (const RECT& label : {label1, label2}) {
    EXPECT_TRUE(Eventually([&] { return ShowsTheFormThrough(ClientPixels(window), label); }));
  }
}

INSTANTIATE_TEST_SUITE_P(Dpi, WindowLayoutTest, testing::Values(96, 120),
                         [](const testing::TestParamInfo<int>& info) {
                           return "At" + std::to_string(info.param) + "Dpi";
                         });

}  // namespace
}  // namespace test_support
