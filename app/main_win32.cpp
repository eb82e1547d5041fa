#include <windows.h>

#include "form/win32/win32_form.h"
#include "main_window/frm_main.h"

int WINAPI WinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, LPSTR /*command_line*/,
                   int show) {
  form::win32::Form form(show);
  main_window::FrmMain frm_main(form);
  form.Show();
  // Without a window no message would ever end the loop.
  if (!form.IsOpen()) return 1;
  MSG message{};
  BOOL got = FALSE;
  while ((got = GetMessageW(&message, nullptr, 0, 0)) > 0) {
    if (form.PreTranslateMessage(&message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return got == 0 ? static_cast<int>(message.wParam) : 1;
}
