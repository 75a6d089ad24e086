// Parameter records of features: which parameter-record class a feature
// names (BLOCK_PARMS, CBORE_HOLE_PARMS, HolePackageParms, ...; classes of
// the object model's class tree) and its slots, each an expression,
// nothing, or a parameter constraint (PARM_CONSTRAINT) that holds one.
//
// The record is read from the feature as it stands: its kind's slot table
// says which of the feature's sizes stands in each slot (one order for the
// creation and the inquiry of a kind, tabled in docs/host/feat.md), and
// which slots are empty when the feature runs to a through face.  A feature
// may carry a record of its own instead (kinds this host cannot create yet,
// records of other hosts): its class, the form of each slot, a hole
// package's hole record class and the feature record's kind number, kept
// with the feature (stored and undone with it).  Each class also names the
// descriptor text of each slot, which the feature method
// FMI_invoke_ask_exps hands out.
#pragma once
#include <string>
#include <vector>

#include "host/feat/feat.h"

// Forms of a slot of a parameter record.
enum PARMS_slot_form {
    parms_slot_none = 0,        // nothing
    parms_slot_expression = 1,  // an expression (class EXP_expression)
    parms_slot_constraint = 2,  // a parameter constraint, holding an expression or none
};

struct PARMS_slot {
    TRX::OM::ClassId cls = 0;  // EXP_expression, PARM_CONSTRAINT, or 0 for nothing
    tag_t exp = 0;             // the expression (also the one a constraint holds; 0: none)
};

struct PARMS_record {
    TRX::OM::ClassId cls = 0;       // 0: the feature has no parameter record
    std::vector<PARMS_slot> slots;  // E1, E2, ...
    TRX::OM::ClassId hole_cls = 0;  // a hole package: the class of its hole record
    int kind_number = 0;            // the feature record's kind number
};

// The class of that name in the class tree (registered on first use with
// the others), 0 when it is no parameter-record class.  Names carry no
// namespace ("BLOCK_PARMS", "HolePackageParms", "TaperHoleParms").
TRX::OM::ClassId PARMS_class_id(const char* name);
TRX::OM::ClassId PARMS_constraint_class_id();
TRX::OM::ClassId PARMS_expression_class_id();
// Registers a further parameter-record class under a registered one (0 when
// the parent is unknown): records of other hosts' subclasses.
TRX::OM::ClassId PARMS_register_class(const char* name, const char* parent);

// The parameter record of a feature (null: none); `out->cls` 0 when the
// feature has none.
void PARMS_ask_record(const FEAT_record* f, PARMS_record* out);
// A hole package: the hole record that stands in for the package's record
// (its class the package's hole class, its slots the package's).
PARMS_record PARMS_ask_hole_of_package(const PARMS_record& package);

// The feature method that lists a feature's parameters with their
// descriptor texts, in slot order: every slot (empty ones included, as the
// record holds them), and for features without a parameter record the
// sizes of their kind (swept features).  Returns 0.
struct PARMS_entry {
    PARMS_slot slot;
    std::string descriptor;
};
int FMI_invoke_ask_exps(const FEAT_record& f, std::vector<PARMS_entry>* entries);

// Gives a feature a parameter record of its own: `cls` (null: its kind's),
// slot forms one letter a slot, one a size ('E' an expression, 'C' a
// constraint holding it, 'c' a constraint holding none, 'N' nothing;
// missing letters 'E'), `hole_cls`
// for hole packages (null: none), the kind number.  Noted for undo.
void PARMS_set_own_record(FEAT_record* f, const char* cls, const char* forms, const char* hole_cls, int kind_number);
