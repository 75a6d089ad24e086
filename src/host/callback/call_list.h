// A list of routines that the host calls in registration order, safe
// against the routines themselves: one that removes itself, removes another
// or adds one while the list runs changes nothing of the run in progress
// beyond not calling a removed routine again; additions are called from the
// next run on.  Entries are named by ids that are never reused.
#pragma once
#include <cstddef>
#include <vector>

template <class Fn>
class HOST_call_list {
public:
    struct Entry {
        long id;
        Fn fn;
        void* data;
    };

    long Add(Fn fn, void* data) {
        entries_.push_back(Entry{++last_id_, fn, data});
        ++live_;
        return last_id_;
    }
    // False when no live entry has the id.
    bool Remove(long id) {
        for (size_t i = 0; i < entries_.size(); ++i) {
            if (entries_[i].id != id || !entries_[i].fn) continue;
            --live_;
            if (depth_ > 0) {
                entries_[i].fn = nullptr;  // dropped once the run ends
                dirty_ = true;
            } else {
                entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
            }
            return true;
        }
        return false;
    }
    size_t Count() const { return live_; }
    bool Empty() const { return live_ == 0; }
    // Calls call(fn, data) for each entry that is live now, oldest first.
    // A call that throws ends the run; the list stays whole.
    template <class Call>
    void Run(Call&& call) {
        Depth guard(*this);
        const size_t n = entries_.size();
        for (size_t i = 0; i < n; ++i) {
            Entry e = entries_[i];  // the vector may move while e runs
            if (e.fn) call(e.fn, e.data);
        }
    }
    void Clear() {
        entries_.clear();
        live_ = 0;
        dirty_ = false;
        last_id_ = 0;
    }

private:
    struct Depth {
        explicit Depth(HOST_call_list& l) : list(l) { ++list.depth_; }
        ~Depth() {
            if (--list.depth_ == 0 && list.dirty_) list.Compact();
        }
        HOST_call_list& list;
    };
    void Compact() {
        std::vector<Entry> kept;
        for (const Entry& e : entries_)
            if (e.fn) kept.push_back(e);
        entries_.swap(kept);
        dirty_ = false;
    }
    std::vector<Entry> entries_;
    size_t live_ = 0;
    long last_id_ = 0;
    int depth_ = 0;
    bool dirty_ = false;
};
