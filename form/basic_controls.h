// What the form's controls do the same way in every binding: they keep their bounds in twips,
// as they were given them or as they sized themselves, and a binding only places its window
// at the nearest pixels, measures a caption and tells a picture's size.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "form/form.h"
#include "form/twips.h"

namespace form {

template <typename Interface>
class BasicControl : public Interface {
 public:
  Bounds GetBounds() const final { return bounds_; }
  void SetBounds(const Bounds& bounds) final {
    bounds_ = Fit(bounds);
    Place(ToPixels(bounds_, TwipsPerPixel()));
  }

 protected:
  // What a control that sizes itself makes of the bounds it is given.
  virtual Bounds Fit(const Bounds& bounds) const { return bounds; }
  // The pixels in which the control's bounds are measured and placed.
  virtual float TwipsPerPixel() const = 0;
  // Puts the control's window at `pixels` of the form's client area.
  virtual void Place(const PixelRect& pixels) = 0;

 private:
  Bounds bounds_;
};

class BasicButton : public BasicControl<CommandButton> {
 public:
  void SetClick(std::function<void()> handler) final { click_ = std::move(handler); }
  // Runs the click handler; nothing that it throws gets out.
  void Click() const;

 private:
  std::function<void()> click_;
};

class BasicLabel : public BasicControl<Label> {
 public:
  void SetCaption(const std::string& caption) final;
  bool WordWrap() const { return word_wrap_; }

 protected:
  explicit BasicLabel(bool word_wrap) : word_wrap_(word_wrap) {}
  // Wrapped, the label keeps its width and takes the height its lines need at that width;
  // on one line, it takes the size of its text.
  Bounds Fit(const Bounds& bounds) const final;
  virtual void ShowCaption(const std::string& caption) = 0;
  // The caption's size as the label draws it, wrapped at `wrap_width` pixels or on one line;
  // nullopt when it cannot be measured, and the label keeps its bounds.
  virtual std::optional<PixelSize> MeasureCaption(std::optional<int> wrap_width) const = 0;

 private:
  bool word_wrap_;
};

// Holds a picture out of sight, and takes the picture's size.
class BasicPictureBox : public BasicControl<PictureBox> {
 public:
  void SetDescription(const std::string& description) final { description_ = description; }
  const std::string& Description() const { return description_; }

 protected:
  Bounds Fit(const Bounds& bounds) const final;
  // nullopt without a picture, and the box keeps its bounds.
  virtual std::optional<PixelSize> PictureSize() const = 0;

 private:
  std::string description_;
};

}  // namespace form
