/*
 * Plays temporary clips of known lengths through the sound manager and steps the engine to let
 * them run, end or fade. Effects share sixteen channels and a clip starts at most once per frame,
 * whereas music has a single source and a single handle. Volumes and handle settings reach the
 * audio sources only on a later step, so the order of play, step and check matters throughout.
 * Play counts and playback times tell a real restart from a call that left a sound running.
 */
#include "frame/sound/sound_manager.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>

#include "base/log/log.h"
#include "engine/engine.h"
#include "engine/scene.h"
#include "support/engine_fixture.h"
#include "support/wav_test_files.h"

using base::log::Level;
using engine::Engine;
using engine::GameObject;

namespace {

class SoundManagerTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // Indices follow name order, not this order: long 0, quesfail 1, questrue 2, and for music
    // 8bit_battle_stage 0, main 1. Another clip added here shifts them and the out-of-range values
    // the tests use.
    assets_.AddSe("questrue", 0.5);
    assets_.AddSe("quesfail", 0.6);
    assets_.AddSe("long", 5.0);
    assets_.AddBgm("main", 8);
    assets_.AddBgm("8bit_battle_stage", 8);
    // Comes after the clips, so that the manager finds them when it builds its index.
    manager_ = GameObject::Create("SoundManager")->AddComponent<SoundManager>();
  }

  // The effect channels that are playing.
  int Busy() const {
    int busy = 0;
    for (int channel = 0; channel < SoundManager::cNumChannel; ++channel)
      busy += manager_->SeSource(channel)->IsPlaying();
    return busy;
  }
  // An empty result means that the music source holds no clip, as after StopBgm.
  std::string Music() const {
    auto clip = manager_->BgmSource()->clip;
    return clip ? clip->name : "";
  }

  wavtest::TempAudioAssets assets_;
  engine::Ref<SoundManager> manager_;
};

using SoundManagerChannels = SoundManagerTest;
using SoundManagerMusic = SoundManagerTest;
using SoundManagerVolume = SoundManagerTest;
using SoundManagerSetUp = SoundManagerTest;

}  // namespace

TEST_F(SoundManagerSetUp, AddsOneLoopingMusicSourceAndSixteenEffectSourcesAndIndexesTheClips) {
  const auto sources = manager_->Owner()->GetComponents<audio::AudioSource>();
  // One music source plus sixteen effect channels.
  ASSERT_EQ(sources.size(), 17u);
  EXPECT_TRUE(manager_->BgmSource()->loop);
  std::set<audio::AudioSource*> channels;
  for (int channel = 0; channel < SoundManager::cNumChannel; ++channel) {
    ASSERT_TRUE(manager_->SeSource(channel));
    EXPECT_FALSE(manager_->SeSource(channel)->loop);
    // Collecting the pointers proves the channels distinct; a source handed out twice would leave
    // fewer than sixteen.
    channels.insert(manager_->SeSource(channel).Get());
  }
  EXPECT_EQ(channels.size(), 16u);
  EXPECT_FALSE(channels.count(manager_->BgmSource().Get()));
  // One past the last channel gives a null reference.
  EXPECT_FALSE(manager_->SeSource(16));

  EXPECT_EQ(manager_->GetSeIndex("long"), 0) << "clips in name order";
  EXPECT_EQ(manager_->GetSeIndex("questrue"), 2);
  EXPECT_EQ(manager_->GetBgmIndex("main"), 1);
  EXPECT_FLOAT_EQ(manager_->SEInterval("quesfail"), 0.6f);
  EXPECT_EQ(manager_->Owner()->SceneName(), "DontDestroyOnLoad");
  EXPECT_EQ(SoundManager::Instance(), manager_);
}

TEST_F(SoundManagerSetUp, ALaterDuplicateLosesOnlyItsComponent) {
  auto other = GameObject::Create("SceneSound");
  auto companion = other->AddComponent<audio::AudioSource>();
  auto duplicate = other->AddComponent<SoundManager>();
  // The duplicate is looked for only after a step. The one source then left on its object is the
  // companion added above, which must survive along with the object.
  Engine::Step();
  EXPECT_FALSE(duplicate.Alive());
  EXPECT_TRUE(other.Alive());
  EXPECT_TRUE(companion.Alive());
  EXPECT_EQ(other->GetComponents<audio::AudioSource>().size(), 1u) << "the duplicate added no channels";
  EXPECT_EQ(SoundManager::Instance(), manager_);
}

TEST_F(SoundManagerChannels, AClipStartsAtMostOncePerFrame) {
  auto first = manager_->PlaySe("questrue");
  auto again = manager_->PlaySe("questrue");
  ASSERT_TRUE(first);
  // The second call gets the handle of the sound already started in this frame, and the play count
  // of 1 shows that it did not begin again.
  EXPECT_EQ(again, first);
  EXPECT_EQ(Busy(), 1);
  EXPECT_EQ(manager_->SeSource(0)->PlayCount(), 1u);

  auto other = manager_->PlaySe("quesfail");
  ASSERT_TRUE(other);
  EXPECT_NE(other, first) << "another clip takes another channel in the same frame";

  Engine::Step();
  auto next = manager_->PlaySe("questrue");
  ASSERT_TRUE(next);
  EXPECT_NE(next, first) << "the next frame starts it again on a free channel";
  // Channel 0 still plays the first questrue and channel 1 quesfail, as both last far longer than
  // a frame, so the new start lands on channel 2.
  EXPECT_EQ(Busy(), 3);
  EXPECT_TRUE(manager_->SeSource(0)->IsPlaying());
  EXPECT_EQ(manager_->SeSource(2)->clip->name, "questrue");
}

TEST_F(SoundManagerChannels, WithAllSixteenBusyAnEffectIsDroppedAndAFinishedChannelIsReused) {
  manager_->PlaySe("questrue");  // channel 0, over after 0.5 s
  // A step is needed before each start, since "long" can start only once per frame. The fifteen
  // steps take about a quarter of a second, so channel 0 is still playing its 0.5 s clip when the
  // last channel fills.
  for (int i = 1; i < SoundManager::cNumChannel; ++i) {
    Engine::Step();
    ASSERT_TRUE(manager_->PlaySe("long")) << i;
  }
  // In a new frame "long" is refused for want of a channel; in the same frame the once-per-frame
  // rule would have returned the earlier handle instead.
  Engine::Step();
  EXPECT_EQ(Busy(), 16);
  EXPECT_EQ(manager_->PlaySe("quesfail"), nullptr);
  EXPECT_EQ(manager_->PlaySe("long"), nullptr);
  EXPECT_EQ(Busy(), 16);
  for (int channel = 0; channel < SoundManager::cNumChannel; ++channel)
    EXPECT_EQ(manager_->SeSource(channel)->PlayCount(), 1u) << "nothing playing was cut";

  // Takes channel 0 past its 0.5 s, while the 5 s clips on the other fifteen play on, so just one
  // channel is free.
  Engine::StepSeconds(0.5);
  EXPECT_FALSE(manager_->SeSource(0)->IsPlaying());
  EXPECT_EQ(manager_->SeSource(0)->clip->name, "questrue") << "a finished channel keeps its clip";
  ASSERT_TRUE(manager_->PlaySe("quesfail"));
  EXPECT_EQ(manager_->SeSource(0)->clip->name, "quesfail");
}

TEST_F(SoundManagerChannels, StopSeClearsEveryChannelSoTheSameClipCanStartAgainAtOnce) {
  auto first = manager_->PlaySe("questrue");
  manager_->PlaySe("long");
  // No step follows, so this is still the frame in which questrue started. StopSe has to make the
  // manager forget that start, or the next call would return the old handle in silence. The second
  // play on channel 0 proves a real start.
  manager_->StopSe();
  EXPECT_EQ(Busy(), 0);
  EXPECT_FALSE(manager_->SeSource(0)->clip);
  auto again = manager_->PlaySe("questrue");
  ASSERT_TRUE(again);
  EXPECT_EQ(manager_->SeSource(0)->PlayCount(), 2u);
  EXPECT_EQ(Busy(), 1);
}

TEST_F(SoundManagerChannels, AMissingClipGivesANullHandleAndAWarning) {
  // Music runs first, so that the end of the test can show that the failed requests did not
  // disturb it.
  manager_->PlayBgm("main");
  EXPECT_EQ(manager_->PlaySe("q999"), nullptr);
  EXPECT_TRUE(base::log::Contains("q999", Level::Warning));
  EXPECT_EQ(manager_->GetSeIndex("q999"), -1);
  // Without clearing, the warning left by PlaySe would satisfy the check on SEInterval.
  base::log::Clear();
  EXPECT_EQ(manager_->SEInterval("q999"), 0.0f);
  EXPECT_TRUE(base::log::Contains("q999", Level::Warning));
  EXPECT_EQ(manager_->PlayBgm("silence"), nullptr);
  EXPECT_TRUE(base::log::Contains("silence", Level::Warning));
  // Valid effect indices are 0 to 2 and music indices 0 to 1, so 3 and 2 are the first ones beyond
  // the end.
  for (int index : {-1, 3, 1000}) EXPECT_EQ(manager_->PlaySe(index), nullptr) << index;
  for (int index : {-1, 2}) EXPECT_EQ(manager_->PlayBgm(index), nullptr) << index;
  EXPECT_EQ(Busy(), 0);
  EXPECT_EQ(Music(), "main") << "the music plays on";
  EXPECT_TRUE(manager_->IsBgmPlaying());
}

TEST_F(SoundManagerMusic, TheSameMusicRunsOnAndStopBgmStartsItAfreshNextTime) {
  auto handle = manager_->PlayBgm("main");
  ASSERT_TRUE(handle);
  Engine::StepSeconds(1);
  EXPECT_EQ(manager_->PlayBgm("main"), handle);
  EXPECT_EQ(manager_->BgmSource()->PlayCount(), 1u);
  // A restart would have put the position back to 0.
  EXPECT_NEAR(manager_->BgmSource()->Time(), 1.0, 1e-3);

  // Nine seconds in all on an 8 s clip: only looping can keep it playing.
  Engine::StepSeconds(8);
  EXPECT_TRUE(manager_->IsBgmPlaying()) << "music loops";

  manager_->StopBgm();
  EXPECT_FALSE(manager_->IsBgmPlaying());
  EXPECT_EQ(Music(), "");
  EXPECT_EQ(manager_->PlayBgm("main"), handle) << "one music handle for the whole run";
  // The handle is the same as before, so only the play count and the position show that the music
  // began again.
  EXPECT_EQ(manager_->BgmSource()->PlayCount(), 2u);
  EXPECT_EQ(manager_->BgmSource()->Time(), 0);
}

TEST_F(SoundManagerMusic, AnotherMusicReplacesTheOneThatPlays) {
  manager_->PlayBgm("main");
  // Gives the first music some playing time, so that a position of 0 afterwards shows the new one
  // starting at its beginning.
  Engine::Step();
  manager_->PlayBgm("main");  // a scene change to the battle asks for both in turn
  manager_->PlayBgm("8bit_battle_stage");
  EXPECT_EQ(Music(), "8bit_battle_stage");
  EXPECT_TRUE(manager_->IsBgmPlaying());
  EXPECT_EQ(manager_->BgmSource()->Time(), 0);
}

TEST_F(SoundManagerVolume, MuteAndVolumesApplyFromTheNextFrameToPlayingChannels) {
  manager_->PlayBgm("main");
  manager_->PlaySe("long");
  Engine::StepFrames(10);
  auto music = manager_->BgmSource();
  auto effect = manager_->SeSource(0);

  manager_->Volume().mute = true;
  manager_->Volume().bgm = 0.25f;
  manager_->Volume().se = 0.5f;
  // Nothing has been stepped since the settings changed, so the sources still carry the old ones.
  EXPECT_FALSE(music->mute);
  EXPECT_EQ(effect->volume, 1.0f);
  Engine::Step();
  // Idle channels take the settings too, so an effect started there later is already muted or at
  // the right volume.
  for (int channel = 0; channel < SoundManager::cNumChannel; ++channel) EXPECT_TRUE(manager_->SeSource(channel)->mute);
  EXPECT_TRUE(music->mute);
  EXPECT_TRUE(music->IsPlaying() && effect->IsPlaying()) << "muting stops nothing";
  EXPECT_FLOAT_EQ(music->volume, 0.25f);
  EXPECT_FLOAT_EQ(effect->volume, 0.5f);
  EXPECT_FLOAT_EQ(manager_->SeSource(15)->volume, 0.5f);

  const double timeBefore = effect->Time();
  SoundVolume loud;
  manager_->SetVolume(loud);
  Engine::Step();
  EXPECT_FALSE(music->mute);
  EXPECT_FALSE(effect->mute);
  EXPECT_FLOAT_EQ(music->volume, 1.0f);
  EXPECT_GT(effect->Time(), timeBefore) << "audible again where it is";
}

TEST_F(SoundManagerVolume, SavedVolumesOutsideTheRangeAreClampedWhenApplied) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Each pair is the saved value and the one applied. NaN compares false with both bounds, so
  // clamping alone would let it through; it must become full volume.
  const std::pair<float, float> cases[] = {{-0.5f, 0.0f}, {1.7f, 1.0f}, {0.4f, 0.4f}, {nan, 1.0f}};
  for (const auto& [saved, applied] : cases) {
    manager_->Volume().bgm = saved;
    manager_->Volume().se = saved;
    Engine::Step();
    EXPECT_FLOAT_EQ(manager_->BgmSource()->volume, applied) << saved;
    EXPECT_FLOAT_EQ(manager_->SeSource(3)->volume, applied) << saved;
  }
}

TEST_F(SoundManagerVolume, HandleFadesMoveTheChannelVolume) {
  auto handle = manager_->PlaySe("long");
  ASSERT_TRUE(handle);
  handle->volume = 0;
  // Volume gained in a second. At 60 frames a second, 15 frames give 15 / 60 * 2 = 0.5.
  handle->fadeSpeed = 2;
  handle->FadeIn();
  Engine::StepFrames(15);
  EXPECT_NEAR(handle->volume, 0.5f, 1e-3f);
  // In this step the channel takes over the 0.5 the handle had before it, so it trails the fade by
  // one frame.
  Engine::Step();
  EXPECT_NEAR(manager_->SeSource(0)->volume, 0.5f, 1e-3f) << "the channel follows its handle";
  // Together 32 frames, which would come to about 1.07, so the fade has to stop at the limit.
  Engine::StepFrames(16);
  EXPECT_EQ(handle->volume, 1.0f) << "ends exactly at 1";

  handle->FadeOut();
  Engine::StepFrames(10);
  handle->ResetParams();  // ends the fade
  // Long enough to expose a fade still running: at the restored speed of 1 it would take off about
  // 0.67.
  Engine::StepFrames(40);
  EXPECT_EQ(handle->volume, 1.0f);
  EXPECT_EQ(handle->fadeSpeed, 1.0f);
  EXPECT_EQ(handle->frame, 0);
}
