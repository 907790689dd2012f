#pragma once
#include <algorithm>
#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Containers of immutable records held in shared chunks: a change copies one
// small chunk, and a copy of the whole container (for a save) copies only the
// chunk pointers, so the lock is held for microseconds at the largest state.
namespace pantrova::hub {

template <typename Ptr>
using RecordChunk = std::shared_ptr<const std::vector<Ptr>>;

// A container as of one moment: whole chunks, of which the first `skipFront`
// entries are left out, then a short tail.
template <typename Ptr>
struct ChunkedView {
  std::vector<RecordChunk<Ptr>> chunks;
  std::size_t skipFront = 0;
  std::vector<Ptr> tail;

  template <typename Visit>
  void forEach(Visit visit) const {
    for (std::size_t c = 0; c < chunks.size(); ++c) {
      for (std::size_t i = c == 0 ? skipFront : 0; i < chunks[c]->size(); ++i) visit((*chunks[c])[i]);
    }
    for (const Ptr& entry : tail) visit(entry);
  }
  [[nodiscard]] std::size_t size() const {
    std::size_t count = tail.size();
    for (const auto& chunk : chunks) count += chunk->size();
    return count - skipFront;
  }
  [[nodiscard]] bool empty() const { return size() == 0; }
  [[nodiscard]] std::vector<Ptr> entries() const {
    std::vector<Ptr> all;
    all.reserve(size());
    forEach([&](const Ptr& entry) { all.push_back(entry); });
    return all;
  }
};

// An ordered map of records by their `id` (byte order), as sorted chunks.
template <typename Record>
class RecordShelf {
 public:
  using Ptr = std::shared_ptr<const Record>;
  static constexpr std::size_t kChunkMax = 64;

  [[nodiscard]] Ptr find(std::string_view id) const {
    const std::size_t c = chunkFor(id);
    if (c == chunks_.size()) return nullptr;
    const auto& chunk = *chunks_[c];
    const auto at = lowerBound(chunk, id);
    return at != chunk.end() && (*at)->id == id ? *at : nullptr;
  }

  // Inserts the record, or replaces the one with the same id.
  void put(Ptr record) {
    if (chunks_.empty()) {
      chunks_.push_back(std::make_shared<const std::vector<Ptr>>(1, std::move(record)));
      size_ = 1;
      return;
    }
    const std::size_t c = std::min(chunkFor(record->id), chunks_.size() - 1);
    auto chunk = std::make_shared<std::vector<Ptr>>(*chunks_[c]);
    const auto at = lowerBound(*chunk, record->id);
    if (at != chunk->end() && (*at)->id == record->id) {
      *at = std::move(record);
    } else {
      chunk->insert(at, std::move(record));
      ++size_;
    }
    if (chunk->size() <= kChunkMax) {
      chunks_[c] = std::move(chunk);
      return;
    }
    const auto half = chunk->begin() + static_cast<std::ptrdiff_t>(chunk->size() / 2);
    chunks_[c] = std::make_shared<const std::vector<Ptr>>(chunk->begin(), half);
    chunks_.insert(chunks_.begin() + static_cast<std::ptrdiff_t>(c) + 1,
                   std::make_shared<const std::vector<Ptr>>(half, chunk->end()));
  }

  bool erase(std::string_view id) {
    const std::size_t c = chunkFor(id);
    if (c == chunks_.size()) return false;
    const auto at = lowerBound(*chunks_[c], id);
    if (at == chunks_[c]->end() || (*at)->id != id) return false;
    auto chunk = std::make_shared<std::vector<Ptr>>(*chunks_[c]);
    chunk->erase(chunk->begin() + (at - chunks_[c]->begin()));
    if (chunk->empty()) {
      chunks_.erase(chunks_.begin() + static_cast<std::ptrdiff_t>(c));
    } else {
      chunks_[c] = std::move(chunk);
    }
    --size_;
    return true;
  }

  [[nodiscard]] std::size_t size() const { return size_; }
  [[nodiscard]] ChunkedView<Ptr> view() const { return {chunks_, 0, {}}; }

  template <typename Visit>  // in id order
  void forEach(Visit visit) const {
    for (const auto& chunk : chunks_) {
      for (const Ptr& record : *chunk) visit(record);
    }
  }

  // The first record in id order for which `matches` holds, or null.
  template <typename Matches>
  [[nodiscard]] Ptr findFirst(Matches matches) const {
    for (const auto& chunk : chunks_) {
      for (const Ptr& record : *chunk) {
        if (matches(*record)) return record;
      }
    }
    return nullptr;
  }

 private:
  template <typename Chunk>  // const or not
  static auto lowerBound(Chunk& chunk, std::string_view id) {
    return std::lower_bound(chunk.begin(), chunk.end(), id,
                            [](const Ptr& record, std::string_view key) { return record->id < key; });
  }
  // The first chunk whose last id is not below `id`; chunks_.size() when none.
  [[nodiscard]] std::size_t chunkFor(std::string_view id) const {
    const auto at = std::lower_bound(chunks_.begin(), chunks_.end(), id, [](const auto& chunk, std::string_view key) {
      return chunk->back()->id < key;
    });
    return static_cast<std::size_t>(at - chunks_.begin());
  }

  std::vector<RecordChunk<Ptr>> chunks_;  // never holds an empty chunk
  std::size_t size_ = 0;
};

// A log that grows at the newest end and loses entries at the oldest.
template <typename Ptr>
class ChunkedLog {
 public:
  static constexpr std::size_t kChunkSize = 64;

  void push_back(Ptr entry) {
    tail_.push_back(std::move(entry));
    if (tail_.size() == kChunkSize) {
      chunks_.push_back(std::make_shared<const std::vector<Ptr>>(std::move(tail_)));
      tail_.clear();
    }
    ++size_;
  }
  void pop_front() {
    --size_;
    if (chunks_.empty()) {
      tail_.erase(tail_.begin());
      return;
    }
    if (++skipFront_ == chunks_.front()->size()) {
      chunks_.pop_front();
      skipFront_ = 0;
    }
  }
  [[nodiscard]] std::size_t size() const { return size_; }
  [[nodiscard]] bool empty() const { return size_ == 0; }
  [[nodiscard]] const Ptr& front() const {
    return chunks_.empty() ? tail_.front() : (*chunks_.front())[skipFront_];
  }
  [[nodiscard]] ChunkedView<Ptr> view() const { return {{chunks_.begin(), chunks_.end()}, skipFront_, tail_}; }

  // The newest entries for which `isNew` holds, oldest first: walks back from
  // the newest end and stops at the first entry for which it does not.
  template <typename IsNew>
  [[nodiscard]] std::vector<Ptr> newest(IsNew isNew) const {
    std::vector<Ptr> found;
    for (auto entry = tail_.rbegin(); entry != tail_.rend(); ++entry) {
      if (!isNew(*entry)) return reversed(std::move(found));
      found.push_back(*entry);
    }
    for (auto chunk = chunks_.rbegin(); chunk != chunks_.rend(); ++chunk) {
      const std::size_t first = chunk + 1 == chunks_.rend() ? skipFront_ : 0;
      for (std::size_t i = (*chunk)->size(); i-- > first;) {
        if (!isNew((**chunk)[i])) return reversed(std::move(found));
        found.push_back((**chunk)[i]);
      }
    }
    return reversed(std::move(found));
  }

 private:
  static std::vector<Ptr> reversed(std::vector<Ptr> entries) {
    std::reverse(entries.begin(), entries.end());
    return entries;
  }

  std::deque<RecordChunk<Ptr>> chunks_;
  std::size_t skipFront_ = 0;
  std::vector<Ptr> tail_;
  std::size_t size_ = 0;
};

}  // namespace pantrova::hub
