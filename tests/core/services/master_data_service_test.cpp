/*
 * Checks how the master data is loaded and used. A request decodes the catalog's GameMaster file
 * on a worker thread, and an engine step then stores the result and runs the callback; once data
 * is stored, a request calls back at once. A failure, or a restart during the decode, ends the
 * load without a callback. The last part puts a small table in by hand to check the draws made
 * from it.
 */
#include "core/services/master_data_service.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <thread>

#include "core/master/game_master.h"
#include "core/services/gacha_service.h"
#include "engine/assets/catalog.h"
#include "engine/assets/loader.h"
#include "engine/random.h"
#include "support/core_fixture.h"

using MasterData = CoreFixture;

TEST_F(MasterData, RequestAfterTheLoadIsAnsweredWithinTheCall) {
  auto service = SVC::MasterData();
  int calls = 0;
  service->LoadMasterDataAsyncIfNeeded([&] { ++calls; });
  EXPECT_EQ(calls, 0);
  engine::Engine::Step();
  ASSERT_EQ(calls, 1);
  ASSERT_TRUE(service->IsInitedMasterData());
  EXPECT_FALSE(service->MasterData->QuestionList.empty());
  service->LoadMasterDataAsyncIfNeeded([&] { ++calls; });
  EXPECT_EQ(calls, 2);
}

TEST_F(MasterData, TwoOverlappingRequestsMakeTwoLoadsAndTheLastCopyStays) {
  auto service = SVC::MasterData();
  std::vector<std::shared_ptr<const GameMaster>> seen;
  auto record = [&] {
    ASSERT_TRUE(service->IsInitedMasterData());
    // Holding both copies keeps the first alive, so the two addresses can be told apart.
    seen.push_back(service->MasterData);
  };
  // Nothing is stored yet, and the second request does not join the first; each decodes its own
  // GameMaster.
  service->LoadMasterDataAsyncIfNeeded(record);
  service->LoadMasterDataAsyncIfNeeded(record);
  engine::Engine::Step();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_NE(seen[0], seen[1]);
  EXPECT_EQ(service->MasterData, seen[1]);
  EXPECT_EQ(seen[0]->ExamList.size(), seen[1]->ExamList.size());
}

TEST_F(MasterData, FailedLoadLogsAnErrorStoresNothingAndCallsNothing) {
  assets::AddEntry("GameMaster", "master/missing.json");
  bool called = false;
  SVC::MasterData()->LoadMasterDataAsyncIfNeeded([&] { called = true; });
  engine::Engine::Step();
  EXPECT_FALSE(called);
  EXPECT_FALSE(SVC::MasterData()->IsInitedMasterData());
  EXPECT_TRUE(base::log::Contains("GameMaster", base::log::Level::Error));
}

namespace {

struct DecodeProbe {
  std::atomic<bool> started = false;
  std::thread::id thread;  // read once the decode is joined
};

// Replaces the service's decoder with one that notes its thread and takes `delay` first.
std::shared_ptr<DecodeProbe> ProbeTheDecoder(std::chrono::milliseconds delay) {
  // Shared with the decoder, which may still be running on its thread when the test lets go.
  auto probe = std::make_shared<DecodeProbe>();
  assets::RegisterDecoder<GameMaster>([probe, delay](const std::vector<std::uint8_t>& bytes, std::string* error) {
    probe->thread = std::this_thread::get_id();
    probe->started = true;
    std::this_thread::sleep_for(delay);
    // Decodes for real, so a probed load still ends with usable data.
    auto master =
        GameMaster::FromJson(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error);
    return master ? std::make_shared<const GameMaster>(std::move(*master)) : nullptr;
  });
  return probe;
}

}  // namespace

TEST_F(MasterData, DecodesOnAWorkerThread) {
  auto service = SVC::MasterData();
  auto probe = ProbeTheDecoder(std::chrono::milliseconds(0));
  bool called = false;
  service->LoadMasterDataAsyncIfNeeded([&] { called = true; });
  // Even with no delay the result waits for the step that delivers it.
  EXPECT_FALSE(called);
  engine::Engine::Step();
  ASSERT_TRUE(called);
  EXPECT_NE(probe->thread, std::this_thread::get_id());
  EXPECT_FALSE(service->MasterData->QuestionList.empty());
}

TEST_F(MasterData, ResetWhileDecodingDropsTheLoad) {
  auto service = SVC::MasterData();  // registers its own decoder, which the probe replaces
  auto probe = ProbeTheDecoder(std::chrono::milliseconds(30));
  bool called = false;
  service->LoadMasterDataAsyncIfNeeded([&] { called = true; });
  // The limit turns a decode that never starts into a failed assertion rather than a hang.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!probe->started && std::chrono::steady_clock::now() < giveUp) std::this_thread::yield();
  ASSERT_TRUE(probe->started);
  // Waiting for `started` ensures that the reset meets a decode that has begun, not one still
  // queued.
  Restart();
  engine::Engine::StepFrames(2);
  EXPECT_FALSE(called);
  EXPECT_FALSE(SVC::MasterData()->IsInitedMasterData());
}

namespace {

std::shared_ptr<GameMaster> GachaMaster() {
  auto master = std::make_shared<GameMaster>();
  auto row = [](int gacha, int itemId, int lot) {
    GachaDetailEntity r;
    r.Id = gacha;
    r.ItemId = itemId;
    r.Lot = lot;
    r.Type = "Coin";
    r.ImageName = "ignored";
    return r;
  };
  // Gacha 1 has a row of weight 0 and gacha 3 only one of -2, neither of which may be drawn; gacha
  // 2's row must not show up in draws from gacha 1.
  master->GachaDetailList = {row(1, 10, 1), row(1, 20, 3), row(1, 30, 0), row(2, 40, 5), row(3, 50, -2)};
  return master;
}

}  // namespace

TEST_F(MasterData, GachaDrawsFollowTheLotWeights) {
  SVC::MasterData()->MasterData = GachaMaster();
  engine::Random::InitState(99);
  std::map<int, int> counts;
  const auto results = SVC::Gacha()->GetGachaResults(1, 8000);
  ASSERT_EQ(results.size(), 8000u);
  for (const auto& r : results) {
    ++counts[r.Id];
    EXPECT_TRUE(r.ImageName.empty());
  }
  EXPECT_EQ(counts.count(30), 0u);
  EXPECT_EQ(counts.count(40), 0u);
  // Weights 1 and 3 predict about 2000 and 6000 of the 8000 draws; the fixed seed makes the ratio
  // repeat from run to run.
  EXPECT_NEAR(static_cast<double>(counts[20]) / counts[10], 3.0, 0.3);
  EXPECT_TRUE(SVC::Gacha()->GetGachaResults(1, 0).empty());
  EXPECT_TRUE(SVC::Gacha()->GetGachaResults(3, 5).empty());
  EXPECT_TRUE(SVC::Gacha()->GetGachaResults(9, 5).empty());
}
