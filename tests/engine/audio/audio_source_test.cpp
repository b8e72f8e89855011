/*
 * Checks how an audio source keeps time, by stepping the engine a set number of frames and reading
 * the playing flag, position and start count in between. A frame is a sixtieth of a second, so the
 * expected positions are frame counts divided by 60. The fixture puts each source on an object of
 * its own, and a small component starts one from inside a frame, because a start during a frame is
 * counted differently from a start between frames.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "base/log/log.h"
#include "engine/audio/audio.h"
#include "engine/engine.h"
#include "support/engine_fixture.h"

using engine::Engine;
using engine::GameObject;

namespace {

std::shared_ptr<const audio::AudioClip> Clip(double seconds) {
  return std::make_shared<const audio::AudioClip>(audio::AudioClip{"clip", seconds, {}});
}

// Starts its source in its first Update, as game code does.
class PlaysInUpdate : public engine::Component {
 public:
  engine::Ref<audio::AudioSource> source;
  std::int64_t startedFrame = -1;

 protected:
  void Update() override {
    // Frame numbers are not negative, so -1 stands for not started yet and the source is played
    // just once.
    if (startedFrame >= 0) return;
    source->Play();
    startedFrame = engine::Time::FrameCount();
  }
};

class AudioSource : public EngineFixture {
 protected:
  engine::Ref<audio::AudioSource> MakeSource(double seconds, bool loop = false) {
    auto source = GameObject::Create("speaker")->AddComponent<audio::AudioSource>();
    source->clip = Clip(seconds);
    source->loop = loop;
    return source;
  }
};

}  // namespace

TEST_F(AudioSource, NonLoopingClipStopsOnceItsLengthHasPassed) {
  auto source = MakeSource(0.5);
  source->Play();
  // Half a second is 30 frames: after 29 the position is 29/60, about 0.483, and the 30th reaches
  // the end, which stops the source and puts its time back to 0.
  Engine::StepFrames(29);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_NEAR(source->Time(), 29.0 / 60, 1e-4);
  Engine::Step();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(source->Time(), 0);
}

TEST_F(AudioSource, StartedDuringAFrameItCountsFromTheNextFrame) {
  auto source = MakeSource(0.5);
  auto starter = source->Owner()->AddComponent<PlaysInUpdate>();
  starter->source = source;
  // Play runs within this frame's Update, so the frame itself adds nothing; the clip's half second
  // is the 30 frames after it.
  Engine::Step();
  ASSERT_TRUE(source->IsPlaying());
  EXPECT_EQ(source->Time(), 0);
  Engine::StepFrames(29);
  EXPECT_TRUE(source->IsPlaying());
  Engine::Step();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(engine::Time::FrameCount() - starter->startedFrame, 30);
}

TEST_F(AudioSource, KeepsRealTimeWhateverTheTimeScale) {
  auto source = MakeSource(0.5);
  // A scale of 0 freezes game time, so the clip can only end below if the source counts unscaled
  // time.
  engine::Time::SetTimeScale(0);
  source->Play();
  Engine::StepFrames(30);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSource, LoopingClipWrapsAndPlaysOn) {
  auto source = MakeSource(0.5, true);
  source->Play();
  // 45 frames are 0.75 s; taking off one length of 0.5 s leaves 0.25.
  Engine::StepFrames(45);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_NEAR(source->Time(), 0.25, 1e-4);
}

TEST_F(AudioSource, PlayRestartsFromTheBeginningAndCountsStarts) {
  auto source = MakeSource(1.0);
  source->Play();
  Engine::StepFrames(30);
  source->Play();
  EXPECT_EQ(source->PlayCount(), 2u);
  EXPECT_EQ(source->Time(), 0);
  // Had the second Play not started over, the one-second clip would have ended 30 frames into
  // these 59.
  Engine::StepFrames(59);
  EXPECT_TRUE(source->IsPlaying());
  source->Stop();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(source->PlayCount(), 2u);
}

TEST_F(AudioSource, NoClipOrAnInactiveSourceDoesNotPlay) {
  auto source = MakeSource(1.0);
  source->clip = nullptr;
  source->Play();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_TRUE(base::log::Contains("no clip", base::log::Level::Warning));

  source->clip = Clip(1.0);
  source->Play();
  source->Owner()->SetActive(false);
  EXPECT_FALSE(source->IsPlaying()) << "deactivating stops it";
  source->Play();
  EXPECT_FALSE(source->IsPlaying());
  // Only the Play with a clip on an active object is counted, not the two refused ones.
  EXPECT_EQ(source->PlayCount(), 1u);
}

TEST_F(AudioSource, AllListsTheLiveSources) {
  auto kept = MakeSource(1.0);
  auto gone = MakeSource(1.0);
  auto all = audio::AudioSource::All();
  EXPECT_EQ(all.size(), 2u);
  engine::Destroy(gone->Owner());
  // Destruction waits for the end of the frame, so the list is read again only after a step.
  Engine::Step();
  all = audio::AudioSource::All();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0], kept);
}

TEST_F(AudioSource, KeepsTimeAgainAfterTheEngineIsReset) {
  MakeSource(1.0)->Play();
  Engine::Reset();
  EXPECT_TRUE(audio::AudioSource::All().empty());
  auto source = MakeSource(0.5);
  source->Play();
  // Were time added twice a frame after the reset, the clip would end at frame 15; were it not
  // added at all, the clip would outlast the 30th.
  Engine::StepFrames(29);
  EXPECT_TRUE(source->IsPlaying()) << "time is kept once per frame";
  Engine::Step();
  EXPECT_FALSE(source->IsPlaying());
}
