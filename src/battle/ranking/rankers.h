#pragma once

#include <string>

// One entry of a fetched ranking list.
struct Rankers {
  int rank = 0;  // position from 1
  std::string name;
  float eventPoint = 0;  // the ranked field's value

  Rankers(int rank_, std::string name_, float point) : rank(rank_), name(std::move(name_)), eventPoint(point) {}
};
