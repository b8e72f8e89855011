/*
 * Makes a row id by removing the dashes from a new engine GUID.
 */
#include "platform/mobile_backend/object_id.h"

#include "engine/random.h"

namespace platform::mobile_backend {

std::string NewObjectId() {
  std::string id = engine::Guid::NewGuid();
  std::erase(id, '-');
  return id;
}

}  // namespace platform::mobile_backend
