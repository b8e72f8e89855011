/*
 * Runs every RoomBehaviour on a room object over one shared stream, either to collect its values
 * or to hand back received ones. Values carry no names, so both sides need the same components in
 * the same order.
 */
#include "platform/rooms/room_view.h"

#include "engine/game_object.h"

namespace platform::rooms {

engine::Ref<RoomView> RoomBehaviour::View() const { return GetComponent<RoomView>(); }

std::vector<PropertyValue> RoomView::Write() const {
  auto stream = RoomStream::ForWriting();
  // Without an owner no behaviour runs and the result is empty.
  if (auto owner = Owner())
    for (auto& behaviour : owner->GetComponents<RoomBehaviour>())
      if (behaviour) behaviour->OnSerializeView(stream);
  return stream.TakeValues();
}

void RoomView::Read(std::vector<PropertyValue> values) const {
  auto stream = RoomStream::ForReading(std::move(values));
  if (auto owner = Owner())
    for (auto& behaviour : owner->GetComponents<RoomBehaviour>())
      if (behaviour) behaviour->OnSerializeView(stream);
}

}  // namespace platform::rooms
