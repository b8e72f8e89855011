/*
 * Tests the loading of all clips in one of the two audio folders. The fixture supplies a temporary
 * assets root, into which the tests put valid, broken and unrelated files before calling
 * LoadAllClips. Bad files are skipped with a warning and the rest still load, while a folder name
 * that is not accepted gives an error and no clips.
 */
#include <gtest/gtest.h>

#include "base/log/log.h"
#include "engine/audio/audio.h"
#include "support/engine_fixture.h"
#include "support/wav_test_files.h"

using base::log::Level;

namespace {

std::vector<std::string> Names(const std::vector<std::shared_ptr<const audio::AudioClip>>& clips) {
  std::vector<std::string> names;
  for (const auto& clip : clips) names.push_back(clip->name);
  return names;
}

class AudioClips : public EngineFixture {
 protected:
  wavtest::TempAudioAssets assets_;
};

}  // namespace

TEST_F(AudioClips, LoadsEveryWavOfTheFolderByNameInNameOrderWithItsLength) {
  // Added out of name order, so the sorted result cannot simply come from the order of writing.
  assets_.AddSe("questrue", 0.5);
  assets_.AddSe("buttontap", 0.1);
  assets_.AddSe("e001", 1.25);
  assets_.AddBgm("main", 8);
  wavtest::WriteBytes(assets_.Root() / "audio" / "SE" / "readme.txt", "not a clip");

  const auto se = audio::LoadAllClips("Audio/SE");
  EXPECT_EQ(Names(se), (std::vector<std::string>{"buttontap", "e001", "questrue"}));
  ASSERT_EQ(se.size(), 3u);
  EXPECT_DOUBLE_EQ(se[0]->length, 0.1);
  EXPECT_DOUBLE_EQ(se[1]->length, 1.25);
  EXPECT_EQ(se[2]->file, assets_.Root() / "audio" / "SE" / "questrue.wav");

  const auto bgm = audio::LoadAllClips("Audio/BGM");
  EXPECT_EQ(Names(bgm), (std::vector<std::string>{"main"}));
  // The text file was passed over without a warning, unlike a broken file with an audio extension.
  EXPECT_TRUE(base::log::Entries().empty());
}

TEST_F(AudioClips, SkipsAFileThatIsNotAValidWavWithAWarning) {
  assets_.AddSe("good", 0.2);
  // Carries the RIFF and WAVE tags at the right offsets but no usable chunks, so a check of the
  // tags alone would let it through.
  wavtest::WriteBytes(assets_.Root() / "audio" / "SE" / "broken.wav", "RIFF....WAVEjunk");
  const auto clips = audio::LoadAllClips("Audio/SE");
  EXPECT_EQ(Names(clips), (std::vector<std::string>{"good"}));
  EXPECT_TRUE(base::log::Contains("broken.wav", Level::Warning));
}

// A clip may be Ogg Vorbis; its length comes from the stream, and a file that only looks like
// one is skipped.
TEST_F(AudioClips, LoadsOggVorbisClipsBesideWavAndSkipsABrokenOne) {
  assets_.AddSe("buttontap", 0.1);
  const auto se = assets_.Root() / "audio" / "SE";
  // The upper-case extension must be recognised too, and it is left out of the clip's name, e001.
  std::filesystem::copy_file(std::filesystem::path(LEXIQUOR_TEST_CLIPS) / "tone-half-second.ogg", se / "e001.OGG");
  // Only the page marker is right; the 60 zero bytes after it hold no Vorbis stream.
  wavtest::WriteBytes(se / "l001.ogg", std::string("OggS") + std::string(60, '\0'));

  const auto clips = audio::LoadAllClips("Audio/SE");
  ASSERT_EQ(Names(clips), (std::vector<std::string>{"buttontap", "e001"}));
  EXPECT_DOUBLE_EQ(clips[1]->length, 0.5);
  EXPECT_EQ(clips[1]->file, se / "e001.OGG");
  EXPECT_TRUE(base::log::Contains("l001.ogg", Level::Warning));
}

TEST_F(AudioClips, RefusesFolderNamesOtherThanTheTwoResourceFolders) {
  // Folders that such names would reach if they were taken as paths.
  assets_.AddSe("voice", 0.3);
  // Written under both spellings, so a file is there to be found whether or not the case of the
  // folder name is kept.
  wavtest::WriteBytes(assets_.Root() / "Audio" / "Voice" / "hello.wav", wavtest::PcmWav(100));
  wavtest::WriteBytes(assets_.Root() / "audio" / "Voice" / "hello.wav", wavtest::PcmWav(100));
  for (const std::string folder :
       {"Audio/Voice", "audio/SE", "Audio/SE/", "Audio/BGM/../SE", "../audio/SE", "SE", ""}) {
    base::log::Clear();
    EXPECT_TRUE(audio::LoadAllClips(folder).empty()) << folder;
    // The quotes keep the search specific even for the empty name, which must appear in the log as
    // a quoted empty text.
    EXPECT_TRUE(base::log::Contains("\"" + folder + "\"", Level::Error)) << folder;
  }
}

TEST_F(AudioClips, AMissingFolderGivesNoClipsAndAWarning) {
  // The folder name itself is valid here, so its absence on disk is only a warning and not an
  // error.
  std::filesystem::remove_all(assets_.Root() / "audio" / "BGM");
  EXPECT_TRUE(audio::LoadAllClips("Audio/BGM").empty());
  EXPECT_TRUE(base::log::Contains("Audio folder not found", Level::Warning));
}
