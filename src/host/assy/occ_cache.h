// Solids made for an occurrence (an assembly cut's placed and cut solids, a
// deformed component's own solid), kept with the occurrence they serve.
//
// Each entry is filed under the occurrence's tag and keyed by what it was
// made of (kernel ids, values, placement).  An occurrence keeps at most
// `keep` entries: a key it has not held before replaces its oldest, so an
// occurrence whose body, placement or inputs change keeps nothing of what it
// was.  The owning service registers `forget` with OM_register_gone_hook, so
// the entries of an occurrence go when it goes for good (its part closed, it
// was deleted past undo, the tree dropped its path).
#pragma once
#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "host/om/om.h"

template <class T>
class OccCache {
public:
    explicit OccCache(size_t keep) : keep_(keep ? keep : 1) {}

    // The entry of `occ` under `key`, made by `make()` when missing (a
    // make that raises leaves no entry); `keep` (0: the cache's own) bounds
    // the occurrence's entries where it needs fewer.
    template <class F>
    T get(tag_t occ, const std::string& key, F make, size_t keep = 0) {
        std::vector<std::pair<std::string, T>>& slot = map_[occ];
        for (auto& entry : slot)
            if (entry.first == key) return entry.second;
        T made = make();
        const size_t bound = keep && keep < keep_ ? keep : keep_;
        while (!slot.empty() && slot.size() >= bound) slot.erase(slot.begin());
        slot.emplace_back(key, made);
        return made;
    }

    void forget(const tag_t* tags, size_t count) {
        if (map_.empty()) return;
        for (size_t i = 0; i < count; ++i) map_.erase(tags[i]);
    }

    // Entries held, every occurrence's together.
    size_t size() const {
        size_t n = 0;
        for (const auto& kv : map_) n += kv.second.size();
        return n;
    }

    void clear() { map_.clear(); }

private:
    size_t keep_;
    std::unordered_map<tag_t, std::vector<std::pair<std::string, T>>> map_;
};
