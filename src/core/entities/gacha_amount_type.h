#pragma once

// Number of draws a gacha price applies to.
enum class GachaAmountType { Single = 0, Multi = 1, Eleven = 2 };
