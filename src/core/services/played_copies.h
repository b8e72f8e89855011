#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "core/entities/player_list_entities.h"

// Copies of the played-question list for the save's writer thread, as plain pairs of id and
// arrival time, in buffers that come back once written: the next save fills memory already
// mapped instead of faulting in fresh pages on the main thread.
namespace played_copies {

// Id and arrival time; equal pairs have equal texts (both zeros are written "0").
using Played = std::pair<int, double>;
using Plain = std::vector<Played>;

// A copy of `list`, returned to the spares when its last holder lets it go.
std::shared_ptr<const Plain> Copy(const std::vector<PlayerUnlockItemEntity>& list);

// Readies a buffer for each save that may be in flight, for a list of `size` played questions
// and some more, touching its pages now, while the record loads.
void Warm(std::size_t size);

}  // namespace played_copies
