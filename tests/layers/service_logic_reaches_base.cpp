#include "base/log/log.h"
#include "service_logic/rooms/room_server.h"
