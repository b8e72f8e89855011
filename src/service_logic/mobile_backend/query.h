#pragma once

#include <optional>
#include <string>
#include <vector>

#include "service_logic/mobile_backend/row.h"

namespace service_logic::mobile_backend {

// A query on one class: every condition must hold (none: every row). Rows come in creation
// order unless ordered by a field; rows with equal values, or without the field, keep
// creation order among themselves, and rows without the field come first in ascending order
// and last in descending order. Without a limit every matching row comes.
struct Query {
  enum class Comparison { Equal, Greater };
  struct Condition {
    std::string field;
    Comparison comparison;
    Value value;
  };
  struct Order {
    std::string field;
    bool descending = false;
  };

  std::string className;
  std::vector<Condition> conditions;
  std::optional<Order> order;
  std::optional<int> limit;
  int skip = 0;

  explicit Query(std::string ofClass) : className(std::move(ofClass)) {}

  Query& WhereEqualTo(std::string field, Value value) {
    conditions.push_back({std::move(field), Comparison::Equal, std::move(value)});
    return *this;
  }
  // Numbers compare by value, text by its bytes, false before true.
  Query& WhereGreaterThan(std::string field, Value value) {
    conditions.push_back({std::move(field), Comparison::Greater, std::move(value)});
    return *this;
  }
  Query& OrderByAscending(std::string field) {
    order = Order{std::move(field), false};
    return *this;
  }
  Query& OrderByDescending(std::string field) {
    order = Order{std::move(field), true};
    return *this;
  }
  Query& Limit(int count) {
    limit = count;
    return *this;
  }
  Query& Skip(int count) {
    skip = count;
    return *this;
  }
};

}  // namespace service_logic::mobile_backend
