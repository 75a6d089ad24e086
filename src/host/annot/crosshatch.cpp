// Crosshatching and area fill (crosshatch.h).
#include "host/annot/crosshatch.h"
#include "host/disp/line_fonts.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "host/annot/annot_assoc.h"
#include "host/csys/csys.h"
#include "host/curve/curve.h"
#include "host/display/display.h"
#include "host/display/view_camera.h"
#include "host/display/view_store.h"
#include "host/drafting/drafting.h"
#include "host/error/error.h"
#include "host/kernel/section.h"
#include "host/part/part.h"
#include "host/part/part_store.h"
#include "host/reset.h"
#include "host/rm/rm.h"
#include "host/rtenv/rtenv.h"

using TRX::ANNOT::Annotation;
using TRX::ANNOT::HatchBoundary;

namespace {

constexpr int kHatchStatusCodes[10] = {0,       1175001, 1175018, 1175027, 1175028,
                                       1175008, 1175029, 1175056, 1175058, 1175053};
constexpr double kChainTolerance = 1e-6;  // chain ends meet within it

// Positions in a crosshatch's parameter arrays (crosshatch.h).
constexpr int kIntRecord = 0;
constexpr int kIntDefinition = 9;
constexpr int kIntMaterialLength = 29;
constexpr int kIntMaterial = 30;
constexpr int kIntFamilyCount = 38;
constexpr int kIntCount = 39;
constexpr int kRealFamilies = 13;
// An area fill's.
constexpr int kFillMaterial = 0;
constexpr int kFillScale = 0, kFillAngle = 1, kFillExtra = 2;

struct HatchRefusal {
    int status;
};

[[noreturn]] void refuse(int status) { throw HatchRefusal{status}; }

bool alive(tag_t t) { return t != 0 && TAG_ask_pointer_of_tag(t) != nullptr; }

bool is_point(tag_t t) { return RM_ask_entity_type(t) == CURVE_point_type; }

Annotation* fill_of(tag_t tag, int subtype) {
    Annotation* a = ANN__annotation_of_tag(tag);
    if (a->type != ANN_drafting_type || a->subtype != subtype)
        ERROR_raise("crosshatch", __LINE__, ANN_ERR_not_an_annotation, "tag %u is not a fill of subtype %d", tag,
                    subtype);
    return a;
}

bool is_fill(tag_t t, int subtype) {
    if (!alive(t)) return false;
    const Annotation* a = OM_cast<Annotation>(TAG_ask_pointer_of_tag(t));
    return a && a->type == ANN_drafting_type && a->subtype == subtype;
}

// --- Boundaries as stored objects ---------------------------------------------

constexpr int32_t kHatchBoundaryVersion = 1;

const HatchBoundary* boundary_of(tag_t tag) {
    const HatchBoundary* b = OM_cast<HatchBoundary>(TAG_ask_pointer_of_tag(tag));
    if (!b) ERROR_raise("crosshatch", __LINE__, ERROR_bad_argument_code, "tag %u is not a boundary", tag);
    return b;
}

void boundary_write(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& b = static_cast<const HatchBoundary&>(o);
    out.PutI32(kHatchBoundaryVersion);
    out.PutI32(static_cast<int32_t>(b.members.size()));
    for (const ANN_object_ref& r : b.members) ANN_put_ref(out, r);
}

std::unique_ptr<TRX::OM::Object> boundary_read(PART_STORE::Reader& in) {
    std::unique_ptr<HatchBoundary> b(new HatchBoundary);
    if (in.GetI32() != kHatchBoundaryVersion) throw std::runtime_error("unknown boundary version");
    int32_t n = in.GetI32();
    if (n < 1 || n > ANN_XHATCH_max_curves) throw std::runtime_error("a boundary with a bad curve count");
    for (int32_t i = 0; i < n; ++i) b->members.push_back(ANN_get_ref(in));
    return b;
}

void boundary_resolve(TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
    for (auto& r : static_cast<HatchBoundary&>(o).members) ANN_resolve_loaded_ref(r, pids);
}

const bool boundary_registered =
    (PART_STORE::RegisterClass("HatchBoundary", boundary_write, boundary_read, boundary_resolve), true);

// --- Regions --------------------------------------------------------------------

// A region ready to be made: its chains, view and plane.
struct Region {
    tag_t part = 0;
    tag_t view = 0;
    double rows[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    std::vector<std::vector<tag_t>> chains;
};

// The checks of a new region, in the order of its statuses.
Region region_of(const std::vector<ANN_XHATCH_bound>& bounds, tag_t view) {
    Region r;
    r.part = CONTEXT_ask_work_part();
    if (bounds.empty()) refuse(ANN_HATCH_bad_parameter);
    long total = 0;
    for (const ANN_XHATCH_bound& b : bounds) {
        if (b.count < 1 || !b.objects) refuse(ANN_HATCH_bad_parameter);
        total += b.count;
    }
    if (total > ANN_XHATCH_max_curves) refuse(ANN_HATCH_too_many);
    if (view != 0 && (!alive(view) || RM_ask_entity_type(view) != VIEW_entity_type)) refuse(ANN_HATCH_bad_parameter);
    if (view == 0 && DWG_ask_display_state() == 2) refuse(ANN_HATCH_drawing_active);
    for (const ANN_XHATCH_bound& b : bounds) {
        std::vector<tag_t> chain;
        for (int i = 0; i < b.count; ++i) {
            const tag_t t = b.objects[i];
            if (!alive(t) || TAG_ask_pointer_of_tag(t)->OwningPart() != r.part) refuse(ANN_HATCH_bad_object);
            if (is_point(t)) {
                if (i == 0) refuse(ANN_HATCH_first_point);
                if (i + 1 < b.count && alive(b.objects[i + 1]) && is_point(b.objects[i + 1]))
                    refuse(ANN_HATCH_two_points);
                refuse(ANN_HATCH_cannot_create);
            }
            if (!CURVE_has_kernel_curve(t)) refuse(ANN_HATCH_bad_object);
            chain.push_back(t);
        }
        r.chains.push_back(std::move(chain));
    }
    r.view = view != 0 ? view : DSS_VIEW_ask_work_view();
    if (r.view != 0) DSS_VIEW_ask_3x3(r.view, r.rows);
    if (view == 0) r.view = 0;
    return r;
}

// The hatch lines of the chains (as they resolve now) in the plane of
// `rows`, family after family: raises the kernel's failure.
std::vector<double> region_lines(const std::vector<std::vector<tag_t>>& chains, const double rows[9],
                                 const std::vector<ANN_hatch_family>& families) {
    std::vector<std::vector<KN::Curve>> curves;
    for (const auto& chain : chains) {
        curves.emplace_back();
        for (tag_t t : chain) curves.back().push_back(CURVE_ask_kernel_curve(t));
    }
    std::vector<double> out;
    for (const ANN_hatch_family& f : families) {
        std::vector<double> s = KN::hatch_region(curves, rows, f.angle, f.spacing, f.offset, kChainTolerance);
        out.insert(out.end(), s.begin(), s.end());
    }
    return out;
}

// The shape of the lines: one line block (kind 4) per segment.  False when
// there are more than the layer holds.
bool lines_to_blocks(const std::vector<double>& seg, std::vector<ANN_line_block>* out) {
    if (seg.size() / 4 > static_cast<size_t>(ANN_max_blocks)) return false;
    out->clear();
    for (size_t i = 0; i + 3 < seg.size(); i += 4) {
        ANN_line_block b;
        b.number = static_cast<int>(out->size()) + 1;
        b.group_key = b.number;
        b.kind = 4;
        const double s6[6] = {seg[i], seg[i + 1], 0, seg[i + 2], seg[i + 3], 0};
        std::memcpy(b.segment, s6, sizeof s6);
        out->push_back(b);
    }
    return true;
}

// The families an area fill draws: its pattern turned by the angle and
// spaced by the scale.
std::vector<ANN_hatch_family> fill_families(int material, double scale, double angle) {
    std::vector<ANN_hatch_family> out = ANN_FILL_pattern(material);
    for (ANN_hatch_family& f : out) {
        f.angle += angle;
        f.spacing *= scale;
        f.offset *= scale;
    }
    return out;
}

std::vector<ANN_hatch_family> crosshatch_families(const Annotation& a) {
    std::vector<ANN_hatch_family> out;
    if (a.int_params.size() < size_t(kIntCount)) return out;
    const int n = a.int_params[kIntFamilyCount];
    for (int k = 0; k < n && size_t(kRealFamilies + 3 * k + 2) < a.real_params.size(); ++k) {
        const double* r = &a.real_params[size_t(kRealFamilies + 3 * k)];
        out.push_back({r[0], r[1], r[2]});
    }
    return out;
}

std::vector<ANN_hatch_family> families_of(const Annotation& a) {
    if (a.subtype == ANN_subtype_crosshatch) return crosshatch_families(a);
    if (a.subtype == ANN_subtype_area_fill && !a.int_params.empty() && a.real_params.size() >= 3)
        return fill_families(a.int_params[kFillMaterial], a.real_params[kFillScale], a.real_params[kFillAngle]);
    return {};
}

void put_material(Annotation& a, const std::string& name) {
    const std::string m = name.substr(0, ANN_hatch_name_max);
    a.int_params[kIntMaterialLength] = static_cast<int>(m.size());
    for (int w = 0; w < 8; ++w) {
        uint32_t word = 0;
        for (int k = 0; k < 4; ++k) {
            size_t i = size_t(w * 4 + k);
            if (i < m.size()) word |= uint32_t(static_cast<unsigned char>(m[i])) << (8 * k);
        }
        a.int_params[size_t(kIntMaterial + w)] = static_cast<int>(word);
    }
}

std::string get_material(const Annotation& a) {
    if (a.int_params.size() < size_t(kIntCount)) return "";
    int n = std::clamp(a.int_params[kIntMaterialLength], 0, ANN_hatch_name_max);
    std::string m;
    for (int i = 0; i < n; ++i)
        m += static_cast<char>((static_cast<uint32_t>(a.int_params[size_t(kIntMaterial + i / 4)]) >> (8 * (i % 4))) &
                               0xFF);
    return m;
}

// A new fill of the region: boundaries made, the fill made with them as
// associations and with their curves as dependencies (at most 1024, what
// the layer holds).
tag_t make_fill(const Region& r, Annotation& a, const std::vector<double>& segments, const double origin[3]) {
    if (!lines_to_blocks(segments, &a.lines)) refuse(ANN_HATCH_cannot_create);
    a.type = ANN_drafting_type;
    if (r.view) a.view = ANN_make_ref(r.view);
    if (origin) std::memcpy(a.origin, origin, sizeof a.origin);
    auto depend = [&](tag_t t) {
        ANN_object_ref ref = ANN_make_ref(t);
        for (const ANN_object_ref& d : a.dependencies)
            if (ANN_same_ref(d, ref)) return;
        a.dependencies.push_back(ref);
    };
    for (const auto& chain : r.chains) {
        HatchBoundary data;
        for (tag_t t : chain) data.members.push_back(ANN_make_ref(t));
        const tag_t b = OM_create<HatchBoundary>(r.part, data)->Tag();
        ANN_association as;
        ANN_ASSOC_init_assoc_object(&as.data);
        as.data.object = b;
        as.data.view = r.view;
        as.object = ANN_make_ref(b);
        if (r.view) as.view = ANN_make_ref(r.view);
        a.associations.push_back(as);
        for (tag_t t : chain) depend(t);
    }
    return ANN_create(r.part, a, r.rows);
}

// The status of a creation: refusals, the kernel's failures (a chain that
// does not close), and host failures.
template <class F>
int hatch_status(F f) {
    try {
        f();
        return ANN_HATCH_ok;
    } catch (const HatchRefusal& h) {
        return h.status;
    } catch (const TRX::Error::Exception& e) {
        const int c = e.askCode();
        if (c == KN_ERR_degenerate || c == KN_ERR_bad_parameter) return ANN_HATCH_cannot_create;
        if (c == CURVE_ERR_not_a_curve) return ANN_HATCH_bad_object;
        throw;
    }
}

// The families of a material of a crosshatch file of the drafting-data
// folders: a status 7 or 8 refusal.
std::vector<ANN_hatch_family> material_families(const std::string& file, const std::string& material) {
    const std::string path = ANN_resolve_data_file(file);
    if (path.empty()) refuse(ANN_HATCH_no_file);
    std::vector<ANN_hatch_material> all;
    try {
        all = k25h7b(path);
    } catch (const TRX::Error::Exception&) {
        refuse(ANN_HATCH_no_file);
    }
    for (const ANN_hatch_material& m : all)
        if (m.name == material) return m.families;
    refuse(ANN_HATCH_no_material);
}

std::vector<ANN_XHATCH_bound> bounds_of(int n, const int counts[], const tag_t objects[]) {
    std::vector<ANN_XHATCH_bound> out;
    long at = 0;
    for (int i = 0; i < n; ++i) {
        out.push_back({objects ? objects + at : nullptr, counts[i]});
        at += std::max(counts[i], 0);
    }
    return out;
}

// A crosshatch of the families, with the parameter record of the settings.
tag_t make_crosshatch(const Region& r, const std::vector<ANN_hatch_family>& sheet_families, const std::string& material,
                      const ANN_settings& sheet_settings, const double origin[3]) {
    if (sheet_families.empty() || sheet_families.size() > size_t(ANN_hatch_max_families)) refuse(ANN_HATCH_bad_parameter);
    // Spacings are sheet sizes: in the view's units they are as far apart
    // as its scale asks for.
    const double size = ANN_ask_size_factor(r.view);
    const ANN_settings s = ANN_scaled_settings(sheet_settings, size);
    std::vector<ANN_hatch_family> families = sheet_families;
    for (ANN_hatch_family& f : families) {
        f.spacing *= size;
        f.offset *= size;
    }
    std::vector<double> segments = region_lines(r.chains, r.rows, families);
    Annotation a;
    a.subtype = ANN_subtype_crosshatch;
    a.int_params.assign(kIntCount, 0);
    a.real_params.assign(size_t(kRealFamilies + 3 * families.size()), 0.0);
    const int ints[9] = {5, s.ints[ANN_SLOT_hatch_width], 1, s.ints[ANN_SLOT_hatch_color], 0, 1, 0, 0, 0};
    std::copy(ints, ints + 9, a.int_params.begin() + kIntRecord);
    a.int_params[kIntDefinition] = 1;
    const double d = s.reals[ANN_RSLOT_hatch_distance];
    const double reals[13] = {d, d, s.reals[ANN_RSLOT_hatch_second], 0, 0, d, 0, 0, 0,
                              s.reals[ANN_RSLOT_hatch_tolerance], 0, 0, 0};
    std::copy(reals, reals + 13, a.real_params.begin());
    put_material(a, material);
    a.int_params[kIntFamilyCount] = static_cast<int>(families.size());
    for (size_t k = 0; k < families.size(); ++k) {
        a.real_params[kRealFamilies + 3 * k] = families[k].angle;
        a.real_params[kRealFamilies + 3 * k + 1] = families[k].spacing;
        a.real_params[kRealFamilies + 3 * k + 2] = families[k].offset;
    }
    return make_fill(r, a, segments, origin);
}

// The re-measure of crosshatches and fills: each boundary's curves as they
// are now, hatched again; false when a boundary or one of its curves is
// gone or no longer closes.  A crosshatch without boundaries (a section
// view's) is left as it is.
bool fill_remeasure(tag_t annotation) {
    Annotation* a = ANN__annotation_of_tag(annotation);
    if (a->associations.empty()) return true;
    std::vector<std::vector<tag_t>> chains;
    for (const ANN_association& as : a->associations) {
        const tag_t b = ANN_resolve_ref(a->OwningPart(), as.object);
        if (!alive(b) || !OM_cast<HatchBoundary>(TAG_ask_pointer_of_tag(b))) return false;
        std::vector<tag_t> chain = ANN_BNDRY_ask_members(b);
        for (tag_t t : chain)
            if (!alive(t)) return false;
        chains.push_back(std::move(chain));
    }
    double rows[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    if (a->matrix) ES_ask_elements_of_matrix(a->matrix, rows);
    std::vector<ANN_line_block> blocks;
    const std::vector<ANN_hatch_family> families = families_of(*a);
    if (!families.empty() && !lines_to_blocks(region_lines(chains, rows, families), &blocks)) return false;
    OM_note_modify(a);
    a->lines = std::move(blocks);
    return true;
}

const bool fill_registered = [] {
    ANNOT_register_remeasure(ANN_drafting_type, ANN_subtype_crosshatch, fill_remeasure);
    ANNOT_register_remeasure(ANN_drafting_type, ANN_subtype_area_fill, fill_remeasure);
    ANNOT_register_remeasure(ANN_drafting_type, ANN_subtype_solid_fill, fill_remeasure);
    return true;
}();

// The fills made by count arguments: the drafting codes of the counts.
tag_t fill_create(int subtype, int num_boundaries, const int counts[], const tag_t objects[], tag_t view) {
    HOST__check_fault(subtype == ANN_subtype_area_fill ? "DRF_create_areafill" : "ANN_FILL_create_solid");
    if (num_boundaries < 1 || !counts)
        ERROR_raise("crosshatch", __LINE__, 1175024, "There is an invalid number of bounds.");
    long total = 0;
    for (int i = 0; i < num_boundaries; ++i) total += counts[i];
    if (total < 1 || !objects) ERROR_raise("crosshatch", __LINE__, 1175025, "There is an invalid number of objects.");
    if (total > ANN_XHATCH_max_curves)
        ERROR_raise("crosshatch", __LINE__, 1175029, "The maximum boundary limit is exceeded.");
    tag_t made = 0;
    const int status = hatch_status([&] {
        Region r = region_of(bounds_of(num_boundaries, counts, objects), view);
        const ANN_settings s = ANN_ask_settings(r.part);
        Annotation a;
        a.subtype = subtype;
        std::vector<double> segments;
        if (subtype == ANN_subtype_area_fill) {
            const int material = std::clamp(s.ints[ANN_SLOT_area_fill_material], 1, 9);
            const double scale = s.reals[ANN_RSLOT_area_fill_scale] > 0 ? s.reals[ANN_RSLOT_area_fill_scale] : 1.0;
            a.int_params = {material};
            a.real_params = {scale, 0.0, s.reals[ANN_RSLOT_area_fill_third]};
            segments = region_lines(r.chains, r.rows, fill_families(material, scale, 0.0));
        } else {
            // A solid fill has no lines, but its boundaries must close.
            region_lines(r.chains, r.rows, {{0.0, 1e9, 0.0}});
        }
        made = make_fill(r, a, segments, nullptr);
    });
    if (status != 0) ERROR_raise("crosshatch", __LINE__, ANN_XHATCH_code_of_status(status), "The fill is invalid.");
    return made;
}

// --- The current crosshatch state and its files ------------------------------------

ANN_XHATCH_state_s g_state;
std::vector<std::string> g_open_files;  // fm1010's open files, by handle - 1 ("" closed)

void state_reset() {
    g_state = ANN_XHATCH_state_s{};
    g_open_files.clear();
}
void state_left(std::vector<std::string>* out) {
    for (const std::string& f : g_open_files)
        if (!f.empty()) out->push_back("a crosshatch file left open");
}
const HOST_reset_registration state_registration{{"crosshatch state", HOST_RESET_service, state_left, state_reset}};

int expand(const std::string& name, int file_type, bool search, std::string* full) {
    full->clear();
    if (file_type != 99 || name.empty()) return 1;
    std::vector<std::string> dirs = ANN_drafting_data_folders();
    if (!search && dirs.size() > 1) dirs.resize(1);
    *full = ENV_find_in_folders(dirs, name, 255);
    return full->empty() ? 1 : 0;
}

const std::string& open_text(int handle) {
    if (handle < 1 || size_t(handle) > g_open_files.size() || g_open_files[size_t(handle - 1)].empty())
        ERROR_raise("crosshatch", __LINE__, ERROR_bad_argument_code, "crosshatch file %d is not open", handle);
    return g_open_files[size_t(handle - 1)];
}

}  // namespace

// --- Exported services ---------------------------------------------------------

int es1420(tag_t boundary) { return static_cast<int>(boundary_of(boundary)->members.size()); }

std::vector<tag_t> ANN_BNDRY_ask_members(tag_t boundary) {
    const HatchBoundary* b = boundary_of(boundary);
    std::vector<tag_t> out;
    for (const ANN_object_ref& r : b->members) out.push_back(ANN_resolve_ref(b->OwningPart(), r));
    return out;
}

int ANN_XHATCH_code_of_status(int status) {
    return status >= 0 && status <= 9 ? kHatchStatusCodes[status] : kHatchStatusCodes[1];
}

int ANN_XHATCH_status_of_code(int code) {
    for (int s = 0; s <= 9; ++s)
        if (kHatchStatusCodes[s] == code) return s;
    return 1;
}

int ANN_XHATCH_create(const std::vector<ANN_XHATCH_bound>& bounds, tag_t view, const double origin[3],
                      tag_t* crosshatch) {
    *crosshatch = 0;
    if (int injected = HOST__fault_code("ANN_XHATCH_create")) return injected;
    return hatch_status([&] {
        Region r = region_of(bounds, view);
        const ANN_settings s = ANN_ask_settings(r.part);
        *crosshatch = make_crosshatch(r, material_families(s.hatch_file, s.hatch_material), s.hatch_material, s,
                                      origin);
    });
}

void k25p08(const int* num_boundaries, const int counts[], const tag_t objects[], const tag_t* view,
            tag_t* crosshatch, int* status) {
    if (!status) return;
    if (crosshatch) *crosshatch = 0;
    if (!num_boundaries || !counts || !crosshatch) {
        *status = ANN_HATCH_bad_parameter;
        return;
    }
    if (int injected = HOST__fault_code("k25p08")) {
        *status = injected;
        return;
    }
    long total = 0;
    for (int i = 0; i < *num_boundaries; ++i) total += counts[i];
    if (total > ANN_XHATCH_max_curves) {
        *status = ANN_HATCH_too_many;
        return;
    }
    *status = hatch_status([&] {
        Region r = region_of(bounds_of(*num_boundaries, counts, objects), view ? *view : 0);
        ANN_XHATCH_state_s& st = ANN_XHATCH_state();
        if (st.families.empty()) {
            // Nothing selected yet: the default file's first material.
            std::string full;
            int h = 0;
            if (l2002a("xhatch.chx", 99, &full) != 0 || fm1010(full, 1, 99, &h) != 0) refuse(ANN_HATCH_no_file);
            ANN_XHATCH_state_s next = st;
            next.file = full.substr(0, 256);
            const int read = ANN_XHATCH_read_first(h, &next);
            fm1400(h);
            if (read != 0) refuse(ANN_HATCH_no_material);
            st = next;
        }
        *crosshatch = make_crosshatch(r, st.families, st.material, ANN_ask_settings(r.part), nullptr);
    });
}

tag_t DRF_create_areafill(int num_boundaries, const int counts[], const tag_t objects[], tag_t view) {
    return fill_create(ANN_subtype_area_fill, num_boundaries, counts, objects, view);
}

tag_t ANN_FILL_create_solid(int num_boundaries, const int counts[], const tag_t objects[], tag_t view) {
    return fill_create(ANN_subtype_solid_fill, num_boundaries, counts, objects, view);
}

const std::vector<ANN_hatch_family>& ANN_FILL_pattern(int material) {
    static const std::vector<ANN_hatch_family> patterns[9] = {
        {{45, 3, 0}},                      // 1 lines at 45 degrees
        {{45, 3, 0}, {135, 3, 0}},         // 2 crossed at 45 and 135
        {{0, 3, 0}},                       // 3 horizontal lines
        {{90, 3, 0}},                      // 4 vertical lines
        {{0, 3, 0}, {90, 3, 0}},           // 5 a square grid
        {{45, 1.5, 0}},                    // 6 close lines at 45
        {{45, 6, 0}},                      // 7 wide lines at 45
        {{30, 3, 0}, {150, 3, 0}},         // 8 crossed at 30 and 150
        {{45, 3, 0}, {45, 3, 1}},          // 9 paired lines at 45
    };
    static const std::vector<ANN_hatch_family> none;
    return material >= 1 && material <= 9 ? patterns[material - 1] : none;
}

void ANN_FILL_ask_parameters(tag_t area_fill, int* material, double* scale, double* angle, double* extra) {
    const Annotation* a = fill_of(area_fill, ANN_subtype_area_fill);
    *material = a->int_params.empty() ? 1 : a->int_params[kFillMaterial];
    *scale = a->real_params.size() > 0 ? a->real_params[kFillScale] : 1.0;
    *angle = a->real_params.size() > 1 ? a->real_params[kFillAngle] : 0.0;
    *extra = a->real_params.size() > 2 ? a->real_params[kFillExtra] : 0.0;
}

void ANN_FILL_set_parameters(tag_t area_fill, int material, double scale, double angle, double extra) {
    HOST__check_fault("ANN_FILL_set_parameters");
    Annotation* a = fill_of(area_fill, ANN_subtype_area_fill);
    if (material < 1 || material > 9 || !(scale > 0) || !std::isfinite(scale) || !std::isfinite(angle) ||
        !std::isfinite(extra))
        ERROR_raise("crosshatch", __LINE__, 1175001, "bad area fill parameters");
    OM_note_modify(a);
    a->int_params.assign(1, material);
    a->real_params = {scale, angle, extra};
    // Drawn again now, the retention switch applying to a boundary gone.
    ANNOT_remeasure(area_fill);
}

bool DRF_AID_is_crosshatch(tag_t object) { return is_fill(object, ANN_subtype_crosshatch); }
bool DRF_AID_is_area_fill(tag_t object) { return is_fill(object, ANN_subtype_area_fill); }
bool DRF_AID_is_solid_fill(tag_t object) { return is_fill(object, ANN_subtype_solid_fill); }

void ANN_XHATCH_ask_parameter_data(tag_t fill, ANN_XHATCH_parameters* out) {
    *out = ANN_XHATCH_parameters{};
    const Annotation* a = ANN__annotation_of_tag(fill);
    if (a->type != ANN_drafting_type ||
        (a->subtype != ANN_subtype_crosshatch && a->subtype != ANN_subtype_solid_fill))
        ERROR_raise("crosshatch", __LINE__, ANN_ERR_not_an_annotation, "tag %u is no crosshatch", fill);
    if (a->subtype != ANN_subtype_crosshatch || a->int_params.size() < size_t(kIntCount)) return;
    out->material = get_material(*a);
    std::copy(a->int_params.begin() + kIntRecord, a->int_params.begin() + kIntRecord + 9, out->ints);
    for (int i = 0; i < 13 && size_t(i) < a->real_params.size(); ++i) out->reals[i] = a->real_params[size_t(i)];
}

void ANN_XHATCH_write_line_to_db(tag_t crosshatch, int line, int width, int n, const double* points) {
    Annotation* a = fill_of(crosshatch, ANN_subtype_crosshatch);
    if (n < 2 || !points || n - 1 > ANN_max_blocks)
        ERROR_raise("crosshatch", __LINE__, 1175001, "a hatch line needs 2 to %d points", ANN_max_blocks + 1);
    for (int i = 0; i < 3 * n; ++i)
        if (!std::isfinite(points[i])) ERROR_raise("crosshatch", __LINE__, 1175001, "a hatch point is not finite");
    (void)width;
    OM_note_modify(a);
    a->lines.clear();
    for (int i = 0; i + 1 < n; ++i) {
        ANN_line_block b;
        b.number = line;
        b.group_key = line;
        b.kind = 4;
        double s[6];
        ANN_map_point_from_abs_to_ann(crosshatch, points + 3 * i, s);
        ANN_map_point_from_abs_to_ann(crosshatch, points + 3 * i + 3, s + 3);
        std::memcpy(b.segment, s, sizeof s);
        a->lines.push_back(b);
    }
}

void ANN_XHATCH_add_parameter_record(tag_t crosshatch, const ANN_XHATCH_parameters& record) {
    Annotation* a = fill_of(crosshatch, ANN_subtype_crosshatch);
    OM_note_modify(a);
    a->int_params.resize(kIntCount, 0);
    if (a->real_params.size() < size_t(kRealFamilies)) a->real_params.resize(kRealFamilies, 0.0);
    std::copy(record.ints, record.ints + 9, a->int_params.begin() + kIntRecord);
    std::copy(record.reals, record.reals + 13, a->real_params.begin());
    put_material(*a, record.material);
}

void ANN_XHATCH_add_crosshatch_definition_data(tag_t crosshatch, int index, int count, const int data[20]) {
    Annotation* a = fill_of(crosshatch, ANN_subtype_crosshatch);
    if (index != 0 || count != 1 || !data) ERROR_raise("crosshatch", __LINE__, 1175001, "one definition entry, at 0");
    OM_note_modify(a);
    a->int_params.resize(kIntCount, 0);
    std::copy(data, data + 20, a->int_params.begin() + kIntDefinition);
}

ANN_XHATCH_state_s& ANN_XHATCH_state() { return g_state; }

int l2002(const std::string& name, int file_type, std::string* full) { return expand(name, file_type, false, full); }
int l2002a(const std::string& name, int file_type, std::string* full) { return expand(name, file_type, true, full); }

int fm1010(const std::string& full, int access, int file_type, int* handle) {
    *handle = 0;
    if (access != 1 || file_type != 99) return 1;
    struct stat st {};
    if (::stat(full.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > (1 << 20)) return 1;
    std::ifstream f(full, std::ios::binary);
    f.imbue(std::locale::classic());
    if (!f) return 1;
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << f.rdbuf();
    g_open_files.push_back(text.str().empty() ? std::string("\n") : text.str());
    *handle = static_cast<int>(g_open_files.size());
    return 0;
}

void fm1400(int handle) {
    if (handle >= 1 && size_t(handle) <= g_open_files.size()) g_open_files[size_t(handle - 1)].clear();
    while (!g_open_files.empty() && g_open_files.back().empty()) g_open_files.pop_back();
}

int ANN_XHATCH_read_first(int handle, ANN_XHATCH_state_s* state) {
    std::vector<ANN_hatch_material> all;
    try {
        all = ANN_parse_hatch(open_text(handle), 1);
    } catch (const TRX::Error::Exception&) {
        return 2;
    }
    state->material = all.front().name;
    state->families = all.front().families;
    return 0;
}

int ANN_XHATCH_read_material(int handle, const std::string& material, ANN_XHATCH_state_s* state) {
    std::vector<ANN_hatch_material> all;
    try {
        all = ANN_parse_hatch(open_text(handle), 0);
    } catch (const TRX::Error::Exception&) {
        return 2;
    }
    for (const ANN_hatch_material& m : all)
        if (m.name == material) {
            state->material = m.name;
            state->families = m.families;
            return 0;
        }
    return 3;
}

// --- System line fonts -----------------------------------------------------------

const ANN_line_font* ANN_ask_system_line_font(int font) {
    // The session's definitions (lfdcom), as the crosshatch readers take them.
    static ANN_line_font fonts[ANN_line_font_count];
    if (font < 1 || font > ANN_line_font_count) return nullptr;
    const lfdcom_s::font_s& d = lfdcom.fonts[font];
    ANN_line_font& f = fonts[font - 1];
    f.name.assign(d.name, size_t(std::clamp(d.name_length, 0, LFD_name_max)));
    f.segments.clear();
    for (int i = 0; i < std::clamp(d.segment_count, 0, LFD_max_segments); ++i)
        f.segments.push_back({d.segments[i].type, d.segments[i].length, 0});
    return &f;
}
