#include "dragdrop/board_geometry.h"
#include "engine/engine.h"
