#pragma once

#include <string>

#include "home/shop/shop_offers.h"

// What the shop tells the player before and instead of an exchange.
namespace shop_texts {

constexpr const char* kConfirmYes = "交換する";
constexpr const char* kConfirmNo = "キャンセル";

// Why a price was refused: what it costs and how many diamonds the player holds.
std::string TooFewDiamonds(int price, int held);
// The question before a plan, which cannot be undone: what is spent and what it gives.
// `gradeAfter` is the grade the all-unlock plan raises the player to; 0 when it stays.
std::string ConfirmPlan(const shop_offers::Offer& offer, int gradeAfter);

}  // namespace shop_texts
