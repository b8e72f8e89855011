#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "frame/sound/sound_manager.h"
#include "platform/assets/catalog.h"
#include "platform/audio/wav_header.h"
#include "platform/engine/engine.h"
#include "support/engine_fixture.h"

// The shipped clips against the names the game plays.
namespace {

std::set<std::string> Names(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& clip : audio::LoadAllClips(folder)) names.insert(clip->name);
  return names;
}

// Every voice clip name in the master data.
std::set<std::string> VoiceNames() {
  std::set<std::string> names;
  const auto file = platform::assets::Resolve("GameMaster");
  if (!file) return names;
  std::ifstream in(*file);
  const auto master = nlohmann::json::parse(in, nullptr, false);
  for (const char* list : {"QuestionList", "ExamList"})
    for (const auto& row : master.value(list, nlohmann::json::array()))
      for (const char* field : {"SoundPath", "ListeningSE"})
        if (row.contains(field) && row[field].is_string() && !row[field].get<std::string>().empty())
          names.insert(row[field].get<std::string>());
  return names;
}

using SoundManagerContent = EngineFixture;

}  // namespace

TEST_F(SoundManagerContent, EveryNameTheGamePlaysHasAClip) {
  platform::assets::ReloadCatalog();
  const auto bgm = Names("Audio/BGM");
  const auto se = Names("Audio/SE");
  for (const char* name : {"main", "8bit_battle_stage", "exam_timer", "exam_timerhigh"})
    EXPECT_TRUE(bgm.count(name)) << name;
  std::vector<std::string> effects = {"questrue", "quesfail",    "usecheat",  "examtrue",
                                      "examfail", "battlematch", "battlenext"};
  for (auto type : {ButtonSoundType::buttontap, ButtonSoundType::buttonclose}) effects.emplace_back(ToName(type));
  for (const auto& name : effects) EXPECT_TRUE(se.count(name)) << name;

  const auto voices = VoiceNames();
  EXPECT_GE(voices.size(), 75u);
  for (const auto& name : voices) EXPECT_TRUE(se.count(name)) << "voice " << name;
}

TEST_F(SoundManagerContent, ClipsAreSmallMonoLoopsAndShortEffects) {
  struct Folder {
    const char* name;
    double shortest, longest;
  };
  for (const Folder folder : {Folder{"Audio/BGM", 8, 20}, Folder{"Audio/SE", 0.1 - 1e-3, 2}}) {
    const auto clips = audio::LoadAllClips(folder.name);
    EXPECT_FALSE(clips.empty()) << folder.name;
    for (const auto& clip : clips) {
      std::string error;
      const auto wav = audio::ReadWavFile(clip->file, &error);
      ASSERT_TRUE(wav) << clip->name << ": " << error;
      EXPECT_EQ(wav->sampleRate, 22050u) << clip->name;
      EXPECT_EQ(wav->channels, 1u) << clip->name;
      EXPECT_EQ(wav->bitsPerSample, 16u) << clip->name;
      EXPECT_GE(clip->length, folder.shortest) << clip->name;
      EXPECT_LE(clip->length, folder.longest + 1e-3) << clip->name;
    }
  }
  EXPECT_TRUE(platform::log::Entries().empty()) << "every shipped file is a valid clip";
}

TEST_F(SoundManagerContent, TheManagerPlaysTheShippedClips) {
  auto manager = engine::GameObject::Create("SoundManager")->AddComponent<SoundManager>();
  ASSERT_TRUE(manager->PlayBgm("main"));
  ASSERT_TRUE(manager->PlaySe(std::string(ToName(ButtonSoundType::buttontap))));
  EXPECT_GT(manager->SEInterval("q001"), 0.0f);
  engine::Engine::StepSeconds(0.5);
  EXPECT_TRUE(manager->IsBgmPlaying());
  EXPECT_FALSE(manager->SeSource(0)->IsPlaying()) << "the tap is over";
}
