#pragma once

#include <algorithm>
#include <atomic>
#include <compare>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

// A list held in chunks of kChunkSize items that it shares with the snapshots taken of it: a
// snapshot costs a pointer per chunk, and a change copies only the chunk it changes while a
// snapshot still holds it. Snapshots may be read on any thread; the list on one thread only.
// Items are changed only through operator[], front, back and the members that add or erase.
template <class T>
class ChunkedList {
 public:
  static constexpr unsigned kChunkShift = 12;
  static constexpr std::size_t kChunkSize = std::size_t{1} << kChunkShift;

  using value_type = T;
  using size_type = std::size_t;
  using difference_type = std::ptrdiff_t;
  using reference = T&;
  using const_reference = const T&;
  using Chunk = std::vector<T>;
  using Chunks = std::vector<std::shared_ptr<const Chunk>>;

  class const_iterator {
   public:
    using iterator_concept = std::random_access_iterator_tag;
    using iterator_category = std::random_access_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = const T*;
    using reference = const T&;

    const_iterator() = default;
    const T& operator*() const { return (*list_)[i_]; }
    const T* operator->() const { return &(*list_)[i_]; }
    const T& operator[](difference_type n) const { return (*list_)[Moved(n)]; }
    const_iterator& operator++() { return *this += 1; }
    const_iterator operator++(int) { return std::exchange(*this, *this + 1); }
    const_iterator& operator--() { return *this -= 1; }
    const_iterator operator--(int) { return std::exchange(*this, *this - 1); }
    const_iterator& operator+=(difference_type n) {
      i_ = Moved(n);
      return *this;
    }
    const_iterator& operator-=(difference_type n) { return *this += -n; }
    friend const_iterator operator+(const_iterator it, difference_type n) { return it += n; }
    friend const_iterator operator+(difference_type n, const_iterator it) { return it += n; }
    friend const_iterator operator-(const_iterator it, difference_type n) { return it -= n; }
    friend difference_type operator-(const const_iterator& a, const const_iterator& b) {
      return static_cast<difference_type>(a.i_) - static_cast<difference_type>(b.i_);
    }
    friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.i_ == b.i_; }
    friend auto operator<=>(const const_iterator& a, const const_iterator& b) { return a.i_ <=> b.i_; }

   private:
    friend class ChunkedList;
    const_iterator(const ChunkedList* list, std::size_t i) : list_(list), i_(i) {}
    std::size_t Moved(difference_type n) const {
      return static_cast<std::size_t>(static_cast<difference_type>(i_) + n);
    }

    const ChunkedList* list_ = nullptr;
    std::size_t i_ = 0;
  };
  using iterator = const_iterator;

  ChunkedList() = default;
  ChunkedList(std::initializer_list<T> items) { Assign(items.begin(), items.size()); }
  ChunkedList& operator=(std::initializer_list<T> items) {
    Assign(items.begin(), items.size());
    return *this;
  }
  ChunkedList& operator=(const std::vector<T>& items) {
    Assign(items.data(), items.size());
    return *this;
  }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  void reserve(std::size_t size) { chunks_.reserve((size + kChunkSize - 1) >> kChunkShift); }
  void clear() {
    chunks_.clear();
    size_ = 0;
  }

  const T& operator[](std::size_t i) const { return (*chunks_[i >> kChunkShift])[i & (kChunkSize - 1)]; }
  T& operator[](std::size_t i) { return Own(i >> kChunkShift)[i & (kChunkSize - 1)]; }
  const T& front() const { return (*this)[0]; }
  T& front() { return (*this)[0]; }
  const T& back() const { return (*this)[size_ - 1]; }
  T& back() { return (*this)[size_ - 1]; }

  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size_}; }
  const_iterator cbegin() const { return begin(); }
  const_iterator cend() const { return end(); }

  template <class... Args>
  T& emplace_back(Args&&... args) {
    if ((size_ & (kChunkSize - 1)) == 0) chunks_.push_back(std::make_shared<Chunk>());
    T& added = Own(chunks_.size() - 1).emplace_back(std::forward<Args>(args)...);
    ++size_;
    return added;
  }
  void push_back(const T& item) { emplace_back(item); }
  void pop_back() {
    Own(chunks_.size() - 1).pop_back();
    if ((--size_ & (kChunkSize - 1)) == 0) chunks_.pop_back();
  }
  // Moves each later item one place down.
  const_iterator erase(const_iterator at) {
    const std::size_t i = at.i_;
    for (std::size_t j = i; j + 1 < size_; ++j) (*this)[j] = std::as_const(*this)[j + 1];
    pop_back();
    return {this, i};
  }

  // The items as they are now, kept by the chunks however the list changes after.
  Chunks Snapshot() const { return Chunks(chunks_.begin(), chunks_.end()); }

 private:
  void Assign(const T* items, std::size_t size) {
    clear();
    reserve(size);
    for (std::size_t first = 0; first < size; first += kChunkSize) {
      const T* from = items + first;
      chunks_.push_back(std::make_shared<Chunk>(from, from + std::min(kChunkSize, size - first)));
    }
    size_ = size;
  }

  // Chunk `c`, copied first when a snapshot holds it too.
  Chunk& Own(std::size_t c) {
    std::shared_ptr<Chunk>& chunk = chunks_[c];
    if (chunk.use_count() > 1) {
      chunk = std::make_shared<Chunk>(*chunk);
    } else {
      // The last snapshot of it may have been let go on another thread: see its reads done.
      std::atomic_thread_fence(std::memory_order_acquire);
    }
    return *chunk;
  }

  std::vector<std::shared_ptr<Chunk>> chunks_;
  std::size_t size_ = 0;
};
