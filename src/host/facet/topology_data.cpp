// The storage variants of a model's topology data (facet.h): short, int and
// segmented.
#include <algorithm>

#include "host/error/error.h"
#include "host/facet/facet.h"

class FACET_short_topology_data : public FACET_topology_data {
public:
    std::unique_ptr<FACET_topology_data> Clone() const override {
        return std::unique_ptr<FACET_topology_data>(new FACET_short_topology_data(*this));
    }
    FACET_storage_e Storage() const override { return FACET_storage_short; }
    uint32_t End(int slot) const override { return ends[size_t(slot)]; }
    uint32_t Entry(uint32_t i) const override { return entries[i]; }
    void SetEntry(uint32_t i, uint32_t value) override { entries[i] = uint16_t(value); }
    uint32_t IndexMask() const override { return 0x3FFF; }
    int SlotVertices(int slot, int32_t* out) const override {
        const uint32_t s = slot == 0 ? 0 : ends[size_t(slot) - 1] & kEndMask, e = ends[size_t(slot)] & kEndMask;
        for (uint32_t i = s; i < e; ++i) *out++ = int32_t(entries[i] & 0x3FFFu);
        return int(e - s);
    }
    std::vector<uint32_t> ends;
    std::vector<uint16_t> entries;
};

class FACET_int_topology_data : public FACET_topology_data {
public:
    std::unique_ptr<FACET_topology_data> Clone() const override {
        return std::unique_ptr<FACET_topology_data>(new FACET_int_topology_data(*this));
    }
    FACET_storage_e Storage() const override { return FACET_storage_int; }
    uint32_t End(int slot) const override { return ends[size_t(slot)]; }
    uint32_t Entry(uint32_t i) const override { return entries[i]; }
    void SetEntry(uint32_t i, uint32_t value) override { entries[i] = value; }
    uint32_t IndexMask() const override { return 0x3FFFFFFF; }
    int SlotVertices(int slot, int32_t* out) const override {
        const uint32_t s = slot == 0 ? 0 : ends[size_t(slot) - 1] & kEndMask, e = ends[size_t(slot)] & kEndMask;
        for (uint32_t i = s; i < e; ++i) *out++ = int32_t(entries[i] & 0x3FFFFFFFu);
        return int(e - s);
    }
    std::vector<uint32_t> ends;
    std::vector<uint32_t> entries;
};

class FACET_sgmnt_topology_data : public FACET_topology_data {
public:
    std::unique_ptr<FACET_topology_data> Clone() const override {
        return std::unique_ptr<FACET_topology_data>(new FACET_sgmnt_topology_data(*this));
    }
    FACET_storage_e Storage() const override { return FACET_storage_sgmnt; }
    uint32_t End(int slot) const override { return ends[uint32_t(slot) / kSegment][uint32_t(slot) % kSegment]; }
    uint32_t Entry(uint32_t i) const override { return entries[i / kSegment][i % kSegment]; }
    void SetEntry(uint32_t i, uint32_t value) override { entries[i / kSegment][i % kSegment] = value; }
    uint32_t IndexMask() const override { return 0x3FFFFFFF; }
    int SlotVertices(int slot, int32_t* out) const override {
        const uint32_t s = slot == 0 ? 0 : End(slot - 1) & kEndMask, e = End(slot) & kEndMask;
        for (uint32_t i = s; i < e; ++i) *out++ = int32_t(entries[i / kSegment][i % kSegment] & 0x3FFFFFFFu);
        return int(e - s);
    }
    // Blocks of kSegment entries (the last one as long as it needs).
    std::vector<std::vector<uint32_t>> ends;
    std::vector<std::vector<uint32_t>> entries;
    static void Put(std::vector<std::vector<uint32_t>>& blocks, uint32_t i, uint32_t value) {
        if (i % kSegment == 0) {
            blocks.emplace_back();
            blocks.back().reserve(kSegment);
        }
        blocks.back().push_back(value);
    }
};

std::unique_ptr<FACET_topology_data> FACET_make_topology_data(const std::vector<int>& counts,
                                                              const std::vector<int>& vertices, int vertex_count) {
    const uint64_t total = vertices.size();
    uint64_t sum = 0;
    for (int c : counts) {
        if (c < 0 || c > FACET_max_slot_vertices)
            ERROR_raise(__FILE__, __LINE__, ERROR_bad_argument_code, "vertex count %d of a slot out of range", c);
        sum += uint64_t(c);
    }
    if (sum != total || total > FACET_topology_data::kEndMask || vertex_count < 0 ||
        uint64_t(vertex_count) > 0x3FFFFFFFu + 1ull || counts.size() > size_t(0x7FFFFFFF))
        ERROR_raise(__FILE__, __LINE__, ERROR_bad_argument_code, "facet topology out of range");
    for (int v : vertices)
        if (v < 0 || v >= vertex_count) ERROR_raise(__FILE__, __LINE__, ERROR_bad_argument_code, "vertex index out of range");
    std::unique_ptr<FACET_topology_data> out;
    if (uint32_t(vertex_count) <= FACET_kShortVertices && total <= FACET_kShortEntries) {
        auto* d = new FACET_short_topology_data;
        out.reset(d);
        d->entries.assign(vertices.begin(), vertices.end());
        uint32_t end = 0;
        for (int c : counts) d->ends.push_back(end += uint32_t(c));
    } else if (total <= FACET_kSegmentedEntries) {
        auto* d = new FACET_int_topology_data;
        out.reset(d);
        d->entries.assign(vertices.begin(), vertices.end());
        uint32_t end = 0;
        for (int c : counts) d->ends.push_back(end += uint32_t(c));
    } else {
        auto* d = new FACET_sgmnt_topology_data;
        out.reset(d);
        for (uint32_t i = 0; i < total; ++i) FACET_sgmnt_topology_data::Put(d->entries, i, uint32_t(vertices[i]));
        uint32_t end = 0;
        for (uint32_t s = 0; s < counts.size(); ++s) FACET_sgmnt_topology_data::Put(d->ends, s, end += uint32_t(counts[s]));
    }
    out->slots_ = int(counts.size());
    return out;
}
