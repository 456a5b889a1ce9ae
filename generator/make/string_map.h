// A hash map keyed by strings, searched with a std::string_view so that a lookup makes
// no temporary string. Open addressing over a power-of-two table of (hash, entry)
// slots, entries in insertion order, keys side by side in one string: a lookup costs
// a hash of the key, a mask and usually one comparison, with no division and no node
// to chase.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace veldo {

// A quick hash of a short string (eight bytes at a time, multiply and shift). The
// keys are the names of a user's own files, so no defence against chosen collisions
// is needed.
inline uint64_t HashString(std::string_view s) {
  uint64_t h = 0x9E3779B97F4A7C15ull ^ (s.size() * 0xFF51AFD7ED558CCDull);
  const char* p = s.data();
  size_t n = s.size();
  while (n >= 8) {
    uint64_t w;
    std::memcpy(&w, p, 8);
    h = (h ^ w) * 0xBF58476D1CE4E5B9ull;
    h ^= h >> 31;
    p += 8;
    n -= 8;
  }
  uint64_t w = 0;
  if (n > 0) std::memcpy(&w, p, n);
  h = (h ^ w) * 0x94D049BB133111EBull;
  h ^= h >> 29;
  return h;
}

template <typename Value>
class StringMap {
 public:
  // The value stored under `key`, or nullptr. Valid until the next insertion.
  Value* find(std::string_view key) {
    if (slots_.empty()) return nullptr;
    const uint64_t h = HashString(key);
    for (size_t i = h & mask_;; i = (i + 1) & mask_) {
      const Slot& slot = slots_[i];
      if (slot.entry == kEmpty) return nullptr;
      if (slot.hash == h && KeyOf(entries_[slot.entry]) == key) return &entries_[slot.entry].value;
    }
  }
  const Value* find(std::string_view key) const { return const_cast<StringMap*>(this)->find(key); }

  // Stores `value` under `key` unless the key is there already. The value stored and
  // whether it was inserted; the pointer is valid until the next insertion.
  std::pair<Value*, bool> try_emplace(std::string_view key, Value value) {
    if ((entries_.size() + 1) * 2 > slots_.size()) Grow();
    const uint64_t h = HashString(key);
    size_t i = h & mask_;
    for (;; i = (i + 1) & mask_) {
      const Slot& slot = slots_[i];
      if (slot.entry == kEmpty) break;
      if (slot.hash == h && KeyOf(entries_[slot.entry]) == key) return {&entries_[slot.entry].value, false};
    }
    slots_[i] = Slot{h, static_cast<uint32_t>(entries_.size())};
    entries_.push_back(Entry{static_cast<uint32_t>(keys_.size()), static_cast<uint32_t>(key.size()), std::move(value)});
    keys_.append(key);
    return {&entries_.back().value, true};
  }

  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

 private:
  static constexpr uint32_t kEmpty = ~0u;
  struct Slot {
    uint64_t hash = 0;
    uint32_t entry = kEmpty;
  };
  // The keys stand one after another in one string, so that a comparison reads one
  // place in memory rather than following a string of its own.
  struct Entry {
    uint32_t key_offset;
    uint32_t key_length;
    Value value;
  };
  std::string_view KeyOf(const Entry& e) const { return std::string_view(keys_).substr(e.key_offset, e.key_length); }

  void Grow() {
    const size_t size = slots_.empty() ? 16 : slots_.size() * 2;
    std::vector<Slot> slots(size);
    mask_ = size - 1;
    for (const Slot& s : slots_) {
      if (s.entry == kEmpty) continue;
      size_t i = s.hash & mask_;
      while (slots[i].entry != kEmpty) i = (i + 1) & mask_;
      slots[i] = s;
    }
    slots_ = std::move(slots);
  }

  std::vector<Slot> slots_;
  size_t mask_ = 0;
  std::vector<Entry> entries_;
  std::string keys_;
};

}  // namespace veldo
