#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "service_logic/rooms/property_value.h"

namespace service_logic::rooms {

// Keys to values, kept sorted by key in one contiguous array: a small table is one allocation and
// a walk over it touches adjacent memory. Iterates in key order, as a std::map would. A table
// the service holds never stores null: writing null removes the key.
class PropertyTable {
 public:
  using key_type = std::string;
  using mapped_type = PropertyValue;
  using value_type = std::pair<std::string, PropertyValue>;
  using size_type = std::size_t;
  using iterator = std::vector<value_type>::iterator;
  using const_iterator = std::vector<value_type>::const_iterator;

  PropertyTable() = default;
  // Of repeated keys the first is kept.
  PropertyTable(std::initializer_list<value_type> entries);

  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  size_type size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  void clear() { entries_.clear(); }

  iterator find(std::string_view key);
  const_iterator find(std::string_view key) const;
  bool contains(std::string_view key) const { return find(key) != end(); }
  size_type count(std::string_view key) const { return contains(key) ? 1 : 0; }
  // Throws std::out_of_range when `key` is missing.
  PropertyValue& at(std::string_view key);
  const PropertyValue& at(std::string_view key) const;
  // Adds `key` with a null value when it is missing.
  PropertyValue& operator[](std::string_view key);

  // Adds or overwrites; true when the key was added.
  std::pair<iterator, bool> insert_or_assign(std::string_view key, PropertyValue value);
  // Adds only when `key` is missing; true when it was added.
  std::pair<iterator, bool> emplace(std::string_view key, PropertyValue value);
  std::pair<iterator, bool> insert(value_type entry) { return emplace(entry.first, std::move(entry.second)); }
  size_type erase(std::string_view key);
  iterator erase(const_iterator position) { return entries_.erase(position); }

  bool operator==(const PropertyTable&) const = default;

 private:
  iterator LowerBound(std::string_view key);
  const_iterator LowerBound(std::string_view key) const;

  std::vector<value_type> entries_;
};

// The value under `key` when it is there and of type T; nullopt when it is missing, null or of
// another type.
template <class T>
std::optional<T> TryGet(const PropertyTable& table, std::string_view key) {
  auto found = table.find(key);
  if (found == table.end()) return std::nullopt;
  if (const T* value = std::get_if<T>(&found->second)) return *value;
  return std::nullopt;
}

// Writes each entry of `changes` into `table`, one key at a time; a null removes its key.
void Merge(PropertyTable& table, const PropertyTable& changes);

}  // namespace service_logic::rooms
