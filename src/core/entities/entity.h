#pragma once

#include <string>
#include <vector>

// Base of every record: the id and a cursor over comma-separated fields.
class Entity {
 public:
  virtual ~Entity() = default;

  int Id = 0;

  // The field at `index`, or "" when the record has fewer fields.
  static std::string GetStr(int index, const std::vector<std::string>& datas);
  std::string GetStrWithIncrementDataIndex(const std::vector<std::string>& datas);
  void ResetDataIndex() { _dataIndex = 0; }

  virtual std::string ToString() const { return {}; }

 protected:
  int _dataIndex = 0;
};

// Common base of the two player list records.
class PlayerBaseEntity : public Entity {};
