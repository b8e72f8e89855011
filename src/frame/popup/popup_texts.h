#pragma once

#include <string>

// The fixed documents and how-to texts that the static popups show.
namespace popup_texts {

// The three documents name the support mail address in force.
std::string SettlementLawNotice();       // 資金決済法に基づく表示
std::string TermsOfService();            // 利用規約
std::string PrivacyPolicy();             // プライバシーポリシー
const std::string& BattleHowTo();        // バトルのあそびかた
const std::string& PaperChangeNotice();  // カンニングペーパー交換のお知らせ

}  // namespace popup_texts
