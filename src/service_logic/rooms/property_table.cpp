/*
 * Implements a map as a vector sorted by unique keys. Lookups and writes find their place by
 * binary search in LowerBound, and new keys enter through emplace alone, which keeps the order
 * that search relies on. Adding or erasing shifts the entries behind it, so iterators and
 * references do not outlast such a change.
 */
#include "service_logic/rooms/property_table.h"

#include <algorithm>
#include <stdexcept>

namespace service_logic::rooms {
namespace {

bool KeyBefore(const PropertyTable::value_type& entry, std::string_view key) { return entry.first < key; }

}  // namespace

PropertyTable::PropertyTable(std::initializer_list<value_type> entries) {
  entries_.reserve(entries.size());
  // emplace skips a key already present, so {a:1, a:2} yields a:1.
  for (const auto& entry : entries) emplace(entry.first, entry.second);
}

PropertyTable::iterator PropertyTable::LowerBound(std::string_view key) {
  return std::lower_bound(entries_.begin(), entries_.end(), key, KeyBefore);
}

PropertyTable::const_iterator PropertyTable::LowerBound(std::string_view key) const {
  return std::lower_bound(entries_.begin(), entries_.end(), key, KeyBefore);
}

PropertyTable::iterator PropertyTable::find(std::string_view key) {
  auto at = LowerBound(key);
  // The lower bound may be the next larger key, so the key itself is compared too.
  return at != entries_.end() && at->first == key ? at : entries_.end();
}

PropertyTable::const_iterator PropertyTable::find(std::string_view key) const {
  auto at = LowerBound(key);
  return at != entries_.end() && at->first == key ? at : entries_.end();
}

PropertyValue& PropertyTable::at(std::string_view key) {
  auto found = find(key);
  if (found == entries_.end()) throw std::out_of_range("no property " + std::string(key));
  return found->second;
}

const PropertyValue& PropertyTable::at(std::string_view key) const {
  auto found = find(key);
  if (found == entries_.end()) throw std::out_of_range("no property " + std::string(key));
  return found->second;
}

PropertyValue& PropertyTable::operator[](std::string_view key) { return emplace(key, PropertyValue{}).first->second; }

std::pair<PropertyTable::iterator, bool> PropertyTable::insert_or_assign(std::string_view key, PropertyValue value) {
  // Makes sure of the slot first; the value is then moved in once, whether the key is new or old.
  auto [at, added] = emplace(key, PropertyValue{});
  at->second = std::move(value);
  return {at, added};
}

std::pair<PropertyTable::iterator, bool> PropertyTable::emplace(std::string_view key, PropertyValue value) {
  auto at = LowerBound(key);
  if (at != entries_.end() && at->first == key) return {at, false};
  // The lower bound is also the insertion point: b goes into {a, c} in front of c.
  return {entries_.emplace(at, std::string(key), std::move(value)), true};
}

PropertyTable::size_type PropertyTable::erase(std::string_view key) {
  auto found = find(key);
  if (found == entries_.end()) return 0;
  entries_.erase(found);
  return 1;
}

void Merge(PropertyTable& table, const PropertyTable& changes) {
  // `changes` must not be `table` itself, since erasing would invalidate this walk.
  for (const auto& [key, value] : changes) {
    if (IsNull(value))
      table.erase(key);
    else
      table.insert_or_assign(key, value);
  }
}

}  // namespace service_logic::rooms
