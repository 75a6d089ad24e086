// The benchmarks' parts-list columns: a callout column and a quantity
// column (each of the default column settings, its field the callout's or
// the quantity's), added to the parts list `plist`.  False when one cannot
// be made or added.
#pragma once
#include "zy_core.h"
#include "zy_plist.h"
#include "zy_tabnot.h"

inline bool zy_bench_add_callout_and_quantity(zy_tag_t plist) {
    for (int kind : {1, 2}) {
        ZY_PLIST_col_prefs_t cp{};
        if (ZY_PLIST_ask_default_col_prefs(&cp) != 0) return false;
        ZY_free(cp.field_text);
        for (char*& t : cp.cell_prefs.texts) {
            ZY_free(t);
            t = nullptr;
        }
        cp.field_text = const_cast<char*>(kind == 1 ? "$~C" : "$~Q");
        zy_tag_t col = NULL_TAG;
        if (ZY_PLIST_create_column(20, &cp, kind, &col) != 0 || ZY_TABNOT_add_column(plist, col, -1) != 0)
            return false;
    }
    return true;
}
