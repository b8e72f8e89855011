#include "battle_net/photon_service.h"
#include "frame/scene/change_scene.h"
