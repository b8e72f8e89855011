/*
 * Composes the shop's messages about a price the player cannot pay and about confirming a plan.
 */
#include "home/shop/shop_texts.h"

namespace shop_texts {

std::string TooFewDiamonds(int price, int held) {
  return "宝石が足りません\nこの交換には宝石" + std::to_string(price) +
         "個が必要です\n（持っている宝石: " + std::to_string(held) + "個）";
}

// Expects one of the two plans: whatever is not the all-unlock plan gets the ad removal text.
std::string ConfirmPlan(const shop_offers::Offer& offer, int gradeAfter) {
  std::string text = "宝石" + std::to_string(offer.price) + "個を使って\n";
  if (offer.grant == shop_offers::Grant::AllUnlock) {
    text += "スペシャルプランと交換します\n\n全問題と試験がプレイ可能になり\n";
    if (gradeAfter > 0) text += "級は" + std::to_string(gradeAfter) + "級になります\n";
    text += "ゲーム内広告も削除されます";
  } else {
    text += "ゲーム内広告を削除します\n※報酬は獲得可能";
  }
  return text + "\n\nこの交換は取り消せません\nよろしいですか？";
}

}  // namespace shop_texts
