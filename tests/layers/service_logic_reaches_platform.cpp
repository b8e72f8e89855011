#include "platform/backend/backend.h"
