// The earliest level's old meshing calls: the ANSYS-oriented parameter
// record of the old interface copied into the records of the landed
// surface and tetrahedral meshers (zy_sf_trx_mesh.cpp), the VKI
// tetrahedral mesh through the same mesher with the VKI record's settings,
// and four retiring stubs of the old interface.
#include <cstring>

#include "host/undo/undo.h"
#include "zy_frame.h"
#include "zy_retiring_internal.h"
#include "zy_sf.h"
#include "zy_sf_internal.h"
#include "zy_sf_retired.h"

namespace {

constexpr int kVkiNoMesh = 1760003;
constexpr int kVkiNotUpdated = 1760002;
constexpr int kVkiNoUndo = 1760000;
constexpr int kInvalidLibrary = 1105019;

// The old interface's element names (whole and case-sensitive); any other
// is a four-node quadrilateral.
int ansys_element_type(const char* name) {
    static const char* const kNames[4] = {"Tri3", "Tri6", "Quad4", "Quad8"};
    for (int i = 0; name && i < 4; ++i)
        if (std::strcmp(name, kNames[i]) == 0) return i;
    return 2;
}

int ansys_midnode(int word) { return word == 1 ? 2 : 0; }

int retiring_stub(const char* name) {
    if (!ZY_is_initialized()) return ZY_ERR_NOT_INITIALIZED;
    zy::note_retiring_call(name);
    return kInvalidLibrary;
}

}  // namespace

ZY_API(e) int ZY_SF_create_2d_ansys_mesh(const ZY_SF_ansys_mesh_parms_t* record, const char* element_name,
                                         int face_count, zy_tag_t* faces, zy_tag_t* mesh) {
    ZY_TRACE("ZY_SF_create_2d_ansys_mesh");
    ZY_CHECK_INIT();
    zy::note_retiring_call("ZY_SF_create_2d_ansys_mesh");
    ZY_CHECK_ARG(mesh != nullptr, 5);
    ZY_TRY {
        *mesh = NULL_TAG;
        ZY_SF_trx_2d_mesh_parms_t p{};
        p.element_type = 2;
        p.element_size = -1.0;
        p.real_parm_1 = 0.508;
        p.int_parm_1 = p.int_parm_2 = p.int_parm_3 = 1;
        p.real_parm_2 = 10.0;
        p.midnode_option = 2;
        p.real_parm_3 = 5.0;
        p.real_parm_4 = 20.0;
        if (record) {
            p.element_size = record->element_size;
            p.real_parm_1 = record->real_parm_1;
            p.int_parm_1 = record->int_parm_1;
            p.int_parm_2 = record->int_parm_2;
            p.int_parm_3 = record->int_parm_3;
            p.real_parm_2 = record->real_parm_2;
            p.midnode_option = ansys_midnode(record->midnode);
            p.real_parm_3 = record->real_parm_3;
            p.element_type = ansys_element_type(element_name);
        }
        return ZY_SF_create_trx_2d_mesh(&p, face_count, faces, mesh);
    }
    ZY_CATCH;
}

ZY_API(e) int ZY_SF_create_ansys_tet_mesh(int count, zy_tag_t* objects, const ZY_SF_ansys_mesh_parms_t* record,
                                          zy_tag_t* mesh) {
    ZY_TRACE("ZY_SF_create_ansys_tet_mesh");
    ZY_CHECK_INIT();
    zy::note_retiring_call("ZY_SF_create_ansys_tet_mesh");
    ZY_CHECK_ARG(mesh != nullptr, 4);
    ZY_TRY {
        ZY_SF_trx_tet_mesh_parms_t p{};
        p.element_type = 1;
        p.element_size = -1.0;
        p.midnode_option = 2;
        p.real_parm_1 = 20.0;
        p.real_parm_2 = 20.0;
        if (record) {
            p.element_type = record->tet_element_type;
            p.element_size = record->element_size;
            p.midnode_option = ansys_midnode(record->midnode);
            p.real_parm_1 = record->real_parm_3;
        }
        return ZY_SF_create_trx_tet_mesh(&p, count, objects, mesh);
    }
    ZY_CATCH;
}

// The VKI mesh rolls the model back to its own mark when it fails.
ZY_API(e) int ZY_SF_create_vki_tet_mesh(int count, zy_tag_t* objects, const ZY_SF_vki_mesh_parms_t* record,
                                        zy_tag_t* mesh) {
    ZY_TRACE("ZY_SF_create_vki_tet_mesh");
    ZY_CHECK_INIT();
    int error = 0;
    const int mark = UNDO_QV_set_mark(1, nullptr, &error);
    int result = 0;
    ZY_TRY {
        result = ZY_SF__is_work_part_scenario();
        if (result == 0 && count > 0 && objects) {
            if (!record || !mesh) {
                result = zy::arg_code(record ? 4 : 3);
            } else {
                // The toolkit's settings: its element order, its sizing
                // word and its quality word; the size is the automatic one.
                ZY_SF_trx_tet_mesh_parms_t p{};
                p.element_type = record->element_order;
                p.element_size = 0;
                p.midnode_option = 2;
                p.real_parm_1 = 50.0;
                p.int_parm_1 = record->sizing;
                p.int_parm_2 = record->quality;
                *mesh = NULL_TAG;
                const int rc = ZY_SF_create_trx_tet_mesh(&p, count, objects, mesh);
                if (rc != 0) result = *mesh == NULL_TAG ? kVkiNoMesh : kVkiNotUpdated;
            }
            if (result != 0 && mark && UNDO_QV_undo_to_mark(mark, nullptr) != 0) result = kVkiNoUndo;
            if (result != 0 && mesh) *mesh = NULL_TAG;
        }
    }
    catch (const std::exception& e) {
        result = ZY_SECTION_FAIL(zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 3));
        if (mark && UNDO_QV_undo_to_mark(mark, nullptr) != 0) result = kVkiNoUndo;
    }
    if (mark)
        if (int rc = UNDO_QV_delete_mark(mark, nullptr)) result = rc;
    return result;
}

ZY_API(e) int ZY_SF_ansys_set_err_msg_opt(void) ZY_FIXED_CODE {
    ZY_TRACE("ZY_SF_ansys_set_err_msg_opt");
    return retiring_stub("ZY_SF_ansys_set_err_msg_opt");
}
ZY_API(e) int ZY_SF_ansys_ask_err_msg_opt(void) ZY_FIXED_CODE {
    ZY_TRACE("ZY_SF_ansys_ask_err_msg_opt");
    return retiring_stub("ZY_SF_ansys_ask_err_msg_opt");
}
ZY_API(e) int ZY_SF_set_mesh_param(void) ZY_FIXED_CODE {
    ZY_TRACE("ZY_SF_set_mesh_param");
    return retiring_stub("ZY_SF_set_mesh_param");
}
ZY_API(e) int ZY_SF_ask_ansys_params(void) ZY_FIXED_CODE {
    ZY_TRACE("ZY_SF_ask_ansys_params");
    return retiring_stub("ZY_SF_ask_ansys_params");
}
