#include "dragdrop/board_geometry.h"
#include "platform/save/save_file.h"
