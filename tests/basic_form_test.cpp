// What every form does the same way, on the scripted form: handlers that throw are stopped
// at the form, and Load runs once, before the first show.
#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/support/scripted_form.h"

namespace {

using test_support::ScriptedForm;

TEST(BasicFormTest, AThrowingLoadStillLeavesTheFormCentredAndShown) {
  ScriptedForm form;
  int loads = 0;
  form.SetLoad([&loads] {
    ++loads;
    throw std::runtime_error("Load failed");
  });
  EXPECT_NO_THROW(form.Show());
  EXPECT_NO_THROW(form.Show());
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(form.times_centred, 1);
  EXPECT_EQ(form.times_shown, 2);
}

TEST(BasicFormTest, AThrowingClickIsStoppedAtTheButton) {
  ScriptedForm form;
  form::CommandButton& button = form.AddCommandButton("Command1", "", {}, false);
  int clicks = 0;
  button.SetClick([&clicks] {
    ++clicks;
    throw std::runtime_error("Click failed");
  });
  EXPECT_NO_THROW(form.Press("Command1"));
  EXPECT_NO_THROW(form.Press("Command1"));
  EXPECT_EQ(clicks, 2);
}

}  // namespace
