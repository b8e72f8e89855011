#include "battle_net/photon_service.h"
