#include "platform/rooms/local_room_service.h"

#include <algorithm>

#include "base/time/wall_clock.h"
#include "engine/engine.h"
#include "platform/rooms/local_link.h"
#include "platform/rooms/room_client.h"

namespace platform::rooms {
namespace {

std::int64_t WallClockUnixMilliseconds() {
  return (base::WallClock::UtcNow().Ticks() - base::DateTime::kUnixEpochTicks) / base::DateTime::kTicksPerMillisecond;
}

std::int64_t RunningMilliseconds() { return static_cast<std::int64_t>(engine::Time::UnscaledNow() * 1000.0); }

ServerOptions WithClock(ServerOptions options) {
  if (!options.clock) options.clock = WallClockUnixMilliseconds;
  return options;
}

}  // namespace

LocalRoomService::Core::Core(ServerOptions options) : server(WithClock(std::move(options))) {
  server.SetTimeoutClock(RunningMilliseconds);
}

LocalRoomService::Core::~Core() {
  if (systemGeneration == engine::Engine::Generation()) engine::Engine::RemoveSystem(systemId);
}

void LocalRoomService::Core::EnsurePumping() {
  if (systemGeneration == engine::Engine::Generation()) return;
  systemGeneration = engine::Engine::Generation();
  systemId = engine::Engine::AddSystem(engine::Phase::Input, [weak = self] {
    if (auto core = weak.lock()) core->Pump();
  });
}

std::shared_ptr<RoomLink> LocalRoomService::Core::OpenLink(RoomClient* client, const LinkConditions& conditions) {
  EnsurePumping();
  auto link = std::make_shared<Link>(this, client, conditions, nextSeed++);
  links.push_back(link);
  return link;
}

void LocalRoomService::Link::Send(ClientPacket packet) {
  const std::int64_t frame = engine::Time::FrameCount();
  const std::int64_t due = DueFrame(frame);
  // Nothing waiting and nothing to wait for: the server takes it at once.
  if (due <= frame && up.empty() && !conditions.lost) return core->Carry(*this, std::move(packet));
  up.push_back({due, std::move(packet)});
}

void LocalRoomService::Core::Carry(Link& link, ClientPacket packet) {
  if (!link.peer) {
    // A link stays in the list while its peer is on the server, so the pointer holds; it fits
    // in the sender itself, which thus allocates nothing.
    link.peer = server.Accept([to = &link](ServerPacket sent) {
      if (!to->client) return;
      to->down.push_back({to->DueFrame(engine::Time::FrameCount()), std::move(sent)});
    });
  }
  ++carried;
  server.Receive(*link.peer, std::move(packet));
}

void LocalRoomService::Core::Pump() {
  const std::int64_t frame = engine::Time::FrameCount();
  // By index, with no copy of the list: a link opened meanwhile goes to the end and waits for the
  // next pump, and none is removed before the pump ends.
  const std::size_t open = links.size();
  for (std::size_t i = 0; i < open; ++i) {
    Link& link = *links[i];
    if (link.conditions.lost || link.up.empty()) continue;
    Link::TakeDue(link.up, frame, dueUp);
    for (auto& packet : dueUp) Carry(link, std::move(packet));
  }
  server.Tick();
  for (std::size_t i = 0; i < open; ++i) {
    Link& link = *links[i];
    if (link.conditions.lost) continue;
    Link::TakeDue(link.down, frame, dueDown);
    for (auto& packet : dueDown) {
      if (!link.client) break;
      ++carried;
      Deliver(*link.client, std::move(packet));
    }
  }
  clients.ForEach([](RoomClient& client) { Tick(client); });
  std::erase_if(links, [this](const auto& link) {
    return !link->client && (link->up.empty() || link->conditions.lost) && !(link->peer && server.HasPeer(*link->peer));
  });
}

LocalRoomService::LocalRoomService(ServerOptions options) : core_(std::make_shared<Core>(std::move(options))) {
  core_->self = core_;
  core_->EnsurePumping();
}

LocalRoomService::~LocalRoomService() = default;

RoomServer& LocalRoomService::Server() { return core_->server; }

std::uint64_t LocalRoomService::PacketsCarried() const { return core_->carried; }

}  // namespace platform::rooms
