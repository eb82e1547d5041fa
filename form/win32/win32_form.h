// The form runtime on plain Win32: the form is a top-level window with a fixed single
// border, the controls are its child windows, and what is drawn on it is kept in a bitmap
// that WM_PAINT copies back. Positions and sizes are twips at the screen's DPI.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "form/basic_form.h"
#include "form/win32/gdi.h"
#include "form/win32/win32_controls.h"

namespace form::win32 {

class Form final : public BasicForm<Button> {
 public:
  // `show_command` is how the first Show shows the form: WinMain's, as the program's starter
  // asked for it.
  explicit Form(int show_command = SW_SHOWNORMAL);
  ~Form() override;
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  void SetCaption(const std::string& caption) override;
  void SetBackColor(std::uint32_t rgb) override;
  void SetIcon(const std::string& icon) override;

  void PaintPicture(const form::PictureBox& source, const Bounds& destination,
                    const Bounds& source_part, RasterOp op) override;

  void Show() override;

  MsgBoxResult MsgBox(const std::string& prompt, MsgBoxStyle style,
                      const std::string& title) override;
  void Unload() override;

  // False when the window could not be made, or once it has been closed.
  bool IsOpen() const { return window_ != nullptr; }

  // The message loop's first look at each message: Tab, Esc and Enter for the form's
  // controls. True when the message has been dealt with.
  bool PreTranslateMessage(MSG* message);

 private:
  float TwipsPerPixel() const override { return twips_per_pixel_; }
  PixelSize OuterPixelSize() const override;
  PixelSize ClientPixelSize() const override;
  void ResizeOuter(PixelSize size) override;
  void ResizeClient(PixelSize size) override;
  std::unique_ptr<BasicPictureBox> MakePictureBox(const std::string& name,
                                                  const std::string& picture,
                                                  const Bounds& bounds) override;
  std::unique_ptr<BasicLabel> MakeLabel(const std::string& name, const std::string& caption,
                                        const Bounds& bounds, bool word_wrap,
                                        const Font* font) override;
  std::unique_ptr<Button> MakeCommandButton(const std::string& name, const std::string& caption,
                                            const Bounds& bounds) override;
  void CentreOnScreen() override;

  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam);
  void OnPaint();
  void OnSize(int width, int height);
  void OnCommand(int id, int code);
  LRESULT OnCtlColorStatic(HDC dc);
  void OnActivate(bool active);
  void OnNcDestroy();

  HWND AddChild(const wchar_t* window_class, const std::string& caption, DWORD style);
  // The drawing grows to cover the client area and what is drawn; what it held stays.
  void CoverWithDrawing(int width, int height);

  HWND window_ = nullptr;
  float twips_per_pixel_ = 15;
  COLORREF back_color_ = RGB(0xFF, 0xFF, 0xFF);
  BrushHandle back_brush_;
  BitmapHandle drawing_;
  SIZE drawing_size_{0, 0};
  IconHandle big_icon_;
  IconHandle small_icon_;
  std::vector<FontHandle> fonts_;
  // The picture boxes that the form has made, which it keeps with its other controls.
  std::vector<const PictureBox*> pictures_;
  // The control that had the focus when the form was last deactivated.
  HWND focus_ = nullptr;
  int show_command_;
};

}  // namespace form::win32
