// Older sheet-metal routed corner reliefs: the formable features unformed,
// the input checked with a message for each fault, the relief made and the
// features formed again, under the mark "Create relief (Zyapi)".
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "host/error/error.h"
#include "host/feat/feat.h"
#include "host/smd/smd_relief.h"
#include "host/undo/undo.h"
#include "zy_frame.h"
#include "zy_modl_smd.h"
#include "zy_modl_smd_internal.h"

namespace {

constexpr const char* kReliefFile = "zy_modl_smrelief_routed.cpp";

// The module's one host record, cleared before each use.
SMRELIEF_main_data_s& ZY_MODL__smrelief_record() {
    static SMRELIEF_main_data_s record;
    return record;
}
void ZY_MODL__smrelief_init_data() { ZY_MODL__smrelief_record() = SMRELIEF_main_data_s(); }

void ZY_MODL__smrelief_validate(SMRELIEF_main_data_s* d) {
    std::string message;
    if (const int rc = SMRELIEF_validate(d, kReliefFile, &message))
        ERROR_raise(kReliefFile, __LINE__, rc, "%s", message.c_str());
}

void relief_text(char* to, const char* from) {
    if (!from) ERROR_raise(kReliefFile, __LINE__, SMD_ERR_bad, "a text of the relief is missing");
    smd::put_text(to, SMD_TEXT_SIZE, std::string(from, strnlen(from, SMD_TEXT_SIZE - 1)));
}

}  // namespace

ZY_API(cpe) int ZY_MODL_create_smrelief(ZY_MODL_smrelief_data_p_t data, zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_smrelief");
    if (feature) *feature = 0;
    ZY_CHECK_INIT();
    if (!data || !feature) return SMD_ERR_bad;
    int error = 0;
    const int mark = UNDO_QV_set_mark(1, "Create relief (Zyapi)", &error);
    int rc = 0;
    ZY_TRY {
        ZY_MODL__smrelief_init_data();
        SMRELIEF_main_data_s& h = ZY_MODL__smrelief_record();
        h.base_face = data->base_face;
        std::memcpy(h.cp1_edges, data->cp1_edges, sizeof h.cp1_edges);
        std::memcpy(h.cp2_edges, data->cp2_edges, sizeof h.cp2_edges);
        std::memcpy(h.offset_point, data->offset_point, sizeof h.offset_point);
        relief_text(h.cp1_radius, data->cp1_radius);
        relief_text(h.cp2_radius, data->cp2_radius);
        relief_text(h.offset_radius, data->offset_radius);
        relief_text(h.offset_distance, data->offset_distance);
        std::vector<tag_t> bodies;
        if (const int status = SMRELIEF__get_formable_features(&h, &bodies))
            ERROR_raise(kReliefFile, __LINE__, status, "no bodies for the relief");
        std::vector<std::vector<std::pair<FEAT_record*, double>>> saved;
        for (tag_t body : bodies) {
            saved.emplace_back();
            for (FEAT_record* f : SMDUTL_ask_formable_features(body))
                saved.back().emplace_back(f, SMDUTL_is_feature_formable(f));
        }
        for (tag_t body : bodies) SMRELIEF__unform_all(body);
        ZY_MODL__smrelief_validate(&h);
        FEAT_record* f = nullptr;
        if (const int status = SMRELIEF_create_smrelief(&h, &f))
            ERROR_raise(kReliefFile, __LINE__, status, "the relief could not be made");
        *feature = f->Tag();
        for (size_t i = 0; i < bodies.size(); ++i)
            if ((rc = SMRELIEF__form_all(bodies[i], saved[i])) != 0) break;
        UNDO_QV_delete_mark(mark, "Create relief (Zyapi)");
        return rc;
    } catch (const std::exception& e) {
        rc = ZY_SECTION_FAIL(zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 3));
    }
    UNDO_QV_roll_back_and_delete(mark);
    *feature = 0;
    return rc;
}
