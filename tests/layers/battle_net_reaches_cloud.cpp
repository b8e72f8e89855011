#include "cloud/backup/player_data_backup.h"
