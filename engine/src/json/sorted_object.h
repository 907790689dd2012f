#pragma once
// The object type of the engine's Json: the members in one vector, sorted by
// key. Iteration, dump() and comparisons see the order std::map gives, but an
// object costs one allocation instead of one per member, and the small objects
// of the engine's inputs are searched without chasing tree nodes.
//
// Unlike std::map, inserting a member moves the others: a reference to a
// member does not survive an insertion into the same object.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace pantrova::engine::json {

// Keys are not const inside, so that inserting moves members instead of copying
// them; nothing may change a key in place. Json's comparator and allocator
// arguments are not used.
template <class Key, class T, class IgnoredCompare = std::less<>, class IgnoredAllocator = void>
class SortedObject : public std::vector<std::pair<Key, T>> {
  using Members = std::vector<std::pair<Key, T>>;
  template <class K>
  using NotAnIterator = std::enable_if_t<!std::is_convertible_v<const K&, typename Members::const_iterator>, int>;

 public:
  using key_type = Key;
  using mapped_type = T;
  using key_compare = std::less<>;
  using typename Members::const_iterator;
  using typename Members::iterator;
  using typename Members::size_type;
  using typename Members::value_type;

  SortedObject() = default;
  template <class It>
  SortedObject(It first, It last) {
    insert(first, last);
  }
  SortedObject(std::initializer_list<value_type> members) : SortedObject(members.begin(), members.end()) {}

  template <class K>
  iterator lower_bound(const K& key) {
    return std::lower_bound(this->begin(), this->end(), key, before<K>);
  }
  template <class K>
  const_iterator lower_bound(const K& key) const {
    return std::lower_bound(this->begin(), this->end(), key, before<K>);
  }

  template <class K, NotAnIterator<K> = 0>
  iterator find(const K& key) {
    return this->begin() + (std::as_const(*this).find(key) - this->cbegin());
  }
  template <class K, NotAnIterator<K> = 0>
  const_iterator find(const K& key) const {
    // Most objects have a few members: comparing lengths first beats halving by text.
    if constexpr (std::is_convertible_v<const K&, std::string_view>) {
      if (this->size() <= kScannedSize) {
        const std::string_view wanted(key);
        return std::find_if(this->begin(), this->end(), [&](const value_type& member) {
          return member.first.size() == wanted.size() && std::string_view(member.first) == wanted;
        });
      }
    }
    const auto it = lower_bound(key);
    return it != this->end() && !(key < it->first) ? it : this->end();
  }
  template <class K, NotAnIterator<K> = 0>
  size_type count(const K& key) const {
    return find(key) == this->end() ? 0 : 1;
  }
  template <class K, NotAnIterator<K> = 0>
  T& at(const K& key) {
    const auto it = find(key);
    if (it == this->end()) throw std::out_of_range("key not found");
    return it->second;
  }
  template <class K, NotAnIterator<K> = 0>
  const T& at(const K& key) const {
    const auto it = find(key);
    if (it == this->end()) throw std::out_of_range("key not found");
    return it->second;
  }

  // As std::map: a key already there keeps its value.
  template <class K, class... Args>
  std::pair<iterator, bool> emplace(K&& key, Args&&... args) {
    const auto it = lower_bound(key);
    if (it != this->end() && !(key < it->first)) return {it, false};
    return {Members::emplace(it, std::forward<K>(key), T(std::forward<Args>(args)...)), true};
  }
  std::pair<iterator, bool> emplace(value_type&& member) {
    return emplace(std::move(member.first), std::move(member.second));
  }
  std::pair<iterator, bool> insert(value_type&& member) { return emplace(std::move(member)); }
  std::pair<iterator, bool> insert(const value_type& member) { return emplace(member.first, member.second); }
  template <class It>
  void insert(It first, It last) {
    for (; first != last; ++first) emplace(first->first, first->second);
  }

  template <class K, NotAnIterator<K> = 0>
  T& operator[](K&& key) {
    return emplace(std::forward<K>(key)).first->second;
  }

  using Members::erase;
  template <class K, NotAnIterator<K> = 0>
  size_type erase(const K& key) {
    const auto it = find(key);
    if (it == this->end()) return 0;
    Members::erase(it);
    return 1;
  }

 private:
  static constexpr std::size_t kScannedSize = 24;

  template <class K>
  static bool before(const value_type& member, const K& key) {
    return member.first < key;
  }
};

}  // namespace pantrova::engine::json
