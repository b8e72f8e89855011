#pragma once

#include <string>

// What the screenshot share says: the link to the game's video playlist sits between the
// invitation and the hashtag.
struct ShareSettings {
  static constexpr const char* kDefaultPlaylistUrl = "https://www.youtube.com/results?search_query=Lexiquor";

  std::string playlistUrl = kDefaultPlaylistUrl;

  // $LEXIQUOR_PLAYLIST_URL, defaulted when unset or empty.
  static ShareSettings FromEnvironment();
  // The settings in force: the ones given to Use(), else FromEnvironment().
  static ShareSettings Current();
  static void Use(ShareSettings settings);
  static void ResetToEnvironment();
};

// The three lines of the share text: "オンライン授業を受けよう！", the playlist link, "#Lexiquor".
std::string ShareText(const ShareSettings& settings = ShareSettings::Current());
