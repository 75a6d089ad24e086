// The older sheet-metal application's forming process (smd_form.h).
#include "host/smd/smd_form.h"

#include <algorithm>

#include "host/error/error.h"
#include "host/feat/feat.h"
#include "host/part/part.h"
#include "host/part/part_store.h"
#include "host/smd/smd.h"
#include "host/smd/smd_table.h"
#include "host/topo/topo.h"

namespace {

const TRX::SmdTable& form_table(tag_t table) {
    const TRX::SmdTable* t = TBL_of(table);
    if (!t) ERROR_raise("SMDTBL", __LINE__, TBL_ERR_not_a_table, "Not a table, tag %u", table);
    return *t;
}

tag_t form_part_of(tag_t table) { return TAG_ask_pointer_of_tag(table)->OwningPart(); }

// The navigator table lists every body's operations in table order: made
// again from the forming tables after each change (its cursor kept).
void form_refresh_navigator(tag_t part) {
    tag_t nav = TBL_find_table(part, SMD_TBL_navigator, 0, 0);
    if (!nav) nav = TBL_create_table(part, SMD_TBL_navigator, 0);
    std::vector<TBL_record_s> rows;
    for (tag_t t : TBL_ask_tables(part)) {
        const TRX::SmdTable* s = TBL_of(t);
        if (s->type != SMD_TBL_forming) continue;
        for (const TBL_record_s& r : s->records) {
            TBL_record_s row = r;
            row.tags = {s->body, t};
            rows.push_back(row);
        }
    }
    TRX::SmdTable* n = TBL_of(nav);
    if (n->records.size() == rows.size()) {
        bool same = true;
        for (size_t i = 0; i < rows.size() && same; ++i)
            same = rows[i].texts == n->records[i].texts && rows[i].tags == n->records[i].tags;
        if (same) return;
    }
    OM_note_modify(n);
    n->records = rows;
    n->cursor = std::min(n->cursor, int(rows.size()));
}

// The bend sequences of a forming table, made again from its bend-process
// records: per record, the operation's name, the record's text, its
// feature, its forming value and the feature's forming factor now.
void form_refresh_sequences(tag_t form) {
    const tag_t seq = SMDTBL_ask_bndseq_by_form_tbl(form);
    const tag_t proc = SMDTBL_ask_bndproc_by_form_tbl(form);
    if (!seq) return;
    std::vector<TBL_record_s> rows;
    if (proc)
        for (const TBL_record_s& r : form_table(proc).records) {
            TBL_record_s row;
            row.type = SMD_REC_bend_sequence;
            row.texts = {r.texts.at(0), r.texts.size() > 1 ? r.texts[1] : std::string()};
            row.tags = r.tags;
            const FEAT_record* f = !r.tags.empty() && TAG_ask_pointer_of_tag(r.tags[0]) ? CM_ask_object_of_eid(r.tags[0]) : nullptr;
            row.values = {r.values.empty() ? 0 : r.values[0], f ? SMDUTL_is_feature_formable(f) : 0};
            rows.push_back(row);
        }
    TRX::SmdTable* s = TBL_of(seq);
    OM_note_modify(s);
    s->records = rows;
}

void form_changed(tag_t form) {
    form_refresh_sequences(form);
    form_refresh_navigator(form_part_of(form));
}

// Runs one operation of a forming table: its features take their values.
void form_run(tag_t form, const std::string& name) {
    const tag_t proc = SMDTBL_ask_bndproc_by_form_tbl(form);
    if (!proc) return;
    for (const TBL_record_s& r : form_table(proc).records) {
        if (r.texts.empty() || r.texts[0] != name || r.tags.empty()) continue;
        if (!TAG_ask_pointer_of_tag(r.tags[0])) continue;
        FEAT_record* f = CM_ask_object_of_eid(r.tags[0]);
        if (!f) continue;
        if (const int rc = PIPNAV_set_state(f, r.values.empty() ? 1 : r.values[0], 0, 3))
            ERROR_raise("PIPNAV", __LINE__, rc, "the feature %u cannot take the value", r.tags[0]);
    }
    form_refresh_sequences(form);
}

void form_set_body(tag_t body, int exec) {
    for (FEAT_record* f : SMDUTL_ask_formable_features(body))
        if (const int rc = PIPNAV_set_state(f, 0, 0, exec))
            ERROR_raise("PIPNAV", __LINE__, rc, "the feature cannot be formed");
}

}  // namespace

tag_t SMDTBL_ask_current_form_tbl(tag_t body) {
    const TRX::OM::Object* b = TAG_ask_pointer_of_tag(body);
    return b ? TBL_find_table(b->OwningPart(), SMD_TBL_forming, body, 0) : 0;
}

tag_t SMDTBL_create_form_table(tag_t part, tag_t body) {
    const tag_t t = TBL_create_table(part, SMD_TBL_forming, body);
    TBL_create_table(part, SMD_TBL_bend_sequence, body, t);
    form_refresh_navigator(part);
    return t;
}

void SMDTBL_clear_form_table(tag_t table) {
    const tag_t part = form_part_of(table);
    if (form_table(table).type == SMD_TBL_navigator) {
        for (tag_t t : TBL_ask_tables(part)) {
            const int type = TBL_of(t)->type;
            if (type == SMD_TBL_forming || type == SMD_TBL_bend_process || type == SMD_TBL_bend_sequence) TBL_clear_table(t);
        }
    }
    TBL_clear_table(table);
    form_refresh_navigator(part);
}

int SMDTBL_insert_form_rec(tag_t table, int position, const char* text_1, const char* text_2, const char* text_3) {
    const int count = TBL_ask_table_count(table);
    const int at = position <= 0 || position > count ? count : position - 1;
    TBL_record_s r;
    r.type = SMD_REC_operation;
    r.texts = {text_1 ? text_1 : "", text_2 ? text_2 : "", text_3 ? text_3 : ""};
    TBL_insert_record(table, at, r);
    form_changed(table);
    return 0;
}

std::string SMDTBL_ask_form_tbl_rec_name(tag_t table, int index) { return TBL_ask_record(table, index).texts.at(0); }

void SMDTBL_ask_form_rec_data(tag_t table, int index, std::string* text_1, std::string* text_2, std::string* text_3) {
    const TBL_record_s& r = TBL_ask_record(table, index);
    *text_1 = r.texts.at(0);
    *text_2 = r.texts.size() > 1 ? r.texts[1] : "";
    *text_3 = r.texts.size() > 2 ? r.texts[2] : "";
}

void SMDTBL_delete_form_rec(tag_t table, int index) {
    const std::string name = SMDTBL_ask_form_tbl_rec_name(table, index);
    TBL_delete_record(table, index);
    if (const tag_t proc = SMDTBL_ask_bndproc_by_form_tbl(table)) {
        const std::vector<int> rows = SMDTBL_filter_bndproc_by_name(proc, name);
        for (auto i = rows.rbegin(); i != rows.rend(); ++i) TBL_delete_record(proc, *i);
    }
    form_changed(table);
}

tag_t SMDTBL_ask_bndproc_by_form_tbl(tag_t table) {
    return TBL_find_table(form_part_of(table), SMD_TBL_bend_process, 0, table);
}

tag_t SMDTBL_create_bndproc_table(tag_t part, tag_t body, tag_t form_table) {
    return TBL_create_table(part, SMD_TBL_bend_process, body, form_table);
}

tag_t SMDTBL_ask_bndseq_by_form_tbl(tag_t table) {
    return TBL_find_table(form_part_of(table), SMD_TBL_bend_sequence, 0, table);
}

std::vector<int> SMDTBL_filter_bndproc_by_name(tag_t bend_table, const std::string& name) {
    return TBL_filter_records(bend_table, SMD_REC_bend_process, name);
}

int SMDTBL_insert_bndproc_rec(tag_t bend_table, int point, const char* text_1, tag_t object, double value,
                              const char* text_3) {
    TBL_record_s r;
    r.type = SMD_REC_bend_process;
    r.texts = {text_1 ? text_1 : "", text_3 ? text_3 : ""};
    r.tags = {object};
    r.values = {value};
    TBL_insert_record(bend_table, std::min(point, TBL_ask_table_count(bend_table)), r);
    form_refresh_sequences(form_table(bend_table).owner);
    return 0;
}

std::vector<tag_t> SMDTBL_ask_feat_in_oper(tag_t form, const std::string& name) {
    std::vector<tag_t> out;
    if (const tag_t proc = SMDTBL_ask_bndproc_by_form_tbl(form))
        for (int i : SMDTBL_filter_bndproc_by_name(proc, name)) out.push_back(TBL_ask_record(proc, i).tags.at(0));
    return out;
}

SMDTBL_bndseq_s SMDTBL_ask_bndseq_data(tag_t table, int index) {
    const TBL_record_s& r = TBL_ask_record(table, index);
    SMDTBL_bndseq_s s;
    s.text_1 = r.texts.at(0);
    s.text_2 = r.texts.size() > 1 ? r.texts[1] : "";
    s.object = r.tags.empty() ? 0 : r.tags[0];
    s.value_1 = r.values.size() > 0 ? r.values[0] : 0;
    s.value_2 = r.values.size() > 1 ? r.values[1] : 0;
    return s;
}

tag_t PIPNAV_find_table_of_type(int type) {
    const tag_t part = CONTEXT_ask_work_part();
    if (!part) return 0;
    tag_t t = TBL_find_table(part, type, 0, 0);
    if (!t && type == SMD_TBL_navigator) {
        form_refresh_navigator(part);
        t = TBL_find_table(part, type, 0, 0);
    }
    return t;
}

void PIPNAV_execute_node_from_index(int index) {
    const tag_t nav = PIPNAV_find_table_of_type(SMD_TBL_navigator);
    if (!nav) ERROR_raise("PIPNAV", __LINE__, TBL_ERR_not_a_table, "no navigator table");
    const TBL_record_s r = TBL_ask_record(nav, index);
    form_run(r.tags.at(1), r.texts.at(0));
    TBL_set_table_cursor(nav, index + 1);
}

void SMDPIP_form_body(tag_t body) { form_set_body(body, 2); }
void SMDPIP_unform_body(tag_t body) { form_set_body(body, 1); }

// --- Navigator nodes -------------------------------------------------------------------

namespace TRX {
class PipNode : public OM::Object {
    TRX_OM_CLASS(PipNode, OM::Object)
public:
    int type = 0;
    tag_t parent = 0;
    std::string name;
    tag_t object = 0;
    int option = 0;
    double value = 0;
};
}  // namespace TRX

namespace {
TRX::PipNode& form_node(tag_t node) {
    auto* n = OM_cast<TRX::PipNode>(TAG_ask_pointer_of_tag(node));
    if (!n) ERROR_raise("PIPNAV", __LINE__, TBL_ERR_not_a_table, "not a navigator node, tag %u", node);
    return *n;
}

void form_node_write(const TRX::OM::Object& object, PART_STORE::Writer& out) {
    const auto& n = static_cast<const TRX::PipNode&>(object);
    out.PutI32(n.type);
    out.PutRef(n.parent);
    out.PutString(n.name);
    out.PutRef(n.object);
    out.PutI32(n.option);
    out.PutF64(n.value);
}
std::unique_ptr<TRX::OM::Object> form_node_read(PART_STORE::Reader& in) {
    auto n = std::make_unique<TRX::PipNode>();
    n->type = in.GetI32();
    n->parent = tag_t(in.GetRef());
    n->name = in.GetString();
    n->object = tag_t(in.GetRef());
    n->option = in.GetI32();
    n->value = in.GetF64();
    return n;
}
void form_node_resolve(TRX::OM::Object& object, const PART_STORE::PidMap& pids) {
    auto& n = static_cast<TRX::PipNode&>(object);
    n.parent = pids.TagOf(n.parent);
    n.object = pids.TagOf(n.object);
}
const bool form_node_registered = [] {
    PART_STORE::RegisterClass("PipNode", form_node_write, form_node_read, form_node_resolve);
    return true;
}();
}  // namespace

bool PIPNAV_is_node(tag_t node) { return OM_cast<TRX::PipNode>(TAG_ask_pointer_of_tag(node)) != nullptr; }

tag_t PIPNAV_create_pip_node(int type, tag_t parent, const char* name, tag_t object, int option, double value) {
    const tag_t part = CONTEXT_ask_work_part();
    if (!part) ERROR_raise("PIPNAV", __LINE__, 1105012, "no work part");
    if (parent) form_node(parent);
    auto* n = OM_create<TRX::PipNode>(part);
    n->type = type;
    n->parent = parent;
    n->name = name ? name : "";
    n->object = object;
    n->option = option;
    n->value = value;
    return n->Tag();
}

void PIPNAV_edit_pip_node(tag_t node, const char* name, tag_t object, int option, double value) {
    TRX::PipNode& n = form_node(node);
    OM_note_modify(&n);
    n.name = name ? name : "";
    n.object = object;
    n.option = option;
    n.value = value;
}

void PIPNAV_ask_pip_node_data(tag_t node, int* type, tag_t* parent, const char** name, tag_t* object, int* option,
                              double* value, tag_t* extra) {
    const TRX::PipNode& n = form_node(node);
    *type = n.type;
    *parent = n.parent;
    *name = n.name.c_str();
    *object = n.object;
    *option = n.option;
    *value = n.value;
    *extra = 0;
}

std::vector<tag_t> PIPNAV_ask_child_pip_nodes(tag_t node) {
    const TRX::PipNode& n = form_node(node);
    std::vector<tag_t> out;
    for (tag_t t : OM_ask_part_objects_of_class(n.OwningPart(), TRX::PipNode::ThisClassId()))
        if (form_node(t).parent == node) out.push_back(t);
    return out;
}

void PIPNAV_delete_pip_node(tag_t node) {
    for (tag_t child : PIPNAV_ask_child_pip_nodes(node)) PIPNAV_delete_pip_node(child);
    OM_delete_object(node);
}

void PIPNAV_execute_pip_node(tag_t node) {
    const TRX::PipNode n = form_node(node);
    switch (n.type) {
        case PIPNAV_root:
            for (tag_t child : PIPNAV_ask_child_pip_nodes(node)) PIPNAV_execute_pip_node(child);
            break;
        case PIPNAV_body: form_set_body(n.object, n.option == 0 ? 1 : 2); break;
        case PIPNAV_operation: {
            if (!TBL_of(n.object) || TBL_of(n.object)->type != SMD_TBL_forming)
                ERROR_raise("PIPNAV", __LINE__, TBL_ERR_wrong_type, "the node's object is no forming table");
            form_run(n.object, SMDTBL_ask_form_tbl_rec_name(n.object, n.option));
            break;
        }
        case PIPNAV_feature: {
            FEAT_record* f = TAG_ask_pointer_of_tag(n.object) ? CM_ask_object_of_eid(n.object) : nullptr;
            if (!f) ERROR_raise("PIPNAV", __LINE__, 875008, "the node's object is no feature");
            if (const int rc = PIPNAV_set_state(f, n.value, 0, 3)) ERROR_raise("PIPNAV", __LINE__, rc, "bad value");
            break;
        }
        default: ERROR_raise("PIPNAV", __LINE__, 1105004, "a node of unknown kind %d", n.type);
    }
}
