// Report lists of the routing layer: lists, fields, records and their
// values, smart fields, formats, filters (by name), the texts of a list,
// and the assignment of objects, unique identifiers and terminals.
#include "host/route/rlist.h"
#include "host/route/rlist_internal.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>

#include "host/error/error.h"
#include "host/part/part.h"
#include "host/part/part_store.h"
#include "host/route/connection.h"
#include "host/route/multiport.h"
#include "host/route/route_internal.h"
#include "host/route/stock.h"
#include "host/text/text.h"
#include "zy_route.h"

using TRX::Routing::CharxMap;
using TRX::Routing::IObject;
using TRX::Routing::RouteCharacteristicValue;


namespace {

bool rl_same_name(const std::string& a, const char* b) {
    return b && a.size() == std::strlen(b) && strncasecmp(a.c_str(), b, a.size()) == 0;
}

tag_t rl_part(tag_t part) {
    if (!part) return ROUTE__work_part();
    if (!OM_cast<TRX::Part>(TAG_ask_pointer_of_tag(part))) RLIST__object<TRX::Part>(part);
    return part;
}

std::vector<tag_t> rl_live(const std::vector<tag_t>& tags) {
    std::vector<tag_t> out;
    for (tag_t t : tags)
        if (TAG_ask_pointer_of_tag(t)) out.push_back(t);
    return out;
}

char** rl_copy_strings(const std::vector<std::string>& v) {
    int n = 0;
    return ROUTE__copy_strings(v, &n);
}

int* rl_copy_ints(const std::vector<int>& v) {
    if (v.empty()) return nullptr;
    auto* out = static_cast<int*>(SM_alloc(v.size() * sizeof(int)));
    std::copy(v.begin(), v.end(), out);
    return out;
}

// The records of a list that are live, each checked to be the list's.
RlistRecord& rl_record_of(const RlistList& list, tag_t record) {
    RlistRecord& r = RLIST__record(record);
    if (r.list != list.Tag()) ERROR_raise("route_rlist", __LINE__, ROUTE_ERR_bad_value, "record %u is not of the list", record);
    return r;
}

// The values of a record made to have one per field of its list.
void rl_fit(RlistRecord& r, const RlistList& list) {
    if (r.values.size() != list.fields.size()) r.values.resize(list.fields.size());
}

template <class T>
std::vector<tag_t> rl_find(tag_t part, const char* name, int type, int T::*type_member) {
    std::vector<tag_t> out;
    for (tag_t t : OM_ask_part_objects_of_class(rl_part(part), T::ThisClassId())) {
        const T& o = *static_cast<T*>(TAG_ask_pointer_of_tag(t));
        if (name && *name && !rl_same_name(o.name, name)) continue;
        if (type_member && type != -1 && o.*type_member != type) continue;
        out.push_back(t);
    }
    return out;
}

// --- Smart fields ------------------------------------------------------------------------------

// The length of a stock: its segments' lengths.
double rl_stock_length(const TRX::ROUTE_stock& s) {
    double total = 0;
    for (tag_t seg : s.segments)
        if (TAG_ask_pointer_of_tag(seg)) total += GetSegmentLength(IObject<TRX::WireFrame::Curve>(seg));
    return total;
}

// The first stock of a record's object (itself for a stock, a wire's first).
const TRX::ROUTE_stock* rl_stock_of(tag_t object) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
    if (auto* s = OM_cast<TRX::ROUTE_stock>(o)) return s;
    if (auto* w = OM_cast<TRX::ROUTE_wire>(o))
        for (tag_t t : w->stocks)
            if (auto* s = OM_cast<TRX::ROUTE_stock>(TAG_ask_pointer_of_tag(t))) return s;
    return nullptr;
}

std::string rl_charx_text(tag_t object, const char* title, bool* found) {
    CharxMap map;
    ROUTE_AskAllCharx(object, 0, map);
    auto it = map.find(TRX::UString::FromUtf8(title));
    *found = it != map.end();
    if (!*found) return {};
    const RouteCharacteristicValue& v = it->second;
    char buf[64];
    switch (v.type) {
    case ZY_EPLIB_CHARX_TYPE_INT: std::snprintf(buf, sizeof buf, "%d", v.i); return buf;
    case ZY_EPLIB_CHARX_TYPE_REAL: std::snprintf(buf, sizeof buf, "%.17g", v.r); return buf;
    case ZY_EPLIB_CHARX_TYPE_LOGICAL: return v.l ? "1" : "0";
    default: return v.s;
    }
}

// An end of a record's object: the port of a stock's end followed across
// its connection.
struct RlEnd {
    tag_t component = 0;
    std::string terminal;
};
RlEnd rl_end(tag_t object, int which) {
    RlEnd end;
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
    const TRX::ROUTE_stock* s = nullptr;
    if (auto* w = OM_cast<TRX::ROUTE_wire>(o)) {
        std::vector<tag_t> stocks = rl_live(w->stocks);
        if (!stocks.empty())
            s = OM_cast<TRX::ROUTE_stock>(TAG_ask_pointer_of_tag(which == 0 ? stocks.front() : stocks.back()));
    } else {
        s = OM_cast<TRX::ROUTE_stock>(o);
    }
    if (!s || !s->ports[which] || !TAG_ask_pointer_of_tag(s->ports[which])) return end;
    for (const auto& partner : ROUTE_port_partners(s->ports[which])) {
        tag_t port = partner.first;
        if (!port) continue;
        tag_t multi = ROUTE_ask_terminal_multiport(TRX::Routing::IObject_prototype(port));
        end.component = multi ? multi : port;
        bool found = false;
        end.terminal = rl_charx_text(port, ROUTE_charx_terminal_name, &found);
        break;
    }
    return end;
}

// The smart value of a field for a record's object.
RlistValue rl_smart_value(const RlistField& f, tag_t object) {
    RlistValue v;
    if (!object || !TAG_ask_pointer_of_tag(object)) return v;
    auto put_real = [&](double d) {
        v.set = true;
        if (f.type == ZY_RLIST_FIELD_INT) v.i = static_cast<int>(std::lround(d));
        else if (f.type == ZY_RLIST_FIELD_TEXT) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "%.17g", d);
            v.s = buf;
        } else v.r = d;
    };
    auto put_text = [&](const std::string& s) {
        if (f.type == ZY_RLIST_FIELD_TEXT) {
            v.set = true;
            v.s = s;
        } else if (f.type == ZY_RLIST_FIELD_INT || f.type == ZY_RLIST_FIELD_REAL) {
            double d = 0;
            if (TEXT::decimal_word(s.c_str(), &d)) put_real(d);
        }
    };
    auto put_tag = [&](tag_t t) {
        if (f.type == ZY_RLIST_FIELD_TAG) {
            v.set = t != 0;
            v.t = t;
        } else if (t) {
            put_text(std::to_string(t));
        }
    };
    switch (f.source) {
    case ZY_RLIST_SMART_CHARX: {
        bool found = false;
        std::string s = rl_charx_text(object, f.title.c_str(), &found);
        if (found) put_text(s);
        break;
    }
    case ZY_RLIST_SMART_LENGTH: {
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
        if (auto* s = OM_cast<TRX::ROUTE_stock>(o)) {
            put_real(rl_stock_length(*s));
        } else if (auto* w = OM_cast<TRX::ROUTE_wire>(o)) {
            double total = 0;
            std::vector<tag_t> stocks = rl_live(w->stocks);
            if (!stocks.empty()) {
                for (tag_t t : stocks) total += rl_stock_length(*OM_cast<TRX::ROUTE_stock>(TAG_ask_pointer_of_tag(t)));
            } else {
                for (tag_t seg : rl_live(w->segments)) total += GetSegmentLength(IObject<TRX::WireFrame::Curve>(seg));
            }
            put_real(total);
        }
        break;
    }
    case ZY_RLIST_SMART_DIAMETER:
        if (const TRX::ROUTE_stock* s = rl_stock_of(object)) {
            double d = 0;
            ROUTE_ask_stock_dia(s->Tag(), &d);
            put_real(d);
        }
        break;
    case ZY_RLIST_SMART_PART_NAME: {
        const TRX::ROUTE_stock* s = rl_stock_of(object);
        tag_t holder = s ? s->stock_data : object;
        bool found = false;
        std::string name = holder && TAG_ask_pointer_of_tag(holder) ? rl_charx_text(holder, ROUTE_charx_part_name, &found) : "";
        if (found) put_text(name);
        break;
    }
    case ZY_RLIST_SMART_FROM_COMPONENT: put_tag(rl_end(object, 0).component); break;
    case ZY_RLIST_SMART_TO_COMPONENT: put_tag(rl_end(object, 1).component); break;
    case ZY_RLIST_SMART_FROM_TERMINAL: {
        RlEnd e = rl_end(object, 0);
        if (e.component) put_text(e.terminal);
        break;
    }
    case ZY_RLIST_SMART_TO_TERMINAL: {
        RlEnd e = rl_end(object, 1);
        if (e.component) put_text(e.terminal);
        break;
    }
    default: break;
    }
    return v;
}

bool rl_value_equal(const RlistValue& a, const RlistValue& b) {
    return a.set == b.set && (!a.set || (a.i == b.i && a.r == b.r && a.s == b.s && a.t == b.t));
}

// Fills the smart fields of a record from its object; notes the record
// only when a value changes.
void rl_sync_record(const RlistList& list, const std::vector<const RlistField*>& smart, RlistRecord& r) {
    bool noted = false;
    for (size_t i = 0; i < smart.size(); ++i) {
        if (!smart[i]) continue;
        RlistValue v = rl_smart_value(*smart[i], r.object);
        if (i < r.values.size() && rl_value_equal(v, r.values[i])) continue;
        if (!noted) {
            OM_note_modify(&r);
            noted = true;
            rl_fit(r, list);
        }
        r.values[i] = std::move(v);
    }
}

// The smart fields of a list by offset (null for a plain one).
std::vector<const RlistField*> rl_smart_fields(const RlistList& list) {
    std::vector<const RlistField*> out;
    for (tag_t t : list.fields) {
        auto* f = OM_cast<RlistField>(TAG_ask_pointer_of_tag(t));
        out.push_back(f && f->source != ZY_RLIST_SMART_NONE ? f : nullptr);
    }
    return out;
}

// The value slot of a record at an offset, checked against the field's type.
RlistValue& rl_slot(RlistList& list, tag_t record, int offset, int type, RlistRecord** rec) {
    RlistField& f = RLIST__field_at(list, offset);
    if (f.type != type) RLIST__raise(RLIST_ERR_value_type, "a value of another type than its field's");
    RlistRecord& r = rl_record_of(list, record);
    *rec = &r;
    rl_fit(r, list);
    return r.values[static_cast<size_t>(offset)];
}
template <class Fn>
int rl_set_value(tag_t list, tag_t record, int offset, int type, Fn fill) {
    RlistList& l = RLIST__list(list);
    RlistRecord* r = nullptr;
    rl_slot(l, record, offset, type, &r);
    OM_note_modify(r);
    rl_fit(*r, l);
    RlistValue& v = r->values[static_cast<size_t>(offset)];
    v = RlistValue();
    v.set = true;
    fill(v);
    return 0;
}
const RlistValue& rl_ask_value(tag_t list, tag_t record, int offset, int type) {
    RlistList& l = RLIST__list(list);
    RlistRecord* r = nullptr;
    return rl_slot(l, record, offset, type, &r);
}

// --- Texts of a list ------------------------------------------------------------------------

std::vector<tag_t> rl_shown(const RlistList& list, tag_t format) {
    if (!format) return rl_live(list.fields);
    auto& f = RLIST__object<RlistFormat>(format);
    if (f.list != list.Tag()) ERROR_raise("route_rlist", __LINE__, ROUTE_ERR_bad_value, "format %u is not of the list", format);
    std::vector<tag_t> out;
    for (tag_t t : rl_live(f.fields))
        if (std::find(list.fields.begin(), list.fields.end(), t) != list.fields.end()) out.push_back(t);
    return out;
}

int rl_offset_of(const RlistList& list, tag_t field) {
    auto it = std::find(list.fields.begin(), list.fields.end(), field);
    return it == list.fields.end() ? -1 : static_cast<int>(it - list.fields.begin());
}

std::string rl_record_text(RlistList& list, RlistRecord& r, const std::vector<tag_t>& shown, const std::string& delim) {
    rl_fit(r, list);
    std::string out;
    for (size_t i = 0; i < shown.size(); ++i) {
        if (i) out += delim;
        int off = rl_offset_of(list, shown[i]);
        out += RLIST__value_text(RLIST__field(shown[i]), r.values[static_cast<size_t>(off)]);
    }
    return out;
}

// The records a filter keeps, in list order.
std::vector<tag_t> rl_selected(RlistList& list, tag_t filter) {
    std::vector<tag_t> recs = rl_live(list.records);
    if (!filter) return recs;
    RLIST_clause_ptr clause = RLIST__parse_clause(RLIST__filter(filter).clause);
    RLIST__bind_clause(*clause, list);
    std::vector<tag_t> out;
    for (tag_t t : recs) {
        RlistRecord& r = RLIST__record(t);
        rl_fit(r, list);
        if (RLIST__eval_clause(*clause, r)) out.push_back(t);
    }
    return out;
}

// --- Storage --------------------------------------------------------------------------------------

constexpr int32_t rl_store_version = 1;

void rl_version(PART_STORE::Reader& in) {
    if (in.GetI32() != rl_store_version) ERROR_raise("route_rlist", __LINE__, 641012, "a report-list object of an unknown version");
}
void rl_put_value(PART_STORE::Writer& out, const RlistValue& v) {
    out.PutBool(v.set);
    out.PutI32(v.i);
    out.PutF64(v.r);
    out.PutString(v.s);
    out.PutRef(v.t);
}
RlistValue rl_get_value(PART_STORE::Reader& in) {
    RlistValue v;
    v.set = in.GetBool();
    v.i = in.GetI32();
    v.r = in.GetF64();
    v.s = in.GetString();
    v.pid = in.GetRef();
    return v;
}
void rl_resolve_nothing(TRX::OM::Object&, const PART_STORE::PidMap&) {}

template <class T>
T& rl_begin_write(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    out.PutI32(rl_store_version);
    out.PutString(static_cast<const T&>(o).method_class);
    return const_cast<T&>(static_cast<const T&>(o));
}
template <class T>
std::unique_ptr<T> rl_begin_read(PART_STORE::Reader& in) {
    std::unique_ptr<T> o(new T);
    rl_version(in);
    o->method_class = in.GetString();
    return o;
}
tag_t rl_one(const PART_STORE::PidMap& pids, uint64_t& pid) {
    tag_t t = pid ? pids.TagOf(pid) : 0;
    pid = 0;
    return t;
}

const bool rl_store_registered = [] {
    PART_STORE::RegisterClass(
        "RlistList",
        [](const TRX::OM::Object& o, PART_STORE::Writer& out) {
            auto& l = rl_begin_write<RlistList>(o, out);
            out.PutString(l.name);
            out.PutI32(l.type);
            out.PutI32(l.application);
            out.PutRef(l.related);
            ROUTE__put_tags(out, l.fields);
            ROUTE__put_tags(out, l.records);
        },
        [](PART_STORE::Reader& in) -> std::unique_ptr<TRX::OM::Object> {
            auto l = rl_begin_read<RlistList>(in);
            l->name = in.GetString();
            l->type = in.GetI32();
            l->application = in.GetI32();
            l->pids[0].push_back(in.GetRef());
            ROUTE__get_pids(in, l->pids[1]);
            ROUTE__get_pids(in, l->pids[2]);
            return l;
        },
        [](TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
            auto& l = static_cast<RlistList&>(o);
            l.related = rl_one(pids, l.pids[0][0]);
            l.pids[0].clear();
            l.fields = ROUTE__tags_of(l.pids[1], pids);
            l.records = ROUTE__tags_of(l.pids[2], pids);
        });
    PART_STORE::RegisterClass(
        "RlistField",
        [](const TRX::OM::Object& o, PART_STORE::Writer& out) {
            auto& f = rl_begin_write<RlistField>(o, out);
            out.PutRef(f.list);
            out.PutString(f.name);
            out.PutI32(f.type);
            out.PutI32(f.source);
            out.PutString(f.title);
        },
        [](PART_STORE::Reader& in) -> std::unique_ptr<TRX::OM::Object> {
            auto f = rl_begin_read<RlistField>(in);
            f->list_pid = in.GetRef();
            f->name = in.GetString();
            f->type = in.GetI32();
            f->source = in.GetI32();
            f->title = in.GetString();
            return f;
        },
        [](TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
            auto& f = static_cast<RlistField&>(o);
            f.list = rl_one(pids, f.list_pid);
        });
    PART_STORE::RegisterClass(
        "RlistRecord",
        [](const TRX::OM::Object& o, PART_STORE::Writer& out) {
            auto& r = rl_begin_write<RlistRecord>(o, out);
            out.PutRef(r.list);
            out.PutRef(r.object);
            out.PutI32(static_cast<int32_t>(r.values.size()));
            for (const RlistValue& v : r.values) rl_put_value(out, v);
            ROUTE__put_tags(out, r.assigned);
        },
        [](PART_STORE::Reader& in) -> std::unique_ptr<TRX::OM::Object> {
            auto r = rl_begin_read<RlistRecord>(in);
            r->pids[0].push_back(in.GetRef());
            r->pids[1].push_back(in.GetRef());
            int32_t n = in.GetI32();
            if (n < 0 || n > RLIST_max_fields) ERROR_raise("route_rlist", __LINE__, 641012, "malformed report-list record");
            for (int32_t i = 0; i < n; ++i) r->values.push_back(rl_get_value(in));
            ROUTE__get_pids(in, r->pids[2]);
            return r;
        },
        [](TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
            auto& r = static_cast<RlistRecord&>(o);
            r.list = rl_one(pids, r.pids[0][0]);
            r.object = rl_one(pids, r.pids[1][0]);
            r.pids[0].clear();
            r.pids[1].clear();
            for (RlistValue& v : r.values) v.t = rl_one(pids, v.pid);
            r.assigned = ROUTE__tags_of(r.pids[2], pids);
        });
    PART_STORE::RegisterClass(
        "RlistFormat",
        [](const TRX::OM::Object& o, PART_STORE::Writer& out) {
            auto& f = rl_begin_write<RlistFormat>(o, out);
            out.PutRef(f.list);
            out.PutString(f.name);
            out.PutI32(f.type);
            ROUTE__put_tags(out, f.fields);
        },
        [](PART_STORE::Reader& in) -> std::unique_ptr<TRX::OM::Object> {
            auto f = rl_begin_read<RlistFormat>(in);
            f->pids[0].push_back(in.GetRef());
            f->name = in.GetString();
            f->type = in.GetI32();
            ROUTE__get_pids(in, f->pids[1]);
            return f;
        },
        [](TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
            auto& f = static_cast<RlistFormat&>(o);
            f.list = rl_one(pids, f.pids[0][0]);
            f.pids[0].clear();
            f.fields = ROUTE__tags_of(f.pids[1], pids);
        });
    PART_STORE::RegisterClass(
        "RlistFilter",
        [](const TRX::OM::Object& o, PART_STORE::Writer& out) {
            auto& f = rl_begin_write<RlistFilter>(o, out);
            out.PutString(f.name);
            out.PutString(f.clause);
        },
        [](PART_STORE::Reader& in) -> std::unique_ptr<TRX::OM::Object> {
            auto f = rl_begin_read<RlistFilter>(in);
            f->name = in.GetString();
            f->clause = in.GetString();
            return f;
        },
        rl_resolve_nothing);
    PART_STORE::RegisterClass(
        "RlistFilterMap",
        [](const TRX::OM::Object& o, PART_STORE::Writer& out) {
            auto& m = rl_begin_write<RlistFilterMap>(o, out);
            out.PutString(m.id);
            out.PutRef(m.filter);
        },
        [](PART_STORE::Reader& in) -> std::unique_ptr<TRX::OM::Object> {
            auto m = rl_begin_read<RlistFilterMap>(in);
            m->id = in.GetString();
            m->filter_pid = in.GetRef();
            return m;
        },
        [](TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
            auto& m = static_cast<RlistFilterMap&>(o);
            m.filter = rl_one(pids, m.filter_pid);
        });
    PART_STORE::RegisterClass(
        "RlistFieldMap",
        [](const TRX::OM::Object& o, PART_STORE::Writer& out) {
            auto& m = rl_begin_write<RlistFieldMap>(o, out);
            out.PutI32(m.file_index);
            out.PutI32(m.list_index);
            out.PutRef(m.field);
            out.PutString(m.unknown);
        },
        [](PART_STORE::Reader& in) -> std::unique_ptr<TRX::OM::Object> {
            auto m = rl_begin_read<RlistFieldMap>(in);
            m->file_index = in.GetI32();
            m->list_index = in.GetI32();
            m->field_pid = in.GetRef();
            m->unknown = in.GetString();
            return m;
        },
        [](TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
            auto& m = static_cast<RlistFieldMap&>(o);
            m.field = rl_one(pids, m.field_pid);
        });
    PART_STORE::RegisterClass(
        "RlistFileFormat",
        [](const TRX::OM::Object& o, PART_STORE::Writer& out) {
            auto& f = rl_begin_write<RlistFileFormat>(o, out);
            out.PutString(f.name);
            out.PutI32(f.list_type);
            out.PutI32(f.type);
            out.PutString(f.prefix);
            ROUTE__put_tags(out, f.maps);
        },
        [](PART_STORE::Reader& in) -> std::unique_ptr<TRX::OM::Object> {
            auto f = rl_begin_read<RlistFileFormat>(in);
            f->name = in.GetString();
            f->list_type = in.GetI32();
            f->type = in.GetI32();
            f->prefix = in.GetString();
            ROUTE__get_pids(in, f->pids);
            return f;
        },
        [](TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
            auto& f = static_cast<RlistFileFormat&>(o);
            f.maps = ROUTE__tags_of(f.pids, pids);
        });
    PART_STORE::RegisterClass(
        "RlistConfig",
        [](const TRX::OM::Object& o, PART_STORE::Writer& out) {
            auto& c = rl_begin_write<RlistConfig>(o, out);
            ROUTE__put_tags(out, c.formats);
            out.PutString(c.multiplier);
            out.PutString(c.offset);
        },
        [](PART_STORE::Reader& in) -> std::unique_ptr<TRX::OM::Object> {
            auto c = rl_begin_read<RlistConfig>(in);
            ROUTE__get_pids(in, c->pids);
            c->multiplier = in.GetString();
            c->offset = in.GetString();
            return c;
        },
        [](TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
            auto& c = static_cast<RlistConfig&>(o);
            c.formats = ROUTE__tags_of(c.pids, pids);
        });
    return true;
}();

}  // namespace

// --- Shared ------------------------------------------------------------------------------------

void RLIST__raise(int code, const char* why) { ERROR_raise("route_rlist", 0, code, "report list: %s", why); }

RlistList& RLIST__list(tag_t tag) { return RLIST__object<RlistList>(tag); }
RlistField& RLIST__field(tag_t tag) { return RLIST__object<RlistField>(tag); }
RlistRecord& RLIST__record(tag_t tag) { return RLIST__object<RlistRecord>(tag); }
RlistFilter& RLIST__filter(tag_t tag) { return RLIST__object<RlistFilter>(tag); }

RlistField& RLIST__field_at(const RlistList& list, int offset) {
    if (offset < 0 || static_cast<size_t>(offset) >= list.fields.size() || !TAG_ask_pointer_of_tag(list.fields[static_cast<size_t>(offset)]))
        RLIST__raise(RLIST_ERR_unknown_field, "no field at that offset");
    return RLIST__field(list.fields[static_cast<size_t>(offset)]);
}

std::string RLIST__value_text(const RlistField& f, const RlistValue& v) {
    if (!v.set) return {};
    char buf[64];
    switch (f.type) {
    case ZY_RLIST_FIELD_INT: std::snprintf(buf, sizeof buf, "%d", v.i); return buf;
    case ZY_RLIST_FIELD_REAL: std::snprintf(buf, sizeof buf, "%.17g", v.r); return buf;
    case ZY_RLIST_FIELD_TAG: std::snprintf(buf, sizeof buf, "%u", v.t); return buf;
    default: return v.s;
    }
}

// --- Lists ---------------------------------------------------------------------------------------

int RLIST_create_list(const char* name, int type, tag_t* list) {
    HOST__check_fault("RLIST_create_list");
    RLIST__out(list);
    std::string n = RLIST__name(name);
    auto* l = OM_create<RlistList>(ROUTE__work_part());
    l->name = n;
    l->type = type;
    *list = l->Tag();
    return 0;
}
int RLIST_ask_list_name(tag_t list, char** name) {
    return RLIST__ask_text("RLIST_ask_list_name", list, &RlistList::name, name);
}
int RLIST_set_list_name(tag_t list, const char* name) {
    return RLIST__set_text("RLIST_set_list_name", list, &RlistList::name, name, true);
}
int RLIST_ask_list_type(tag_t list, int* type) { return RLIST__ask("RLIST_ask_list_type", list, &RlistList::type, type); }
int RLIST_set_list_type(tag_t list, int type) { return RLIST__set("RLIST_set_list_type", list, &RlistList::type, type); }
int RLIST_find_list_tags(tag_t part, const char* name, int type, int* count, tag_t** lists) {
    HOST__check_fault("RLIST_find_list_tags");
    RLIST__out(count);
    RLIST__out(lists);
    *lists = ROUTE__copy_out(rl_find<RlistList>(part, name, type, &RlistList::type), count);
    return 0;
}
void RLIST_ask_list_count(tag_t list, int* count) {
    HOST__check_fault("RLIST_ask_list_count");
    RLIST__out(count);
    *count = static_cast<int>(rl_live(RLIST__list(list).records).size());
}

int RLIST_load_objects(tag_t list, tag_t part, int kinds, int* count, tag_t** records) {
    HOST__check_fault("RLIST_load_objects");
    RLIST__out(count);
    RLIST__out(records);
    RlistList& l = RLIST__list(list);
    if (kinds <= 0 || kinds > (ZY_RLIST_LOAD_STOCK | ZY_RLIST_LOAD_WIRES | ZY_RLIST_LOAD_COMPONENTS))
        ERROR_raise("route_rlist", __LINE__, ROUTE_ERR_bad_value, "object kinds %d", kinds);
    tag_t p = rl_part(part);
    std::vector<tag_t> objects;
    std::set<tag_t> seen;
    auto add = [&](tag_t t) {
        if (t && seen.insert(t).second) objects.push_back(t);
    };
    std::vector<tag_t> stocks = OM_ask_part_objects_of_class(p, TRX::ROUTE_stock::ThisClassId());
    if (kinds & ZY_RLIST_LOAD_STOCK)
        for (tag_t s : stocks) add(s);
    if (kinds & ZY_RLIST_LOAD_WIRES) {
        auto add_all = [&](int n, tag_t* wires) {
            for (int i = 0; i < n; ++i) add(wires[i]);
            SM_free(wires);
        };
        for (tag_t s : stocks) {
            int n = 0;
            tag_t* wires = nullptr;
            ES_ROUTE_ask_stock_wires(s, &n, &wires);
            add_all(n, wires);
        }
        for (tag_t h : OM_ask_part_objects_of_class(p, TRX::ROUTE_harness::ThisClassId())) {
            int n = 0;
            tag_t* wires = nullptr;
            ES_ROUTE_ask_harness_wires(h, &n, &wires);
            add_all(n, wires);
        }
    }
    if (kinds & ZY_RLIST_LOAD_COMPONENTS) {
        for (tag_t h : OM_ask_part_objects_of_class(p, TRX::ROUTE_harness::ThisClassId())) {
            int n = 0;
            tag_t* comps = nullptr;
            ES_ROUTE_ask_harness_comps(h, &n, &comps);
            for (int i = 0; i < n; ++i) add(comps[i]);
            SM_free(comps);
        }
        for (tag_t port : OM_ask_part_objects_of_class(p, TRX::ROUTE_port::ThisClassId()))
            if (ROUTE_is_port_multi(port)) add(port);
    }
    std::set<tag_t> have;
    for (tag_t r : rl_live(l.records)) have.insert(RLIST__record(r).object);
    std::vector<tag_t> made;
    std::vector<tag_t> all = l.records;
    std::vector<const RlistField*> smart = rl_smart_fields(l);
    for (tag_t o : objects) {
        if (have.count(o)) continue;
        auto* r = OM_create<RlistRecord>(l.OwningPart());
        r->list = l.Tag();
        r->object = o;
        r->values.resize(l.fields.size());
        for (size_t i = 0; i < smart.size(); ++i)
            if (smart[i]) r->values[i] = rl_smart_value(*smart[i], o);
        made.push_back(r->Tag());
        all.push_back(r->Tag());
    }
    if (!made.empty()) {
        OM_note_modify(&l);
        l.records = std::move(all);
    }
    *records = ROUTE__copy_out(made, count);
    return 0;
}

void RLIST_ask_list_records(tag_t list, int* count, tag_t** records) {
    HOST__check_fault("RLIST_ask_list_records");
    RLIST__out(count);
    RLIST__out(records);
    *records = ROUTE__copy_out(rl_live(RLIST__list(list).records), count);
}
tag_t RLIST_ask_record_list(tag_t record) {
    HOST__check_fault("RLIST_ask_record_list");
    return RLIST__record(record).list;
}
tag_t RLIST_ask_list_related_list(tag_t list, int application) {
    HOST__check_fault("RLIST_ask_list_related_list");
    RlistList& l = RLIST__list(list);
    if (application == 0) return TAG_ask_pointer_of_tag(l.related) ? l.related : 0;
    for (tag_t t : OM_ask_part_objects_of_class(l.OwningPart(), RlistList::ThisClassId())) {
        auto& o = *static_cast<RlistList*>(TAG_ask_pointer_of_tag(t));
        if (o.application == application && o.related == list) return t;
    }
    return 0;
}
tag_t RLIST_create_app_list(tag_t related, const char* name, int application) {
    HOST__check_fault("RLIST_create_app_list");
    int type = related ? RLIST__list(related).type : ZY_RLIST_TYPE_GENERAL;
    if (application == 0) ERROR_raise("route_rlist", __LINE__, ROUTE_ERR_bad_value, "application 0");
    std::string n = RLIST__name(name);
    auto* l = OM_create<RlistList>(related ? RLIST__list(related).OwningPart() : ROUTE__work_part());
    l->name = n;
    l->type = type;
    l->application = application;
    l->related = related;
    return l->Tag();
}
tag_t RLIST_ask_app_list(tag_t part, int application) {
    HOST__check_fault("RLIST_ask_app_list");
    for (tag_t t : OM_ask_part_objects_of_class(rl_part(part), RlistList::ThisClassId()))
        if (static_cast<RlistList*>(TAG_ask_pointer_of_tag(t))->application == application) return t;
    return 0;
}
int RLIST_list_sync_smart_flds(tag_t list) {
    HOST__check_fault("RLIST_list_sync_smart_flds");
    RlistList& l = RLIST__list(list);
    std::vector<const RlistField*> smart = rl_smart_fields(l);
    for (tag_t t : rl_live(l.records)) rl_sync_record(l, smart, RLIST__record(t));
    return 0;
}

// --- Fields ----------------------------------------------------------------------------------------

int RLIST_add_list_fld(tag_t list, const ZY_RLIST_field_def_t* def, tag_t* field) {
    HOST__check_fault("RLIST_add_list_fld");
    RLIST__out(def);
    RLIST__out(field);
    RlistList& l = RLIST__list(list);
    std::string n = RLIST__name(def->name);
    if (def->type < ZY_RLIST_FIELD_INT || def->type > ZY_RLIST_FIELD_TAG)
        ERROR_raise("route_rlist", __LINE__, ROUTE_ERR_bad_value, "field type %d", def->type);
    if (def->source < ZY_RLIST_SMART_NONE || def->source > ZY_RLIST_SMART_TO_TERMINAL)
        ERROR_raise("route_rlist", __LINE__, ROUTE_ERR_bad_value, "smart source %d", def->source);
    std::string title;
    if (def->source == ZY_RLIST_SMART_CHARX) {
        title = RLIST__name(def->title);
        if (title.size() >= size_t(TRX::Routing::kCharxTitleSize)) ERROR_raise("route_rlist", __LINE__, ROUTE_ERR_bad_value, "a title too long");
    }
    if (static_cast<int>(l.fields.size()) >= RLIST_max_fields)
        ERROR_raise("route_rlist", __LINE__, ROUTE_ERR_bad_value, "too many fields");
    for (tag_t t : rl_live(l.fields))
        if (rl_same_name(RLIST__field(t).name, n.c_str()))
            ERROR_raise("route_rlist", __LINE__, ROUTE_ERR_bad_value, "a field of that name exists");
    auto* f = OM_create<RlistField>(l.OwningPart());
    f->list = list;
    f->name = n;
    f->type = def->type;
    f->source = def->source;
    f->title = title;
    OM_note_modify(&l);
    l.fields.push_back(f->Tag());
    *field = f->Tag();
    return 0;
}
int RLIST_ask_list_fld_names(tag_t list, int* count, char*** names) {
    HOST__check_fault("RLIST_ask_list_fld_names");
    RLIST__out(count);
    RLIST__out(names);
    std::vector<std::string> v;
    for (tag_t t : RLIST__list(list).fields) v.push_back(RLIST__field(t).name);
    *count = static_cast<int>(v.size());
    *names = rl_copy_strings(v);
    return 0;
}
int RLIST_ask_list_fld_types(tag_t list, int* count, int** types) {
    HOST__check_fault("RLIST_ask_list_fld_types");
    RLIST__out(count);
    RLIST__out(types);
    std::vector<int> v;
    for (tag_t t : RLIST__list(list).fields) v.push_back(RLIST__field(t).type);
    *count = static_cast<int>(v.size());
    *types = rl_copy_ints(v);
    return 0;
}
void RLIST_ask_list_fld_offset(tag_t list, const char* name, int* offset) {
    HOST__check_fault("RLIST_ask_list_fld_offset");
    RLIST__out(offset);
    RlistList& l = RLIST__list(list);
    for (size_t i = 0; i < l.fields.size(); ++i)
        if (rl_same_name(RLIST__field(l.fields[i]).name, name)) {
            *offset = static_cast<int>(i);
            return;
        }
    RLIST__raise(RLIST_ERR_unknown_field, "no field of that name");
}
void RLIST_ask_list_fld_offsets(tag_t list, int count, const char* const* names, int* offsets) {
    HOST__check_fault("RLIST_ask_list_fld_offsets");
    if (count < 0 || count > RLIST_max_fields) ERROR_raise("route_rlist", __LINE__, ROUTE_ERR_bad_value, "count %d", count);
    if (count > 0) {
        RLIST__out(names);
        RLIST__out(offsets);
    }
    std::vector<int> out;
    for (int i = 0; i < count; ++i) {
        int o = 0;
        RLIST_ask_list_fld_offset(list, names[i], &o);
        out.push_back(o);
    }
    std::copy(out.begin(), out.end(), offsets);
}
int RLIST_set_list_field_name(tag_t field, const char* name) {
    HOST__check_fault("RLIST_set_list_field_name");
    RlistField& f = RLIST__field(field);
    std::string n = RLIST__name(name);
    if (auto* l = OM_cast<RlistList>(TAG_ask_pointer_of_tag(f.list)))
        for (tag_t t : rl_live(l->fields))
            if (t != field && rl_same_name(RLIST__field(t).name, n.c_str()))
                ERROR_raise("route_rlist", __LINE__, ROUTE_ERR_bad_value, "a field of that name exists");
    OM_note_modify(&f);
    f.name = n;
    return 0;
}
int RLIST_ask_list_field_name(tag_t field, char** name) {
    return RLIST__ask_text("RLIST_ask_list_field_name", field, &RlistField::name, name);
}
int RLIST_set_list_field_type(tag_t field, int type) {
    HOST__check_fault("RLIST_set_list_field_type");
    RlistField& f = RLIST__field(field);
    if (type < ZY_RLIST_FIELD_INT || type > ZY_RLIST_FIELD_TAG)
        ERROR_raise("route_rlist", __LINE__, ROUTE_ERR_bad_value, "field type %d", type);
    if (type == f.type) return 0;
    OM_note_modify(&f);
    f.type = type;
    if (auto* l = OM_cast<RlistList>(TAG_ask_pointer_of_tag(f.list))) {
        int off = rl_offset_of(*l, field);
        for (tag_t t : rl_live(l->records)) {
            RlistRecord& r = RLIST__record(t);
            if (off < 0 || static_cast<size_t>(off) >= r.values.size() || !r.values[static_cast<size_t>(off)].set) continue;
            OM_note_modify(&r);
            r.values[static_cast<size_t>(off)] = RlistValue();
        }
    }
    return 0;
}
int RLIST_ask_list_field_type(tag_t field, int* type) {
    return RLIST__ask("RLIST_ask_list_field_type", field, &RlistField::type, type);
}
bool RLIST_is_field_smart(tag_t field) {
    HOST__check_fault("RLIST_is_field_smart");
    return RLIST__field(field).source != ZY_RLIST_SMART_NONE;
}
void RLIST_get_smart_field_info(tag_t list, int offset, tag_t* field, bool* smart, int* source, char** title) {
    HOST__check_fault("RLIST_get_smart_field_info");
    RLIST__out(field);
    RLIST__out(smart);
    RLIST__out(source);
    RLIST__out(title);
    RlistField& f = RLIST__field_at(RLIST__list(list), offset);
    *field = f.Tag();
    *smart = f.source != ZY_RLIST_SMART_NONE;
    *source = f.source;
    *title = f.title.empty() ? nullptr : RLIST__copy(f.title);
}
void RLIST_find_stock_flds(tag_t list, int* count, tag_t** fields) {
    HOST__check_fault("RLIST_find_stock_flds");
    RLIST__out(count);
    RLIST__out(fields);
    std::vector<tag_t> out;
    for (tag_t t : rl_live(RLIST__list(list).fields)) {
        int s = RLIST__field(t).source;
        if (s == ZY_RLIST_SMART_LENGTH || s == ZY_RLIST_SMART_DIAMETER || s == ZY_RLIST_SMART_PART_NAME) out.push_back(t);
    }
    *fields = ROUTE__copy_out(out, count);
}

// --- Records -------------------------------------------------------------------------------------------

bool RLIST_is_record_unique(tag_t list, tag_t record) {
    HOST__check_fault("RLIST_is_record_unique");
    RlistList& l = RLIST__list(list);
    RlistRecord& r = rl_record_of(l, record);
    for (tag_t t : rl_live(l.records))
        if (t != record && RLIST_are_records_same(t, record)) return false;
    (void)r;
    return true;
}
bool RLIST_are_records_same(tag_t record1, tag_t record2) {
    HOST__check_fault("RLIST_are_records_same");
    RlistRecord& a = RLIST__record(record1);
    RlistRecord& b = RLIST__record(record2);
    size_t n = std::max(a.values.size(), b.values.size());
    static const RlistValue unset;
    for (size_t i = 0; i < n; ++i) {
        const RlistValue& x = i < a.values.size() ? a.values[i] : unset;
        const RlistValue& y = i < b.values.size() ? b.values[i] : unset;
        if (!rl_value_equal(x, y)) return false;
    }
    return true;
}
bool RLIST_is_record_filtered(tag_t list, tag_t record, tag_t filter) {
    HOST__check_fault("RLIST_is_record_filtered");
    RlistList& l = RLIST__list(list);
    RlistRecord& r = rl_record_of(l, record);
    if (!filter) return true;
    RLIST_clause_ptr clause = RLIST__parse_clause(RLIST__filter(filter).clause);
    RLIST__bind_clause(*clause, l);
    rl_fit(r, l);
    return RLIST__eval_clause(*clause, r);
}
void RLIST_delete_record(tag_t list, tag_t record) {
    HOST__check_fault("RLIST_delete_record");
    RlistList& l = RLIST__list(list);
    rl_record_of(l, record);
    OM_note_modify(&l);
    l.records.erase(std::remove(l.records.begin(), l.records.end(), record), l.records.end());
    OM_delete_object(record);
}
void RLIST_get_selected_record_at(tag_t list, tag_t filter, int index, tag_t* record) {
    HOST__check_fault("RLIST_get_selected_record_at");
    RLIST__out(record);
    std::vector<tag_t> sel = rl_selected(RLIST__list(list), filter);
    if (index < 0 || static_cast<size_t>(index) >= sel.size())
        ERROR_raise("route_rlist", __LINE__, ROUTE_ERR_bad_value, "index %d of %zu records", index, sel.size());
    *record = sel[static_cast<size_t>(index)];
}
void RLIST_get_selected_records(tag_t list, tag_t filter, int sort_offset, int* count, tag_t** records) {
    HOST__check_fault("RLIST_get_selected_records");
    RLIST__out(count);
    RLIST__out(records);
    RlistList& l = RLIST__list(list);
    std::vector<tag_t> sel = rl_selected(l, filter);
    if (sort_offset != -1) {
        RlistField& f = RLIST__field_at(l, sort_offset);
        size_t off = static_cast<size_t>(sort_offset);
        auto key = [&](tag_t t) -> const RlistValue& { return RLIST__record(t).values[off]; };
        std::stable_sort(sel.begin(), sel.end(), [&](tag_t a, tag_t b) {
            const RlistValue& x = key(a);
            const RlistValue& y = key(b);
            if (x.set != y.set) return !x.set;
            if (!x.set) return false;
            switch (f.type) {
            case ZY_RLIST_FIELD_INT: return x.i < y.i;
            case ZY_RLIST_FIELD_REAL: return x.r < y.r;
            case ZY_RLIST_FIELD_TAG: return x.t < y.t;
            default: return x.s < y.s;
            }
        });
    }
    *records = ROUTE__copy_out(sel, count);
}
void RLIST_get_list_display_orders(tag_t list, tag_t format, int* count, int** offsets, char*** names) {
    HOST__check_fault("RLIST_get_list_display_orders");
    RLIST__out(count);
    RLIST__out(offsets);
    RLIST__out(names);
    RlistList& l = RLIST__list(list);
    std::vector<int> offs;
    std::vector<std::string> ns;
    for (tag_t t : rl_shown(l, format)) {
        offs.push_back(rl_offset_of(l, t));
        ns.push_back(RLIST__field(t).name);
    }
    *count = static_cast<int>(offs.size());
    *offsets = rl_copy_ints(offs);
    *names = rl_copy_strings(ns);
}
void RLIST_get_list_strings(tag_t list, tag_t format, tag_t filter, const char* delimiter, int header, int* count,
                            char*** strings) {
    HOST__check_fault("RLIST_get_list_strings");
    RLIST__out(count);
    RLIST__out(strings);
    RlistList& l = RLIST__list(list);
    std::string delim = RLIST__text(delimiter);
    std::vector<tag_t> shown = rl_shown(l, format);
    std::vector<std::string> lines;
    if (header) {
        std::string h;
        for (size_t i = 0; i < shown.size(); ++i) h += (i ? delim : "") + RLIST__field(shown[i]).name;
        lines.push_back(h);
    }
    for (tag_t t : rl_selected(l, filter)) lines.push_back(rl_record_text(l, RLIST__record(t), shown, delim));
    *count = static_cast<int>(lines.size());
    *strings = rl_copy_strings(lines);
}
void RLIST_get_record_string(tag_t list, tag_t record, tag_t format, const char* delimiter, int* length,
                             char** string) {
    HOST__check_fault("RLIST_get_record_string");
    RLIST__out(length);
    RLIST__out(string);
    RlistList& l = RLIST__list(list);
    std::string delim = RLIST__text(delimiter);
    std::vector<tag_t> shown = rl_shown(l, format);
    std::string s = rl_record_text(l, rl_record_of(l, record), shown, delim);
    *length = static_cast<int>(s.size());
    *string = RLIST__copy(s);
}
void RLIST_get_field_strings(tag_t list, int offset, tag_t filter, int unique, const char* unset, int* count,
                             char*** strings) {
    HOST__check_fault("RLIST_get_field_strings");
    RLIST__out(count);
    RLIST__out(strings);
    RlistList& l = RLIST__list(list);
    RlistField& f = RLIST__field_at(l, offset);
    std::string none = RLIST__text(unset);
    std::vector<std::string> out;
    std::set<std::string> seen;
    for (tag_t t : rl_selected(l, filter)) {
        RlistRecord& r = RLIST__record(t);
        rl_fit(r, l);
        const RlistValue& v = r.values[static_cast<size_t>(offset)];
        std::string s = v.set ? RLIST__value_text(f, v) : none;
        if (unique && !seen.insert(s).second) continue;
        out.push_back(s);
    }
    *count = static_cast<int>(out.size());
    *strings = rl_copy_strings(out);
}
void RLIST_get_record_to_from_info(tag_t list, tag_t record, tag_t* from_component, tag_t* to_component,
                                   char** from_terminal, char** to_terminal) {
    HOST__check_fault("RLIST_get_record_to_from_info");
    RLIST__out(from_component);
    RLIST__out(to_component);
    RLIST__out(from_terminal);
    RLIST__out(to_terminal);
    RlistList& l = RLIST__list(list);
    RlistRecord& r = rl_record_of(l, record);
    RlEnd from = rl_end(r.object, 0);
    RlEnd to = rl_end(r.object, 1);
    *from_component = from.component;
    *to_component = to.component;
    *from_terminal = RLIST__copy(from.terminal);
    *to_terminal = RLIST__copy(to.terminal);
}

int RLIST_set_field_str(tag_t list, tag_t record, int offset, const char* value) {
    HOST__check_fault("RLIST_set_field_str");
    if (!value) ERROR_raise("route_rlist", __LINE__, ROUTE_ERR_no_object, "no text given");
    std::string s = RLIST__text(value);
    return rl_set_value(list, record, offset, ZY_RLIST_FIELD_TEXT, [&](RlistValue& v) { v.s = s; });
}
int RLIST_ask_field_str(tag_t list, tag_t record, int offset, char** value) {
    HOST__check_fault("RLIST_ask_field_str");
    RLIST__out(value);
    const RlistValue& v = rl_ask_value(list, record, offset, ZY_RLIST_FIELD_TEXT);
    *value = v.set ? RLIST__copy(v.s) : nullptr;
    return 0;
}
int RLIST_set_field_int(tag_t list, tag_t record, int offset, int value) {
    HOST__check_fault("RLIST_set_field_int");
    return rl_set_value(list, record, offset, ZY_RLIST_FIELD_INT, [&](RlistValue& v) { v.i = value; });
}
int RLIST_ask_field_int(tag_t list, tag_t record, int offset, int* value) {
    HOST__check_fault("RLIST_ask_field_int");
    RLIST__out(value);
    *value = rl_ask_value(list, record, offset, ZY_RLIST_FIELD_INT).i;
    return 0;
}
int RLIST_set_field_dbl(tag_t list, tag_t record, int offset, double value) {
    HOST__check_fault("RLIST_set_field_dbl");
    if (!std::isfinite(value)) ERROR_raise("route_rlist", __LINE__, ROUTE_ERR_bad_value, "a value that is not finite");
    return rl_set_value(list, record, offset, ZY_RLIST_FIELD_REAL, [&](RlistValue& v) { v.r = value; });
}
int RLIST_ask_field_dbl(tag_t list, tag_t record, int offset, double* value) {
    HOST__check_fault("RLIST_ask_field_dbl");
    RLIST__out(value);
    *value = rl_ask_value(list, record, offset, ZY_RLIST_FIELD_REAL).r;
    return 0;
}
int RLIST_set_field_tag(tag_t list, tag_t record, int offset, tag_t value) {
    HOST__check_fault("RLIST_set_field_tag");
    RlistList& l = RLIST__list(list);
    if (value) {
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(value);
        if (!o) TRX::OM::ThrowDeletedTagError(value, "TRX::OM::Object");
        if (o->OwningPart() != l.OwningPart())
            ERROR_raise("route_rlist", __LINE__, ROUTE_ERR_bad_value, "tag %u is not of the list's part", value);
    }
    return rl_set_value(list, record, offset, ZY_RLIST_FIELD_TAG, [&](RlistValue& v) { v.t = value; });
}
int RLIST_ask_field_tag(tag_t list, tag_t record, int offset, tag_t* value) {
    HOST__check_fault("RLIST_ask_field_tag");
    RLIST__out(value);
    const RlistValue& v = rl_ask_value(list, record, offset, ZY_RLIST_FIELD_TAG);
    *value = v.set && TAG_ask_pointer_of_tag(v.t) ? v.t : 0;
    return 0;
}

// --- Formats and filters ---------------------------------------------------------------------------

int RLIST_create_format(tag_t list, const char* name, tag_t* format) {
    HOST__check_fault("RLIST_create_format");
    RLIST__out(format);
    RlistList& l = RLIST__list(list);
    std::string n = RLIST__name(name);
    auto* f = OM_create<RlistFormat>(l.OwningPart());
    f->list = list;
    f->name = n;
    f->fields = rl_live(l.fields);
    *format = f->Tag();
    return 0;
}
int RLIST_ask_format_name(tag_t format, char** name) {
    return RLIST__ask_text("RLIST_ask_format_name", format, &RlistFormat::name, name);
}
int RLIST_set_format_name(tag_t format, const char* name) {
    return RLIST__set_text("RLIST_set_format_name", format, &RlistFormat::name, name, true);
}
int RLIST_ask_format_type(tag_t format, int* type) {
    return RLIST__ask("RLIST_ask_format_type", format, &RlistFormat::type, type);
}
int RLIST_set_format_type(tag_t format, int type) {
    return RLIST__set("RLIST_set_format_type", format, &RlistFormat::type, type);
}
int RLIST_del_format_flds(tag_t format) {
    HOST__check_fault("RLIST_del_format_flds");
    RlistFormat& f = RLIST__object<RlistFormat>(format);
    OM_note_modify(&f);
    f.fields.clear();
    return 0;
}
int RLIST_find_format_tags(tag_t part, const char* name, int type, int* count, tag_t** formats) {
    HOST__check_fault("RLIST_find_format_tags");
    RLIST__out(count);
    RLIST__out(formats);
    *formats = ROUTE__copy_out(rl_find<RlistFormat>(part, name, type, &RlistFormat::type), count);
    return 0;
}
int RLIST_create_filter(const char* name, const char* clause, tag_t* filter) {
    HOST__check_fault("RLIST_create_filter");
    RLIST__out(filter);
    std::string n = RLIST__name(name);
    if (!clause) RLIST__raise(RLIST_ERR_bad_clause, "no clause");
    RLIST__parse_clause(clause);
    auto* f = OM_create<RlistFilter>(ROUTE__work_part());
    f->name = n;
    f->clause = clause;
    *filter = f->Tag();
    return 0;
}
int RLIST_ask_filter_name(tag_t filter, char** name) {
    return RLIST__ask_text("RLIST_ask_filter_name", filter, &RlistFilter::name, name);
}
int RLIST_set_filter_name(tag_t filter, const char* name) {
    return RLIST__set_text("RLIST_set_filter_name", filter, &RlistFilter::name, name, true);
}
int RLIST_ask_filter_clause(tag_t filter, char** clause) {
    return RLIST__ask_text("RLIST_ask_filter_clause", filter, &RlistFilter::clause, clause);
}
int RLIST_set_filter_clause(tag_t filter, const char* clause) {
    HOST__check_fault("RLIST_set_filter_clause");
    RlistFilter& f = RLIST__filter(filter);
    if (!clause) RLIST__raise(RLIST_ERR_bad_clause, "no clause");
    RLIST__parse_clause(clause);
    OM_note_modify(&f);
    f.clause = clause;
    return 0;
}
int RLIST_find_filter_tags(tag_t part, const char* name, int type, int* count, tag_t** filters) {
    HOST__check_fault("RLIST_find_filter_tags");
    RLIST__out(count);
    RLIST__out(filters);
    (void)type;  // filters have no type: every type matches
    *filters = ROUTE__copy_out(rl_find<RlistFilter>(part, name, -1, nullptr), count);
    return 0;
}

// --- Components and terminals ------------------------------------------------------------------------

int RLIST_assign_component(tag_t list, tag_t record, int count, const tag_t* objects) {
    HOST__check_fault("RLIST_assign_component");
    RlistList& l = RLIST__list(list);
    RlistRecord& r = rl_record_of(l, record);
    if (count < 0 || count > 100000) ERROR_raise("route_rlist", __LINE__, ROUTE_ERR_bad_value, "count %d", count);
    if (count > 0) RLIST__out(objects);
    std::vector<tag_t> add;
    for (int i = 0; i < count; ++i) {
        tag_t t = objects[i];
        if (!t) ERROR_raise("route_rlist", __LINE__, ROUTE_ERR_bad_value, "NULL_TAG assigned");
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
        if (!o) TRX::OM::ThrowDeletedTagError(t, "TRX::OM::Object");
        if (std::find(r.assigned.begin(), r.assigned.end(), t) == r.assigned.end() &&
            std::find(add.begin(), add.end(), t) == add.end())
            add.push_back(t);
    }
    if (add.empty()) return 0;
    OM_note_modify(&r);
    r.assigned.insert(r.assigned.end(), add.begin(), add.end());
    return 0;
}
int RLIST_unassign_components(tag_t list, tag_t record, tag_t object) {
    HOST__check_fault("RLIST_unassign_components");
    RlistList& l = RLIST__list(list);
    RlistRecord& r = rl_record_of(l, record);
    std::vector<tag_t> keep;
    if (object) {
        keep = r.assigned;
        auto it = std::find(keep.begin(), keep.end(), object);
        if (it == keep.end()) ERROR_raise("route_rlist", __LINE__, ROUTE_ERR_bad_value, "tag %u is not assigned", object);
        keep.erase(it);
    }
    if (keep.size() == r.assigned.size()) return 0;
    OM_note_modify(&r);
    r.assigned = keep;
    return 0;
}
bool RLIST_is_component_assigned(tag_t list, tag_t object) {
    HOST__check_fault("RLIST_is_component_assigned");
    for (tag_t t : rl_live(RLIST__list(list).records)) {
        const auto& a = RLIST__record(t).assigned;
        if (std::find(a.begin(), a.end(), object) != a.end()) return true;
    }
    return false;
}
bool RLIST_is_tag_assigned(tag_t record, tag_t object) {
    HOST__check_fault("RLIST_is_tag_assigned");
    const auto& a = RLIST__record(record).assigned;
    return std::find(a.begin(), a.end(), object) != a.end();
}
void RLIST_get_assigned_tags(tag_t list, tag_t record, int* count, tag_t** objects) {
    HOST__check_fault("RLIST_get_assigned_tags");
    RLIST__out(count);
    RLIST__out(objects);
    RlistList& l = RLIST__list(list);
    *objects = ROUTE__copy_out(rl_live(rl_record_of(l, record).assigned), count);
}
int RLIST_ask_assigned_tag_record(tag_t list, tag_t object, tag_t* record, int* index, int* count, tag_t** records) {
    HOST__check_fault("RLIST_ask_assigned_tag_record");
    RLIST__out(record);
    RLIST__out(index);
    RLIST__out(count);
    RLIST__out(records);
    std::vector<tag_t> recs = rl_live(RLIST__list(list).records);
    std::vector<tag_t> found;
    int first = -1;
    for (size_t i = 0; i < recs.size(); ++i) {
        const auto& a = RLIST__record(recs[i]).assigned;
        if (std::find(a.begin(), a.end(), object) == a.end()) continue;
        if (first < 0) first = static_cast<int>(i);
        found.push_back(recs[i]);
    }
    *record = found.empty() ? 0 : found.front();
    *index = first;
    *records = ROUTE__copy_out(found, count);
    return 0;
}

namespace {
TRX::OM::Object& rl_component(tag_t component) {
    if (!component) ERROR_raise("route_rlist", __LINE__, ROUTE_ERR_bad_value, "no component given");
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(component);
    if (!o) TRX::OM::ThrowDeletedTagError(component, "TRX::OM::Object");
    return *o;
}
bool rl_uid_of(tag_t object, std::string* uid) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
    if (!o || !o->Extra("route.charx")) return false;
    bool found = false;
    *uid = rl_charx_text(object, ROUTE_charx_unique_id, &found);
    return found;
}
// The objects of a part carrying that identifier, in creation order.
void rl_by_uid(tag_t part, const std::string& uid, std::vector<tag_t>& out) {
    for (tag_t t : OM_ask_part_objects(part)) {
        std::string u;
        if (rl_uid_of(t, &u) && u == uid) out.push_back(t);
    }
}
}  // namespace

int RLIST_assign_component_uid(tag_t component, const char* uid) {
    HOST__check_fault("RLIST_assign_component_uid");
    rl_component(component);
    std::string u = RLIST__name(uid);
    return ROUTE_set_charx_str_value(component, TRX::UString::FromUtf8(ROUTE_charx_unique_id), TRX::UString::FromUtf8(u.c_str()));
}
int RLIST_unassign_component_uid(tag_t component) {
    HOST__check_fault("RLIST_unassign_component_uid");
    rl_component(component);
    CharxMap map;
    map.emplace(TRX::UString::FromUtf8(ROUTE_charx_unique_id), RouteCharacteristicValue());
    ROUTE_DeleteCharx(component, map);
    return 0;
}
bool RLIST_ask_component_uid(tag_t component, char** uid) {
    HOST__check_fault("RLIST_ask_component_uid");
    RLIST__out(uid);
    rl_component(component);
    std::string u;
    bool has = rl_uid_of(component, &u);
    *uid = has ? RLIST__copy(u) : nullptr;
    return has;
}
int RLIST_get_component_by_uid(const char* uid, tag_t* component) {
    HOST__check_fault("RLIST_get_component_by_uid");
    RLIST__out(component);
    std::string u = RLIST__name(uid);
    std::vector<tag_t> found;
    rl_by_uid(ROUTE__work_part(), u, found);
    *component = found.empty() ? 0 : found.front();
    return 0;
}
bool RLIST_get_components_by_uid(const char* uid, int* count, tag_t** components) {
    HOST__check_fault("RLIST_get_components_by_uid");
    RLIST__out(count);
    RLIST__out(components);
    std::string u = RLIST__name(uid);
    std::vector<tag_t> found;
    for (int i = 0, n = PART_ask_num_parts(); i < n; ++i) rl_by_uid(PART_ask_nth_part(i), u, found);
    *components = ROUTE__copy_out(found, count);
    return !found.empty();
}
bool RLIST_ask_list_component_by_uid(tag_t list, const char* uid, int* index, tag_t* record, tag_t* component) {
    HOST__check_fault("RLIST_ask_list_component_by_uid");
    RLIST__out(index);
    RLIST__out(record);
    RLIST__out(component);
    std::string u = RLIST__name(uid);
    std::vector<tag_t> recs = rl_live(RLIST__list(list).records);
    *index = -1;
    *record = 0;
    *component = 0;
    for (size_t i = 0; i < recs.size(); ++i) {
        RlistRecord& r = RLIST__record(recs[i]);
        std::vector<tag_t> objs = r.assigned;
        objs.insert(objs.begin(), r.object);
        for (tag_t o : objs) {
            std::string have;
            if (o && rl_uid_of(o, &have) && have == u) {
                *index = static_cast<int>(i);
                *record = recs[i];
                *component = o;
                return true;
            }
        }
    }
    return false;
}
void RLIST_ask_list_terminal_info(tag_t list, tag_t component, int* count, char*** names, tag_t** terminals,
                                  tag_t** components) {
    HOST__check_fault("RLIST_ask_list_terminal_info");
    RLIST__out(count);
    RLIST__out(names);
    RLIST__out(terminals);
    RLIST__out(components);
    RlistList& l = RLIST__list(list);
    std::vector<tag_t> comps;
    if (component) {
        rl_component(component);
        comps.push_back(component);
    } else {
        for (tag_t t : rl_live(l.records)) {
            RlistRecord& r = RLIST__record(t);
            std::vector<tag_t> objs = r.assigned;
            objs.insert(objs.begin(), r.object);
            for (tag_t o : objs)
                if (o && std::find(comps.begin(), comps.end(), o) == comps.end()) comps.push_back(o);
        }
    }
    std::vector<std::string> ns;
    std::vector<tag_t> ts, cs;
    for (tag_t c : comps) {
        auto* port = OM_cast<TRX::ROUTE_port>(TAG_ask_pointer_of_tag(c));
        if (!port || !ROUTE_is_port_multi(c)) continue;
        int n = 0;
        char** strings = nullptr;
        tag_t* tags = nullptr;
        ES_ROUTE_ask_multiport_strings(c, &n, &strings);
        int m = 0;
        ES_ROUTE_ask_multiport_tags(c, &m, &tags);
        for (int i = 0; i < n; ++i) {
            ns.push_back(strings[i] ? strings[i] : "");
            ts.push_back(i < m ? tags[i] : 0);
            cs.push_back(c);
        }
        for (int i = 0; i < n; ++i) SM_free(strings[i]);
        SM_free(strings);
        SM_free(tags);
    }
    *count = static_cast<int>(ns.size());
    *names = rl_copy_strings(ns);
    int n = 0;
    *terminals = ts.empty() ? nullptr : ROUTE__copy_out(ts, &n);
    *components = cs.empty() ? nullptr : ROUTE__copy_out(cs, &n);
}
