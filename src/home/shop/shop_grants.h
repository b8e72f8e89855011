#pragma once

#include "home/shop/shop_offers.h"
#include "player/pending_payment.h"

// What a paid offer gives the player record.
namespace shop_grants {

// Whether the player already owns the plan that `item` sells (items 2 and 3).
bool Owns(int item);
// Adds the lives or cheat papers, or applies a plan (each plan saves the record itself).
void Grant(const shop_offers::Offer& offer);
// What the offer gives, as the header's payment grants it (and takes it back when refused).
pending_payment::Goods GoodsOf(const shop_offers::Offer& offer);
// Every practice question played and every exam open, ads removed: `Exp` rises to the count of
// practice levels (never falls), and the played list holds every question of the master data.
void UnlockAll();
void RemoveAds();

}  // namespace shop_grants
