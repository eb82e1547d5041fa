// The window as designed and its Load step, on a scripted form whose banner and label sizes
// each case chooses.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "main_window/frm_main.h"
#include "main_window/texts.h"
#include "tests/support/scripted_form.h"

namespace {

using form::Bounds;
using test_support::ScriptedForm;

// The checks are EXPECT, not ASSERT, so one wrong side does not hide the others; the trace says
// which control they belong to.
void ExpectBounds(const form::Control& control, const Bounds& expected, const char* name) {
  SCOPED_TRACE(name);
  EXPECT_EQ(control.Left(), expected.left);
  EXPECT_EQ(control.Top(), expected.top);
  EXPECT_EQ(control.Width(), expected.width);
  EXPECT_EQ(control.Height(), expected.height);
}

// Show is not called here, so what is checked is the work of FrmMain's constructor alone: the
// labels still carry their placeholder captions and the banner has not been painted.
TEST(FrmMainDesignTest, HoldsTheDesignUntilLoad) {
  ScriptedForm form;
  main_window::FrmMain frm_main(form);

  EXPECT_EQ(form.caption, "Kelto! 2000");
  EXPECT_EQ(form.back_color, 0xFFFFFFu);
  EXPECT_EQ(form.icon, "kelto2000");
  EXPECT_EQ(form.ScaleWidth(), 6990);
  EXPECT_EQ(form.ScaleHeight(), 3900);
  EXPECT_EQ(form.tab_order, (std::vector<std::string>{"picLogo", "Label1", "Label2", "Command1",
                                                      "Command3", "Command2"}));
  EXPECT_EQ(form.CancelButtonName(), "Command3");
  EXPECT_EQ(form.Get<ScriptedForm::PictureBox>("picLogo").picture, "banner");
  EXPECT_EQ(form.Get<ScriptedForm::PictureBox>("picLogo").Description(), "Kelto! 2000");

  const auto& label1 = form.Get<ScriptedForm::Label>("Label1");
  const auto& label2 = form.Get<ScriptedForm::Label>("Label2");
  EXPECT_EQ(label1.caption, "Label1");
  EXPECT_EQ(label2.caption, "Label2");
  EXPECT_TRUE(label1.WordWrap());
  EXPECT_FALSE(label2.WordWrap());
  ASSERT_TRUE(label1.font.has_value());
  EXPECT_EQ(label1.font->name, "ＭＳ Ｐゴシック");
  EXPECT_EQ(label1.font->size, 9.75f);
  EXPECT_EQ(label1.font->weight, 400);
  EXPECT_EQ(label1.font->charset, 128);
  // Unlike Label1, this label is given no font of its own.
  EXPECT_FALSE(label2.font.has_value());

  ExpectBounds(form.Get<ScriptedForm::PictureBox>("picLogo"), {600, 240, 6000, 1350}, "picLogo");
  ExpectBounds(label1, {1080, 2040, 660, 195}, "Label1");
  ExpectBounds(label2, {120, 3600, 495, 180}, "Label2");
  ExpectBounds(form.Get<ScriptedForm::Button>("Command1"), {360, 2880, 2055, 495}, "Command1");
  ExpectBounds(form.Get<ScriptedForm::Button>("Command3"), {4680, 2880, 1215, 495}, "Command3");
  ExpectBounds(form.Get<ScriptedForm::Button>("Command2"), {2640, 2880, 1695, 495}, "Command2");
  EXPECT_TRUE(form.paintings.empty());
}

// One layout, worked out by hand from the banner's size and the wrapped text's height. The
// form's border and caption bar take 90 × 480 twips; the version caption sizes itself to
// 2970 × 195 twips.
struct LayoutCase {
  const char* name;
  float banner_width;
  float banner_height;
  float label1_height;  // the explanatory text's height, wrapped at the client width less 200
  Bounds label1;
  // The buttons are placed from the right edge, with gaps of 200. With a banner 6000 wide,
  // Command3 ends at 4585 + 1215 = 5800, Command2 at 2690 + 1695 = 4385 and Command1 at 435 + 2055
  // = 2490. Their top is 100 below the text: 1450 + 1950 + 100 = 3500.
  Bounds command1;
  Bounds command2;
  Bounds command3;
  // Right-aligned with Command3 and 200 below the buttons: 2830 + 2970 = 5800, and 3500 + 495 +
  // 200 = 4195.
  Bounds label2;
  // The client area ends 50 below the version caption, 4195 + 195 + 50 = 4440. The outer sizes add
  // the frame: 6000 + 90 = 6090 and 4440 + 480 = 4920.
  float client_height;
  float outer_width;
  float outer_height;
};

// GoogleTest finds this by argument-dependent lookup and prints a case by its name instead of
// dumping the bytes of the struct.
void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.name; }

class FrmMainLoadTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(FrmMainLoadTest, LaysOutBelowTheBannerFromTheTextsHeight) {
  const LayoutCase& c = GetParam();
  ScriptedForm form;
  form.frame = {90, 480};
  main_window::FrmMain frm_main(form);

  auto& pic_logo = form.Get<ScriptedForm::PictureBox>("picLogo");
  // The case's twips go in as pixels unchanged, since the expected bounds take a measured size
  // over one for one.
  pic_logo.size =
      form::PixelSize{static_cast<int>(c.banner_width), static_cast<int>(c.banner_height)};
  // As the picture holder does when it gets its picture.
  pic_logo.SetBounds(pic_logo.GetBounds());
  auto& label1 = form.Get<ScriptedForm::Label>("Label1");
  // The caption is read through the reference at the moment of measuring. Load therefore has to
  // set the explanation first and measure afterwards; measured with the designed caption, the
  // label yields no size.
  label1.measure = [&c, &label1](std::optional<int> wrap_width) -> std::optional<form::PixelSize> {
    // The text only has this height wrapped at the expected width: any other shows up.
    if (label1.caption != main_window::texts::kExplanation || !wrap_width) return std::nullopt;
    // For the first case the right width is 6000 - 200 = 5800. Any other width gives a height of
    // -1, which throws off Label1 and all that is placed below it.
    const bool expected = *wrap_width == static_cast<int>(c.label1.width);
    return form::PixelSize{*wrap_width, expected ? static_cast<int>(c.label1_height) : -1};
  };
  auto& label2 = form.Get<ScriptedForm::Label>("Label2");
  // This label does not wrap, so it must be measured without a width; a call that passes one gets
  // no size.
  label2.measure = [&label2](std::optional<int> wrap_width) -> std::optional<form::PixelSize> {
    if (label2.caption != main_window::texts::VersionCaption() || wrap_width) return std::nullopt;
    return form::PixelSize{2970, 195};
  };

  form.Show();
  // The second show would reveal a Load that runs again: there would be two paintings and two
  // centrings.
  form.Show();

  // Load runs once, before the first show, and the form is centred after it.
  EXPECT_EQ(form.times_shown, 2);
  EXPECT_EQ(form.times_centred, 1);
  // ASSERT stops the test here if nothing was painted, before the first element is used.
  ASSERT_EQ(form.paintings.size(), 1u);
  const ScriptedForm::Painting& painting = form.paintings[0];
  EXPECT_EQ(painting.picture, "banner");
  // Source and destination are the same rectangle, so the banner is drawn from the corner at its
  // own size, without stretching.
  for (const Bounds& part : {painting.destination, painting.source_part}) {
    EXPECT_EQ(part.left, 0);
    EXPECT_EQ(part.top, 0);
    EXPECT_EQ(part.width, c.banner_width);
    EXPECT_EQ(part.height, c.banner_height);
  }
  EXPECT_EQ(painting.op, form::RasterOp::kSrcCopy);

  // Load replaces the designed client width of 6990 by the banner's.
  EXPECT_EQ(form.ScaleWidth(), c.banner_width);
  ExpectBounds(label1, c.label1, "Label1");
  EXPECT_EQ(label1.caption, main_window::texts::kExplanation);
  ExpectBounds(form.Get<ScriptedForm::Button>("Command1"), c.command1, "Command1");
  ExpectBounds(form.Get<ScriptedForm::Button>("Command2"), c.command2, "Command2");
  ExpectBounds(form.Get<ScriptedForm::Button>("Command3"), c.command3, "Command3");
  ExpectBounds(label2, c.label2, "Label2");
  EXPECT_EQ(label2.caption, main_window::texts::VersionCaption());
  EXPECT_EQ(form.ScaleHeight(), c.client_height);
  EXPECT_EQ(form.Width(), c.outer_width);
  EXPECT_EQ(form.Height(), c.outer_height);
}

// One case a block, its rows in the order of the struct.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    HandWorked, FrmMainLoadTest,
    ::testing::Values(
        LayoutCase{"BannerAsShippedTextOnTenLines", 6000, 1350, 1950,
                   {100, 1450, 5800, 1950},
                   {435, 3500, 2055, 495},
                   {2690, 3500, 1695, 495},
                   {4585, 3500, 1215, 495},
                   {2830, 4195, 2970, 195},
                   4440, 6090, 4920},
        LayoutCase{"LargerBannerTextOnThirteenLines", 7500, 1500, 2535,
                   {100, 1600, 7300, 2535},
                   {1935, 4235, 2055, 495},
                   {4190, 4235, 1695, 495},
                   {6085, 4235, 1215, 495},
                   {4330, 4930, 2970, 195},
                   5175, 7590, 5655}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
