/*
 * Reads record fields by position; the cursor also moves past the end, where each further read
 * gives an empty text.
 */
#include "core/entities/entity.h"

std::string Entity::GetStr(int index, const std::vector<std::string>& datas) {
  if (index < 0 || static_cast<size_t>(index) >= datas.size()) return {};
  return datas[static_cast<size_t>(index)];
}

std::string Entity::GetStrWithIncrementDataIndex(const std::vector<std::string>& datas) {
  std::string field = GetStr(_dataIndex, datas);
  ++_dataIndex;
  return field;
}
