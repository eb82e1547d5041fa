// What the tests of the commands expect: their boxes, and the sample as make removable
// leaves it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "component_file/component_roster.h"
#include "main_window/texts.h"
#include "tests/support/files.h"
#include "tests/support/scripted_form.h"

namespace test_support {

inline Box Question(std::string_view prompt) {
  return {std::string(prompt), form::MsgBoxStyle::kYesNoQuestion,
          std::string(main_window::texts::kTitle)};
}
inline Box Information(std::string_view text) {
  return {std::string(text), form::MsgBoxStyle::kOkInformation,
          std::string(main_window::texts::kTitle)};
}
inline Box Exclamation(std::string_view text) {
  return {std::string(text), form::MsgBoxStyle::kOkExclamation,
          std::string(main_window::texts::kTitle)};
}

// The sample with every roster entry shown: ",HIDE," taken out of exactly those lines.
inline std::string ShownSample() {
  std::string text = SampleSetupFile();
  for (const std::string_view key : component_file::kComponentRoster) {
    const std::size_t line = text.find("\r\n" + std::string(key) + "=");
    const std::size_t flag = text.find(",HIDE,", line);
    EXPECT_NE(line, std::string::npos) << key;
    EXPECT_LT(flag, text.find("\r\n", line + 2)) << key;
    text.erase(flag + 1, 4);
  }
  return text;
}

}  // namespace test_support
