// Post definitions: the post object (TRX::MOM_POST) a definition file, an
// event handler and a user-defined-event file make, and its queries.
//
// A post object is a host object with a class but no tag, like the
// managers: the host keeps the set of live post objects, so an address
// that names none is refused, never read (MOM_POST_ask_live).  Everything
// a query hands out (texts, arrays, records) is the post object's own,
// valid until it is deleted.
//
// Files are explicit paths (holding a '/') or plain names found in the
// directories of ZYHOST_POST_DIRS.  The two XML schemas are in
// docs/host/mom.md ("Post definitions").  Parents are found the same
// way as the definition; a parent cycle is refused.  Every query raises
// (CAM_ERR_post_no_item) for an identifier the definition does not have.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/om/om.h"
#include "zy_mom.h"

constexpr int CAM_ERR_post_bad_definition = ZY_MOM_POST_ERR_bad_definition;
constexpr int CAM_ERR_post_no_item = ZY_MOM_POST_ERR_no_item;

namespace TRX {

struct MOM_POST_data;

class MOM_POST : public OM::Object {
public:
    static OM::ClassId ThisClassId();
    OM::ClassId GetClassId() const override { return ThisClassId(); }
    std::unique_ptr<OM::Object> Clone() const override { return nullptr; }
    explicit MOM_POST(std::unique_ptr<MOM_POST_data> data);
    ~MOM_POST() override;
    MOM_POST(const MOM_POST&) = delete;
    MOM_POST& operator=(const MOM_POST&) = delete;
    // The post object's own delete operation: ends it.
    virtual void Delete();
    MOM_POST_data& data() const { return *data_; }

private:
    std::unique_ptr<MOM_POST_data> data_;
};

}  // namespace TRX

// Loads a post definition (raises CAM_ERR_post_not_found for a file that is
// not found, CAM_ERR_post_bad_definition for one that is not valid).
TRX::MOM_POST* MOM_POST_create(const char* definition, const char* handler, const char* events);
// The live post object at `address`, or null.
TRX::MOM_POST* MOM_POST_ask_live(const void* address);
// The full path of the post's handler script ("" when it has none) and the
// text that ends its output lines: what a post run through it uses.
const std::string& MOM_POST_ask_handler_path(const TRX::MOM_POST* post);
const std::string& MOM_POST_ask_end_of_line_text(const TRX::MOM_POST* post);
// The lines of the symbol table: formats, addresses, blocks.
std::vector<std::string> MOM_POST_ask_symbol_lines(TRX::MOM_POST* post);
// Posts the path of a user-defined operation through the post's handler,
// each output line ended as the post says (MOM_POST_run otherwise).
int MOM_POST_run_post(tag_t operation, TRX::MOM_POST* post, const char* output, std::string* error);

// Queries: one per export of the interface, the post object first.
const char* const* MOM_POST_ask_turret_ids(TRX::MOM_POST* post, int* count);
bool MOM_POST_is_turret_id_valid(TRX::MOM_POST* post, const char* turret);
bool MOM_POST_is_pocket_id_valid(TRX::MOM_POST* post, const char* turret, const char* pocket);
const MOM_POST_hold_sys_t* MOM_POST_ask_turret_hold_sys(TRX::MOM_POST* post, const char* turret);
const char* const* MOM_POST_ask_turret_pocket_ids(TRX::MOM_POST* post, const char* turret, int* count);
const MOM_POST_hold_sys_t* MOM_POST_ask_pocket_hold_sys(TRX::MOM_POST* post, const char* turret, const char* pocket);
void MOM_POST_ask_pocket_preload(TRX::MOM_POST* post, const char* turret, const char* pocket,
                                 MOM_POST_pocket_preload_t* preload);
const MOM_POST_tool_angle_t* MOM_POST_ask_pocket_tool_angles(TRX::MOM_POST* post, const char* turret, const char* pocket);
const MOM_POST_tool_xform_t* MOM_POST_ask_pocket_tool_xforms(TRX::MOM_POST* post, const char* turret, const char* pocket);
const char* MOM_POST_ask_pocket_tool_query(TRX::MOM_POST* post, const char* turret, const char* pocket);
bool MOM_POST_is_pocket_driven(TRX::MOM_POST* post, const char* turret, const char* pocket);
bool MOM_POST_is_pocket_rotatable(TRX::MOM_POST* post, const char* turret, const char* pocket);
bool MOM_POST_is_holding_sys_generic(TRX::MOM_POST* post, const char* turret, const char* pocket);
const char* MOM_POST__ask_end_of_line(TRX::MOM_POST* post);
const char* MOM_POST__ask_word_separator(TRX::MOM_POST* post);
const mom_post__format_t* MOM_POST__ask_format_symbol(TRX::MOM_POST* post, const char* name);
const mom_post__address_t* MOM_POST__ask_address_symbol(TRX::MOM_POST* post, const char* name);
const mom_post__block_t* MOM_POST__ask_block_symbol(TRX::MOM_POST* post, const char* name);
void MOM_POST__print_symbol_table(TRX::MOM_POST* post, MOM_POST_print_fn_t print);
const mom_post_labels_t* MOM_POST__ask_parents(TRX::MOM_POST* post);
const char* const* MOM_POST__ask_all_ude_names(TRX::MOM_POST* post, int* count);
const char* MOM_POST__ask_post_event_name(TRX::MOM_POST* post, const char* event);
bool MOM_POST__ask_if_ude_exists(TRX::MOM_POST* post, const char* event);
const char* const* MOM_POST__ask_udes_by_ty_n_sty(TRX::MOM_POST* post, int type, int subtype, int* count);
bool MOM_POST__ask_nxt_ude_class_elm(TRX::MOM_POST* post, const char* class_name, int* cursor, int* count,
                                     const int** values);
const char* const* MOM_POST__ask_ude_parm_names(TRX::MOM_POST* post, const char* event, int* count);
const MOM_POST_ude_parm_t* MOM_POST__ask_ude_parm_data(TRX::MOM_POST* post, const char* event, const char* parameter);
bool MOM_POST__is_valid_ctgy(TRX::MOM_POST* post, const char* category);
int MOM_POST__ask_ude_ctgys(TRX::MOM_POST* post, const char* event, const CAM_machining_mode_t** categories);
const char* MOM_POST__ask_out_file_dir(TRX::MOM_POST* post);
