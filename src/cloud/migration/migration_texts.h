/*
 * Holds the Japanese messages and button labels of a transfer, from choosing a password on the old
 * device to overwriting the save on the new one. Line breaks are placed by hand inside the texts.
 */
#pragma once

// What the transfer screen tells the player.
namespace migration_texts {

inline constexpr const char* kEnterPassword = "パスワードを入力してください";
inline constexpr const char* kPasswordsDiffer = "パスワードが違います";
// The minimum of six is part of the text, so a different limit needs a new text.
inline constexpr const char* kPasswordTooShort = "パスワードは6文字以上で入力してください";
inline constexpr const char* kPasswordTooCommon =
    "よく使われるパスワードは使えません\n推測されにくいパスワードを入力してください";
inline constexpr const char* kNoId = "エラーが発生しました。\n通信環境の良い場所でもう一度お試しください";
inline constexpr const char* kUploadFailed =
    "データが保存できませんでした\n通信環境の良い場所でもう一度行なってください";
// This and the next two pieces enclose two values: ID 12 and password ab read as ID『12』 and
// パスワード『ab』, so the brackets match only in this order.
inline constexpr const char* kIssuedHead = "引き継ぎ準備が完了しました\n\nID『";
inline constexpr const char* kIssuedPassword = "』\nパスワード『";
inline constexpr const char* kIssuedTail =
    "』\n\n上記の『ID』と『パスワード』をメモして頂き\n新しい端末で『データ引き継ぎ』にて\n入力ください";

inline constexpr const char* kFetchFailed = "データの取得に失敗しました\n通信環境の良い場所で\nもう一度お試しください";
inline constexpr const char* kNotConfirmed = "IDパスワードを確認できませんでした";
inline constexpr const char* kAlreadyDone = "既に引き継ぎは完了しています";
inline constexpr const char* kLocked =
    "パスワードの誤りが続いたため\nこのIDは使えなくなりました\n元の端末でもう一度発行してください";
inline constexpr const char* kTooManyGuesses = "パスワードの誤りが続いたため\nしばらく時間をおいてからお試しください";
inline constexpr const char* kNotASave = "引き継ぎデータを読み込めませんでした\n元の端末でもう一度発行してください";
inline constexpr const char* kOverwrite = "この端末のデータは\n引き継いだデータで上書きされます\nよろしいですか？";
inline constexpr const char* kOverwriteYes = "上書きする";
inline constexpr const char* kOverwriteNo = "やめる";
inline constexpr const char* kDone = "データの引き継ぎが完了しました";

}  // namespace migration_texts
