/*
 * Turns a room client's callbacks into data that a test can check after stepping frames. Each
 * callback first appends its name and the current frame to one ordered list; those whose argument
 * is kept then append it to a list of its own. A test registers a recorder through On, drives the
 * client, then reads the lists directly or through Names and Count.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "platform/rooms/room_callbacks.h"
#include "platform/rooms/room_client.h"

// Records what a room client reports: each callback's name with the frame it ran in, and the
// arguments the tests look at.
class RoomEvents : public platform::rooms::RoomCallbacks {
 public:
  struct Event {
    std::string name;
    std::int64_t frame;
  };

  // The client gets the same object that is returned, so the caller sees the lists grow as
  // callbacks arrive.
  static std::shared_ptr<RoomEvents> On(platform::rooms::RoomClient& client) {
    auto events = std::make_shared<RoomEvents>();
    client.AddCallbackTarget(events);
    return events;
  }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& e : events) names.push_back(e.name);
    return names;
  }
  // Matches the whole name: "Connected" does not count a "ConnectedToMaster" event.
  int Count(const std::string& name) const {
    int n = 0;
    for (const auto& e : events) n += e.name == name;
    return n;
  }
  // Assigning a fresh value empties all the lists but keeps this object in place, so the
  // registration made in On still leads here.
  void Clear() { *this = RoomEvents(); }

  std::vector<Event> events;
  // One entry per call: roomLists[1] belongs to the second "RoomList" event since the last Clear.
  std::vector<std::vector<platform::rooms::RoomInfo>> roomLists;
  std::vector<platform::rooms::PropertyTable> roomChanges;
  std::vector<platform::rooms::PropertyRefusal> refusals;
  std::vector<platform::rooms::DisconnectCause> disconnects;
  std::vector<std::int16_t> joinFailures;
  std::vector<int> entered, left, masters;

  void OnConnected() override { Add("Connected"); }
  void OnConnectedToMaster() override { Add("ConnectedToMaster"); }
  void OnDisconnected(platform::rooms::DisconnectCause cause) override {
    Add("Disconnected");
    disconnects.push_back(cause);
  }
  void OnJoinedLobby() override { Add("JoinedLobby"); }
  void OnRoomListUpdate(const std::vector<platform::rooms::RoomInfo>& rooms) override {
    Add("RoomList");
    roomLists.push_back(rooms);
  }
  void OnCreatedRoom() override { Add("CreatedRoom"); }
  void OnJoinedRoom() override { Add("JoinedRoom"); }
  // Only the code is kept; the message is dropped.
  void OnJoinRoomFailed(std::int16_t code, const std::string&) override {
    Add("JoinRoomFailed");
    joinFailures.push_back(code);
  }
  void OnLeftRoom() override { Add("LeftRoom"); }
  void OnPlayerEnteredRoom(const platform::rooms::Player& player) override {
    Add("PlayerEntered");
    entered.push_back(player.actorNumber);
  }
  void OnPlayerLeftRoom(const platform::rooms::Player& player) override {
    Add("PlayerLeft");
    left.push_back(player.actorNumber);
  }
  void OnRoomPropertiesUpdate(const platform::rooms::PropertyTable& changes) override {
    Add("RoomProperties");
    roomChanges.push_back(changes);
  }
  void OnPlayerPropertiesUpdate(const platform::rooms::Player&, const platform::rooms::PropertyTable&) override {
    Add("PlayerProperties");
  }
  void OnMasterClientSwitched(const platform::rooms::Player& master) override {
    Add("MasterSwitched");
    masters.push_back(master.actorNumber);
  }
  void OnPropertiesRefused(const platform::rooms::PropertyRefusal& refusal) override {
    Add("Refused");
    refusals.push_back(refusal);
  }

 private:
  // The frame is read while the callback runs, so events with equal frames arrived in the same
  // step.
  void Add(std::string name) { events.push_back({std::move(name), engine::Time::FrameCount()}); }
};
