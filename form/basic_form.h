// What every binding's form does the same way: it keeps its controls in tab order, knows its
// buttons and the one that Esc presses, tells and takes its sizes in twips, and runs Load
// once, then centres itself, before it is first shown. A binding makes the controls'
// windows, sizes its own in pixels and shows the form.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "form/basic_controls.h"
#include "form/form.h"
#include "form/run_handler.h"
#include "form/twips.h"

namespace form {

// `Button` is the binding's own button, which it gets back from Buttons() and CancelButton().
template <typename Button>
class BasicForm : public Form {
 public:
  void SetClientSize(float width, float height) final {
    ResizeClient({ToPixels(width, TwipsPerPixel()), ToPixels(height, TwipsPerPixel())});
  }
  float Width() const final { return ToTwips(OuterPixelSize().width, TwipsPerPixel()); }
  float Height() const final { return ToTwips(OuterPixelSize().height, TwipsPerPixel()); }
  void SetWidth(float width) final {
    PixelSize outer = OuterPixelSize();
    outer.width = ToPixels(width, TwipsPerPixel());
    ResizeOuter(outer);
  }
  void SetHeight(float height) final {
    PixelSize outer = OuterPixelSize();
    outer.height = ToPixels(height, TwipsPerPixel());
    ResizeOuter(outer);
  }
  float ScaleWidth() const final { return ToTwips(ClientPixelSize().width, TwipsPerPixel()); }
  float ScaleHeight() const final { return ToTwips(ClientPixelSize().height, TwipsPerPixel()); }

  PictureBox& AddPictureBox(const std::string& name, const std::string& picture,
                            const Bounds& bounds) final {
    return Keep(MakePictureBox(name, picture, bounds));
  }
  Label& AddLabel(const std::string& name, const std::string& caption, const Bounds& bounds,
                  bool word_wrap, const Font* font) final {
    return Keep(MakeLabel(name, caption, bounds, word_wrap, font));
  }
  CommandButton& AddCommandButton(const std::string& name, const std::string& caption,
                                  const Bounds& bounds, bool cancel) final {
    Button& button = Keep(MakeCommandButton(name, caption, bounds));
    buttons_.push_back(&button);
    if (cancel) cancel_button_ = &button;
    return button;
  }

  void SetLoad(std::function<void()> handler) final { load_ = std::move(handler); }

 protected:
  // The screen's pixels, in which the form is sized.
  virtual float TwipsPerPixel() const = 0;
  // The form's size, border and caption bar included, and its client area's.
  virtual PixelSize OuterPixelSize() const = 0;
  virtual PixelSize ClientPixelSize() const = 0;
  virtual void ResizeOuter(PixelSize size) = 0;
  virtual void ResizeClient(PixelSize size) = 0;

  // Each makes the window of the form's next control in tab order, which takes no focus
  // unless it is a button.
  virtual std::unique_ptr<BasicPictureBox> MakePictureBox(const std::string& name,
                                                          const std::string& picture,
                                                          const Bounds& bounds) = 0;
  virtual std::unique_ptr<BasicLabel> MakeLabel(const std::string& name, const std::string& caption,
                                                const Bounds& bounds, bool word_wrap,
                                                const Font* font) = 0;
  virtual std::unique_ptr<Button> MakeCommandButton(const std::string& name,
                                                    const std::string& caption,
                                                    const Bounds& bounds) = 0;
  // Centres the form, frame and all, on the part of the screen that is free for windows.
  virtual void CentreOnScreen() = 0;

  // Runs Load, then centres the form, the first time it is called: true then, false after.
  bool LoadOnce() {
    if (loaded_) return false;
    loaded_ = true;
    RunHandler(load_);
    CentreOnScreen();
    return true;
  }

  std::size_t ControlCount() const { return controls_.size(); }
  const std::vector<Button*>& Buttons() const { return buttons_; }
  Button* CancelButton() const { return cancel_button_; }

 private:
  template <typename Kind>
  Kind& Keep(std::unique_ptr<Kind> control) {
    Kind& kept = *control;
    controls_.push_back(std::move(control));
    return kept;
  }

  std::vector<std::unique_ptr<Control>> controls_;
  std::vector<Button*> buttons_;
  Button* cancel_button_ = nullptr;
  std::function<void()> load_;
  bool loaded_ = false;
};

}  // namespace form
