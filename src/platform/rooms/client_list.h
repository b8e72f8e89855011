#pragma once

#include <algorithm>
#include <cstddef>
#include <unordered_map>
#include <vector>

namespace platform::rooms {

// A host's clients in the order they came. Each knows its place, so one leaves in constant time
// however many there are; clients may come and go while the list is walked.
template <class Client>
class ClientList {
 public:
  void Add(Client* client) {
    places_[client] = clients_.size();
    clients_.push_back(client);
  }

  void Remove(Client* client) {
    const auto found = places_.find(client);
    if (found == places_.end()) return;
    clients_[found->second] = nullptr;
    places_.erase(found);
    gaps_ = true;
  }

  // Calls `visit` with each client, those added meanwhile too, then closes the gaps left.
  template <class Visit>
  void ForEach(const Visit& visit) {
    for (std::size_t i = 0; i < clients_.size(); ++i)
      if (clients_[i]) visit(*clients_[i]);
    if (!gaps_) return;
    gaps_ = false;
    clients_.erase(std::remove(clients_.begin(), clients_.end(), nullptr), clients_.end());
    for (std::size_t i = 0; i < clients_.size(); ++i) places_[clients_[i]] = i;
  }

 private:
  std::vector<Client*> clients_;  // null where a client left
  std::unordered_map<Client*, std::size_t> places_;
  bool gaps_ = false;
};

}  // namespace platform::rooms
