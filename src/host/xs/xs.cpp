// Spreadsheet objects of parts, their storage, and the family sheet.
#include "host/xs/xs.h"

#include <cerrno>
#include <cstdlib>
#include <stdexcept>

#include "host/error/error.h"
#include "host/fam/fam.h"
#include "host/part/part.h"
#include "host/part/part_store.h"
#include "host/text/text.h"

using TRX::Spreadsheet;

namespace {

// Payload: subtype, text, file name, then the workbook: sheet count, and per
// sheet its name and cells (row, column, kind 1 number / 0 text, value).
void xs_write(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& s = static_cast<const Spreadsheet&>(o);
    out.PutI32(s.subtype);
    out.PutString(s.text);
    out.PutString(s.filename);
    out.PutI32(static_cast<int32_t>(s.workbook.size()));
    for (const XS_sheet& sheet : s.workbook) {
        out.PutString(sheet.name);
        out.PutI32(static_cast<int32_t>(sheet.cells.size()));
        for (const XS_cell& c : sheet.cells) {
            out.PutI32(c.row);
            out.PutI32(c.column);
            out.PutBool(c.is_number);
            if (c.is_number)
                out.PutF64(c.number);
            else
                out.PutString(c.text);
        }
    }
}

int xs_count(PART_STORE::Reader& in, int max) {
    int n = in.GetI32();
    if (n < 0 || n > max) throw std::runtime_error("count out of range");
    return n;
}

std::unique_ptr<TRX::OM::Object> xs_read(PART_STORE::Reader& in) {
    std::unique_ptr<Spreadsheet> s(new Spreadsheet);
    s->subtype = in.GetI32();
    if (s->subtype != XS_subtype_text && s->subtype != XS_subtype_workbook) throw std::runtime_error("bad subtype");
    s->text = in.GetString();
    s->filename = in.GetString();
    int sheets = xs_count(in, XS_max_sheets);
    for (int i = 0; i < sheets; ++i) {
        XS_sheet sheet;
        sheet.name = in.GetString();
        int cells = xs_count(in, XS_max_cells);
        for (int k = 0; k < cells; ++k) {
            XS_cell c;
            c.row = in.GetI32();
            c.column = in.GetI32();
            c.is_number = in.GetBool();
            if (c.is_number)
                c.number = in.GetF64();
            else
                c.text = in.GetString();
            sheet.cells.push_back(std::move(c));
        }
        s->workbook.push_back(std::move(sheet));
    }
    return s;
}

const bool xs_registered = [] {
    PART_STORE::RegisterClass("Spreadsheet", xs_write, xs_read);
    return true;
}();

// A value of a table is a number cell only when the number, as the
// workbook writer puts it down (XS_number_text), reads back as the very
// text: "00123", "0123.50", "4.0E2", "1e-400" or a part number of more
// digits than a double holds stay text, "20" and "25.5" are numbers.
XS_cell xs_value_cell(int row, int column, const std::string& value) {
    XS_cell c;
    c.row = row;
    c.column = column;
    double v = 0;
    if (TEXT::decimal_word(value.c_str(), &v) && XS_number_text(v) == value) {
        c.is_number = true;
        c.number = v;
    } else {
        c.text = value;
    }
    return c;
}

}  // namespace

tag_t XS_find_spreadsheet(tag_t part, const std::string& name) {
    PART__part_of_tag(part);
    Spreadsheet* s = OM_find_in_part<Spreadsheet>(part, [&](const Spreadsheet& o) { return o.Name() == name; });
    return s ? s->Tag() : 0;
}

tag_t XS_create_spreadsheet_entity(tag_t part, const std::string& name, int subtype) {
    PART__part_of_tag(part);
    Spreadsheet* s = OM_create<Spreadsheet>(part);
    s->SetName(name);
    s->subtype = subtype;
    return s->Tag();
}

Spreadsheet* XS_spreadsheet(tag_t tag) {
    Spreadsheet* s = OM_cast<Spreadsheet>(tag ? TAG_ask_pointer_of_tag(tag) : nullptr);
    if (!s) ERROR_raise("xs", __LINE__, 1105004, "%u is not a spreadsheet", tag);
    return s;
}

XS_workbook FAM_ask_spreadsheet_of_family(tag_t family) {
    TRX::Family* f = FAM_family(family);
    XS_sheet sheet;
    sheet.name = f->Name().empty() ? "Family" : XS_sheet_name_prefix(f->Name());
    for (size_t a = 0; a < f->attributes.size(); ++a) {
        XS_cell c;
        c.column = static_cast<int>(a);
        c.text = FAM_attribute(f->attributes[a])->Name();
        sheet.cells.push_back(c);
    }
    for (size_t r = 0; r < f->rows.size(); ++r)
        for (size_t a = 0; a < f->rows[r].size(); ++a)
            sheet.cells.push_back(xs_value_cell(static_cast<int>(r + 1), static_cast<int>(a), f->rows[r][a]));
    return {sheet};
}
