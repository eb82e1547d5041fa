// A form without a toolkit: controls keep the bounds they are given, labels and the picture
// holder size themselves by rules a test sets, and message boxes are answered from a script.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/form.h"

namespace test_support {

// One message box as the code under test asked for it. The equality lets a test compare the whole
// sequence of boxes at once.
struct Box {
  std::string prompt;
  form::MsgBoxStyle style;
  std::string title;
  bool operator==(const Box&) const = default;
};

// Stands in for the real form by recording each call in public fields. A test sets the fields that
// steer it, such as answers and the frame sizes, runs the code, and then reads what was recorded.
class ScriptedForm final : public form::Form {
 public:
  template <typename Interface>
  class Control : public Interface {
   public:
    form::Bounds GetBounds() const override { return bounds; }
    // With a rule set, the control ends up with what the rule returns, which may differ from the
    // bounds asked for; callers must read them back with GetBounds.
    void SetBounds(const form::Bounds& given) override { bounds = fit ? fit(given) : given; }
    form::Bounds bounds;
    // How the control sizes itself; none keeps what it is given.
    std::function<form::Bounds(const form::Bounds&)> fit;
  };
  class Button final : public Control<form::CommandButton> {
   public:
    void SetClick(std::function<void()> handler) override { click = std::move(handler); }
    std::function<void()> click;
  };
  class Label final : public Control<form::Label> {
   public:
    void SetCaption(const std::string& text) override {
      caption = text;
      // The caption is stored first, so a sizing rule that looks at it sees the new text. Without
      // a rule this leaves the bounds as they are.
      SetBounds(bounds);
    }
    std::string caption;
    bool word_wrap = false;
    std::optional<form::Font> font;
  };
  class PictureBox final : public Control<form::PictureBox> {
   public:
    std::string picture;
  };
  struct Painting {
    std::string picture;
    form::Bounds destination;
    form::Bounds source_part;
    form::RasterOp op;
  };

  void SetCaption(const std::string& text) override { caption = text; }
  void SetBackColor(std::uint32_t rgb) override { back_color = rgb; }
  void SetIcon(const std::string& name) override { icon = name; }
  void SetClientSize(float width, float height) override {
    client_width = width;
    client_height = height;
  }

  form::PictureBox& AddPictureBox(const std::string& name, const std::string& picture,
                                  const form::Bounds& bounds) override {
    auto& box = Add<PictureBox>(name, bounds);
    box.picture = picture;
    return box;
  }
  form::Label& AddLabel(const std::string& name, const std::string& caption,
                        const form::Bounds& bounds, bool word_wrap,
                        const form::Font* font) override {
    auto& label = Add<Label>(name, bounds);
    label.caption = caption;
    label.word_wrap = word_wrap;
    // The font is copied, so the caller's object need not outlive the call; a null pointer leaves
    // the label with no font of its own.
    if (font) label.font = *font;
    return label;
  }
  form::CommandButton& AddCommandButton(const std::string& name, const std::string&,
                                        const form::Bounds& bounds, bool cancel) override {
    // Holds one name, so a later cancel button takes the place of an earlier one.
    if (cancel) cancel_button = name;
    return Add<Button>(name, bounds);
  }

  float Width() const override { return client_width + frame_width; }
  float Height() const override { return client_height + frame_height; }
  // The outer size is given but the client size is stored. With a frame_width of 120,
  // SetWidth(5000) stores 4880, and Width() adds the frame back to give 5000.
  void SetWidth(float width) override { client_width = width - frame_width; }
  void SetHeight(float height) override { client_height = height - frame_height; }
  float ScaleWidth() const override { return client_width; }
  float ScaleHeight() const override { return client_height; }

  void PaintPicture(const form::PictureBox& source, const form::Bounds& destination,
                    const form::Bounds& source_part, form::RasterOp op) override {
    // The cast is unchecked: the source has to be a PictureBox made by this class.
    paintings.push_back(
        {static_cast<const PictureBox&>(source).picture, destination, source_part, op});
  }

  void SetLoad(std::function<void()> handler) override { load = std::move(handler); }
  void Show() override {
    // The handler runs at the first Show, before the form counts as shown; later calls do not run
    // it again.
    if (!shown && load) load();
    shown = true;
  }

  form::MsgBoxResult MsgBox(const std::string& prompt, form::MsgBoxStyle style,
                            const std::string& title) override {
    boxes.push_back({prompt, style, title});
    // Other styles are answered with OK and use up nothing from the script.
    if (style != form::MsgBoxStyle::kYesNoQuestion) return form::MsgBoxResult::kOk;
    // A question beyond the end of the script gets kNone, as if no button had been chosen.
    if (answers.empty()) return form::MsgBoxResult::kNone;
    const form::MsgBoxResult answer = answers.front();
    answers.pop_front();
    return answer;
  }
  void Unload() override { unloaded = true; }

  void Press(const std::string& name) { Get<Button>(name).click(); }

  template <typename Kind>
  Kind& Get(const std::string& name) {
    // An unknown name throws std::out_of_range and a wrong kind std::bad_cast, so a mistaken test
    // fails instead of using the wrong control.
    return dynamic_cast<Kind&>(*controls.at(name));
  }

  std::string caption;
  std::uint32_t back_color = 0;
  std::string icon;
  float client_width = 0;
  float client_height = 0;
  // The border and caption bar, in twips.
  float frame_width = 0;
  float frame_height = 0;
  // Names in the order the controls were added, which the map below, sorted by name, does not
  // keep.
  std::vector<std::string> tab_order;
  std::string cancel_button;
  // Owns the controls. Each is allocated on its own, so the references handed out stay valid as
  // more are added, provided that no name is used twice.
  std::map<std::string, std::unique_ptr<form::Control>> controls;
  std::vector<Painting> paintings;
  std::function<void()> load;
  bool shown = false;
  std::deque<form::MsgBoxResult> answers;
  std::vector<Box> boxes;
  bool unloaded = false;

 private:
  template <typename Kind>
  Kind& Add(const std::string& name, const form::Bounds& bounds) {
    auto control = std::make_unique<Kind>();
    control->bounds = bounds;
    // Taken before the move below, which leaves the local pointer null.
    Kind& added = *control;
    controls[name] = std::move(control);
    tab_order.push_back(name);
    return added;
  }
};

}  // namespace test_support
