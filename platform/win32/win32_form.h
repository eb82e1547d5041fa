// The form runtime on plain Win32: the form is a top-level window with a fixed single
// border, the controls are its child windows, and what is drawn on it is kept in a bitmap
// that WM_PAINT copies back. Positions and sizes are twips at the screen's DPI.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/form.h"
#include "platform/win32/handle.h"

namespace form_win32 {

class Win32Button;

class Win32Form final : public form::Form {
 public:
  // `show_command` is how the first Show shows the form: WinMain's, as the program's starter
  // asked for it.
  explicit Win32Form(int show_command = SW_SHOWNORMAL);
  ~Win32Form() override;
  Win32Form(const Win32Form&) = delete;
  Win32Form& operator=(const Win32Form&) = delete;

  void SetCaption(const std::string& caption) override;
  void SetBackColor(std::uint32_t rgb) override;
  void SetIcon(const std::string& icon) override;
  void SetClientSize(float width, float height) override;

  form::PictureBox& AddPictureBox(const std::string& name, const std::string& picture,
                                  const form::Bounds& bounds) override;
  form::Label& AddLabel(const std::string& name, const std::string& caption,
                        const form::Bounds& bounds, bool word_wrap,
                        const form::Font* font) override;
  form::CommandButton& AddCommandButton(const std::string& name, const std::string& caption,
                                        const form::Bounds& bounds, bool cancel) override;

  float Width() const override;
  float Height() const override;
  void SetWidth(float width) override;
  void SetHeight(float height) override;
  float ScaleWidth() const override;
  float ScaleHeight() const override;

  void PaintPicture(const form::PictureBox& source, const form::Bounds& destination,
                    const form::Bounds& source_part, form::RasterOp op) override;

  void SetLoad(std::function<void()> handler) override { load_ = std::move(handler); }
  void Show() override;

  form::MsgBoxResult MsgBox(const std::string& prompt, form::MsgBoxStyle style,
                            const std::string& title) override;
  void Unload() override;

  // False when the window could not be made, or once it has been closed.
  bool IsOpen() const { return window_ != nullptr; }

  // The message loop's first look at each message: Tab, Esc and Enter for the form's
  // controls. True when the message has been dealt with.
  bool PreTranslateMessage(MSG* message);

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam);
  void OnPaint();
  void OnSize(int width, int height);
  void OnCommand(int id, int code);
  LRESULT OnCtlColorStatic(HDC dc);
  void OnActivate(bool active);
  void OnNcDestroy();

  HWND AddChild(const wchar_t* window_class, const std::string& caption, DWORD style);
  RECT OuterPixels() const;
  RECT ClientPixels() const;
  void SetOuterPixels(int width, int height);
  // The drawing grows to cover the client area and what is drawn; what it held stays.
  void CoverWithDrawing(int width, int height);
  void CentreOnScreen();

  HWND window_ = nullptr;
  float twips_per_pixel_ = 15;
  COLORREF back_color_ = RGB(0xFF, 0xFF, 0xFF);
  platform::win32::Brush back_brush_;
  platform::win32::Bitmap drawing_;
  SIZE drawing_size_{0, 0};
  platform::win32::Icon big_icon_;
  platform::win32::Icon small_icon_;
  std::vector<platform::win32::Font> fonts_;
  std::vector<std::unique_ptr<form::Control>> controls_;
  std::vector<Win32Button*> buttons_;
  Win32Button* cancel_button_ = nullptr;
  // The control that had the focus when the form was last deactivated.
  HWND focus_ = nullptr;
  std::function<void()> load_;
  bool loaded_ = false;
  int show_command_;
};

}  // namespace form_win32
