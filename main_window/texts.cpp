/*
 * Builds the main window's run-time texts by appending paths, keys and causes to fixed Japanese
 * sentences, and returns each as a new string for the caller to show.
 */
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

std::string NoWindowsDirectory() {
  return "Windows 2000 のフォルダーが見つかりませんでした。\r\n"
         "Windows 2000 のドライブをマウントするか、"
         "環境変数 WINDIR に Windows フォルダーを指定してください。\r\n"
         "何も変更されていません。";
}

std::string SeveralWindowsDirectories(const std::vector<std::string>& directories) {
  std::string text = "Windows のフォルダーが複数見つかりました。\r\n";
  // Every directory ends its own line, so the closing instruction starts on a fresh one.
  for (const std::string& directory : directories) text += directory + "\r\n";
  text += "変更するフォルダーを環境変数 WINDIR に指定してください。\r\n何も変更されていません。";
  return text;
}

namespace {

std::string_view CauseText(component_file::FailureCause cause) {
  using component_file::FailureCause;
  // Without a default label, a compiler can warn when a new cause lacks a case; kOther leaves the
  // switch for the general sentence below.
  switch (cause) {
    case FailureCause::kNoRight:
      return "ファイルに書き込む権限があるか、読み取り専用になっていないかを確認してください。";
    case FailureCause::kDiskFull:
      return "ディスクの空き領域が足りません。";
    case FailureCause::kBusy:
      return "ほかのプログラムがこのファイルを使用中です。"
             "しばらくしてから、もう一度実行してください。";
    // The limit is typed into the text, so a change to the longest value an edit accepts must be
    // repeated here.
    case FailureCause::kCutShort:
      return "値が 1023 文字を超えるか NUL 文字を含む項目は、内容を失わないよう変更していません。";
    case FailureCause::kOther:
      break;
  }
  return "ファイルに書き込めませんでした。";
}

}  // namespace

std::string ComponentsNotChanged(const std::vector<std::string_view>& keys,
                                 std::string_view ini_path,
                                 const std::vector<component_file::FailureCause>& causes) {
  std::string text = "次のコンポーネントを変更できませんでした。\r\n";
  for (std::size_t i = 0; i < keys.size(); ++i) {
    // The separator goes before each key but the first: two keys A and B give A、B.
    if (i > 0) text += "、";
    text += keys[i];
  }
  text += "\r\n";
  text += ini_path;
  for (const component_file::FailureCause cause : causes) {
    // Breaking before each cause leaves no line break at the end.
    text += "\r\n";
    text += CauseText(cause);
  }
  return text;
}

}  // namespace main_window::texts
