#include "platform/save/save_file.h"
