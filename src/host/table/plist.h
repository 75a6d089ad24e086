// Parts lists: tabular notes whose rows the table service fills from their
// members (docs/host/table.md, "Parts lists").
//
// A parts list (`TRX::PLIST`, type 165, subtype 11) is a tabular note with
// members (components of its part's assembly, bodies, curves, points,
// member views, routing stock, groups), preferences, traversal settings
// and rows of its own kind (`TRX::PLIST_row`): member rows, made by the
// update from the members (one per part file of the components, one per
// other object), and manual rows, made by the caller.  Its columns
// (`TRX::PLIST_col`: general, quantity, callout) carry a field text that
// fills their cells in member rows: "$~Q" the quantity, "$~C" the callout,
// "<w$=@TITLE>" the attribute TITLE of the row's part or object.
//
// Everything is stored with the part (the note's payloads plus versioned
// values of their own), noted before each change (undo) and rebuilt by the
// update stage "tabular notes" (BeforeLayout) for the lists logged.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "host/assy/assy.h"
#include "host/table/table.h"

constexpr int PLIST_ERR_not_plist = 3500019;
constexpr int PLIST_ERR_not_row = 3500020;
constexpr int PLIST_ERR_not_column = 3500021;
// A second parts list where the host allows one per part.
constexpr int PLIST_ERR_one_per_part = 1175188;

// The preferences of a parts list.  callout_mode: 1 callouts renumbered
// in row order at each update, 2 a row that stays keeps its callout (new
// rows count on from the highest); other values count as 1.
// start_callout: the first callout ("A": letters, past "Z" "AA"; "1":
// numbers; empty: no callouts).  sort_enabled: the update sorts the body
// rows by the columns' sort settings.  The other values are carried for
// the caller: ldr_method 1 to 4, display_mode 0 to 10, value_1, the three
// texts, the hidden text and the flags.
struct PLIST_prefs_t {
    TABNOT_section_prefs_t section_prefs;
    int callout_mode = 1;
    int ldr_method = 1;
    bool flag_1 = false;
    std::string start_callout = "1";
    int value_1 = 0;
    int display_mode = 0;
    std::string text_1, text_2, text_3;
    std::string hidden_text = "PARTS LIST";
    bool flag_2 = false, sort_enabled = false, flag_4 = false, flag_5 = false, flag_6 = false;
};

// A column's preferences: the field text that fills its cells in member
// rows, the preferences of its cells, two flags carried for the caller.
struct PLIST_col_prefs_t {
    bool flag1 = false;
    std::string field_text;
    TABNOT_cell_prefs_t cell_prefs;
    bool flag2 = false;
};

enum PLIST_col_kind_e { PLIST_col_general = 0, PLIST_col_callout = 1, PLIST_col_quantity = 2 };

// Traversal settings: four values, the first carried (0 as the interface
// sets it), then
//   [1] top level only: the assembly's own components are the rows (a
//       subassembly is a row of its own, its components are not listed);
//       else every level;
//   [2] subassemblies listed: walking every level, a component that has
//       components of its own gets a row as well; else only leaves do;
//   [3] hidden components listed: components on the "Empty" reference set
//       (or below one) are counted too; else they are left out.
using PLIST_traversal_t = std::array<int, 4>;

// A member: kind 1 a component (the instance path of its part
// occurrence), 2 an object (path and persistent id), 3 a member view.
struct PLIST_member_s {
    int kind = 0;
    ASSY_occ_ref ref;
};
constexpr int PLIST_member_component = 1;
constexpr int PLIST_member_object = 2;
constexpr int PLIST_member_view = 3;

namespace TRX {

class PLIST : public TABNOT {
    TRX_OM_CLASS(PLIST, TABNOT)
public:
    int EntitySubtype() const override { return TABNOT_parts_list_subtype; }
    PLIST_prefs_t prefs;
    std::vector<PLIST_member_s> members;
    PLIST_traversal_t traversal{0, 0, 0, 0};

    TABNOT_cell* NewCell(tag_t part, tag_t row, tag_t col) const override;
    void BeforeLayout() override;
    bool EvaluateCell(const TABNOT_cell& cell, std::string* out, bool* unresolved) const override;
    bool KeepsTexts(tag_t row) const override;
    void PutOwn(PART_STORE::Writer& w) const override;
    void GetOwn(PART_STORE::Reader& r) override;
};

// A row.  Member rows carry their key (what they list: "part:" and the
// part's file, or "object:" and the object's reference) and the callout
// the update gave them; a manual row has no key.  Rows attached to a row
// follow it (in `attached`, each naming its row in `attached_to`).
class PLIST_row : public TABNOT_row {
    TRX_OM_CLASS(PLIST_row, TABNOT_row)
public:
    int EntitySubtype() const override { return TABNOT_parts_list_row_subtype; }
    bool manual = false;
    bool locked = false;
    std::string key;
    std::string callout;
    std::vector<tag_t> attached;
    tag_t attached_to = 0;

    void PutOwn(PART_STORE::Writer& w) const override;
    void GetOwn(PART_STORE::Reader& r) override;
    void OwnRefs(const std::function<void(tag_t&)>& f) override;
};

class PLIST_col : public TABNOT_col {
    TRX_OM_CLASS(PLIST_col, TABNOT_col)
public:
    int EntitySubtype() const override { return TABNOT_parts_list_column_subtype; }
    virtual int Kind() const { return PLIST_col_general; }
    PLIST_col_prefs_t prefs;
    // A quantity column's nested-assembly parent: the instance path of the
    // component within whose subtree the quantity counts (empty: none).
    bool has_nested_parent = false;
    std::vector<uint64_t> nested_parent;

    void PutOwn(PART_STORE::Writer& w) const override;
    void GetOwn(PART_STORE::Reader& r) override;
};
class PLIST_general_col : public PLIST_col {
    TRX_OM_CLASS(PLIST_general_col, PLIST_col)
};
class PLIST_qty_col : public PLIST_col {
    TRX_OM_CLASS(PLIST_qty_col, PLIST_col)
public:
    int Kind() const override { return PLIST_col_quantity; }
};
class PLIST_callout_col : public PLIST_col {
    TRX_OM_CLASS(PLIST_callout_col, PLIST_col)
public:
    int Kind() const override { return PLIST_col_callout; }
};

class PLIST_cell : public TABNOT_cell {
    TRX_OM_CLASS(PLIST_cell, TABNOT_cell)
};

}  // namespace TRX

// --- Objects ---------------------------------------------------------------
// The object as the class, or raise 3500019 / 3500020 / 3500021 with the
// message (a deleted tag: "... (the object was deleted)").
TRX::PLIST* PLIST_of_tag(tag_t tag, const char* message = "Invalid parts list tag");
TRX::PLIST_row* PLIST_row_of_tag(tag_t tag, const char* message = "Invalid parts list row tag");
TRX::PLIST_col* PLIST_col_of_tag(tag_t tag, const char* message = "Invalid parts list column tag");
TRX::PLIST_qty_col* PLIST_qty_col_of_tag(tag_t tag, const char* message = "Invalid parts list column tag");
// The parts list of a row or column (0: none).
tag_t PLIST_of(tag_t object);

// A parts list in `part` at `origin` (on the current drawing's sheet when
// one is shown), with the preferences.
tag_t PLIST_create(tag_t part, const double origin[3], const PLIST_prefs_t& prefs);
// A copy of the first parts list (else of the first note, as a parts list)
// of `template_part`: 0 when it holds neither.
tag_t PLIST_create_from_template(tag_t template_part, tag_t part, const PLIST_prefs_t& prefs, const double origin[3]);
void PLIST_set_prefs(tag_t plist, const PLIST_prefs_t& prefs);
// The preferences, the section record as the list's first section has it.
PLIST_prefs_t PLIST_ask_prefs(tag_t plist);
// Session defaults; the section and cell records by the units of `part`
// (0: the work part), as the tabular notes' defaults (table.h).
PLIST_prefs_t PLIST_ask_default_prefs(tag_t part = 0);
void PLIST_set_default_prefs(const PLIST_prefs_t& prefs, tag_t part = 0);
PLIST_col_prefs_t PLIST_col_ask_default_prefs(tag_t part = 0);

// A free column of the kind, or a free manual row.
tag_t PLIST_create_col(tag_t part, int kind, const PLIST_col_prefs_t& prefs, double width);
tag_t PLIST_create_manual_row(tag_t part, double height);
// Sets a column's preferences; its cells take the new cell preferences,
// and member rows' cells its field text.
void PLIST_set_col_prefs(tag_t col, const PLIST_col_prefs_t& prefs);

// The member test: a part occurrence, or an object (an entity occurrence
// judged by its prototype) of the body, curve, point, view, routing stock
// or group classes.
bool PLIST_is_valid_member(tag_t object);
// Adds (removes) a member: kind as PLIST_member_s.  An object of another
// part's tree raises 1105006; removing a member the list lacks does nothing.
void PLIST_add_member(tag_t plist, int kind, tag_t object);
void PLIST_remove_member(tag_t plist, int kind, tag_t object);
// The members that resolve now, in order.  A member whose object is gone is
// not listed (the update logs it gone).
std::vector<tag_t> PLIST_ask_members(tag_t plist);

void PLIST_attach_row(tag_t row, tag_t to);
std::vector<tag_t> PLIST_ask_attached_rows(tag_t row);
void PLIST_set_row_lock(tag_t row, bool locked);
PLIST_traversal_t PLIST_ask_traversal(tag_t plist);
void PLIST_set_traversal(tag_t plist, const PLIST_traversal_t& t);
// The nested-assembly parent of a quantity column: a part occurrence of the
// column's part (0 clears).  Raises 1105005 for another object or part.
void PLIST_set_nested_parent(tag_t col, tag_t part_occ);
tag_t PLIST_ask_nested_parent(tag_t col);

// The parts lists of a part in creation order; of every loaded part.
std::vector<tag_t> PLIST_ask_plists(tag_t part);
std::vector<tag_t> PLIST_ask_all_plists();
// The work part's current parts list: the one most recently created or
// updated, else its first; 0 when it has none.
tag_t PLIST_get_plist();
// The part's only (first) parts list; 0 when none.
tag_t PLIST_get_single_plist(tag_t part);
// Whether the host keeps a part to one parts list: the variable
// VRAX_UPDATE_ALL_ID_SYMBOLS_WITH_PLIST is "1", "yes" or "true".
bool PLIST_update_symbols_with_plist_state_is_on();
// Logs every parts list of every loaded part and runs the update: true
// when there was one.
bool PLIST_update_all_plists();
// Notes `plist` as the one most recently created or updated.
void PLIST_note_current(tag_t plist);

