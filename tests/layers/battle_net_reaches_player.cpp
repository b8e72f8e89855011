#include "player/player_core.h"
