// Parameter records of features (parms.h): the class tree of the records,
// the slot table of each kind, and records that features carry of their
// own.
#include "host/feat/parms.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
#include <stdexcept>

#include "host/exp/exp.h"
#include "host/feat/chamfer.h"
#include "host/feat/feat_internal.h"
#include "host/testing.h"
#include "host/text/ustring.h"
#include "host/undo/under_mark.h"

namespace {

// The classes and the descriptor texts of their slots.
struct ParmsClass {
    const char* name;
    const char* parent;  // null: the base of all records
    std::vector<const char*> descriptors;
};

const std::vector<ParmsClass>& parms_classes() {
    static const auto& classes = *new std::vector<ParmsClass>{
        {"BLOCK_PARMS", nullptr, {"X Length", "Y Length", "Z Length"}},
        {"CYLINDER_PARMS", nullptr, {"Height", "Diameter"}},
        {"CONE_PARMS", nullptr, {"Height", "Base Diameter", "Top Diameter", "Half Angle"}},
        {"SPHERE_PARMS", nullptr, {"Diameter"}},
        {"TORUS_PARMS", nullptr, {"Major Radius", "Minor Radius"}},
        {"PRISM_PARMS", nullptr, {"Diameter", "Height", "Number of Sides"}},
        {"BOSS_PARMS", nullptr, {"Diameter", "Height", "Taper Angle"}},
        {"CYL_POCKET_PARMS", nullptr, {"Diameter", "Depth", "Floor Radius", "Taper Angle"}},
        {"RECT_POCKET_PARMS", nullptr,
         {"Length", "Width", "Depth", "Corner Radius", "Floor Radius", "Taper Angle"}},
        {"RECT_PAD_PARMS", nullptr, {"Length", "Width", "Height", "Corner Radius", "Taper Angle"}},
        {"HOLE_PARMS", nullptr, {}},
        {"SIMPLE_HOLE_PARMS", "HOLE_PARMS", {"Diameter", "Depth", "Tip Angle"}},
        {"SMD_SIMPLE_HOLE_PARMS", "HOLE_PARMS", {"Diameter", "Depth", "Tip Angle"}},
        {"CBORE_HOLE_PARMS", "HOLE_PARMS", {"Diameter", "C-Bore Diameter", "Depth", "C-Bore Depth", "Tip Angle"}},
        {"CSUNK_HOLE_PARMS", "HOLE_PARMS", {"Diameter", "C-Sink Diameter", "Depth", "C-Sink Angle", "Tip Angle"}},
        {"TaperHoleParms", "HOLE_PARMS", {"Diameter", "Depth", "Taper Angle"}},
        {"HolePackageParms", nullptr, {}},
        {"LinkedHolePackageParms", "HolePackageParms", {}},
        {"RECT_SLOT_PARMS", nullptr, {"Width", "Depth", "Length"}},
        {"SMD_RECT_SLOT_PARMS", nullptr, {"Width", "Depth", "Length"}},
        {"BALL_SLOT_PARMS", nullptr, {"Ball Diameter", "Depth", "Length"}},
        {"U_SLOT_PARMS", nullptr, {"Width", "Depth", "Corner Radius", "Length"}},
        {"DOVE_TAIL_SLOT_PARMS", nullptr, {"Width", "Depth", "Angle", "Length"}},
        {"T_SLOT_PARMS", nullptr, {"Top Width", "Top Depth", "Bottom Width", "Bottom Depth", "Length"}},
        {"RECT_GROOVE_PARMS", nullptr, {"Groove Diameter", "Width"}},
        {"BALL_GROOVE_PARMS", nullptr, {"Groove Diameter", "Ball Diameter"}},
        {"U_GROOVE_PARMS", nullptr, {"Groove Diameter", "Width", "Corner Radius"}},
        {"CHAMFER_PARMS", nullptr, {"First Offset", "Second Offset", "Angle"}},
        {"HOLLOW_PARMS", nullptr, {"Thickness"}},
        {"OFFSET_PARMS", nullptr, {"Offset"}},
        {"TAPER_PARMS", nullptr, {"Angle"}},
        {"DD_taper_body_parms", nullptr, {"Angle"}},
        {"CIRCULAR_ISET_PARMS", nullptr, {"Radius", "Number", "Angle"}},
        {"LINEAR_ISET_PARMS", nullptr, {"Number along XC", "Offset XC", "Number along YC", "Offset YC"}},
        {"SWEEP_PARMS", nullptr, {"Taper Angle", "Start Limit", "End Limit"}},
        {"THREAD_PARMS", nullptr, {"Major Diameter", "Minor Diameter", "Pitch", "Angle", "Length"}},
        {"SEW_PARMS", nullptr, {"Tolerance"}},
        {"POINT_SET_PARMS", nullptr, {}},
        {"UDF_PARMS", nullptr, {}},
        {"DATUM_PLANE_PARMS", nullptr, {"Offset", "Angle"}},
    };
    return classes;
}

struct ParmsRegistry {
    TRX::OM::ClassId base = 0;
    TRX::OM::ClassId constraint = 0;
    std::map<std::string, TRX::OM::ClassId> ids;
    std::map<TRX::OM::ClassId, const ParmsClass*> specs;
};

// Registered once per process (class ids outlive resets, like every class
// of the tree).
ParmsRegistry& parms_registry() {
    static auto& r = *[] {
        auto* reg = new ParmsRegistry;
        reg->base = TRX::OM::RegisterClass("FEATURE_PARMS", TRX::OM::TaggedObjectClassId());
        reg->constraint = TRX::OM::RegisterClass("PARM_CONSTRAINT", TRX::OM::TaggedObjectClassId());
        for (const ParmsClass& c : parms_classes()) {
            const TRX::OM::ClassId parent = c.parent ? reg->ids.at(c.parent) : reg->base;
            const TRX::OM::ClassId id = TRX::OM::RegisterClass(c.name, parent);
            reg->ids[c.name] = id;
            reg->specs[id] = &c;
        }
        return reg;
    }();
    return r;
}

// How a kind's record is read from its sizes: the size of each slot (-1:
// nothing), the slots that are empty when the feature runs to a through
// face (its inputs after the placement), and the form of each slot.
struct ParmsKind {
    const char* type;
    const char* cls;
    std::vector<int> sizes;   // empty: one slot a size, in order
    const char* through;      // '1' a slot empty with a through face; null none
    const char* forms;        // 'C' a constraint, else an expression; null all expressions
};

const std::vector<ParmsKind>& parms_kinds() {
    static const auto& kinds = *new std::vector<ParmsKind>{
        {"BLOCK", "BLOCK_PARMS", {0, 1, 2}, nullptr, nullptr},
        {"CYLINDER", "CYLINDER_PARMS", {0, 1}, nullptr, nullptr},
        {"CONE", "CONE_PARMS", {0, 1, 2, -1}, nullptr, nullptr},
        {"SPHERE", "SPHERE_PARMS", {0}, nullptr, nullptr},
        {"BOSS", "BOSS_PARMS", {0, 1, 2}, nullptr, nullptr},
        {"SIMPLE_HOLE", "SIMPLE_HOLE_PARMS", {0, 1, 2}, "011", nullptr},
        {"CBORE_HOLE", "CBORE_HOLE_PARMS", {2, 0, 3, 1, 4}, "00101", nullptr},
        {"CSUNK_HOLE", "CSUNK_HOLE_PARMS", {2, 0, 3, 1, 4}, "00101", nullptr},
        {"RECT_PAD", "RECT_PAD_PARMS", {0, 1, 2, 3, 4}, nullptr, nullptr},
        {"CYL_POCKET", "CYL_POCKET_PARMS", {0, 1, 2, 3}, nullptr, nullptr},
        {"RECT_POCKET", "RECT_POCKET_PARMS", {0, 1, 2, 3, 4, 5}, nullptr, nullptr},
        {"RECT_SLOT", "RECT_SLOT_PARMS", {0, 1, 2}, "001", nullptr},
        {"BALL_SLOT", "BALL_SLOT_PARMS", {0, 1, 2}, "001", nullptr},
        {"U_SLOT", "U_SLOT_PARMS", {0, 1, 2, 3}, "0001", nullptr},
        {"DOVE_TAIL_SLOT", "DOVE_TAIL_SLOT_PARMS", {0, 1, 2, 3}, "0001", nullptr},
        {"T_SLOT", "T_SLOT_PARMS", {0, 1, 2, 3, 4}, "00001", nullptr},
        {"RECT_GROOVE", "RECT_GROOVE_PARMS", {0, 1}, nullptr, "CE"},
        {"BALL_GROOVE", "BALL_GROOVE_PARMS", {0, 1}, nullptr, "CE"},
        {"U_GROOVE", "U_GROOVE_PARMS", {0, 1, 2}, nullptr, "CEE"},
        {"CHAMFER", "CHAMFER_PARMS", {0, 1, 2}, nullptr, nullptr},  // its kind is its kind number
        // Kinds this host does not create yet: their records come with them.
        {"TORUS", "TORUS_PARMS", {}, nullptr, nullptr},
        {"PRISM", "PRISM_PARMS", {}, nullptr, nullptr},
        {"HOLLOW", "HOLLOW_PARMS", {}, nullptr, nullptr},
        {"OFFSET", "OFFSET_PARMS", {}, nullptr, nullptr},
        {"TAPER", "TAPER_PARMS", {}, nullptr, nullptr},
        {"HOLE_PACKAGE", "HolePackageParms", {}, nullptr, nullptr},
        {"THREAD", "THREAD_PARMS", {}, nullptr, nullptr},
        // A symbolic thread's sizes are in the host's order (length, pitch,
        // angle, major, minor, percent height): its record's slots map them.
        {"SYMB_THREAD", "THREAD_PARMS", {3, 4, 1, 2, 0}, nullptr, nullptr},
        {"SEW", "SEW_PARMS", {}, nullptr, nullptr},
        {"POINT_SET", "POINT_SET_PARMS", {}, nullptr, nullptr},
        {"POINTS", "POINT_SET_PARMS", {}, nullptr, nullptr},
        {"UDF", "UDF_PARMS", {}, nullptr, nullptr},
        {"LINEAR_ISET", "LINEAR_ISET_PARMS", {}, nullptr, nullptr},
        {"CIRCULAR_ISET", "CIRCULAR_ISET_PARMS", {}, nullptr, nullptr},
    };
    return kinds;
}

const ParmsKind* parms_kind_of(const std::string& type) {
    for (const ParmsKind& k : parms_kinds())
        if (type == k.type) return &k;
    return nullptr;
}

// Swept features have no parameter record; their method lists their sizes.
const std::vector<const char*>* parms_sweep_descriptors(const std::string& type) {
    static const auto& extruded =
        *new std::vector<const char*>{"Start Limit", "End Limit", "Taper Angle", "First Offset", "Second Offset"};
    static const auto& revolved = *new std::vector<const char*>{"Start Angle", "End Angle"};
    if (type == "EXTRUDED") return &extruded;
    if (type == "REVOLVED") return &revolved;
    return nullptr;
}

const char* const kParmsExtra = "feature.parms";

// A feature's own record: class, forms, hole class, kind number.
struct ParmsOwn {
    std::string cls, forms, hole_cls;
    int kind_number = 0;
};

bool parms_own(const FEAT_record& f, ParmsOwn* out) {
    const std::string* bytes = f.Extra(kParmsExtra);
    if (!bytes) return false;
    std::istringstream in(*bytes);
    in.imbue(std::locale::classic());
    std::string kind;
    std::getline(in, out->cls);
    std::getline(in, out->forms);
    std::getline(in, out->hole_cls);
    std::getline(in, kind);
    out->kind_number = static_cast<int>(std::strtol(kind.c_str(), nullptr, 10));
    return true;
}

PARMS_slot parms_slot(char form, tag_t exp) {
    PARMS_slot s;
    if (form == 'N') return s;
    if (form == 'c') {
        s.cls = PARMS_constraint_class_id();
        return s;
    }
    if (form == 'C') {
        s.cls = PARMS_constraint_class_id();
        s.exp = EXP::of_tag(exp) ? exp : 0;
        return s;
    }
    if (EXP::of_tag(exp)) {
        s.cls = PARMS_expression_class_id();
        s.exp = exp;
    }
    return s;
}

const std::vector<const char*>* parms_descriptors_of(TRX::OM::ClassId cls) {
    const ParmsRegistry& reg = parms_registry();
    auto it = reg.specs.find(cls);
    return it == reg.specs.end() ? nullptr : &it->second->descriptors;
}

}  // namespace

TRX::OM::ClassId PARMS_class_id(const char* name) {
    if (!name) return 0;
    const ParmsRegistry& reg = parms_registry();
    auto it = reg.ids.find(name);
    return it == reg.ids.end() ? 0 : it->second;
}

TRX::OM::ClassId PARMS_constraint_class_id() { return parms_registry().constraint; }

TRX::OM::ClassId PARMS_expression_class_id() { return TRX::EXP_expression::ThisClassId(); }

TRX::OM::ClassId PARMS_register_class(const char* name, const char* parent) {
    ParmsRegistry& reg = parms_registry();
    const TRX::OM::ClassId p = PARMS_class_id(parent);
    if (!p || !name || !*name) return 0;
    if (const TRX::OM::ClassId known = PARMS_class_id(name)) return known;
    const TRX::OM::ClassId id = TRX::OM::RegisterClass(name, p);
    reg.ids[name] = id;
    return id;
}

void PARMS_ask_record(const FEAT_record* f, PARMS_record* out) {
    *out = PARMS_record();
    if (!f) return;
    const ParmsKind* kind = parms_kind_of(f->type);
    ParmsOwn own;
    if (parms_own(*f, &own)) {
        out->cls = PARMS_class_id(own.cls.empty() ? (kind ? kind->cls : nullptr) : own.cls.c_str());
        out->hole_cls = PARMS_class_id(own.hole_cls.c_str());
        out->kind_number = own.kind_number;
        for (size_t i = 0; i < f->sizes.size(); ++i)
            out->slots.push_back(parms_slot(i < own.forms.size() ? own.forms[i] : 'E', f->sizes[i]));
        return;
    }
    if (!kind) return;
    out->cls = PARMS_class_id(kind->cls);
    // A circular set made without a radius: its first slot is empty.
    if (f->type == "CIRCULAR_ISET" && f->sizes.size() == 2) {
        out->slots.push_back(parms_slot('N', 0));
        for (tag_t e : f->sizes) out->slots.push_back(parms_slot('E', e));
        return;
    }
    out->kind_number = CHAMFER_ask_kind(*f);
    const bool through = f->inputs.size() > 1;
    const size_t n = kind->sizes.empty() ? f->sizes.size() : kind->sizes.size();
    for (size_t i = 0; i < n; ++i) {
        const int size = kind->sizes.empty() ? static_cast<int>(i) : kind->sizes[i];
        char form = kind->forms && kind->forms[i] == 'C' ? 'C' : 'E';
        if (size < 0 || static_cast<size_t>(size) >= f->sizes.size()) form = 'N';
        if (through && kind->through && kind->through[i] == '1') form = 'N';
        out->slots.push_back(parms_slot(form, form == 'N' ? 0 : f->sizes[size]));
    }
}

PARMS_record PARMS_ask_hole_of_package(const PARMS_record& package) {
    PARMS_record hole = package;
    hole.cls = package.hole_cls;
    hole.hole_cls = 0;
    return hole;
}

int FMI_invoke_ask_exps(const FEAT_record& f, std::vector<PARMS_entry>* entries) {
    entries->clear();
    PARMS_record r;
    PARMS_ask_record(&f, &r);
    auto descriptor = [](const std::vector<const char*>* texts, size_t i) {
        if (texts && i < texts->size()) return std::string((*texts)[i]);
        return "Parameter " + std::to_string(i + 1);
    };
    if (r.cls) {
        const TRX::OM::ClassId cls = r.hole_cls ? r.hole_cls : r.cls;
        const std::vector<const char*>* texts = parms_descriptors_of(cls);
        for (size_t i = 0; i < r.slots.size(); ++i) entries->push_back({r.slots[i], descriptor(texts, i)});
        return 0;
    }
    const std::vector<const char*>* texts = parms_sweep_descriptors(f.type);
    if (!texts) return 0;
    for (size_t i = 0; i < f.sizes.size() && i < texts->size(); ++i)
        entries->push_back({parms_slot('E', f.sizes[i]), descriptor(texts, i)});
    return 0;
}

void PARMS_set_own_record(FEAT_record* f, const char* cls, const char* forms, const char* hole_cls, int kind_number) {
    std::string bytes = std::string(cls ? cls : "") + "\n" + (forms ? forms : "") + "\n" + (hole_cls ? hole_cls : "") +
                        "\n" + std::to_string(kind_number) + "\n";
    OM_note_modify(f);
    f->SetExtra(kParmsExtra, std::move(bytes));
}

// --- Test surface -----------------------------------------------------------------

uint32_t HOST_TEST_create_parms_feature(uint32_t part, const HOST_TEST_parms_feature_s& spec) {
    if (!TAG_ask_pointer_of_tag(part) || !spec.type || !*spec.type) return 0;
    try {
        return UNDO_run_under_invisible_mark([&] {
            FEAT__ensure_history(part);
            int latest = 0;
            for (FEAT_record* g : FEAT_ask_features(part)) latest = std::max(latest, g->time_stamp);
            FEAT_record* f = OM_create<TRX::FEATURE_RECORD>(part);
            f->type = spec.type;
            f->time_stamp = latest + 1;
            f->suppressed = true;
            f->status = TRX::feature_inactive;
            for (const std::string& s : spec.sizes)
                f->sizes.push_back(
                    FEAT__size_expression(part, f->Tag(), TRX::UString::FromUtf8(s.empty() ? "0" : s.c_str())));
            PARMS_set_own_record(f, spec.cls, spec.forms, spec.hole_cls, spec.kind_number);
            FEAT__note_changed(part);
            return f->Tag();
        });
    } catch (const std::exception&) {
        return 0;  // a size that cannot be made: nothing is left
    }
}

bool HOST_TEST_register_parms_class(const char* name, const char* parent) {
    return PARMS_register_class(name, parent) != 0;
}
