// Inquiry of free-form features: sweeps along guides, surfaces through a
// curve mesh or through curves, ruled surfaces and bounded planes, read from
// the feature's free-form record (host/feat/freeform.h) into string lists,
// records and values for the caller; thickened sheets and subdivided faces.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "host/feat/freeform.h"
#include "host/sm/sm.h"
#include "zy_frame.h"
#include "zy_level.h"
#include "zy_modl.h"
#include "zy_retiring_internal.h"

namespace {

constexpr int a_ff_ERR_parents = 875231;
constexpr int a_ff_ERR_sweep = 875273;
constexpr int a_ff_ERR_mesh = 875270;
constexpr int a_ff_ERR_thru = 875271;
constexpr int a_ff_ERR_ruled = 875272;
constexpr int a_ff_ERR_bplane = 875274;

int a_ff_param(const FREEFORM_record& r, size_t i) { return i < r.params.size() ? r.params[i] : 0; }
double a_ff_exp(const FREEFORM_record& r, size_t i) { return i < r.expressions.size() ? r.expressions[i] : 0.0; }
double a_ff_tol(const FREEFORM_record& r, size_t i) { return i < r.tolerances.size() ? r.tolerances[i] : 0.0; }
int a_ff_flag(const FREEFORM_record& r) { return (r.flags >> 1) & 1; }

// The lists an inquiry has filled, freed again when it fails.
class AFfLists {
public:
    ~AFfLists() {
        if (done_) return;
        for (string_list* l : made_) ZY_MODL_free_string_list(l);
        for (string_list* l : records_) SM_free(l);
    }
    // Fills `list` with the strings, room for at least `room` objects; true
    // when a string has parents.
    bool fill(string_list* list, const std::vector<FREEFORM_string>& strings, int room) {
        ZY_MODL_init_string_list(list);
        size_t total = 0;
        for (const FREEFORM_string& s : strings) total += s.objects.size();
        ZY_MODL_create_string_list(int(strings.size()), std::max(room, int(total)), list);
        if (strings.size() && !list->sizes) throw std::bad_alloc();
        made_.push_back(list);
        int at = 0;
        bool parents = false;
        for (size_t i = 0; i < strings.size(); ++i) {
            list->sizes[i] = int(strings[i].objects.size());
            list->directions[i] = strings[i].direction;
            for (unsigned t : strings[i].objects) list->objects[at++] = t;
            parents |= strings[i].parents;
        }
        return parents;
    }
    // The spine: one string when the feature has one, else a list of none.
    bool spine(string_list* list, const FREEFORM_record& r) {
        if (!r.spine.empty()) return fill(list, {r.spine[0]}, 100);
        fill(list, {}, 1);
        list->count = 0;
        return false;
    }
    string_list* single(const std::vector<FREEFORM_string>& strings) {
        auto* l = static_cast<string_list*>(SM_alloc(sizeof(string_list)));
        ZY_MODL_init_string_list(l);
        records_.push_back(l);
        fill(l, strings.empty() ? std::vector<FREEFORM_string>() : std::vector<FREEFORM_string>{strings[0]}, 30);
        return l;
    }
    void keep() { done_ = true; }

private:
    std::vector<string_list*> made_;
    std::vector<string_list*> records_;
    bool done_ = false;
};

// The constraint faces of `sides` sides: the first face of each side (by
// the per-side counts from version 2 on, else one reference a side).
void a_ff_faces(const FREEFORM_record& r, int sides, zy_tag_t* faces) {
    size_t at = 0;
    for (int s = 0; s < sides; ++s) {
        faces[s] = 0;
        if (r.version >= 2) {
            const int n = size_t(s) < r.side_face_counts.size() ? r.side_face_counts[s] : 0;
            if (n > 0 && at < r.face_refs.size()) faces[s] = r.face_refs[at];
            at += size_t(std::max(n, 0));
        } else if (size_t(s) < r.face_refs.size()) {
            faces[s] = r.face_refs[size_t(s)];
        }
    }
}
void a_ff_constraints(const FREEFORM_record& r, int sides, zy_tag_t* faces) {
    for (int s = 0; s < sides; ++s) faces[s] = size_t(s) < r.constraints.size() ? r.constraints[size_t(s)] : 0;
}
void a_ff_sides(const FREEFORM_record& r, int sides, int* out) {
    for (int s = 0; s < sides; ++s) out[s] = size_t(s) < r.side_values.size() ? r.side_values[size_t(s)] : 0;
}
void a_ff_tolerances(const FREEFORM_record& r, int n, double* out) {
    for (int i = 0; i < n; ++i) out[i] = a_ff_tol(r, size_t(i));
}
void a_ff_alignment_values(const FREEFORM_record& r, int alignment, double values[6]) {
    for (int i = 0; i < 6; ++i) values[i] = 0;
    if (alignment == 3 || alignment == 4)
        for (int i = 0; i < 3; ++i) values[i] = a_ff_exp(r, size_t(i));
    if (alignment == 4)
        for (int i = 3; i < 6; ++i) values[i] = a_ff_exp(r, size_t(i));
}

// A host failure of a free-form inquiry: taken into the section, the
// family's code returned.
#define A_FF_CATCH(code)                                                                                        \
    catch (const std::exception& a_ff_caught_) {                                                                \
        ZY_SECTION_FAIL(::zy::handle_exception(a_ff_caught_, ::zy::source_name(__FILE__), __LINE__, 3));      \
        return code;                                                                                            \
    }

int a_ff_mesh(zy_tag_t feature, string_list* primary, string_list* cross, string_list* spine, int* parm_0,
              int* flag, int* parm_3, double tolerances[3], zy_tag_t faces[4], int sides[4], bool plain) {
    const FREEFORM_record& r = FREEFORM_ask_record(feature);
    AFfLists lists;
    bool parents = lists.fill(primary, r.sections, 100);
    parents |= lists.fill(cross, r.guides, 100);
    parents |= lists.spine(spine, r);
    a_ff_sides(r, 4, sides);
    lists.keep();
    if (parents && !plain) return a_ff_ERR_parents;
    *parm_0 = a_ff_param(r, 0) > 10 ? a_ff_param(r, 0) - 10 : a_ff_param(r, 0);
    *flag = a_ff_flag(r);
    *parm_3 = a_ff_param(r, 3) != 0;
    a_ff_tolerances(r, 3, tolerances);
    if (plain)
        a_ff_constraints(r, 4, faces);
    else
        a_ff_faces(r, 4, faces);
    return 0;
}

int a_ff_thru(zy_tag_t feature, string_list* sections, string_list* spine, int* parm_1, int* alignment,
              double values[6], int* parm_3, int* parm_4, int* flag, double tolerances[3], zy_tag_t faces[2],
              int sides[2], bool plain) {
    const FREEFORM_record& r = FREEFORM_ask_record(feature);
    AFfLists lists;
    const bool section_parents = lists.fill(sections, r.sections, 100);
    const bool spine_parents = lists.spine(spine, r);
    lists.keep();
    if (!plain && spine_parents) return a_ff_ERR_parents;
    a_ff_sides(r, 2, sides);
    if (!plain && section_parents) return a_ff_ERR_parents;
    *parm_1 = a_ff_param(r, 1) == 1 ? 1 : 2;
    *alignment = r.alignment == 7 ? 6 : r.alignment;
    a_ff_alignment_values(r, r.alignment, values);
    *parm_3 = a_ff_param(r, 3);
    *parm_4 = a_ff_param(r, 4) != 0;
    *flag = a_ff_flag(r);
    a_ff_tolerances(r, 3, tolerances);
    if (plain)
        a_ff_constraints(r, 2, faces);
    else
        a_ff_faces(r, 2, faces);
    return 0;
}

int a_ff_ruled(zy_tag_t feature, string_list* sections, string_list* spine, int* alignment, double values[6],
               int* flag, double tolerances[3], bool plain) {
    const FREEFORM_record& r = FREEFORM_ask_record(feature);
    AFfLists lists;
    bool parents = lists.fill(sections, r.sections, 100);
    parents |= lists.spine(spine, r);
    lists.keep();
    if (!plain && parents) return a_ff_ERR_parents;
    *alignment = r.alignment;
    a_ff_alignment_values(r, r.alignment, values);
    *flag = a_ff_flag(r);
    a_ff_tolerances(r, 3, tolerances);
    return 0;
}

}  // namespace

ZY_API(cpe) ZY_FIXED_CODE int ZY_MODL_ask_sweep(zy_tag_t feature, string_list* guides, string_list* sections,
                                                string_list* spine, ZY_MODL_sweep_orientation_t* orientation,
                                                ZY_MODL_sweep_scaling_t* scaling, int* alignment, int* parm_2,
                                                int* flag, double tolerances[3]) {
    ZY_TRACE("ZY_MODL_ask_sweep");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(guides != nullptr, 2);
    ZY_CHECK_ARG(sections != nullptr, 3);
    ZY_CHECK_ARG(spine != nullptr, 4);
    ZY_CHECK_ARG(orientation != nullptr, 5);
    ZY_CHECK_ARG(scaling != nullptr, 6);
    ZY_CHECK_ARG(alignment != nullptr, 7);
    ZY_CHECK_ARG(parm_2 != nullptr, 8);
    ZY_CHECK_ARG(flag != nullptr, 9);
    ZY_CHECK_ARG(tolerances != nullptr, 10);
    ZY_TRY {
        const FREEFORM_record& r = FREEFORM_ask_record(feature);
        AFfLists lists;
        {
            lists.fill(guides, r.guides, 100);
            lists.fill(sections, r.sections, 100);
            lists.spine(spine, r);
            ZY_MODL_sweep_orientation_t o{};
            ZY_MODL_sweep_scaling_t s{};
            if (guides->count == 1) {
                o.method = a_ff_param(r, 3);
                if (o.method == 2 || o.method == 5 || o.method == 7)
                    for (int i = 0; i < 3; ++i) o.values[i] = a_ff_exp(r, size_t(i));
                if (o.method == 6)
                    for (int i = 0; i < 2; ++i) o.values[i] = a_ff_exp(r, size_t(i));
                if (o.method == 3 || o.method == 6) o.string = lists.single(r.orientation);
                s.method = a_ff_param(r, 4);
                if (s.method == 2 && (a_ff_param(r, 2) == 1 || a_ff_param(r, 2) == 2)) s.option = a_ff_param(r, 2);
                if (s.method == 1) s.values[0] = a_ff_exp(r, 3);
                if (s.method == 2 || s.method == 5 || s.method == 8)
                    for (int i = 0; i < 2; ++i) s.values[i] = a_ff_exp(r, size_t(3 + i));
                if (s.method == 4)
                    for (int i = 0; i < 3; ++i) s.values[i] = a_ff_exp(r, size_t(3 + i));
                if (s.method == 3 || s.method == 5 || s.method == 8) s.string = lists.single(r.scaling);
            }
            *orientation = o;
            *scaling = s;
        }
        lists.keep();
        *alignment = r.alignment;
        if (a_ff_param(r, 2) == 1 || a_ff_param(r, 2) == 2) *parm_2 = a_ff_param(r, 2);
        *flag = a_ff_flag(r);
        a_ff_tolerances(r, 3, tolerances);
        return 0;
    }
    A_FF_CATCH(a_ff_ERR_sweep)
}

#define A_FF_MESH_ARGS                                                                                         \
    ZY_CHECK_INIT();                                                                                           \
    ZY_CHECK_ARG(primary != nullptr, 2);                                                                       \
    ZY_CHECK_ARG(cross != nullptr, 3);                                                                         \
    ZY_CHECK_ARG(spine != nullptr, 4);                                                                         \
    ZY_CHECK_ARG(parm_0 != nullptr, 5);                                                                        \
    ZY_CHECK_ARG(flag != nullptr, 6);                                                                          \
    ZY_CHECK_ARG(parm_3 != nullptr, 7);                                                                        \
    ZY_CHECK_ARG(tolerances != nullptr, 8);                                                                    \
    ZY_CHECK_ARG(faces != nullptr, 9);                                                                         \
    ZY_CHECK_ARG(sides != nullptr, 10)

ZY_API(cpe) ZY_FIXED_CODE int ZY_MODL_ask_curve_mesh(zy_tag_t feature, string_list* primary, string_list* cross,
                                                     string_list* spine, int* parm_0, int* flag, int* parm_3,
                                                     double tolerances[3], zy_tag_t faces[4], int sides[4]) {
    ZY_TRACE("ZY_MODL_ask_curve_mesh");
    A_FF_MESH_ARGS;
    ZY_TRY { return a_ff_mesh(feature, primary, cross, spine, parm_0, flag, parm_3, tolerances, faces, sides, false); }
    A_FF_CATCH(a_ff_ERR_mesh)
}

ZY_API(cpe) ZY_FIXED_CODE int ZY_MODL_ask_curve_mesh1(zy_tag_t feature, string_list* primary, string_list* cross,
                                                      string_list* spine, int* parm_0, int* flag, int* parm_3,
                                                      double tolerances[3], zy_tag_t faces[4], int sides[4]) {
    ZY_TRACE("ZY_MODL_ask_curve_mesh1");
    A_FF_MESH_ARGS;
    ZY_TRY { return a_ff_mesh(feature, primary, cross, spine, parm_0, flag, parm_3, tolerances, faces, sides, true); }
    A_FF_CATCH(a_ff_ERR_mesh)
}

#define A_FF_THRU_ARGS                                                                                         \
    ZY_CHECK_INIT();                                                                                           \
    ZY_CHECK_ARG(sections != nullptr, 2);                                                                      \
    ZY_CHECK_ARG(spine != nullptr, 3);                                                                         \
    ZY_CHECK_ARG(parm_1 != nullptr, 4);                                                                        \
    ZY_CHECK_ARG(alignment != nullptr, 5);                                                                     \
    ZY_CHECK_ARG(values != nullptr, 6);                                                                        \
    ZY_CHECK_ARG(parm_3 != nullptr, 7);                                                                        \
    ZY_CHECK_ARG(parm_4 != nullptr, 8);                                                                        \
    ZY_CHECK_ARG(flag != nullptr, 9);                                                                          \
    ZY_CHECK_ARG(tolerances != nullptr, 10);                                                                   \
    ZY_CHECK_ARG(faces != nullptr, 11);                                                                        \
    ZY_CHECK_ARG(sides != nullptr, 12)

ZY_API(cpe) ZY_FIXED_CODE int ZY_MODL_ask_thru_curves(zy_tag_t feature, string_list* sections, string_list* spine,
                                                      int* parm_1, int* alignment, double values[6], int* parm_3,
                                                      int* parm_4, int* flag, double tolerances[3],
                                                      zy_tag_t faces[2], int sides[2]) {
    ZY_TRACE("ZY_MODL_ask_thru_curves");
    A_FF_THRU_ARGS;
    ZY_TRY {
        return a_ff_thru(feature, sections, spine, parm_1, alignment, values, parm_3, parm_4, flag, tolerances, faces,
                         sides, false);
    }
    A_FF_CATCH(a_ff_ERR_thru)
}

ZY_API(cpe) ZY_FIXED_CODE int ZY_MODL_ask_thru_curves1(zy_tag_t feature, string_list* sections, string_list* spine,
                                                       int* parm_1, int* alignment, double values[6], int* parm_3,
                                                       int* parm_4, int* flag, double tolerances[3],
                                                       zy_tag_t faces[2], int sides[2]) {
    ZY_TRACE("ZY_MODL_ask_thru_curves1");
    A_FF_THRU_ARGS;
    ZY_TRY {
        return a_ff_thru(feature, sections, spine, parm_1, alignment, values, parm_3, parm_4, flag, tolerances, faces,
                         sides, true);
    }
    A_FF_CATCH(a_ff_ERR_thru)
}

#define A_FF_RULED_ARGS                                                                                        \
    ZY_CHECK_INIT();                                                                                           \
    ZY_CHECK_ARG(sections != nullptr, 2);                                                                      \
    ZY_CHECK_ARG(spine != nullptr, 3);                                                                         \
    ZY_CHECK_ARG(alignment != nullptr, 4);                                                                     \
    ZY_CHECK_ARG(values != nullptr, 5);                                                                        \
    ZY_CHECK_ARG(flag != nullptr, 6);                                                                          \
    ZY_CHECK_ARG(tolerances != nullptr, 7)

ZY_API(cpe) ZY_FIXED_CODE int ZY_MODL_ask_ruled(zy_tag_t feature, string_list* sections, string_list* spine,
                                                int* alignment, double values[6], int* flag, double tolerances[3]) {
    ZY_TRACE("ZY_MODL_ask_ruled");
    A_FF_RULED_ARGS;
    ZY_TRY { return a_ff_ruled(feature, sections, spine, alignment, values, flag, tolerances, false); }
    A_FF_CATCH(a_ff_ERR_ruled)
}

ZY_API(cpe) ZY_FIXED_CODE int ZY_MODL_ask_ruled1(zy_tag_t feature, string_list* sections, string_list* spine,
                                                 int* alignment, double values[6], int* flag, double tolerances[3]) {
    ZY_TRACE("ZY_MODL_ask_ruled1");
    A_FF_RULED_ARGS;
    ZY_TRY { return a_ff_ruled(feature, sections, spine, alignment, values, flag, tolerances, true); }
    A_FF_CATCH(a_ff_ERR_ruled)
}

ZY_API(cpe) ZY_FIXED_CODE int ZY_MODL_ask_bplane(zy_tag_t feature, string_list* boundaries, double tolerances[2]) {
    ZY_TRACE("ZY_MODL_ask_bplane");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(boundaries != nullptr, 2);
    ZY_CHECK_ARG(tolerances != nullptr, 3);
    ZY_TRY {
        const FREEFORM_record& r = FREEFORM_ask_record(feature);
        if (r.kind != 5) return a_ff_ERR_bplane;
        AFfLists lists;
        lists.fill(boundaries, r.sections, 100);
        lists.keep();
        a_ff_tolerances(r, 2, tolerances);
        return 0;
    }
    A_FF_CATCH(a_ff_ERR_bplane)
}

ZY_API(cpe) int ZY_MODL_ask_thicken_sheet_parms(zy_tag_t feature, zy_tag_t* sheet, char** first_offset,
                                                char** second_offset) {
    ZY_TRACE("ZY_MODL_ask_thicken_sheet_parms");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(sheet != nullptr, 2);
    ZY_CHECK_ARG(first_offset != nullptr, 3);
    ZY_CHECK_ARG(second_offset != nullptr, 4);
    if (zy::level() == zy::Level::Current) zy::note_retiring_call("ZY_MODL_ask_thicken_sheet_parms");
    ZY_TRY {
        // The texts stay the system's until the next call.
        static thread_local std::string a_ff_offsets[2];
        const FREEFORM_record& r = FREEFORM_ask_record(feature);
        *sheet = r.sheet;
        char** out[2] = {first_offset, second_offset};
        for (int i = 0; i < 2; ++i) {
            a_ff_offsets[i] = r.offsets[i];
            if (!a_ff_offsets[i].empty() || zy::level() != zy::Level::Current)
                *out[i] = const_cast<char*>(a_ff_offsets[i].c_str());
        }
        return 0;
    }
    ZY_CATCH;
}
