/*
 * Runs a form as one top-level window whose drawn content lives in a bitmap. The constructor
 * creates the window, WindowProc ties it to the object, and HandleMessage then passes messages to
 * the On methods. PaintPicture and SetBackColor change the bitmap and invalidate the window, and
 * OnPaint copies the stale part back. The keys Tab, Enter and Esc work only if the message loop
 * offers each message to PreTranslateMessage before dispatching it. window_ is null once the
 * window is destroyed, though the object lives on.
 */
#include "form/win32/win32_form.h"

#include <algorithm>
#include <cmath>

#include "platform/win32/text_conversion.h"

namespace form::win32 {
namespace {

using platform::win32::Widen;

// The form's enumerations carry the Windows values, which go to and come from Windows as
// they are.
static_assert(static_cast<UINT>(MsgBoxStyle::kYesNoQuestion) == (MB_YESNO | MB_ICONQUESTION));
static_assert(static_cast<UINT>(MsgBoxStyle::kOkExclamation) == (MB_OK | MB_ICONEXCLAMATION));
static_assert(static_cast<UINT>(MsgBoxStyle::kOkInformation) == (MB_OK | MB_ICONINFORMATION));
static_assert(static_cast<int>(MsgBoxResult::kOk) == IDOK);
static_assert(static_cast<int>(MsgBoxResult::kYes) == IDYES);
static_assert(static_cast<int>(MsgBoxResult::kNo) == IDNO);
// PaintPicture casts its RasterOp straight to the code that BitBlt and StretchBlt take.
static_assert(static_cast<DWORD>(RasterOp::kSrcCopy) == SRCCOPY);

constexpr wchar_t kWindowClass[] = L"Kelto2000Form";
// Caption bar with the close box, a border that cannot be dragged, no minimise or maximise.
constexpr DWORD kFormStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
// Child ids start above IDOK and IDCANCEL, which the dialog keys send.
constexpr int kFirstControlId = 100;

// The module of the running program, so icons and bitmaps are looked up in its own resources.
HINSTANCE Instance() { return GetModuleHandleW(nullptr); }

// A class is registered once per process, so a second form finds the first one's and returns
// early. No background brush is given, as the form paints its own background.
void RegisterFormClass(WNDPROC procedure) {
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof existing;
  if (GetClassInfoExW(Instance(), kWindowClass, &existing)) return;
  WNDCLASSEXW form_class{};
  form_class.cbSize = sizeof form_class;
  form_class.lpfnWndProc = procedure;
  form_class.hInstance = Instance();
  form_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  form_class.lpszClassName = kWindowClass;
  RegisterClassExW(&form_class);
}

float ScreenTwipsPerPixel() {
  const WindowDc screen(nullptr);
  const int dpi = screen.Get() ? GetDeviceCaps(screen.Get(), LOGPIXELSX) : 0;
  // 144 DPI gives 10 twips a pixel; if the screen cannot be asked, 96 DPI gives 15.
  return form::TwipsPerPixel(dpi > 0 ? dpi : 96);
}

}  // namespace

Form::Form(int show_command)
    : twips_per_pixel_(ScreenTwipsPerPixel()), show_command_(show_command) {
  RegisterFormClass(&Form::WindowProc);
  // The brush comes before the window, because messages can arrive while CreateWindowExW is still
  // running. Its result is not needed here: WindowProc stores the handle on WM_NCCREATE, and
  // OnNcDestroy clears it if creation fails after that.
  back_brush_.reset(CreateSolidBrush(back_color_));
  CreateWindowExW(0, kWindowClass, L"", kFormStyle, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                  CW_USEDEFAULT, nullptr, nullptr, Instance(), this);
}

Form::~Form() {
  // The window goes first, while the fonts, icons and bitmap it uses are still held by the
  // members.
  if (window_) DestroyWindow(window_);
}

void Form::SetCaption(const std::string& caption) {
  SetWindowTextW(window_, Widen(caption).c_str());
}

void Form::SetBackColor(std::uint32_t rgb) {
  // The argument has red in its high byte, a COLORREF has it in the low one: 0xFF8000 becomes
  // RGB(255, 128, 0), which is 0x0080FF.
  back_color_ = RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
  back_brush_.reset(CreateSolidBrush(back_color_));
  // A new colour clears what was drawn.
  drawing_.reset();
  // With the old size forgotten, the new bitmap starts at the size of the client area instead of
  // the largest size reached before.
  drawing_size_ = {0, 0};
  const PixelSize client = ClientPixelSize();
  CoverWithDrawing(client.width, client.height);
  InvalidateRect(window_, nullptr, FALSE);
}

void Form::SetIcon(const std::string& icon) {
  const std::wstring name = Widen(icon);
  // Loaded twice, because the system wants a large and a small size and scaling one to the other
  // looks poor. The window does not own icons set by WM_SETICON, so the members keep them alive.
  big_icon_.reset(static_cast<HICON>(LoadImageW(Instance(), name.c_str(), IMAGE_ICON,
                                                GetSystemMetrics(SM_CXICON),
                                                GetSystemMetrics(SM_CYICON), LR_DEFAULTCOLOR)));
  small_icon_.reset(static_cast<HICON>(LoadImageW(Instance(), name.c_str(), IMAGE_ICON,
                                                  GetSystemMetrics(SM_CXSMICON),
                                                  GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR)));
  SendMessageW(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big_icon_.get()));
  SendMessageW(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small_icon_.get()));
}

std::unique_ptr<BasicPictureBox> Form::MakePictureBox(const std::string& /*name*/,
                                                      const std::string& picture,
                                                      const Bounds& bounds) {
  // If the bitmap cannot be loaded the handle is null; the box is still made, and PaintPicture
  // draws nothing for it.
  BitmapHandle bitmap(static_cast<HBITMAP>(
      LoadImageW(Instance(), Widen(picture).c_str(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
  auto box = std::make_unique<PictureBox>(std::move(bitmap), bounds);
  // A plain pointer, as the caller gets the ownership. It stays valid only as long as the box
  // does, and PaintPicture looks boxes up by it.
  pictures_.push_back(box.get());
  return box;
}

std::unique_ptr<BasicLabel> Form::MakeLabel(const std::string& /*name*/, const std::string& caption,
                                            const Bounds& bounds, bool word_wrap,
                                            const Font* font) {
  const DWORD style = SS_NOPREFIX | (word_wrap ? SS_LEFT : SS_LEFTNOWORDWRAP);
  HWND window = AddChild(L"STATIC", caption, style);
  // A stock font is not the form's to delete, so it is never put in fonts_. It also serves when
  // CreateFontW fails.
  HFONT label_font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  if (font) {
    // Points to twips to pixels: 9 points are 180 twips, which is 12 pixels at 15 twips a pixel.
    // The minus sign asks for that height of the characters themselves, without the internal
    // leading.
    const int height =
        -static_cast<int>(std::lround(font->size * 1440.0f / 72.0f / twips_per_pixel_));
    FontHandle created(CreateFontW(height, 0, 0, 0, font->weight, FALSE, FALSE, FALSE,
                                   static_cast<BYTE>(font->charset), OUT_DEFAULT_PRECIS,
                                   CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                   DEFAULT_PITCH | FF_DONTCARE, Widen(font->name).c_str()));
    if (created) {
      label_font = created.get();
      // Moving the owner leaves the HFONT itself unchanged, so label_font stays good for the
      // window and the Label, even when the vector grows.
      fonts_.push_back(std::move(created));
    }
  }
  SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(label_font), FALSE);
  return std::make_unique<Label>(window, twips_per_pixel_, bounds, word_wrap, label_font);
}

std::unique_ptr<Button> Form::MakeCommandButton(const std::string& /*name*/,
                                                const std::string& caption, const Bounds& bounds) {
  // A plain push button: none is the default, Enter presses the focused one.
  HWND window = AddChild(L"BUTTON", caption, WS_TABSTOP | BS_PUSHBUTTON);
  SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)),
               FALSE);
  return std::make_unique<Button>(window, twips_per_pixel_, bounds);
}

// Children are made in tab order, which is the order Tab visits them in.
HWND Form::AddChild(const wchar_t* window_class, const std::string& caption, DWORD style) {
  // The id depends on the number of controls so far: the first is 100 if there are none yet.
  // OnCommand finds a clicked button by this id. The window starts with no size, and the control's
  // bounds place it.
  const auto id = static_cast<INT_PTR>(kFirstControlId + ControlCount());
  return CreateWindowExW(0, window_class, Widen(caption).c_str(), WS_CHILD | WS_VISIBLE | style, 0,
                         0, 0, 0, window_, reinterpret_cast<HMENU>(id), Instance(), nullptr);
}

PixelSize Form::OuterPixelSize() const {
  RECT outer{};
  GetWindowRect(window_, &outer);
  return {outer.right - outer.left, outer.bottom - outer.top};
}

PixelSize Form::ClientPixelSize() const {
  RECT client{};
  GetClientRect(window_, &client);
  // A client rectangle starts at 0, 0, so its right and bottom are the width and height.
  return {client.right, client.bottom};
}

void Form::ResizeOuter(PixelSize size) {
  SetWindowPos(window_, nullptr, 0, 0, std::max(size.width, 0), std::max(size.height, 0),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::ResizeClient(PixelSize size) {
  // The call moves the edges outwards from the client area, so left and top turn negative. With a
  // frame of 8 and a caption making 31 at the top, 300 by 200 becomes -8, -31, 308, 208, which is
  // 316 by 239 outside.
  RECT outer{0, 0, size.width, size.height};
  if (!AdjustWindowRectEx(&outer, GetWindowLongW(window_, GWL_STYLE), FALSE,
                          GetWindowLongW(window_, GWL_EXSTYLE))) {
    return;
  }
  ResizeOuter({outer.right - outer.left, outer.bottom - outer.top});
}

void Form::CoverWithDrawing(int width, int height) {
  // Each side takes the larger of old and new, so the bitmap never shrinks: 400 by 300 asked for
  // 200 by 500 becomes 400 by 500. Making the window smaller, or minimising it to 0 by 0, loses
  // nothing of the drawing.
  const SIZE wanted{std::max<LONG>(width, drawing_size_.cx),
                    std::max<LONG>(height, drawing_size_.cy)};
  if (drawing_ && wanted.cx == drawing_size_.cx && wanted.cy == drawing_size_.cy) return;
  if (wanted.cx <= 0 || wanted.cy <= 0) return;
  const WindowDc screen(window_);
  // Made compatible with the window's DC, not the memory DC: a new memory DC holds a monochrome
  // bitmap, and a bitmap made from it would have no colours.
  BitmapHandle grown(CreateCompatibleBitmap(screen.Get(), wanted.cx, wanted.cy));
  const MemoryDc target(CreateCompatibleDC(screen.Get()));
  // On failure the old drawing and its size stay as they were.
  if (!grown || !target) return;
  const Selection selected(target.get(), grown.get());
  const RECT all{0, 0, wanted.cx, wanted.cy};
  // The whole bitmap gets the back colour first, then the old drawing is copied to the top left,
  // so only the added area shows the colour.
  FillRect(target.get(), &all, back_brush_.get());
  if (drawing_) {
    const MemoryDc source(CreateCompatibleDC(screen.Get()));
    const Selection old(source.get(), drawing_.get());
    BitBlt(target.get(), 0, 0, drawing_size_.cx, drawing_size_.cy, source.get(), 0, 0, SRCCOPY);
  }
  // Frees the old bitmap, which GDI allows only when it is selected nowhere; the Selection in the
  // block above has already let it go.
  drawing_ = std::move(grown);
  drawing_size_ = wanted;
}

void Form::PaintPicture(const form::PictureBox& source, const Bounds& destination,
                        const Bounds& source_part, RasterOp op) {
  // Only a picture box of this form's own making has a picture to draw.
  const auto made = std::ranges::find(pictures_, &source);
  if (made == pictures_.end() || !(*made)->Picture()) return;
  const PictureBox* box = *made;
  // The two scales differ on purpose: at 120 DPI, 12 twips a pixel, a width of 1500 twips is 125
  // pixels on the form but 100 in the picture.
  const PixelRect to = ToPixels(destination, twips_per_pixel_);
  const PixelRect from = ToPixels(source_part, kPictureTwipsPerPixel);
  // Must come before drawing_ is selected below, since it may replace that bitmap. The right and
  // bottom edges are passed, not the size, so a picture placed beyond the client area is kept too.
  CoverWithDrawing(to.left + to.width, to.top + to.height);
  if (!drawing_) return;

  const WindowDc screen(window_);
  const MemoryDc target(CreateCompatibleDC(screen.Get()));
  const MemoryDc picture(CreateCompatibleDC(screen.Get()));
  if (!target || !picture) return;
  // A bitmap can be in only one DC at a time. These selections end with the method, so that
  // OnPaint can select drawing_ again.
  const Selection target_bitmap(target.get(), drawing_.get());
  const Selection picture_bitmap(picture.get(), box->Picture());
  const auto rop = static_cast<DWORD>(op);
  if (to.width == from.width && to.height == from.height) {
    BitBlt(target.get(), to.left, to.top, to.width, to.height, picture.get(), from.left, from.top,
           rop);
  } else {
    // A screen with more pixels an inch than the picture's 96 gets it to scale.
    SetStretchBltMode(target.get(), HALFTONE);
    // Setting HALFTONE can leave the brush origin misaligned, so it is set again.
    SetBrushOrgEx(target.get(), 0, 0, nullptr);
    StretchBlt(target.get(), to.left, to.top, to.width, to.height, picture.get(), from.left,
               from.top, from.width, from.height, rop);
  }
  const RECT changed = ToRect(to);
  // No erase is asked for, as OnPaint copies the new pixels over the old.
  InvalidateRect(window_, &changed, FALSE);
}

void Form::Show() {
  if (!window_) return;
  int show_command = SW_SHOW;
  // The starter's show command counts only when LoadOnce returns true; otherwise the form is shown
  // with SW_SHOW.
  if (LoadOnce()) {
    // A fixed border cannot be maximised.
    const bool maximise = show_command_ == SW_MAXIMIZE || show_command_ == SW_SHOWMAXIMIZED;
    show_command = maximise ? SW_SHOWNORMAL : show_command_;
  }
  ShowWindow(window_, show_command);
  // Paints at once if anything is stale, without waiting for the message loop.
  UpdateWindow(window_);
}

// Centred, frame and all, on the part of the screen that the task bar leaves free.
void Form::CentreOnScreen() {
  RECT work{};
  // If the work area cannot be read, the form stays where it is.
  if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0)) return;
  const PixelSize outer = OuterPixelSize();
  const int width = outer.width;
  const int height = outer.height;
  // The work area's own left and top are added because a task bar may sit there. A form of 400 by
  // 300 in a work area of 1920 by 1040 from 0, 0 goes to 760, 370.
  SetWindowPos(window_, nullptr, work.left + (work.right - work.left - width) / 2,
               work.top + (work.bottom - work.top - height) / 2, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

MsgBoxResult Form::MsgBox(const std::string& prompt, MsgBoxStyle style, const std::string& title) {
  // The form owns the box and is disabled while it is up. MessageBoxW returns 0 when it fails,
  // which ends as kNone.
  switch (
      MessageBoxW(window_, Widen(prompt).c_str(), Widen(title).c_str(), static_cast<UINT>(style))) {
    case IDOK:
      return MsgBoxResult::kOk;
    case IDYES:
      return MsgBoxResult::kYes;
    case IDNO:
      return MsgBoxResult::kNo;
    default:
      return MsgBoxResult::kNone;
  }
}

void Form::Unload() {
  // DestroyWindow sends WM_DESTROY and WM_NCDESTROY before it returns, so window_ is null
  // afterwards and a second Unload does nothing.
  if (window_) DestroyWindow(window_);
}

bool Form::PreTranslateMessage(MSG* message) {
  // IsDialogMessageW moves the focus on Tab and sends Enter and Esc as WM_COMMAND with IDOK and
  // IDCANCEL, which OnCommand expects. A message it handles must not be dispatched again.
  return window_ && IsDialogMessageW(window_, message);
}

LRESULT CALLBACK Form::WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  // The object comes in as the last argument of CreateWindowExW. window_ is set here because
  // HandleMessage uses it before that call returns.
  if (message == WM_NCCREATE) {
    auto* form = static_cast<Form*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
    form->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
  }
  auto* form = reinterpret_cast<Form*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  // Windows sends WM_GETMINMAXINFO before WM_NCCREATE, when no object is stored yet.
  if (!form) return DefWindowProcW(window, message, wparam, lparam);
  // Nothing may unwind through the system's frames, and nothing does: the Windows build has no
  // exceptions, and where the library would throw, the program has ended.
  return form->HandleMessage(message, wparam, lparam);
}

LRESULT Form::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the drawing covers the whole client area
    case WM_SIZE:
      // The low word is the new client width, the high word its height.
      OnSize(LOWORD(lparam), HIWORD(lparam));
      return 0;
    case WM_COMMAND:
      OnCommand(LOWORD(wparam), HIWORD(wparam));
      return 0;
    case WM_CTLCOLORSTATIC:
      return OnCtlColorStatic(reinterpret_cast<HDC>(wparam));
    case WM_ACTIVATE:
      // A minimised form is activated without taking the focus.
      if (HIWORD(wparam)) return DefWindowProcW(window_, message, wparam, lparam);
      OnActivate(LOWORD(wparam) != WA_INACTIVE);
      return 0;
    case WM_CLOSE:
      Unload();
      return 0;
    case WM_DESTROY:
      // Closing the form ends the message loop, whether it came from the user, Unload or the
      // destructor.
      PostQuitMessage(0);
      return 0;
    case WM_NCDESTROY:
      OnNcDestroy();
      return 0;
    default:
      return DefWindowProcW(window_, message, wparam, lparam);
  }
}

void Form::OnPaint() {
  const PaintDc painting(window_);
  HDC dc = painting.Get();
  if (!dc) return;
  const RECT& area = painting.Area();
  if (drawing_) {
    // Form and bitmap share the same origin, so the stale rectangle has the same coordinates in
    // both and only that part is copied.
    const MemoryDc source(CreateCompatibleDC(dc));
    const Selection selected(source.get(), drawing_.get());
    BitBlt(dc, area.left, area.top, area.right - area.left, area.bottom - area.top, source.get(),
           area.left, area.top, SRCCOPY);
  } else {
    FillRect(dc, &area, back_brush_.get());
  }
}

void Form::OnSize(int width, int height) { CoverWithDrawing(width, height); }

void Form::OnCommand(int id, int code) {
  // Without a cancel button, Esc is swallowed here.
  if (id == IDCANCEL) {  // Esc
    if (CancelButton()) CancelButton()->Click();
    return;
  }
  if (id == IDOK) {  // Enter: the button that has the focus
    const HWND focus = GetFocus();
    for (const Button* button : Buttons()) {
      if (button->Window() == focus) button->Click();
    }
    return;
  }
  // Buttons send other notifications through the same message, and only a click may run a handler.
  if (code != BN_CLICKED) return;
  for (const Button* button : Buttons()) {
    if (GetDlgCtrlID(button->Window()) == id) button->Click();
  }
}

// Labels are transparent: the form's drawing shows through around their text.
LRESULT Form::OnCtlColorStatic(HDC dc) {
  SetBkMode(dc, TRANSPARENT);
  // The form's colour is its own, not the system's: black text, whatever the system's.
  SetTextColor(dc, RGB(0, 0, 0));
  // With a null brush the label fills no background, which would cover the drawing.
  return reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
}

// As a dialog does: the focus comes back to the control that had it, or to the first in
// tab order.
void Form::OnActivate(bool active) {
  if (!active) {
    const HWND focus = GetFocus();
    // Only a control of this form is remembered; a focus elsewhere leaves the earlier one in
    // place.
    if (focus && IsChild(window_, focus)) focus_ = focus;
    return;
  }
  // IsWindow guards against a remembered control that has since been destroyed. Labels lack
  // WS_TABSTOP, so the search passes over them.
  HWND target = focus_ && IsWindow(focus_) ? focus_ : GetNextDlgTabItem(window_, nullptr, FALSE);
  if (target) SetFocus(target);
}

void Form::OnNcDestroy() {
  // WM_NCDESTROY is the window's last message. Clearing the stored pointer sends anything that
  // still arrives to DefWindowProcW instead of the object, and the null window_ makes IsOpen
  // false.
  SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
  window_ = nullptr;
}

}  // namespace form::win32
