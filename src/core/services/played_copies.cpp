#include "core/services/played_copies.h"

#include <algorithm>
#include <mutex>

#include "platform/engine/global_reset.h"

namespace played_copies {
namespace {

constexpr std::size_t kSpares = 4;     // saves in flight before the writer catches up
constexpr std::size_t kGrowth = 4096;  // questions a session may add

struct Spares {
  std::mutex mutex;
  std::vector<std::unique_ptr<Plain>> buffers;
};

// Never destroyed: the writer thread may hand a buffer back while the program ends.
Spares& TheSpares() {
  static auto* spares = new Spares;
  return *spares;
}

// The spare that holds `size` entries with the least room to spare, else the largest.
std::unique_ptr<Plain> Take(std::size_t size) {
  Spares& spares = TheSpares();
  std::lock_guard lock(spares.mutex);
  auto& buffers = spares.buffers;
  if (buffers.empty()) return std::make_unique<Plain>();
  auto roomier = [size](const auto& a, const auto& b) {
    const bool aFits = a->capacity() >= size, bFits = b->capacity() >= size;
    if (aFits != bFits) return aFits;
    return aFits ? a->capacity() < b->capacity() : a->capacity() > b->capacity();
  };
  auto best = std::min_element(buffers.begin(), buffers.end(), roomier);
  auto plain = std::move(*best);
  buffers.erase(best);
  return plain;
}

void Give(std::unique_ptr<Plain> plain) {
  Spares& spares = TheSpares();
  std::lock_guard lock(spares.mutex);
  if (spares.buffers.size() < kSpares) spares.buffers.push_back(std::move(plain));
}

const engine::GlobalReset kReset{engine::ResetPhase::State, [] {
                                   Spares& spares = TheSpares();
                                   std::lock_guard lock(spares.mutex);
                                   spares.buffers.clear();
                                 }};

}  // namespace

std::shared_ptr<const Plain> Copy(const std::vector<PlayerUnlockItemEntity>& list) {
  std::unique_ptr<Plain> plain = Take(list.size());
  plain->resize(list.size());  // a spare of this length is not written twice
  Played* out = plain->data();
  for (const auto& record : list) *out++ = {record.Id, record.LastArrivedAt};
  return {plain.release(), [](const Plain* written) { Give(std::unique_ptr<Plain>(const_cast<Plain*>(written))); }};
}

void Warm(std::size_t size) {
  std::vector<std::unique_ptr<Plain>> plains;
  for (std::size_t i = 0; i < kSpares; ++i) plains.push_back(Take(0));
  for (auto& plain : plains) {
    plain->resize(std::max(plain->size(), size + kGrowth));
    Give(std::move(plain));
  }
}

}  // namespace played_copies
