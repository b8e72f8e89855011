#include "player/player_core.h"
#include "study/exam/exam_manager.h"
