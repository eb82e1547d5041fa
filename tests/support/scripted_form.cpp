/*
 * Records what a form does instead of showing it: message boxes go into `boxes`, and each control
 * made here passes through Name, which sets its bounds and notes it in `controls` and `tab_order`.
 * The caller owns the control; `controls` keeps a bare pointer.
 */
#include "tests/support/scripted_form.h"

namespace test_support {

form::MsgBoxResult ScriptedForm::MsgBox(const std::string& prompt, form::MsgBoxStyle style,
                                        const std::string& title) {
  boxes.push_back({prompt, style, title});
  // Other styles use up no answer, so `answers` holds replies to yes/no questions only.
  if (style != form::MsgBoxStyle::kYesNoQuestion) return form::MsgBoxResult::kOk;
  // A question beyond the script gets kNone, while `boxes` still shows that it was asked.
  if (answers.empty()) return form::MsgBoxResult::kNone;
  const form::MsgBoxResult answer = answers.front();
  answers.pop_front();
  return answer;
}

std::string ScriptedForm::CancelButtonName() const {
  for (const auto& [name, control] : controls) {
    if (control == CancelButton()) return name;
  }
  return "";
}

std::unique_ptr<form::BasicPictureBox> ScriptedForm::MakePictureBox(const std::string& name,
                                                                    const std::string& picture,
                                                                    const form::Bounds& bounds) {
  return Name(name, std::make_unique<PictureBox>(picture), bounds);
}

std::unique_ptr<form::BasicLabel> ScriptedForm::MakeLabel(const std::string& name,
                                                          const std::string& caption,
                                                          const form::Bounds& bounds,
                                                          bool word_wrap, const form::Font* font) {
  // The font is copied, so the label does not depend on the caller's pointer; null becomes
  // nullopt.
  return Name(
      name, std::make_unique<Label>(caption, word_wrap, font ? std::optional(*font) : std::nullopt),
      bounds);
}

std::unique_ptr<ScriptedButton> ScriptedForm::MakeCommandButton(const std::string& name,
                                                                const std::string& /*caption*/,
                                                                const form::Bounds& bounds) {
  return Name(name, std::make_unique<Button>(), bounds);
}

}  // namespace test_support
