// Legacy view-name routines: view, layout and drawing names to tags, view
// sequences, names as counted names, the walk over view names, and the
// regeneration after a legacy edit.  None has the call frame of the
// exports: untraced, no initialisation test, no handler (the edge of the
// numbered routines' frame catches at the outermost call).
#include <cmath>
#include <cstring>

#include "host/assy/assy.h"
#include "host/curve/curve.h"
#include "host/display/display.h"
#include "host/part/part.h"
#include "host/rm/rm.h"
#include "host/update/update.h"
#include "zy_legacy_frame.h"
#include "zy_legacy_text.h"
#include "zy_legacy_view_internal.h"
#include "zy_modl_topo_internal.h"

namespace zy {
namespace viewname {

namespace {
constexpr int kKindMask = 0xff;
constexpr int kSuffixFlag = 0x100;
constexpr int kModelViewKind = 256;  // a model view named with the "@0" suffix
constexpr int kFirstType = 60;       // kind k names objects of entity type 60 + k
constexpr int kClassifierLength = 64;
constexpr int kNameOutLimit = 31;   // characters of a name written by zy0642
constexpr int kHostNameLimit = 30;  // characters of a rewritten model view name
constexpr int kKernelObjectType = 70;

// The empty name: what is current.
int resolve_current(int kind, Resolved* r) {
    switch (kind) {
        case ZY_LEGACY_VIEW_MODEL:
            r->work = 1;
            r->object = DSS_VIEW_ask_work_view();
            r->view_sequence = DSS_VIEW_ask_work_vseq();
            return 0;
        case ZY_LEGACY_VIEW_LAYOUT: {
            r->work = 1;
            r->object = DISPLAY_ask_current_layout();
            TRX::OM::Object* o = TAG_ask_pointer_of_tag(r->object);
            const std::string name = o ? o->Name() : std::string();
            return name.empty() || name[0] == '!' ? 9 : 0;
        }
        case ZY_LEGACY_VIEW_DRAWING:
            r->work = 1;
            dsp800(&r->object);
            r->view_sequence = dsp801();
            return r->object ? 0 : 9;
    }
    return 9;
}

// A view name: a drawing member view, else a model view.
int resolve_view(int32_t* name, const std::string& text, bool suffix, Resolved* r) {
    int mode = (uu334(text.c_str(), kClassifierLength) == -1 ? 1 : 2) + (suffix ? kSuffixFlag : 0);
    if (mode != 1) return find_view(name, mode, r);
    int st = find_view(name, 2, r);
    if (r->object && st == 0) return 0;
    *r = Resolved{};
    return find_view(name, 1, r);
}

// A layout, drawing or other named object of the displayed part.
int resolve_named(int kind, const std::string& text, Resolved* r) {
    if (uu332(text.c_str(), kind == ZY_LEGACY_VIEW_LAYOUT ? 0 : 4) != 0) return 2;
    r->object = ES_find_named_object(CONTEXT_ask_root_part(), kFirstType + kind, text.c_str());
    if (!r->object) return 1;
    if (kind == ZY_LEGACY_VIEW_LAYOUT) {
        r->work = r->object == DISPLAY_ask_current_layout() ? 1 : 0;
    } else if (kind == ZY_LEGACY_VIEW_DRAWING) {
        int ignored = 0;
        active_view_sequence(DWG_ask_drawing_view(r->object), &r->view_sequence, &ignored);
        tag_t current = 0;
        dsp800(&current);
        r->work = current == r->object ? 1 : 0;
    }
    return 0;
}

char* text_of(int32_t* name) { return reinterpret_cast<char*>(name + 1); }

void write_name(int32_t* name, const std::string& text, int limit) {
    *name = TemporaryNameString(text.c_str(), text_of(name), limit);
}
}  // namespace

int invalid_name_status(int kind) { return kind > 0 ? 2 + 10 * kind : 2; }

bool name_of(const int32_t* name, std::string* text) {
    text->clear();
    if (!name || *name < 0 || *name > ZY_COUNTED_NAME_MAX) return false;
    const char* chars = reinterpret_cast<const char*>(name + 1);
    text->assign(chars, strnlen(chars, static_cast<size_t>(*name)));
    return true;
}

int resolve_name(int32_t* name, int mode, Resolved* r) {
    *r = Resolved{};
    int kind = mode & kKindMask;
    std::string text;
    int st;
    if (!name_of(name, &text))
        st = 2;
    else if (*name == 0)
        st = resolve_current(kind, r);
    else if (kind == ZY_LEGACY_VIEW_MODEL)
        st = resolve_view(name, text, (mode & kSuffixFlag) != 0, r);
    else
        st = resolve_named(kind, text, r);
    if (st != 0 && kind > 0) st += 10 * kind;
    return st;
}

int find_view(int32_t* name, int mode, Resolved* r) {
    *r = Resolved{};
    int kind = mode & kKindMask;
    std::string text;
    if (!name_of(name, &text)) return 2;
    if ((mode & kSuffixFlag) && text.size() >= 2 && text.compare(text.size() - 2, 2, "@0") == 0) kind = kModelViewKind;
    if (text.empty()) {
        if (kind != ZY_LEGACY_VIEW_LAYOUT) return 2;
        r->object = dsp594();
        r->view_sequence = dsp593();
        r->work = 1;
        return 0;
    }
    if (uu332(text.c_str(), kind == ZY_LEGACY_VIEW_LAYOUT ? 4 : 2) != 0) return 2;
    if (kind == ZY_LEGACY_VIEW_LAYOUT || kind == kModelViewKind) {
        r->object = ES_find_existing_view(CONTEXT_ask_root_part(), text.c_str());
        if (kind == ZY_LEGACY_VIEW_LAYOUT) write_name(name, text, kHostNameLimit);
    } else {
        r->object = ES_find_drawing_view_from_name(text.c_str());
    }
    if (!r->object) return 1;
    active_view_sequence(r->object, &r->view_sequence, &r->work);
    return 0;
}

void active_view_sequence(tag_t view, int* view_sequence, int* work) {
    *view_sequence = 0;
    *work = 0;
    int seq = DSS_VIEW_ask_active_vseq_of_tag(view);
    if (seq != 0) *view_sequence = seq;
    *work = *view_sequence == DSS_VIEW_ask_work_vseq() ? 1 : 0;
}

}  // namespace viewname
}  // namespace zy

using zy::viewname::Resolved;

namespace {
// Clears what a resolver writes; the first null address's position code, or 0.
int clear_outputs(const int* mode, zy_tag_t* object, int* view_sequence, int* work) {
    if (object) *object = NULL_TAG;
    if (view_sequence) *view_sequence = 0;
    if (work) *work = 0;
    if (!mode) return zy::arg_code(2);
    if (!object) return zy::arg_code(3);
    if (!view_sequence) return zy::arg_code(4);
    if (!work) return zy::arg_code(5);
    return 0;
}

void hand_out(const Resolved& r, zy_tag_t* object, int* view_sequence, int* work) {
    *object = r.object;
    *view_sequence = r.view_sequence;
    *work = r.work;
}

int32_t* cmsg_of(zy_counted_name_t* name) { return name ? &name->length : nullptr; }

// A resolver's outputs cleared, checked, resolved and handed out.
int resolve_into(int (*resolver)(int32_t*, int, Resolved*), zy_counted_name_t* name, const int* mode,
                 zy_tag_t* object, int* view_sequence, int* work) {
    if (int code = clear_outputs(mode, object, view_sequence, work)) return code;
    Resolved r;
    int st = resolver(cmsg_of(name), *mode, &r);
    hand_out(r, object, view_sequence, work);
    return st;
}

// An object's name into a counted name (count 0 for no object).
void name_into(tag_t object, int32_t* name) {
    TRX::OM::Object* o = object ? TAG_ask_pointer_of_tag(object) : nullptr;
    if (!o)
        *name = 0;
    else
        zy::viewname::write_name(name, o->Name(), zy::viewname::kNameOutLimit);
}
}  // namespace

ZY_API(cpe) void zy0640(zy_counted_name_t* name, const int* mode, zy_tag_t* object, int* view_sequence, int* work,
                        int* status) {
    ZY_LEGACY_STATUS(zy0640, untraced, no_init_test, no_handler, not_retiring, status) {
        return resolve_into(zy::viewname::resolve_name, name, mode, object, view_sequence, work);
    } ZY_LEGACY_END;
}

// A name over the room of a counted name is an invalid name (nothing is
// copied); the outputs are written only on success.
ZY_API(cpe) int zq0640(const char* name, int mode, zy_tag_t* object, int* view_sequence, int* work) {
    ZY_LEGACY_RESULT(zq0640, untraced, no_init_test, no_handler, not_retiring) {
        zy::Counted<ZY_COUNTED_NAME_MAX> counted;
        if (!counted.assign(name)) return zy::viewname::invalid_name_status(mode & zy::viewname::kKindMask);
        if (!object) return zy::arg_code(3);
        if (!view_sequence) return zy::arg_code(4);
        if (!work) return zy::arg_code(5);
        Resolved r;
        int st = zy::viewname::resolve_name(counted.cmsg(), mode, &r);
        if (st == 0) hand_out(r, object, view_sequence, work);
        return st;
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy0641(const zy_tag_t* view, const int*, int* view_sequence, int* work) {
    ZY_LEGACY_VOID(zy0641, untraced, no_init_test, no_handler, not_retiring) {
        if (!view_sequence || !work) return;
        *view_sequence = 0;
        *work = 0;
        zy::viewname::active_view_sequence(view ? *view : NULL_TAG, view_sequence, work);
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy0642(const zy_tag_t* object, zy_counted_name_t* name) {
    ZY_LEGACY_VOID(zy0642, untraced, no_init_test, no_handler, not_retiring) {
        if (name) name_into(object ? *object : NULL_TAG, cmsg_of(name));
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy0640__find_view_by_name(zy_counted_name_t* name, const int* mode, zy_tag_t* view,
                                           int* view_sequence, int* work, int* status) {
    ZY_LEGACY_STATUS(zy0640__find_view_by_name, untraced, no_init_test, no_handler, not_retiring, status) {
        return resolve_into(zy::viewname::find_view, name, mode, view, view_sequence, work);
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy0640__next_view_name(const int* kind, zy_counted_name_t* name, int* status) {
    ZY_LEGACY_STATUS(zy0640__next_view_name, untraced, no_init_test, no_handler, not_retiring, status) {
        if (!kind) return zy::arg_code(1);
        if (!name) return zy::arg_code(2);
        tag_t current = NULL_TAG;
        if (name->length != 0) {
            Resolved r;
            if (int st = zy::viewname::resolve_name(cmsg_of(name), *kind, &r)) return st;
            current = r.object;
        }
        const int type = zy::viewname::kFirstType + (*kind & zy::viewname::kKindMask);
        for (;;) {
            current = es0064_root_part(type, current);
            name_into(current, cmsg_of(name));
            if (name->length == 0 || name->text[0] != '!') return 0;
        }
    } ZY_LEGACY_END;
}

// Without a status: a failure is logged and the call ends.
ZY_API(cpe) void zy__regen_object(const int* flag, const zy_tag_t* object) {
    ZY_LEGACY_VOID(zy__regen_object, untraced, no_init_test, no_handler, not_retiring) {
        if (!object) return;
        if (flag && *flag == 1 && RM_ask_entity_type(*object) == zy::viewname::kKernelObjectType)
            UPDATE_do_update_no_message();
        DSS_REGEN_regen_object(*object);
    } ZY_LEGACY_END;
}

// --- Surface output ---------------------------------------------------------------------

namespace {

// The legacy face type of a kernel surface (see docs/interface/legacy.md, "Legacy surfaces").
int zyoutsur_type(KN::SurfaceKind kind) {
    switch (kind) {
        case KN::surface_plane: return 4001;
        case KN::surface_cylinder: return 4002;
        case KN::surface_cone: return 4003;
        case KN::surface_sphere: return 4004;
        case KN::surface_torus: return 4005;
        case KN::surface_bspline: return 4006;
        case KN::surface_revolution: return 4010;
        default: return 4011;
    }
}

// unit(p(u, v) - point); zero when the two coincide.
void zyoutsur_toward(const TOPO_entity& e, double u, double v, const double extra[3], const double point[3],
                     double out[3]) {
    double ev[36];
    KN::face_evaluate(e.topology, e.index, u, v, 0, ev);
    double d[3];
    for (int k = 0; k < 3; ++k) d[k] = ev[k] + (extra ? extra[k] : 0) - point[k];
    const double len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    for (int k = 0; k < 3; ++k) out[k] = len > 0 && std::isfinite(len) ? d[k] / len : 0;
}

}  // namespace

// The surface data of a face in the legacy arrays.  A face occurrence
// answers for its prototype.  A failure is the status (0 or a code); the
// sense is written last in every case.
ZY_API(cpe) void zyoutsur(const zy_tag_t* face, int* type, double point[3], double direction[3],
                          double direction2[3], double* radius, double* radius2, int* sense, double bounds[4],
                          int* subtype, int* status) {
    ZY_CLAIM("zyoutsur");
    if (!face || !type || !point || !direction || !direction2 || !radius || !radius2 || !sense || !bounds ||
        !subtype || !status)
        return;
    *status = 0;
    bool reversed = *sense != 0;
    try {
        zy::topo::Context c;
        c.proto = OCC_is_occurrence(*face) ? OCC_ask_prototype_of_occ(*face) : *face;
        const TOPO_entity e = zy::topo::face_entity(c);
        const KN::SurfaceData s = KN::face_surface(e.topology, e.index);
        reversed = !s.forward;
        *type = zyoutsur_type(s.kind);
        std::memcpy(point, s.point, 3 * sizeof(double));
        std::memcpy(direction, s.direction, 3 * sizeof(double));
        *radius = s.r1;
        *radius2 = s.r2;
        bounds[0] = s.u[0];
        bounds[1] = s.u[1];
        bounds[2] = s.v[0];
        bounds[3] = s.v[1];
        switch (*type) {
            case 4001: zyoutsur_toward(e, 1, 0, nullptr, point, direction2); break;
            case 4002:
            case 4005: zyoutsur_toward(e, 0, 0, nullptr, point, direction2); break;
            case 4003: {
                if (s.r1 == 0) {
                    zyoutsur_toward(e, 0, 0, nullptr, point, direction2);
                } else {
                    double scale[2] = {1, 1};
                    PART_ask_bk_scale_factors(TOPO_ask_body_of(c.proto), scale);
                    const double extra[3] = {scale[1] * s.direction[0], scale[1] * s.direction[1],
                                             scale[1] * s.direction[2]};
                    zyoutsur_toward(e, 0, 1, extra, point, direction2);
                }
                for (int k = 2; k < 4; ++k)
                    if (std::fabs(bounds[k]) < 1e-07) bounds[k] = 0;
                break;
            }
            case 4004:
                zyoutsur_toward(e, 0, 0, nullptr, point, direction2);
                zyoutsur_toward(e, 0, M_PI / 2, nullptr, point, direction);
                break;
            case 4010:
            case 4011:
                *subtype = 0;
                point[0] = point[1] = point[2] = 0;
                break;
            default: break;
        }
    } catch (const std::exception& ex) {
        *status = zy::handle_exception(ex, zy::source_name(__FILE__), __LINE__, 3);
    }
    *sense = reversed ? 1 : 0;
}
