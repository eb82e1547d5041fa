#include "main_window/texts.h"

#include "main_window/version.h"

namespace main_window::texts {

std::string VersionCaption() {
  std::string text = "Version ";
  text += kVersion;
  text += "  Copyright \u00A9 Wexo. All rights reserved.";
  return text;
}

std::string SetupFileNotFound(std::string_view ini_path) {
  std::string text =
      "コンポーネントのセットアップファイルが見つからないか、読み込めませんでした。\r\n";
  text += ini_path;
  text += "\r\n何も変更されていません。";
  return text;
}

std::string ComponentsNotChanged(const std::vector<std::string_view>& keys) {
  std::string text = "次のコンポーネントを変更できませんでした。\r\n";
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (i > 0) text += "、";
    text += keys[i];
  }
  text += "\r\nファイルに書き込む権限があるか、読み取り専用になっていないかを確認してください。";
  return text;
}

}  // namespace main_window::texts
