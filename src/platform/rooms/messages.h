#pragma once

#include "service_logic/rooms/messages.h"

// The room service's messages, under the client's names.
namespace platform::rooms {

using namespace service_logic::rooms;

}  // namespace platform::rooms
