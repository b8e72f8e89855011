#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/component.h"
#include "platform/rooms/messages.h"

namespace platform::rooms {

class RoomClient;
class RoomView;

// The values one room object sends on its observed stream: written in order on the client
// that controls the object, read back in the same order on the others.
class RoomStream {
 public:
  static RoomStream ForWriting() { return RoomStream(true, {}); }
  static RoomStream ForReading(std::vector<PropertyValue> values) { return RoomStream(false, std::move(values)); }

  bool IsWriting() const { return writing_; }
  void SendNext(PropertyValue value) { values_.push_back(std::move(value)); }
  // The next value sent; null when the sender sent no more.
  PropertyValue ReceiveNext() { return next_ < values_.size() ? values_[next_++] : PropertyValue{}; }
  std::vector<PropertyValue> TakeValues() { return std::move(values_); }

 private:
  RoomStream(bool writing, std::vector<PropertyValue> values) : writing_(writing), values_(std::move(values)) {}
  bool writing_;
  std::vector<PropertyValue> values_;
  std::size_t next_ = 0;
};

// Base of the components of a room object that take part in it: told when the object has been
// made, and asked for (or given) the object's stream values.
class RoomBehaviour : public engine::Component {
 public:
  engine::Ref<RoomView> View() const;
  // On the master client inside InstantiateRoomObject; on the others when the object arrives.
  virtual void OnRoomObjectInstantiated(RoomView& /*view*/) {}
  virtual void OnSerializeView(RoomStream& /*stream*/) {}
};

// Marks an object as a room object: its id in the room, the template it was made from and
// whether this client controls it (the master client does).
class RoomView : public engine::Component {
 public:
  int ViewId() const { return viewId_; }
  const std::string& TemplateAddress() const { return templateAddress_; }
  bool IsMine() const { return isMine_; }

 private:
  friend class RoomClient;
  // The stream values of the object's behaviours, in the order of the components.
  std::vector<PropertyValue> Write() const;
  void Read(std::vector<PropertyValue> values) const;

  int viewId_ = 0;
  std::string templateAddress_;
  bool isMine_ = false;
};

}  // namespace platform::rooms
