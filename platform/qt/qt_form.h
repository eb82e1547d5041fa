// The form runtime on Qt Widgets: the form is a top-level QWidget, twips become
// device-independent pixels at the screen's logical DPI (15 twips a pixel at 96 DPI).
#pragma once

#include <QWidget>
#include <memory>
#include <vector>

#include "platform/form.h"

class QPushButton;

namespace form_qt {

class QtForm final : public QWidget, public form::Form {
 public:
  QtForm();
  ~QtForm() override;

  void SetCaption(const std::string& caption) override;
  void SetClientSize(float width, float height) override;
  form::CommandButton& AddCommandButton(const std::string& name, const std::string& caption,
                                        const form::Bounds& bounds, bool cancel) override;
  form::MsgBoxResult MsgBox(const std::string& prompt, form::MsgBoxStyle style,
                            const std::string& title) override;
  void Unload() override;

  int TwipsToPixels(float twips) const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  class Button;
  std::vector<std::unique_ptr<Button>> buttons_;
  QPushButton* cancel_button_ = nullptr;
};

}  // namespace form_qt
