#pragma once

#include <algorithm>
#include <deque>
#include <utility>

/// A small map that keeps its entries in the order their keys were first added.
///
/// The save file lists owned cards in the order they were first drawn, so the live record
/// needs a map that remembers that order. Lookups scan the entries, which suits the handful of
/// keys it holds. References to values stay valid when entries are added.
template <typename K, typename V>
class OrderedMap {
  public:
    using value_type = std::pair<K, V>;
    using iterator = typename std::deque<value_type>::iterator;
    using const_iterator = typename std::deque<value_type>::const_iterator;

    /// The entry of `key`, or end() when there is none.
    iterator find(const K& key) {
        return std::find_if(entries_.begin(), entries_.end(),
                            [&](const value_type& e) { return e.first == key; });
    }
    const_iterator find(const K& key) const {
        return std::find_if(entries_.begin(), entries_.end(),
                            [&](const value_type& e) { return e.first == key; });
    }

    bool contains(const K& key) const { return find(key) != end(); }

    /// The value of `key`; a missing key is added last with a default value.
    V& operator[](const K& key) {
        auto it = find(key);
        if (it != end()) return it->second;
        return entries_.emplace_back(key, V{}).second;
    }

    /// Sets the value of `key`: an existing entry keeps its place, a new one goes last.
    V& insert_or_assign(const K& key, V value) {
        auto it = find(key);
        if (it != end()) {
            it->second = std::move(value);
            return it->second;
        }
        return entries_.emplace_back(key, std::move(value)).second;
    }

    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() { entries_.clear(); }

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

    friend bool operator==(const OrderedMap& a, const OrderedMap& b) { return a.entries_ == b.entries_; }

  private:
    std::deque<value_type> entries_;
};
