// Routing utilities (see route_utils.h).
#include "host/route/route_utils.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "host/error/error.h"
#include "host/math/math.h"
#include "host/part/part.h"
#include "host/reset.h"
#include "host/route/route_internal.h"
#include "host/route/user_prefs.h"
#include "host/sm/sm.h"
#include "zy_route.h"

using TRX::ROUTE_control_point;
using TRX::ROUTE_port;
using TRX::ROUTE_segment;

namespace {

TRX::Part& utils_part(tag_t part) {
    if (!part) ERROR_raise("route_utils", __LINE__, ROUTE_ERR_bad_value, "no part given");
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(part);
    if (!o) TRX::OM::ThrowDeletedTagError(part, "class TRX::Part");
    auto* p = OM_cast<TRX::Part>(o);
    if (!p) TRX::OM::ThrowBadObjectError(part, "class TRX::Part");
    return *p;
}

std::vector<tag_t> utils_of(tag_t part, TRX::OM::ClassId cls) {
    utils_part(part);
    return ROUTE__part_objects_of(part, cls);
}

// --- Spatial hashing -------------------------------------------------------------

struct UtilsCell {
    int64_t x, y, z;
    bool operator==(const UtilsCell& o) const { return x == o.x && y == o.y && z == o.z; }
};
struct UtilsCellHash {
    size_t operator()(const UtilsCell& c) const {
        uint64_t h = static_cast<uint64_t>(c.x) * 0x9E3779B97F4A7C15ULL;
        h ^= static_cast<uint64_t>(c.y) * 0xC2B2AE3D27D4EB4FULL + (h << 6) + (h >> 2);
        h ^= static_cast<uint64_t>(c.z) * 0x165667B19E3779F9ULL + (h << 6) + (h >> 2);
        return static_cast<size_t>(h);
    }
};
int64_t utils_cell_of(double v, double size) {
    const double c = std::floor(v / size);
    constexpr double limit = 4.0e18;
    return static_cast<int64_t>(std::max(-limit, std::min(limit, c)));
}

struct UtilsFind {
    std::vector<size_t> parent;
    explicit UtilsFind(size_t n) : parent(n) { std::iota(parent.begin(), parent.end(), 0); }
    size_t root(size_t i) {
        while (parent[i] != i) i = parent[i] = parent[parent[i]];
        return i;
    }
    void join(size_t a, size_t b) {
        a = root(a);
        b = root(b);
        if (a != b) parent[std::max(a, b)] = std::min(a, b);
    }
};

double utils_distance(const double a[3], const double b[3]) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

// Groups of items whose keys (a point each) lie within `tol` and that
// `same` accepts, hashed into cells of `tol`: only the 27 cells around an
// item are compared.
template <class Same>
std::vector<std::vector<size_t>> utils_groups(const std::vector<std::array<double, 3>>& keys, double tol, Same same) {
    // Each cell keeps its latest item; `next` chains the items of a cell.
    constexpr size_t none = static_cast<size_t>(-1);
    std::unordered_map<UtilsCell, size_t, UtilsCellHash> cells;
    std::vector<size_t> next(keys.size(), none);
    cells.reserve(keys.size() * 2);
    UtilsFind find(keys.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        const UtilsCell c{utils_cell_of(keys[i][0], tol), utils_cell_of(keys[i][1], tol), utils_cell_of(keys[i][2], tol)};
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                for (int dz = -1; dz <= 1; ++dz) {
                    auto it = cells.find(UtilsCell{c.x + dx, c.y + dy, c.z + dz});
                    if (it == cells.end()) continue;
                    for (size_t j = it->second; j != none; j = next[j])
                        if (utils_distance(keys[i].data(), keys[j].data()) <= tol && same(i, j)) find.join(i, j);
                }
        auto slot = cells.emplace(c, none).first;
        next[i] = slot->second;
        slot->second = i;
    }
    std::unordered_map<size_t, std::vector<size_t>> by_root;
    std::vector<size_t> roots;
    for (size_t i = 0; i < keys.size(); ++i) {
        size_t r = find.root(i);
        auto& g = by_root[r];
        if (g.empty()) roots.push_back(r);
        g.push_back(i);
    }
    std::vector<std::vector<size_t>> out;
    for (size_t r : roots)
        if (by_root[r].size() > 1) out.push_back(std::move(by_root[r]));
    return out;
}

double utils_tolerance(double tolerance) {
    if (std::isnan(tolerance) || std::isinf(tolerance))
        ERROR_raise("route_utils", __LINE__, ROUTE_ERR_bad_value, "a tolerance that is not finite");
    return tolerance < 1.0e-10 ? ROUTE_ask_length_tolerance() : tolerance;
}

// The groups as tag lists: each list one host block (the record, then its
// tags), the array another.
bool utils_lists_out(const std::vector<tag_t>& tags, const std::vector<std::vector<size_t>>& groups, int* count,
                     ZY_ROUTE_tag_list_s*** lists) {
    *count = 0;
    *lists = nullptr;
    if (groups.empty()) return false;
    auto** out = static_cast<ZY_ROUTE_tag_list_s**>(SM_alloc(groups.size() * sizeof(ZY_ROUTE_tag_list_s*)));
    for (size_t g = 0; g < groups.size(); ++g) {
        const size_t bytes = sizeof(ZY_ROUTE_tag_list_s) + groups[g].size() * sizeof(zy_tag_t);
        auto* l = static_cast<ZY_ROUTE_tag_list_s*>(SM_alloc(bytes));
        l->num_tags = static_cast<int>(groups[g].size());
        l->tags = reinterpret_cast<zy_tag_t*>(l + 1);
        for (size_t k = 0; k < groups[g].size(); ++k) l->tags[k] = tags[groups[g][k]];
        out[g] = l;
    }
    *count = static_cast<int>(groups.size());
    *lists = out;
    return true;
}

void utils_out(const void* p) {
    if (!p) ERROR_raise("route_utils", __LINE__, ROUTE_ERR_no_object, "no out-pointer given");
}

// --- Levels ------------------------------------------------------------------------

const char utils_level_extra[] = "route.level";

struct UtilsLevelState {
    bool set = false;
    std::string current;
};
UtilsLevelState& utils_level_state() {
    static auto& s = *new UtilsLevelState;
    return s;
}
void utils_level_reset() { utils_level_state() = UtilsLevelState(); }
const HOST_reset_registration utils_level_registration{{"routing levels", HOST_RESET_service, nullptr, utils_level_reset}};

// The default level: the preference "Routing_Default_Level".
std::string utils_default_level() {
    ZY_ROUTE_user_preference_s p{};
    p.type = ZY_ROUTE_PREF_STRING;
    p.name = "Routing_Default_Level";
    ROUTE_ask_user_preferences(1, &p);
    std::string out = p.value.string_value ? p.value.string_value : "";
    ROUTE__free_user_preference_values(1, &p);
    return out.substr(0, ROUTE_level_max);
}

void utils_check_level(const char* name) {
    if (!name || !*name) ERROR_raise("route_utils", __LINE__, ROUTE_ERR_bad_value, "no level name given");
    if (std::strlen(name) > ROUTE_level_max)
        ERROR_raise("route_utils", __LINE__, ROUTE_ERR_bad_value, "a level name longer than %zu bytes", ROUTE_level_max);
}

void utils_put(const std::string& name, char buffer[ROUTE_level_max + 1]) {
    const size_t n = std::min(name.size(), ROUTE_level_max);
    std::memcpy(buffer, name.data(), n);
    buffer[n] = '\0';
}

TRX::OM::Object& utils_object(tag_t object) {
    if (!object) ERROR_raise("route_utils", __LINE__, ROUTE_ERR_bad_value, "no object given");
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
    if (!o) TRX::OM::ThrowDeletedTagError(object, "class TRX::OM::Object");
    return *o;
}

}  // namespace

// --- Parts -------------------------------------------------------------------------------

void ROUTE_ask_part_part_type(tag_t part, int* type) {
    utils_out(type);
    utils_part(part);
    TRX::Routing::CharxMap charx;
    ROUTE_AskAllCharx(part, 0, charx);
    if (charx.count(TRX::UString::FromUtf8("PART_NAME")))
        *type = ROUTE_part_type_library;
    else if (ROUTE_ask_part_num_rcps(part) > 0 || ROUTE_ask_part_num_segs(part) > 0)
        *type = ROUTE_part_type_routing;
    else
        *type = ROUTE_part_type_other;
}

bool ROUTE_is_part_fabrication(tag_t part) {
    utils_part(part);
    TRX::Routing::CharxMap charx;
    ROUTE_AskAllCharx(part, 0, charx);
    auto it = charx.find(TRX::UString::FromUtf8(ROUTE_charx_fabrication));
    return it != charx.end() && it->second.type == ZY_EPLIB_CHARX_TYPE_LOGICAL && it->second.l;
}

int ROUTE_ask_part_num_rcps(tag_t part) {
    return static_cast<int>(utils_of(part, ROUTE_control_point::ThisClassId()).size());
}
void ROUTE_ask_part_rcps(tag_t part, int* count, tag_t** rcps) {
    utils_out(count);
    utils_out(rcps);
    *rcps = ROUTE__copy_out(utils_of(part, ROUTE_control_point::ThisClassId()), count);
}
int ROUTE_ask_part_num_segs(tag_t part) { return static_cast<int>(utils_of(part, ROUTE_segment::ThisClassId()).size()); }
void ROUTE_ask_part_segs(tag_t part, int* count, tag_t** segments) {
    utils_out(count);
    utils_out(segments);
    *segments = ROUTE__copy_out(utils_of(part, ROUTE_segment::ThisClassId()), count);
}

// --- Duplicates ---------------------------------------------------------------------------

bool ROUTE_ask_part_duplicate_rcps(tag_t part, double tolerance, int* count, ZY_ROUTE_tag_list_s*** lists) {
    utils_out(count);
    utils_out(lists);
    const double tol = utils_tolerance(tolerance);
    std::vector<tag_t> tags = utils_of(part, ROUTE_control_point::ThisClassId());
    std::vector<std::array<double, 3>> keys(tags.size());
    for (size_t i = 0; i < tags.size(); ++i) {
        const auto& r = ROUTE__rcp(tags[i]);
        keys[i] = {r.position[0], r.position[1], r.position[2]};
    }
    return utils_lists_out(tags, utils_groups(keys, tol, [](size_t, size_t) { return true; }), count, lists);
}

bool ROUTE_ask_part_duplicate_segs(tag_t part, double tolerance, int* count, ZY_ROUTE_tag_list_s*** lists) {
    utils_out(count);
    utils_out(lists);
    const double tol = utils_tolerance(tolerance);
    std::vector<tag_t> tags = utils_of(part, ROUTE_segment::ThisClassId());
    std::vector<std::array<double, 3>> mids(tags.size());
    std::vector<std::array<double, 6>> ends(tags.size());
    for (size_t i = 0; i < tags.size(); ++i) {
        double a[3], b[3], m[3] = {0, 0, 0};
        ES_ROUTE_ask_segment_end_pnts(tags[i], a, b);
        const ROUTE_segment& s = ROUTE__segment(tags[i]);
        if (!s.geometry.IsNull()) {
            KN::Range r = KN::ask_range(s.geometry);
            KN::evaluate(s.geometry, (r.start + r.end) / 2, 0, m);
        }
        mids[i] = {m[0], m[1], m[2]};
        ends[i] = {a[0], a[1], a[2], b[0], b[1], b[2]};
    }
    auto same = [&](size_t i, size_t j) {
        const double* p = ends[i].data();
        const double* q = ends[j].data();
        return (utils_distance(p, q) <= tol && utils_distance(p + 3, q + 3) <= tol) ||
               (utils_distance(p, q + 3) <= tol && utils_distance(p + 3, q) <= tol);
    };
    return utils_lists_out(tags, utils_groups(mids, tol, same), count, lists);
}

void ROUTE_free_array_of_tag_lists(int count, ZY_ROUTE_tag_list_s** lists) {
    if (!lists) return;
    size_t bytes = 0;
    if (count < 0 || !SM_ask_block_size(lists, &bytes) || bytes != size_t(count) * sizeof(*lists))
        ERROR_raise("route_utils", __LINE__, ROUTE_ERR_no_object, "not an array of tag lists the host handed out");
    for (int i = 0; i < count; ++i)
        if (!lists[i] || !SM_ask_block_size(lists[i], &bytes) || bytes < sizeof(ZY_ROUTE_tag_list_s) ||
            lists[i]->num_tags < 0 ||
            bytes != sizeof(ZY_ROUTE_tag_list_s) + size_t(lists[i]->num_tags) * sizeof(zy_tag_t))
            ERROR_raise("route_utils", __LINE__, ROUTE_ERR_no_object, "tag list %d is not one the host handed out", i);
    for (int i = 0; i < count; ++i) SM_free(lists[i]);
    SM_free(lists);
}

// --- Merging and transforming --------------------------------------------------------------

bool ROUTE_merge_rcps(int count, const tag_t* rcps, tag_t object, int* result_count, tag_t** results) {
    utils_out(result_count);
    utils_out(results);
    *result_count = 0;
    *results = nullptr;
    if (count < 0 || (count > 0 && !rcps)) ERROR_raise("route_utils", __LINE__, ROUTE_ERR_bad_value, "bad control points");
    std::vector<tag_t> list;
    for (int i = 0; i < count; ++i) {
        ROUTE__rcp(rcps[i]);
        if (std::find(list.begin(), list.end(), rcps[i]) == list.end()) list.push_back(rcps[i]);
    }
    const tag_t into = object ? object : (list.empty() ? 0 : list.front());
    if (object) ROUTE__rcp(object);
    for (tag_t t : list)
        if (ROUTE__rcp(t).OwningPart() != ROUTE__rcp(into).OwningPart())
            ERROR_raise("route_utils", __LINE__, ROUTE_ERR_bad_value, "control points of different parts");
    list.erase(std::remove(list.begin(), list.end(), into), list.end());
    if (list.empty()) return false;  // nothing to merge
    for (tag_t t : list) ROUTE__merge_rcp_into(t, into);
    // The segments now at the control point kept.
    std::vector<tag_t> at;
    for (tag_t t : ROUTE__part_objects_of(ROUTE__rcp(into).OwningPart(), ROUTE_segment::ThisClassId())) {
        const auto& s = ROUTE__segment(t);
        if (s.ends[0] == into || s.ends[1] == into) at.push_back(t);
    }
    *results = ROUTE__copy_out(at, result_count);
    return true;
}

int ROUTE__transform_objects(const tag_t* objects, int count, const double matrix[][4], bool copy, tag_t** results) {
    utils_out(results);
    *results = nullptr;
    if (count < 0 || (count > 0 && !objects)) ERROR_raise("route_utils", __LINE__, ROUTE_ERR_bad_value, "bad objects");
    if (!matrix) ERROR_raise("route_utils", __LINE__, ROUTE_ERR_no_object, "no matrix given");
    double rot[9];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            if (!std::isfinite(matrix[r][c])) ERROR_raise("route_utils", __LINE__, ROUTE_ERR_bad_value, "a matrix value not finite");
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) rot[r * 3 + c] = matrix[r][c];
    if (!MTX3_is_ortho_normal(rot)) ERROR_raise("route_utils", __LINE__, ROUTE_ERR_bad_value, "not a rigid motion");
    auto point = [&](const double p[3], double out[3]) {
        for (int r = 0; r < 3; ++r) out[r] = matrix[r][0] * p[0] + matrix[r][1] * p[1] + matrix[r][2] * p[2] + matrix[r][3];
    };
    auto vector = [&](const double v[3], double out[3]) {
        for (int r = 0; r < 3; ++r) out[r] = matrix[r][0] * v[0] + matrix[r][1] * v[1] + matrix[r][2] * v[2];
    };
    // Every object is checked before anything changes.
    std::vector<tag_t> points;  // control points to move or copy, once each
    for (int i = 0; i < count; ++i) {
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(objects[i]);
        if (!objects[i]) ERROR_raise("route_utils", __LINE__, ROUTE_ERR_bad_value, "no object given");
        if (!o) TRX::OM::ThrowDeletedTagError(objects[i], "class TRX::ROUTE_position");
        if (auto* s = OM_cast<ROUTE_segment>(o)) {
            if (copy && s->Follows())
                ERROR_raise("route_utils", __LINE__, ROUTE_ERR_bad_value, "a segment along a curve cannot be copied");
            for (tag_t e : s->ends)
                if (std::find(points.begin(), points.end(), e) == points.end()) points.push_back(e);
        } else if (OM_cast<ROUTE_control_point>(o)) {
            if (std::find(points.begin(), points.end(), objects[i]) == points.end()) points.push_back(objects[i]);
        } else if (OM_cast<ROUTE_port>(o)) {
            if (copy) ERROR_raise("route_utils", __LINE__, ROUTE_ERR_bad_value, "ports are moved, not copied");
        } else {
            TRX::OM::ThrowBadObjectError(objects[i], "class TRX::ROUTE_position");
        }
    }
    std::vector<tag_t> out(static_cast<size_t>(count));
    std::unordered_map<tag_t, tag_t> copies;  // control point -> its copy
    for (tag_t t : points) {
        auto& r = ROUTE__rcp(t);
        double p[3];
        point(r.position, p);
        if (copy) {
            tag_t c = 0;
            bool assoc = false;
            ROUTE_create_rcp_by_abs_pos(p, &c, false, &assoc);
            copies[t] = c;
        } else {
            // Moved, it no longer follows its source.
            OM_note_modify(&r);
            std::memcpy(r.position, p, sizeof p);
            r.kind = TRX::ROUTE_rcp_absolute;
            r.associative = false;
            r.source = TRX::ROUTE_source();
        }
    }
    for (int i = 0; i < count; ++i) {
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(objects[i]);
        out[i] = objects[i];
        if (auto* s = OM_cast<ROUTE_segment>(o)) {
            if (copy) ROUTE_create_segment_thru_rcps(copies[s->ends[0]], copies[s->ends[1]], &out[i]);
        } else if (OM_cast<ROUTE_control_point>(o)) {
            if (copy) out[i] = copies[objects[i]];
        } else if (auto* port = OM_cast<ROUTE_port>(o)) {
            OM_note_modify(port);
            double p[3], a[3], r[3];
            point(port->position, p);
            vector(port->alignment, a);
            vector(port->rotation, r);
            std::memcpy(port->position, p, sizeof p);
            std::memcpy(port->alignment, a, sizeof a);
            std::memcpy(port->rotation, r, sizeof r);
            port->follows = false;
        }
    }
    // Segments on moved control points follow them.
    if (!copy) ROUTE_update_stage();
    if (count > 0) {
        *results = static_cast<tag_t*>(SM_alloc(out.size() * sizeof(tag_t)));
        std::copy(out.begin(), out.end(), *results);
    }
    return 0;
}

double ROUTE_ask_length_tolerance() { return ROUTE_length_tolerance; }

// --- Levels ---------------------------------------------------------------------------------

void ROUTE_set_current_tile(const char* name) {
    utils_check_level(name);
    UtilsLevelState& s = utils_level_state();
    s.current = name;
    s.set = true;
}

void ROUTE_ask_current_tile(char buffer[ROUTE_level_max + 1]) {
    const UtilsLevelState& s = utils_level_state();
    utils_put(s.set ? s.current : utils_default_level(), buffer);
}

void ROUTE_set_object_tile(tag_t object, const char* name) {
    utils_check_level(name);
    TRX::OM::Object& o = utils_object(object);
    if (OM_is_transient(object))
        ERROR_raise("route_utils", __LINE__, ROUTE_ERR_no_object, "tag %u is derived: its level is its prototype's", object);
    const std::string* now = o.Extra(utils_level_extra);
    if (now && *now == name) return;
    OM_note_modify(&o);
    o.SetExtra(utils_level_extra, name);
}

void ROUTE_ask_object_tile(tag_t object, char buffer[ROUTE_level_max + 1]) {
    const TRX::OM::Object& o = utils_object(TRX::Routing::IObject_prototype(object));
    const std::string* level = o.Extra(utils_level_extra);
    utils_put(level ? *level : utils_default_level(), buffer);
}
