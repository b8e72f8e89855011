#include "core/root/game_manager.h"
