/*
 * Checks the real audio files and not test clips: each name used has a clip, formats and lengths
 * fit, music loops evenly, and sentences are spoken slowly enough. The helpers take clip names
 * from the audio folders, and voice names and sentences from the master JSON. They return empty
 * results when that data cannot be read, so the tests on names and pace also demand a minimum
 * count. Format checks use the file readers, while the loop check decodes every sample.
 */
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/assets/catalog.h"
#include "engine/audio/vorbis_file.h"
#include "engine/audio/wav_header.h"
#include "engine/engine.h"
#include "frame/sound/sound_manager.h"
#include "support/engine_fixture.h"

// The shipped clips against the names the game plays.
namespace {

std::set<std::string> Names(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& clip : audio::LoadAllClips(folder)) names.insert(clip->name);
  return names;
}

// Exceptions are off in the parse, so malformed JSON comes back as a discarded value, which is not
// an object; callers test for that. A missing asset gives an empty object, in which they find no
// lists.
nlohmann::json Master() {
  const auto file = assets::Resolve("GameMaster");
  if (!file) return nlohmann::json::object();
  std::ifstream in(*file);
  return nlohmann::json::parse(in, nullptr, false);
}

// Every voice clip name in the master data.
std::set<std::string> VoiceNames() {
  std::set<std::string> names;
  const auto master = Master();
  if (!master.is_object()) return names;
  // Rows lacking a field, or holding something other than text there, are passed over. The set
  // counts a clip shared by several rows once.
  for (const char* list : {"QuestionList", "ExamList"})
    for (const auto& row : master.value(list, nlohmann::json::array()))
      for (const char* field : {"SoundPath", "ListeningSE"})
        if (row.contains(field) && row[field].is_string() && !row[field].get<std::string>().empty())
          names.insert(row[field].get<std::string>());
  return names;
}

// The sentence each question's voice speaks, by clip name.
std::map<std::string, std::string> SpokenSentences() {
  std::map<std::string, std::string> sentences;
  const auto master = Master();
  if (!master.is_object()) return sentences;
  // The two lists keep their English text under different fields, hence the pairs. Rows that share
  // a clip overwrite each other, and the last sentence stays.
  for (const auto& [list, field] : {std::pair{"QuestionList", "Question_Eng"}, std::pair{"ExamList", "Question_Eng_2"}})
    for (const auto& row : master.value(list, nlohmann::json::array()))
      sentences[row.value("SoundPath", "")] = row.value(field, "");
  return sentences;
}

// The mono samples of an Ogg Vorbis file, -1..1; empty when it does not decode.
std::vector<float> DecodeMono(const std::filesystem::path& file) {
  std::vector<float> samples;
  FILE* in = std::fopen(file.c_str(), "rb");
  if (!in) return samples;
  OggVorbis_File vf;
  // Once opened, the file belongs to vf and ov_clear closes it. After a failed open it still
  // belongs to this function, which must close it.
  if (ov_open_callbacks(in, &vf, nullptr, 0, OV_CALLBACKS_DEFAULT) != 0) {
    std::fclose(in);
    return samples;
  }
  // The count is read once, from the current stream (-1), and used for the whole file.
  const int channels = ov_info(&vf, -1)->channels;
  for (;;) {
    float** pcm = nullptr;
    int section = 0;
    const long frames = ov_read_float(&vf, &pcm, 4096, &section);
    // Zero is the end of the file and a negative value an error. Both end the loop, so a file
    // damaged midway yields the samples before the damage.
    if (frames <= 0) break;
    for (long i = 0; i < frames; ++i) {
      // The buffer is indexed by channel, then frame. Averaging keeps the result within the range:
      // 0.5 and -0.1 become 0.2.
      float sum = 0;
      for (int c = 0; c < channels; ++c) sum += pcm[c][i];
      samples.push_back(sum / channels);
    }
  }
  ov_clear(&vf);
  return samples;
}

// Root mean square of a window, the measure of loudness here: {0.6, 0.8} gives sqrt((0.36 + 0.64)
// / 2), about 0.71. Reading stops at the last sample but the sum is still divided by count, so a
// window running past the end counts the rest as silence. A count of zero gives 0.
double Rms(const std::vector<float>& samples, std::size_t from, std::size_t count) {
  double sum = 0;
  for (std::size_t i = from; i < from + count && i < samples.size(); ++i) sum += samples[i] * samples[i];
  return count ? std::sqrt(sum / count) : 0;
}

// For amplitude ratios: 0.1 is -20 dB and 2 is about 6 dB. A ratio of 0 gives minus infinity,
// which fails the silence checks as it should.
double Decibels(double ratio) { return 20 * std::log10(ratio); }

// Splits at white space only, so "It's a dog." has three words.
int Words(const std::string& sentence) {
  std::istringstream in(sentence);
  int words = 0;
  for (std::string word; in >> word;) ++words;
  return words;
}

using SoundManagerContent = EngineFixture;

}  // namespace

TEST_F(SoundManagerContent, EveryNameTheGamePlaysHasAClip) {
  assets::ReloadCatalog();
  const auto bgm = Names("Audio/BGM");
  const auto se = Names("Audio/SE");
  for (const char* name : {"main", "8bit_battle_stage", "exam_timer", "exam_timerhigh"})
    EXPECT_TRUE(bgm.count(name)) << name;
  std::vector<std::string> effects = {"questrue", "quesfail",    "usecheat",  "examtrue",
                                      "examfail", "battlematch", "battlenext"};
  for (auto type : {ButtonSoundType::buttontap, ButtonSoundType::buttonclose}) effects.emplace_back(ToName(type));
  for (const auto& name : effects) EXPECT_TRUE(se.count(name)) << name;

  const auto voices = VoiceNames();
  // Without this floor, unreadable master data would leave an empty set and the loop below would
  // pass without checking a voice.
  EXPECT_GE(voices.size(), 75u);
  for (const auto& name : voices) EXPECT_TRUE(se.count(name)) << "voice " << name;
}

TEST_F(SoundManagerContent, ClipsAreSmallMonoLoopsAndShortEffects) {
  struct Folder {
    const char* name;
    double shortest, longest;
  };
  const auto voices = VoiceNames();
  // Lengths are in seconds. Effects get a millisecond of tolerance at both ends, the lower one
  // here and the upper one at the check; music gets none.
  for (const Folder folder : {Folder{"Audio/BGM", 60, 120}, Folder{"Audio/SE", 0.1 - 1e-3, 2}}) {
    const auto clips = audio::LoadAllClips(folder.name);
    EXPECT_FALSE(clips.empty()) << folder.name;
    for (const auto& clip : clips) {
      std::string error;
      // The std::string makes this compare the text; two plain char pointers would compare
      // addresses.
      if (folder.name == std::string("Audio/BGM")) {
        // Music is Ogg Vorbis too: a minute or two of it is heard on one screen.
        const auto vorbis = audio::ReadVorbisFile(clip->file, &error);
        ASSERT_TRUE(vorbis) << clip->name << ": " << error;
        EXPECT_EQ(vorbis->sampleRate, 22050u) << clip->name;
        EXPECT_EQ(vorbis->channels, 1u) << clip->name;
        EXPECT_GE(clip->length, folder.shortest) << clip->name;
        EXPECT_LE(clip->length, folder.longest) << clip->name;
        continue;
      }
      // Voices lie in the same folder as the effects, so they are picked out by name before the
      // WAV checks, which an Ogg file would fail.
      if (voices.count(clip->name)) {
        // Voices are Ogg Vorbis, to keep a thousand of them small; they last as long as their sentence.
        const auto vorbis = audio::ReadVorbisFile(clip->file, &error);
        ASSERT_TRUE(vorbis) << clip->name << ": " << error;
        EXPECT_EQ(vorbis->sampleRate, 22050u) << clip->name;
        EXPECT_EQ(vorbis->channels, 1u) << clip->name;
        continue;
      }
      const auto wav = audio::ReadWavFile(clip->file, &error);
      ASSERT_TRUE(wav) << clip->name << ": " << error;
      EXPECT_EQ(wav->sampleRate, 22050u) << clip->name;
      EXPECT_EQ(wav->channels, 1u) << clip->name;
      EXPECT_EQ(wav->bitsPerSample, 16u) << clip->name;
      EXPECT_GE(clip->length, folder.shortest) << clip->name;
      EXPECT_LE(clip->length, folder.longest + 1e-3) << clip->name;
    }
  }
  EXPECT_TRUE(base::log::Entries().empty()) << "every shipped file is a valid clip";
}

// A music clip loops: its start and its end both sound, at about the same level, so that the
// end runs into the start with no gap and no jump in loudness.
TEST_F(SoundManagerContent, MusicLoopsWithoutASeam) {
  const auto clips = audio::LoadAllClips("Audio/BGM");
  ASSERT_FALSE(clips.empty());
  for (const auto& clip : clips) {
    SCOPED_TRACE(clip->name);
    const auto samples = DecodeMono(clip->file);
    // Integer division gives 1102 samples. The figure holds only at 22050 samples a second, the
    // rate the format test demands.
    const std::size_t window = 22050 / 20;  // 50 ms
    // Keeps the first and last windows from overlapping, and the unsigned subtraction below from
    // wrapping on a very short or undecodable clip.
    ASSERT_GT(samples.size(), 2 * window);
    const double whole = Rms(samples, 0, samples.size());
    const double first = Rms(samples, 0, window);
    const double last = Rms(samples, samples.size() - window, window);
    // The level is measured against the whole clip, so quiet music is not taken for silence. -20
    // dB means a tenth of the clip's own level.
    EXPECT_GT(Decibels(first / whole), -20.0) << "the first 50 ms are (nearly) silent";
    EXPECT_GT(Decibels(last / whole), -20.0) << "the last 50 ms are (nearly) silent";
    // 6 dB is about a factor of two, and the absolute value limits a rise as well as a drop.
    EXPECT_LT(std::abs(Decibels(first / last)), 6.0) << "the loudness jumps where the loop starts again";
  }
}

TEST_F(SoundManagerContent, SentencesAreSpokenAtALearnersPace) {
  std::map<std::string, double> lengths;
  for (const auto& clip : audio::LoadAllClips("Audio/SE")) lengths[clip->name] = clip->length;
  const auto sentences = SpokenSentences();
  ASSERT_GE(sentences.size(), 50u);
  int words = 0;
  double seconds = 0;
  for (const auto& [name, sentence] : sentences) {
    SCOPED_TRACE(name + ": " + sentence);
    // Stops here on a missing clip; the lengths[name] below would otherwise insert an entry of 0
    // seconds and report a wrong pace instead.
    ASSERT_TRUE(lengths.count(name));
    const int count = Words(sentence);
    // 180 words a minute is a third of a second for each word, so six words need at least 1.98 s.
    EXPECT_GE(lengths[name], 0.33 * count) << "faster than 180 words a minute";
    words += count;
    seconds += lengths[name];
  }
  // A single sentence may come near 180, but the total must be slower: 300 words have to take at
  // least 120 s. Summing first lets long sentences weigh more than short ones.
  EXPECT_LE(words / (seconds / 60), 150.0) << "words a minute over all sentences";
}

TEST_F(SoundManagerContent, TheManagerPlaysTheShippedClips) {
  auto manager = engine::GameObject::Create("SoundManager")->AddComponent<SoundManager>();
  ASSERT_TRUE(manager->PlayBgm("main"));
  ASSERT_TRUE(manager->PlaySe(std::string(ToName(ButtonSoundType::buttontap))));
  // A length above zero shows that this voice clip was found and indexed.
  EXPECT_GT(manager->SEInterval("q001"), 0.0f);
  // Asks more of the tap than the folder's 2 s limit does: it must end within half a second, while
  // the music goes on.
  engine::Engine::StepSeconds(0.5);
  EXPECT_TRUE(manager->IsBgmPlaying());
  EXPECT_FALSE(manager->SeSource(0)->IsPlaying()) << "the tap is over";
}
