// The small form runtime that the main window is written against: a form, its controls and
// modal message boxes. Positions and sizes are in twips; each binding converts them to its
// toolkit's units. A binding knows no word of the window's texts.
//
// No operation throws, and one that the platform cannot carry out is skipped without a
// word: Load and the commands go on with their next step, as the window's design expects.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace form {

// Left, top, width and height in twips.
struct Bounds {
  float left = 0;
  float top = 0;
  float width = 0;
  float height = 0;
};

// A font as Windows names it: face name, size in points, weight (400 regular, 700 bold) and
// character set (128 is Shift-JIS).
struct Font {
  std::string name;
  float size = 0;
  int weight = 400;
  int charset = 0;
};

inline constexpr int kShiftJisCharset = 128;

// The Windows message box styles, by their values.
enum class MsgBoxStyle : int {
  kYesNoQuestion = 36,  // MB_YESNO | MB_ICONQUESTION
  kOkExclamation = 48,  // MB_OK | MB_ICONEXCLAMATION
  kOkInformation = 64,  // MB_OK | MB_ICONINFORMATION
};

// The button that closed a message box, by the Windows values; kNone when the box could
// not be shown.
enum class MsgBoxResult : int { kNone = 0, kOk = 1, kYes = 6, kNo = 7 };

// The raster operations that drawing a picture onto a form knows.
enum class RasterOp : std::uint32_t { kSrcCopy = 0xCC0020 };

// A control's position and size within the form's client area.
class Control {
 public:
  virtual ~Control() = default;
  virtual Bounds GetBounds() const = 0;
  // A control that sizes itself to its contents may change what it is given.
  virtual void SetBounds(const Bounds& bounds) = 0;

  float Left() const { return GetBounds().left; }
  float Top() const { return GetBounds().top; }
  float Width() const { return GetBounds().width; }
  float Height() const { return GetBounds().height; }
  void SetLeft(float left) { Change(&Bounds::left, left); }
  void SetTop(float top) { Change(&Bounds::top, top); }
  void SetWidth(float width) { Change(&Bounds::width, width); }
  void SetHeight(float height) { Change(&Bounds::height, height); }

 private:
  void Change(float Bounds::*member, float value) {
    Bounds bounds = GetBounds();
    bounds.*member = value;
    SetBounds(bounds);
  }
};

class CommandButton : public Control {
 public:
  // Runs whenever the button is pressed: a click, Space or Enter while it has the focus,
  // or Esc when it is the form's cancel button.
  virtual void SetClick(std::function<void()> handler) = 0;
};

// A label sizes itself to its caption: on one line, or wrapped at its width, growing
// downwards. Its background is transparent.
class Label : public Control {
 public:
  virtual void SetCaption(const std::string& caption) = 0;
};

// Holds a picture out of sight, and takes the picture's size.
class PictureBox : public Control {
 public:
  // What the picture shows, in words, for screen readers: where the picture is drawn onto
  // the form, they read this there.
  virtual void SetDescription(const std::string& description) = 0;
};

class Form {
 public:
  virtual ~Form() = default;

  // The form's design: a fixed single border with the close box alone, and these.
  virtual void SetCaption(const std::string& caption) = 0;
  // `rgb` as 0xRRGGBB.
  virtual void SetBackColor(std::uint32_t rgb) = 0;
  // `icon` names one of the program's icon resources.
  virtual void SetIcon(const std::string& icon) = 0;
  virtual void SetClientSize(float width, float height) = 0;

  // Controls are added in tab order. A control that takes no focus has none.
  // `picture` names one of the program's bitmap resources.
  virtual PictureBox& AddPictureBox(const std::string& name, const std::string& picture,
                                    const Bounds& bounds) = 0;
  virtual Label& AddLabel(const std::string& name, const std::string& caption, const Bounds& bounds,
                          bool word_wrap, const Font* font) = 0;
  // The cancel button is the one Esc presses.
  virtual CommandButton& AddCommandButton(const std::string& name, const std::string& caption,
                                          const Bounds& bounds, bool cancel) = 0;

  // Outer size, border and caption bar included.
  virtual float Width() const = 0;
  virtual float Height() const = 0;
  virtual void SetWidth(float width) = 0;
  virtual void SetHeight(float height) = 0;
  // Client area size.
  virtual float ScaleWidth() const = 0;
  virtual float ScaleHeight() const = 0;

  // Draws part of `source`'s picture onto the client area. The form keeps what is drawn
  // and repaints it itself.
  virtual void PaintPicture(const PictureBox& source, const Bounds& destination,
                            const Bounds& source_part, RasterOp op) = 0;

  // Runs once, before the form is first shown.
  virtual void SetLoad(std::function<void()> handler) = 0;
  // Runs Load the first time, then shows the form, centred on the screen the first time.
  virtual void Show() = 0;

  // A message box modal to this form; lines of `prompt` are separated by CR LF.
  virtual MsgBoxResult MsgBox(const std::string& prompt, MsgBoxStyle style,
                              const std::string& title) = 0;
  // Closes the form; closing the last form ends the program.
  virtual void Unload() = 0;
};

}  // namespace form
