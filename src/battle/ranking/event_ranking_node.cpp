/*
 * Fills the three texts of a ranking row and formats its points; a row is either filled, marked as
 * loading or blank.
 */
#include "battle/ranking/event_ranking_node.h"

#include <algorithm>
#include <cmath>

#include "base/text/number_text.h"
#include "frame/layout/view_helpers.h"

namespace {

using screen_layout::SetText;

}  // namespace

// NaN and infinities give "0", because llround has no usable result for them.
std::string GroupedWholeNumber(float value) {
  // Clamped first: a rounded value beyond the long long range has no negation.
  const long long whole = std::isfinite(value) ? std::llround(std::clamp(static_cast<double>(value), -1e15, 1e15)) : 0;
  const std::string digits = base::text::FormatInt(whole < 0 ? -whole : whole);
  std::string grouped = whole < 0 ? "-" : "";
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma precedes a digit when the digits left, this one included, are a multiple of three:
    // 1234567 breaks at i = 1 and i = 4, giving 1,234,567.
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped;
}

void EventRankingNode::SetParam(int _rank, const std::string& _name, float _event) {
  SetText(m_UserRank, base::text::FormatInt(_rank) + "位");
  SetText(m_UserName, _name);
  SetText(m_UserPoint, GroupedWholeNumber(_event));
}

void EventRankingNode::ClearParam() {
  SetText(m_UserRank, "");
  SetText(m_UserName, "");
  SetText(m_UserPoint, "読み込み中");
}

void EventRankingNode::NoneParam() {
  SetText(m_UserRank, "");
  SetText(m_UserName, "");
  SetText(m_UserPoint, "");
}
