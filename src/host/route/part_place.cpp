// Route parts: loading parts of the part library, placements of their
// ports on target ports, built-in paths, the part search path and the
// match of characteristics against part entries.
#include "host/route/part_place.h"

#include <cmath>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "host/assy/assy.h"
#include "host/dirpath/dirpath.h"
#include "host/error/error.h"
#include "host/math/math.h"
#include "host/part/part.h"
#include "host/part/part_store.h"
#include "host/reset.h"
#include "host/route/app_view.h"
#include "host/route/route_internal.h"
#include "host/route/stock.h"
#include "host/rtenv/rtenv.h"
#include "host/sm/sm.h"
#include "host/testing.h"
#include "zy_route.h"

using TRX::ROUTE_port;
using TRX::Routing::BuiltInPath;
using TRX::Routing::CharxMap;

namespace {

struct PartPlaceState {
    unsigned int search_path = 0;
};
PartPlaceState& place_state() {
    static auto& s = *new PartPlaceState;
    return s;
}
void place_reset() { place_state() = PartPlaceState(); }
const HOST_reset_registration place_registration{{"routing part search path", HOST_RESET_service, nullptr, place_reset}};

void place_out(const void* p) {
    if (!p) ERROR_raise("route_part", __LINE__, ROUTE_ERR_no_object, "no out-pointer given");
}

// The folders of the search path: the list's, or the routing folders.
std::vector<std::string> place_folders() {
    unsigned int list = place_state().search_path;
    if (!list) return ENV_absolute_folders("ZYHOST_ROUTING_DIRS");
    int n = 0;
    char** dirs = nullptr;
    DIRPATH_ask_dirs(list, &n, &dirs);
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) {
        if (dirs[i][0] == '/') out.emplace_back(dirs[i]);  // only absolute folders
        SM_free(dirs[i]);
    }
    SM_free(dirs);
    return out;
}

// Loads the part file of an entry; the part gets the entry's
// characteristics.
tag_t place_load_entry(const ROUTE_plib_entry& e) {
    if (e.file.empty())
        ERROR_raise("route_part", __LINE__, ROUTE_ERR_no_data_file, "the part entry names no part file");
    std::string path = ROUTE_find_part_in_path(e.file.c_str());
    ZY_PART_load_status_s status;
    PART_init_load_status(&status);
    tag_t part = 0;
    int rc = PART__load_component_file(path.c_str(), &part, &status);
    PART_free_load_status(&status);
    if (rc != 0 || !part) ERROR_raise("route_part", __LINE__, rc ? rc : ROUTE_ERR_no_data_file, "the part file %s does not load", path.c_str());
    ROUTE_SetAllCharx(part, e.charx);
    return part;
}

const ROUTE_plib_entry& place_find_entry(const CharxMap& want) {
    for (const ROUTE_plib_entry& e : ROUTE_plib_current().entries)
        if (e.kind == "part" && ROUTE_plib_entry_holds(e, want)) return e;
    ERROR_raise("route_part", __LINE__, ROUTE_ERR_no_stock_entry, "no part entry holds the characteristics");
}

bool place_is_part(tag_t tag) { return OM_cast<TRX::Part>(TAG_ask_pointer_of_tag(tag)) != nullptr; }

// The ports of the object to place: a port alone, or a part's.
std::vector<tag_t> place_ports_of(tag_t object) {
    if (!object) ERROR_raise("route_part", __LINE__, ROUTE_ERR_null_port, "no part given");
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
    if (!o) TRX::OM::ThrowDeletedTagError(object, "class TRX::Part");
    if (OM_cast<ROUTE_port>(o)) return {object};
    if (!place_is_part(object)) TRX::OM::ThrowBadObjectError(object, "class TRX::Part");
    return ROUTE__part_objects_of(object, ROUTE_port::ThisClassId());
}

void place_rotate(const double v[3], const double axis[3], double angle, double out[3]) {
    const double c = std::cos(angle), s = std::sin(angle);
    const double d = v[0] * axis[0] + v[1] * axis[1] + v[2] * axis[2];
    const double x[3] = {axis[1] * v[2] - axis[2] * v[1], axis[2] * v[0] - axis[0] * v[2],
                         axis[0] * v[1] - axis[1] * v[0]};
    for (int i = 0; i < 3; ++i) out[i] = v[i] * c + x[i] * s + axis[i] * d * (1 - c);
}

// A port's frame: Z its alignment (negated for `against`), X its rotation
// vector (made perpendicular) or a perpendicular of Z, turned by `angle`
// about the alignment.
void place_frame(const ROUTE_port& p, bool against, double angle, double x[3], double y[3]) {
    double a[3], length = 0;
    VEC3_unitize(p.alignment, MTX_length_tolerance, &length, a);
    double r[3] = {0, 0, 0};
    if (p.has_rotation) {
        const double d = p.rotation[0] * a[0] + p.rotation[1] * a[1] + p.rotation[2] * a[2];
        for (int i = 0; i < 3; ++i) r[i] = p.rotation[i] - d * a[i];
    }
    double m = 0;
    if (!VEC3_unitize(r, MTX_length_tolerance, &m, r)) VEC3_ask_perpendicular(a, r);
    place_rotate(r, a, angle, x);
    double z[3] = {a[0], a[1], a[2]};
    if (against)
        for (double& v : z) v = -v;
    y[0] = z[1] * x[2] - z[2] * x[1];
    y[1] = z[2] * x[0] - z[0] * x[2];
    y[2] = z[0] * x[1] - z[1] * x[0];
}

bool place_aligned(const ROUTE_port& p) {
    double m = 0, u[3];
    return p.has_alignment && VEC3_unitize(p.alignment, MTX_length_tolerance, &m, u);
}

}  // namespace

// --- Loading parts -------------------------------------------------------------------------

int ROUTE_load_part_by_name(const char* name, const char* second, tag_t* part) {
    place_out(part);
    if (!name) ERROR_raise("route_part", __LINE__, ROUTE_ERR_null_part_name, "no part name given");
    CharxMap want;
    TRX::Routing::RouteCharacteristicValue v;
    v.type = ZY_EPLIB_CHARX_TYPE_STRING;
    v.s = name;
    want.emplace(TRX::UString::FromUtf8(ROUTE_charx_part_name), v);
    if (second) {
        v.s = second;
        want.emplace(TRX::UString::FromUtf8(ROUTE_charx_member_name), v);
    }
    *part = place_load_entry(place_find_entry(want));
    return 0;
}

int ROUTE_LoadPartByCharx(const CharxMap& map, tag_t* part) {
    place_out(part);
    *part = place_load_entry(place_find_entry(map));
    return 0;
}

int ROUTE_set_part_in_stock(tag_t part, bool in_stock) {
    if (!place_is_part(part)) {
        if (!part) ERROR_raise("route_part", __LINE__, ROUTE_ERR_bad_value, "no part given");
        if (!TAG_ask_pointer_of_tag(part)) TRX::OM::ThrowDeletedTagError(part, "class TRX::Part");
        TRX::OM::ThrowBadObjectError(part, "class TRX::Part");
    }
    TRX::Routing::RouteCharacteristicValue v;
    v.type = ZY_EPLIB_CHARX_TYPE_LOGICAL;
    v.l = in_stock;
    CharxMap map;
    map.emplace(TRX::UString::FromUtf8(ROUTE_charx_in_stock), v);
    return ROUTE_SetAllCharx(part, map);
}

bool ROUTE_is_part_occ_route_part(tag_t occ) {
    tag_t part = OCC_is_part_occurrence(occ) ? OCC_ask_prototype_of_occ(occ) : occ;
    if (!part || !place_is_part(part)) return false;
    CharxMap map;
    ROUTE_AskAllCharx(part, 0, map);
    return map.count(TRX::UString::FromUtf8(ROUTE_charx_part_name)) > 0;
}

// --- Placement -----------------------------------------------------------------------------

bool ROUTE_are_ports_compatible(tag_t port1, tag_t port2) {
    const ROUTE_port& a = ROUTE__port(port1);
    const ROUTE_port& b = ROUTE__port(port2);
    if (!place_aligned(a) || !place_aligned(b)) return false;
    CharxMap ca, cb;
    ROUTE_AskAllCharx(port1, 0, ca);
    ROUTE_AskAllCharx(port2, 0, cb);
    for (const auto& e : ca) {
        auto it = cb.find(e.first);
        if (it != cb.end() && !(it->second == e.second)) return false;
    }
    return true;
}

int ROUTE_solve_places(tag_t object, tag_t target, int* count, ROUTE_place_solution_s*** solutions) {
    place_out(count);
    place_out(solutions);
    *count = 0;
    *solutions = nullptr;
    std::vector<tag_t> ports = place_ports_of(object);
    if (!target) ERROR_raise("route_part", __LINE__, ROUTE_ERR_null_port, "no target port given");
    const ROUTE_port& t = ROUTE__port(target);
    const double clock = std::isfinite(t.clock_angle) ? std::fabs(t.clock_angle) : 0;
    const int steps = clock > 1e-9 ? std::max(1, static_cast<int>(std::floor(360.0 / clock + 1e-9))) : 1;
    std::vector<ROUTE_place_solution_s> found;
    for (tag_t p : ports) {
        if (p == target || !ROUTE_are_ports_compatible(p, target)) continue;
        const ROUTE_port& port = ROUTE__port(p);
        double fx[3], fy[3];
        place_frame(port, false, 0, fx, fy);
        for (int k = 0; k < steps; ++k) {
            ROUTE_place_solution_s s{};
            s.part_port = p;
            s.target_port = target;
            s.clock_step = k;
            s.clock_angle = k * clock;
            double tx[3], ty[3];
            place_frame(t, true, s.clock_angle * M_PI / 180.0, tx, ty);
            MTX4_s m;
            const TRX::Math::Point3 from{port.position[0], port.position[1], port.position[2]};
            const TRX::Math::Point3 to{t.position[0], t.position[1], t.position[2]};
            if (MTX4_csys_to_csys(from, {fx[0], fx[1], fx[2]}, {fy[0], fy[1], fy[2]}, to, {tx[0], tx[1], tx[2]},
                                  {ty[0], ty[1], ty[2]}, &m) != 0)
                continue;
            std::memcpy(s.transform, m.m, sizeof s.transform);
            found.push_back(s);
        }
    }
    if (found.empty()) return 0;
    auto** out = static_cast<ROUTE_place_solution_s**>(SM_alloc(found.size() * sizeof(ROUTE_place_solution_s*)));
    for (size_t i = 0; i < found.size(); ++i) {
        out[i] = static_cast<ROUTE_place_solution_s*>(SM_alloc(sizeof(ROUTE_place_solution_s)));
        *out[i] = found[i];
    }
    *count = static_cast<int>(found.size());
    *solutions = out;
    return 0;
}

int ROUTE_free_places(int count, ROUTE_place_solution_s** solutions) {
    if (!solutions) return 0;
    size_t bytes = 0;
    if (count < 0 || !SM_ask_block_size(solutions, &bytes) || bytes != size_t(count) * sizeof(*solutions))
        ERROR_raise("route_part", __LINE__, ROUTE_ERR_no_object, "not an array of placements the host handed out");
    for (int i = 0; i < count; ++i)
        if (!solutions[i] || !SM_ask_block_size(solutions[i], &bytes) || bytes != sizeof(ROUTE_place_solution_s))
            ERROR_raise("route_part", __LINE__, ROUTE_ERR_no_object, "placement %d is not one the host handed out", i);
    for (int i = 0; i < count; ++i) SM_free(solutions[i]);
    SM_free(solutions);
    return 0;
}

void OCC_transform_from_4x4(const double transform[4][4], double out[12]) {
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) out[r * 3 + c] = transform[r][c];
    for (int r = 0; r < 3; ++r) out[9 + r] = transform[r][3];
}

// --- Built-in paths ------------------------------------------------------------------------

namespace TRX {
namespace Routing {

std::vector<tag_t> BuiltInPath::Objects() const {
    std::vector<tag_t> out;
    for (tag_t t : objects)
        if (TAG_ask_pointer_of_tag(t)) out.push_back(t);
    return out;
}

void BuiltInPath::SetObjects(const std::vector<tag_t>& list) {
    for (tag_t t : list) {
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
        if (!o || o->OwningPart() != OwningPart() || o == this)
            ERROR_raise("route_part", __LINE__, ROUTE_ERR_bad_value, "tag %u is no object of the path's part", t);
    }
    OM_note_modify(this);
    objects = list;
}

BuiltInPath* BuiltInPathFactory::Object(tag_t owner, const std::vector<tag_t>& objects, const char* name) {
    tag_t part = 0;
    if (!owner) {
        part = ROUTE__work_part();
    } else {
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(owner);
        if (!o) TRX::OM::ThrowDeletedTagError(owner, "class TRX::OM::Object");
        part = place_is_part(owner) ? owner : o->OwningPart();
    }
    // The checks first: nothing is made for objects of another part.
    for (tag_t t : objects) {
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
        if (!o || o->OwningPart() != part)
            ERROR_raise("route_part", __LINE__, ROUTE_ERR_bad_value, "tag %u is no object of the path's part", t);
    }
    auto* path = OM_create<BuiltInPath>(part);
    path->name = name ? name : "";
    path->objects = objects;
    return path;
}

}  // namespace Routing
}  // namespace TRX

BuiltInPath& ROUTE__built_in_path(tag_t tag) {
    if (!tag) ERROR_raise("route_part", __LINE__, ROUTE_ERR_null_port, "no built-in path given");
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(tag);
    if (!o) TRX::OM::ThrowDeletedTagError(tag, "class TRX::Routing::BuiltInPath");
    auto* p = OM_cast<BuiltInPath>(o);
    if (!p) TRX::OM::ThrowBadObjectError(tag, "class TRX::Routing::BuiltInPath");
    return *p;
}

int ROUTE_ask_built_in_paths(tag_t part, int* count, tag_t** paths, char*** names) {
    place_out(count);
    place_out(paths);
    place_out(names);
    *count = 0;
    *paths = nullptr;
    *names = nullptr;
    if (!part) part = ROUTE__work_part();
    if (!place_is_part(part)) {
        if (!TAG_ask_pointer_of_tag(part)) TRX::OM::ThrowDeletedTagError(part, "class TRX::Part");
        TRX::OM::ThrowBadObjectError(part, "class TRX::Part");
    }
    std::vector<tag_t> found = ROUTE__part_objects_of(part, BuiltInPath::ThisClassId());
    if (found.empty()) return 0;
    auto** text = static_cast<char**>(SM_alloc(found.size() * sizeof(char*)));
    for (size_t i = 0; i < found.size(); ++i) {
        const std::string& n = ROUTE__built_in_path(found[i]).name;
        text[i] = static_cast<char*>(SM_alloc(n.size() + 1));
        std::memcpy(text[i], n.c_str(), n.size() + 1);
    }
    *paths = ROUTE__copy_out(found, count);
    *names = text;
    return 0;
}

// --- The search path ---------------------------------------------------------------------

void ROUTE_set_part_search_path(unsigned int search_path) {
    if (search_path) DIRPATH_ask_dir_count(search_path);  // raises for no list
    place_state().search_path = search_path;
}

unsigned int ROUTE_ask_part_search_path() { return place_state().search_path; }

std::string ROUTE_find_part_in_path(const char* name) {
    ROUTE__check_data_name(name, "part file");
    std::string path = ENV_find_in_folders(place_folders(), name, ROUTE_data_name_max);
    if (path.empty())
        ERROR_raise("route_part", __LINE__, ROUTE_ERR_no_data_file, "part file %s is not in the search path", name);
    return path;
}

// --- Matching --------------------------------------------------------------------------------

int ROUTE_MatchCharxInPlib(const char* plib, const CharxMap& want, std::list<CharxMap>& list) {
    for (const ROUTE_plib_entry& e : ROUTE_plib_named(plib).entries)
        if (e.kind == "part" && ROUTE_plib_entry_holds(e, want)) list.push_back(e.charx);
    return 0;
}

int ROUTE_free_charx_array(int count, ZY_EPLIB_part_lib_part_s* parts) {
    if (!parts) return 0;
    if (count < 0) ERROR_raise("route_part", __LINE__, ROUTE_ERR_bad_value, "part count %d", count);
    for (int i = 0; i < count; ++i) ROUTE_free_charx_array(parts[i].num_charx, parts[i].charx);
    SM_free(parts);
    return 0;
}

// --- Storage ---------------------------------------------------------------------------------

namespace {
constexpr int32_t place_store_version = 1;
void place_write_path(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& p = static_cast<const BuiltInPath&>(o);
    out.PutI32(place_store_version);
    out.PutString(p.method_class);
    out.PutString(p.name);
    ROUTE__put_tags(out, p.Objects());
}
std::unique_ptr<TRX::OM::Object> place_read_path(PART_STORE::Reader& in) {
    std::unique_ptr<BuiltInPath> p(new BuiltInPath);
    int32_t v = in.GetI32();
    if (v < 1) ERROR_raise("route_part", __LINE__, 641012, "malformed built-in path");
    if (v > place_store_version) throw PART_STORE::Refused{641014};
    p->method_class = in.GetString();
    p->name = in.GetString();
    ROUTE__get_pids(in, p->pids);
    return p;
}
void place_resolve_path(TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
    auto& p = static_cast<BuiltInPath&>(o);
    p.objects = ROUTE__tags_of(p.pids, pids);
}
const bool place_store_registered = [] {
    PART_STORE::RegisterClass("BuiltInPath", place_write_path, place_read_path, place_resolve_path);
    return true;
}();
}  // namespace

bool HOST_TEST_set_port_clock(uint32_t port, double degrees) {
    auto* p = OM_cast<ROUTE_port>(TAG_ask_pointer_of_tag(port));
    if (!p) return false;
    OM_note_modify(p);
    p->clock_angle = degrees;
    return true;
}
