#include "service_logic/rooms/messages.h"
