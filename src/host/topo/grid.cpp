// Face grid counts kept by face name with the body (grid.h).
#include "host/topo/grid.h"

#include <map>
#include <stdexcept>
#include <string>

#include "host/feat/feat.h"
#include "host/part/part_store.h"
#include "host/topo/topo.h"

namespace {

constexpr const char* kGridExtra = "grid_counts";
constexpr int32_t kGridVersion = 1;

using GridMap = std::map<std::string, std::pair<int, int>>;

// The counts of a body by face name; a blob this build cannot read counts
// as none (the faces then show no grid).
GridMap grid_read(const TRX::SolidBody& b) {
    GridMap out;
    const std::string* bytes = b.Extra(kGridExtra);
    if (!bytes) return out;
    try {
        PART_STORE::Reader in(bytes->data(), bytes->size());
        if (in.GetI32() != kGridVersion) return GridMap();
        const int32_t n = in.GetI32();
        if (n < 0) return GridMap();
        for (int32_t i = 0; i < n; ++i) {
            std::string name = in.GetString();
            const int u = in.GetI32();
            const int v = in.GetI32();
            out[std::move(name)] = {u, v};
        }
    } catch (const std::exception&) {
        return GridMap();
    }
    return out;
}

std::string grid_write(const GridMap& m) {
    PART_STORE::Writer out(0);
    out.PutI32(kGridVersion);
    out.PutI32(static_cast<int32_t>(m.size()));
    for (const auto& [name, c] : m) {
        out.PutString(name);
        out.PutI32(c.first);
        out.PutI32(c.second);
    }
    return out.Bytes();
}

TRX::SolidBody* grid_body_of_face(uint32_t face, std::string* name) {
    auto* f = OM_cast<TRX::SolidFace>(TAG_ask_pointer_of_tag(face));
    if (!f) return nullptr;
    *name = f->name;
    return OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(f->body));
}

}  // namespace

bool ES_write_grid_counts(uint32_t face, const int counts[2]) {
    std::string name;
    TRX::SolidBody* b = grid_body_of_face(face, &name);
    if (!b) return false;
    GridMap m = grid_read(*b);
    const std::pair<int, int> c{counts[0], counts[1]};
    auto it = m.find(name);
    if (it != m.end() && it->second == c) return true;
    m[name] = c;
    OM_note_modify(b);
    b->SetExtra(kGridExtra, grid_write(m));
    return true;
}

bool ES_read_grid_counts(uint32_t face, int counts[2]) {
    counts[0] = counts[1] = 0;
    std::string name;
    TRX::SolidBody* b = grid_body_of_face(face, &name);
    if (!b) return OM_cast<TRX::SolidFace>(TAG_ask_pointer_of_tag(face)) != nullptr;
    const GridMap m = grid_read(*b);
    auto it = m.find(name);
    if (it == m.end()) it = m.find(KN::name_root(name));
    if (it != m.end()) {
        counts[0] = it->second.first;
        counts[1] = it->second.second;
    }
    return true;
}
