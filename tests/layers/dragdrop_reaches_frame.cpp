#include "frame/scene/change_scene.h"
