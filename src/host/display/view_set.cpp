// View sets (view_set.h): standard orientations, members and their views,
// kept in the part file.
#include "host/display/view_set.h"

#include <cctype>
#include <cmath>
#include <stdexcept>
#include <string>

#include "host/csys/csys.h"
#include "host/display/view_ops.h"
#include "host/error/error.h"
#include "host/part/part.h"
#include "host/part/part_store.h"

using TRX::VIEW_set;
using TRX::DISPLAY::View;

namespace {

constexpr int32_t kViewSetPayloadVersion = 1;
constexpr int kViewSetOrientationCode = 1170059;
constexpr int kViewSetBaseCode = 1170060;

// Standard orientations: a name and the direction towards the viewer and to
// the right, made orthonormal as the store's standard views are.
struct ViewSetStandard {
    const char* name;
    double z[3];
    double x[3];
};
const ViewSetStandard kViewSetStandards[VIEW_SET_n_orientations] = {
    {"TOP", {0, 0, 1}, {1, 0, 0}},         {"FRONT", {0, -1, 0}, {1, 0, 0}},  {"RIGHT", {1, 0, 0}, {0, 1, 0}},
    {"BACK", {0, 1, 0}, {-1, 0, 0}},       {"BOTTOM", {0, 0, -1}, {1, 0, 0}}, {"LEFT", {-1, 0, 0}, {0, -1, 0}},
    {"ISO", {1, -1, 1}, {1, 1, 0}},        {"TRI", {0.6, -1, 0.75}, {1, 0.6, 0}},
    {"ISO2", {-1, -1, 1}, {1, -1, 0}},
};

void view_set_check_orientation(int o) {
    if (static_cast<unsigned>(o) >= VIEW_SET_n_orientations)
        ERROR_raise("display", __LINE__, kViewSetOrientationCode, "orientation %d out of range", o);
}

int view_set_index(const VIEW_set& s, int o) {
    for (size_t i = 0; i < s.members.size(); ++i)
        if (s.members[i].orientation == o) return static_cast<int>(i);
    return -1;
}

// rows_out = base_rows * S_b^T * S_o: the base view turned as S_b turns to S_o.
void view_set_turned(const double base_rows[9], int b, int o, double out[9]) {
    double sb[9], so[9], t[9];
    VIEW_SET_standard_rows(b, sb);
    VIEW_SET_standard_rows(o, so);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            t[3 * i + j] = 0;
            for (int k = 0; k < 3; ++k) t[3 * i + j] += sb[3 * k + i] * so[3 * k + j];
        }
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            out[3 * i + j] = 0;
            for (int k = 0; k < 3; ++k) out[3 * i + j] += base_rows[3 * i + k] * t[3 * k + j];
        }
}

// A free view name "<SET>_<ORIENTATION>" (the set's name cut to fit, then
// a number when taken).
std::string view_set_view_name(tag_t part, const std::string& set, int o) {
    std::string suffix = std::string("_") + kViewSetStandards[o].name;
    for (int n = 0;; ++n) {
        std::string tail = n ? suffix + std::to_string(n) : suffix;
        std::string name = set.substr(0, 30 - tail.size()) + tail;
        if (!ES_find_existing_view(part, name.c_str())) return name;
    }
}

void view_set_add_one(VIEW_set* s, int o) {
    if (view_set_index(*s, o) >= 0) return;
    const VIEW_set::Member& base = s->members.front();
    View* bv = VIEW__view_of_tag(base.view);
    double rows[9], turned[9];
    ES_ask_elements_of_matrix(bv->matrix, rows);
    view_set_turned(rows, base.orientation, o, turned);
    std::string name = view_set_view_name(s->OwningPart(), s->Name(), o);
    tag_t made = VIEW_create_model_view(s->OwningPart(), name.c_str(), turned, false);
    View* v = VIEW__view_of_tag(made);
    v->scale = bv->scale;
    for (int i = 0; i < 3; ++i) v->center[i] = bv->center[i];
    s->members.push_back({o, made, 0});
}

bool view_set_is_base(tag_t view) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(view);
    if (!o) return false;
    return OM_find_in_part<VIEW_set>(o->OwningPart(), [&](const VIEW_set& s) {
               return !s.members.empty() && s.members.front().view == view;
           }) != nullptr;
}

void write_view_set(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& s = static_cast<const VIEW_set&>(o);
    out.PutI32(kViewSetPayloadVersion);
    out.PutI32(static_cast<int32_t>(s.members.size()));
    for (const auto& m : s.members) {
        out.PutI32(m.orientation);
        out.PutRef(m.view);
    }
}

std::unique_ptr<TRX::OM::Object> read_view_set(PART_STORE::Reader& in) {
    std::unique_ptr<VIEW_set> s(new VIEW_set);
    int32_t version = in.GetI32();
    if (version < 1 || version > kViewSetPayloadVersion) throw std::runtime_error("unknown view set version");
    int32_t n = in.GetI32();
    if (n < 1 || n > VIEW_SET_n_orientations) throw std::runtime_error("bad view set size");
    for (int32_t i = 0; i < n; ++i) {
        VIEW_set::Member m{in.GetI32(), 0, 0};
        if (static_cast<unsigned>(m.orientation) >= VIEW_SET_n_orientations)
            throw std::runtime_error("bad view set orientation");
        m.view_pid = in.GetRef();
        s->members.push_back(m);
    }
    return s;
}

void resolve_view_set(TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
    auto& s = static_cast<VIEW_set&>(o);
    for (auto& m : s.members) {
        tag_t v = pids.TagOf(m.view_pid);
        m.view = OM_cast<View>(TAG_ask_pointer_of_tag(v)) ? v : 0;
        m.view_pid = 0;
    }
}

const bool view_set_registered = [] {
    PART_STORE::RegisterClass("VIEW_set", write_view_set, read_view_set, resolve_view_set);
    VIEW_register_set_base_test(view_set_is_base);
    return true;
}();

}  // namespace

void VIEW_SET_standard_rows(int o, double rows[9]) {
    view_set_check_orientation(o);
    VIEW_rows_of_directions(kViewSetStandards[o].z, kViewSetStandards[o].x, rows);
}

VIEW_set* VIEW_SET__of_tag(tag_t set) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(set);
    if (!o) TRX::OM::ThrowDeletedTagError(set, "TRX::VIEW_set");
    VIEW_set* s = OM_cast<VIEW_set>(o);
    if (!s) ERROR_raise("display", __LINE__, 1170013, "tag %u is no view set", set);
    return s;
}

int VIEW_validate_view_set_name(tag_t set, const char* name) {
    if (uu332(name, 0) != 0) return 1;
    tag_t found = ES_find_named_object(CONTEXT_ask_root_part(), VIEW_SET_entity_type, name);
    return found && found != set ? 2 : 0;
}

tag_t VIEW_SET_create(tag_t view, const char* name, int base, const std::vector<int>& orientations) {
    HOST__check_fault("VIEW_SET_create");
    View* bv = VIEW__view_of_tag(view);
    view_set_check_orientation(base);
    for (int o : orientations) view_set_check_orientation(o);
    VIEW_set* s = OM_create<VIEW_set>(bv->OwningPart());
    std::string upper = name;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    s->SetName(upper);
    s->members.push_back({base, view, 0});
    for (int o : orientations) view_set_add_one(s, o);
    return s->Tag();
}

void VIEW_SET_add(tag_t set, const std::vector<int>& orientations) {
    VIEW_set* s = VIEW_SET__of_tag(set);
    for (int o : orientations) view_set_check_orientation(o);
    OM_note_modify(s);
    for (int o : orientations) view_set_add_one(s, o);
}

void VIEW_SET_remove(tag_t set, const std::vector<int>& orientations) {
    VIEW_set* s = VIEW_SET__of_tag(set);
    for (int o : orientations) {
        view_set_check_orientation(o);
        if (o == s->members.front().orientation)
            ERROR_raise("display", __LINE__, kViewSetBaseCode, "the base orientation stays");
    }
    OM_note_modify(s);
    for (int o : orientations) {
        int i = view_set_index(*s, o);
        if (i > 0) s->members.erase(s->members.begin() + i);
    }
}

tag_t VIEW_SET_ask_base_view(tag_t set) { return VIEW_SET__of_tag(set)->members.front().view; }

void VIEW_SET_set_base(tag_t set, int orientation) {
    VIEW_set* s = VIEW_SET__of_tag(set);
    view_set_check_orientation(orientation);
    OM_note_modify(s);
    view_set_add_one(s, orientation);
    int i = view_set_index(*s, orientation);
    VIEW_set::Member m = s->members[i];
    s->members.erase(s->members.begin() + i);
    s->members.insert(s->members.begin(), m);
}

std::vector<tag_t> VIEW_SET_ask_views(tag_t set) {
    std::vector<tag_t> out;
    for (const auto& m : VIEW_SET__of_tag(set)->members)
        if (m.view && OM_cast<View>(TAG_ask_pointer_of_tag(m.view))) out.push_back(m.view);
    return out;
}
