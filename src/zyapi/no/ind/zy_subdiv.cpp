// Subdivided faces by isoclines: create, ask, edit and free the parameter
// record.  Create checks the initialisation and the work part; the others
// do not.  Create and edit run under a visible mark without a name, which
// they delete when done; a failure rolls back to it first, so that nothing
// of a failed call stays.
#include <cstring>
#include <string>
#include <vector>

#include "host/feat/feat.h"
#include "host/feat/subdiv.h"
#include "host/part/part.h"
#include "host/sm/sm.h"
#include "host/smd/smd.h"
#include "host/undo/undo.h"
#include "zy_frame.h"
#include "zy_subdiv.h"

namespace {

constexpr int kSubdivBadType = 1105004;
constexpr int kSubdivBadParms = 1105005;
constexpr int kSubdivNotSubdivide = 1105006;
constexpr int kSubdivNoPart = 1105012;

// The call's mark: deleted when the call ends, rolled back to first when
// it ends with a failure.
struct SubdivMark {
    int mark = 0;
    void set() {
        int error = 0;
        mark = UNDO_QV_set_mark(1, nullptr, &error);
    }
    int done(int rc) {
        if (rc != 0 && mark) UNDO_QV_undo_to_mark(mark, nullptr);
        if (mark) UNDO_QV_delete_mark(mark, nullptr);
        mark = 0;
        return rc;
    }
    ~SubdivMark() {
        if (mark) done(1);
    }
};

std::vector<tag_t> subdiv_faces(const ZY_SUBDIV_isocline_data_t& r) {
    return r.faces ? std::vector<tag_t>(r.faces, r.faces + r.num_faces) : std::vector<tag_t>();
}

char* subdiv_copy_text(const std::string& text) {
    char* out = static_cast<char*>(SM_alloc(text.size() + 1));
    std::memcpy(out, text.c_str(), text.size() + 1);
    return out;
}

}  // namespace

ZY_API(cpe) int ZY_SUBDIV_create(int type, void** parms, zy_tag_t* feature) {
    ZY_TRACE("ZY_SUBDIV_create");
    ZY_CHECK_ARG(feature != nullptr, 3);
    *feature = 0;
    ZY_CHECK_INIT();
    if (!CONTEXT_ask_work_part()) return kSubdivNoPart;
    SubdivMark mark;
    ZY_TRY {
        mark.set();
        if (type != ZY_SUBDIV_TYPE_ISOCLINE) return mark.done(0);
        if (!parms || !*parms) return mark.done(kSubdivBadParms);
        const auto& r = *static_cast<const ZY_SUBDIV_isocline_data_t*>(*parms);
        if (r.num_faces < 0 || (r.num_faces > 0 && !r.faces) || !r.angle) return mark.done(kSubdivBadParms);
        FEAT_record* f = SUBDIV_ISOCLINE_create_feature(r.body, subdiv_faces(r), r.angle, r.direction_1, r.direction_2);
        *feature = CM_ask_eid_of_object(f);
        return mark.done(0);
    }
    catch (const std::exception& e) {
        *feature = 0;
        const int code = ZY_SECTION_FAIL(::zy::handle_exception(e, ::zy::source_name(__FILE__), __LINE__, 3));
        return mark.done(code);
    }
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_SUBDIV_free(int type, void** parms) {
    ZY_TRACE("ZY_SUBDIV_free");
    if (!parms || !*parms || type != ZY_SUBDIV_TYPE_ISOCLINE) return 0;
    auto* r = static_cast<ZY_SUBDIV_isocline_data_t*>(*parms);
    SM_free(r->angle);
    SM_free(r->faces);
    SM_free(r);
    *parms = nullptr;
    return 0;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_SUBDIV_ask_type(zy_tag_t feature, int* type) {
    ZY_TRACE("ZY_SUBDIV_ask_type");
    ZY_CHECK_ARG(type != nullptr, 2);
    ZY_TRY {
        const FEAT_record* f = CM_ask_object_of_eid(feature);
        if (!SUBDIV_is_a(f)) return kSubdivBadType;
        if (SUBDIV_is_isocline(f)) *type = ZY_SUBDIV_TYPE_ISOCLINE;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_SUBDIV_ask_parms(zy_tag_t feature, int* type, void** parms) {
    ZY_TRACE("ZY_SUBDIV_ask_parms");
    ZY_CHECK_ARG(type != nullptr, 2);
    ZY_CHECK_ARG(parms != nullptr, 3);
    ZY_TRY {
        if (ZY_SUBDIV_ask_type(feature, type) != 0) return kSubdivBadType;
        if (*type != ZY_SUBDIV_TYPE_ISOCLINE) return 0;
        const SUBDIV_isocline_parms_t p = SUBDIV_ISOCLINE_ask_parms(*CM_ask_object_of_eid(feature));
        auto* r = static_cast<ZY_SUBDIV_isocline_data_t*>(SM_alloc(sizeof(ZY_SUBDIV_isocline_data_t)));
        *r = ZY_SUBDIV_isocline_data_t{};
        r->body = p.body;
        if (!p.faces.empty()) {
            // Sized for every face the feature holds; those no longer in
            // the body are left out of the count.
            r->faces = static_cast<zy_tag_t*>(SM_alloc(p.faces.size() * sizeof(zy_tag_t)));
            for (tag_t face : p.faces)
                if (face) r->faces[r->num_faces++] = face;
        }
        r->direction_1 = p.direction_1;
        r->direction_2 = p.direction_2;
        r->angle = subdiv_copy_text(p.angle);
        *parms = r;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_SUBDIV_edit(int type, void** parms, zy_tag_t feature) {
    ZY_TRACE("ZY_SUBDIV_edit");
    SubdivMark mark;
    ZY_TRY {
        FEAT_record* f = CM_ask_object_of_eid(feature);
        if (!SUBDIV_is_a(f)) return kSubdivNotSubdivide;
        int have = 0;
        if (ZY_SUBDIV_ask_type(feature, &have) != 0 || have != type) return kSubdivBadType;
        mark.set();
        if (type != ZY_SUBDIV_TYPE_ISOCLINE) return mark.done(0);
        if (!parms || !*parms) return mark.done(kSubdivBadParms);
        auto& r = *static_cast<ZY_SUBDIV_isocline_data_t*>(*parms);
        if (r.num_faces < 0 || (r.num_faces > 0) != (r.faces != nullptr)) return mark.done(kSubdivBadParms);
        double value = 0;
        if (r.angle && EXP_ask_value_of_exp_str(CONTEXT_ask_work_part(), TRX::UString::FromUtf8(r.angle), &value) != 0)
            return mark.done(kSubdivBadParms);
        zy_tag_t* directions[2] = {&r.direction_1, &r.direction_2};
        for (int i = 0; i < 2; ++i) {
            if (*directions[i]) SUBDIV_ISOCLINE_set_direction(f, i + 1, *directions[i]);
            *directions[i] = 0;
        }
        if (r.angle) SUBDIV_ISOCLINE_set_angle(f, r.angle);
        // No faces given: the feature keeps its own.
        if (r.num_faces > 0) SUBDIV_ISOCLINE_set_faces(f, subdiv_faces(r));
        return mark.done(0);
    }
    catch (const std::exception& e) {
        const int code = ZY_SECTION_FAIL(::zy::handle_exception(e, ::zy::source_name(__FILE__), __LINE__, 3));
        return mark.done(code);
    }
}
