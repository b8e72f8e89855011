/*
 * Shows one participant's values on each client and, on the master client, plays the AI opponent.
 * Reads go through Table(), which picks the bound player's properties or the view's own table,
 * filled by the stream or by the AI code. Update calls Tick at the bot's pace; Tick may start
 * AnswerRoutine, which claims the answer right, waits, and ends in FinishAnswer with the point and
 * the next question. The right lives in the room's IsAnswer and IsAnswerUUID, shared with the
 * human players, so it is changed by compare-and-set and read again after each wait.
 */
#include "battle_net/player_photon_view.h"

#include <algorithm>
#include <array>

#include "base/log/log.h"
#include "battle_net/long_date_text.h"
#include "battle_net/photon_properties.h"
#include "battle_net/photon_scene.h"
#include "battle_net/photon_service.h"
#include "battle_net/question_gate.h"
#include "core/time/date_time_extension.h"
#include "engine/assets/templates.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "frame/pelbin/pelbin_extensions.h"
#include "frame/popup/popup_animation.h"
#include "frame/sound/sound_manager.h"

namespace {

using P = PhotonPlayerCustomPropertyType;
using R = PhotonRoomCustomPropertyType;
using platform::rooms::PropertyValue;

// The streamed keys, in stream order.
constexpr std::array<P, 6> kStreamed{P::UserId, P::Name, P::AnswerCount, P::CorrectAnswerCount, P::FinishedAt, P::IsAI};

std::string Key(P key) { return std::string(Name(key)); }
std::string Key(R key) { return std::string(Name(key)); }

// The result points into the room's own player map, so callers take the actor number at once and
// keep that instead.
const platform::rooms::Player* FindPlayer(P key, const std::string& value) {
  const auto* room = PhotonService::Client().CurrentRoom();
  if (!room) return nullptr;
  for (const auto& [actor, player] : room->players)
    if (PhotonPlayerExtension::GetCustomProperty<std::string>(&player, key) == value) return &player;
  return nullptr;
}

bool HoldsAnswerRight(const std::string& userId) {
  const auto* room = PhotonService::Client().CurrentRoom();
  return PhotonRoomExtension::GetCustomProperty<bool>(room, R::IsAnswer) &&
         PhotonRoomExtension::GetCustomProperty<std::string>(room, R::IsAnswerUUID) == userId;
}

}  // namespace

// Calling Table() here takes the first copy at once, so there is something to show even if the
// player leaves before the next read.
void PlayerPhotonView::BindPlayer(int actorNumber) {
  boundActor_ = actorNumber;
  Table();
}

void PlayerPhotonView::ManualUpdate() {
  const std::string id = UserId();
  if (id.empty()) return;
  if (const auto* player = FindPlayer(P::UserId, id)) BindPlayer(player->actorNumber);
}

// The empty test keeps two missing ids from counting as a match.
bool PlayerPhotonView::IsLocalPlayer() {
  const std::string id = UserId();
  return !id.empty() &&
         id == PhotonPlayerExtension::GetCustomProperty<std::string>(PhotonPlayerExtension::LocalPlayer(), P::UserId);
}

// Copies the bound player's table on each call while the player is in the room; afterwards the
// last copy stays. The reference is to a member, so a later call on a bound view can change what
// it shows.
const platform::rooms::PropertyTable& PlayerPhotonView::Table() {
  if (!boundActor_) return CustomProperties;
  const auto* room = PhotonService::Client().CurrentRoom();
  if (const auto* player = room ? room->GetPlayer(*boundActor_) : nullptr) bound_ = player->customProperties;
  return bound_;
}

std::string PlayerPhotonView::UserId() { return PhotonHashtableExtension::Get<std::string>(&Table(), P::UserId); }
std::string PlayerPhotonView::Name() { return PhotonHashtableExtension::Get<std::string>(&Table(), P::Name); }
bool PlayerPhotonView::IsAI() { return PhotonHashtableExtension::Get<bool>(&Table(), P::IsAI); }
int PlayerPhotonView::AnsweredCount() { return PhotonHashtableExtension::Get<std::int32_t>(&Table(), P::AnswerCount); }
int PlayerPhotonView::CorrectAnsweredCount() {
  return PhotonHashtableExtension::Get<std::int32_t>(&Table(), P::CorrectAnswerCount);
}
std::int64_t PlayerPhotonView::FinishedAt() {
  return PhotonHashtableExtension::Get<std::int64_t>(&Table(), P::FinishedAt);
}
int PlayerPhotonView::ContinueWinCount() {
  return PhotonHashtableExtension::Get<std::int32_t>(&Table(), P::ContinueWinCount);
}
int PlayerPhotonView::UserRank() { return PhotonHashtableExtension::Get<std::int32_t>(&Table(), P::UserRank); }

// A copy that is not among the game client's room objects returns before firstFrame_ is set and
// before it enters PlayerList, so it neither ticks nor counts towards the match's two views.
void PlayerPhotonView::OnRoomObjectInstantiated(platform::rooms::RoomView& view) {
  const auto mine = engine::RefTo(&view);
  const auto objects = PhotonService::Client().RoomObjects();
  belongsToGame_ = std::find(objects.begin(), objects.end(), mine) != objects.end();
  if (!belongsToGame_) return;
  const auto gate = QuestionGate::Current();
  const BotEntity* bot = gate ? gate->targetBot : nullptr;
  // A think time below one frame acts every frame.
  tickFrames_ = std::max(1, bot ? bot->GetThinkTime() : 1);
  // Ticks are counted from here: with a think time of 30 and a first frame of 100, they fall on
  // frames 130, 160 and so on.
  firstFrame_ = engine::Time::FrameCount();
  PhotonService::PlayerList.push_back(engine::RefTo(this));
}

void PlayerPhotonView::OnSerializeView(platform::rooms::RoomStream& stream) {
  if (stream.IsWriting()) {
    const auto& table = Table();
    for (P key : kStreamed) {
      auto found = table.find(Key(key));
      // A missing key is sent as an empty value, not skipped, because the reader assigns values to
      // keys by position alone.
      stream.SendNext(found == table.end() ? PropertyValue{} : found->second);
    }
    return;
  }
  // Into the view's own table only, never into a player's.
  for (P key : kStreamed) PhotonHashtableExtension::Set(CustomProperties, key, stream.ReceiveNext());
}

void PlayerPhotonView::Update() {
  if (!belongsToGame_ || firstFrame_ < 0) return;
  if ((engine::Time::FrameCount() - firstFrame_) % tickFrames_ == 0) Tick();
}

void PlayerPhotonView::OnDestroy() {
  auto& list = PhotonService::PlayerList;
  const auto self = engine::RefTo(this);
  std::erase_if(list, [&](const auto& view) { return view == self; });
}

void PlayerPhotonView::Tick() {
  const auto gate = QuestionGate::Current();
  auto scene = PhotonScene::main;
  auto& client = PhotonService::Client();
  const auto* room = client.CurrentRoom();
  // With the clock at 8.5 the AI opponent waits; at 8.0 it may act. The master test comes down to
  // one client playing it, so that two clients do not both claim for the same opponent.
  if (!gate || !scene || gate->isWaitTime || gate->isBotBlockTime || gate->isNextQuestion ||
      gate->examTimer > kAiLatestAnswerSeconds || !PhotonRoomExtension::GetCustomProperty<bool>(room, R::IsGameStart) ||
      PhotonRoomExtension::GetCustomProperty<bool>(room, R::IsAnswer) || !client.IsMasterClient())
    return;
  // A player with this view's id means the participant is human: the view is bound to that player
  // and the AI steps below are passed over.
  if (const auto* human = FindPlayer(P::UserId, UserId())) {
    BindPlayer(human->actorNumber);
    PhotonHashtableExtension::Set(CustomProperties, P::IsAI, false);
    return;
  }
  base::log::Info("AI更新");
  PhotonHashtableExtension::Set(CustomProperties, P::IsAI, true);
  PhotonHashtableExtension::Set(CustomProperties, P::AnswerCount, static_cast<std::int32_t>(scene->GetQuestionCount()));
  if (AnsweredCount() >= PhotonParams::QuestionCount && scene->IsGameEnd) {
    base::log::Info("AI:終了します");
    PhotonHashtableExtension::Set(CustomProperties, P::FinishedAt, PhotonService::NowUnixSeconds());
  }
  // A finished opponent makes no further claims.
  if (FinishedAt() > 0) return;
  const BotEntity* bot = gate->targetBot;
  // The rate is a percentage: at 30, rolls of 0 to 29 answer and 30 to 99 let this tick pass. The
  // next tick rolls again.
  if (!bot || engine::Random::Range(0, 100) >= bot->GetAnswerRate()) return;
  // The routine takes the id by value, since it outlives this call.
  StartCoroutine(AnswerRoutine(UserId()));
}

engine::Routine PlayerPhotonView::AnswerRoutine(std::string userId) {
  PhotonService::Instance().OnAiClaimCB();
  const auto* room = PhotonService::Client().CurrentRoom();
  // Expecting IsAnswer to be false makes the claim fail when someone already holds the right. The
  // outcome is not returned here; it is read from the room after the wait.
  PhotonRoomExtension::CompareAndSet(room, {{Key(R::IsAnswerUUID), userId}, {Key(R::IsAnswer), true}},
                                     {{Key(R::IsAnswer), false}});
  co_await engine::Seconds(kAiAnswerSeconds);
  // A claim that lost to the other participant's shows nothing and covers nothing.
  if (!HoldsAnswerRight(userId)) {
    base::log::Info("AIの解答権は取れませんでした");
    co_return;
  }
  if (auto sound = SoundManager::Instance()) sound->PlaySe("questrue");
  // The view may be destroyed while the animation plays, so the callback holds a reference it can
  // test, and its own copy of the id.
  PelbinExtensions::Open<PopupAnimEffect>(Popups::PopupAnimEffect, [self = engine::RefTo(this), userId](auto popup) {
    popup->Init("trueimage", [self, userId] {
      if (self) self->FinishAnswer(userId);
    });
  });
}

void PlayerPhotonView::FinishAnswer(const std::string& userId) {
  const auto* room = PhotonService::Client().CurrentRoom();
  // The right may have changed hands during the animation; then neither the point nor the question
  // number moves.
  if (!HoldsAnswerRight(userId)) return;
  // Conditional on the holder's id, so that a claim made by someone else in the meantime is not
  // wiped.
  PhotonRoomExtension::CompareAndSet(room, {{Key(R::IsAnswer), false}, {Key(R::IsAnswerUUID), std::string()}},
                                     {{Key(R::IsAnswerUUID), userId}});
  // The point goes into the view's own table, from which the stream carries it to the other
  // client.
  PhotonHashtableExtension::AddValue(CustomProperties, P::CorrectAnswerCount);
  PhotonScene::RaiseQuestionNumber();
}

std::string PlayerPhotonViewExtension::Data(PlayerPhotonView& view) {
  std::string name = view.Name();
  if (view.IsAI()) name += "(AI)";
  const auto finished = DateTimeExtension::ToDateTime(view.FinishedAt());
  return name + "\n" + std::to_string(view.CorrectAnsweredCount()) + "/" + std::to_string(view.AnsweredCount()) +
         "\nFinishedAt: " + LongDateText(finished) + " " + LongTimeText(finished);
}

void RegisterPlayerPhotonViewTemplate() {
  // GeneratePlayerPhotonViewIfMasterClient instantiates by this name and looks for
  // PlayerPhotonView on the root object, so both must stay as they are here.
  assets::RegisterTemplate(PhotonService::kViewTemplate, [] {
    auto root = engine::GameObject::Create("PlayerPhotonView");
    root->AddComponent<platform::rooms::RoomView>();
    root->AddComponent<PlayerPhotonView>();
    return root;
  });
}
