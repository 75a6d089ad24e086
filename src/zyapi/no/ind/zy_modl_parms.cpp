// Feature parameters as text: each member finds the feature (an instance
// of a deleted instance set stands for its initial master), checks its
// parameter record's class exactly (hole members also take a hole
// package whose hole record is of the class), takes the texts of the
// record's slots in the member's order and, only when all of that
// succeeded, hands them to the caller as new C strings.  The block and the
// two rectangular members run under a visible mark of their own, deleted
// on every way out, rolled back to when the host raises.
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <cstring>
#include <string>
#include <vector>

#include "host/exp/exp.h"
#include "host/feat/datum.h"
#include "host/feat/iset.h"
#include "host/feat/parms.h"
#include "host/feat/sweep.h"
#include "host/feat/sweep_ask.h"
#include "host/sm/sm.h"
#include "host/undo/undo.h"
#include "zy_frame.h"
#include "zy_modl.h"
#include "zy_modl_parms.h"

namespace {

constexpr int kParmsNotAFeature = 875233;
constexpr int kParmsOtherKind = ZY_MODL_ERR_PARMS_OF_ANOTHER_KIND;

// One text of the caller's: `null` leaves the output NULL.
struct ParmsText {
    std::string text;
    bool null = false;
};

// How a member reads its record.
enum ParmsRule { parms_assignment, parms_constant_rule };
// How one output is written: always, NULL with the absence flag 1, NULL
// when its text is empty.
enum ParmsHow { parms_plain, parms_conditional, parms_optional };

struct ParmsOutput {
    int slot;  // 0-based slot of the record
    ParmsHow how;
};

struct ParmsMember {
    std::vector<const char*> classes;  // the record's class, exactly (any of these)
    bool packages = false;             // a hole package with such a hole record also answers
    bool master = true;                // an instance of a deleted set answers with its master
    const char* undo_label = nullptr;  // a visible mark of its own
    ParmsRule rule = parms_assignment;
    std::vector<ParmsOutput> outputs;
    int flag_slot = -1;  // the slot the absence flag reports
};

// The master step: an instance feature whose instance set has been
// deleted answers with the set's initial master (when the set names one).
FEAT_record* zy_modl_parms_master_of_deleted_set(FEAT_record* f) {
    if (!f || !ISET_is_an_instance_frec(*f)) return f;
    const FEAT_record* set = ui_get_iset_feature(*f);
    if (!set || !ISET_is_iset_deleted(*set)) return f;
    FEAT_record* master = ISET_ask_initial_master_of_ins(*f);
    return master ? master : f;
}

// The feature record of a tag: 875233 for a tag that names no live feature.
int parms_feature(tag_t tag, FEAT_record** out) {
    *out = CM_ask_object_of_eid(tag);
    return *out ? 0 : kParmsNotAFeature;
}

bool parms_class_is(TRX::OM::ClassId cls, const std::vector<const char*>& names) {
    for (const char* n : names)
        if (cls != 0 && cls == PARMS_class_id(n)) return true;
    return false;
}

// The record check: the record of the member's class, or a hole package's
// hole record of it (the current level only); 875004 otherwise.
int parms_check(const FEAT_record* f, const ParmsMember& m, PARMS_record* r) {
    PARMS_ask_record(f, r);
    if (parms_class_is(r->cls, m.classes)) return 0;
    const bool package = r->cls != 0 && (r->cls == PARMS_class_id("HolePackageParms") ||
                                         r->cls == PARMS_class_id("LinkedHolePackageParms"));
    if (m.packages && package && zy::level() == zy::Level::Current) {
        *r = PARMS_ask_hole_of_package(*r);
        if (parms_class_is(r->cls, m.classes)) return 0;
    }
    return kParmsOtherKind;
}

// The expression of a slot: the slot's own, or the one its constraint holds.
tag_t parms_exp_of(const PARMS_record& r, int slot) {
    if (slot < 0 || static_cast<size_t>(slot) >= r.slots.size()) return 0;
    return r.slots[static_cast<size_t>(slot)].exp;
}

std::string parms_text_of(tag_t exp, ParmsRule rule) {
    if (!exp) return std::string();
    if (rule == parms_constant_rule && EXP::is_constant(exp)) return EXP::checked(exp).formula;
    return EXP::ask_assignment(exp);
}

// 0 when the slot holds an expression (not a constraint, not nothing), else 1.
int parms_absence_of(const PARMS_record& r, int slot) {
    if (slot < 0 || static_cast<size_t>(slot) >= r.slots.size()) return 1;
    return r.slots[static_cast<size_t>(slot)].cls == PARMS_expression_class_id() ? 0 : 1;
}

// The member's texts and absence flag; the host's failures raise.
int parms_ask(tag_t feature, const ParmsMember& m, std::vector<ParmsText>* texts, int* flag) {
    FEAT_record* f = nullptr;
    if (const int rc = parms_feature(feature, &f)) return rc;
    if (m.master) f = zy_modl_parms_master_of_deleted_set(f);
    PARMS_record r;
    if (const int rc = parms_check(f, m, &r)) return rc;
    int mark = 0;
    if (m.undo_label) {
        int error = 0;
        mark = UNDO_QV_set_mark(1, m.undo_label, &error);
    }
    try {
        ParmsRule rule = m.rule;
        // The earliest level gives the block's assignment texts, constant or not.
        if (rule == parms_constant_rule && zy::level() == zy::Level::Earliest && parms_class_is(r.cls, {"BLOCK_PARMS"}))
            rule = parms_assignment;
        const int absent = m.flag_slot >= 0 ? parms_absence_of(r, m.flag_slot) : 0;
        texts->clear();
        for (const ParmsOutput& o : m.outputs) {
            ParmsText t;
            t.text = parms_text_of(parms_exp_of(r, o.slot), rule);
            t.null = (o.how == parms_conditional && absent) || (o.how == parms_optional && t.text.empty());
            texts->push_back(std::move(t));
        }
        if (flag) *flag = absent;
    } catch (...) {
        UNDO_QV_roll_back_and_delete(mark);
        throw;
    }
    if (mark) UNDO_QV_delete_mark(mark, nullptr);
    return 0;
}

char* parms_string(const ParmsText& t) { return t.null ? nullptr : SM_string_copy(t.text.c_str()); }

// Writes the texts to the outputs, in order.
void parms_write(const std::vector<ParmsText>& texts, std::initializer_list<char**> outs) {
    size_t i = 0;
    for (char** out : outs) *out = parms_string(texts[i++]);
}

std::vector<ParmsOutput> parms_plain_slots(int n) {
    std::vector<ParmsOutput> out;
    for (int i = 0; i < n; ++i) out.push_back({i, parms_plain});
    return out;
}

// Slots whose last output is conditional and reported by the flag.
ParmsMember parms_slot_member(const char* cls, int n) {
    ParmsMember m;
    m.classes = {cls};
    m.outputs = parms_plain_slots(n);
    m.outputs.back().how = parms_conditional;
    m.flag_slot = n - 1;
    return m;
}

ParmsMember parms_plain_member(const char* cls, int n, ParmsRule rule = parms_assignment) {
    ParmsMember m;
    m.classes = {cls};
    m.outputs = parms_plain_slots(n);
    m.rule = rule;
    return m;
}

// The frame of the members with n string outputs after the unread int.
#define ZY_PARMS_MEMBER(name, member, ...)                                         \
    ZY_TRACE(name);                                                               \
    ZY_CHECK_INIT();                                                              \
    {                                                                             \
        int zy_parms_pos = 3;                                                     \
        for (const void* p : {__VA_ARGS__}) {                                     \
            if (!p) return zy::arg_code(zy_parms_pos);                            \
            ++zy_parms_pos;                                                       \
        }                                                                         \
    }                                                                             \
    ZY_TRY {                                                                      \
        std::vector<ParmsText> zy_parms_texts;                                    \
        const int rc = parms_ask(feature, member, &zy_parms_texts, nullptr);      \
        if (rc) return rc;                                                        \
        parms_write(zy_parms_texts, {__VA_ARGS__});                               \
        return 0;                                                                 \
    }                                                                             \
    ZY_CATCH

// The same with the absence flag last.
#define ZY_PARMS_FLAGGED_MEMBER(name, member, flag, ...)                              \
    ZY_TRACE(name);                                                                  \
    ZY_CHECK_INIT();                                                                 \
    {                                                                                \
        int zy_parms_pos = 3;                                                        \
        for (const void* p : std::initializer_list<const void*>{__VA_ARGS__, flag}) { \
            if (!p) return zy::arg_code(zy_parms_pos);                               \
            ++zy_parms_pos;                                                          \
        }                                                                            \
    }                                                                                \
    ZY_TRY {                                                                         \
        std::vector<ParmsText> zy_parms_texts;                                       \
        int zy_parms_flag = 0;                                                       \
        const int rc = parms_ask(feature, member, &zy_parms_texts, &zy_parms_flag);  \
        if (rc) return rc;                                                           \
        parms_write(zy_parms_texts, {__VA_ARGS__});                                  \
        *flag = zy_parms_flag;                                                       \
        return 0;                                                                    \
    }                                                                                \
    ZY_CATCH

// A member under a visible mark of its own.
ParmsMember parms_marked_member(const char* cls, int n, const char* label, ParmsRule rule) {
    ParmsMember m = parms_plain_member(cls, n, rule);
    m.undo_label = label;
    return m;
}

// The members whose first three texts go to an array of the caller's, the
// others to `rest`.
int parms_ask_into_array(tag_t feature, const ParmsMember& m, char* sizes[3], std::initializer_list<char**> rest) {
    std::vector<ParmsText> texts;
    const int rc = parms_ask(feature, m, &texts, nullptr);
    if (rc) return rc;
    for (size_t i = 0; i < 3; ++i) sizes[i] = parms_string(texts[i]);
    size_t i = 3;
    for (char** out : rest) *out = parms_string(texts[i++]);
    return 0;
}

// Holes: the five-slot hole record (diameter, second diameter, depth,
// second size, tip angle; the simple hole's first three are diameter,
// depth, tip angle), in the member's order.
ParmsMember parms_hole(std::vector<const char*> classes, std::vector<ParmsOutput> outputs, int flag_slot) {
    ParmsMember m;
    m.classes = std::move(classes);
    m.packages = true;
    m.outputs = std::move(outputs);
    m.flag_slot = flag_slot;
    return m;
}

}  // namespace

// --- Primitives --------------------------------------------------------------------

ZY_API(cpe) int ZY_MODL_ask_block_parms(zy_tag_t feature, int, char* sizes[3]) {
    ZY_TRACE("ZY_MODL_ask_block_parms");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(sizes != nullptr, 3);
    ZY_TRY {
        static const auto& m =
            *new ParmsMember(parms_marked_member("BLOCK_PARMS", 3, "ZY MODL ask block parms", parms_constant_rule));
        return parms_ask_into_array(feature, m, sizes, {});
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_ask_cylinder_parms(zy_tag_t feature, int, char** height, char** diameter) {
    static const auto& m = *new ParmsMember(parms_plain_member("CYLINDER_PARMS", 2));
    ZY_PARMS_MEMBER("ZY_MODL_ask_cylinder_parms", m, height, diameter);
}

ZY_API(cpe) int ZY_MODL_ask_cone_parms(zy_tag_t feature, int, char** height, char** base_diameter,
                                       char** top_diameter, char** half_angle) {
    static const auto& m = *new ParmsMember(parms_plain_member("CONE_PARMS", 4, parms_constant_rule));
    ZY_PARMS_MEMBER("ZY_MODL_ask_cone_parms", m, height, base_diameter, top_diameter, half_angle);
}

ZY_API(cpe) int ZY_MODL_ask_sphere_parms(zy_tag_t feature, int, char** diameter) {
    static const auto& m = *new ParmsMember(parms_plain_member("SPHERE_PARMS", 1));
    ZY_PARMS_MEMBER("ZY_MODL_ask_sphere_parms", m, diameter);
}

ZY_API(cpe) int ZY_MODL_ask_torus_parms(zy_tag_t feature, int, char** major_radius, char** minor_radius) {
    static const auto& m = *new ParmsMember(parms_plain_member("TORUS_PARMS", 2));
    ZY_PARMS_MEMBER("ZY_MODL_ask_torus_parms", m, major_radius, minor_radius);
}

ZY_API(cpe) int ZY_MODL_ask_prism_parms(zy_tag_t feature, int, char** diameter, char** height, char** sides) {
    static const auto& m = *new ParmsMember(parms_plain_member("PRISM_PARMS", 3));
    ZY_PARMS_MEMBER("ZY_MODL_ask_prism_parms", m, diameter, height, sides);
}

// --- Form features ------------------------------------------------------------------

ZY_API(cpe) int ZY_MODL_ask_boss_parms(zy_tag_t feature, int, char** diameter, char** height, char** taper_angle) {
    static const auto& m = *new ParmsMember(parms_plain_member("BOSS_PARMS", 3));
    ZY_PARMS_MEMBER("ZY_MODL_ask_boss_parms", m, diameter, height, taper_angle);
}

ZY_API(cpe) int ZY_MODL_ask_cyl_pocket_parms(zy_tag_t feature, int, char** diameter, char** depth,
                                             char** floor_radius, char** taper_angle) {
    static const auto& m = *new ParmsMember(parms_plain_member("CYL_POCKET_PARMS", 4));
    ZY_PARMS_MEMBER("ZY_MODL_ask_cyl_pocket_parms", m, diameter, depth, floor_radius, taper_angle);
}

ZY_API(cpe) int ZY_MODL_ask_rect_pocket_parms(zy_tag_t feature, int, char* sizes[3], char** corner_radius,
                                              char** floor_radius, char** taper_angle) {
    ZY_TRACE("ZY_MODL_ask_rect_pocket_parms");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(sizes != nullptr, 3);
    ZY_CHECK_ARG(corner_radius != nullptr, 4);
    ZY_CHECK_ARG(floor_radius != nullptr, 5);
    ZY_CHECK_ARG(taper_angle != nullptr, 6);
    ZY_TRY {
        static const auto& m = *new ParmsMember(
            parms_marked_member("RECT_POCKET_PARMS", 6, "ZY MODL ask rect pocket parms", parms_assignment));
        return parms_ask_into_array(feature, m, sizes, {corner_radius, floor_radius, taper_angle});
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_ask_rect_pad_parms(zy_tag_t feature, int, char* sizes[3], char** corner_radius,
                                           char** taper_angle) {
    ZY_TRACE("ZY_MODL_ask_rect_pad_parms");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(sizes != nullptr, 3);
    ZY_CHECK_ARG(corner_radius != nullptr, 4);
    ZY_CHECK_ARG(taper_angle != nullptr, 5);
    ZY_TRY {
        static const auto& m =
            *new ParmsMember(parms_marked_member("RECT_PAD_PARMS", 5, "ZY MODL ask rect pad parms", parms_assignment));
        return parms_ask_into_array(feature, m, sizes, {corner_radius, taper_angle});
    }
    ZY_CATCH;
}

// --- Holes --------------------------------------------------------------------------

ZY_API(cpe) int ZY_MODL_ask_simple_hole_parms(zy_tag_t feature, int, char** diameter, char** depth, char** tip_angle,
                                              int* thru_flag) {
    static const auto& m = *new ParmsMember(parms_hole({"SIMPLE_HOLE_PARMS", "SMD_SIMPLE_HOLE_PARMS"},
                                                       {{0, parms_plain}, {1, parms_conditional}, {2, parms_conditional}},
                                                       1));
    ZY_PARMS_FLAGGED_MEMBER("ZY_MODL_ask_simple_hole_parms", m, thru_flag, diameter, depth, tip_angle);
}

ZY_API(cpe) int ZY_MODL_ask_c_bore_hole_parms(zy_tag_t feature, int, char** cbore_diameter, char** diameter,
                                              char** cbore_depth, char** depth, char** tip_angle, int* thru_flag) {
    static const auto& m = *new ParmsMember(parms_hole(
        {"CBORE_HOLE_PARMS"},
        {{1, parms_plain}, {0, parms_plain}, {3, parms_plain}, {2, parms_conditional}, {4, parms_conditional}}, 2));
    ZY_PARMS_FLAGGED_MEMBER("ZY_MODL_ask_c_bore_hole_parms", m, thru_flag, cbore_diameter, diameter, cbore_depth,
                            depth, tip_angle);
}

ZY_API(cpe) int ZY_MODL_ask_c_sunk_hole_parms(zy_tag_t feature, int, char** csink_diameter, char** diameter,
                                              char** depth, char** csink_angle, char** tip_angle, int* thru_flag) {
    static const auto& m = *new ParmsMember(parms_hole(
        {"CSUNK_HOLE_PARMS"},
        {{1, parms_plain}, {0, parms_plain}, {2, parms_conditional}, {3, parms_plain}, {4, parms_conditional}}, 2));
    ZY_PARMS_FLAGGED_MEMBER("ZY_MODL_ask_c_sunk_hole_parms", m, thru_flag, csink_diameter, diameter, depth,
                            csink_angle, tip_angle);
}

// Hole packages only: a plain record of the class is not one.
ZY_API(c) int ZY_MODL_ask_taper_hole_parms(zy_tag_t feature, int, char** diameter, char** taper_angle, char** depth,
                                           int* thru_flag) {
    ZY_TRACE("ZY_MODL_ask_taper_hole_parms");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(diameter != nullptr, 3);
    ZY_CHECK_ARG(taper_angle != nullptr, 4);
    ZY_CHECK_ARG(depth != nullptr, 5);
    ZY_CHECK_ARG(thru_flag != nullptr, 6);
    ZY_TRY {
        static const auto& m = *new ParmsMember(
            parms_hole({"TaperHoleParms"}, {{0, parms_plain}, {2, parms_plain}, {1, parms_conditional}}, 1));
        FEAT_record* f = nullptr;
        if (const int rc = parms_feature(feature, &f)) return rc;
        PARMS_record r;
        PARMS_ask_record(zy_modl_parms_master_of_deleted_set(f), &r);
        if (r.cls == PARMS_class_id("TaperHoleParms")) return kParmsOtherKind;
        std::vector<ParmsText> texts;
        int flag = 0;
        const int rc = parms_ask(feature, m, &texts, &flag);
        if (rc) return rc;
        parms_write(texts, {diameter, taper_angle, depth});
        *thru_flag = flag;
        return 0;
    }
    ZY_CATCH;
}

// --- Slots and grooves --------------------------------------------------------------

ZY_API(cpe) int ZY_MODL_ask_rect_slot_parms(zy_tag_t feature, int, char** width, char** depth, char** length,
                                            int* thru_flag) {
    static const auto& m = *[] {
        auto* p = new ParmsMember(parms_slot_member("RECT_SLOT_PARMS", 3));
        p->classes.push_back("SMD_RECT_SLOT_PARMS");
        return p;
    }();
    ZY_PARMS_FLAGGED_MEMBER("ZY_MODL_ask_rect_slot_parms", m, thru_flag, width, depth, length);
}

ZY_API(cpe) int ZY_MODL_ask_ball_slot_parms(zy_tag_t feature, int, char** ball_diameter, char** depth, char** length,
                                            int* thru_flag) {
    static const auto& m = *new ParmsMember(parms_slot_member("BALL_SLOT_PARMS", 3));
    ZY_PARMS_FLAGGED_MEMBER("ZY_MODL_ask_ball_slot_parms", m, thru_flag, ball_diameter, depth, length);
}

ZY_API(cpe) int ZY_MODL_ask_u_slot_parms(zy_tag_t feature, int, char** width, char** depth, char** corner_radius,
                                         char** length, int* thru_flag) {
    static const auto& m = *new ParmsMember(parms_slot_member("U_SLOT_PARMS", 4));
    ZY_PARMS_FLAGGED_MEMBER("ZY_MODL_ask_u_slot_parms", m, thru_flag, width, depth, corner_radius, length);
}

ZY_API(cpe) int ZY_MODL_ask_dovetail_slot_parms(zy_tag_t feature, int, char** width, char** depth, char** angle,
                                                char** length, int* thru_flag) {
    static const auto& m = *new ParmsMember(parms_slot_member("DOVE_TAIL_SLOT_PARMS", 4));
    ZY_PARMS_FLAGGED_MEMBER("ZY_MODL_ask_dovetail_slot_parms", m, thru_flag, width, depth, angle, length);
}

ZY_API(cpe) int ZY_MODL_ask_t_slot_parms(zy_tag_t feature, int, char** top_width, char** top_depth,
                                         char** bottom_width, char** bottom_depth, char** length, int* thru_flag) {
    static const auto& m = *new ParmsMember(parms_slot_member("T_SLOT_PARMS", 5));
    ZY_PARMS_FLAGGED_MEMBER("ZY_MODL_ask_t_slot_parms", m, thru_flag, top_width, top_depth, bottom_width,
                            bottom_depth, length);
}

// A groove's first slot holds a parameter constraint (or, in records of
// other hosts, the expression itself): either way its expression's text.
ZY_API(cpe) int ZY_MODL_ask_rect_groove_parms(zy_tag_t feature, int, char** groove_diameter, char** width) {
    static const auto& m = *[] {
        auto* p = new ParmsMember(parms_plain_member("RECT_GROOVE_PARMS", 2));
        p->master = false;
        return p;
    }();
    ZY_PARMS_MEMBER("ZY_MODL_ask_rect_groove_parms", m, groove_diameter, width);
}

ZY_API(cpe) int ZY_MODL_ask_ball_groove_parms(zy_tag_t feature, int, char** groove_diameter, char** ball_diameter) {
    static const auto& m = *[] {
        auto* p = new ParmsMember(parms_plain_member("BALL_GROOVE_PARMS", 2));
        p->master = false;
        return p;
    }();
    ZY_PARMS_MEMBER("ZY_MODL_ask_ball_groove_parms", m, groove_diameter, ball_diameter);
}

ZY_API(cpe) int ZY_MODL_ask_u_groove_parms(zy_tag_t feature, int, char** groove_diameter, char** width,
                                           char** corner_radius) {
    static const auto& m = *[] {
        auto* p = new ParmsMember(parms_plain_member("U_GROOVE_PARMS", 3));
        p->master = false;
        return p;
    }();
    ZY_PARMS_MEMBER("ZY_MODL_ask_u_groove_parms", m, groove_diameter, width, corner_radius);
}

// --- Detail features ----------------------------------------------------------------

ZY_API(cpe) int ZY_MODL_ask_chamfer_parms(zy_tag_t feature, int, int* subtype, char** offset1, char** offset2,
                                          char** angle) {
    ZY_TRACE("ZY_MODL_ask_chamfer_parms");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(subtype != nullptr, 3);
    ZY_CHECK_ARG(offset1 != nullptr, 4);
    ZY_CHECK_ARG(offset2 != nullptr, 5);
    ZY_CHECK_ARG(angle != nullptr, 6);
    ZY_TRY {
        static const auto& m = *[] {
            auto* p = new ParmsMember(parms_plain_member("CHAMFER_PARMS", 3, parms_constant_rule));
            p->master = false;
            return p;
        }();
        std::vector<ParmsText> texts;
        const int rc = parms_ask(feature, m, &texts, nullptr);
        if (rc) return rc;
        PARMS_record r;
        PARMS_ask_record(CM_ask_object_of_eid(feature), &r);
        *subtype = static_cast<int16_t>(r.kind_number);
        parms_write(texts, {offset1, offset2, angle});
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_ask_hollow_parms(zy_tag_t feature, int, char** thickness) {
    static const auto& m = *[] {
        auto* p = new ParmsMember(parms_plain_member("HOLLOW_PARMS", 1));
        p->master = false;
        return p;
    }();
    ZY_PARMS_MEMBER("ZY_MODL_ask_hollow_parms", m, thickness);
}

ZY_API(cpe) int ZY_MODL_ask_offset_parms(zy_tag_t feature, int, char** offset) {
    static const auto& m = *[] {
        auto* p = new ParmsMember(parms_plain_member("OFFSET_PARMS", 1));
        p->master = false;
        return p;
    }();
    ZY_PARMS_MEMBER("ZY_MODL_ask_offset_parms", m, offset);
}

// The one member that takes subclasses: any record of either taper family.
ZY_API(cpe) int ZY_MODL_ask_taper_parms(zy_tag_t feature, int, char** angle) {
    ZY_TRACE("ZY_MODL_ask_taper_parms");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(angle != nullptr, 3);
    ZY_TRY {
        FEAT_record* f = nullptr;
        if (const int rc = parms_feature(feature, &f)) return rc;
        PARMS_record r;
        PARMS_ask_record(f, &r);
        const bool taper = r.cls != 0 && (TRX::OM::IsSubClass(r.cls, PARMS_class_id("TAPER_PARMS")) ||
                                          TRX::OM::IsSubClass(r.cls, PARMS_class_id("DD_taper_body_parms")));
        if (!taper) return kParmsOtherKind;
        const std::string text = parms_text_of(parms_exp_of(r, 0), parms_assignment);
        *angle = SM_string_copy(text.c_str());
        return 0;
    }
    ZY_CATCH;
}

// --- Instance sets ------------------------------------------------------------------

ZY_API(cpe) int ZY_MODL_ask_circular_iset_parms(zy_tag_t feature, int, char** radius, char** number, char** angle) {
    static const auto& m = *[] {
        auto* p = new ParmsMember(parms_plain_member("CIRCULAR_ISET_PARMS", 3));
        p->master = false;
        p->outputs[0].how = parms_optional;
        return p;
    }();
    ZY_PARMS_MEMBER("ZY_MODL_ask_circular_iset_parms", m, radius, number, angle);
}

ZY_API(cpe) int ZY_MODL_ask_linear_iset_parms(zy_tag_t feature, int, char** number_x, char** offset_x,
                                              char** number_y, char** offset_y) {
    static const auto& m = *[] {
        auto* p = new ParmsMember(parms_plain_member("LINEAR_ISET_PARMS", 4));
        p->master = false;
        return p;
    }();
    ZY_PARMS_MEMBER("ZY_MODL_ask_linear_iset_parms", m, number_x, offset_x, number_y, offset_y);
}

// --- Sweeps and datum planes --------------------------------------------------------

// A sweep record's three slots under the constant rule; otherwise an
// extrusion's taper and the limits of an extrusion or revolution.
ZY_API(cpe) int ZY_MODL_ask_sweep_parms(zy_tag_t feature, int, char** taper_angle, char** limit1, char** limit2) {
    ZY_TRACE("ZY_MODL_ask_sweep_parms");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(taper_angle != nullptr, 3);
    ZY_CHECK_ARG(limit1 != nullptr, 4);
    ZY_CHECK_ARG(limit2 != nullptr, 5);
    ZY_TRY {
        FEAT_record* f = nullptr;
        if (const int rc = parms_feature(feature, &f)) return rc;
        PARMS_record r;
        PARMS_ask_record(f, &r);
        std::string texts[3];
        if (r.cls != 0 && r.cls == PARMS_class_id("SWEEP_PARMS")) {
            texts[0] = parms_text_of(parms_exp_of(r, 0), parms_constant_rule);
            for (int i = 1; i < 3; ++i)
                if (parms_absence_of(r, i) == 0) texts[i] = parms_text_of(parms_exp_of(r, i), parms_constant_rule);
        } else {
            SWEEP_analysis a;
            if (SWEEP_ask_analysis(feature, &a) != 0) return kParmsOtherKind;
            if (SWEEP_is_extrusion_type(a.method) && f->sizes.size() > 2)
                texts[0] = parms_text_of(f->sizes[2], parms_assignment);
            if (f->sizes.size() > 1) {
                texts[1] = parms_text_of(f->sizes[0], parms_assignment);
                texts[2] = parms_text_of(f->sizes[1], parms_assignment);
            }
        }
        *taper_angle = SM_string_copy(texts[0].c_str());
        *limit1 = texts[1].empty() ? nullptr : SM_string_copy(texts[1].c_str());
        *limit2 = texts[2].empty() ? nullptr : SM_string_copy(texts[2].c_str());
        return 0;
    }
    ZY_CATCH;
}

// The plane's centre and unit normal; the offset text of a plane of kind
// number 1, the angle text of the angled planes.
ZY_API(cpe) int ZY_MODL_ask_datum_plane_parms(zy_tag_t feature, double origin[3], double normal[3], char** offset,
                                              char** angle) {
    ZY_TRACE("ZY_MODL_ask_datum_plane_parms");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(origin != nullptr, 2);
    ZY_CHECK_ARG(normal != nullptr, 3);
    ZY_CHECK_ARG(offset != nullptr, 4);
    ZY_CHECK_ARG(angle != nullptr, 5);
    ZY_TRY {
        FEAT_record* f = nullptr;
        if (const int rc = parms_feature(feature, &f)) return rc;
        PARMS_record r;
        PARMS_ask_record(f, &r);
        std::string texts[2];
        if (f->type == "DATUM_PLANE" && r.kind_number == 1) texts[0] = parms_text_of(parms_exp_of(r, 0), parms_assignment);
        if (f->type == "EDGE_ANGLE_DATUM_PLANE" || f->type == "AXIS_ANGLE_DATUM_PLANE" ||
            f->type == "CYL_ANGLE_DATUM_PLANE")
            texts[1] = parms_text_of(parms_exp_of(r, 1), parms_assignment);
        double o[3] = {0, 0, 0}, n[3] = {0, 0, 0};
        KN::Frame frame;
        if (const tag_t plane = DATUM_ask_datum_of_frec(*f); plane && DATUM_ask_plane_frame(plane, &frame)) {
            const double len = std::sqrt(frame.z[0] * frame.z[0] + frame.z[1] * frame.z[1] + frame.z[2] * frame.z[2]);
            for (int i = 0; i < 3; ++i) {
                o[i] = frame.origin[i];
                n[i] = len > 1e-12 ? frame.z[i] / len : 0.0;
            }
        }
        std::memcpy(origin, o, sizeof o);
        std::memcpy(normal, n, sizeof n);
        *offset = SM_string_copy(texts[0].c_str());
        *angle = SM_string_copy(texts[1].c_str());
        return 0;
    }
    ZY_CATCH;
}
