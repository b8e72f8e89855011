#include "dragdrop/board_geometry.h"
#include "platform/engine/engine.h"
