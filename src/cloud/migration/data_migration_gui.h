#pragma once

#include "cloud/migration/data_migration.h"

// Opens the transfer screen over the active scene: the old device's two password fields and
// issue button, and the new device's button that shows the manual input window with the ID and
// password fields and the take-over button.
engine::Ref<DataMigration> OpenDataMigration();
