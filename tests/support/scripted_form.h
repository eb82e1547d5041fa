// A form without a toolkit, on the same shared form code as the bindings: labels and the
// picture holder size themselves by the shared rules from measurements that a test sets,
// and message boxes are answered from a script. Its "pixels" are twips, one each.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "form/basic_form.h"

namespace test_support {

struct Box {
  std::string prompt;
  form::MsgBoxStyle style;
  std::string title;
  bool operator==(const Box&) const = default;
  // A failed comparison shows the texts.
  friend void PrintTo(const Box& box, std::ostream* out) {
    *out << "style " << static_cast<int>(box.style) << ", \"" << box.title << "\":\n" << box.prompt;
  }
};

// Places nothing: there is no window.
template <typename Basic>
class ScriptedControl : public Basic {
 protected:
  using Basic::Basic;
  float TwipsPerPixel() const final { return 1; }
  void Place(const form::PixelRect& /*pixels*/) final {}
};

class ScriptedButton final : public ScriptedControl<form::BasicButton> {};

class ScriptedLabel final : public ScriptedControl<form::BasicLabel> {
 public:
  using Measure = std::function<std::optional<form::PixelSize>(std::optional<int> wrap_width)>;
  ScriptedLabel(std::string caption, bool word_wrap, std::optional<form::Font> font)
      : ScriptedControl(word_wrap), caption(std::move(caption)), font(std::move(font)) {}

  std::string caption;
  std::optional<form::Font> font;
  // How large the caption is, in twips; none: it cannot be measured.
  Measure measure;

 protected:
  void ShowCaption(const std::string& text) override { caption = text; }
  std::optional<form::PixelSize> MeasureCaption(std::optional<int> wrap_width) const override {
    return measure ? measure(wrap_width) : std::nullopt;
  }
};

class ScriptedPictureBox final : public ScriptedControl<form::BasicPictureBox> {
 public:
  explicit ScriptedPictureBox(std::string picture) : picture(std::move(picture)) {}

  std::string picture;
  // The picture's size in twips; none: no picture could be had.
  std::optional<form::PixelSize> size;

 protected:
  std::optional<form::PixelSize> PictureSize() const override { return size; }
};

class ScriptedForm final : public form::BasicForm<ScriptedButton> {
 public:
  using Button = ScriptedButton;
  using Label = ScriptedLabel;
  using PictureBox = ScriptedPictureBox;
  struct Painting {
    std::string picture;
    form::Bounds destination;
    form::Bounds source_part;
    form::RasterOp op;
  };

  void SetCaption(const std::string& text) override { caption = text; }
  void SetBackColor(std::uint32_t rgb) override { back_color = rgb; }
  void SetIcon(const std::string& name) override { icon = name; }

  void PaintPicture(const form::PictureBox& source, const form::Bounds& destination,
                    const form::Bounds& source_part, form::RasterOp op) override {
    paintings.push_back(
        {static_cast<const PictureBox&>(source).picture, destination, source_part, op});
  }

  void Show() override {
    LoadOnce();
    ++times_shown;
  }

  form::MsgBoxResult MsgBox(const std::string& prompt, form::MsgBoxStyle style,
                            const std::string& title) override;
  void Unload() override { unloaded = true; }

  // Clicks the button, as the bindings do: through the handler runner.
  void Press(const std::string& name) { Get<Button>(name).Click(); }
  // The button that Esc presses; "" for none.
  std::string CancelButtonName() const;

  template <typename Kind>
  Kind& Get(const std::string& name) {
    return dynamic_cast<Kind&>(*controls.at(name));
  }

  std::string caption;
  std::uint32_t back_color = 0;
  std::string icon;
  form::PixelSize client;
  // The border and caption bar, in twips.
  form::PixelSize frame;
  std::vector<std::string> tab_order;
  std::map<std::string, form::Control*> controls;
  std::vector<Painting> paintings;
  int times_shown = 0;
  int times_centred = 0;
  std::deque<form::MsgBoxResult> answers;
  std::vector<Box> boxes;
  bool unloaded = false;

 private:
  float TwipsPerPixel() const override { return 1; }
  form::PixelSize OuterPixelSize() const override {
    return {client.width + frame.width, client.height + frame.height};
  }
  form::PixelSize ClientPixelSize() const override { return client; }
  void ResizeOuter(form::PixelSize size) override {
    client = {size.width - frame.width, size.height - frame.height};
  }
  void ResizeClient(form::PixelSize size) override { client = size; }
  std::unique_ptr<form::BasicPictureBox> MakePictureBox(const std::string& name,
                                                        const std::string& picture,
                                                        const form::Bounds& bounds) override;
  std::unique_ptr<form::BasicLabel> MakeLabel(const std::string& name, const std::string& caption,
                                              const form::Bounds& bounds, bool word_wrap,
                                              const form::Font* font) override;
  std::unique_ptr<Button> MakeCommandButton(const std::string& name, const std::string& caption,
                                            const form::Bounds& bounds) override;
  void CentreOnScreen() override { ++times_centred; }

  template <typename Kind>
  std::unique_ptr<Kind> Name(const std::string& name, std::unique_ptr<Kind> control,
                             const form::Bounds& bounds) {
    control->SetBounds(bounds);
    controls[name] = control.get();
    tab_order.push_back(name);
    return control;
  }
};

}  // namespace test_support
