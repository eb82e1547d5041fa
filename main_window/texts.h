// Every text the main window shows. Lines within a text are separated by CR LF.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "component_file/component_entry.h"

namespace main_window::texts {

// Each line of a text stands on a line of its own.
// clang-format off
inline constexpr std::string_view kTitle = "Kelto! 2000";

inline constexpr std::string_view kCommand1Caption = "Kelto!できるようにする";
inline constexpr std::string_view kCommand2Caption = "通常の状態に戻す";
inline constexpr std::string_view kCommand3Caption = "終了";

// The explanatory text under the banner; the window wraps it at its width. Its second
// paragraph ends in a half-width full stop, U+FF61, and a space.
inline constexpr std::string_view kExplanation =
    "下のボタンを押すと、Windows 2000のコントロールパネルの"
    "「アプリケーションの追加＞Windowsコンポーネントの追加と削除」の所に"
    "各種Windows標準添付アプリケーションが表示されるようになるので、"
    "必要でないものをKelto!（アンインストール）することができます。"
    "\r\n"
    "注意！！！：このソフトはシステムの深い部分を書き換えるわけではないので"
    "危険ではないと思いますが、万一障害が起こってもWexoは責任を負いません\uFF61 "
    "\r\n"
    "このソフトはWindows 2000 Professional専用です。"
    "それ以外のWindows上で実行している場合は終了してください。";

inline constexpr std::string_view kMakeRemovablePrompt =
    "実行してもよろしいですか？\r\n"
    "ここで削除が実行されるわけではありません。";

inline constexpr std::string_view kRestorePrompt =
    "実行してもよろしいですか？\r\n"
    "\r\n"
    "アンインストールされたコンポーネントも表示されなくなるため、\r\n"
    "それらをインストールするには再度「Kelto!できるようにする」\r\n"
    "を押してください。";

inline constexpr std::string_view kMakeRemovableDone =
    "完了しました。\r\n"
    "コントロールパネルから"
    "「アプリケーションの追加＞Windowsコンポーネントの追加と削除」を開いてみてください。\r\n"
    "アクセサリー類のインストール／アンインストールができるようになっているはずです。";

inline constexpr std::string_view kRestoreDone =
    "完了しました。\r\n"
    "コントロールパネルから"
    "「アプリケーションの追加＞Windowsコンポーネントの追加と削除」を開いてみてください。\r\n"
    "通常の状態に戻っているはずです。";

// clang-format on

// The caption under the buttons: the version and the owner.
std::string VersionCaption();

// No Windows directory could be found (on Linux: none named, none mounted).
std::string NoWindowsDirectory();

// Several Windows directories were found: `directories`, in this order.
std::string SeveralWindowsDirectories(const std::vector<std::string>& directories);

// The setup file at `ini_path` is missing or cannot be read.
std::string SetupFileNotFound(std::string_view ini_path);

// The entries of `keys`, in this order, of the setup file at `ini_path` could not be
// changed, for `causes`, each once, in the order first met.
std::string ComponentsNotChanged(const std::vector<std::string_view>& keys,
                                 std::string_view ini_path,
                                 const std::vector<component_file::FailureCause>& causes);

}  // namespace main_window::texts
