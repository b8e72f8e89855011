#pragma once

// Currency a gacha is priced in.
enum class GachaCostType { Coin = 0, Diamond = 1 };
