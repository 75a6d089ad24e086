// Every export, called with hostile arguments: null pointers, huge and
// negative sizes and counts, deleted and foreign tags, over-long strings,
// blocks that are not the host's.  Each call must come back (no crash, no
// exception) and, where the export has a status, give a non-zero code.
//
// The table is the one place to add an export: one row per hostile call,
//
//   ZY_HOSTILE(ZY_MOD_op, "null out", Want::NonZero, return ZY_MOD_op(tag, nullptr);)
//
// The row's body calls the export by its own name; the export is looked up
// in the level's library at run time, so the same table runs against every
// level and a row whose export a level lacks is skipped there.  Each row runs
// twice, with the interface closed and open.
#include <dlfcn.h>
#include <stdlib.h>
#include <gtest/gtest.h>

#include "harness.h"
#include "level_exports.h"
#include "temp_dir.h"

#include <sys/stat.h>

#include <cctype>
#include <cfloat>
#include <cmath>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "host/cam/cam_session.h"
#include "host/error/error.h"
#include "host/cam/path.h"
#include "host/mom/mom.h"
#include "host/mom/mom_post.h"
#include "zyapi/no/ind/zy_cam_internal.h"
#include "host/om/om.h"
#include "host/undo/undo.h"
#include "host/sm/sm.h"
#include "host/testing.h"
#include "zy_assem.h"
#include "zy_clear.h"
#include "zy_sf.h"
#include "zy_core.h"
#include "zy_attr.h"
#include "zy_disp.h"
#include "zy_draw.h"
#include "zy_error.h"
#include "zy_group.h"
#include "zy_layer.h"
#include "zy_lx.h"
#include "zy_csys.h"
#include "zy_curve.h"
#include "zy_drf.h"
#include "zy_eval.h"
#include "zy_evalsf.h"
#include "zy_so.h"
#include "zy_facet.h"
#include "zy_legacy_view.h"
#include "zy_legacy.h"
#include "zy_legacy_curve.h"
#include "zy_drf_aid.h"
#include "zy_modl.h"
#include "zy_modl_udf.h"
#include "zy_modl_smd.h"
#include "zy_modl_exp.h"
#include "zy_modl_list.h"
#include "zy_mtx.h"
#include "zy_obj.h"
#include "zy_part.h"
#include "zy_path.h"
#include "zy_retiring.h"
#include "zy_sys.h"
#include "zy_text.h"
#include "zy_undo.h"
#include "zy_util.h"
#include "zy_vec.h"
#include "zy_abort.h"
#include "zy_callback.h"
#include "zy_clone.h"
#include "zy_cfi.h"
#include "zy_legacy_file.h"
#include "zy_cam.h"
#include "zy_mom.h"
#include "zy_clsf.h"
#include "zy_sim.h"
#include "host/sim/sim.h"
#include "zy_clone_crypt.h"
#include "zy_dirpath.h"
#include "zy_fam.h"
#include "zy_part_fam.h"
#include "zy_part_hist.h"
#include "zy_part_cdp.h"
#include "zy_library.h"
#include "zy_misc.h"
#include "zy_tag.h"
#include "zy_ui.h"
#include "zy_web.h"
#include "zy_weight.h"
#include "host/part/part.h"
#include "host/seq/seq.h"
#include "zy_udobj.h"
#include "zy_mdlcmp.h"
#include "zy_vdac.h"
#include "zy_qvmgr.h"
#include "zy_route.h"
#include "zy_rule.h"
#include "zy_sket.h"
#include "zy_view.h"
#include "host/pdm/pdm.h"
#include "host/pdm/pdm_db.h"
#include "zy_part_lvf.h"
#include "zy_xs.h"
#include "zy_zenta.h"
#include "zy_qvverdex_ann3d.h"
#include "zy_process_aid.h"
#include "zy_pd.h"
#include "zy_dbc_mld.h"
#include "zy_vemo.h"
#include "zy_modl_law.h"
#include "zy_modl_face_blend.h"
#include "zy_kzsm.h"
#include "zy_legacy_curve.h"

namespace zyt_hostile_args_test {

namespace hostile {

// What a row's result must be: its status, or what the body makes of a
// result without one.
enum class Want { NonZero, Zero, Any };

struct Row {
    const char* export_name;
    const char* label;
    Want want;
    int (*call)(void* export_address);
};

#define ZY_HOSTILE(fn, label, want, ...)                                 \
    hostile::Row {                                                       \
        #fn, label, want, [](void* zy_export_) -> int {                  \
            auto fn = reinterpret_cast<decltype(&::fn)>(zy_export_);     \
            (void)fn;                                                    \
            __VA_ARGS__                                                  \
        }                                                                \
    }

constexpr unsigned int kHugeSize = 0xFFFFFFFFu;

// The address of an export of the level under test, or null.
void* level_export(const char* name);

// A string far longer than any name or text the interface takes.
const char* long_string() {
    static const std::string s(1 << 20, 'x');
    return s.c_str();
}

// A host class no export expects, for foreign tags.
class Stranger : public TRX::OM::Object {
    TRX_OM_CLASS(Stranger, TRX::OM::Object)
};
// A tag whose object was deleted.
tag_t deleted_tag() {
    tag_t t = OM_create<Stranger>(0)->Tag();
    OM_delete_object(t);
    return t;
}
// A live object of a class no export expects.
tag_t foreign_tag() { return OM_create<Stranger>(0)->Tag(); }
// A tag that was never handed out.
constexpr tag_t kUnknownTag = 0x7fffffffu;

// A buffer of exactly the documented message size.
struct Message {
    std::vector<char> b = std::vector<char>(ZY_FAIL_MESSAGE_SIZE);
    char* data() { return b.data(); }
};


// --- Helpers for the rows of the later modules -----------------------------

// Arrays for the vector and matrix exports, all zero: room for the largest
// matrix in every position.
struct Buf {
    double a[16]{}, b[16]{}, c[16]{}, d[16]{}, e[16]{}, f[16]{}, r[16]{};
    double s = 0, t = 0;
    zy_logical_t l = 0;
};

template <class T>
struct same {
    using type = T;
};
template <class T>
T null_if(T v, bool make_null) {
    if constexpr (std::is_pointer_v<T>)
        return make_null ? nullptr : v;
    else
        return v;
}
template <class R, class... A, size_t... I>
int null_each_impl(R (*fn)(A...), std::index_sequence<I...>, A... a) {
    int all_nonzero = 1;
    for (size_t k = 0; k < sizeof...(A); ++k) {
        if (!((I == k && std::is_pointer_v<A>) || ...)) continue;
        if constexpr (std::is_same_v<R, int>) {
            if (fn(null_if(a, I == k)...) == 0) all_nonzero = 0;
        } else {
            fn(null_if(a, I == k)...);
        }
    }
    return all_nonzero;
}
// Calls fn once per pointer argument, that argument null and the others as
// given.  1 when every call gave a non-zero status (always 1 for exports
// without one).
template <class R, class... A>
int null_each(R (*fn)(A...), typename same<A>::type... a) {
    return null_each_impl(fn, std::index_sequence_for<A...>{}, a...);
}

// The tags no export taking an object of a class should accept: none, a
// deleted one, a live object of a wrong class, one never handed out.
std::vector<tag_t> bad_tags() { return {NULL_TAG, deleted_tag(), foreign_tag(), kUnknownTag}; }
// The tags that name no live object, for exports that take objects of any
// class.
std::vector<tag_t> dead_tags() { return {NULL_TAG, deleted_tag(), kUnknownTag}; }
// 1 when the call gives a non-zero status for every bad (or given) tag.
template <class F>
int each_bad_tag(F call, const std::vector<tag_t>& tags = bad_tags()) {
    int all_nonzero = 1;
    for (tag_t t : tags)
        if (call(t) == 0) {
            ADD_FAILURE() << "status 0 for tag " << t;
            all_nonzero = 0;
        }
    return all_nonzero;
}
// 1 when each status given is non-zero.
int all_nonzero(std::initializer_list<int> codes) {
    int i = 0, ok = 1;
    for (int c : codes) {
        if (c == 0) {
            ADD_FAILURE() << "status 0 from call " << i;
            ok = 0;
        }
        ++i;
    }
    return ok;
}

// A name with control characters in it.
const char* control_name() { return "bad\x01na\nme\x7f.prt"; }

// A temporary directory, removed with everything in it at the end of the
// row; parts opened in it are closed first.
struct TempDir : zytest::TempDir {
    TempDir() : zytest::TempDir("zy_hostile") {}
    ~TempDir() {
        if (ZY_is_initialized()) ZY_PART_close_all();
    }
    // A new part in the directory, NULL_TAG when the interface is closed.
    zy_tag_t part(const char* name = "p.prt") const {
        zy_tag_t p = NULL_TAG;
        ZY_PART_new(file(name).c_str(), ZY_PART_METRIC, &p);
        return p;
    }
};

// Releases what a load put in the record, through the allocator (the
// earliest level has no export for it).
void drop_load_status(ZY_PART_load_status_s* ls) {
    for (int i = 0; i < ls->n_parts && ls->file_names; ++i) ZY_free(ls->file_names[i]);
    ZY_free(ls->file_names);
    ZY_free(ls->statuses);
    *ls = ZY_PART_load_status_s{};
}

// Sequencing: the older layer, whose sequencing is always active (the
// setting goes with the reset after the row); a sequence of the older layer
// in a new part (NULL_TAG each when the interface is closed).
void older_sequencing() { HOST_TEST_setenv("ZYHOST_NEW_SEQUENCING", "0"); }
struct OldSequence {
    TempDir d;
    zy_tag_t part = NULL_TAG, seq = NULL_TAG;
    OldSequence() {
        older_sequencing();
        part = d.part();
        if (part) ZY_ASSEM_create_sequence("s", part, &seq);
    }
};

// Tool paths: a path of a live operation, of a deleted one (its address no
// longer names a path), and an address that never named one.
ZY_PATH_id_t live_path() {
    tag_t part = HOST_TEST_create_object(1, 0);
    return reinterpret_cast<ZY_PATH_id_t>(CAM_OPER_ask_path(CAM_OPER_create(part, "live", "")));
}
ZY_PATH_id_t dead_path() {
    tag_t part = HOST_TEST_create_object(1, 0);
    tag_t op = CAM_OPER_create(part, "gone", "");
    auto* path = reinterpret_cast<ZY_PATH_id_t>(CAM_OPER_ask_path(op));
    OM_delete_object(op);
    return path;
}
ZY_PATH_id_t foreign_path() {
    static double junk[64];
    return reinterpret_cast<ZY_PATH_id_t>(junk);
}

// Post-processor managers: an address that never named one, and one ended.
void* foreign_mom() {
    static double junk[64];
    return junk;
}
void* ended_mom() {
    TRX::MOM_TCL* m = MOM_TCL_create();
    MOM_destroy(m);
    return m;
}
// Post objects: a definition ended, and the call refused for a null,
// foreign and ended post object and a post manager in its place.
void* ended_post() {
    TempDir d;
    std::string f = d.write("p.xml", "<post_definition/>");
    TRX::MOM_POST* p = MOM_POST_create(f.c_str(), nullptr, nullptr);
    p->Delete();
    return p;
}
template <class F>
int bad_post(F call) {
    TRX::MOM_TCL* m = MOM_TCL_create();
    int r = all_nonzero({call(nullptr), call(foreign_mom()), call(ended_post()), call(static_cast<void*>(m))});
    MOM_destroy(m);
    return r;
}
// A part set up for manufacturing in a session (when the interface is
// open) and a live manager; the reset after the row ends them.
struct Cam {
    TempDir d;
    void* mom = nullptr;
    Cam() {
        if (zy_tag_t p = d.part()) {
            CAM_session_enter();
            SETUP_create(p, TRX::SETUP::machining);
        }
        mom = MOM_TCL_create();
    }
};
// A part set up for manufacturing with a small machine and a simulation
// manager with its engine (when the interface is open; else no engine).
// `bad(call)`: the call refused for a null, foreign, ended engine and a post
// manager in its place.
const char* const kHostileMachine =
    "<machine name=\"H\" zero=\"Z0\" spindle=\"S\" table=\"T\"><component name=\"B\">"
    "<junction name=\"Z0\"/><junction name=\"T\"/><component name=\"XC\">"
    "<axis name=\"X\" type=\"linear\" direction=\"1 0 0\" lower=\"-10\" upper=\"10\" dof=\"1\"/>"
    "<junction name=\"S\"/></component></component><tool name=\"E\" pocket=\"1\"/></machine>";
struct Sim : Cam {
    TRX::MOM_SIM* sim = nullptr;
    void* engine = nullptr;
    Sim() {
        if (ZY_is_initialized() && SETUP_ask_current_setup()) {
            d.write("h.xml", kHostileMachine);
            HOST_TEST_setenv("ZYHOST_MACHINE_DIRS", d.path().c_str());
            sim = MOM_SIM_create(SIM_MACHINE_load(CONTEXT_ask_work_part(), "h.xml"));
            engine = sim->ask_engine();
        }
    }
    ~Sim() { MOM_destroy(sim); }
    template <class F>
    int bad(F call) const {
        TRX::SIM_engine* ended = nullptr;
        if (tag_t m = SIM_MACHINE_ask(CONTEXT_ask_work_part())) {
            ended = SIM_engine_create(m);
            SIM_engine_destroy(ended);
        }
        return all_nonzero({call(nullptr), call(foreign_mom()), call(mom), call(static_cast<void*>(sim)),
                            ended ? call(ended) : 1});
    }
};
// The code an internal helper raises (0 when it does not).
template <class F>
int raised(F call) {
    try {
        call();
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
    return 0;
}

// --- Helpers for the coordinate-system and legacy view rows ------------------

const double kIdentity3[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};

// A matrix and a coordinate system in a new part of `d` (NULL_TAG each when
// the interface is closed).
struct Csys {
    zy_tag_t part = NULL_TAG, matrix = NULL_TAG, csys = NULL_TAG;
    double origin[3] = {1, 2, 3};
    explicit Csys(const TempDir& d) {
        part = d.part();
        if (ZY_CSYS_create_matrix(kIdentity3, &matrix) == 0) ZY_CSYS_create_csys(origin, matrix, &csys);
    }
};

// A line and an arc in a new part of `d` (NULL_TAG each when the interface
// is closed).
struct Curves {
    Csys c;
    zy_tag_t line = NULL_TAG, arc = NULL_TAG;
    ZY_CURVE_line_t lrec = {{0, 0, 0}, {1, 0, 0}};
    ZY_CURVE_arc_t arec = {NULL_TAG, 0, 1, {0, 0, 0}, 1};
    explicit Curves(const TempDir& d) : c(d) {
        arec.matrix_tag = c.matrix;
        ZY_CURVE_create_line(&lrec, &line);
        ZY_CURVE_create_arc(&arec, &arc);
    }
};

// A block feature, its body and a line in a new part of `d` (all NULL_TAG
// when the interface is closed).  Marks that refused primitives keep go at
// the end of the row.
struct Feats {
    zy_tag_t blk = NULL_TAG, body = NULL_TAG, line = NULL_TAG;
    double corner[3] = {0, 0, 0}, axis[3] = {0, 0, 1}, data[12] = {1, 0, 0};
    char s1[2] = "1", s0[2] = "0";
    char* edges[3] = {s1, s1, s1};
    char* zeros[3] = {s0, s0, s0};
    char* dia[2] = {s1, s0};
    explicit Feats(const TempDir& d) {
        if (!d.part()) return;
        ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, &blk);
        ZY_MODL_ask_feat_body(blk, &body);
        ZY_CURVE_line_t l = {{0, 0, 0}, {1, 0, 0}};
        ZY_CURVE_create_line(&l, &line);
    }
    ~Feats() { UNDO_QV_delete_all_marks(); }
    zy_list_p_t list(std::initializer_list<zy_tag_t> tags) {
        zy_list_p_t l = nullptr;
        ZY_MODL_create_list(&l);
        for (zy_tag_t t : tags) ZY_MODL_put_list_item(l, t);
        return l;
    }
};

// Feats with one face and one edge of the block's body.
struct Topo : Feats {
    zy_tag_t face = NULL_TAG, edge = NULL_TAG;
    double p[3] = {0, 0, 0}, q[3] = {0, 0, 0}, r[3] = {0, 0, 0};
    explicit Topo(const TempDir& d) : Feats(d) {
        zy_list_p_t l = nullptr;
        if (ZY_MODL_ask_body_faces(body, &l) == 0 && l) face = l->item;
        ZY_MODL_delete_list(&l);
        if (ZY_MODL_ask_body_edges(body, &l) == 0 && l) edge = l->item;
        ZY_MODL_delete_list(&l);
    }
};

// A faceted model of the block of `Topo` (NULL_TAG when the interface is
// closed).
struct Facets : Topo {
    zy_tag_t model = NULL_TAG;
    int n = 0, i = 0;
    uint8_t b = 0;
    zy_tag_t t = NULL_TAG;
    double v[8][3] = {}, d = 0;
    ZY_FACET_parameters_s p = {};
    explicit Facets(const TempDir& dir) : Topo(dir) {
        p.version = -2;
        if (body) ZY_FACET_facet_solid(body, nullptr, &model);
    }
};

// An evaluator of a line in a new part of `d` (null when the interface is
// closed); freed at the end of the row.
struct Eval {
    Curves c;
    ZY_EVAL_p_t e = nullptr;
    explicit Eval(const TempDir& d) : c(d) { ZY_EVAL_initialize(c.line, &e); }
    ~Eval() {
        if (e) ZY_EVAL_free(e);
    }
};

// A face evaluator of the block of `Topo` (null when the interface is
// closed); freed at the end of the row.
struct FaceEval : Topo {
    ZY_EVALSF_p_t e = nullptr;
    double uv[2] = {0, 0};
    ZY_EVALSF_value_t v[2];
    ZY_EVALSF_closest_t c;
    explicit FaceEval(const TempDir& d) : Topo(d) { ZY_EVALSF_initialize(face, &e); }
    ~FaceEval() { ZY_EVALSF_free(&e); }
};

using LegacyResolver = void (*)(zy_counted_name_t*, const int*, zy_tag_t*, int*, int*, int*);
// Each pointer but the status null in turn: 1 when every call reported a
// non-zero status (and a null status pointer is survived).
int legacy_nulls(LegacyResolver fn) {
    zy_counted_name_t n{};
    int mode = 0, s = 0, w = 0, st = 0, ok = 1;
    zy_tag_t t = 0;
    fn(&n, &mode, &t, &s, &w, nullptr);
    fn(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    for (int k = 0; k < 5; ++k) {
        st = 0;
        fn(k == 0 ? nullptr : &n, k == 1 ? nullptr : &mode, k == 2 ? nullptr : &t, k == 3 ? nullptr : &s,
           k == 4 ? nullptr : &w, &st);
        if (st == 0) {
            ADD_FAILURE() << "status 0 with pointer " << k << " null";
            ok = 0;
        }
    }
    return ok;
}
// Counted names of hostile lengths and unknown kinds: 1 when each gave a
// non-zero status.
int legacy_bad_names(LegacyResolver fn) {
    int ok = 1;
    for (int mode : {0, 1, 2, 257, INT_MIN, INT_MAX})
        for (int32_t length : {-1, INT32_MIN, INT32_MAX, ZY_COUNTED_NAME_MAX + 1}) {
            zy_counted_name_t n{};
            std::memset(n.text, 'A', sizeof n.text);
            n.length = length;
            zy_tag_t t = 0;
            int s = 0, w = 0, st = 0;
            fn(&n, &mode, &t, &s, &w, &st);
            if (st == 0) {
                ADD_FAILURE() << "status 0 for mode " << mode << " length " << length;
                ok = 0;
            }
        }
    return ok;
}

// Binds the crypto library through the level's own export, where it has one
// (rows may call only their own export by name).
int bind_crypt() {
    auto load = reinterpret_cast<int (*)()>(dlsym(zytest::interface_library(), "ZY_CLONE_load_crypt"));
    return load ? load() : 1105032;
}

// A clone operation holding one saved part, "p.prt", for the clone rows;
// ended with everything it loaded.
struct CloneOp {
    TempDir d;
    CloneOp() {
        zy_tag_t part = NULL_TAG;
        if (ZY_PART_new(d.file("p.prt").c_str(), ZY_PART_METRIC, &part) == 0) ZY_PART_save();
        ZY_CLONE_initialise(0);
        ZY_CLONE_add_part(d.file("p.prt").c_str());
    }
    ~CloneOp() {
        ZY_CLONE_terminate();
        ZY_PART_close_all();
    }
};
// A load-status record released as a caller of any level does.
void clone_free_status(ZY_PART_load_status_s* s) {
    if (s->n_parts) {
        ZY_free_string_array(s->n_parts, s->file_names);
        ZY_free(s->statuses);
    }
    s->n_parts = 0;
}
// Text settings of the operation: null, over-long.
template <class F>
int clone_def_text(F fn) {
    CloneOp op;
    return all_nonzero({fn(nullptr), fn(long_string())});
}
// Settings of a part given a text: nulls, a part not in the operation,
// over-long names and texts.
template <class F>
int clone_part_text(F fn) {
    CloneOp op;
    return all_nonzero({fn(nullptr, "x"), fn("p.prt", nullptr), fn("nowhere.prt", "x"), fn(long_string(), "x"),
                        fn(control_name(), "x"), fn("p.prt", long_string())});
}
// Inquiries with one out pointer after the part name (or none).
template <class F, class T>
int clone_part_ask(F fn, T* out) {
    CloneOp op;
    return all_nonzero({fn(nullptr, out), fn("p.prt", nullptr), fn("nowhere.prt", out), fn(long_string(), out)});
}
template <class F>
int clone_ask(F fn) {
    CloneOp op;
    return fn(nullptr) != 0;
}
// Functions of a part without pointers: a null and an unknown part.
template <class F>
int clone_part_only(F fn) {
    CloneOp op;
    return all_nonzero({fn(nullptr), fn("nowhere.prt"), fn(long_string())});
}
// --- Helpers for the user-defined-object rows -----------------------------------

// A class, an object of it holding one value of every list, one link and one
// owned object, and its feature, in a new part of `d` (NULL_TAG and 0 each
// when the interface is closed).
// A PDM session on a store of its own with one managed part ("H1;A",
// saved): its database tags.
struct PdmStore {
    TempDir dir;
    zy_tag_t part = NULL_TAG, revision = NULL_TAG, root = NULL_TAG;
    PdmStore() {
        std::string store = dir.file("store");
        ::mkdir(store.c_str(), 0700);
        HOST_TEST_setenv("ZYHOST_PDM_STORE", store.c_str());
        if (QVMGR_initialise() != REPLACE_session_up) return;
        zy_tag_t loaded = NULL_TAG;
        if (ZY_PART_new("H1;A", ZY_PART_METRIC, &loaded) != 0 || ZY_PART_save() != 0) return;
        ZY_QVMGR_ask_part_tag("H1", &part);
        int n = 0;
        zy_tag_t* revs = nullptr;
        if (ZY_QVMGR_list_part_revisions(part, &n, &revs) == 0 && n > 0) revision = revs[0];
        ::ZY_free(revs);
        ZY_QVMGR_ask_root_folder(&root);
    }
    ~PdmStore() {
        ZY_PART_close_all();
        QVMGR_terminate();
        HOST_TEST_setenv("ZYHOST_PDM_STORE", nullptr);
    }
    // Tags no export of the database takes: zero, stale, foreign kinds.
    std::vector<zy_tag_t> bad(zy_tag_t of_other_kind) const {
        return {0u, PDM_DB__tag(PDM_kind_part, 99999), of_other_kind, 40001u, 0xFFFFFFFFu};
    }
};

struct Udos {
    zy_tag_t part = NULL_TAG, udo = NULL_TAG, feature = NULL_TAG, linked = NULL_TAG, owned = NULL_TAG;
    ZY_UDOBJ_class_t id = 0;
    ZY_UDOBJ_link_t link{1, NULL_TAG, 0};
    const int ints[1] = {1};
    const double dbls[1] = {1.0};
    explicit Udos(const TempDir& d) {
        part = d.part();
        if (!part || ZY_UDOBJ_create_class("HOSTILE", nullptr, &id) != 0) return;
        ZY_UDOBJ_create_udo_feature(id, &udo, &feature);
        linked = HOST_TEST_create_object(3, 0, part);
        owned = HOST_TEST_create_object(3, 0, part);
        link.linked_object = linked;
        char* s[] = {const_cast<char*>("text")};
        ZY_UDOBJ_add_integers(udo, 1, ints);
        ZY_UDOBJ_add_doubles(udo, 1, dbls);
        ZY_UDOBJ_add_lengths(udo, 1, dbls);
        ZY_UDOBJ_add_areas(udo, 1, dbls);
        ZY_UDOBJ_add_volumes(udo, 1, dbls);
        ZY_UDOBJ_add_strings(udo, 1, s);
        ZY_UDOBJ_add_links(udo, 1, &link);
        ZY_UDOBJ_add_owning_links(udo, 1, &owned);
    }
};
// The class ids no export should accept: 1 when the call gives a non-zero
// status for each.
template <class Fn>
int bad_classes(Fn call) {
    return each_bad_tag(call, {0u, 424242u, 0xFFFFFFFFu});
}
#define ZY_UDO_REGISTER_ROW(fn) \
    ZY_HOSTILE(fn, "unknown classes", Want::NonZero, return bad_classes([&](ZY_UDOBJ_class_t c) { return fn(c, nullptr); });)
// Adds of values: bad tags, negative and huge counts, null values.
#define ZY_UDO_ADD_ROW(fn, values)                                                                              \
    ZY_HOSTILE(fn, "bad tags, counts and null values", Want::NonZero, TempDir d; Udos u(d);                     \
               return each_bad_tag([&](tag_t t) { return fn(t, 1, values); }) &                                 \
                      all_nonzero({fn(u.udo, -1, values), fn(u.udo, INT_MIN, values), fn(u.udo, INT_MAX, nullptr), \
                                   fn(u.udo, 1, nullptr)});)
// Edits of a list holding one value: bad tags and null values.
#define ZY_UDO_EDIT_ROW(fn, values)                                                                  \
    ZY_HOSTILE(fn, "bad tags and null values", Want::NonZero, TempDir d; Udos u(d);                  \
               return each_bad_tag([&](tag_t t) { return fn(t, values); }) & all_nonzero({fn(u.udo, nullptr)});)
// Deletes: bad tags and ranges outside the list.
#define ZY_UDO_DELETE_ROW(fn)                                                                                      \
    ZY_HOSTILE(fn, "bad tags and ranges", Want::NonZero, TempDir d; Udos u(d);                                     \
               return each_bad_tag([&](tag_t t) { return fn(t, 0, 1); }) &                                         \
                      all_nonzero({fn(u.udo, -1, 1), fn(u.udo, 0, 2), fn(u.udo, 1, 1), fn(u.udo, INT_MAX, INT_MAX), \
                                   fn(u.udo, 0, -1), fn(u.udo, INT_MIN, INT_MIN)});)

// --- Helpers for the checker rows ------------------------------------------------

// Checker data loaded for a new part (through the level's own exports,
// found by name: the earliest level has none), freed at the end of the row;
// with the interface closed or without the family, nothing is loaded.
struct Checked {
    TempDir d;
    ZY_VDAC_handle_t h = nullptr;
    ZY_VDAC_class_info_t info{};
    int (*free_fn)(ZY_VDAC_handle_t*) = nullptr;
    Checked() {
        void* lib = zytest::interface_library();
        auto load = reinterpret_cast<decltype(&ZY_VDAC_load_ceo)>(dlsym(lib, "ZY_VDAC_load_ceo"));
        auto ask = reinterpret_cast<decltype(&ZY_VDAC_ask_class_info)>(dlsym(lib, "ZY_VDAC_ask_class_info"));
        free_fn = reinterpret_cast<decltype(free_fn)>(dlsym(lib, "ZY_VDAC_free_ceo"));
        if (!load || !ask || !d.part()) return;
        HOST_TEST_setenv("ZYHOST_CHECKER_DIRS", d.path().c_str());
        HOST_TEST_run_checker(CONTEXT_ask_work_part(), nullptr, nullptr, nullptr);
        if (load(nullptr, nullptr, 1, &h) == 0) ask(h, 4, &info);
    }
    ~Checked() {
        if (h && free_fn) free_fn(&h);
    }
    // Handles that are not the loaded data's: none, a stranger's address,
    // the record's neighbour.
    template <class F>
    int each_bad_handle(F call) {
        static char junk[64];
        int ok = 1;
        for (ZY_VDAC_handle_t bad : {static_cast<ZY_VDAC_handle_t>(nullptr), reinterpret_cast<ZY_VDAC_handle_t>(junk),
                                     reinterpret_cast<ZY_VDAC_handle_t>(reinterpret_cast<char*>(h) + 8)})
            if (call(bad) == 0) {
                ADD_FAILURE() << "status 0 for a bad handle";
                ok = 0;
            }
        return ok;
    }
    // Class records and indexes outside what is loaded.
    template <class F>
    int each_bad_info(F call) {
        ZY_VDAC_class_info_t wrong_class = info, too_many = info, negative = info;
        wrong_class.item_class = 9;
        too_many.count = info.count + 1;
        negative.count = -1;
        return all_nonzero({call(nullptr, 0), call(&wrong_class, 0), call(&too_many, 0), call(&negative, 0),
                            call(&info, info.count), call(&info, -1), call(&info, INT_MAX)});
    }
};

// --- Helpers for the knowledge-language rows ----------------------------------

// A new part with a knowledge model, a value of each kind the rows need, a
// live list of one value and a rule of the root; all released at the end of
// the row.  With the interface closed every handle is null.
struct Lx {
    TempDir d;
    zy_tag_t part = NULL_TAG;
    ZY_LX_value_t str = nullptr, integer = nullptr, boolean = nullptr, point = nullptr, frame = nullptr,
                  list_value = nullptr, user = nullptr, error = nullptr, name = nullptr, inst = nullptr;
    ZY_LX_list_t list = nullptr;
    ZY_LX_instance_t root = nullptr;
    ZY_LX_rule_t rule = nullptr;
    Lx() {
        part = d.part();
        if (part) ZY_LX_init_part(part);
        const double p[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        ZY_LX_make_string("s", &str);
        ZY_LX_make_integer(1, &integer);
        ZY_LX_make_boolean(true, &boolean);
        ZY_LX_make_point(p, &point);
        ZY_LX_make_frame(p, &frame);
        ZY_LX_make_user(7, &user);
        ZY_LX_make_error(1, &error);
        ZY_LX_name_t token = 0;
        ZY_LX_ask_name_of_string("n", &token);
        ZY_LX_make_name(token, &name);
        if (integer) ZY_LX_list_push(nullptr, integer, &list);
        if (list) ZY_LX_make_list(list, &list_value);
        ZY_LX_create_rule_no_update(nullptr, "hostile_a", "number", "1", nullptr);
        ZY_LX_ask_rule_of_instance(nullptr, "hostile_a", &rule);
        ZY_LX_create_rule_no_update(nullptr, "hostile_root", "instance", "self", nullptr);
        ZY_LX_value_t rv = nullptr;
        if (ZY_LX_evaluate_rule("Root:hostile_root", &rv) == 0) {
            ZY_LX_ask_instance(rv, &root);
            ZY_LX_free_rule_value(rv);
        }
        if (root) ZY_LX_make_instance(root, &inst);
    }
    ~Lx() {
        for (ZY_LX_value_t v : {str, integer, boolean, point, frame, list_value, user, error, name, inst})
            ZY_LX_free_rule_value(v);
        ZY_LX_free_list_object_contents(list);
    }
    // Values no reader may read: none, released, never made, and one of the
    // wrong kind.
    static ZY_LX_value_t dead_value() {
        ZY_LX_value_t v = nullptr;
        ZY_LX_make_integer(1, &v);
        ZY_LX_free_rule_value(v);
        return v;
    }
    static ZY_LX_value_t foreign_value() {
        static double junk[64];
        return reinterpret_cast<ZY_LX_value_t>(junk);
    }
    static ZY_LX_list_t dead_list() {
        ZY_LX_value_t v = nullptr;
        ZY_LX_list_t l = nullptr;
        ZY_LX_make_integer(1, &v);
        if (v) ZY_LX_list_push(nullptr, v, &l);
        ZY_LX_free_rule_value(v);
        ZY_LX_free_list_object_contents(l);
        return l;
    }
    template <class F>
    int each_bad_value(F call, ZY_LX_value_t wrong_kind) const {
        int ok = 1;
        for (ZY_LX_value_t v : {static_cast<ZY_LX_value_t>(nullptr), dead_value(), foreign_value(), wrong_kind,
                                reinterpret_cast<ZY_LX_value_t>(list)})
            if (call(v) == 0) {
                ADD_FAILURE() << "status 0 for a bad value";
                ok = 0;
            }
        return ok;
    }
    template <class F>
    int each_bad_list(F call) const {
        int ok = 1;
        for (ZY_LX_list_t l : {static_cast<ZY_LX_list_t>(nullptr), dead_list(),
                               reinterpret_cast<ZY_LX_list_t>(foreign_value()), reinterpret_cast<ZY_LX_list_t>(str)})
            if (call(l) == 0) {
                ADD_FAILURE() << "status 0 for a bad list";
                ok = 0;
            }
        return ok;
    }
    template <class F>
    int each_bad_instance(F call) const {
        int ok = 1;
        for (ZY_LX_instance_t i : {static_cast<ZY_LX_instance_t>(nullptr),
                                   reinterpret_cast<ZY_LX_instance_t>(foreign_value()),
                                   reinterpret_cast<ZY_LX_instance_t>(str), reinterpret_cast<ZY_LX_instance_t>(list)})
            if (call(i) == 0) {
                ADD_FAILURE() << "status 0 for a bad instance";
                ok = 0;
            }
        return ok;
    }
    template <class F>
    int each_bad_rule(F call) const {
        int ok = 1;
        for (ZY_LX_rule_t r : {static_cast<ZY_LX_rule_t>(nullptr), reinterpret_cast<ZY_LX_rule_t>(foreign_value()),
                               reinterpret_cast<ZY_LX_rule_t>(str), reinterpret_cast<ZY_LX_rule_t>(root)})
            if (call(r) == 0) {
                ADD_FAILURE() << "status 0 for a bad rule";
                ok = 0;
            }
        return ok;
    }
};

// The library-function entry points with hostile lists: null, dead and
// foreign instances, lists and results; lists under two values; names that
// are no strings, empty or over-long.
template <class F>
int each_bad_invocation(F invoke, const Lx& x) {
    ZY_LX_value_t result = nullptr;
    ZY_LX_make_integer(0, &result);
    ZY_LX_value_t lib = nullptr, fn = nullptr, empty = nullptr, huge = nullptr;
    ZY_LX_make_string("hostile_library", &lib);
    ZY_LX_make_string("hostile_function", &fn);
    ZY_LX_make_string("", &empty);
    ZY_LX_make_string(long_string(), &huge);
    ZY_LX_value_t good[2] = {lib, fn};
    ZY_LX_value_t one[1] = {fn};
    ZY_LX_value_t numbers[2] = {x.integer, x.integer};
    ZY_LX_value_t blank[2] = {lib, empty};
    ZY_LX_value_t over[2] = {huge, fn};
    ZY_LX_value_t dead[3] = {Lx::dead_value(), lib, fn};
    ZY_LX_value_t foreign[2] = {Lx::foreign_value(), fn};
    ZY_LX_arg_list_t lists[] = {{2, good}, {1, one}, {0, good}, {-1, good}, {INT_MIN, good}, {2, nullptr},
                                {2, numbers}, {2, blank}, {2, over}, {3, dead}, {2, foreign}};
    auto* self = x.root;
    auto* bad_self = reinterpret_cast<ZY_LX_instance_t>(Lx::foreign_value());
    std::vector<int> codes = {invoke(nullptr, &lists[0], result), invoke(bad_self, &lists[0], result),
                              invoke(reinterpret_cast<ZY_LX_instance_t>(x.str), &lists[0], result),
                              invoke(self, nullptr, result), invoke(self, &lists[0], nullptr),
                              invoke(self, &lists[0], Lx::dead_value()), invoke(self, &lists[0], Lx::foreign_value()),
                              // a library found nowhere
                              invoke(self, &lists[0], result)};
    for (size_t i = 1; i < sizeof lists / sizeof lists[0]; ++i) codes.push_back(invoke(self, &lists[i], result));
    for (ZY_LX_value_t v : {result, lib, fn, empty, huge}) ZY_LX_free_rule_value(v);
    int ok = 1;
    for (size_t i = 0; i < codes.size(); ++i)
        if (codes[i] == 0) {
            ADD_FAILURE() << "status 0 for hostile call " << i;
            ok = 0;
        }
    return ok;
}
// A reader's rows: every bad value, and a null result for a value it reads.
#define ZY_LX_READER(fn, out_type, right, wrong)                                                          \
    ZY_HOSTILE(fn, "bad values, wrong kind, null out", Want::NonZero, Lx x; out_type out{};               \
               return x.each_bad_value([&](ZY_LX_value_t v) { return fn(v, &out); }, x.wrong) &           \
                      (x.right ? all_nonzero({fn(x.right, nullptr)}) : 1);)
// A rule predicate's rows.
// --- Helpers for the routing rows ---------------------------------------------

// Two control points, the segment between them and a port at its second
// end in a new part of `d` (NULL_TAG each when the interface is closed).
struct Route {
    zy_tag_t part = NULL_TAG, a = NULL_TAG, b = NULL_TAG, seg = NULL_TAG, port = NULL_TAG;
    int n = 0;
    zy_tag_t* list = nullptr;
    zy_tag_t out = NULL_TAG;
    bool yes = false;
    double v[3] = {0, 0, 0}, w[3] = {0, 0, 0}, s = 0, t = 0;
    ZY_EPLIB_charx_t rec{};
    ZY_EPLIB_charx_t* recs = nullptr;
    explicit Route(const TempDir& d) {
        part = d.part();
        const double p[3] = {0, 0, 0}, q[3] = {1, 0, 0};
        if (ZY_ROUTE_create_rcp_position(p, &a) == 0 && ZY_ROUTE_create_rcp_position(q, &b) == 0 &&
            ZY_ROUTE_create_seg_thru_rcps(a, b, &seg) == 0)
            ZY_ROUTE_create_port_at_segend(seg, 2, false, &port);
        rec.type = ZY_EPLIB_CHARX_TYPE_INT;
        std::strcpy(rec.title, "SIZE");
    }
    // Records whose title fills the field without a terminator, of an
    // unknown type, and a string value without a string.
    static ZY_EPLIB_charx_t bad_record(int which) {
        ZY_EPLIB_charx_t r{};
        r.type = which == 1 ? 9 : ZY_EPLIB_CHARX_TYPE_STRING;
        if (which == 0) {
            r.type = ZY_EPLIB_CHARX_TYPE_INT;
            std::memset(r.title, 'T', sizeof r.title);
        } else {
            std::strcpy(r.title, "X");
        }
        return r;
    }
    // 1 when every bad record array is refused by fn(count, records).
    template <class F>
    static int bad_records(F fn) {
        ZY_EPLIB_charx_t r0 = bad_record(0), r1 = bad_record(1), r2 = bad_record(2);
        return all_nonzero({fn(1, &r0), fn(1, &r1), fn(1, &r2), fn(2, nullptr), fn(-1, &r0)});
    }
};

// Application-view inquiries given a record the host did not hand out, or
// NULL, and null outs.
#define ZY_ROUTE_APP_VIEW_TEXT_ROW(fn_name)                                                         \
    ZY_HOSTILE(fn_name, "a foreign record, null out", Want::NonZero, ROUTE_application_view_t f{}; \
               char* t = nullptr; return null_each(fn_name, &f, &t) & (fn_name(&f, &t) != 0);)
#define ZY_ROUTE_APP_VIEW_INT_ROW(fn_name)                                                          \
    ZY_HOSTILE(fn_name, "a foreign record, null out", Want::NonZero, ROUTE_application_view_t f{}; \
               int v = 0; return null_each(fn_name, &f, &v) & (fn_name(&f, &v) != 0);)
#define ZY_ROUTE_APP_VIEW_PAIR_ROW(fn_name)                                                         \
    ZY_HOSTILE(fn_name, "a foreign record, null out", Want::NonZero, ROUTE_application_view_t f{}; \
               char* a = nullptr; char* b = nullptr; return null_each(fn_name, &f, &a, &b) & (fn_name(&f, &a, &b) != 0);)
#define ZY_ROUTE_APP_VIEW_CHARX_ROW(fn_name)                                                        \
    ZY_HOSTILE(fn_name, "a foreign record, null out", Want::NonZero, ROUTE_application_view_t f{}; \
               int n = 0; ZY_ROUTE_char_desc_t* c = nullptr; return null_each(fn_name, &f, &n, &c) & (fn_name(&f, &n, &c) != 0);)

// --- Helpers for the design-rule rows -----------------------------------------------

// A rule function, a rule with one violation of the segment, and an
// override, in the routing part of `d` (NULL_TAG each when the interface is
// closed).
struct Rules : Route {
    zy_tag_t fn = NULL_TAG, rule = NULL_TAG, vio = NULL_TAG, ovr = NULL_TAG;
    char* text = nullptr;
    explicit Rules(const TempDir& d) : Route(d) {
        if (ZY_RULE_create_function(NULL_TAG, "no_such_check", "", &fn) == 0 &&
            ZY_RULE_create_rule(NULL_TAG, "r", "d", "a", fn, &rule) == 0 &&
            ZY_RULE_create_violation(rule, "s", "l", 1, &seg, 1, &vio) == 0)
            ZY_RULE_create_override(NULL_TAG, "u", "r", 1, &ovr);
    }
    ~Rules() { ZY_free(text); }
};
// Bad tags for exports whose tag names the part to make an object in
// (NULL_TAG is the work part).
std::vector<tag_t> rule_bad_parts() { return {deleted_tag(), kUnknownTag}; }
// 1 when the boolean export is false for each bad tag.
template <class F>
int each_bad_tag_false(F call) {
    return each_bad_tag([&](tag_t t) { return call(t) ? 0 : 1; });
}
// Calls the export for each bad tag; what it answers is not judged (it
// must only come back).
template <class F>
void each_bad_tag_any(F call) {
    for (tag_t t : bad_tags()) call(t);
}

#define ZY_LX_PREDICATE(fn)                                                                               \
    ZY_HOSTILE(fn, "bad rules, null out", Want::NonZero, Lx x; bool b = false;                            \
               return x.each_bad_rule([&](ZY_LX_rule_t r) { return fn(r, &b); }) &                        \
                      (x.rule ? all_nonzero({fn(x.rule, nullptr)}) : 1);)

#define ZY_NULLS(fn, want, ...) \
    ZY_HOSTILE(fn, "null in each pointer", want, hostile::Buf b; (void)b; return hostile::null_each(fn, __VA_ARGS__);)

const Row rows[] = {
    // Tool paths: a null path with null records or bad values, and a
    // path of a deleted operation or no path at all, with good values.
    ZY_HOSTILE(ZY_PATH_init_tool_path, "any path", Want::Zero, ZY_PATH_init_tool_path(nullptr);
               return ZY_PATH_init_tool_path(hostile::dead_path());),
    ZY_HOSTILE(ZY_PATH_end_tool_path, "null, dead and foreign paths", Want::Any,
               int a = ZY_PATH_end_tool_path(nullptr); int b = ZY_PATH_end_tool_path(hostile::dead_path());
               int c = ZY_PATH_end_tool_path(hostile::foreign_path()); EXPECT_EQ(a, b); EXPECT_EQ(a, c); return a;),
    ZY_HOSTILE(ZY_PATH_create_linear_motion, "null path, bad values", Want::NonZero, 
               return ZY_PATH_create_linear_motion(nullptr, nullptr) && ZY_PATH_create_linear_motion(hostile::live_path(), nullptr) ? 1 : 0;),
    ZY_HOSTILE(ZY_PATH_create_linear_motion, "dead and foreign paths", Want::NonZero, ZY_PATH_linear_motion_t r{}; (void)r;
               return ZY_PATH_create_linear_motion(hostile::dead_path(), &r) && ZY_PATH_create_linear_motion(hostile::foreign_path(), &r) ? 1 : 0;),
    ZY_HOSTILE(ZY_PATH_create_circular_motion, "null path, bad values", Want::NonZero, 
               return ZY_PATH_create_circular_motion(nullptr, nullptr) && ZY_PATH_create_circular_motion(hostile::live_path(), nullptr) ? 1 : 0;),
    ZY_HOSTILE(ZY_PATH_create_circular_motion, "dead and foreign paths", Want::NonZero, ZY_PATH_circular_motion_t r{}; (void)r;
               return ZY_PATH_create_circular_motion(hostile::dead_path(), &r) && ZY_PATH_create_circular_motion(hostile::foreign_path(), &r) ? 1 : 0;),
    ZY_HOSTILE(ZY_PATH_create_helical_motion, "null path, bad values", Want::NonZero, 
               return ZY_PATH_create_helical_motion(nullptr, nullptr) && ZY_PATH_create_helical_motion(hostile::live_path(), nullptr) ? 1 : 0;),
    ZY_HOSTILE(ZY_PATH_create_helical_motion, "dead and foreign paths", Want::NonZero, ZY_PATH_helical_motion_t r{}; (void)r;
               return ZY_PATH_create_helical_motion(hostile::dead_path(), &r) && ZY_PATH_create_helical_motion(hostile::foreign_path(), &r) ? 1 : 0;),
    ZY_HOSTILE(ZY_PATH_create_contact_linear_motion, "null path, bad values", Want::NonZero, ZY_PATH_linear_motion_t r{}; ZY_PATH_contact_t c{}; (void)r; (void)c;
               return ZY_PATH_create_contact_linear_motion(nullptr, nullptr, nullptr) && ZY_PATH_create_contact_linear_motion(hostile::live_path(), nullptr, nullptr) ? 1 : 0;),
    ZY_HOSTILE(ZY_PATH_create_contact_linear_motion, "dead and foreign paths", Want::NonZero, ZY_PATH_linear_motion_t r{}; ZY_PATH_contact_t c{}; (void)r; (void)c;
               return ZY_PATH_create_contact_linear_motion(hostile::dead_path(), &r, &c) && ZY_PATH_create_contact_linear_motion(hostile::foreign_path(), &r, &c) ? 1 : 0;),
    ZY_HOSTILE(ZY_PATH_create_contact_circular_motion, "null path, bad values", Want::NonZero, ZY_PATH_circular_motion_t r{}; ZY_PATH_contact_t c{}; (void)r; (void)c;
               return ZY_PATH_create_contact_circular_motion(nullptr, &r, nullptr) && ZY_PATH_create_contact_circular_motion(hostile::live_path(), &r, nullptr) ? 1 : 0;),
    ZY_HOSTILE(ZY_PATH_create_contact_circular_motion, "dead and foreign paths", Want::NonZero, ZY_PATH_circular_motion_t r{}; ZY_PATH_contact_t c{}; (void)r; (void)c;
               return ZY_PATH_create_contact_circular_motion(hostile::dead_path(), &r, &c) && ZY_PATH_create_contact_circular_motion(hostile::foreign_path(), &r, &c) ? 1 : 0;),
    ZY_HOSTILE(ZY_PATH_create_tool_change, "null path, bad values", Want::NonZero, ZY_PATH_tool_change_t r{}; (void)r;
               return ZY_PATH_create_tool_change(nullptr, nullptr, long_string()) && ZY_PATH_create_tool_change(hostile::live_path(), nullptr, long_string()) ? 1 : 0;),
    ZY_HOSTILE(ZY_PATH_create_tool_change, "dead and foreign paths", Want::NonZero, ZY_PATH_tool_change_t r{}; (void)r;
               return ZY_PATH_create_tool_change(hostile::dead_path(), &r, nullptr) && ZY_PATH_create_tool_change(hostile::foreign_path(), &r, nullptr) ? 1 : 0;),
    ZY_HOSTILE(ZY_PATH_create_origin, "null path, bad values", Want::NonZero, double r[3] = {0, 0, 0}; (void)r;
               return ZY_PATH_create_origin(nullptr, nullptr, nullptr) && ZY_PATH_create_origin(hostile::live_path(), nullptr, nullptr) ? 1 : 0;),
    ZY_HOSTILE(ZY_PATH_create_origin, "dead and foreign paths", Want::NonZero, double r[3] = {0, 0, 0}; (void)r;
               return ZY_PATH_create_origin(hostile::dead_path(), r, nullptr) && ZY_PATH_create_origin(hostile::foreign_path(), r, nullptr) ? 1 : 0;),
    ZY_HOSTILE(ZY_PATH_create_seqno, "null path, bad values", Want::NonZero, (void)0;
               return ZY_PATH_create_seqno(nullptr, INT_MIN, 0, 0, 0, long_string()) && ZY_PATH_create_seqno(hostile::live_path(), INT_MIN, 0, 0, 0, long_string()) ? 1 : 0;),
    ZY_HOSTILE(ZY_PATH_create_seqno, "dead and foreign paths", Want::NonZero, (void)0;
               return ZY_PATH_create_seqno(hostile::dead_path(), 0, 0, 0, 0, nullptr) && ZY_PATH_create_seqno(hostile::foreign_path(), 0, 0, 0, 0, nullptr) ? 1 : 0;),
    ZY_HOSTILE(ZY_PATH_create_set_mode, "null path, bad values", Want::NonZero, (void)0;
               return ZY_PATH_create_set_mode(nullptr, INT_MAX, 0, 0, 0, 0, nullptr) && ZY_PATH_create_set_mode(hostile::live_path(), INT_MAX, 0, 0, 0, 0, nullptr) ? 1 : 0;),
    ZY_HOSTILE(ZY_PATH_create_set_mode, "dead and foreign paths", Want::NonZero, (void)0;
               return ZY_PATH_create_set_mode(hostile::dead_path(), 0, 0, 0, 0, 0, nullptr) && ZY_PATH_create_set_mode(hostile::foreign_path(), 0, 0, 0, 0, 0, nullptr) ? 1 : 0;),
    ZY_HOSTILE(ZY_PATH_create_select_head, "null path, bad values", Want::NonZero, (void)0;
               return ZY_PATH_create_select_head(nullptr, 1, long_string()) && ZY_PATH_create_select_head(hostile::live_path(), 1, long_string()) ? 1 : 0;),
    ZY_HOSTILE(ZY_PATH_create_select_head, "dead and foreign paths", Want::NonZero, (void)0;
               return ZY_PATH_create_select_head(hostile::dead_path(), 1, nullptr) && ZY_PATH_create_select_head(hostile::foreign_path(), 1, nullptr) ? 1 : 0;),
    ZY_HOSTILE(ZY_PATH_create_cutcom, "null path, bad values", Want::NonZero, ZY_PATH_cutcom_t r{}; (void)r;
               return ZY_PATH_create_cutcom(nullptr, nullptr, nullptr) && ZY_PATH_create_cutcom(hostile::live_path(), nullptr, nullptr) ? 1 : 0;),
    ZY_HOSTILE(ZY_PATH_create_cutcom, "dead and foreign paths", Want::NonZero, ZY_PATH_cutcom_t r{}; (void)r;
               return ZY_PATH_create_cutcom(hostile::dead_path(), &r, nullptr) && ZY_PATH_create_cutcom(hostile::foreign_path(), &r, nullptr) ? 1 : 0;),
    ZY_HOSTILE(ZY_PATH_create_spindle_on, "null path, bad values", Want::NonZero, ZY_PATH_spindle_on_t r{}; (void)r;
               return ZY_PATH_create_spindle_on(nullptr, nullptr, nullptr) && ZY_PATH_create_spindle_on(hostile::live_path(), nullptr, nullptr) ? 1 : 0;),
    ZY_HOSTILE(ZY_PATH_create_spindle_on, "dead and foreign paths", Want::NonZero, ZY_PATH_spindle_on_t r{}; (void)r;
               return ZY_PATH_create_spindle_on(hostile::dead_path(), &r, nullptr) && ZY_PATH_create_spindle_on(hostile::foreign_path(), &r, nullptr) ? 1 : 0;),
    ZY_HOSTILE(ZY_PATH_create_spindle_off, "null path, bad values", Want::NonZero, (void)0;
               return ZY_PATH_create_spindle_off(nullptr, long_string()) && ZY_PATH_create_spindle_off(hostile::live_path(), long_string()) ? 1 : 0;),
    ZY_HOSTILE(ZY_PATH_create_spindle_off, "dead and foreign paths", Want::NonZero, (void)0;
               return ZY_PATH_create_spindle_off(hostile::dead_path(), nullptr) && ZY_PATH_create_spindle_off(hostile::foreign_path(), nullptr) ? 1 : 0;),
    ZY_HOSTILE(ZY_PATH_create_spindle_reverse, "null path, bad values", Want::NonZero, (void)0;
               return ZY_PATH_create_spindle_reverse(nullptr, long_string()) && ZY_PATH_create_spindle_reverse(hostile::live_path(), long_string()) ? 1 : 0;),
    ZY_HOSTILE(ZY_PATH_create_spindle_reverse, "dead and foreign paths", Want::NonZero, (void)0;
               return ZY_PATH_create_spindle_reverse(hostile::dead_path(), nullptr) && ZY_PATH_create_spindle_reverse(hostile::foreign_path(), nullptr) ? 1 : 0;),
    ZY_HOSTILE(ZY_PATH_create_coolant_on, "null path, bad values", Want::NonZero, (void)0;
               return ZY_PATH_create_coolant_on(nullptr, INT_MIN, nullptr) && ZY_PATH_create_coolant_on(hostile::live_path(), INT_MIN, nullptr) ? 1 : 0;),
    ZY_HOSTILE(ZY_PATH_create_coolant_on, "dead and foreign paths", Want::NonZero, (void)0;
               return ZY_PATH_create_coolant_on(hostile::dead_path(), 1, nullptr) && ZY_PATH_create_coolant_on(hostile::foreign_path(), 1, nullptr) ? 1 : 0;),
    ZY_HOSTILE(ZY_PATH_create_coolant_off, "null path, bad values", Want::NonZero, (void)0;
               return ZY_PATH_create_coolant_off(nullptr, long_string()) && ZY_PATH_create_coolant_off(hostile::live_path(), long_string()) ? 1 : 0;),
    ZY_HOSTILE(ZY_PATH_create_coolant_off, "dead and foreign paths", Want::NonZero, (void)0;
               return ZY_PATH_create_coolant_off(hostile::dead_path(), nullptr) && ZY_PATH_create_coolant_off(hostile::foreign_path(), nullptr) ? 1 : 0;),
    ZY_HOSTILE(ZY_PATH_create_op_stop, "null path, bad values", Want::NonZero, (void)0;
               return ZY_PATH_create_op_stop(nullptr, long_string()) && ZY_PATH_create_op_stop(hostile::live_path(), long_string()) ? 1 : 0;),
    ZY_HOSTILE(ZY_PATH_create_op_stop, "dead and foreign paths", Want::NonZero, (void)0;
               return ZY_PATH_create_op_stop(hostile::dead_path(), nullptr) && ZY_PATH_create_op_stop(hostile::foreign_path(), nullptr) ? 1 : 0;),
    ZY_HOSTILE(ZY_PATH_create_stop, "null path, bad values", Want::NonZero, (void)0;
               return ZY_PATH_create_stop(nullptr, long_string()) && ZY_PATH_create_stop(hostile::live_path(), long_string()) ? 1 : 0;),
    ZY_HOSTILE(ZY_PATH_create_stop, "dead and foreign paths", Want::NonZero, (void)0;
               return ZY_PATH_create_stop(hostile::dead_path(), nullptr) && ZY_PATH_create_stop(hostile::foreign_path(), nullptr) ? 1 : 0;),
    ZY_HOSTILE(ZY_PATH_create_op_skip, "null path, bad values", Want::NonZero, (void)0;
               return ZY_PATH_create_op_skip(nullptr, 2, nullptr) && ZY_PATH_create_op_skip(hostile::live_path(), 2, nullptr) ? 1 : 0;),
    ZY_HOSTILE(ZY_PATH_create_op_skip, "dead and foreign paths", Want::NonZero, (void)0;
               return ZY_PATH_create_op_skip(hostile::dead_path(), 1, nullptr) && ZY_PATH_create_op_skip(hostile::foreign_path(), 1, nullptr) ? 1 : 0;),
    ZY_HOSTILE(ZY_PATH_create_dwell, "null path, bad values", Want::NonZero, (void)0;
               return ZY_PATH_create_dwell(nullptr, -1e308, 0, nullptr) && ZY_PATH_create_dwell(hostile::live_path(), -1e308, 0, nullptr) ? 1 : 0;),
    ZY_HOSTILE(ZY_PATH_create_dwell, "dead and foreign paths", Want::NonZero, (void)0;
               return ZY_PATH_create_dwell(hostile::dead_path(), 1.0, 0, nullptr) && ZY_PATH_create_dwell(hostile::foreign_path(), 1.0, 0, nullptr) ? 1 : 0;),
    ZY_HOSTILE(ZY_PATH_create_auxfun, "null path, bad values", Want::NonZero, (void)0;
               return ZY_PATH_create_auxfun(nullptr, -1, nullptr) && ZY_PATH_create_auxfun(hostile::live_path(), -1, nullptr) ? 1 : 0;),
    ZY_HOSTILE(ZY_PATH_create_auxfun, "dead and foreign paths", Want::NonZero, (void)0;
               return ZY_PATH_create_auxfun(hostile::dead_path(), 1, nullptr) && ZY_PATH_create_auxfun(hostile::foreign_path(), 1, nullptr) ? 1 : 0;),
    ZY_HOSTILE(ZY_PATH_create_prefun, "null path, bad values", Want::NonZero, (void)0;
               return ZY_PATH_create_prefun(nullptr, -1, nullptr) && ZY_PATH_create_prefun(hostile::live_path(), -1, nullptr) ? 1 : 0;),
    ZY_HOSTILE(ZY_PATH_create_prefun, "dead and foreign paths", Want::NonZero, (void)0;
               return ZY_PATH_create_prefun(hostile::dead_path(), 1, nullptr) && ZY_PATH_create_prefun(hostile::foreign_path(), 1, nullptr) ? 1 : 0;),
    ZY_HOSTILE(ZY_PATH_create_clamp, "null path, bad values", Want::NonZero, (void)0;
               return ZY_PATH_create_clamp(nullptr, 0, INT_MAX, nullptr) && ZY_PATH_create_clamp(hostile::live_path(), 0, INT_MAX, nullptr) ? 1 : 0;),
    ZY_HOSTILE(ZY_PATH_create_clamp, "dead and foreign paths", Want::NonZero, (void)0;
               return ZY_PATH_create_clamp(hostile::dead_path(), 0, 0, nullptr) && ZY_PATH_create_clamp(hostile::foreign_path(), 0, 0, nullptr) ? 1 : 0;),
    ZY_HOSTILE(ZY_PATH_create_tool_length_comp, "null path, bad values", Want::NonZero, (void)0;
               return ZY_PATH_create_tool_length_comp(nullptr, INT_MIN, nullptr) && ZY_PATH_create_tool_length_comp(hostile::live_path(), INT_MIN, nullptr) ? 1 : 0;),
    ZY_HOSTILE(ZY_PATH_create_tool_length_comp, "dead and foreign paths", Want::NonZero, (void)0;
               return ZY_PATH_create_tool_length_comp(hostile::dead_path(), 0, nullptr) && ZY_PATH_create_tool_length_comp(hostile::foreign_path(), 0, nullptr) ? 1 : 0;),
    ZY_HOSTILE(ZY_PATH_create_rotate, "null path, bad values", Want::NonZero, ZY_PATH_rotate_t r{}; (void)r;
               return ZY_PATH_create_rotate(nullptr, nullptr, nullptr) && ZY_PATH_create_rotate(hostile::live_path(), nullptr, nullptr) ? 1 : 0;),
    ZY_HOSTILE(ZY_PATH_create_rotate, "dead and foreign paths", Want::NonZero, ZY_PATH_rotate_t r{}; (void)r;
               return ZY_PATH_create_rotate(hostile::dead_path(), &r, nullptr) && ZY_PATH_create_rotate(hostile::foreign_path(), &r, nullptr) ? 1 : 0;),
    ZY_HOSTILE(ZY_PATH_create_tool_preselect, "null path, bad values", Want::NonZero, (void)0;
               return ZY_PATH_create_tool_preselect(nullptr, -1, nullptr) && ZY_PATH_create_tool_preselect(hostile::live_path(), -1, nullptr) ? 1 : 0;),
    ZY_HOSTILE(ZY_PATH_create_tool_preselect, "dead and foreign paths", Want::NonZero, (void)0;
               return ZY_PATH_create_tool_preselect(hostile::dead_path(), 0, nullptr) && ZY_PATH_create_tool_preselect(hostile::foreign_path(), 0, nullptr) ? 1 : 0;),
    ZY_HOSTILE(ZY_PATH_create_text, "null path, bad values", Want::NonZero, (void)0;
               return ZY_PATH_create_text(nullptr, nullptr) && ZY_PATH_create_text(hostile::live_path(), nullptr) ? 1 : 0;),
    ZY_HOSTILE(ZY_PATH_create_text, "dead and foreign paths", Want::NonZero, (void)0;
               return ZY_PATH_create_text(hostile::dead_path(), "t") && ZY_PATH_create_text(hostile::foreign_path(), "t") ? 1 : 0;),
    ZY_HOSTILE(ZY_PATH_create_pprint, "null path, bad values", Want::NonZero, (void)0;
               return ZY_PATH_create_pprint(nullptr, long_string()) && ZY_PATH_create_pprint(hostile::live_path(), long_string()) ? 1 : 0;),
    ZY_HOSTILE(ZY_PATH_create_pprint, "dead and foreign paths", Want::NonZero, (void)0;
               return ZY_PATH_create_pprint(hostile::dead_path(), "t") && ZY_PATH_create_pprint(hostile::foreign_path(), "t") ? 1 : 0;),
    ZY_HOSTILE(ZY_PATH_create_opmessage, "null path, bad values", Want::NonZero, (void)0;
               return ZY_PATH_create_opmessage(nullptr, nullptr) && ZY_PATH_create_opmessage(hostile::live_path(), nullptr) ? 1 : 0;),
    ZY_HOSTILE(ZY_PATH_create_opmessage, "dead and foreign paths", Want::NonZero, (void)0;
               return ZY_PATH_create_opmessage(hostile::dead_path(), "t") && ZY_PATH_create_opmessage(hostile::foreign_path(), "t") ? 1 : 0;),
    ZY_HOSTILE(ZY_PATH_create_thread_wire, "null path, bad values", Want::NonZero, (void)0;
               return ZY_PATH_create_thread_wire(nullptr, long_string()) && ZY_PATH_create_thread_wire(hostile::live_path(), long_string()) ? 1 : 0;),
    ZY_HOSTILE(ZY_PATH_create_thread_wire, "dead and foreign paths", Want::NonZero, (void)0;
               return ZY_PATH_create_thread_wire(hostile::dead_path(), nullptr) && ZY_PATH_create_thread_wire(hostile::foreign_path(), nullptr) ? 1 : 0;),
    ZY_HOSTILE(ZY_PATH_create_cut_wire, "null path, bad values", Want::NonZero, (void)0;
               return ZY_PATH_create_cut_wire(nullptr, long_string()) && ZY_PATH_create_cut_wire(hostile::live_path(), long_string()) ? 1 : 0;),
    ZY_HOSTILE(ZY_PATH_create_cut_wire, "dead and foreign paths", Want::NonZero, (void)0;
               return ZY_PATH_create_cut_wire(hostile::dead_path(), nullptr) && ZY_PATH_create_cut_wire(hostile::foreign_path(), nullptr) ? 1 : 0;),
    ZY_HOSTILE(ZY_PATH_create_flush, "null path, bad values", Want::NonZero, ZY_PATH_flush_t r{}; (void)r;
               return ZY_PATH_create_flush(nullptr, nullptr, nullptr) && ZY_PATH_create_flush(hostile::live_path(), nullptr, nullptr) ? 1 : 0;),
    ZY_HOSTILE(ZY_PATH_create_flush, "dead and foreign paths", Want::NonZero, ZY_PATH_flush_t r{}; (void)r;
               return ZY_PATH_create_flush(hostile::dead_path(), &r, nullptr) && ZY_PATH_create_flush(hostile::foreign_path(), &r, nullptr) ? 1 : 0;),
    ZY_HOSTILE(ZY_PATH_create_flush_tank, "null path, bad values", Want::NonZero, (void)0;
               return ZY_PATH_create_flush_tank(nullptr, 5, nullptr) && ZY_PATH_create_flush_tank(hostile::live_path(), 5, nullptr) ? 1 : 0;),
    ZY_HOSTILE(ZY_PATH_create_flush_tank, "dead and foreign paths", Want::NonZero, (void)0;
               return ZY_PATH_create_flush_tank(hostile::dead_path(), 0, nullptr) && ZY_PATH_create_flush_tank(hostile::foreign_path(), 0, nullptr) ? 1 : 0;),
    ZY_HOSTILE(ZY_PATH_create_power, "null path, bad values", Want::NonZero, (void)0;
               return ZY_PATH_create_power(nullptr, 1.0, long_string()) && ZY_PATH_create_power(hostile::live_path(), 1.0, long_string()) ? 1 : 0;),
    ZY_HOSTILE(ZY_PATH_create_power, "dead and foreign paths", Want::NonZero, (void)0;
               return ZY_PATH_create_power(hostile::dead_path(), 1.0, nullptr) && ZY_PATH_create_power(hostile::foreign_path(), 1.0, nullptr) ? 1 : 0;),
    ZY_HOSTILE(ZY_PATH_create_wire_guides, "null path, bad values", Want::NonZero, (void)0;
               return ZY_PATH_create_wire_guides(nullptr, long_string()) && ZY_PATH_create_wire_guides(hostile::live_path(), long_string()) ? 1 : 0;),
    ZY_HOSTILE(ZY_PATH_create_wire_guides, "dead and foreign paths", Want::NonZero, (void)0;
               return ZY_PATH_create_wire_guides(hostile::dead_path(), nullptr) && ZY_PATH_create_wire_guides(hostile::foreign_path(), nullptr) ? 1 : 0;),
    ZY_HOSTILE(ZY_PATH_create_wire_angle, "null path, bad values", Want::NonZero, (void)0;
               return ZY_PATH_create_wire_angle(nullptr, 0, 0, 255, nullptr) && ZY_PATH_create_wire_angle(hostile::live_path(), 0, 0, 255, nullptr) ? 1 : 0;),
    ZY_HOSTILE(ZY_PATH_create_wire_angle, "dead and foreign paths", Want::NonZero, (void)0;
               return ZY_PATH_create_wire_angle(hostile::dead_path(), 0, 0, 0, nullptr) && ZY_PATH_create_wire_angle(hostile::foreign_path(), 0, 0, 0, nullptr) ? 1 : 0;),
    ZY_HOSTILE(ZY_PATH_create_fedrat, "null path, bad values", Want::NonZero, (void)0;
               return ZY_PATH_create_fedrat(nullptr, 1.0, long_string()) && ZY_PATH_create_fedrat(hostile::live_path(), 1.0, long_string()) ? 1 : 0;),
    ZY_HOSTILE(ZY_PATH_create_fedrat, "dead and foreign paths", Want::NonZero, (void)0;
               return ZY_PATH_create_fedrat(hostile::dead_path(), 1.0, nullptr) && ZY_PATH_create_fedrat(hostile::foreign_path(), 1.0, nullptr) ? 1 : 0;),
    ZY_HOSTILE(ZY_PATH_create_wire_cutcom, "null path, bad values", Want::NonZero, (void)0;
               return ZY_PATH_create_wire_cutcom(nullptr, 0, 0, 0, 200, nullptr) && ZY_PATH_create_wire_cutcom(hostile::live_path(), 0, 0, 0, 200, nullptr) ? 1 : 0;),
    ZY_HOSTILE(ZY_PATH_create_wire_cutcom, "dead and foreign paths", Want::NonZero, (void)0;
               return ZY_PATH_create_wire_cutcom(hostile::dead_path(), 0, 0, 0, 0, nullptr) && ZY_PATH_create_wire_cutcom(hostile::foreign_path(), 0, 0, 0, 0, nullptr) ? 1 : 0;),
    ZY_HOSTILE(ZY_PATH_create_tracking_point_change, "null path, bad values", Want::NonZero, ZY_PATH_tracking_point_change_t r{}; (void)r;
               return ZY_PATH_create_tracking_point_change(nullptr, nullptr) && ZY_PATH_create_tracking_point_change(hostile::live_path(), nullptr) ? 1 : 0;),
    ZY_HOSTILE(ZY_PATH_create_tracking_point_change, "dead and foreign paths", Want::NonZero, ZY_PATH_tracking_point_change_t r{}; (void)r;
               return ZY_PATH_create_tracking_point_change(hostile::dead_path(), &r) && ZY_PATH_create_tracking_point_change(hostile::foreign_path(), &r) ? 1 : 0;),
    // Deciphering stored values: no library, nothing bound, null and hostile sizes.
    ZY_HOSTILE(ZY_CLONE_load_crypt, "no library there", Want::NonZero,
               HOST_TEST_setenv("ZYHOST_LIBRARY_DIRS", "/nonexistent:.:relative"); return ZY_CLONE_load_crypt();),
    ZY_HOSTILE(ZY_CLONE_get_key, "null key, unbound and bound", Want::NonZero, unsigned char k[16];
               int unbound = ZY_CLONE_get_key(k); bind_crypt();
               return all_nonzero({unbound, ZY_CLONE_get_key(nullptr)});),
    ZY_HOSTILE(ZY_CLONE_get_key, "long pass phrase", Want::NonZero, unsigned char k[16]; bind_crypt();
               HOST_TEST_setenv("ZYHOST_PDM_PASS_PHRASE", long_string()); return ZY_CLONE_get_key(k);),
    ZY_HOSTILE(ZY_CLONE_base_64_to_bytes, "nulls, starts and lengths", Want::NonZero, unsigned char b[16];
               int n = 0; const char* t = "Zm9vYmFy";
               return all_nonzero({ZY_CLONE_base_64_to_bytes(nullptr, &n, t, 0, 4),
                                   ZY_CLONE_base_64_to_bytes(b, nullptr, t, 0, 4),
                                   ZY_CLONE_base_64_to_bytes(b, &n, nullptr, 0, 4),
                                   ZY_CLONE_base_64_to_bytes(b, &n, t, -1, 4),
                                   ZY_CLONE_base_64_to_bytes(b, &n, t, INT_MIN, 4),
                                   ZY_CLONE_base_64_to_bytes(b, &n, t, INT_MAX, 4),
                                   ZY_CLONE_base_64_to_bytes(b, &n, t, 0, INT_MIN),
                                   ZY_CLONE_base_64_to_bytes(b, &n, t, 0, INT_MAX),
                                   ZY_CLONE_base_64_to_bytes(b, &n, t, 6, 4),
                                   ZY_CLONE_base_64_to_bytes(b, &n, long_string(), 0, 1 << 30)});),
    ZY_HOSTILE(ZY_CLONE_decode, "nulls and lengths, unbound and bound", Want::NonZero, unsigned char k[16] = {};
               unsigned char d[32] = {}; std::vector<char> t(ZY_CLONE_TEXT_SIZE);
               int unbound = ZY_CLONE_decode(k, d, 16, t.data()); bind_crypt();
               return all_nonzero({unbound, ZY_CLONE_decode(nullptr, d, 16, t.data()),
                                   ZY_CLONE_decode(k, nullptr, 16, t.data()), ZY_CLONE_decode(k, d, 16, nullptr),
                                   ZY_CLONE_decode(k, d, -1, t.data()), ZY_CLONE_decode(k, d, INT_MIN, t.data()),
                                   ZY_CLONE_decode(k, d, INT_MAX, t.data()), ZY_CLONE_decode(k, d, 32, t.data()),
                                   ZY_CLONE_decode(k, d, 7, t.data())});),
    // Life cycle and trace hooks: no arguments, any order of calls.
    ZY_HOSTILE(ZY_is_initialized, "any state", Want::Any, int r = ZY_is_initialized(); EXPECT_TRUE(r == 0 || r == 1);
               return 0;),
    ZY_HOSTILE(ZY_initialize, "any state", Want::Any, return ZY_initialize();),
    ZY_HOSTILE(ZY_initialize_dm, "any state", Want::Any, return ZY_initialize_dm();),
    ZY_HOSTILE(ZY_terminate, "one too many", Want::Zero, ZY_terminate(); return ZY_terminate();),
    ZY_HOSTILE(SYS_init_extzyapi, "any state", Want::Zero, return SYS_init_extzyapi();),
    ZY_HOSTILE(SYS_init_zyapi_run_journal, "any state", Want::Zero, return SYS_init_zyapi_run_journal();),
    ZY_HOSTILE(ZY__set_custom_app_open, "any state", Want::Any, ZY__set_custom_app_open(); return 0;),
    ZY_HOSTILE(JAM_start_zy_call, "null name traced", Want::Any, HOST_TEST_capture_log(1);
               HOST_TEST_set_checking_level(1); HOST_TEST_set_debug_flag("ZY_calls", 1); JAM_start_zy_call(nullptr);
               JAM_start_zy_call(long_string());
               reinterpret_cast<void (*)(void)>(dlsym(::zytest::interface_library(), "JAM_end_zy_call"))();
               HOST_TEST_set_checking_level(0);
               HOST_TEST_capture_log(0); return 0;),
    ZY_HOSTILE(JAM_end_zy_call, "unpaired", Want::Any, JAM_end_zy_call(); return 0;),

    // A program's own error handler (earliest level).
    ZY_HOSTILE(ZY_ERROR_set_handler, "null buffer", Want::NonZero, return ZY_ERROR_set_handler(nullptr);),
    ZY_HOSTILE(ZY_ERROR_set_handler, "a buffer, cancelled", Want::Any, static jmp_buf buffer;
               int mark = ZY_ERROR_set_handler(buffer);
               reinterpret_cast<void (*)(int)>(dlsym(::zytest::interface_library(), "ZY_ERROR_cancel_handler"))(mark);
               return 0;),
    ZY_HOSTILE(ZY_ERROR_cancel_handler, "marks never given", Want::Any,
               for (int mark : {-1, 0, 1, INT_MAX, INT_MIN}) ZY_ERROR_cancel_handler(mark);
               return 0;),
    ZY_HOSTILE(ZY_ERROR_ask_failure_code, "any state", Want::Any, return ZY_ERROR_ask_failure_code() == 0 ? 1 : 0;),

    // Failure messages.
    ZY_HOSTILE(ZY_get_fail_message, "null buffer", Want::NonZero, return ZY_get_fail_message(1105004, nullptr);),
    ZY_HOSTILE(ZY_get_fail_message, "null buffer negative", Want::NonZero,
               return ZY_get_fail_message(-1, nullptr);),
    ZY_HOSTILE(ZY_get_fail_message, "most negative", Want::Zero, Message m;
               return ZY_get_fail_message(INT_MIN, m.data());),
    ZY_HOSTILE(ZY_get_fail_message, "largest code", Want::NonZero, Message m;
               return ZY_get_fail_message(INT_MAX, m.data());),
    ZY_HOSTILE(zq4599, "null buffer", Want::Any, zq4599(-1, nullptr); return 0;),
    ZY_HOSTILE(zq4599, "most negative", Want::Any, Message m; zq4599(INT_MIN, m.data()); return 0;),
    ZY_HOSTILE(zq4599, "positive code", Want::Any, Message m; zq4599(INT_MAX, m.data()); return 0;),

    // Memory.
    ZY_HOSTILE(ZY_allocate_memory, "null status", Want::Zero,
               return ZY_allocate_memory(16, nullptr) == nullptr ? 0 : 1;),
    ZY_HOSTILE(ZY_allocate_memory, "huge size", Want::Any, int st = -1; void* p = ZY_allocate_memory(kHugeSize, &st);
               EXPECT_EQ(p == nullptr, st != 0); ::ZY_free(p); return st;),
    ZY_HOSTILE(ZY_reallocate_memory, "stack block", Want::NonZero, char on_stack[8] = "stack"; int st = 0;
               void* p = ZY_reallocate_memory(on_stack, 64, &st); EXPECT_EQ(nullptr, p);
               EXPECT_STREQ("stack", on_stack); return st;),
    ZY_HOSTILE(ZY_reallocate_memory, "interior pointer", Want::NonZero, char* b = static_cast<char*>(SM_alloc(32));
               int st = 0; void* p = ZY_reallocate_memory(b + 8, 64, &st); EXPECT_EQ(nullptr, p);
               EXPECT_TRUE(SM_is_host_block(b)); SM_free(b); return st;),
    ZY_HOSTILE(ZY_reallocate_memory, "null status", Want::Zero, void* b = SM_alloc(8);
               void* p = ZY_reallocate_memory(b, 0, nullptr); EXPECT_EQ(nullptr, p); EXPECT_TRUE(SM_is_host_block(b));
               SM_free(b); return 0;),
    ZY_HOSTILE(ZY_reallocate_memory, "huge size", Want::Any, int st = -1; void* b = SM_alloc(8);
               void* p = ZY_reallocate_memory(b, kHugeSize, &st); EXPECT_EQ(p == nullptr, st != 0);
               ::ZY_free(p ? p : b); return st;),
    ZY_HOSTILE(ZY_free, "null", Want::Any, ZY_free(nullptr); return 0;),
    ZY_HOSTILE(ZY_free, "stack block", Want::Any, int on_stack = 0; ZY_free(&on_stack); return 0;),
    ZY_HOSTILE(ZY_free, "interior pointer", Want::Any, char* b = static_cast<char*>(SM_alloc(32)); ZY_free(b + 1);
               EXPECT_TRUE(SM_is_host_block(b)); SM_free(b); return 0;),
    ZY_HOSTILE(ZY_free_string_array, "null array", Want::Any, ZY_free_string_array(INT_MAX, nullptr);
               ZY_free_string_array(INT_MIN, nullptr); return 0;),
    ZY_HOSTILE(ZY_free_string_array, "null and foreign strings", Want::Any,
               char** a = static_cast<char**>(SM_alloc(3 * sizeof(char*))); static char foreign[] = "foreign";
               a[0] = nullptr; a[1] = foreign; a[2] = SM_string_copy("mine"); ZY_free_string_array(3, a); return 0;),

    // Retiring-function accounting.
    ZY_HOSTILE(ZY_ask_retiring_flag, "any state", Want::Any, int m = ZY_ask_retiring_flag();
               EXPECT_TRUE(m >= 0 && m <= 2); return 0;),
    ZY_HOSTILE(ZY_set_function_called, "null and long names", Want::Any, ZY_set_function_called(nullptr);
               ZY_set_function_called(long_string()); ZY_set_function_called(""); return 0;),
    ZY_HOSTILE(ZY_set_retiring_flag, "most negative", Want::Zero, return ZY_set_retiring_flag(INT_MIN);),
    ZY_HOSTILE(ZY_set_retiring_flag, "largest", Want::Zero, int r = ZY_set_retiring_flag(INT_MAX);
               EXPECT_EQ(0, ::ZY_ask_retiring_flag()); return r;),

    // Text mode.
    ZY_HOSTILE(ZY_TEXT_set_text_mode, "out of range", Want::Any, ZY_TEXT_set_text_mode(INT_MIN);
               return ZY_TEXT_set_text_mode(0);),

    // Undo-mark helpers.
    ZY_HOSTILE(ZY_UTIL__set_undo_mark, "null mark", Want::Any, ZY_UTIL__set_undo_mark(nullptr, nullptr);
               ZY_UTIL__set_undo_mark(long_string(), nullptr); return 0;),
    ZY_HOSTILE(ZY_UTIL__set_undo_mark, "null and long names", Want::Zero, ZY_UNDO_mark_t a = 0, b = 0;
               ZY_UTIL__set_undo_mark(nullptr, &a); ZY_UTIL__set_undo_mark(long_string(), &b); EXPECT_NE(0, a);
               EXPECT_NE(0, b); return UNDO_QV_delete_mark(b, nullptr) | UNDO_QV_delete_mark(a, nullptr);),
    ZY_HOSTILE(ZY_UTIL__delete_undo_mark, "null pointers", Want::Any, ZY_UTIL__delete_undo_mark(nullptr, nullptr);
               ZY_UNDO_mark_t m = 0; ZY_UTIL__delete_undo_mark(&m, nullptr); int e = 0;
               ZY_UTIL__delete_undo_mark(nullptr, &e); return e;),
    ZY_HOSTILE(ZY_UTIL__delete_undo_mark, "unknown mark", Want::NonZero, HOST_TEST_capture_log(1);
               ZY_UNDO_mark_t m = INT_MAX; int e = 0; ZY_UTIL__delete_undo_mark(&m, &e); EXPECT_EQ(0, m);
               m = -1; ZY_UTIL__delete_undo_mark(&m, nullptr); HOST_TEST_capture_log(0); return e;),
    ZY_HOSTILE(ZY_UTIL__undo_to_mark, "null pointers", Want::Any, ZY_UTIL__undo_to_mark(nullptr, nullptr);
               ZY_UNDO_mark_t m = 0; ZY_UTIL__undo_to_mark(&m, nullptr); return 0;),
    ZY_HOSTILE(ZY_UTIL__undo_to_mark, "unknown mark", Want::NonZero, HOST_TEST_capture_log(1);
               ZY_UNDO_mark_t m = INT_MIN; int e = 0; ZY_UTIL__undo_to_mark(&m, &e); EXPECT_EQ(0, m);
               m = 424242; ZY_UTIL__undo_to_mark(&m, nullptr); HOST_TEST_capture_log(0); return e;),
    ZY_HOSTILE(ZY_UTIL__ask_caller_name, "odd addresses", Want::Any,
               for (const void* a : {reinterpret_cast<const void*>(1), reinterpret_cast<const void*>(-1),
                                     static_cast<const void*>(long_string())}) {
                   const char* n = ZY_UTIL__ask_caller_name(a);
                   EXPECT_NE(nullptr, n);
               } return 0;),

    // Vectors: a null array in each position.  Exports without a status do
    // nothing; those with one return the code of the null argument.
    ZY_NULLS(ZY_VEC2_add, Want::Any, b.a, b.b, b.r),
    ZY_NULLS(ZY_VEC2_sub, Want::Any, b.a, b.b, b.r),
    ZY_NULLS(ZY_VEC2_midpt, Want::Any, b.a, b.b, b.r),
    ZY_NULLS(ZY_VEC2_negate, Want::Any, b.a, b.r),
    ZY_NULLS(ZY_VEC2_scale, Want::Any, 2.0, b.a, b.r),
    ZY_NULLS(ZY_VEC2_affine_comb, Want::Any, b.a, 2.0, b.b, b.r),
    ZY_NULLS(ZY_VEC2_convex_comb, Want::Any, 0.5, b.a, b.b, b.r),
    ZY_NULLS(ZY_VEC2_linear_comb, Want::Any, 1.0, b.a, 2.0, b.b, b.r),
    ZY_NULLS(ZY_VEC2_copy, Want::Any, b.a, b.r),
    ZY_NULLS(ZY_VEC2_dot, Want::Any, b.a, b.b, &b.s),
    ZY_NULLS(ZY_VEC2_mag, Want::Any, b.a, &b.s),
    ZY_NULLS(ZY_VEC2_distance, Want::Any, b.a, b.b, &b.s),
    ZY_NULLS(ZY_VEC2_is_equal, Want::Any, b.a, b.b, 1e-6, &b.l),
    ZY_NULLS(ZY_VEC2_is_parallel, Want::Any, b.a, b.b, 1e-6, &b.l),
    ZY_NULLS(ZY_VEC2_is_perpendicular, Want::Any, b.a, b.b, 1e-6, &b.l),
    ZY_NULLS(ZY_VEC2_is_zero, Want::Any, b.a, 1e-6, &b.l),
    ZY_NULLS(ZY_VEC2_ask_perpendicular, Want::Any, b.a, b.r),
    ZY_NULLS(ZY_VEC2_unitize, Want::NonZero, b.a, 1e-6, &b.s, b.r),
    ZY_NULLS(ZY_VEC3_add, Want::Any, b.a, b.b, b.r),
    ZY_NULLS(ZY_VEC3_sub, Want::Any, b.a, b.b, b.r),
    ZY_NULLS(ZY_VEC3_midpt, Want::Any, b.a, b.b, b.r),
    ZY_NULLS(ZY_VEC3_negate, Want::Any, b.a, b.r),
    ZY_NULLS(ZY_VEC3_scale, Want::Any, 2.0, b.a, b.r),
    ZY_NULLS(ZY_VEC3_affine_comb, Want::Any, b.a, 2.0, b.b, b.r),
    ZY_NULLS(ZY_VEC3_convex_comb, Want::Any, 0.5, b.a, b.b, b.r),
    ZY_NULLS(ZY_VEC3_linear_comb, Want::Any, 1.0, b.a, 2.0, b.b, b.r),
    ZY_NULLS(ZY_VEC3_copy, Want::Any, b.a, b.r),
    ZY_NULLS(ZY_VEC3_dot, Want::Any, b.a, b.b, &b.s),
    ZY_NULLS(ZY_VEC3_mag, Want::Any, b.a, &b.s),
    ZY_NULLS(ZY_VEC3_distance, Want::Any, b.a, b.b, &b.s),
    ZY_NULLS(ZY_VEC3_is_equal, Want::Any, b.a, b.b, 1e-6, &b.l),
    ZY_NULLS(ZY_VEC3_is_parallel, Want::Any, b.a, b.b, 1e-6, &b.l),
    ZY_NULLS(ZY_VEC3_is_perpendicular, Want::Any, b.a, b.b, 1e-6, &b.l),
    ZY_NULLS(ZY_VEC3_is_zero, Want::Any, b.a, 1e-6, &b.l),
    ZY_NULLS(ZY_VEC3_ask_perpendicular, Want::Any, b.a, b.r),
    ZY_NULLS(ZY_VEC3_unitize, Want::NonZero, b.a, 1e-6, &b.s, b.r),
    ZY_NULLS(ZY_VEC2_vec3, Want::Any, b.a, b.r),
    ZY_NULLS(ZY_VEC2_cross, Want::Any, b.a, b.b, &b.s),
    ZY_NULLS(ZY_VEC2_rotate, Want::Any, b.a, 1.0, b.r),
    ZY_NULLS(ZY_VEC2_components, Want::NonZero, b.a, b.b, b.c, 1e-6, &b.s, &b.t),
    ZY_NULLS(ZY_VEC3_cross, Want::Any, b.a, b.b, b.r),
    ZY_NULLS(ZY_VEC3_triple, Want::Any, b.a, b.b, b.c, &b.s),
    ZY_NULLS(ZY_VEC3_angle_between, Want::Any, b.a, b.b, b.c, &b.s),
    ZY_NULLS(ZY_VEC3_distance_to_plane, Want::NonZero, b.a, b.b, b.c, 1e-6, &b.s),
    ZY_NULLS(ZY_VEC3_vec2, Want::Any, b.a, b.r),
    ZY_NULLS(ZY_VEC3_vec4, Want::Any, b.a, b.r),
    ZY_NULLS(ZY_VEC3_vec4_homogen, Want::Any, b.a, 2.0, b.r),
    ZY_NULLS(ZY_VEC4_copy, Want::Any, b.a, b.r),
    ZY_NULLS(ZY_VEC4_scale, Want::Any, 2.0, b.a, b.r),
    ZY_NULLS(ZY_VEC4_vec3, Want::Any, b.a, b.r),
    ZY_NULLS(ZY_VEC4_vec3_homogen, Want::Any, b.a, b.r),
    ZY_NULLS(ZY_VEC4_is_equal, Want::Any, b.a, b.b, 1e-6, &b.l),
    ZY_NULLS(ZY_VEC4_is_zero, Want::Any, b.a, 1e-6, &b.l),

    // Matrices: a null array in each position, as for vectors.
    ZY_NULLS(ZY_MTX2_identity, Want::Any, b.r),
    ZY_NULLS(ZY_MTX2_copy, Want::Any, b.a, b.r),
    ZY_NULLS(ZY_MTX2_transpose, Want::Any, b.a, b.r),
    ZY_NULLS(ZY_MTX2_vec_multiply, Want::Any, b.a, b.b, b.r),
    ZY_NULLS(ZY_MTX2_vec_multiply_t, Want::Any, b.a, b.b, b.r),
    ZY_NULLS(ZY_MTX2_multiply, Want::Any, b.a, b.b, b.r),
    ZY_NULLS(ZY_MTX2_multiply_t, Want::Any, b.a, b.b, b.r),
    ZY_NULLS(ZY_MTX3_identity, Want::Any, b.r),
    ZY_NULLS(ZY_MTX3_copy, Want::Any, b.a, b.r),
    ZY_NULLS(ZY_MTX3_transpose, Want::Any, b.a, b.r),
    ZY_NULLS(ZY_MTX3_vec_multiply, Want::Any, b.a, b.b, b.r),
    ZY_NULLS(ZY_MTX3_vec_multiply_t, Want::Any, b.a, b.b, b.r),
    ZY_NULLS(ZY_MTX3_multiply, Want::Any, b.a, b.b, b.r),
    ZY_NULLS(ZY_MTX3_multiply_t, Want::Any, b.a, b.b, b.r),
    ZY_NULLS(ZY_MTX4_identity, Want::Any, b.r),
    ZY_NULLS(ZY_MTX4_copy, Want::Any, b.a, b.r),
    ZY_NULLS(ZY_MTX4_transpose, Want::Any, b.a, b.r),
    ZY_NULLS(ZY_MTX4_vec_multiply, Want::Any, b.a, b.b, b.r),
    ZY_NULLS(ZY_MTX4_vec_multiply_t, Want::Any, b.a, b.b, b.r),
    ZY_NULLS(ZY_MTX4_multiply, Want::Any, b.a, b.b, b.r),
    ZY_NULLS(ZY_MTX4_multiply_t, Want::Any, b.a, b.b, b.r),
    ZY_NULLS(ZY_MTX2_initialize, Want::NonZero, b.a, b.b, b.r),
    ZY_NULLS(ZY_MTX3_initialize, Want::NonZero, b.a, b.b, b.r),
    ZY_NULLS(ZY_MTX3_initialize_x, Want::NonZero, b.a, b.r),
    ZY_NULLS(ZY_MTX3_initialize_z, Want::NonZero, b.a, b.r),
    ZY_NULLS(ZY_MTX3_rotate_about_axis, Want::Any, b.a, 1.0, b.r),
    ZY_NULLS(ZY_MTX3_ortho_normalize, Want::Any, b.r),
    ZY_NULLS(ZY_MTX4_ortho_normalize, Want::Any, b.r),
    ZY_NULLS(ZY_MTX3_mtx4, Want::Any, b.a, b.r),
    ZY_NULLS(ZY_MTX2_x_vec, Want::Any, b.a, b.r),
    ZY_NULLS(ZY_MTX2_y_vec, Want::Any, b.a, b.r),
    ZY_NULLS(ZY_MTX3_x_vec, Want::Any, b.a, b.r),
    ZY_NULLS(ZY_MTX3_y_vec, Want::Any, b.a, b.r),
    ZY_NULLS(ZY_MTX3_z_vec, Want::Any, b.a, b.r),
    ZY_NULLS(ZY_MTX4_x_vec, Want::Any, b.a, b.r),
    ZY_NULLS(ZY_MTX4_y_vec, Want::Any, b.a, b.r),
    ZY_NULLS(ZY_MTX4_z_vec, Want::Any, b.a, b.r),
    ZY_NULLS(ZY_MTX4_ask_rotation, Want::Any, b.a, b.r),
    ZY_NULLS(ZY_MTX4_ask_translation, Want::Any, b.a, b.r),
    ZY_NULLS(ZY_MTX2_determinant, Want::Any, b.a, &b.s),
    ZY_NULLS(ZY_MTX3_determinant, Want::Any, b.a, &b.s),
    ZY_NULLS(ZY_MTX4_ask_scale, Want::Any, b.a, &b.s),
    ZY_NULLS(ZY_MTX4_initialize, Want::Any, 1.0, b.a, b.b, b.r),
    ZY_NULLS(ZY_MTX4_edit_rotation, Want::Any, b.r, b.a),
    ZY_NULLS(ZY_MTX4_edit_translation, Want::Any, b.r, b.a),
    ZY_NULLS(ZY_MTX4_edit_scale, Want::Any, b.r, 2.0),
    ZY_NULLS(ZY_MTX4_vec3_multiply, Want::Any, b.a, b.b, b.r),
    ZY_NULLS(ZY_MTX4_vec3_multiply_t, Want::Any, b.a, b.b, b.r),
    ZY_NULLS(ZY_MTX4_invert, Want::NonZero, b.a, b.r),
    ZY_NULLS(ZY_MTX4_rotation, Want::NonZero, b.a, b.b, 1.0, b.r),
    ZY_NULLS(ZY_MTX4_mirror, Want::NonZero, b.a, b.b, b.r),
    ZY_NULLS(ZY_MTX4_scaling, Want::NonZero, b.a, b.b, b.r),
    ZY_NULLS(ZY_MTX4_csys_to_csys, Want::NonZero, b.a, b.b, b.c, b.d, b.e, b.f, b.r),

    // Degenerate vectors and matrices: zero vectors, singular matrices and
    // values that are not numbers must fail by their status, never crash.
    ZY_HOSTILE(ZY_VEC2_unitize, "zero vector", Want::NonZero, Buf b; return ZY_VEC2_unitize(b.a, 0.0, &b.s, b.r);),
    ZY_HOSTILE(ZY_VEC3_unitize, "zero vector", Want::NonZero, Buf b; return ZY_VEC3_unitize(b.a, 0.0, &b.s, b.r);),
    ZY_HOSTILE(ZY_VEC3_unitize, "not a number", Want::Any, Buf b; b.a[0] = NAN; b.a[1] = INFINITY;
               return ZY_VEC3_unitize(b.a, NAN, &b.s, b.r);),
    ZY_HOSTILE(ZY_VEC2_components, "zero directions", Want::NonZero, Buf b; b.a[0] = 1;
               int r = ZY_VEC2_components(b.a, b.b, b.c, 1e-6, &b.s, &b.t); EXPECT_EQ(0.0, b.s); EXPECT_EQ(0.0, b.t);
               return r;),
    ZY_HOSTILE(ZY_VEC3_distance_to_plane, "zero normal", Want::NonZero, Buf b;
               return ZY_VEC3_distance_to_plane(b.a, b.b, b.c, 1e-6, &b.s);),
    // The angle between zero vectors is defined to be 0 (no status).
    ZY_HOSTILE(ZY_VEC3_angle_between, "zero vectors", Want::Any, Buf b; ZY_VEC3_angle_between(b.a, b.b, b.c, &b.s);
               EXPECT_FALSE(std::isnan(b.s)); return 0;),
    ZY_HOSTILE(ZY_VEC3_vec4_homogen, "infinite weight", Want::Any, Buf b;
               ZY_VEC3_vec4_homogen(b.a, INFINITY, b.r); return 0;),
    ZY_HOSTILE(ZY_VEC4_vec3_homogen, "zero weight", Want::Any, Buf b; b.a[0] = 1; ZY_VEC4_vec3_homogen(b.a, b.r);
               return 0;),
    ZY_HOSTILE(ZY_MTX2_initialize, "zero axes", Want::NonZero, Buf b; return ZY_MTX2_initialize(b.a, b.b, b.r);),
    ZY_HOSTILE(ZY_MTX3_initialize, "zero axes", Want::NonZero, Buf b; return ZY_MTX3_initialize(b.a, b.b, b.r);),
    ZY_HOSTILE(ZY_MTX3_initialize, "parallel axes", Want::NonZero, Buf b; b.a[0] = 1; b.b[0] = -2;
               return ZY_MTX3_initialize(b.a, b.b, b.r);),
    ZY_HOSTILE(ZY_MTX3_initialize_x, "zero axis", Want::NonZero, Buf b; return ZY_MTX3_initialize_x(b.a, b.r);),
    ZY_HOSTILE(ZY_MTX3_initialize_z, "zero axis", Want::NonZero, Buf b; return ZY_MTX3_initialize_z(b.a, b.r);),
    ZY_HOSTILE(ZY_MTX4_invert, "singular", Want::NonZero, Buf b; return ZY_MTX4_invert(b.a, b.r);),
    ZY_HOSTILE(ZY_MTX4_invert, "not a number", Want::Any, Buf b; for (double& x : b.a) x = NAN;
               return ZY_MTX4_invert(b.a, b.r);),
    ZY_HOSTILE(ZY_MTX4_rotation, "zero axis", Want::NonZero, Buf b; return ZY_MTX4_rotation(b.a, b.b, 1.0, b.r);),
    ZY_HOSTILE(ZY_MTX4_mirror, "zero normal", Want::NonZero, Buf b; return ZY_MTX4_mirror(b.a, b.b, b.r);),
    // Zero scale factors make a valid (if degenerate) matrix.
    ZY_HOSTILE(ZY_MTX4_scaling, "zero factors", Want::Any, Buf b; return ZY_MTX4_scaling(b.a, b.b, b.r);),
    ZY_HOSTILE(ZY_MTX4_csys_to_csys, "zero axes", Want::NonZero, Buf b;
               return ZY_MTX4_csys_to_csys(b.a, b.b, b.c, b.d, b.e, b.f, b.r);),
    ZY_HOSTILE(ZY_MTX3_ortho_normalize, "zero matrix", Want::Any, Buf b; ZY_MTX3_ortho_normalize(b.r); return 0;),
    ZY_HOSTILE(ZY_MTX4_ortho_normalize, "zero matrix", Want::Any, Buf b; ZY_MTX4_ortho_normalize(b.r); return 0;),
    ZY_HOSTILE(ZY_MTX3_rotate_about_axis, "zero axis", Want::Any, Buf b; ZY_MTX3_rotate_about_axis(b.a, NAN, b.r);
               return 0;),

    // Text conversion.
    ZY_HOSTILE(ZY_TEXT_convert_to_textpt, "null out", Want::NonZero, return ZY_TEXT_convert_to_textpt(nullptr, "a");),
    ZY_HOSTILE(ZY_TEXT_convert_to_textpt, "null, long and control strings", Want::Zero, int r = 0;
               for (const char* s : {static_cast<const char*>(nullptr), long_string(), control_name()}) {
                   TEXT_s* t = nullptr;
                   r |= ZY_TEXT_convert_to_textpt(&t, s);
                   ::TEXT_free(t);
               } return r;),
    // Bytes that are no text of the locale may fail to convert; the text is
    // still set (empty) and is the caller's.
    ZY_HOSTILE(ZY_TEXT_convert_to_textpt, "invalid bytes", Want::Any, TEXT_s* t = nullptr;
               int r = ZY_TEXT_convert_to_textpt(&t, "\xff\xfe\xc0"); EXPECT_NE(nullptr, t); ::TEXT_free(t); return r;),
    ZY_HOSTILE(ZY_TEXT_convert_to_user, "null out", Want::NonZero, return ZY_TEXT_convert_to_user(nullptr, nullptr, -1);),
    // A null text is an empty answer, not a failure.
    ZY_HOSTILE(ZY_TEXT_convert_to_user, "null text", Want::Zero, char* s = nullptr;
               int r = ZY_TEXT_convert_to_user(nullptr, &s, -1); EXPECT_EQ(nullptr, s); return r;),
    ZY_HOSTILE(ZY_TEXT_convert_to_user, "odd sizes", Want::Any, TEXT_s* t = nullptr;
               ::ZY_TEXT_convert_to_textpt(&t, long_string());
               for (int mode : {0, 1}) {
                   ::ZY_TEXT_set_text_mode(mode);
                   for (int size : {INT_MIN, -2, 0, 1, INT_MAX}) {
                       char* s = nullptr;
                       ZY_TEXT_convert_to_user(t, &s, size);
                       ::ZY_free(s);
                   }
               } ::ZY_TEXT_set_text_mode(0);
               ::TEXT_free(t); return 0;),
    ZY_HOSTILE(ZY_TEXT_convert_to_user, "size 0 when checking", Want::Any, TEXT_s* t = nullptr;
               ::ZY_TEXT_convert_to_textpt(&t, "abc"); ::ZY_TEXT_set_text_mode(1); HOST_TEST_set_checking_level(1);
               HOST_TEST_capture_log(1); char* s = nullptr; int r = ZY_TEXT_convert_to_user(t, &s, 0);
               EXPECT_EQ(r != 0, s == nullptr); ::ZY_free(s); HOST_TEST_capture_log(0); HOST_TEST_set_checking_level(0);
               ::ZY_TEXT_set_text_mode(0); ::TEXT_free(t); return r;),
    ZY_HOSTILE(ZY_TEXT_convert_to_user, "text not the host's", Want::NonZero, alignas(16) char fake[256] = "fake";
               char* s = nullptr; int r = ZY_TEXT_convert_to_user(reinterpret_cast<TEXT_s*>(fake), &s, -1);
               EXPECT_EQ(nullptr, s); ::ZY_free(s); return r;),
    ZY_HOSTILE(ZY_TEXT_convert_to_user, "freed text", Want::NonZero, TEXT_s* t = nullptr;
               ::ZY_TEXT_convert_to_textpt(&t, "abc"); ::TEXT_free(t); char* s = nullptr;
               int r = ZY_TEXT_convert_to_user(t, &s, -1); EXPECT_EQ(nullptr, s); ::ZY_free(s); return r;),
    ZY_HOSTILE(ZY_TEXT_cstring_to_qvstring, "null arrays and bad counts", Want::NonZero,
               std::vector<int> legacy(2 * ZY_TEXT_QVSTRING_WORDS); char one[] = "one"; char* strings[] = {one, one};
               return all_nonzero({ZY_TEXT_cstring_to_qvstring(nullptr, legacy.data(), 1),
                                   ZY_TEXT_cstring_to_qvstring(strings, nullptr, 2),
                                   ZY_TEXT_cstring_to_qvstring(strings, legacy.data(), -1),
                                   ZY_TEXT_cstring_to_qvstring(strings, legacy.data(), INT_MIN),
                                   ZY_TEXT_cstring_to_qvstring(nullptr, legacy.data(), INT_MAX)});),
    ZY_HOSTILE(ZY_TEXT_cstring_to_qvstring, "too long", Want::NonZero, std::vector<int> legacy(ZY_TEXT_QVSTRING_WORDS, 7);
               char* strings[] = {const_cast<char*>(long_string())};
               int r = ZY_TEXT_cstring_to_qvstring(strings, legacy.data(), 1); EXPECT_EQ(7, legacy[0]); return r;),
    ZY_HOSTILE(ZY_TEXT_load_translation_file, "null", Want::NonZero, return ZY_TEXT_load_translation_file(nullptr);),
    ZY_HOSTILE(ZY_TEXT_load_translation_file, "bad names", Want::NonZero, TempDir d;
               return all_nonzero({ZY_TEXT_load_translation_file(d.path().c_str()), ZY_TEXT_load_translation_file(""),
                                   ZY_TEXT_load_translation_file(long_string()),
                                   ZY_TEXT_load_translation_file(control_name()),
                                   ZY_TEXT_load_translation_file(d.file("missing").c_str())});),
    ZY_HOSTILE(ZY_TEXT_translate_string, "null and bad sizes", Want::NonZero, char buf[4];
               return all_nonzero({ZY_TEXT_translate_string(nullptr, 4, buf), ZY_TEXT_translate_string("a", 4, nullptr),
                                   ZY_TEXT_translate_string("a", 0, buf), ZY_TEXT_translate_string("a", -1, buf),
                                   ZY_TEXT_translate_string("a", INT_MIN, buf)});),
    ZY_HOSTILE(ZY_TEXT_translate_string, "long into one byte", Want::Any, char buf[1] = {'z'};
               int r = ZY_TEXT_translate_string(long_string(), 1, buf); if (r == 0) { EXPECT_EQ('\0', buf[0]); } return r;),
    ZY_HOSTILE(ZY_TEXT_translate_string_2, "null pointers", Want::NonZero, char* s = nullptr;
               return all_nonzero({ZY_TEXT_translate_string_2(nullptr, &s), ZY_TEXT_translate_string_2("a", nullptr)});),
    ZY_HOSTILE(ZY_TEXT_translate_string_2, "long string", Want::Any, char* s = nullptr;
               int r = ZY_TEXT_translate_string_2(long_string(), &s); EXPECT_EQ(r != 0, s == nullptr); ::ZY_free(s);
               return r;),
    ZY_HOSTILE(ZY_ask_codeset, "null out", Want::NonZero, return ZY_ask_codeset(nullptr);),
    ZY_HOSTILE(ZY_TEXT_init_native_lang_support, "any state", Want::Any, ZY_TEXT_init_native_lang_support();
               return ZY_TEXT_init_native_lang_support();),

    // Object lists: null, foreign (stack) and already-deleted lists.
    ZY_HOSTILE(ZY_MODL_create_list, "null out", Want::NonZero, return ZY_MODL_create_list(nullptr);),
    ZY_HOSTILE(ZY_MODL_put_list_item, "null, stack and deleted lists", Want::NonZero, zy_list_t on_stack{7, nullptr};
               zy_list_p_t gone = nullptr; ::ZY_MODL_create_list(&gone); zy_list_p_t copy = gone;
               ::ZY_MODL_delete_list(&gone);
               int r = all_nonzero({ZY_MODL_put_list_item(nullptr, 1), ZY_MODL_put_list_item(&on_stack, 1),
                                    ZY_MODL_put_list_item(copy, 1)});
               EXPECT_EQ(nullptr, on_stack.next); return r;),
    // A list holds any tags: bad ones are stored like others.
    ZY_HOSTILE(ZY_MODL_put_list_item, "bad tags", Want::Zero, zy_list_p_t l = nullptr; ::ZY_MODL_create_list(&l);
               int r = 0; for (tag_t t : bad_tags()) r |= ZY_MODL_put_list_item(l, t);
               r |= ::ZY_MODL_delete_list(&l); return r;),
    ZY_HOSTILE(ZY_MODL_ask_list_count, "null, stack and deleted lists", Want::NonZero, zy_list_t on_stack{7, nullptr};
               zy_list_p_t gone = nullptr; ::ZY_MODL_create_list(&gone); ::ZY_MODL_put_list_item(gone, 3);
               zy_list_p_t copy = gone; ::ZY_MODL_delete_list(&gone); int n = -1;
               return all_nonzero({ZY_MODL_ask_list_count(&on_stack, nullptr), ZY_MODL_ask_list_count(&on_stack, &n),
                                   ZY_MODL_ask_list_count(copy, &n)});),
    ZY_HOSTILE(ZY_MODL_ask_list_item, "bad lists and indices", Want::NonZero, zy_list_t on_stack{7, nullptr};
               zy_list_p_t l = nullptr; ::ZY_MODL_create_list(&l); ::ZY_MODL_put_list_item(l, 5); zy_tag_t t = 9;
               int r = all_nonzero({ZY_MODL_ask_list_item(nullptr, 0, &t), ZY_MODL_ask_list_item(l, -1, &t),
                                    ZY_MODL_ask_list_item(l, INT_MIN, &t), ZY_MODL_ask_list_item(l, 1, &t),
                                    ZY_MODL_ask_list_item(l, INT_MAX, &t), ZY_MODL_ask_list_item(l, 0, nullptr),
                                    ZY_MODL_ask_list_item(&on_stack, 0, &t)});
               EXPECT_EQ(NULL_TAG, t); zy_list_p_t copy = l; ::ZY_MODL_delete_list(&l);
               return r & (ZY_MODL_ask_list_item(copy, 0, &t) != 0);),
    ZY_HOSTILE(ZY_MODL_delete_list_item, "bad lists and tags", Want::NonZero, zy_list_t on_stack{7, nullptr};
               zy_list_p_t sp = &on_stack; zy_list_p_t none = nullptr; zy_list_p_t empty = nullptr;
               ::ZY_MODL_create_list(&empty); zy_list_p_t l = nullptr; ::ZY_MODL_create_list(&l);
               ::ZY_MODL_put_list_item(l, 5);
               int r = all_nonzero({ZY_MODL_delete_list_item(nullptr, 5), ZY_MODL_delete_list_item(&none, 5),
                                    ZY_MODL_delete_list_item(&sp, 7), ZY_MODL_delete_list_item(&empty, NULL_TAG),
                                    ZY_MODL_delete_list_item(&l, deleted_tag())});
               EXPECT_EQ(&on_stack, sp); zy_list_p_t copy = l; ::ZY_MODL_delete_list(&l); ::ZY_MODL_delete_list(&empty);
               return r & (ZY_MODL_delete_list_item(&copy, 5) != 0);),
    ZY_HOSTILE(ZY_MODL_delete_list, "null, stack and deleted lists", Want::NonZero, zy_list_t on_stack{7, nullptr};
               zy_list_t tail{8, nullptr}; zy_list_p_t mixed = nullptr; ::ZY_MODL_create_list(&mixed);
               ::ZY_MODL_put_list_item(mixed, 1); mixed->next = &tail; zy_list_p_t sp = &on_stack;
               zy_list_p_t gone = nullptr; ::ZY_MODL_create_list(&gone); zy_list_p_t copy = gone;
               ::ZY_MODL_delete_list(&gone); zy_list_p_t keep = mixed;
               int r = all_nonzero({ZY_MODL_delete_list(nullptr), ZY_MODL_delete_list(&sp), ZY_MODL_delete_list(&mixed),
                                    ZY_MODL_delete_list(&copy)});
               EXPECT_EQ(keep, mixed); keep->next = nullptr; ::ZY_MODL_delete_list(&keep); return r;),
    ZY_HOSTILE(ZY_MODL_delete_list, "null list", Want::Zero, zy_list_p_t l = nullptr; return ZY_MODL_delete_list(&l);),
    ZY_HOSTILE(ZY_MODL_ask_loop_list_count, "null and stack lists", Want::NonZero, zy_loop_list_t on_stack{1, nullptr, nullptr};
               int n = 0; return all_nonzero({ZY_MODL_ask_loop_list_count(&on_stack, nullptr),
                                              ZY_MODL_ask_loop_list_count(&on_stack, &n)});),
    ZY_HOSTILE(ZY_MODL_ask_loop_list_item, "bad lists and indices", Want::NonZero,
               zy_loop_list_t on_stack{1, nullptr, nullptr};
               auto* mine = static_cast<zy_loop_list_p_t>(SM_alloc(sizeof(zy_loop_list_t))); *mine = {1, nullptr, nullptr};
               int type = 0; zy_list_p_t edges = nullptr;
               int r = all_nonzero({ZY_MODL_ask_loop_list_item(nullptr, 0, &type, &edges),
                                    ZY_MODL_ask_loop_list_item(&on_stack, 0, &type, &edges),
                                    ZY_MODL_ask_loop_list_item(mine, -1, &type, &edges),
                                    ZY_MODL_ask_loop_list_item(mine, INT_MAX, &type, &edges),
                                    ZY_MODL_ask_loop_list_item(mine, 0, nullptr, &edges),
                                    ZY_MODL_ask_loop_list_item(mine, 0, &type, nullptr)});
               SM_free(mine); return r;),
    ZY_HOSTILE(ZY_MODL_delete_loop_list, "null, stack and stack edges", Want::NonZero,
               zy_loop_list_t on_stack{1, nullptr, nullptr}; zy_loop_list_p_t sp = &on_stack; zy_list_t edge{3, nullptr};
               auto* mine = static_cast<zy_loop_list_p_t>(SM_alloc(sizeof(zy_loop_list_t))); *mine = {1, &edge, nullptr};
               zy_loop_list_p_t keep = mine;
               int r = all_nonzero({ZY_MODL_delete_loop_list(nullptr), ZY_MODL_delete_loop_list(&sp),
                                    ZY_MODL_delete_loop_list(&mine)});
               EXPECT_EQ(keep, mine); EXPECT_EQ(&edge, keep->edges); SM_free(keep); return r;),
    ZY_HOSTILE(ZY_MODL_delete_loop_list, "null list", Want::Zero, zy_loop_list_p_t l = nullptr;
               return ZY_MODL_delete_loop_list(&l);),
    ZY_HOSTILE(ZY_MODL_create_block, "signs, targets and nulls", Want::NonZero, TempDir d; Feats f(d); zy_tag_t t = 0;
               int r = all_nonzero({ZY_MODL_create_block((ZY_FEATURE_SIGNS)4, f.body, f.corner, f.edges, &t),
                                    ZY_MODL_create_block((ZY_FEATURE_SIGNS)INT_MIN, f.body, f.corner, f.edges, &t),
                                    ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, f.corner, f.zeros, &t)});
               r &= each_bad_tag([&](tag_t b) { return ZY_MODL_create_block(ZY_SIGN_UNITE, b, f.corner, f.edges, &t); }, {f.line, f.blk});
               r &= each_bad_tag([&](tag_t b) { return ZY_MODL_create_block(ZY_SIGN_SUBTRACT, b, f.corner, f.edges, &t); });
               return r & null_each(ZY_MODL_create_block, ZY_SIGN_UNITE, f.body, f.corner, f.edges, &t);),
    ZY_HOSTILE(ZY_MODL_create_block, "texts", Want::NonZero, TempDir d; Feats f(d); zy_tag_t t = 0;
               char* bad[3] = {const_cast<char*>(long_string()), nullptr, const_cast<char*>("1/0")};
               char* nan[3] = {f.s1, f.s1, const_cast<char*>("nan")};
               double inf[3] = {INFINITY, 0, NAN};
               return all_nonzero({ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, f.corner, bad, &t),
                                   ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, f.corner, nan, &t),
                                   ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, inf, f.edges, &t)});),
    ZY_HOSTILE(ZY_MODL_create_cone, "signs, targets and nulls", Want::NonZero, TempDir d; Feats f(d); zy_tag_t t = 0;
               char* both0[2] = {f.s0, f.s0};
               int r = all_nonzero({ZY_MODL_create_cone((ZY_FEATURE_SIGNS)9, f.body, f.corner, f.s1, f.dia, f.axis, &t),
                                    ZY_MODL_create_cone(ZY_SIGN_NONE, NULL_TAG, f.corner, f.s1, both0, f.axis, &t)});
               r &= each_bad_tag([&](tag_t b) { return ZY_MODL_create_cone(ZY_SIGN_UNITE, b, f.corner, f.s1, f.dia, f.axis, &t); }, {f.line});
               return r & null_each(ZY_MODL_create_cone, ZY_SIGN_UNITE, f.body, f.corner, f.s1, f.dia, f.axis, &t);),
    ZY_HOSTILE(ZY_MODL_create_cylinder, "signs, targets and nulls", Want::NonZero, TempDir d; Feats f(d); zy_tag_t t = 0;
               double zero[3] = {0, 0, 0};
               int r = all_nonzero({ZY_MODL_create_cylinder((ZY_FEATURE_SIGNS)-1, f.body, f.corner, f.s1, f.s1, f.axis, &t),
                                    ZY_MODL_create_cylinder(ZY_SIGN_NONE, NULL_TAG, f.corner, f.s1, f.s1, zero, &t)});
               r &= each_bad_tag([&](tag_t b) { return ZY_MODL_create_cylinder(ZY_SIGN_INTERSECT, b, f.corner, f.s1, f.s1, f.axis, &t); }, {f.line});
               return r & null_each(ZY_MODL_create_cylinder, ZY_SIGN_UNITE, f.body, f.corner, f.s1, f.s1, f.axis, &t);),
    ZY_HOSTILE(ZY_MODL_create_sphere, "signs, targets and nulls", Want::NonZero, TempDir d; Feats f(d); zy_tag_t t = 0;
               int r = all_nonzero({ZY_MODL_create_sphere((ZY_FEATURE_SIGNS)4, f.body, f.corner, f.s1, &t),
                                    ZY_MODL_create_sphere(ZY_SIGN_NONE, NULL_TAG, f.corner, f.s0, &t)});
               r &= each_bad_tag([&](tag_t b) { return ZY_MODL_create_sphere(ZY_SIGN_UNITE, b, f.corner, f.s1, &t); }, {f.line});
               return r & null_each(ZY_MODL_create_sphere, ZY_SIGN_UNITE, f.body, f.corner, f.s1, &t);),
    ZY_HOSTILE(ZY_MODL_create_block1, "nulls and sizes", Want::NonZero, TempDir d; Feats f(d); zy_tag_t t = 0;
               int r = all_nonzero({ZY_MODL_create_block1(ZY_SIGN_NONE, f.corner, f.zeros, &t)});
               return r & null_each(ZY_MODL_create_block1, ZY_SIGN_NONE, f.corner, f.edges, &t);),
    ZY_HOSTILE(ZY_MODL_create_cone1, "nulls and sizes", Want::NonZero, TempDir d; Feats f(d); zy_tag_t t = 0;
               char* both0[2] = {f.s0, f.s0};
               int r = all_nonzero({ZY_MODL_create_cone1(ZY_SIGN_NONE, f.corner, f.s1, both0, f.axis, &t)});
               return r & null_each(ZY_MODL_create_cone1, ZY_SIGN_NONE, f.corner, f.s1, f.dia, f.axis, &t);),
    ZY_HOSTILE(ZY_MODL_create_cyl1, "nulls and sizes", Want::NonZero, TempDir d; Feats f(d); zy_tag_t t = 0;
               int r = all_nonzero({ZY_MODL_create_cyl1(ZY_SIGN_NONE, f.corner, f.s0, f.s1, f.axis, &t)});
               return r & null_each(ZY_MODL_create_cyl1, ZY_SIGN_NONE, f.corner, f.s1, f.s1, f.axis, &t);),
    ZY_HOSTILE(ZY_MODL_create_sphere1, "nulls and sizes", Want::NonZero, TempDir d; Feats f(d); zy_tag_t t = 0;
               int r = all_nonzero({ZY_MODL_create_sphere1(ZY_SIGN_SUBTRACT, f.corner, f.s0, &t)});
               return r & null_each(ZY_MODL_create_sphere1, ZY_SIGN_NONE, f.corner, f.s1, &t);),
    ZY_HOSTILE(ZY_MODL_register_rpo_routine, "null routine", Want::Zero, int r = ZY_MODL_register_rpo_routine(nullptr);
               ZY_MODL_unregister_rpo_routine(); return r;),
    ZY_HOSTILE(ZY_MODL_unregister_rpo_routine, "none registered", Want::Zero, return ZY_MODL_unregister_rpo_routine();),
    ZY_HOSTILE(ZY_MODL_ask_rpo_routine, "null out", Want::NonZero, return ZY_MODL_ask_rpo_routine(nullptr);),
    ZY_HOSTILE(ZY_MODL__call_rpo_routine, "bad tags, none registered", Want::Zero,
               int r = 0; for (tag_t t : bad_tags()) r |= ZY_MODL__call_rpo_routine(t); return r;),
    ZY_HOSTILE(ZY_MODL_update, "update fails", Want::NonZero, TempDir d; Feats f(d);
               HOST_TEST_fail_service("UPDATE_do_update_no_message", 1020006); int r = ZY_MODL_update();
               HOST_TEST_clear_faults(); return r;),
    ZY_HOSTILE(ZY_MODL_update_for_animation, "update fails", Want::NonZero, TempDir d; Feats f(d);
               HOST_TEST_fail_service("UPDATE_do_update_no_message", 1020006); int r = ZY_MODL_update_for_animation();
               HOST_TEST_clear_faults(); return r;),
    ZY_HOSTILE(ZY_MODL_delete_feature, "bad tags in the list", Want::NonZero, TempDir d; Feats f(d);
               int r = 1; for (tag_t t : {deleted_tag(), foreign_tag(), kUnknownTag, f.line ? f.line : kUnknownTag}) {
                   zy_list_p_t l = f.list({t}); r &= ZY_MODL_delete_feature(l) != 0; ZY_MODL_delete_list(&l); }
               ZY_MODL_delete_feature(nullptr); return r;),
    ZY_HOSTILE(ZY_MODL_move_feature, "bad tags, kinds and data", Want::NonZero, TempDir d; Feats f(d);
               double nan[12] = {NAN}; zy_list_p_t ok = f.list({f.blk}); zy_list_p_t bad = f.list({f.line, kUnknownTag});
               int r = all_nonzero({ZY_MODL_move_feature(ok, 7, f.data), ZY_MODL_move_feature(ok, INT_MIN, f.data),
                                    ZY_MODL_move_feature(ok, 0, nan), ZY_MODL_move_feature(ok, 0, nullptr),
                                    ZY_MODL_move_feature(bad, 0, f.data)});
               ZY_MODL_move_feature(nullptr, 0, f.data); ZY_MODL_delete_list(&ok); ZY_MODL_delete_list(&bad); return r;),
    ZY_HOSTILE(ZY_MODL_clock_instance, "bad tags and texts", Want::NonZero, TempDir d; Feats f(d);
               return each_bad_tag([&](tag_t t) { return ZY_MODL_clock_instance(t, nullptr, const_cast<char*>(long_string())); }, {f.blk, f.line, deleted_tag()});),
    ZY_HOSTILE(ZY_MODL_unclock_instance, "bad tags", Want::NonZero, TempDir d; Feats f(d);
               return each_bad_tag([&](tag_t t) { return ZY_MODL_unclock_instance(t); }, {NULL_TAG, f.blk, kUnknownTag});),
    ZY_HOSTILE(ZY_MODL_unclock_iset, "bad tags", Want::NonZero, TempDir d; Feats f(d);
               return each_bad_tag([&](tag_t t) { return ZY_MODL_unclock_iset(t); }, {NULL_TAG, f.blk, kUnknownTag});),
    ZY_HOSTILE(ZY_MODL_ask_feat_type, "bad tags and null out", Want::NonZero, TempDir d; Feats f(d); char* s = nullptr;
               int r = each_bad_tag([&](tag_t t) { return ZY_MODL_ask_feat_type(t, &s); }, {NULL_TAG, deleted_tag(), foreign_tag(), f.body});
               return r & (ZY_MODL_ask_feat_type(f.blk, nullptr) != 0);),
    ZY_HOSTILE(ZY_MODL_ask_feat_name, "bad tags and null out", Want::NonZero, TempDir d; Feats f(d); char* s = nullptr;
               int r = each_bad_tag([&](tag_t t) { return ZY_MODL_ask_feat_name(t, &s); }, {NULL_TAG, deleted_tag(), foreign_tag(), f.body});
               return r & (ZY_MODL_ask_feat_name(f.blk, nullptr) != 0);),
    ZY_HOSTILE(ZY_MODL_ask_proper_legacy_feat_name, "bad tags and null out", Want::NonZero, TempDir d; Feats f(d); char* s = nullptr;
               int r = each_bad_tag([&](tag_t t) { return ZY_MODL_ask_proper_legacy_feat_name(t, &s); }, {NULL_TAG, deleted_tag(), f.body});
               return r & (ZY_MODL_ask_proper_legacy_feat_name(f.blk, nullptr) != 0);),
    ZY_HOSTILE(ZY_MODL_ask_feat_sysname, "bad tags and null out", Want::NonZero, TempDir d; Feats f(d); char* s = nullptr;
               int r = each_bad_tag([&](tag_t t) { return ZY_MODL_ask_feat_sysname(t, &s); }, {NULL_TAG, deleted_tag(), f.body});
               return r & (ZY_MODL_ask_feat_sysname(f.blk, nullptr) != 0);),
    ZY_HOSTILE(ZY_MODL_ask_feat_or_udf_sysname, "bad tags and null out", Want::NonZero, TempDir d; Feats f(d); char* s = nullptr;
               int r = each_bad_tag([&](tag_t t) { return ZY_MODL_ask_feat_or_udf_sysname(t, &s); }, {NULL_TAG, deleted_tag(), f.body});
               return r & (ZY_MODL_ask_feat_or_udf_sysname(f.blk, nullptr) != 0);),
    ZY_HOSTILE(ZY_MODL_ask_feat_body, "bad tags and null out", Want::NonZero, TempDir d; Feats f(d); zy_tag_t b = 0;
               int r = each_bad_tag([&](tag_t t) { return ZY_MODL_ask_feat_body(t, &b); }, {NULL_TAG, deleted_tag(), f.body});
               return r & (ZY_MODL_ask_feat_body(f.blk, nullptr) != 0);),
    ZY_HOSTILE(ZY_MODL_ask_object_feat, "null object and out", Want::NonZero, TempDir d; Feats f(d); zy_tag_t b = 0;
               ZY_MODL_ask_object_feat(deleted_tag(), &b); ZY_MODL_ask_object_feat(kUnknownTag, &b);
               return all_nonzero({ZY_MODL_ask_object_feat(NULL_TAG, &b), ZY_MODL_ask_object_feat(f.body, nullptr)});),
    ZY_HOSTILE(ZY_MODL_ask_feat_object, "bad tags and nulls", Want::NonZero, TempDir d; Feats f(d); int n = 0; zy_tag_t* o = nullptr;
               int r = each_bad_tag([&](tag_t t) { return ZY_MODL_ask_feat_object(t, &n, &o); }, {NULL_TAG, deleted_tag(), f.body});
               return r & null_each(ZY_MODL_ask_feat_object, f.blk, &n, &o);),
    ZY_HOSTILE(ZY_MODL_ask_feat_relatives, "bad tags and nulls", Want::NonZero, TempDir d; Feats f(d); int n1 = 0, n2 = 0;
               zy_tag_t *l1 = nullptr, *l2 = nullptr;
               int r = each_bad_tag([&](tag_t t) { return ZY_MODL_ask_feat_relatives(t, &n1, &l1, &n2, &l2); }, {NULL_TAG, deleted_tag(), f.body});
               return r & null_each(ZY_MODL_ask_feat_relatives, f.blk, &n1, &l1, &n2, &l2);),
    ZY_HOSTILE(ZY_MODL_ask_body_features, "bad tags and nulls", Want::NonZero, TempDir d; Feats f(d); int n = 0;
               ZY_MODL_body_feature_node_t** nodes = nullptr;
               int r = each_bad_tag([&](tag_t t) { return ZY_MODL_ask_body_features(t, &n, &nodes); }, {NULL_TAG, deleted_tag(), f.blk, f.line});
               return r & null_each(ZY_MODL_ask_body_features, f.body, &n, &nodes);),
    ZY_HOSTILE(ZY_MODL_is_body_feature, "bad tags and null out", Want::NonZero, TempDir d; Feats f(d); bool b = false;
               int r = each_bad_tag([&](tag_t t) { return ZY_MODL_is_body_feature(t, &b); }, {NULL_TAG, deleted_tag(), f.body});
               return r & (ZY_MODL_is_body_feature(f.blk, nullptr) != 0);),
    ZY_HOSTILE(ZY_MODL_ask_current_feature, "bad parts and null out", Want::NonZero, TempDir d; Feats f(d); zy_tag_t c = 0;
               int r = each_bad_tag([&](tag_t t) { return ZY_MODL_ask_current_feature(t, &c); }, {NULL_TAG, deleted_tag(), f.blk});
               return r & (ZY_MODL_ask_current_feature(f.blk, nullptr) != 0);),
    ZY_HOSTILE(ZY_MODL_set_current_feature, "bad tags", Want::NonZero, TempDir d; Feats f(d);
               return each_bad_tag([&](tag_t t) { return ZY_MODL_set_current_feature(t); }, {NULL_TAG, deleted_tag(), f.body});),
    ZY_HOSTILE(ZY_MODL_ask_next_feature, "bad tags and null out", Want::NonZero, TempDir d; Feats f(d); zy_tag_t n = 0;
               int r = each_bad_tag([&](tag_t t) { return ZY_MODL_ask_next_feature(t, &n); }, {NULL_TAG, deleted_tag(), f.body});
               return r & (ZY_MODL_ask_next_feature(f.blk, nullptr) != 0);),
    ZY_HOSTILE(ZY_MODL_ask_previous_feature, "bad tags and null out", Want::NonZero, TempDir d; Feats f(d); zy_tag_t n = 0;
               int r = each_bad_tag([&](tag_t t) { return ZY_MODL_ask_previous_feature(t, &n); }, {NULL_TAG, deleted_tag(), f.body});
               return r & (ZY_MODL_ask_previous_feature(f.blk, nullptr) != 0);),
    ZY_HOSTILE(ZY_MODL_ask_time_stamp_of_feature, "bad tags and null out", Want::NonZero, TempDir d; Feats f(d); int n = 0;
               int r = each_bad_tag([&](tag_t t) { return ZY_MODL_ask_time_stamp_of_feature(t, &n); }, {NULL_TAG, deleted_tag(), f.body});
               return r & (ZY_MODL_ask_time_stamp_of_feature(f.blk, nullptr) != 0);),
    ZY_HOSTILE(ZY_MODL_sort_features, "bad tags and null out", Want::NonZero, TempDir d; Feats f(d); int o = 0;
               int r = each_bad_tag([&](tag_t t) { return ZY_MODL_sort_features(t, f.blk, &o); }, {NULL_TAG, deleted_tag(), f.body});
               r &= each_bad_tag([&](tag_t t) { return ZY_MODL_sort_features(f.blk, t, &o); }, {NULL_TAG, kUnknownTag, f.line});
               return r & (ZY_MODL_sort_features(f.blk, f.blk, nullptr) != 0);),
    ZY_HOSTILE(ZY_MODL_ask_feat_tolerance, "bad tags and nulls", Want::NonZero, TempDir d; Feats f(d); bool h = false; double tol = 0;
               int r = each_bad_tag([&](tag_t t) { return ZY_MODL_ask_feat_tolerance(t, &h, &tol); }, {NULL_TAG, deleted_tag(), f.body});
               return r & null_each(ZY_MODL_ask_feat_tolerance, f.blk, &h, &tol);),
    ZY_HOSTILE(ZY_MODL_set_feat_tolerance, "bad tags and values", Want::NonZero, TempDir d; Feats f(d);
               int r = each_bad_tag([&](tag_t t) { return ZY_MODL_set_feat_tolerance(t, 0.1, true); }, {NULL_TAG, deleted_tag(), f.body});
               return r & all_nonzero({ZY_MODL_set_feat_tolerance(f.blk, 0, false), ZY_MODL_set_feat_tolerance(f.blk, NAN, false),
                                       ZY_MODL_set_feat_tolerance(f.blk, -INFINITY, true)});),
    ZY_HOSTILE(ZY_MODL_ask_feat_faces, "bad tags, a face and null out", Want::NonZero, TempDir d; Topo t(d); zy_list_p_t l = nullptr;
               int r = each_bad_tag([&](tag_t x) { return ZY_MODL_ask_feat_faces(x, &l); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.body, t.face, t.edge});
               return r & (ZY_MODL_ask_feat_faces(t.blk, nullptr) != 0);),
    ZY_HOSTILE(ZY_MODL_ask_feat_edges, "bad tags, an edge and null out", Want::NonZero, TempDir d; Topo t(d); zy_list_p_t l = nullptr;
               int r = each_bad_tag([&](tag_t x) { return ZY_MODL_ask_feat_edges(x, &l); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.body, t.face, t.edge});
               return r & (ZY_MODL_ask_feat_edges(t.blk, nullptr) != 0);),
    ZY_HOSTILE(ZY_MODL_ask_mass_props_3d, "bad bodies, ranges and nulls", Want::NonZero, TempDir d; Feats f(d);
               double p[47], st[13], acc[11] = {0}; zy_tag_t b[1] = {f.body};
               int r = each_bad_tag([&](tag_t t) { zy_tag_t x[1] = {t}; return ZY_MODL_ask_mass_props_3d(x, 1, 1, 1, 1, 1, acc, p, st); }, {NULL_TAG, deleted_tag(), f.blk, f.line});
               r &= all_nonzero({ZY_MODL_ask_mass_props_3d(b, 1, 0, 1, 1, 1, acc, p, st), ZY_MODL_ask_mass_props_3d(b, 1, 1, 0, 1, 1, acc, p, st),
                                 ZY_MODL_ask_mass_props_3d(b, 1, 3, 1, -1, 1, acc, p, st), ZY_MODL_ask_mass_props_3d(b, 1, 1, 1, 1, 0, acc, p, st),
                                 ZY_MODL_ask_mass_props_3d(nullptr, 1, 1, 1, 1, 1, acc, p, st), ZY_MODL_ask_mass_props_3d(b, 1, 1, 1, 1, 1, acc, nullptr, st),
                                 ZY_MODL_ask_mass_props_3d(b, 1, 1, 1, 1, 1, acc, p, nullptr)});
               return r;),
    ZY_HOSTILE(ZY_MODL_ask_body_edges, "bad tags and null out", Want::NonZero, TempDir d; Topo t(d); zy_list_p_t l = nullptr;
               int r = each_bad_tag([&](tag_t x) { return ZY_MODL_ask_body_edges(x, &l); }, {NULL_TAG, deleted_tag(), foreign_tag(), kUnknownTag, t.face, t.blk});
               return r & (ZY_MODL_ask_body_edges(t.body, nullptr) != 0);),
    ZY_HOSTILE(ZY_MODL_ask_body_faces, "bad tags and null out", Want::NonZero, TempDir d; Topo t(d); zy_list_p_t l = nullptr;
               int r = each_bad_tag([&](tag_t x) { return ZY_MODL_ask_body_faces(x, &l); }, {NULL_TAG, deleted_tag(), foreign_tag(), kUnknownTag, t.edge, t.blk});
               return r & (ZY_MODL_ask_body_faces(t.body, nullptr) != 0);),
    ZY_HOSTILE(ZY_MODL_ask_body_feats, "bad tags and null out", Want::NonZero, TempDir d; Topo t(d); zy_list_p_t l = nullptr;
               int r = each_bad_tag([&](tag_t x) { return ZY_MODL_ask_body_feats(x, &l); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face});
               return r & (ZY_MODL_ask_body_feats(t.body, nullptr) != 0);),
    ZY_HOSTILE(ZY_MODL_ask_body_type, "bad tags and null out", Want::NonZero, TempDir d; Topo t(d); int k = 0;
               int r = each_bad_tag([&](tag_t x) { return ZY_MODL_ask_body_type(x, &k); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.edge});
               return r & (ZY_MODL_ask_body_type(t.body, nullptr) != 0);),
    ZY_HOSTILE(ZY_MODL_ask_body_density, "bad tags, units and null out", Want::NonZero, TempDir d; Topo t(d); double v = 0;
               int r = each_bad_tag([&](tag_t x) { return ZY_MODL_ask_body_density(x, 3, &v); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face});
               return r & all_nonzero({ZY_MODL_ask_body_density(t.body, 0, &v), ZY_MODL_ask_body_density(t.body, INT_MAX, &v),
                                       ZY_MODL_ask_body_density(t.body, 3, nullptr)});),
    ZY_HOSTILE(ZY_MODL_set_body_density, "bad tags, units and densities", Want::NonZero, TempDir d; Topo t(d);
               int r = each_bad_tag([&](tag_t x) { return ZY_MODL_set_body_density(x, 3, 1.0); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face});
               return r & all_nonzero({ZY_MODL_set_body_density(t.body, -1, 1.0), ZY_MODL_set_body_density(t.body, 3, 0.0),
                                       ZY_MODL_set_body_density(t.body, 3, -5.0), ZY_MODL_set_body_density(t.body, 3, NAN),
                                       ZY_MODL_set_body_density(t.body, 3, INFINITY)});),
    ZY_HOSTILE(ZY_MODL_ask_default_density, "bad units and null out", Want::NonZero, double v = 0;
               return all_nonzero({ZY_MODL_ask_default_density(0, &v), ZY_MODL_ask_default_density(INT_MIN, &v), ZY_MODL_ask_default_density(3, nullptr)});),
    ZY_HOSTILE(ZY_MODL_set_default_density, "bad units and densities", Want::NonZero,
               return all_nonzero({ZY_MODL_set_default_density(1.0, 5), ZY_MODL_set_default_density(0.0, 3), ZY_MODL_set_default_density(-1.0, 3),
                                   ZY_MODL_set_default_density(NAN, 3)});),
    ZY_HOSTILE(ZY_MODL_validate_body, "bad counts, tags and nulls", Want::NonZero, TempDir d; Topo t(d); int res[2]; zy_tag_t b[1] = {t.body};
               int r = each_bad_tag([&](tag_t x) { zy_tag_t y[1] = {x}; return ZY_MODL_validate_body(1, y, res); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.blk});
               return r & all_nonzero({ZY_MODL_validate_body(0, b, res), ZY_MODL_validate_body(-1, b, res), ZY_MODL_validate_body(1, nullptr, res),
                                       ZY_MODL_validate_body(1, b, nullptr)});),
    ZY_HOSTILE(ZY_MODL_ask_named_body_object, "bad bodies, long names and nulls", Want::NonZero, TempDir d; Topo t(d); int k = 2; zy_tag_t o = 0;
               int r = each_bad_tag([&](tag_t x) { return ZY_MODL_ask_named_body_object(&x, &k, const_cast<char*>("A"), &o); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face});
               ZY_MODL_ask_named_body_object(&t.body, &k, const_cast<char*>(hostile::long_string()), &o);
               return r & null_each(ZY_MODL_ask_named_body_object, &t.body, &k, const_cast<char*>("A"), &o);),
    ZY_HOSTILE(ZY_MODL_ask_adjac_faces, "bad tags and null out", Want::NonZero, TempDir d; Topo t(d); zy_list_p_t l = nullptr;
               int r = each_bad_tag([&](tag_t x) { return ZY_MODL_ask_adjac_faces(x, &l); }, {NULL_TAG, deleted_tag(), foreign_tag(), kUnknownTag, t.edge, t.body});
               return r & (ZY_MODL_ask_adjac_faces(t.face, nullptr) != 0);),
    ZY_HOSTILE(ZY_MODL_ask_face_edges, "bad tags and null out", Want::NonZero, TempDir d; Topo t(d); zy_list_p_t l = nullptr;
               int r = each_bad_tag([&](tag_t x) { return ZY_MODL_ask_face_edges(x, &l); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.edge, t.body});
               return r & (ZY_MODL_ask_face_edges(t.face, nullptr) != 0);),
    ZY_HOSTILE(ZY_MODL_ask_face_loops, "bad tags and null out", Want::NonZero, TempDir d; Topo t(d); zy_loop_list_p_t l = nullptr;
               int r = each_bad_tag([&](tag_t x) { return ZY_MODL_ask_face_loops(x, &l); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.edge, t.body});
               return r & (ZY_MODL_ask_face_loops(t.face, nullptr) != 0);),
    ZY_HOSTILE(ZY_MODL_ask_shared_edges, "bad tags and null out", Want::NonZero, TempDir d; Topo t(d); zy_list_p_t l = nullptr;
               int r = each_bad_tag([&](tag_t x) { return ZY_MODL_ask_shared_edges(x, t.face, &l); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.edge});
               r &= each_bad_tag([&](tag_t x) { return ZY_MODL_ask_shared_edges(t.face, x, &l); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.edge});
               return r & (ZY_MODL_ask_shared_edges(t.face, t.face, nullptr) != 0);),
    ZY_HOSTILE(ZY_MODL_ask_face_body, "bad tags and null out", Want::NonZero, TempDir d; Topo t(d); zy_tag_t b = 0;
               int r = each_bad_tag([&](tag_t x) { return ZY_MODL_ask_face_body(x, &b); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.edge, t.body});
               return r & (ZY_MODL_ask_face_body(t.face, nullptr) != 0);),
    ZY_HOSTILE(ZY_MODL_ask_face_feats, "bad tags and null out", Want::NonZero, TempDir d; Topo t(d); zy_list_p_t l = nullptr;
               int r = each_bad_tag([&](tag_t x) { return ZY_MODL_ask_face_feats(x, &l); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.edge, t.body});
               return r & (ZY_MODL_ask_face_feats(t.face, nullptr) != 0);),
    ZY_HOSTILE(ZY_MODL_ask_face_type, "bad tags and null out", Want::NonZero, TempDir d; Topo t(d); int k = 0;
               int r = each_bad_tag([&](tag_t x) { return ZY_MODL_ask_face_type(x, &k); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.edge, t.body});
               return r & (ZY_MODL_ask_face_type(t.face, nullptr) != 0);),
    ZY_HOSTILE(ZY_MODL_ask_face_torus_type, "bad tags, a plane and null out", Want::NonZero, TempDir d; Topo t(d); int k = 0;
               int r = each_bad_tag([&](tag_t x) { return ZY_MODL_ask_face_torus_type(x, &k); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.edge, t.face});
               return r & (ZY_MODL_ask_face_torus_type(t.face, nullptr) != 0);),
    ZY_HOSTILE(ZY_MODL_ask_face_periodicity, "bad tags and nulls", Want::NonZero, TempDir d; Topo t(d); int u = 0, v = 0; double pu = 0, pv = 0;
               int r = each_bad_tag([&](tag_t x) { return ZY_MODL_ask_face_periodicity(x, &u, &pu, &v, &pv); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.edge});
               return r & null_each(ZY_MODL_ask_face_periodicity, t.face, &u, &pu, &v, &pv);),
    ZY_HOSTILE(ZY_MODL_ask_face_topology, "bad tags give 0; null out", Want::NonZero, TempDir d; Topo t(d); int k = 0;
               for (tag_t x : {NULL_TAG, deleted_tag(), foreign_tag(), t.edge}) ZY_MODL_ask_face_topology(x, &k);
               return ZY_MODL_ask_face_topology(t.face, nullptr);),
    ZY_HOSTILE(ZY_MODL_ask_face_grid_count, "bad tags and nulls", Want::NonZero, TempDir d; Topo t(d); int u = 0, v = 0;
               int r = each_bad_tag([&](tag_t x) { return ZY_MODL_ask_face_grid_count(x, &u, &v); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.edge});
               return r & null_each(ZY_MODL_ask_face_grid_count, t.face, &u, &v);),
    ZY_HOSTILE(ZY_MODL_ask_split_faces, "bad tags and nulls", Want::NonZero, TempDir d; Topo t(d); int n = 0; zy_tag_t* a = nullptr;
               int r = each_bad_tag([&](tag_t x) { return ZY_MODL_ask_split_faces(x, &n, &a); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.edge});
               return r & null_each(ZY_MODL_ask_split_faces, t.face, &n, &a);),
    ZY_HOSTILE(ZY_MODL_ask_merged_faces, "bad tags and nulls", Want::NonZero, TempDir d; Topo t(d); int n = 0; zy_tag_t* a = nullptr;
               int r = each_bad_tag([&](tag_t x) { return ZY_MODL_ask_merged_faces(x, &n, &a); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.edge});
               return r & null_each(ZY_MODL_ask_merged_faces, t.face, &n, &a);),
    ZY_HOSTILE(ZY_MODL_ask_alive_face, "bad tags and null out", Want::NonZero, TempDir d; Topo t(d); zy_tag_t a = 0;
               int r = each_bad_tag([&](tag_t x) { return ZY_MODL_ask_alive_face(x, &a); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.edge});
               return r & (ZY_MODL_ask_alive_face(t.face, nullptr) != 0);),
    ZY_HOSTILE(ZY_MODL_ask_edge_faces, "bad tags and null out", Want::NonZero, TempDir d; Topo t(d); zy_list_p_t l = nullptr;
               int r = each_bad_tag([&](tag_t x) { return ZY_MODL_ask_edge_faces(x, &l); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body});
               return r & (ZY_MODL_ask_edge_faces(t.edge, nullptr) != 0);),
    ZY_HOSTILE(ZY_MODL_ask_edge_body, "bad tags and null out", Want::NonZero, TempDir d; Topo t(d); zy_tag_t b = 0;
               int r = each_bad_tag([&](tag_t x) { return ZY_MODL_ask_edge_body(x, &b); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face});
               return r & (ZY_MODL_ask_edge_body(t.edge, nullptr) != 0);),
    ZY_HOSTILE(ZY_MODL_ask_edge_feats, "bad tags and null out", Want::NonZero, TempDir d; Topo t(d); zy_list_p_t l = nullptr;
               int r = each_bad_tag([&](tag_t x) { return ZY_MODL_ask_edge_feats(x, &l); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face});
               return r & (ZY_MODL_ask_edge_feats(t.edge, nullptr) != 0);),
    ZY_HOSTILE(ZY_MODL_ask_edge_verts, "bad tags and nulls", Want::NonZero, TempDir d; Topo t(d); int n = 0;
               int r = each_bad_tag([&](tag_t x) { return ZY_MODL_ask_edge_verts(x, t.p, t.q, &n); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face});
               return r & null_each(ZY_MODL_ask_edge_verts, t.edge, t.p, t.q, &n);),
    ZY_HOSTILE(ZY_MODL_ask_edge_type, "bad tags give 0; null out", Want::NonZero, TempDir d; Topo t(d); int k = 0;
               for (tag_t x : {NULL_TAG, deleted_tag(), foreign_tag(), t.face}) ZY_MODL_ask_edge_type(x, &k);
               return ZY_MODL_ask_edge_type(t.edge, nullptr);),
    ZY_HOSTILE(ZY_MODL_ask_cnnc_edges, "bad tags and nulls", Want::NonZero, TempDir d; Topo t(d); zy_list_p_t a = nullptr, b = nullptr;
               int r = each_bad_tag([&](tag_t x) { return ZY_MODL_ask_cnnc_edges(x, t.p, &a, &b); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face});
               return r & null_each(ZY_MODL_ask_cnnc_edges, t.edge, t.p, &a, &b);),
    ZY_HOSTILE(ZY_MODL_ask_split_edges, "bad tags and nulls", Want::NonZero, TempDir d; Topo t(d); int n = 0; zy_tag_t* a = nullptr;
               int r = each_bad_tag([&](tag_t x) { return ZY_MODL_ask_split_edges(x, &n, &a); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face});
               return r & null_each(ZY_MODL_ask_split_edges, t.edge, &n, &a);),
    ZY_HOSTILE(ZY_MODL_ask_alive_edge, "bad tags and null out", Want::NonZero, TempDir d; Topo t(d); zy_tag_t a = 0;
               int r = each_bad_tag([&](tag_t x) { return ZY_MODL_ask_alive_edge(x, &a); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face});
               return r & (ZY_MODL_ask_alive_edge(t.edge, nullptr) != 0);),
    ZY_HOSTILE(ZY_MODL_ask_face_data, "bad tags and nulls", Want::NonZero, TempDir d; Topo t(d); int k = 0, s = 0; double b[6], r1 = 0, r2 = 0;
               int r = each_bad_tag([&](tag_t x) { return ZY_MODL_ask_face_data(x, &k, t.p, t.q, b, &r1, &r2, &s); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.edge});
               return r & null_each(ZY_MODL_ask_face_data, t.face, &k, t.p, t.q, b, &r1, &r2, &s);),
    ZY_HOSTILE(ZY_FACET_set_default_parameters, "bad versions and null", Want::NonZero, TempDir d; Facets f(d);
               ZY_FACET_parameters_s bad = f.p; bad.version = 3; ZY_FACET_parameters_s nan = f.p; nan.length_1 = NAN;
               return all_nonzero({ZY_FACET_set_default_parameters(nullptr), ZY_FACET_set_default_parameters(&bad), ZY_FACET_set_default_parameters(&nan)});),
    ZY_HOSTILE(ZY_FACET_ask_default_parameters, "null", Want::NonZero, return ZY_FACET_ask_default_parameters(nullptr);),
    ZY_HOSTILE(ZY_FACET_ask_model_parameters, "bad tags and null", Want::NonZero, TempDir d; Facets f(d);
               int r = each_bad_tag([&](tag_t x) { return ZY_FACET_ask_model_parameters(x, &f.p); }, {NULL_TAG, deleted_tag(), foreign_tag(), f.body, f.face});
               return r & null_each(ZY_FACET_ask_model_parameters, f.model, &f.p);),
    ZY_HOSTILE(ZY_FACET_facet_solid, "bad solids and null out", Want::NonZero, TempDir d; Facets f(d);
               int r = each_bad_tag([&](tag_t x) { return ZY_FACET_facet_solid(x, &f.p, &f.t); }, {NULL_TAG, deleted_tag(), foreign_tag(), f.line, f.face, f.model});
               return r & (ZY_FACET_facet_solid(f.body, nullptr, nullptr) != 0);),
    ZY_HOSTILE(ZY_FACET_update_model, "bad tags and tolerances", Want::NonZero, TempDir d; Facets f(d); ZY_FACET_parameters_s bad = f.p; bad.length_3 = -1;
               int r = each_bad_tag([&](tag_t x) { return ZY_FACET_update_model(x, nullptr); }, {NULL_TAG, deleted_tag(), foreign_tag(), f.body});
               return r & (ZY_FACET_update_model(f.model, &bad) != 0);),
    ZY_HOSTILE(ZY_FACET_is_model_up_to_date, "bad tags and null", Want::NonZero, TempDir d; Facets f(d);
               return each_bad_tag([&](tag_t x) { return ZY_FACET_is_model_up_to_date(x, &f.b); }) & null_each(ZY_FACET_is_model_up_to_date, f.model, &f.b);),
    ZY_HOSTILE(ZY_FACET_ask_models_of_solid, "nulls", Want::NonZero, TempDir d; Facets f(d); zy_tag_t* m = nullptr;
               return null_each(ZY_FACET_ask_models_of_solid, f.body, &f.n, &m);),
    ZY_HOSTILE(ZY_FACET_ask_solid_of_model, "bad tags and null", Want::NonZero, TempDir d; Facets f(d);
               return each_bad_tag([&](tag_t x) { return ZY_FACET_ask_solid_of_model(x, &f.t); }) & null_each(ZY_FACET_ask_solid_of_model, f.model, &f.t);),
    ZY_HOSTILE(ZY_FACET_ask_available_solid, "bad tags and null", Want::NonZero, TempDir d; Facets f(d);
               return each_bad_tag([&](tag_t x) { return ZY_FACET_ask_available_solid(x, &f.t); }) & null_each(ZY_FACET_ask_available_solid, f.model, &f.t);),
    ZY_HOSTILE(ZY_FACET_disassoc_from_solid, "bad tags", Want::NonZero, return each_bad_tag([&](tag_t x) { return ZY_FACET_disassoc_from_solid(x); });),
    ZY_HOSTILE(ZY_FACET_hide_smooth_edges, "bad tags and angles", Want::NonZero, TempDir d; Facets f(d);
               int r = each_bad_tag([&](tag_t x) { return ZY_FACET_hide_smooth_edges(x, 0.1); });
               return r & (f.model == NULL_TAG || all_nonzero({ZY_FACET_hide_smooth_edges(f.model, -1), ZY_FACET_hide_smooth_edges(f.model, NAN), ZY_FACET_hide_smooth_edges(f.model, INFINITY)}));),
    ZY_HOSTILE(ZY_FACET_is_model_convex, "bad tags and null", Want::NonZero, TempDir d; Facets f(d);
               return each_bad_tag([&](tag_t x) { return ZY_FACET_is_model_convex(x, &f.b); }) & null_each(ZY_FACET_is_model_convex, f.model, &f.b);),
    ZY_HOSTILE(ZY_FACET_ask_num_faces, "bad tags and null", Want::NonZero, TempDir d; Facets f(d);
               return each_bad_tag([&](tag_t x) { return ZY_FACET_ask_num_faces(x, &f.n); }) & null_each(ZY_FACET_ask_num_faces, f.model, &f.n);),
    ZY_HOSTILE(ZY_FACET_ask_face_id_of_solid_face, "bad tags and null", Want::NonZero, TempDir d; Facets f(d);
               int r = each_bad_tag([&](tag_t x) { return ZY_FACET_ask_face_id_of_solid_face(f.model, x, &f.n); }, {NULL_TAG, deleted_tag(), foreign_tag(), f.edge, f.body});
               return r & null_each(ZY_FACET_ask_face_id_of_solid_face, f.model, f.face, &f.n);),
    ZY_HOSTILE(ZY_FACET_ask_solid_face_of_face_id, "bad ids and null", Want::NonZero, TempDir d; Facets f(d);
               return all_nonzero({ZY_FACET_ask_solid_face_of_face_id(f.model, -1, &f.t), ZY_FACET_ask_solid_face_of_face_id(f.model, 6, &f.t), ZY_FACET_ask_solid_face_of_face_id(f.model, INT_MIN, &f.t)}) &
                      null_each(ZY_FACET_ask_solid_face_of_face_id, f.model, 0, &f.t);),
    ZY_HOSTILE(ZY_FACET_ask_num_facets_in_face, "bad ids and null", Want::NonZero, TempDir d; Facets f(d);
               return all_nonzero({ZY_FACET_ask_num_facets_in_face(f.model, INT_MAX, &f.n), ZY_FACET_ask_num_facets_in_face(kUnknownTag, 0, &f.n)}) & null_each(ZY_FACET_ask_num_facets_in_face, f.model, 0, &f.n);),
    ZY_HOSTILE(ZY_FACET_ask_surface_data_for_face, "bad tags and nulls", Want::NonZero, TempDir d; Facets f(d); double b[6], r1 = 0, r2 = 0;
               int r = each_bad_tag([&](tag_t x) { return ZY_FACET_ask_surface_data_for_face(x, &f.n, f.p.direction, f.v[0], b, &r1, &r2, &f.b); }, {NULL_TAG, deleted_tag(), foreign_tag(), f.face, f.model});
               return r & null_each(ZY_FACET_ask_surface_data_for_face, f.model, &f.n, f.p.direction, f.v[0], b, &r1, &r2, &f.b);),
    ZY_HOSTILE(ZY_FACET_cycle_facets, "bad tags and null", Want::NonZero, TempDir d; Facets f(d);
               return each_bad_tag([&](tag_t x) { int c = -1; return ZY_FACET_cycle_facets(x, &c); }) & null_each(ZY_FACET_cycle_facets, f.model, &f.n);),
    ZY_HOSTILE(ZY_FACET_ask_n_facets_in_model, "bad tags and null", Want::NonZero, TempDir d; Facets f(d);
               return each_bad_tag([&](tag_t x) { return ZY_FACET_ask_n_facets_in_model(x, &f.n); }) & null_each(ZY_FACET_ask_n_facets_in_model, f.model, &f.n);),
    ZY_HOSTILE(ZY_FACET_ask_max_facet_verts, "bad tags and null", Want::NonZero, TempDir d; Facets f(d);
               return each_bad_tag([&](tag_t x) { return ZY_FACET_ask_max_facet_verts(x, &f.n); }) & null_each(ZY_FACET_ask_max_facet_verts, f.model, &f.n);),
    ZY_HOSTILE(ZY_FACET_ask_num_verts_in_facet, "bad tags, ids and null", Want::NonZero, TempDir d; Facets f(d);
               int r = each_bad_tag([&](tag_t x) { return ZY_FACET_ask_num_verts_in_facet(x, 0, &f.n); });
               return r & all_nonzero({ZY_FACET_ask_num_verts_in_facet(f.model, 12, &f.n), ZY_FACET_ask_num_verts_in_facet(f.model, INT_MIN, &f.n)}) & null_each(ZY_FACET_ask_num_verts_in_facet, f.model, 0, &f.n);),
    ZY_HOSTILE(ZY_FACET_ask_vertices_of_facet, "bad tags, ids and nulls", Want::NonZero, TempDir d; Facets f(d);
               int r = each_bad_tag([&](tag_t x) { return ZY_FACET_ask_vertices_of_facet(x, 0, &f.n, f.v); });
               return r & all_nonzero({ZY_FACET_ask_vertices_of_facet(f.model, INT_MAX, &f.n, f.v), ZY_FACET_ask_vertices_of_facet(f.model, -1, &f.n, f.v)}) & null_each(ZY_FACET_ask_vertices_of_facet, f.model, 0, &f.n, f.v);),
    ZY_HOSTILE(ZY_FACET_ask_normals_of_facet, "bad tags, ids and nulls", Want::NonZero, TempDir d; Facets f(d);
               int r = each_bad_tag([&](tag_t x) { return ZY_FACET_ask_normals_of_facet(x, 0, &f.n, f.v); });
               return r & (ZY_FACET_ask_normals_of_facet(f.model, 12, &f.n, f.v) != 0) & null_each(ZY_FACET_ask_normals_of_facet, f.model, 0, &f.n, f.v);),
    ZY_HOSTILE(ZY_FACET_ask_params_of_facet, "bad tags, ids and nulls", Want::NonZero, TempDir d; Facets f(d);
               int r = each_bad_tag([&](tag_t x) { return ZY_FACET_ask_params_of_facet(x, 0, &f.n, f.v); });
               return r & (ZY_FACET_ask_params_of_facet(f.model, 12, &f.n, f.v) != 0) & null_each(ZY_FACET_ask_params_of_facet, f.model, 0, &f.n, f.v);),
    ZY_HOSTILE(ZY_FACET_ask_plane_equation, "bad tags, ids and nulls", Want::NonZero, TempDir d; Facets f(d);
               int r = each_bad_tag([&](tag_t x) { return ZY_FACET_ask_plane_equation(x, 0, f.v[0], &f.d); });
               return r & (ZY_FACET_ask_plane_equation(f.model, -5, f.v[0], &f.d) != 0) & null_each(ZY_FACET_ask_plane_equation, f.model, 0, f.v[0], &f.d);),
    ZY_HOSTILE(ZY_FACET_is_facet_convex, "bad tags, ids and null", Want::NonZero, TempDir d; Facets f(d);
               int r = each_bad_tag([&](tag_t x) { return ZY_FACET_is_facet_convex(x, 0, &f.b); });
               return r & (ZY_FACET_is_facet_convex(f.model, 12, &f.b) != 0) & null_each(ZY_FACET_is_facet_convex, f.model, 0, &f.b);),
    ZY_HOSTILE(ZY_FACET_ask_face_id_of_facet, "bad tags, ids and null", Want::NonZero, TempDir d; Facets f(d);
               int r = each_bad_tag([&](tag_t x) { return ZY_FACET_ask_face_id_of_facet(x, 0, &f.n); });
               return r & (ZY_FACET_ask_face_id_of_facet(f.model, 12, &f.n) != 0) & null_each(ZY_FACET_ask_face_id_of_facet, f.model, 0, &f.n);),
    ZY_HOSTILE(ZY_FACET_ask_solid_face_of_facet, "bad tags, ids and null", Want::NonZero, TempDir d; Facets f(d);
               int r = each_bad_tag([&](tag_t x) { return ZY_FACET_ask_solid_face_of_facet(x, 0, &f.t); });
               return r & (ZY_FACET_ask_solid_face_of_facet(f.model, 12, &f.t) != 0) & null_each(ZY_FACET_ask_solid_face_of_facet, f.model, 0, &f.t);),
    ZY_HOSTILE(ZY_FACET_ask_vertex_convexity, "bad tags, ids and null", Want::NonZero, TempDir d; Facets f(d);
               int r = each_bad_tag([&](tag_t x) { return ZY_FACET_ask_vertex_convexity(x, 0, 0, &f.n); });
               return r & all_nonzero({ZY_FACET_ask_vertex_convexity(f.model, 0, 3, &f.n), ZY_FACET_ask_vertex_convexity(f.model, 0, INT_MIN, &f.n)}) & null_each(ZY_FACET_ask_vertex_convexity, f.model, 0, 0, &f.n);),
    ZY_HOSTILE(ZY_FACET_ask_edge_convexity, "bad tags, ids and null", Want::NonZero, TempDir d; Facets f(d);
               int r = each_bad_tag([&](tag_t x) { return ZY_FACET_ask_edge_convexity(x, 0, 0, &f.n); });
               return r & all_nonzero({ZY_FACET_ask_edge_convexity(f.model, 0, 3, &f.n), ZY_FACET_ask_edge_convexity(f.model, 0, -1, &f.n)}) & null_each(ZY_FACET_ask_edge_convexity, f.model, 0, 0, &f.n);),
    ZY_HOSTILE(ZY_FACET_ask_adjacent_facet, "bad tags, ids and nulls", Want::NonZero, TempDir d; Facets f(d);
               int r = each_bad_tag([&](tag_t x) { return ZY_FACET_ask_adjacent_facet(x, 0, 0, &f.n, &f.i); });
               return r & all_nonzero({ZY_FACET_ask_adjacent_facet(f.model, 0, 3, &f.n, &f.i), ZY_FACET_ask_adjacent_facet(f.model, 12, 0, &f.n, &f.i)}) & null_each(ZY_FACET_ask_adjacent_facet, f.model, 0, 0, &f.n, &f.i);),
    ZY_HOSTILE(ZY_FACET_find_edge_in_facet, "bad tags, points and nulls", Want::NonZero, TempDir d; Facets f(d); double nan[3] = {NAN, NAN, NAN};
               int r = each_bad_tag([&](tag_t x) { return ZY_FACET_find_edge_in_facet(x, 0, f.v[0], f.v[1], &f.n, &f.i); });
               return r & (ZY_FACET_find_edge_in_facet(f.model, 0, nan, nan, &f.n, &f.i) != 0) & null_each(ZY_FACET_find_edge_in_facet, f.model, 0, f.v[0], f.v[1], &f.n, &f.i);),
    ZY_HOSTILE(ZY_FACET_cycle_facets_in_face, "bad tags, ids and null", Want::NonZero, TempDir d; Facets f(d);
               int r = each_bad_tag([&](tag_t x) { int c = -1; return ZY_FACET_cycle_facets_in_face(x, 0, &c); });
               int bad = 12, neg = -7;
               return r & all_nonzero({ZY_FACET_cycle_facets_in_face(f.model, 0, &bad), ZY_FACET_cycle_facets_in_face(f.model, 0, &neg), ZY_FACET_cycle_facets_in_face(f.model, 6, &f.n)}) & null_each(ZY_FACET_cycle_facets_in_face, f.model, 0, &f.n);),
    ZY_HOSTILE(ZY_MODL_ask_face_uv_minmax, "bad tags and null out", Want::NonZero, TempDir d; Topo t(d); double b[4];
               int r = each_bad_tag([&](tag_t x) { return ZY_MODL_ask_face_uv_minmax(x, b); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.edge});
               return r & (ZY_MODL_ask_face_uv_minmax(t.face, nullptr) != 0);),
    ZY_HOSTILE(ZY_MODL_evaluate_face, "bad tags, modes and nulls", Want::NonZero, TempDir d; Topo t(d); ZY_MODL_face_eval_t e; double uv[2] = {0, 0};
               int r = each_bad_tag([&](tag_t x) { return ZY_MODL_evaluate_face(x, 0, uv, &e); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.edge});
               return r & all_nonzero({ZY_MODL_evaluate_face(t.face, -1, uv, &e), ZY_MODL_evaluate_face(t.face, 0, nullptr, &e),
                                       ZY_MODL_evaluate_face(t.face, 0, uv, nullptr)});),
    ZY_HOSTILE(ZY_MODL_ask_minimum_dist_3, "bad tags and nulls", Want::NonZero, TempDir d; Topo t(d); double v = 0, a = 0;
               int r = each_bad_tag([&](tag_t x) { return ZY_MODL_ask_minimum_dist_3(0, x, t.body, 0, nullptr, 0, nullptr, &v, t.p, t.q, &a); });
               return r & all_nonzero({ZY_MODL_ask_minimum_dist_3(0, t.body, t.body, 0, nullptr, 0, nullptr, nullptr, t.p, t.q, &a),
                                       ZY_MODL_ask_minimum_dist_3(0, t.body, t.body, 0, nullptr, 0, nullptr, &v, nullptr, t.q, &a),
                                       ZY_MODL_ask_minimum_dist_3(0, t.body, t.body, 0, nullptr, 0, nullptr, &v, t.p, nullptr, &a),
                                       ZY_MODL_ask_minimum_dist_3(0, t.body, t.body, 0, nullptr, 0, nullptr, &v, t.p, t.q, nullptr),
                                       ZY_MODL_ask_minimum_dist_3(0, NULL_TAG, t.body, 1, nullptr, 0, nullptr, &v, t.p, t.q, &a)});),
    ZY_HOSTILE(ZY_MODL_ask_minimum_dist_2, "bad tags and nulls", Want::NonZero, TempDir d; Topo t(d); double v = 0, a = 0;
               int r = each_bad_tag([&](tag_t x) { return ZY_MODL_ask_minimum_dist_2(t.face, x, 0, nullptr, 0, nullptr, &v, t.p, t.q, &a); });
               return r & all_nonzero({ZY_MODL_ask_minimum_dist_2(t.body, t.body, 0, nullptr, 0, nullptr, nullptr, t.p, t.q, &a),
                                       ZY_MODL_ask_minimum_dist_2(t.body, t.body, 0, nullptr, 0, nullptr, &v, t.p, t.q, nullptr)});),
    ZY_HOSTILE(ZY_MODL_ask_minimum_dist, "bad tags and nulls", Want::NonZero, TempDir d; Topo t(d); double v = 0;
               int r = each_bad_tag([&](tag_t x) { return ZY_MODL_ask_minimum_dist(x, t.edge, 0, nullptr, 0, nullptr, &v, t.p, t.q); });
               return r & all_nonzero({ZY_MODL_ask_minimum_dist(t.body, t.body, 0, nullptr, 0, nullptr, &v, nullptr, t.q)});),
    ZY_HOSTILE(ZY_MODL_ask_extreme, "bad tags, zero directions and nulls", Want::NonZero, TempDir d; Topo t(d); zy_tag_t e = 0;
               double x1[3] = {1, 0, 0}, z0[3] = {0, 0, 0}, nan3[3] = {NAN, 0, 0};
               int r = each_bad_tag([&](tag_t x) { return ZY_MODL_ask_extreme(x, x1, x1, x1, &e, t.p); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.body});
               return r & all_nonzero({ZY_MODL_ask_extreme(t.face, z0, x1, x1, &e, t.p), ZY_MODL_ask_extreme(t.face, nan3, x1, x1, &e, t.p),
                                       ZY_MODL_ask_extreme(t.face, x1, x1, x1, nullptr, t.p), ZY_MODL_ask_extreme(t.face, x1, x1, x1, &e, nullptr),
                                       ZY_MODL_ask_extreme(t.face, nullptr, x1, x1, &e, t.p)});),
    ZY_HOSTILE(ZY_MODL_ask_object, "dead tags, unknown types and null", Want::NonZero, TempDir d; zy_tag_t o = 0;
               int r = each_bad_tag([&](tag_t x) { zy_tag_t y = x; return ZY_MODL_ask_object(70, 0, &y); }, {deleted_tag(), kUnknownTag});
               return r & all_nonzero({ZY_MODL_ask_object(-1, -1, &o), ZY_MODL_ask_object(70, 0, nullptr)});),
    ZY_HOSTILE(ZY_MODL_compare, "bad tags, kinds and null", Want::NonZero, TempDir d; Topo t(d); int k = 0;
               int r = each_bad_tag([&](tag_t x) { return ZY_MODL_compare(x, t.face, 1, &k); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.body});
               return r & all_nonzero({ZY_MODL_compare(t.face, t.edge, 1, &k), ZY_MODL_compare(t.face, t.face, 0, &k), ZY_MODL_compare(t.face, t.face, 1, nullptr)});),
    ZY_HOSTILE(ZY_MODL_compare_topology, "bad tags and null", Want::NonZero, TempDir d; Topo t(d); int k = 0;
               int r = each_bad_tag([&](tag_t x) { return ZY_MODL_compare_topology(x, t.face, 0, 0, &k); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.body, t.edge});
               return r & (ZY_MODL_compare_topology(t.face, t.face, NAN, 0, nullptr) != 0);),
    ZY_HOSTILE(ZY_MODL_ask_bounding_box, "bad tags and null out", Want::NonZero, TempDir d; Topo t(d); double b[6];
               int r = each_bad_tag([&](tag_t x) { return ZY_MODL_ask_bounding_box(x, b); });
               return r & (ZY_MODL_ask_bounding_box(t.body, nullptr) != 0);),
    ZY_HOSTILE(ZY_MODL_ask_bounding_box_aligned, "bad tags and nulls", Want::NonZero, TempDir d; Topo t(d); double c[3], m[3][3], l[3];
               int r = each_bad_tag([&](tag_t x) { return ZY_MODL_ask_bounding_box_aligned(x, NULL_TAG, 0, c, m, l); });
               r &= each_bad_tag([&](tag_t x) { return ZY_MODL_ask_bounding_box_aligned(t.body, x, 0, c, m, l); }, {deleted_tag(), foreign_tag(), kUnknownTag, t.face});
               return r & null_each(ZY_MODL_ask_bounding_box_aligned, t.body, NULL_TAG, 1, c, m, l);),
    ZY_HOSTILE(ZY_MODL_ask_bounding_box_exact, "bad tags and nulls", Want::NonZero, TempDir d; Topo t(d); double c[3], m[3][3], l[3];
               int r = each_bad_tag([&](tag_t x) { return ZY_MODL_ask_bounding_box_exact(x, NULL_TAG, c, m, l); });
               return r & null_each(ZY_MODL_ask_bounding_box_exact, t.edge, NULL_TAG, c, m, l);),
    ZY_HOSTILE(ZY_MODL_ask_point_containment, "bad tags and nulls", Want::NonZero, TempDir d; Topo t(d); int k = 0;
               int r = each_bad_tag([&](tag_t x) { return ZY_MODL_ask_point_containment(t.p, x, &k); });
               return r & null_each(ZY_MODL_ask_point_containment, t.p, t.body, &k);),
    ZY_HOSTILE(ZY_MODL_ask_uv_points_containment, "bad counts, tags and nulls", Want::NonZero, TempDir d; Topo t(d); double u[1] = {0}, v[1] = {0}; int k[1];
               int r = each_bad_tag([&](tag_t x) { return ZY_MODL_ask_uv_points_containment(1, u, v, x, k); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.edge});
               return r & all_nonzero({ZY_MODL_ask_uv_points_containment(-1, u, v, t.face, k), ZY_MODL_ask_uv_points_containment(1, nullptr, v, t.face, k),
                                       ZY_MODL_ask_uv_points_containment(1, u, nullptr, t.face, k), ZY_MODL_ask_uv_points_containment(1, u, v, t.face, nullptr)});),
    ZY_HOSTILE(ZY_MODL_ask_curve_points, "bad tags, tolerances and nulls", Want::NonZero, TempDir d; Topo t(d); int n = 0; double* p = nullptr;
               int r = each_bad_tag([&](tag_t x) { return ZY_MODL_ask_curve_points(x, 0.1, 0, 0, &n, &p); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body});
               return r & all_nonzero({ZY_MODL_ask_curve_points(t.edge, 0, 0, 0, &n, &p), ZY_MODL_ask_curve_points(t.edge, NAN, 1, 1, &n, &p),
                                       ZY_MODL_ask_curve_points(t.edge, 0.1, 0, 0, nullptr, &p), ZY_MODL_ask_curve_points(t.edge, 0.1, 0, 0, &n, nullptr)});),
    ZY_HOSTILE(ZY_MODL_create_string_list, "null record and negative sizes", Want::Any, ZY_MODL_create_string_list(1, 1, nullptr);
               string_list s; for (auto nm : {std::pair<int, int>{-1, 1}, {1, -1}, {INT_MIN, INT_MIN}}) {
                   ZY_MODL_create_string_list(nm.first, nm.second, &s);
                   EXPECT_EQ(0, s.count); EXPECT_EQ(nullptr, s.sizes); EXPECT_EQ(nullptr, s.objects);
               } ZY_MODL_create_string_list(0, 0, &s); ::ZY_MODL_free_string_list(&s); return 0;),
    ZY_HOSTILE(ZY_MODL_init_string_list, "null record", Want::Any, ZY_MODL_init_string_list(nullptr); return 0;),
    ZY_HOSTILE(ZY_MODL_free_string_list, "null record and stack arrays", Want::Any, ZY_MODL_free_string_list(nullptr);
               int sizes[1] = {1}, dirs[1] = {0}; zy_tag_t objs[1] = {1}; string_list s{1, sizes, dirs, objs};
               ZY_MODL_free_string_list(&s); EXPECT_EQ(0, s.count); return 0;),

    // Object types.
    ZY_HOSTILE(ZY_OBJ_ask_type_and_subtype, "bad tags", Want::NonZero, int type = 0, subtype = 0;
               return each_bad_tag([&](tag_t t) { return ZY_OBJ_ask_type_and_subtype(t, &type, &subtype); });),
    ZY_HOSTILE(ZY_OBJ_ask_type_and_subtype, "null outs", Want::NonZero, tag_t o = HOST_TEST_create_object(3, 0);
               int x = 0; int r = all_nonzero({ZY_OBJ_ask_type_and_subtype(o, nullptr, &x),
                                                ZY_OBJ_ask_type_and_subtype(o, &x, nullptr)});
               HOST_TEST_delete_object(o); return r;),
    // A deleted or never-made tag is reported by the result ZY_OBJ_DELETED.
    ZY_HOSTILE(ZY_OBJ_ask_status, "deleted and unknown tags", Want::Zero,
               return ZY_OBJ_ask_status(NULL_TAG) | ZY_OBJ_ask_status(deleted_tag()) | ZY_OBJ_ask_status(kUnknownTag);),
    ZY_HOSTILE(ZY_OBJ_ask_status, "foreign tag", Want::NonZero, return ZY_OBJ_ask_status(foreign_tag());),
    ZY_HOSTILE(ZY_OBJ_is_displayable, "bad tags", Want::NonZero, bool b = true;
               int r = each_bad_tag([&](tag_t t) { return ZY_OBJ_is_displayable(t, &b); }, dead_tags());
               tag_t o = HOST_TEST_create_object(3, 0); r &= ZY_OBJ_is_displayable(o, nullptr) != 0;
               HOST_TEST_delete_object(o); return r;),
    ZY_HOSTILE(ZY_OBJ_is_transferable, "bad tags", Want::NonZero, bool b = true;
               int r = each_bad_tag([&](tag_t t) { return ZY_OBJ_is_transferable(t, &b); });
               tag_t o = HOST_TEST_create_object(3, 0); r &= ZY_OBJ_is_transferable(o, nullptr) != 0;
               HOST_TEST_delete_object(o); return r;),
    // These take objects of any class: a live object of a class without a
    // type is answered (not displayable; its part and versions).
    ZY_HOSTILE(ZY_OBJ_is_displayable, "object without a type", Want::Any, bool b = true;
               int r = ZY_OBJ_is_displayable(foreign_tag(), &b); if (r == 0) { EXPECT_FALSE(b); } return r;),
    ZY_HOSTILE(ZY_OBJ_ask_owning_part, "object without a type", Want::Any, zy_tag_t p = 7;
               return ZY_OBJ_ask_owning_part(foreign_tag(), &p);),
    ZY_HOSTILE(ZY_OBJ_ask_cre_mod_versions, "object without a type", Want::Any, int c = 0, m = 0;
               return ZY_OBJ_ask_cre_mod_versions(foreign_tag(), &c, &m);),
    // Types outside the range are simply not displayable (no status).
    ZY_HOSTILE(ZY_OBJ_is_type_displayable, "out of range", Want::Zero,
               return ZY_OBJ_is_type_displayable(INT_MIN) || ZY_OBJ_is_type_displayable(-1) ||
                      ZY_OBJ_is_type_displayable(INT_MAX) || ZY_OBJ_is_type_displayable(65537);),
    ZY_HOSTILE(ZY_OBJ_is_type_transferable, "out of range and null", Want::NonZero, bool b = true;
               int r = all_nonzero({ZY_OBJ_is_type_transferable(INT_MIN, &b), ZY_OBJ_is_type_transferable(0, &b),
                                    ZY_OBJ_is_type_transferable(256, &b), ZY_OBJ_is_type_transferable(INT_MAX, &b),
                                    ZY_OBJ_is_type_transferable(3, nullptr)});
               return r;),
    ZY_HOSTILE(ZY_OBJ_can_type_have_matrix, "out of range", Want::Zero,
               return ZY_OBJ_can_type_have_matrix(INT_MIN) || ZY_OBJ_can_type_have_matrix(-5) ||
                      ZY_OBJ_can_type_have_matrix(INT_MAX) || ZY_OBJ_can_type_have_matrix(255);),
    ZY_HOSTILE(ZY_OBJ_ask_owning_part, "bad tags and null out", Want::NonZero, zy_tag_t p = 0;
               int r = each_bad_tag([&](tag_t t) { return ZY_OBJ_ask_owning_part(t, &p); }, dead_tags());
               tag_t o = HOST_TEST_create_object(3, 0); r &= ZY_OBJ_ask_owning_part(o, nullptr) != 0;
               HOST_TEST_delete_object(o); return r;),
    ZY_HOSTILE(ZY_OBJ_ask_cre_mod_versions, "bad tags and null outs", Want::NonZero, int c = 0, m = 0;
               int r = each_bad_tag([&](tag_t t) { return ZY_OBJ_ask_cre_mod_versions(t, &c, &m); }, dead_tags());
               tag_t o = HOST_TEST_create_object(3, 0);
               r &= all_nonzero({ZY_OBJ_ask_cre_mod_versions(o, nullptr, &m), ZY_OBJ_ask_cre_mod_versions(o, &c, nullptr)});
               HOST_TEST_delete_object(o); return r;),
    // Anything that is not a promotion answers false (no status).
    ZY_HOSTILE(ZY_OBJ_is_object_a_promotion, "bad tags", Want::Zero, bool any = false;
               for (tag_t t : bad_tags()) any = any || ZY_OBJ_is_object_a_promotion(t); return any;),

    // System utilities.
    ZY_HOSTILE(ZY_ask_system_info, "null record", Want::NonZero, return ZY_ask_system_info(nullptr);),
    ZY_HOSTILE(ZY_free_system_info, "null record", Want::NonZero, return ZY_free_system_info(nullptr);),
    ZY_HOSTILE(ZY_free_system_info, "empty and twice", Want::Zero, ZY_system_info_t info{}; int r = ZY_free_system_info(&info);
               ::ZY_ask_system_info(&info); r |= ZY_free_system_info(&info); r |= ZY_free_system_info(&info); return r;),
    ZY_HOSTILE(ZY_begin_timer, "null out", Want::NonZero, return ZY_begin_timer(nullptr);),
    ZY_HOSTILE(ZY_end_timer, "unknown timer and null out", Want::NonZero, ZY_timer_values_t v{}; unsigned short t = 0;
               ::ZY_begin_timer(&t);
               return all_nonzero({ZY_end_timer(65535, &v), ZY_end_timer(static_cast<unsigned short>(t + 1000), &v),
                                   ZY_end_timer(t, nullptr)});),
    ZY_HOSTILE(ZY_init_bsm_stats, "null out", Want::NonZero, return ZY_init_bsm_stats(nullptr);),
    ZY_HOSTILE(ZY_get_memory_usage, "null out", Want::NonZero, return ZY_get_memory_usage(nullptr);),
    ZY_HOSTILE(ZY_ask_process_statistics, "any state", Want::Any, ZY_ask_process_statistics(); return 0;),
    ZY_HOSTILE(ZY_output_copyright, "null output", Want::Any, ZY_output_copyright(nullptr); return 0;),
    ZY_HOSTILE(ZY_find_file, "null pointers", Want::NonZero, char* f = nullptr;
               return null_each(ZY_find_file, "a", "/tmp", &f);),
    ZY_HOSTILE(ZY_find_file, "bad names", Want::Any, TempDir d; ::mkdir(d.file("sub").c_str(), 0700); int r = 0;
               for (const char* name : {"sub", "", long_string(), control_name(), "../etc"}) {
                   char* f = nullptr;
                   r |= ZY_find_file(name, d.path().c_str(), &f);
                   ::ZY_free(f);
               } for (const char* path : {"", long_string(), control_name(), ":;::;"}) {
                   char* f = nullptr;
                   r |= ZY_find_file("a", path, &f);
                   EXPECT_EQ(nullptr, f); ::ZY_free(f);
               } return r;),
    ZY_HOSTILE(ZY_find_all_subdirectories, "null pointers", Want::NonZero, int n = 0; char** names = nullptr;
               return null_each(ZY_find_all_subdirectories, "/tmp", &n, &names);),
    ZY_HOSTILE(ZY_find_all_subdirectories, "not directories", Want::NonZero, TempDir d;
               std::string file = d.write("f"); int ok = 1;
               for (const char* dir : {file.c_str(), "", long_string(), control_name(), "/nonexistent/dir"}) {
                   int n = -1; char** names = reinterpret_cast<char**>(1);
                   int r = ZY_find_all_subdirectories(dir, &n, &names);
                   if (r == 0) { ADD_FAILURE() << "status 0 for " << std::string(dir).substr(0, 40); ok = 0; }
                   if (ZY_is_initialized()) { EXPECT_EQ(0, n); } if (names != reinterpret_cast<char**>(1)) ::ZY_free_string_array(n, names);
               } return ok;),
    ZY_HOSTILE(ZY_print_syslog, "null, long and control", Want::Zero, HOST_TEST_capture_log(1);
               int r = ZY_print_syslog(nullptr, true) | ZY_print_syslog(long_string(), false) |
                       ZY_print_syslog("%s%n%d\x01\n", true);
               HOST_TEST_take_log(); HOST_TEST_capture_log(0); return r;),
    ZY_HOSTILE(ZY_UTIL__eliminate_ngc, "null and bad counts", Want::Any, zy_tag_t tags[3] = {deleted_tag(), foreign_tag(), kUnknownTag};
               int n = 3; ZY_UTIL__eliminate_ngc(nullptr, tags); ZY_UTIL__eliminate_ngc(&n, nullptr);
               ZY_UTIL__eliminate_ngc(&n, tags); EXPECT_TRUE(n >= 0 && n <= 3);
               for (int bad : {-1, INT_MIN, 0}) { n = bad; ZY_UTIL__eliminate_ngc(&n, tags); EXPECT_EQ(bad, n); }
               return 0;),

    // Part files, each row inside its own temporary directory.
    ZY_HOSTILE(ZY_PART_new, "null pointers and bad units", Want::NonZero, TempDir d; zy_tag_t p = 0;
               std::string f = d.file("n.prt");
               return all_nonzero({ZY_PART_new(nullptr, 1, &p), ZY_PART_new(f.c_str(), 1, nullptr),
                                   ZY_PART_new(f.c_str(), 0, &p), ZY_PART_new(f.c_str(), 3, &p),
                                   ZY_PART_new(f.c_str(), INT_MIN, &p)});),
    ZY_HOSTILE(ZY_PART_new, "bad names", Want::NonZero, TempDir d; zy_tag_t p = 0;
               return all_nonzero({ZY_PART_new(long_string(), 1, &p), ZY_PART_new("", 1, &p)});),
    ZY_HOSTILE(ZY_PART_open, "null pointers", Want::NonZero, TempDir d; zy_tag_t p = 0; ZY_PART_load_status_s ls{};
               std::string f = d.file("x.prt");
               int r = null_each(ZY_PART_open, f.c_str(), &p, &ls); drop_load_status(&ls); return r;),
    ZY_HOSTILE(ZY_PART_open, "bad names", Want::NonZero, TempDir d; int ok = 1;
               for (const char* n : {d.path().c_str(), "", long_string(), control_name(), "/nonexistent/x.prt"}) {
                   zy_tag_t p = 0; ZY_PART_load_status_s ls{};
                   if (ZY_PART_open(n, &p, &ls) == 0) { ADD_FAILURE() << std::string(n).substr(0, 40); ok = 0; }
                   drop_load_status(&ls);
               } return ok;),
    ZY_HOSTILE(ZY_PART_open_quiet, "null pointers", Want::NonZero, TempDir d; zy_tag_t p = 0; ZY_PART_load_status_s ls{};
               std::string f = d.file("x.prt");
               int r = null_each(ZY_PART_open_quiet, f.c_str(), &p, &ls); drop_load_status(&ls); return r;),
    ZY_HOSTILE(ZY_PART_open_quiet, "bad names", Want::NonZero, TempDir d; int ok = 1;
               for (const char* n : {d.path().c_str(), "", long_string(), control_name(), "/nonexistent/x.prt"}) {
                   zy_tag_t p = 0; ZY_PART_load_status_s ls{};
                   if (ZY_PART_open_quiet(n, &p, &ls) == 0) { ADD_FAILURE() << std::string(n).substr(0, 40); ok = 0; }
                   EXPECT_EQ(NULL_TAG, p); drop_load_status(&ls);
               } return ok;),
    ZY_HOSTILE(ZY_PART_save, "no work part", Want::NonZero, return ZY_PART_save();),
    ZY_HOSTILE(ZY_PART_save, "named as a directory", Want::NonZero, TempDir d; ::mkdir(d.file("dir.prt").c_str(), 0700);
               d.part("dir.prt"); return ZY_PART_save();),
    ZY_HOSTILE(ZY_PART_save_as, "no work part", Want::NonZero, TempDir d; return ZY_PART_save_as(d.file("a.prt").c_str());),
    ZY_HOSTILE(ZY_PART_save_as, "bad names", Want::NonZero, TempDir d; d.part();
               return all_nonzero({ZY_PART_save_as(nullptr), ZY_PART_save_as(d.path().c_str()), ZY_PART_save_as(""),
                                   ZY_PART_save_as(long_string()), ZY_PART_save_as("/nonexistent/dir/a.prt")});),
    ZY_HOSTILE(ZY_PART_save_work_only, "no work part", Want::NonZero, return ZY_PART_save_work_only();),
    ZY_HOSTILE(ZY_PART_save_all, "null pointers", Want::NonZero, int n = 0; zy_tag_t* p = nullptr; int* e = nullptr;
               return null_each(ZY_PART_save_all, &n, &p, &e);),
    ZY_HOSTILE(ZY_PART_check_part_writable, "null and bad names", Want::NonZero, TempDir d; uint8_t w = 1;
               return all_nonzero({ZY_PART_check_part_writable(nullptr, &w), ZY_PART_check_part_writable("", &w),
                                   ZY_PART_check_part_writable("a.prt", nullptr)});),
    // A directory, an over-long or a control-character name is simply not
    // a writable part file.
    ZY_HOSTILE(ZY_PART_check_part_writable, "not part files", Want::Any, TempDir d; int r = 0;
               for (const char* n : {d.path().c_str(), long_string(), control_name()}) {
                   uint8_t w = 1; r |= ZY_PART_check_part_writable(n, &w);
                   EXPECT_EQ(0, w) << std::string(n).substr(0, 40);
               } return r;),
    ZY_HOSTILE(ZY_PART_evaluate_write_state, "bad tags", Want::Zero, int r = 0;
               for (tag_t t : bad_tags()) r |= ZY_PART_evaluate_write_state(t); return r;),
    ZY_HOSTILE(ZY_PART_close, "bad tags", Want::NonZero,
               return each_bad_tag([&](tag_t t) { return ZY_PART_close(t, 0, 0); });),
    ZY_HOSTILE(ZY_PART_close, "out-of-range scope and mode", Want::Any, TempDir d;
               zy_tag_t p = d.part(); return ZY_PART_close(p, INT_MIN, INT_MAX);),
    ZY_HOSTILE(ZY_PART_close_all, "any state", Want::Any, ZY_PART_close_all(); return ZY_PART_close_all();),
    ZY_HOSTILE(ZY_PART_free_load_status, "null record", Want::NonZero, return ZY_PART_free_load_status(nullptr);),
    ZY_HOSTILE(ZY_PART_free_load_status, "arrays not the host's", Want::Any, char name[] = "x"; char* names[1] = {name};
               int statuses[1] = {1}; ZY_PART_load_status_s ls{1, 1, names, statuses};
               ZY_PART_free_load_status(&ls); return 0;),
    ZY_HOSTILE(ZY_PART_ask_display_part, "any state", Want::Zero, return static_cast<int>(ZY_PART_ask_display_part());),
    // NULL_TAG is a request for no displayed part, not a bad tag.
    ZY_HOSTILE(ZY_PART_set_display_part, "bad tags", Want::NonZero,
               return each_bad_tag(ZY_PART_set_display_part, {deleted_tag(), foreign_tag(), kUnknownTag});),
    ZY_HOSTILE(ZY_PART_ask_part_name, "bad tags and null buffer", Want::NonZero, TempDir d; char b[ZY_PART_MAX_NAME + 1];
               int r = each_bad_tag([&](tag_t t) { return ZY_PART_ask_part_name(t, b); });
               return r & (ZY_PART_ask_part_name(d.part(), nullptr) != 0);),
    ZY_HOSTILE(ZY_PART_ask_units, "bad tags and null out", Want::NonZero, TempDir d; int u = 0;
               int r = each_bad_tag([&](tag_t t) { return ZY_PART_ask_units(t, &u); });
               return r & (ZY_PART_ask_units(d.part(), nullptr) != 0);),
    // "Not loaded" is the answer NULL_TAG.
    ZY_HOSTILE(ZY_PART_ask_part_tag, "bad names", Want::Zero, TempDir d;
               return static_cast<int>(ZY_PART_ask_part_tag(nullptr) | ZY_PART_ask_part_tag(long_string()) |
                                       ZY_PART_ask_part_tag(control_name()) | ZY_PART_ask_part_tag(d.path().c_str()));),
    ZY_HOSTILE(ZY_PART_ask_num_parts, "any state", Want::Any, EXPECT_LE(0, ZY_PART_ask_num_parts()); return 0;),
    ZY_HOSTILE(ZY_PART_ask_nth_part, "out of range", Want::Zero, TempDir d; d.part();
               return static_cast<int>(ZY_PART_ask_nth_part(INT_MIN) | ZY_PART_ask_nth_part(-1) |
                                       ZY_PART_ask_nth_part(1) | ZY_PART_ask_nth_part(INT_MAX));),
    // "Not loaded" is the answer 0.
    ZY_HOSTILE(ZY_PART_is_loaded, "bad names", Want::Any, TempDir d; int r = 0;
               for (const char* n : {static_cast<const char*>(nullptr), "", long_string(), control_name(), d.path().c_str()})
                   r |= ZY_PART_is_loaded(n) == 1;
               EXPECT_EQ(0, r); return r;),
    ZY_HOSTILE(ZY_PART_is_modified, "bad tags", Want::Zero, int r = 0;
               for (tag_t t : bad_tags()) r |= ZY_PART_is_modified(t); return r;),
    ZY_HOSTILE(ZY_PART_clear_modified, "bad tags", Want::NonZero, return each_bad_tag(ZY_PART_clear_modified);),
    ZY_HOSTILE(ZY_PART_set_modified, "bad tags", Want::NonZero, return each_bad_tag(ZY_PART_set_modified);),
    ZY_HOSTILE(ZY_PART_cleanup, "bad tags", Want::NonZero, TempDir d; d.part(); return each_bad_tag(ZY_PART_cleanup);),
    ZY_HOSTILE(ZY_PART_ask_customer_area, "bad tags and null out", Want::NonZero, TempDir d; char* s = nullptr;
               int r = each_bad_tag([&](tag_t t) { return ZY_PART_ask_customer_area(t, &s); }); EXPECT_EQ(nullptr, s);
               return r & (ZY_PART_ask_customer_area(d.part(), nullptr) != 0);),
    ZY_HOSTILE(ZY_PART_set_customer_area, "bad tags", Want::NonZero,
               return each_bad_tag([&](tag_t t) { return ZY_PART_set_customer_area(t, "x"); });),
    ZY_HOSTILE(ZY_PART_set_customer_area, "null and long text", Want::Any, TempDir d; zy_tag_t p = d.part();
               ZY_PART_set_customer_area(p, nullptr); return ZY_PART_set_customer_area(p, long_string());),
    ZY_HOSTILE(ZY_PART_ask_description, "bad tags and null out", Want::NonZero, TempDir d; char* s = nullptr;
               int r = each_bad_tag([&](tag_t t) { return ZY_PART_ask_description(t, &s); }); EXPECT_EQ(nullptr, s);
               return r & (ZY_PART_ask_description(d.part(), nullptr) != 0);),
    ZY_HOSTILE(ZY_PART_set_description, "bad tags", Want::NonZero,
               return each_bad_tag([&](tag_t t) { return ZY_PART_set_description(t, "x"); });),
    ZY_HOSTILE(ZY_PART_set_description, "null and long text", Want::Any, TempDir d; zy_tag_t p = d.part();
               ZY_PART_set_description(p, nullptr); return ZY_PART_set_description(p, long_string());),
    ZY_HOSTILE(ZY_PART_ask_status, "bad tags and null out", Want::NonZero, TempDir d; int s = 0;
               int r = each_bad_tag([&](tag_t t) { return ZY_PART_ask_status(t, &s); });
               return r & (ZY_PART_ask_status(d.part(), nullptr) != 0);),
    ZY_HOSTILE(ZY_PART_set_status, "bad tags", Want::NonZero,
               return each_bad_tag([&](tag_t t) { return ZY_PART_set_status(t, 1); });),
    ZY_HOSTILE(ZY_PART_set_status, "out of range", Want::Any, TempDir d; zy_tag_t p = d.part();
               ZY_PART_set_status(p, INT_MIN); return ZY_PART_set_status(p, INT_MAX);),
    ZY_HOSTILE(ZY_PART_ask_enforce_piece_part, "bad tags and null out", Want::NonZero, TempDir d; uint8_t e = 0;
               int r = each_bad_tag([&](tag_t t) { return ZY_PART_ask_enforce_piece_part(t, &e); });
               return r & (ZY_PART_ask_enforce_piece_part(d.part(), nullptr) != 0);),
    ZY_HOSTILE(ZY_PART_set_enforce_piece_part, "bad tags", Want::NonZero,
               return each_bad_tag([&](tag_t t) { return ZY_PART_set_enforce_piece_part(t, 255); });),
    ZY_HOSTILE(ZY_PART_ask_compression_flags, "bad tags and null out", Want::NonZero, TempDir d;
               ZY_PART_compress_flags_s f{};
               int r = each_bad_tag([&](tag_t t) { return ZY_PART_ask_compression_flags(t, &f); });
               return r & (ZY_PART_ask_compression_flags(d.part(), nullptr) != 0);),
    ZY_HOSTILE(ZY_PART_set_compression_flags, "bad tags and null flags", Want::NonZero, TempDir d;
               ZY_PART_compress_flags_s f{255, 2, 3};
               int r = each_bad_tag([&](tag_t t) { return ZY_PART_set_compression_flags(t, &f); });
               return r & (ZY_PART_set_compression_flags(d.part(), nullptr) != 0);),
    ZY_HOSTILE(ZY_PART_name_for_display, "null pointers", Want::NonZero, char b[ZY_PART_MAX_NAME + 1];
               return null_each(ZY_PART_name_for_display, "a.prt", b);),
    // A longer display form is cut to the buffer.
    ZY_HOSTILE(ZY_PART_name_for_display, "long and control names", Want::Any, std::vector<char> b(ZY_PART_MAX_NAME + 1 + 64, 'q');
               int r = ZY_PART_name_for_display(long_string(), b.data()); ZY_PART_name_for_display(control_name(), b.data());
               EXPECT_EQ('q', b[ZY_PART_MAX_NAME + 1]); return r;),
    ZY_HOSTILE(ZY_PART_file_name_for_display, "null pointers", Want::NonZero, char* s = nullptr;
               return null_each(ZY_PART_file_name_for_display, "a.prt", &s);),
    ZY_HOSTILE(ZY_PART_file_name_for_display, "long and control names", Want::Any, int r = 0;
               for (const char* n : {long_string(), control_name(), ""}) {
                   char* s = nullptr; r |= ZY_PART_file_name_for_display(n, &s); ::ZY_free(s);
               } return r;),
    ZY_HOSTILE(ZY_PART_ask_tag_of_disp_name, "null pointers", Want::NonZero, zy_tag_t p = 0;
               return null_each(ZY_PART_ask_tag_of_disp_name, "a", &p);),
    // "Not loaded" is the answer NULL_TAG.
    ZY_HOSTILE(ZY_PART_ask_tag_of_disp_name, "long and control names", Want::Any, zy_tag_t p = 5;
               int r = ZY_PART_ask_tag_of_disp_name(long_string(), &p); if (r == 0) { EXPECT_EQ(NULL_TAG, p); }
               p = 5; if (ZY_PART_ask_tag_of_disp_name(control_name(), &p) == 0) { EXPECT_EQ(NULL_TAG, p); }
               return r;),
    ZY_HOSTILE(ZY_PART_rename, "bad tags", Want::NonZero,
               return each_bad_tag([&](tag_t t) { return ZY_PART_rename(t, "/tmp/zy_never_written.prt"); });),
    ZY_HOSTILE(ZY_PART_rename, "bad names", Want::NonZero, TempDir d; zy_tag_t p = d.part();
               return all_nonzero({ZY_PART_rename(p, nullptr), ZY_PART_rename(p, ""), ZY_PART_rename(p, long_string())});),
    // Export and import.
    ZY_HOSTILE(ZY_PART_export, "bad names and objects", Want::NonZero, TempDir d; d.part(); zy_tag_t l = HOST_TEST_create_object(3, 0);
               return all_nonzero({ZY_PART_export(nullptr, 1, &l), ZY_PART_export("", 1, &l),
                                   ZY_PART_export(long_string(), 1, &l), ZY_PART_export(control_name(), 1, &l),
                                   ZY_PART_export(d.file("n.prt").c_str(), 1, nullptr),
                                   ZY_PART_export(d.file("n.prt").c_str(), -5, &l),
                                   ZY_PART_export(d.file("n.prt").c_str(), INT_MAX, &l)});),
    ZY_HOSTILE(ZY_PART_export, "bad tags", Want::NonZero, TempDir d; d.part(); std::string f = d.file("t.prt");
               return each_bad_tag([&](tag_t t) { return ZY_PART_export(f.c_str(), 1, &t); });),
    ZY_HOSTILE(ZY_PART_export_with_options, "null options and bad modes", Want::NonZero, TempDir d; d.part();
               zy_tag_t l = HOST_TEST_create_object(3, 0); std::string f = d.file("o.prt");
               ZY_PART_export_options_s bad1{1, INT_MIN, 0}, bad2{1, 0, INT_MAX};
               return all_nonzero({ZY_PART_export_with_options(f.c_str(), 1, &l, nullptr),
                                   ZY_PART_export_with_options(f.c_str(), 1, &l, &bad1),
                                   ZY_PART_export_with_options(f.c_str(), 1, &l, &bad2)});),
    ZY_HOSTILE(ZY_PART_import, "null pointers and bad values", Want::NonZero, TempDir d; d.part();
               ZY_PART_import_modes_s m{}; double csys[6] = {1, 0, 0, 0, 1, 0}, nan_csys[6] = {NAN, 0, 0, 0, 1, 0};
               double pt[3] = {0, 0, 0}; zy_tag_t g = NULL_TAG; const char* f = "/tmp/zy_never_written.prt";
               return all_nonzero({ZY_PART_import(nullptr, &m, csys, pt, 1, &g), ZY_PART_import(f, nullptr, csys, pt, 1, &g),
                                   ZY_PART_import(f, &m, nullptr, pt, 1, &g), ZY_PART_import(f, &m, csys, nullptr, 1, &g),
                                   ZY_PART_import(f, &m, csys, pt, 1, nullptr), ZY_PART_import(f, &m, nan_csys, pt, 1, &g),
                                   ZY_PART_import(long_string(), &m, csys, pt, 1, &g),
                                   ZY_PART_import(control_name(), &m, csys, pt, 1, &g),
                                   ZY_PART_import(d.file("p.prt").c_str(), &m, csys, pt, NAN, &g),
                                   ZY_PART_import(d.file("p.prt").c_str(), &m, csys, pt, -1, &g)});),
    ZY_HOSTILE(ZY_PART_import_xt_hidden, "null outputs and bad names", Want::NonZero, TempDir d; d.part();
               int n = 0; zy_tag_t* b = nullptr; std::string f = d.write("x.brep", "junk");
               return all_nonzero({ZY_PART_import_xt_hidden(f.c_str(), nullptr, &b),
                                   ZY_PART_import_xt_hidden(f.c_str(), &n, nullptr),
                                   ZY_PART_import_xt_hidden(nullptr, &n, &b), ZY_PART_import_xt_hidden("", &n, &b),
                                   ZY_PART_import_xt_hidden(long_string(), &n, &b),
                                   ZY_PART_import_xt_hidden(control_name(), &n, &b),
                                   ZY_PART_import_xt_hidden(f.c_str(), &n, &b), ZY_PART_import_xt_hidden("/", &n, &b)});),
    ZY_HOSTILE(ZY_PART_import_verdex, "null outputs and bad names", Want::NonZero, TempDir d; d.part();
               int n = 0; int* v = nullptr; std::string f = d.write("x.xml", "<verdex version='1'><");
               return all_nonzero({ZY_PART_import_verdex(f.c_str(), nullptr, &v),
                                   ZY_PART_import_verdex(f.c_str(), &n, nullptr),
                                   ZY_PART_import_verdex(nullptr, &n, &v), ZY_PART_import_verdex("", &n, &v),
                                   ZY_PART_import_verdex(long_string(), &n, &v),
                                   ZY_PART_import_verdex(control_name(), &n, &v),
                                   ZY_PART_import_verdex(f.c_str(), &n, &v), ZY_PART_import_verdex("/", &n, &v)});),
    // Part events.
    ZY_HOSTILE(ZY_add_callback_function, "bad reasons and nulls", Want::NonZero, ZY_registered_fn_p_t h = nullptr;
               auto fn = [](int, const zy_tag_t*, void*) {};
               return all_nonzero({ZY_add_callback_function(8, fn, nullptr, &h), ZY_add_callback_function(-1, fn, nullptr, &h),
                                   ZY_add_callback_function(INT_MIN, fn, nullptr, &h), ZY_add_callback_function(0, nullptr, nullptr, &h),
                                   ZY_add_callback_function(0, fn, nullptr, nullptr)});),
    ZY_HOSTILE(ZY_add_callback_function, "registered and removed", Want::Any, ZY_registered_fn_p_t h = nullptr;
               int r = ZY_add_callback_function(7, [](int, const zy_tag_t*, void*) {}, nullptr, &h);
               if (r == 0) { EXPECT_EQ(0, ZY_remove_callback_function(h)); } return r;),
    ZY_HOSTILE(ZY_remove_callback_function, "null, foreign and removed handles", Want::NonZero, int foreign[8] = {3};
               ZY_registered_fn_p_t h = nullptr; ZY_add_callback_function(2, [](int, const zy_tag_t*, void*) {}, nullptr, &h);
               if (h) ZY_remove_callback_function(h);
               return all_nonzero({ZY_remove_callback_function(nullptr),
                                   ZY_remove_callback_function(reinterpret_cast<ZY_registered_fn_p_t>(foreign)),
                                   ZY_remove_callback_function(h ? h : reinterpret_cast<ZY_registered_fn_p_t>(1))});),

    // Tag handles and tag events.
    ZY_HOSTILE(ZY_TAG_ask_handle_of_tag, "dead and foreign tags", Want::Zero, int r = 0;
               for (tag_t t : bad_tags()) { char* h = ZY_TAG_ask_handle_of_tag(t); if (h) r = 1; ::ZY_free(h); } return r;),
    ZY_HOSTILE(ZY_TAG_ask_tag_of_handle, "malformed handles", Want::Zero, int r = 0;
               for (const char* h : {static_cast<const char*>(nullptr), "", "01:", long_string(), "01:00000001:00000001:",
                                     "ff:ffffffff:ffffffff:/nowhere"}) r |= ZY_TAG_ask_tag_of_handle(h) != NULL_TAG;
               return r;),
    ZY_HOSTILE(ZY_TAG_ask_new_tag_of_entity, "any number", Want::Zero,
               return (ZY_TAG_ask_new_tag_of_entity(0) | ZY_TAG_ask_new_tag_of_entity(0xffffffffu) |
                       ZY_TAG_ask_new_tag_of_entity(kUnknownTag)) != NULL_TAG;),
    ZY_HOSTILE(ZY_TAG_compose_handle, "nulls, short and unknown file data", Want::NonZero, char* h = nullptr;
               int r = all_nonzero({ZY_TAG_compose_handle(nullptr, 1, 1, &h), ZY_TAG_compose_handle("F", 1, 1, &h),
                                    ZY_TAG_compose_handle("", 1, 1, &h), ZY_TAG_compose_handle("FS", 1, 1, nullptr),
                                    ZY_TAG_compose_handle("??x", 1, 1, &h)});
               EXPECT_EQ(nullptr, h); return r;),
    ZY_HOSTILE(ZY_TAG_compose_handle, "long file data", Want::Zero, char* h = nullptr;
               int r = ZY_TAG_compose_handle((std::string("FS") + long_string()).c_str(), 1, 1, &h); ::ZY_free(h); return r;),
    ZY_HOSTILE(ZY_TAG_decompose_handle, "nulls and malformed", Want::NonZero, char* d = nullptr; unsigned a = 0, b = 0;
               int r = null_each(ZY_TAG_decompose_handle, "01:00000001:00000001:/x", &d, &a, &b);
               for (const char* h : {"", "01", long_string(), "0g:00000001:00000001:x"}) r &= ZY_TAG_decompose_handle(h, &d, &a, &b) != 0;
               EXPECT_EQ(nullptr, d); return r;),
    ZY_HOSTILE(ZY_TAG_register_event_cb, "nulls", Want::NonZero, int id = 0;
               return all_nonzero({ZY_TAG_register_event_cb(nullptr, nullptr, &id),
                                   ZY_TAG_register_event_cb([](ZY_TAG_event_t, zy_tag_t, void*) {}, nullptr, nullptr)});),
    ZY_HOSTILE(ZY_TAG_register_event_cb, "registered and removed", Want::Any, int id = 0;
               int r = ZY_TAG_register_event_cb([](ZY_TAG_event_t, zy_tag_t, void*) {}, nullptr, &id);
               if (r == 0) { EXPECT_EQ(0, ZY_TAG_unregister_event_cb(id)); } return r;),
    ZY_HOSTILE(ZY_TAG_unregister_event_cb, "ids never given", Want::NonZero,
               return all_nonzero({ZY_TAG_unregister_event_cb(0), ZY_TAG_unregister_event_cb(-1),
                                   ZY_TAG_unregister_event_cb(INT_MAX), ZY_TAG_unregister_event_cb(INT_MIN)});),

    // User libraries and legacy programs.
    ZY_HOSTILE(ZY_load_library, "nulls, long names, directories and text", Want::NonZero, TempDir d; void (*f)(void) = nullptr;
               std::string text = d.write("t.so", "text"); std::string n300(300, 'l');
               int r = null_each(ZY_load_library, "libm.so.6", "cos", &f);
               return r & all_nonzero({ZY_load_library("", "cos", &f), ZY_load_library("x", "", &f),
                                       ZY_load_library(n300.c_str(), "cos", &f), ZY_load_library(long_string(), "cos", &f),
                                       ZY_load_library(d.path().c_str(), "cos", &f), ZY_load_library(text.c_str(), "cos", &f),
                                       ZY_load_library(control_name(), "cos", &f)});),
    ZY_HOSTILE(ZY_unload_library, "nulls and names never loaded", Want::Any,
               int r = all_nonzero({ZY_unload_library(nullptr), ZY_unload_library(""), ZY_unload_library(long_string())});
               ZY_unload_library("/tmp/never_loaded_by_zy.so"); return r ? 1 : 0;),
    ZY_HOSTILE(ZY_call_trel, "nulls, missing and foreign programs", Want::NonZero, TempDir d;
               std::string text = d.write("t.so", "text");
               return all_nonzero({ZY_call_trel(nullptr, 0, nullptr), ZY_call_trel("", -1, nullptr),
                                   ZY_call_trel(long_string(), INT_MAX, nullptr), ZY_call_trel(text.c_str(), 0, nullptr),
                                   ZY_call_trel(d.path().c_str(), 0, nullptr)});),

    // Listing window and the legacy print routines.
    ZY_HOSTILE(ZY_UI_open_listing_window, "any state", Want::Zero, HOST_TEST_set_display(1);
               return ZY_UI_open_listing_window() | ZY_UI_open_listing_window();),
    ZY_HOSTILE(ZY_UI_close_listing_window, "not open", Want::Zero, return ZY_UI_close_listing_window();),
    ZY_HOSTILE(ZY_UI_exit_listing_window, "not open", Want::Zero, return ZY_UI_exit_listing_window();),
    ZY_HOSTILE(ZY_UI_is_listing_window_open, "null out", Want::NonZero, return ZY_UI_is_listing_window_open(nullptr);),
    ZY_HOSTILE(ZY_UI_write_listing_window, "null and long text, closed", Want::NonZero,
               return all_nonzero({ZY_UI_write_listing_window(nullptr), ZY_UI_write_listing_window("%s%n%s")});),
    ZY_HOSTILE(ZY_UI_write_listing_window, "long and per-cent text, open", Want::Any, HOST_TEST_set_display(1);
               ZY_UI_open_listing_window(); ZY_UI_write_listing_window("%s%n%s%%"); return ZY_UI_write_listing_window(long_string());),
    ZY_HOSTILE(ZY_UI_save_listing_window, "bad names", Want::NonZero, TempDir d; HOST_TEST_set_display(1);
               int r = ZY_UI_save_listing_window("x"); ZY_UI_open_listing_window();
               return (r != 0) & all_nonzero({ZY_UI_save_listing_window(nullptr), ZY_UI_save_listing_window(""),
                                       ZY_UI_save_listing_window(long_string()), ZY_UI_save_listing_window(d.path().c_str()),
                                       ZY_UI_save_listing_window(control_name())});),
    ZY_HOSTILE(ZY_UI_add_to_class_sel, "any class", Want::NonZero,
               return all_nonzero({ZY_UI_add_to_class_sel(0), ZY_UI_add_to_class_sel(-1), ZY_UI_add_to_class_sel(INT_MAX)});),
    ZY_HOSTILE(zq4403, "null and per-cent lines", Want::NonZero, HOST_TEST_set_display(1);
               int r = zq4403(nullptr); ZY_UI_open_listing_window(); zq4403("%s%n%s"); zq4403(long_string()); return r;),
    ZY_HOSTILE(zq4404, "null and long labels", Want::NonZero, HOST_TEST_set_display(1);
               int r = zq4404(nullptr, INT_MIN); ZY_UI_open_listing_window(); zq4404("%s%n", INT_MAX); zq4404(long_string(), 1); return r;),
    ZY_HOSTILE(zq4406, "null labels and odd values", Want::NonZero, HOST_TEST_set_display(1);
               int r = zq4406(nullptr, 1.0); ZY_UI_open_listing_window(); zq4406("%s", NAN); zq4406(long_string(), -HUGE_VAL);
               zq4406("big", 1e308); return r;),
    ZY_HOSTILE(zy4401, "null status", Want::Any, zy4401(nullptr); int s = 0; HOST_TEST_set_display(1); zy4401(&s); return 0;),
    ZY_HOSTILE(zy4402, "any state", Want::Any, zy4402(); HOST_TEST_set_listing_device(8, "/nonexistent/dir/x.lis"); zy4402();
               return 0;),

    // Environment and session.
    ZY_HOSTILE(ZY_translate_variable, "nulls and long names", Want::Any, char* v = nullptr;
               EXPECT_NE(0, ZY_translate_variable("PATH", nullptr)); ZY_translate_variable(nullptr, &v);
               return ZY_translate_variable(long_string(), &v);),
    ZY_HOSTILE(ZY_set_variable, "bad names", Want::NonZero,
               return all_nonzero({ZY_set_variable(nullptr, "x"), ZY_set_variable("", "x"), ZY_set_variable("A=B", "x")});),
    ZY_HOSTILE(ZY_set_variable, "long value, restored by the reset", Want::Zero,
               return ZY_set_variable("ZY_HOSTILE_VARIABLE", long_string());),
    ZY_HOSTILE(ZY_get_customer_default, "nulls and unknown names", Want::NonZero, char* v = nullptr;
               int r = null_each(ZY_get_customer_default, "ZY_x", 0, &v);
               return r & (ZY_get_customer_default(long_string(), INT_MIN, &v) != 0);),
    ZY_HOSTILE(ZY_get_release, "null out", Want::NonZero, return ZY_get_release(nullptr);),
    ZY_HOSTILE(ZY_ask_application_module, "null out", Want::NonZero, return ZY_ask_application_module(nullptr);),
    ZY_HOSTILE(ZY_ask_syslog_filename, "null out", Want::NonZero, return ZY_ask_syslog_filename(nullptr);),
    ZY_HOSTILE(zy3192, "null out", Want::Any, zy3192(nullptr); return 0;),
    ZY_HOSTILE(ZY_is_qvmanager_active, "null out", Want::NonZero, return ZY_is_qvmanager_active(nullptr);),
    ZY_HOSTILE(ZY_MISC_set_program_name, "null and long names", Want::Any, ZY_MISC_set_program_name(nullptr);
               ZY_MISC_set_program_name(long_string()); return 0;),

    // Abort.
    ZY_HOSTILE(ZY_ABORT_ask_flag_status, "null out", Want::NonZero, return ZY_ABORT_ask_flag_status(nullptr);),
    ZY_HOSTILE(ZY_ABORT_clear_abort, "any state", Want::Any, return ZY_ABORT_clear_abort();),
    ZY_HOSTILE(ZY_ABORT_disable_abort, "many times", Want::Any, int r = 0; for (int i = 0; i < 100; ++i) r |= ZY_ABORT_disable_abort();
               return r;),
    ZY_HOSTILE(ZY_ABORT_enable_abort, "more than disabled", Want::Any, int r = 0; for (int i = 0; i < 100; ++i) r |= ZY_ABORT_enable_abort();
               return r;),

    // Web pages.
    ZY_HOSTILE(ZY_WEB_author_html, "nulls, long names, missing files", Want::NonZero, TempDir d; d.part();
               std::string t = d.write("t.tmpl", "{{part name}}"); std::string n300(300, 'w');
               return all_nonzero({ZY_WEB_author_html(nullptr, "o.html", 0), ZY_WEB_author_html(t.c_str(), nullptr, 0),
                                   ZY_WEB_author_html("", "", 0), ZY_WEB_author_html(n300.c_str(), "o.html", 0),
                                   ZY_WEB_author_html(t.c_str(), n300.c_str(), 0),
                                   ZY_WEB_author_html(d.file("none.tmpl").c_str(), d.file("o.html").c_str(), 0),
                                   ZY_WEB_author_html(t.c_str(), d.file("no/dir/o.html").c_str(), 0),
                                   ZY_WEB_author_html(t.c_str(), d.file("o.html").c_str(), INT_MIN),
                                   ZY_WEB_author_html(d.path().c_str(), d.file("o.html").c_str(), 0)});),
    ZY_HOSTILE(ZY_WEB_write_to_file, "nulls and bad names", Want::NonZero, TempDir d; d.part();
               return all_nonzero({ZY_WEB_write_to_file(nullptr), ZY_WEB_write_to_file(""), ZY_WEB_write_to_file(long_string()),
                                   ZY_WEB_write_to_file(d.path().c_str()), ZY_WEB_write_to_file(d.file("no/dir/x.html").c_str())});),

    // Search-path lists: unknown handles, null pointers, odd counts.
    ZY_HOSTILE(ZY_DIRPATH_create_from_env, "nulls", Want::NonZero, ZY_DIRPATH_id_t l = 0;
               return all_nonzero({ZY_DIRPATH_create_from_env(nullptr, &l), ZY_DIRPATH_create_from_env("PATH", nullptr)});),
    ZY_HOSTILE(ZY_DIRPATH_create_from_dirs, "nulls and bad counts", Want::NonZero, ZY_DIRPATH_id_t l = 0;
               char* dirs[] = {nullptr}; char* one[] = {const_cast<char*>("/tmp")};
               return all_nonzero({ZY_DIRPATH_create_from_dirs(1, nullptr, &l), ZY_DIRPATH_create_from_dirs(1, dirs, &l),
                                   ZY_DIRPATH_create_from_dirs(-1, one, &l), ZY_DIRPATH_create_from_dirs(1, one, nullptr)});),
    ZY_HOSTILE(ZY_DIRPATH_append, "unknown lists", Want::NonZero,
               return all_nonzero({ZY_DIRPATH_append(0, 0), ZY_DIRPATH_append(12345, 1), ZY_DIRPATH_append(0xffffffffu, 0)});),
    ZY_HOSTILE(ZY_DIRPATH_append_from_env, "unknown lists and null names", Want::NonZero, ZY_DIRPATH_id_t l = 0;
               ZY_DIRPATH_create_from_env("PATH", &l);
               return all_nonzero({ZY_DIRPATH_append_from_env(12345, "PATH"), ZY_DIRPATH_append_from_env(l ? l : 9, nullptr)});),
    ZY_HOSTILE(ZY_DIRPATH_append_from_dirs, "unknown lists and bad arrays", Want::NonZero, ZY_DIRPATH_id_t l = 0;
               ZY_DIRPATH_create_from_env("PATH", &l); char* dirs[] = {nullptr};
               return all_nonzero({ZY_DIRPATH_append_from_dirs(12345, 0, nullptr), ZY_DIRPATH_append_from_dirs(l ? l : 9, 1, nullptr),
                                   ZY_DIRPATH_append_from_dirs(l ? l : 9, 1, dirs), ZY_DIRPATH_append_from_dirs(l ? l : 9, INT_MIN, dirs)});),
    ZY_HOSTILE(ZY_DIRPATH_ask_dirs, "unknown lists and nulls", Want::NonZero, ZY_DIRPATH_id_t l = 0; int n = 0; char** d = nullptr;
               ZY_DIRPATH_create_from_env("PATH", &l);
               return all_nonzero({ZY_DIRPATH_ask_dirs(12345, &n, &d), ZY_DIRPATH_ask_dirs(l ? l : 9, nullptr, &d),
                                   ZY_DIRPATH_ask_dirs(l ? l : 9, &n, nullptr)});),
    ZY_HOSTILE(ZY_DIRPATH_ask_dir_count, "unknown list", Want::NonZero, return ZY_DIRPATH_ask_dir_count(12345);),
    ZY_HOSTILE(ZY_DIRPATH_ask_dir_index, "unknown list", Want::NonZero, return ZY_DIRPATH_ask_dir_index(12345) == -1 ? 0 : 1;),
    ZY_HOSTILE(ZY_DIRPATH_ask_nth_dir, "unknown lists, bad indexes, null out", Want::NonZero, ZY_DIRPATH_id_t l = 0; char* d = nullptr;
               ZY_DIRPATH_create_from_env("PATH", &l);
               return all_nonzero({ZY_DIRPATH_ask_nth_dir(12345, 0, &d), ZY_DIRPATH_ask_nth_dir(l ? l : 9, -1, &d),
                                   ZY_DIRPATH_ask_nth_dir(l ? l : 9, INT_MAX, &d), ZY_DIRPATH_ask_nth_dir(l ? l : 9, 0, nullptr)});),
    ZY_HOSTILE(ZY_DIRPATH_find_file, "unknown lists, bad names, null out", Want::NonZero, ZY_DIRPATH_id_t l = 0; char* p = nullptr;
               ZY_DIRPATH_create_from_env("PATH", &l); ZY_DIRPATH_id_t g = l ? l : 9;
               int r = all_nonzero({ZY_DIRPATH_find_file(12345, "sh", &p), ZY_DIRPATH_find_file(g, nullptr, &p),
                                    ZY_DIRPATH_find_file(g, "", &p), ZY_DIRPATH_find_file(g, "../x", &p),
                                    ZY_DIRPATH_find_file(g, long_string(), &p), ZY_DIRPATH_find_file(g, "sh", nullptr)});
               EXPECT_EQ(nullptr, p); return r;),
    ZY_HOSTILE(ZY_DIRPATH_start_dir_iteration, "unknown list", Want::NonZero, return ZY_DIRPATH_start_dir_iteration(12345);),
    ZY_HOSTILE(ZY_DIRPATH_ask_next_dir, "unknown lists and null out", Want::NonZero, char* d = nullptr; ZY_DIRPATH_id_t l = 0;
               ZY_DIRPATH_create_from_env("PATH", &l);
               return all_nonzero({ZY_DIRPATH_ask_next_dir(12345, &d), ZY_DIRPATH_ask_next_dir(l ? l : 9, nullptr)});),
    ZY_HOSTILE(ZY_DIRPATH_ask_prev_dir, "unknown lists and null out", Want::NonZero, char* d = nullptr; ZY_DIRPATH_id_t l = 0;
               ZY_DIRPATH_create_from_env("PATH", &l);
               return all_nonzero({ZY_DIRPATH_ask_prev_dir(12345, &d), ZY_DIRPATH_ask_prev_dir(l ? l : 9, nullptr),
                                   ZY_DIRPATH_ask_prev_dir(l ? l : 9, &d)});),
    ZY_HOSTILE(ZY_DIRPATH_ask_curr_dir, "unknown lists and null out", Want::NonZero, char* d = nullptr; ZY_DIRPATH_id_t l = 0;
               ZY_DIRPATH_create_from_env("PATH", &l);
               return all_nonzero({ZY_DIRPATH_ask_curr_dir(12345, &d), ZY_DIRPATH_ask_curr_dir(l ? l : 9, nullptr),
                                   ZY_DIRPATH_ask_curr_dir(l ? l : 9, &d)});),

    // Object names and display properties.  Objects of any class: dead tags
    // and objects of a class without a type are refused.
    ZY_HOSTILE(ZY_OBJ_ask_name, "bad tags and null buffer", Want::NonZero, char n[31];
               int r = each_bad_tag([&](tag_t t) { return ZY_OBJ_ask_name(t, n); });
               return r & (ZY_OBJ_ask_name(HOST_TEST_create_object(3, 0), nullptr) != 0);),
    ZY_HOSTILE(ZY_OBJ_set_name, "bad tags, null and long names", Want::NonZero, tag_t o = HOST_TEST_create_object(3, 0);
               int r = each_bad_tag([&](tag_t t) { return ZY_OBJ_set_name(t, "n"); });
               return r & all_nonzero({ZY_OBJ_set_name(o, nullptr), ZY_OBJ_set_name(o, long_string())});),
    ZY_HOSTILE(ZY_OBJ_delete_name, "bad tags", Want::NonZero,
               return each_bad_tag([&](tag_t t) { return ZY_OBJ_delete_name(t); });),
    ZY_HOSTILE(ZY_OBJ_ask_name_origin, "bad tags and null out", Want::NonZero, double o[3];
               int r = each_bad_tag([&](tag_t t) { return ZY_OBJ_ask_name_origin(t, o); });
               return r & (ZY_OBJ_ask_name_origin(HOST_TEST_create_object(3, 0), nullptr) != 0);),
    ZY_HOSTILE(ZY_OBJ_set_name_origin, "bad tags and null origin", Want::NonZero, double o[3] = {1, 2, 3};
               int r = each_bad_tag([&](tag_t t) { return ZY_OBJ_set_name_origin(t, o); });
               return r & (ZY_OBJ_set_name_origin(HOST_TEST_create_object(3, 0), nullptr) != 0);),
    ZY_HOSTILE(ZY_OBJ_ask_display_properties, "bad tags and null record", Want::NonZero, ZY_OBJ_disp_props_t p;
               int r = each_bad_tag([&](tag_t t) { return ZY_OBJ_ask_display_properties(t, &p); });
               return r & (ZY_OBJ_ask_display_properties(HOST_TEST_create_object(3, 0), nullptr) != 0);),
    ZY_HOSTILE(ZY_OBJ_set_color, "bad tags and colours", Want::NonZero, tag_t o = HOST_TEST_create_object(3, 0);
               int r = each_bad_tag([&](tag_t t) { return ZY_OBJ_set_color(t, 5); });
               return r & all_nonzero({ZY_OBJ_set_color(o, INT_MIN), ZY_OBJ_set_color(o, INT_MAX), ZY_OBJ_set_color(o, 0)});),
    ZY_HOSTILE(ZY_OBJ_set_font, "bad tags and fonts", Want::NonZero, tag_t o = HOST_TEST_create_object(3, 0);
               int r = each_bad_tag([&](tag_t t) { return ZY_OBJ_set_font(t, 1); });
               return r & all_nonzero({ZY_OBJ_set_font(o, INT_MIN), ZY_OBJ_set_font(o, 8)});),
    ZY_HOSTILE(ZY_OBJ_set_line_width, "bad tags and widths", Want::NonZero, tag_t o = HOST_TEST_create_object(3, 0);
               int r = each_bad_tag([&](tag_t t) { return ZY_OBJ_set_line_width(t, 1); });
               return r & all_nonzero({ZY_OBJ_set_line_width(o, INT_MIN), ZY_OBJ_set_line_width(o, 3)});),
    ZY_HOSTILE(ZY_OBJ_set_layer, "bad tags and layers", Want::NonZero, tag_t o = HOST_TEST_create_object(3, 0);
               int r = each_bad_tag([&](tag_t t) { return ZY_OBJ_set_layer(t, 5); }, dead_tags());
               return r & all_nonzero({ZY_OBJ_set_layer(o, INT_MIN), ZY_OBJ_set_layer(o, 257), ZY_OBJ_set_layer(o, INT_MAX)});),
    ZY_HOSTILE(ZY_OBJ_set_layer_allow_hidden, "bad tags and layers", Want::NonZero, tag_t o = HOST_TEST_create_object(3, 0);
               int r = each_bad_tag([&](tag_t t) { return ZY_OBJ_set_layer_allow_hidden(t, 5); }, dead_tags());
               return r & all_nonzero({ZY_OBJ_set_layer_allow_hidden(o, -1), ZY_OBJ_set_layer_allow_hidden(o, 272)});),
    ZY_HOSTILE(ZY_OBJ_set_blank_status, "bad tags and statuses", Want::NonZero, tag_t o = HOST_TEST_create_object(3, 0);
               int r = each_bad_tag([&](tag_t t) { return ZY_OBJ_set_blank_status(t, 1); });
               return r & all_nonzero({ZY_OBJ_set_blank_status(o, 2), ZY_OBJ_set_blank_status(o, INT_MIN)});),
    ZY_HOSTILE(ZY_OBJ_reverse_blank_all, "no displayed part", Want::Zero, return ZY_OBJ_reverse_blank_all();),
    ZY_HOSTILE(ZY_OBJ_ask_partially_shaded, "bad tags and null out", Want::NonZero, bool b = false;
               int r = each_bad_tag([&](tag_t t) { return ZY_OBJ_ask_partially_shaded(t, &b); });
               return r & (ZY_OBJ_ask_partially_shaded(HOST_TEST_create_object(70, 2), nullptr) != 0);),
    ZY_HOSTILE(ZY_OBJ_set_partially_shaded, "bad tags", Want::NonZero,
               return each_bad_tag([&](tag_t t) { return ZY_OBJ_set_partially_shaded(t, true); });),
    ZY_HOSTILE(ZY_OBJ_ask_face_analysis, "bad tags and null out", Want::NonZero, bool b = false;
               int r = each_bad_tag([&](tag_t t) { return ZY_OBJ_ask_face_analysis(t, &b); });
               return r & (ZY_OBJ_ask_face_analysis(HOST_TEST_create_object(70, 2), nullptr) != 0);),
    ZY_HOSTILE(ZY_OBJ_set_face_analysis, "bad tags", Want::NonZero,
               return each_bad_tag([&](tag_t t) { return ZY_OBJ_set_face_analysis(t, true); });),
    ZY_HOSTILE(ZY_OBJ_ask_translucency, "bad tags and null out", Want::NonZero, int v = 0;
               int r = each_bad_tag([&](tag_t t) { return ZY_OBJ_ask_translucency(t, &v); });
               return r & (ZY_OBJ_ask_translucency(HOST_TEST_create_object(70, 0), nullptr) != 0);),
    ZY_HOSTILE(ZY_OBJ_set_translucency, "bad tags and values", Want::NonZero, tag_t o = HOST_TEST_create_object(70, 0);
               int r = each_bad_tag([&](tag_t t) { return ZY_OBJ_set_translucency(t, 5); });
               return r & all_nonzero({ZY_OBJ_set_translucency(o, -1), ZY_OBJ_set_translucency(o, INT_MAX)});),
    ZY_HOSTILE(zq5027, "bad tags and null pointers", Want::NonZero, char n[31]; int len = 5;
               int r = each_bad_tag([&](tag_t t) { return zq5027(t, n, &len); });
               tag_t o = HOST_TEST_create_object(3, 0); ZY_OBJ_set_name(o, "n");
               return r & (zq5027(o, nullptr, &len) != 0) & (zq5027(o, n, nullptr) == 0 || !ZY_is_initialized());),
    ZY_HOSTILE(zq5029, "bad tags and names", Want::NonZero,
               int r = each_bad_tag([&](tag_t t) { return zq5029(t, "n"); });
               return r & (zq5029(HOST_TEST_create_object(3, 0), long_string()) != 0);),
    ZY_HOSTILE(ZY_DISP_ask_closest_color_in_displayed_part, "names and null out", Want::NonZero, int c = 0;
               return all_nonzero({ZY_DISP_ask_closest_color_in_displayed_part(INT_MIN, &c),
                                   ZY_DISP_ask_closest_color_in_displayed_part(427, &c),
                                   ZY_DISP_ask_closest_color_in_displayed_part(0, nullptr)});),

    // Display switch, regeneration, highlighting, drawing display.
    ZY_HOSTILE(ZY_DISP_ask_display, "null out", Want::NonZero, return ZY_DISP_ask_display(nullptr);),
    ZY_HOSTILE(ZY_DISP_set_display, "values", Want::NonZero,
               return all_nonzero({ZY_DISP_set_display(2), ZY_DISP_set_display(-1), ZY_DISP_set_display(INT_MIN)});),
    ZY_HOSTILE(ZY_DISP_regenerate_view, "bad tags and a line", Want::NonZero, TempDir d; d.part();
               int r = each_bad_tag([&](tag_t t) { return ZY_DISP_regenerate_view(t); });
               return r & (ZY_DISP_regenerate_view(HOST_TEST_create_object(3, 0)) != 0);),
    ZY_HOSTILE(ZY_DISP_set_highlight, "dead tags", Want::NonZero, TempDir d; d.part();
               return each_bad_tag([&](tag_t t) { return ZY_DISP_set_highlight(t, 1); }, dead_tags()) &
                      each_bad_tag([&](tag_t t) { return ZY_DISP_set_highlight(t, INT_MIN); }, dead_tags());),
    ZY_HOSTILE(ZY_DISP_ask_drawing_display, "null record", Want::NonZero,
               return ZY_DISP_ask_drawing_display(nullptr);),
    ZY_HOSTILE(ZY_DISP_set_drawing_display, "null record and colours", Want::NonZero, TempDir d; d.part();
               ZY_DISP_drawing_display_t s{}; s.drawing_system_color = 1; s.drawing_preselection_color = 1;
               s.drawing_foreground_color = -1; s.drawing_background_color = INT_MAX;
               return all_nonzero({ZY_DISP_set_drawing_display(nullptr), ZY_DISP_set_drawing_display(&s)});),

    // Temporary graphics.
    ZY_HOSTILE(ZY_DISP_display_temporary_point, "views, options, points, properties, markers", Want::NonZero,
               TempDir d; d.part(); ZY_OBJ_display_properties_t p{}; p.color = INT_MIN;
               const double nan3[3] = {NAN, NAN, NAN}, ok[3] = {0, 0, 0}; ZY_OBJ_display_properties_t good{};
               int r = each_bad_tag([&](tag_t t) { return ZY_DISP_display_temporary_point(t, 0, ok, &good, 1); });
               return r & all_nonzero({ZY_DISP_display_temporary_point(0, INT_MIN, ok, &good, 1),
                                       ZY_DISP_display_temporary_point(0, 1, nan3, &good, 1),
                                       ZY_DISP_display_temporary_point(0, 1, nullptr, &good, 1),
                                       ZY_DISP_display_temporary_point(0, 1, ok, &p, 1),
                                       ZY_DISP_display_temporary_point(0, 1, ok, nullptr, 1),
                                       ZY_DISP_display_temporary_point(0, 1, ok, &good, INT_MAX)});),
    ZY_HOSTILE(ZY_DISP_display_temporary_line, "views, points, properties", Want::NonZero, TempDir d; d.part();
               ZY_OBJ_display_properties_t good{}; const double inf3[3] = {INFINITY, 0, 0}, ok[3] = {0, 0, 0};
               ZY_OBJ_display_properties_t bad{}; bad.line_width = INT_MIN;
               int r = each_bad_tag([&](tag_t t) { return ZY_DISP_display_temporary_line(t, 0, ok, ok, &good); });
               return r & all_nonzero({ZY_DISP_display_temporary_line(0, 1, inf3, ok, &good),
                                       ZY_DISP_display_temporary_line(0, 1, ok, nullptr, &good),
                                       ZY_DISP_display_temporary_line(0, 1, ok, ok, &bad),
                                       ZY_DISP_display_temporary_line(0, 1, ok, ok, nullptr)});),
    ZY_HOSTILE(ZY_DISP_display_temporary_arc, "matrices, angles, radii", Want::NonZero, TempDir d; d.part();
               ZY_OBJ_display_properties_t good{}; const double ok[3] = {0, 0, 0};
               const double id[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, nan9[9] = {NAN, 0, 0, 0, 1, 0, 0, 0, 1};
               return all_nonzero({ZY_DISP_display_temporary_arc(0, 1, nullptr, 0, 1, ok, 1, &good),
                                   ZY_DISP_display_temporary_arc(0, 1, nan9, 0, 1, ok, 1, &good),
                                   ZY_DISP_display_temporary_arc(0, 1, id, -INFINITY, INFINITY, ok, 1, &good),
                                   ZY_DISP_display_temporary_arc(0, 1, id, 0, NAN, ok, 1, &good),
                                   ZY_DISP_display_temporary_arc(0, 1, id, 0, 1, nullptr, 1, &good),
                                   ZY_DISP_display_temporary_arc(0, 1, id, 0, 1, ok, -DBL_MAX, &good),
                                   ZY_DISP_display_temporary_arc(0, 1, id, 0, 1, ok, NAN, &good),
                                   ZY_DISP_display_temporary_arc(0, 1, id, 0, 1, ok, 1, nullptr)});),
    ZY_HOSTILE(ZY_DISP_display_temporary_text, "texts, positions, references", Want::NonZero, TempDir d; d.part();
               ZY_OBJ_display_properties_t good{}; const double ok[3] = {0, 0, 0}, nan3[3] = {NAN, 0, 0};
               std::string many(200, '\n'); for (int i = 0; i < 100; ++i) many += "x\n";
               return all_nonzero({ZY_DISP_display_temporary_text(0, 1, nullptr, ok, 0, &good, 1, 1),
                                   ZY_DISP_display_temporary_text(0, 1, "t", nan3, 0, &good, 1, 1),
                                   ZY_DISP_display_temporary_text(0, 1, "t", ok, INT_MIN, &good, 1, 1),
                                   ZY_DISP_display_temporary_text(0, 1, "t", ok, 0, nullptr, 1, 1),
                                   ZY_DISP_display_temporary_text(0, 1, long_string(), ok, 0, &good, 1, 0),
                                   ZY_DISP_display_temporary_text(0, 1, many.c_str(), ok, 0, &good, 1, 0),
                                   ZY_DISP_display_temporary_text(0, INT_MAX, "t", ok, 0, &good, 1, 1)});),

    // Immediate graphics: no context is live outside a display method.
    ZY_HOSTILE(ZY_DISP_display_arc, "dead contexts", Want::NonZero, int ctx = 0;
               const double m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, c[3] = {0, 0, 0};
               return all_nonzero({ZY_DISP_display_arc(m, 0, 1, c, 1, &ctx), ZY_DISP_display_arc(m, 0, 1, c, 1, nullptr),
                                   ZY_DISP_display_arc(nullptr, NAN, 1, nullptr, NAN, &ctx)});),
    ZY_HOSTILE(ZY_DISP_display_circle, "dead contexts", Want::NonZero, int ctx = 0; const double c[3] = {0, 0, 0};
               return all_nonzero({ZY_DISP_display_circle(nullptr, c, 1, true, &ctx),
                                   ZY_DISP_display_circle(nullptr, nullptr, -1, false, nullptr)});),
    ZY_HOSTILE(ZY_DISP_display_points, "dead contexts", Want::NonZero, int ctx = 0; const double p[3] = {0, 0, 0};
               return all_nonzero({ZY_DISP_display_points(p, 1, ZY_DISP_POINT, &ctx),
                                   ZY_DISP_display_points(nullptr, INT_MAX, ZY_DISP_POINT, nullptr)});),
    ZY_HOSTILE(ZY_DISP_display_polyline, "dead contexts", Want::NonZero, int ctx = 0; const double p[6] = {};
               return all_nonzero({ZY_DISP_display_polyline(p, 2, &ctx), ZY_DISP_display_polyline(nullptr, -1, nullptr)});),
    ZY_HOSTILE(ZY_DISP_display_polygon, "dead contexts", Want::NonZero, int ctx = 0; const double p[9] = {};
               return all_nonzero({ZY_DISP_display_polygon(p, 3, true, &ctx),
                                   ZY_DISP_display_polygon(nullptr, INT_MIN, false, nullptr)});),
    ZY_HOSTILE(ZY_DISP_display_text, "dead contexts", Want::NonZero, int ctx = 0; const double p[3] = {};
               return all_nonzero({ZY_DISP_display_text("t", p, ZY_DISP_TEXT_TOP_LEFT, &ctx),
                                   ZY_DISP_display_text(nullptr, nullptr, ZY_DISP_TEXT_TOP_LEFT, nullptr)});),
    ZY_HOSTILE(ZY_DISP_display_facets, "dead contexts", Want::NonZero, int ctx = 0; ZY_DISP_facet_t f{};
               return all_nonzero({ZY_DISP_display_facets(&f, 1, 0, ZY_DISP_FACETS, &ctx),
                                   ZY_DISP_display_facets(nullptr, -1, 0, ZY_DISP_FACETS, nullptr)});),
    ZY_HOSTILE(ZY_DISP_ask_display_context, "dead contexts and null record", Want::NonZero, TempDir d; d.part();
               int ctx = 0; ZY_DISP_display_context_t c{};
               return all_nonzero({ZY_DISP_ask_display_context(&ctx, &c), ZY_DISP_ask_display_context(nullptr, &c),
                                   ZY_DISP_ask_display_context(&ctx, nullptr)});),

    // Materials and textures.
    ZY_HOSTILE(ZY_DISP_ask_material, "bad tags, a line, null outs", Want::NonZero, TempDir d; d.part();
               zy_tag_t m = 0; char name[ZY_DISP_MATERIAL_NAME_MAX + 1];
               int r = each_bad_tag([&](tag_t t) { return ZY_DISP_ask_material(t, &m, name); });
               return r & all_nonzero({ZY_DISP_ask_material(HOST_TEST_create_object(3, 0), &m, name),
                                       ZY_DISP_ask_material(0, nullptr, nullptr)});),
    ZY_HOSTILE(ZY_DISP_assign_material, "bad tags both ways", Want::NonZero, TempDir d; d.part();
               zy_tag_t steel = HOST_TEST_select_palette_material(1, "Steel");
               zy_tag_t point = HOST_TEST_create_object(2, 0);
               return each_bad_tag([&](tag_t t) { return ZY_DISP_assign_material(t, point); }) &
                      each_bad_tag([&](tag_t t) { return ZY_DISP_assign_material(steel, t); }, dead_tags()) &
                      all_nonzero({ZY_DISP_assign_material(steel, point)});),
    ZY_HOSTILE(ZY_DISP_copy_material, "bad tags, null outs", Want::NonZero, TempDir d; d.part();
               zy_tag_t m = 0; char name[ZY_DISP_MATERIAL_NAME_MAX + 1];
               zy_tag_t steel = HOST_TEST_select_palette_material(1, "Steel");
               return each_bad_tag([&](tag_t t) { return ZY_DISP_copy_material(t, &m, name); }) &
                      all_nonzero({ZY_DISP_copy_material(steel, nullptr, name),
                                   ZY_DISP_copy_material(steel, &m, nullptr)});),
    ZY_HOSTILE(ZY_DISP_delete_material, "bad tags", Want::NonZero, TempDir d; d.part();
               return each_bad_tag([&](tag_t t) { return ZY_DISP_delete_material(t); });),
    ZY_HOSTILE(ZY_DISP_ask_geometry_of_material, "bad tags, null outs", Want::NonZero, TempDir d; d.part();
               int n = 0; zy_tag_t* objects = nullptr;
               zy_tag_t steel = HOST_TEST_select_palette_material(1, "Steel");
               return each_bad_tag([&](tag_t t) { return ZY_DISP_ask_geometry_of_material(t, &n, &objects); }) &
                      all_nonzero({ZY_DISP_ask_geometry_of_material(steel, nullptr, &objects),
                                   ZY_DISP_ask_geometry_of_material(steel, &n, nullptr)});),
    ZY_HOSTILE(ZY_DISP_update_material_display_of_geometry, "null array", Want::NonZero, TempDir d; d.part();
               return all_nonzero({ZY_DISP_update_material_display_of_geometry(INT_MAX, nullptr),
                                   ZY_DISP_update_material_display_of_geometry(INT_MIN, nullptr)});),
    ZY_HOSTILE(ZY_DISP_ask_currently_selected_material, "nothing selected, null outs", Want::NonZero,
               TempDir d; d.part(); ZY_DISP_material_source_t s; zy_tag_t m = 0;
               char name[ZY_DISP_MATERIAL_NAME_MAX + 1];
               return all_nonzero({ZY_DISP_ask_currently_selected_material(&s, &m, name),
                                   ZY_DISP_ask_currently_selected_material(nullptr, nullptr, nullptr)});),
    ZY_HOSTILE(ZY_DISP_ask_work_part_material_lwa_user_area_data, "bad tags, names, null out", Want::NonZero,
               TempDir d; d.part(); const char* data = nullptr;
               zy_tag_t steel = HOST_TEST_select_palette_material(1, "Steel");
               int r = each_bad_tag(
                   [&](tag_t t) { return ZY_DISP_ask_work_part_material_lwa_user_area_data(t, "grade", &data); });
               return r & all_nonzero({ZY_DISP_ask_work_part_material_lwa_user_area_data(steel, long_string(), &data),
                                       ZY_DISP_ask_work_part_material_lwa_user_area_data(steel, nullptr, &data),
                                       ZY_DISP_ask_work_part_material_lwa_user_area_data(steel, "grade", nullptr),
                                       ZY_DISP_ask_work_part_material_lwa_user_area_data(steel, "", &data)});),
    ZY_HOSTILE(ZY_DISP_ask_library_material_lwa_user_area_data, "names, null out", Want::NonZero, TempDir d;
               d.part(); const char* data = nullptr;
               return all_nonzero({ZY_DISP_ask_library_material_lwa_user_area_data(nullptr, "grade", &data),
                                   ZY_DISP_ask_library_material_lwa_user_area_data("", "grade", &data),
                                   ZY_DISP_ask_library_material_lwa_user_area_data(long_string(), "grade", &data),
                                   ZY_DISP_ask_library_material_lwa_user_area_data("Steel", long_string(), &data),
                                   ZY_DISP_ask_library_material_lwa_user_area_data("Steel", control_name(), &data),
                                   ZY_DISP_ask_library_material_lwa_user_area_data("Steel", "grade", nullptr)});),
    ZY_HOSTILE(ZY_DISP_ask_texture_space_info, "bad tags, null outs", Want::NonZero, TempDir d; d.part();
               ZY_DISP_texture_space_info_t i{}; int has = 0;
               zy_tag_t steel = HOST_TEST_select_palette_material(1, "Steel");
               return each_bad_tag([&](tag_t t) { return ZY_DISP_ask_texture_space_info(t, &i, &has); }) &
                      all_nonzero({ZY_DISP_ask_texture_space_info(steel, nullptr, &has),
                                   ZY_DISP_ask_texture_space_info(steel, &i, nullptr)});),
    ZY_HOSTILE(ZY_DISP_set_texture_space_info, "bad tags, types, numbers", Want::NonZero, TempDir d; d.part();
               ZY_DISP_texture_space_info_t i{}; zy_tag_t alu = HOST_TEST_select_palette_material(1, "Brushed Aluminium");
               int r = each_bad_tag([&](tag_t t) { return ZY_DISP_set_texture_space_info(t, &i); });
               ZY_DISP_texture_space_info_t big = i, nan = i; big.texture_space_type = INT_MAX;
               nan.texture_space_parameters[14] = std::numeric_limits<double>::infinity();
               return r & all_nonzero({ZY_DISP_set_texture_space_info(alu, nullptr),
                                       ZY_DISP_set_texture_space_info(alu, &big),
                                       ZY_DISP_set_texture_space_info(alu, &nan)});),

    // Display settings.
    ZY_HOSTILE(ZY_DISP_set_work_plane_emphasis, "values", Want::NonZero,
               return all_nonzero({ZY_DISP_set_work_plane_emphasis(INT_MIN), ZY_DISP_set_work_plane_emphasis(2)});),
    ZY_HOSTILE(ZY_DISP_ask_work_plane_emphasis, "null out", Want::NonZero,
               return ZY_DISP_ask_work_plane_emphasis(nullptr);),
    ZY_HOSTILE(ZY_DISP_set_work_plane_dim_clr, "colours", Want::NonZero,
               return all_nonzero({ZY_DISP_set_work_plane_dim_clr(0), ZY_DISP_set_work_plane_dim_clr(INT_MAX)});),
    ZY_HOSTILE(ZY_DISP_set_name_display_status, "values", Want::NonZero, TempDir d; d.part();
               return ZY_DISP_set_name_display_status(INT_MIN);),
    ZY_HOSTILE(ZY_DISP_ask_name_view_status, "null out", Want::NonZero, TempDir d; d.part();
               return ZY_DISP_ask_name_view_status(nullptr);),
    ZY_HOSTILE(ZY_DISP_set_system_parameters, "null record and fields", Want::NonZero, TempDir d; d.part();
               ZY_DISP_system_parameters_t p{}; ZY_DISP_ask_system_parameters(&p); p.curve_tolerance = NAN;
               return all_nonzero({ZY_DISP_set_system_parameters(nullptr), ZY_DISP_set_system_parameters(&p)});),
    ZY_HOSTILE(ZY_DISP_ask_grid_parameters, "null record, contexts", Want::Zero,
               ZY_DISP_ask_grid_parameters(INT_MIN, nullptr); ZY_DISP_set_grid_parameters(INT_MAX, nullptr);
               ZY_DISP_activate_grid(INT_MIN); ZY_DISP_deactivate_grid(INT_MAX, true); return 0;),

    // The colour table.
    ZY_HOSTILE(ZY_DISP_ask_color_count, "null out", Want::NonZero, TempDir d; d.part();
               return ZY_DISP_ask_color_count(nullptr);),
    ZY_HOSTILE(ZY_DISP_ask_color, "numbers, models and null outs", Want::NonZero, TempDir d; d.part();
               char* n = nullptr; double c[3];
               return all_nonzero({ZY_DISP_ask_color(INT_MIN, 0, &n, c), ZY_DISP_ask_color(INT_MAX, 0, &n, c),
                                   ZY_DISP_ask_color(1, INT_MIN, &n, c), ZY_DISP_ask_color(1, 0, nullptr, c),
                                   ZY_DISP_ask_color(1, 0, &n, nullptr)});),
    ZY_HOSTILE(ZY_DISP_set_color, "numbers, names and components", Want::NonZero, TempDir d; d.part();
               const double ok[3] = {0.5, 0.5, 0.5}; const double bad[3] = {NAN, -INFINITY, 1e308};
               return all_nonzero({ZY_DISP_set_color(INT_MIN, 0, "x", ok), ZY_DISP_set_color(217, 0, "x", ok),
                                   ZY_DISP_set_color(1, 0, long_string(), ok), ZY_DISP_set_color(1, 0, nullptr, ok),
                                   ZY_DISP_set_color(1, 0, "x", bad), ZY_DISP_set_color(1, 0, "x", nullptr),
                                   ZY_DISP_set_color(1, 7, "x", ok)});),
    ZY_HOSTILE(ZY_DISP_ask_closest_color, "models, components, methods, null out", Want::NonZero, TempDir d;
               d.part(); int c = 0; const double ok[3] = {0.5, 0.5, 0.5}; const double bad[3] = {NAN, 0, 0};
               return all_nonzero({ZY_DISP_ask_closest_color(-1, ok, 1, &c), ZY_DISP_ask_closest_color(0, bad, 1, &c),
                                   ZY_DISP_ask_closest_color(0, nullptr, 1, &c),
                                   ZY_DISP_ask_closest_color(0, ok, 0, &c), ZY_DISP_ask_closest_color(0, ok, 1, nullptr)});),
    ZY_HOSTILE(ZY_DISP_ask_closest_color_in_part, "bad parts, names and null out", Want::NonZero, int c = 0;
               int r = each_bad_tag([&](tag_t t) { return ZY_DISP_ask_closest_color_in_part(t, 0, &c); });
               TempDir d; tag_t p = d.part();
               return r & all_nonzero({ZY_DISP_ask_closest_color_in_part(p, 427, &c),
                                       ZY_DISP_ask_closest_color_in_part(p, -1, &c),
                                       ZY_DISP_ask_closest_color_in_part(p, 0, nullptr)});),

    // Cycling, deletion and replacement.
    ZY_HOSTILE(ZY_OBJ_cycle_objs_in_part, "bad parts and null out", Want::NonZero, zy_tag_t o = NULL_TAG;
               int r = each_bad_tag([&](tag_t t) { return ZY_OBJ_cycle_objs_in_part(t, 3, &o); });
               TempDir d; return r & (ZY_OBJ_cycle_objs_in_part(d.part(), INT_MIN, nullptr) != 0);),
    ZY_HOSTILE(ZY_OBJ_cycle_all, "bad parts and objects", Want::Zero, int r = 0;
               for (tag_t p : bad_tags()) r |= ZY_OBJ_cycle_all(p, NULL_TAG) != NULL_TAG;
               TempDir d; zy_tag_t p = d.part(); r |= ZY_OBJ_cycle_all(p, deleted_tag()) != NULL_TAG;
               r |= ZY_OBJ_cycle_all(p, kUnknownTag) != NULL_TAG; return r;),
    ZY_HOSTILE(ZY_OBJ_cycle_by_name, "null and long names", Want::NonZero, TempDir d; d.part(); zy_tag_t o = NULL_TAG;
               int r = all_nonzero({ZY_OBJ_cycle_by_name(nullptr, &o), ZY_OBJ_cycle_by_name("x", nullptr)});
               o = deleted_tag(); ZY_OBJ_cycle_by_name(long_string(), &o); return r;),
    ZY_HOSTILE(ZY_OBJ_cycle_by_name_and_type, "bad parts, names and outs", Want::NonZero, zy_tag_t o = NULL_TAG;
               int r = each_bad_tag([&](tag_t t) { return ZY_OBJ_cycle_by_name_and_type(t, "x", 3, true, &o); });
               TempDir d; zy_tag_t p = d.part();
               return r & all_nonzero({ZY_OBJ_cycle_by_name_and_type(p, nullptr, 3, true, &o),
                                       ZY_OBJ_cycle_by_name_and_type(p, "", 3, true, &o),
                                       ZY_OBJ_cycle_by_name_and_type(p, "x", 3, true, nullptr)});),
    ZY_HOSTILE(zq5028, "odd lengths and nulls", Want::Any, zy_tag_t o = 5; TempDir d; d.part();
               zq5028(nullptr, 40, &o); zq5028(long_string(), INT_MAX, &o); zq5028("x", INT_MIN, &o);
               return zq5028("x", 1, nullptr);),
    ZY_HOSTILE(zq5203, "odd lengths and nulls", Want::Any, zy_tag_t o = deleted_tag(); TempDir d; d.part();
               zq5203(&o, nullptr, 3); zq5203(nullptr, "x", 1); zq5203(&o, long_string(), INT_MAX); return 0;),
    ZY_HOSTILE(ZY_OBJ_delete_object, "bad tags", Want::NonZero,
               return each_bad_tag([&](tag_t t) { return ZY_OBJ_delete_object(t); });),
    ZY_HOSTILE(ZY_OBJ_delete_object, "twice", Want::NonZero, tag_t o = HOST_TEST_create_object(3, 0);
               ZY_OBJ_delete_object(o); return ZY_OBJ_delete_object(o);),
    // Checked before the initialisation.
    ZY_HOSTILE(ZY_OBJ_delete_array_of_objects, "counts and nulls", Want::NonZero, zy_tag_t l[1] = {NULL_TAG};
               int* s = nullptr;
               return all_nonzero({ZY_OBJ_delete_array_of_objects(0, l, &s), ZY_OBJ_delete_array_of_objects(INT_MIN, l, &s),
                                   ZY_OBJ_delete_array_of_objects(1, nullptr, &s)});),
    ZY_HOSTILE(ZY_OBJ_delete_array_of_objects, "bad tags", Want::NonZero,
               std::vector<tag_t> l = bad_tags(); return ZY_OBJ_delete_array_of_objects(static_cast<int>(l.size()), l.data(), nullptr);),
    ZY_HOSTILE(ZY_OBJ_replace_object_data, "bad tags", Want::NonZero, tag_t o = HOST_TEST_create_object(3, 0);
               int r = each_bad_tag([&](tag_t t) { return ZY_OBJ_replace_object_data(t, o); });
               return r & each_bad_tag([&](tag_t t) { return ZY_OBJ_replace_object_data(o, t); });),
    ZY_HOSTILE(ZY_OBJ_replace_object_array_data, "nulls and bad tags", Want::NonZero, std::vector<tag_t> b = bad_tags();
               std::vector<tag_t> g(b.size(), HOST_TEST_create_object(3, 0)); int n = static_cast<int>(b.size());
               return all_nonzero({ZY_OBJ_replace_object_array_data(1, nullptr, g.data()), ZY_OBJ_replace_object_array_data(1, g.data(), nullptr),
                                   ZY_OBJ_replace_object_array_data(n, b.data(), g.data()), ZY_OBJ_replace_object_array_data(n, g.data(), b.data())});),

    // Object defaults and creation display settings.
    ZY_HOSTILE(ZY_OBJ_reset_defaults, "out of range", Want::NonZero,
               return all_nonzero({ZY_OBJ_reset_defaults(INT_MIN, 1, 0, 1), ZY_OBJ_reset_defaults(1, INT_MAX, 0, 1),
                                   ZY_OBJ_reset_defaults(1, 1, -2, 1), ZY_OBJ_reset_defaults(1, 1, 0, 0)});),
    ZY_HOSTILE(ZY_OBJ_modify_defaults, "out of range", Want::NonZero,
               return all_nonzero({ZY_OBJ_modify_defaults(0, 1, 0, 1), ZY_OBJ_modify_defaults(1, 0, 0, 1),
                                   ZY_OBJ_modify_defaults(1, 1, 3, 1), ZY_OBJ_modify_defaults(1, 1, 0, INT_MIN)});),
    ZY_HOSTILE(ZY_OBJ_return_prev_defaults, "any state", Want::Any, return ZY_OBJ_return_prev_defaults();),
    ZY_HOSTILE(ZY_OBJ_ask_cre_settings, "no part, type 0 and null", Want::NonZero, int s[3];
               return all_nonzero({ZY_OBJ_ask_cre_settings(3, 0, 0, s), ZY_OBJ_ask_cre_settings(0, 0, 0, s),
                                   ZY_OBJ_ask_cre_settings(INT_MIN, INT_MIN, INT_MIN, nullptr)});),
    ZY_HOSTILE(ZY_OBJ_ask_def_cre_settings, "no part and null", Want::NonZero, int s[3];
               return all_nonzero({ZY_OBJ_ask_def_cre_settings(s), ZY_OBJ_ask_def_cre_settings(nullptr)});),
    ZY_HOSTILE(ZY_OBJ_set_cre_color, "bad keys and values", Want::NonZero, TempDir d; d.part();
               return all_nonzero({ZY_OBJ_set_cre_color(0, 0, 0, 1), ZY_OBJ_set_cre_color(INT_MAX, 0, 0, 1),
                                   ZY_OBJ_set_cre_color(3, 0, 0, INT_MIN), ZY_OBJ_set_cre_color(3, 0, 0, 217)});),
    ZY_HOSTILE(ZY_OBJ_set_cre_line_font, "bad keys and values", Want::NonZero, TempDir d; d.part();
               return all_nonzero({ZY_OBJ_set_cre_line_font(0, 0, 0, 1), ZY_OBJ_set_cre_line_font(3, 0, 0, 8)});),
    ZY_HOSTILE(ZY_OBJ_set_cre_width, "bad keys and values", Want::NonZero, TempDir d; d.part();
               return all_nonzero({ZY_OBJ_set_cre_width(0, 0, 0, 1), ZY_OBJ_set_cre_width(-5, 0, 0, 1), ZY_OBJ_set_cre_width(3, 0, 0, 3)});),
    ZY_HOSTILE(ZY_OBJ_set_cre_color_to_def, "type 0 and no part", Want::NonZero,
               return all_nonzero({ZY_OBJ_set_cre_color_to_def(0, 0, 0), ZY_OBJ_set_cre_color_to_def(3, 0, 0)});),
    ZY_HOSTILE(ZY_OBJ_set_cre_line_font_to_def, "type 0 and no part", Want::NonZero,
               return all_nonzero({ZY_OBJ_set_cre_line_font_to_def(0, 0, 0), ZY_OBJ_set_cre_line_font_to_def(INT_MIN, 0, 0)});),
    ZY_HOSTILE(ZY_OBJ_set_cre_width_to_def, "type 0 and no part", Want::NonZero,
               return all_nonzero({ZY_OBJ_set_cre_width_to_def(0, 0, 0), ZY_OBJ_set_cre_width_to_def(3, 0, 0)});),
    ZY_HOSTILE(ZY_OBJ_set_def_cre_color, "values", Want::NonZero, TempDir d; d.part();
               return all_nonzero({ZY_OBJ_set_def_cre_color(0), ZY_OBJ_set_def_cre_color(INT_MAX), ZY_OBJ_set_def_cre_color(-1)});),
    ZY_HOSTILE(ZY_OBJ_set_def_cre_line_font, "values", Want::NonZero, TempDir d; d.part();
               return all_nonzero({ZY_OBJ_set_def_cre_line_font(0), ZY_OBJ_set_def_cre_line_font(INT_MIN)});),
    ZY_HOSTILE(ZY_OBJ_set_def_cre_width, "values", Want::NonZero, TempDir d; d.part();
               return all_nonzero({ZY_OBJ_set_def_cre_width(3), ZY_OBJ_set_def_cre_width(INT_MAX)});),
    ZY_HOSTILE(ZY_OBJ_is_def_cre_color, "types and null", Want::NonZero, TempDir d; d.part(); zy_logical_t l = 0;
               return all_nonzero({ZY_OBJ_is_def_cre_color(0, 0, 0, &l), ZY_OBJ_is_def_cre_color(256, 0, 0, &l),
                                   ZY_OBJ_is_def_cre_color(3, 0, 0, nullptr)});),
    ZY_HOSTILE(ZY_OBJ_is_def_cre_line_font, "types and null", Want::NonZero, TempDir d; d.part(); zy_logical_t l = 0;
               return all_nonzero({ZY_OBJ_is_def_cre_line_font(INT_MIN, 0, 0, &l), ZY_OBJ_is_def_cre_line_font(3, 0, 0, nullptr)});),
    ZY_HOSTILE(ZY_OBJ_is_def_cre_width, "types and null", Want::NonZero, TempDir d; d.part(); zy_logical_t l = 0;
               return all_nonzero({ZY_OBJ_is_def_cre_width(INT_MAX, 0, 0, &l), ZY_OBJ_is_def_cre_width(3, 0, 0, nullptr)});),
    ZY_HOSTILE(zy5025, "nulls and bad values", Want::Any, int c = INT_MIN, l = 1, w = 0, f = 1;
               zy5025(nullptr, nullptr, nullptr, nullptr); zy5025(&c, &l, &w, &f); return 0;),
    ZY_HOSTILE(zy5026, "nulls and bad modes", Want::Any, int m = INT_MIN, c = -1, l = -1, w = -1, f = -1;
               zy5026(nullptr, &c, &l, &w, &f); zy5026(&m, &c, &l, &w, &f); m = 0;
               zy5026(&m, nullptr, nullptr, nullptr, nullptr); return 0;),
    ZY_HOSTILE(zy5063, "nulls, bad modes, NaN points", Want::Any, TempDir d; d.part(); int m = INT_MIN;
               const double n = std::nan(""); const double a[3] = {0, 0, 0}, b[3] = {n, 1, 0}, c[3] = {1, 0, 0};
               zy_tag_t t = 0; zy5063(nullptr, a, b, c, &t); zy5063(&m, a, b, c, &t); m = 1; zy5063(&m, a, b, c, nullptr);
               zy5063(&m, a, b, c, &t); zy5063(&m, nullptr, nullptr, nullptr, &t); return t != 0;),
    ZY_HOSTILE(zy5070, "nulls and no conic", Want::Any, TempDir d; d.part(); const double k[6] = {0, 0, 0, 0, 0, 0};
               const double p[2] = {0, 0}, q[2] = {std::nan(""), 1}; double z = 0; zy_tag_t t = 0;
               zy5070(&k[0], &k[1], &k[2], &k[3], &k[4], &k[5], p, q, &z, &t); zy5070(nullptr, &k[1], &k[2], &k[3], &k[4], &k[5], p, q, &z, &t);
               zy5070(&k[0], &k[1], &k[2], &k[3], &k[4], &k[5], p, q, &z, nullptr); return t != 0;),
    ZY_HOSTILE(zy5071, "bad tags and null", Want::Any, TempDir d; d.part(); double w[13]; tag_t t = deleted_tag();
               zy5071(&t, w); t = foreign_tag(); zy5071(&t, w); t = kUnknownTag; zy5071(&t, nullptr); zy5071(nullptr, w); return 0;),
    ZY_HOSTILE(zy5072x, "bad tags and null", Want::Any, TempDir d; d.part(); double w[13] = {0}; tag_t t = deleted_tag();
               zy5072x(&t, w); t = foreign_tag(); zy5072x(&t, w); zy5072x(&t, nullptr); zy5072x(nullptr, w); return 0;),
    ZY_HOSTILE(zy5072, "bad tags and null", Want::Any, TempDir d; d.part(); double w[13] = {0}; tag_t t = deleted_tag();
               zy5072(&t, w); zy5072(nullptr, nullptr); return 0;),
    ZY_HOSTILE(zy5073, "bad tags and null", Want::Any, TempDir d; d.part(); double k[6], p[2], q[2], z; tag_t t = deleted_tag();
               zy5073(&t, &k[0], &k[1], &k[2], &k[3], &k[4], &k[5], p, q, &z); zy5073(&t, nullptr, &k[1], &k[2], &k[3], &k[4], &k[5], p, q, &z);
               zy5073(nullptr, &k[0], &k[1], &k[2], &k[3], &k[4], &k[5], p, q, &z); return k[0] != 0;),
    ZY_HOSTILE(zy5074x, "bad tags and null", Want::Any, TempDir d; d.part(); const double k[6] = {1, 0, 1, 0, 0, -1};
               const double p[3] = {1, 0, 0}, q[3] = {0, 1, 0}; double z = 0; tag_t t = foreign_tag();
               zy5074x(&t, &k[0], &k[1], &k[2], &k[3], &k[4], &k[5], p, q, &z); zy5074x(&t, nullptr, &k[1], &k[2], &k[3], &k[4], &k[5], p, q, &z);
               zy5074x(nullptr, &k[0], &k[1], &k[2], &k[3], &k[4], &k[5], p, q, &z); return 0;),
    ZY_HOSTILE(zy5074, "bad tags and null", Want::Any, TempDir d; d.part(); const double k[6] = {1, 0, 1, 0, 0, -1};
               const double p[3] = {1, 0, 0}, q[3] = {0, 1, 0}; double z = 0; tag_t t = deleted_tag();
               zy5074(&t, &k[0], &k[1], &k[2], &k[3], &k[4], &k[5], p, q, &z); zy5074(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr); return 0;),
    ZY_HOSTILE(zy5075, "bad kinds, matrices, NaN and null", Want::Any, TempDir d; d.part(); double w[13] = {0};
               w[9] = w[10] = std::nan(""); tag_t m = foreign_tag(); zy_tag_t t = 0; int k = INT_MIN;
               zy5075(&k, w, &m, &t); k = 2; zy5075(&k, w, &m, &t); m = deleted_tag(); zy5075(&k, w, &m, &t); zy5075(&k, nullptr, &m, &t);
               zy5075(&k, w, &m, nullptr); return t != 0;),
    ZY_HOSTILE(zy0233, "nulls and no conic", Want::Any, const double k[6] = {0, 0, 0, 0, 0, 0};
               const double p[3] = {0, 0, 0}; double m[9] = {0}, z = 0, w[13]; int kind = 0, st = 0;
               zy0233(&k[0], &k[1], &k[2], &k[3], &k[4], &k[5], p, p, m, &z, &kind, w, &st);
               zy0233(&k[0], &k[1], &k[2], &k[3], &k[4], &k[5], p, p, m, &z, &kind, w, nullptr);
               zy0233(nullptr, &k[1], &k[2], &k[3], &k[4], &k[5], p, p, m, &z, &kind, w, &st); return st >= 0;),
    ZY_HOSTILE(zy5080, "bad closures, counts, NaN and null", Want::Any, TempDir d; d.part(); int c = INT_MIN, n = INT_MIN;
               const double p[6] = {0, 0, 0, std::nan(""), 1, 1}; zy_tag_t t = 0; zy5080(&c, &n, p, &t); c = 1; zy5080(&c, &n, p, &t);
               n = 2; zy5080(&c, &n, p, &t); zy5080(&c, &n, nullptr, &t); zy5080(&c, &n, p, nullptr); return t != 0;),
    ZY_HOSTILE(zy5081, "bad closures, counts, parameters and null", Want::Any, TempDir d; d.part(); int c = 2, n = -1;
               const double p[6] = {0, 0, 0, 1, 1, 1}, u[2] = {1, 0}, dir[6] = {0}; zy_tag_t t = 0; zy5081(&c, &n, p, u, dir, &t);
               n = 2; zy5081(&c, &n, p, u, dir, &t); zy5081(&c, &n, p, nullptr, dir, &t); zy5081(&c, &n, p, u, dir, nullptr); return t != 0;),
    ZY_HOSTILE(zy5082, "bad tags, numbers and null", Want::Any, TempDir d; d.part(); int k = INT_MAX; double u, p[3], dir[3];
               tag_t t = deleted_tag(); zy5082(&t, &k, &u, p, dir); t = foreign_tag(); zy5082(&t, &k, &u, p, dir); zy5082(nullptr, &k, &u, p, dir);
               zy5082(&t, nullptr, nullptr, nullptr, nullptr); return 0;),
    ZY_HOSTILE(zy5083x, "bad tags, numbers and null", Want::Any, TempDir d; d.part(); int k = INT_MIN; double u = 0, p[3] = {0}, dir[3] = {0};
               tag_t t = deleted_tag(); zy5083x(&t, &k, &u, p, dir); t = foreign_tag(); zy5083x(&t, &k, &u, p, dir); zy5083x(nullptr, &k, &u, p, dir);
               zy5083x(&t, &k, nullptr, p, dir); return 0;),
    ZY_HOSTILE(zy5083, "bad tags and null", Want::Any, TempDir d; d.part(); int k = 1; double u = 0, p[3] = {0}, dir[3] = {0};
               tag_t t = kUnknownTag; zy5083(&t, &k, &u, p, dir); zy5083(nullptr, nullptr, nullptr, nullptr, nullptr); return 0;),
    ZY_HOSTILE(zy5084, "bad tags, NaN and null", Want::Any, TempDir d; d.part(); double u = std::nan(""), p[3] = {0}, dir[3] = {0};
               tag_t t = deleted_tag(); zy5084(&t, &u, p, dir); t = foreign_tag(); zy5084(&t, &u, p, dir); zy5084(nullptr, &u, p, dir);
               zy5084(&t, nullptr, nullptr, nullptr); return 0;),
    ZY_HOSTILE(zy5085, "bad tags and null", Want::Zero, TempDir d; d.part(); tag_t a = deleted_tag(), b = foreign_tag(),
               c = kUnknownTag; return zy5085(&a) | zy5085(&b) | zy5085(&c) | zy5085(nullptr);),

    // Layers and categories.
    ZY_HOSTILE(ZY_LAYER_ask_work_layer, "no part and null", Want::NonZero, int l = 0;
               int r = ZY_LAYER_ask_work_layer(&l) != 0; TempDir d; d.part();
               return r & (ZY_LAYER_ask_work_layer(nullptr) != 0);),
    ZY_HOSTILE(ZY_LAYER_ask_status, "layers and null", Want::NonZero, TempDir d; d.part(); int s = 0;
               return all_nonzero({ZY_LAYER_ask_status(0, &s), ZY_LAYER_ask_status(INT_MAX, &s), ZY_LAYER_ask_status(1, nullptr)});),
    ZY_HOSTILE(ZY_LAYER_set_status, "layers and statuses", Want::NonZero, TempDir d; d.part();
               return all_nonzero({ZY_LAYER_set_status(INT_MIN, 2), ZY_LAYER_set_status(2, 0), ZY_LAYER_set_status(2, INT_MAX),
                                   ZY_LAYER_set_status(1, 4)});),
    ZY_HOSTILE(ZY_LAYER_set_all_but_work, "statuses", Want::NonZero, TempDir d; d.part();
               return all_nonzero({ZY_LAYER_set_all_but_work(1), ZY_LAYER_set_all_but_work(INT_MIN)});),
    ZY_HOSTILE(ZY_LAYER_set_many_layers_status, "counts and pairs", Want::NonZero, TempDir d; d.part();
               ZY_LAYER_status_t p[2] = {{INT_MAX, 2}, {3, INT_MIN}};
               return all_nonzero({ZY_LAYER_set_many_layers_status(0, p), ZY_LAYER_set_many_layers_status(INT_MAX, p),
                                   ZY_LAYER_set_many_layers_status(1, nullptr), ZY_LAYER_set_many_layers_status(2, p)});),
    ZY_HOSTILE(ZY_LAYER_cycle_by_layer, "layers, null and dead tags", Want::NonZero, TempDir d; d.part(); zy_tag_t o = deleted_tag();
               int r = all_nonzero({ZY_LAYER_cycle_by_layer(-1, &o), ZY_LAYER_cycle_by_layer(272, &o), ZY_LAYER_cycle_by_layer(1, nullptr)});
               o = kUnknownTag; ZY_LAYER_cycle_by_layer(0, &o); return r;),
    ZY_HOSTILE(ZY_LAYER_ask_category_tag, "names and null", Want::NonZero, TempDir d; d.part(); zy_tag_t c = 0;
               int r = all_nonzero({ZY_LAYER_ask_category_tag(nullptr, &c), ZY_LAYER_ask_category_tag("", &c),
                                    ZY_LAYER_ask_category_tag("x", nullptr)});
               ZY_LAYER_ask_category_tag(long_string(), &c); return r;),
    ZY_HOSTILE(ZY_LAYER_ask_category_info, "bad tags and null", Want::NonZero, ZY_LAYER_category_info_t i;
               return each_bad_tag([&](tag_t t) { return ZY_LAYER_ask_category_info(t, &i); }) &
                      (ZY_LAYER_ask_category_info(HOST_TEST_create_object(12, 0), nullptr) != 0);),
    ZY_HOSTILE(ZY_LAYER_create_category, "nulls and unterminated name", Want::NonZero, TempDir d; d.part();
               ZY_LAYER_category_info_t i; std::memset(&i, 'A', sizeof i); zy_tag_t c = 0;
               return all_nonzero({ZY_LAYER_create_category(nullptr, &c), ZY_LAYER_create_category(&i, nullptr),
                                   ZY_LAYER_create_category(&i, &c)});),
    ZY_HOSTILE(ZY_LAYER_edit_category_name, "bad tags and names", Want::NonZero,
               int r = each_bad_tag([&](tag_t t) { return ZY_LAYER_edit_category_name(t, "X"); });
               TempDir d; d.part(); ZY_LAYER_category_info_t i{}; std::strcpy(i.name, "CAT"); zy_tag_t c = 0;
               ZY_LAYER_create_category(&i, &c);
               return r & all_nonzero({ZY_LAYER_edit_category_name(c, nullptr), ZY_LAYER_edit_category_name(c, long_string()),
                                       ZY_LAYER_edit_category_name(c, control_name())});),
    ZY_HOSTILE(ZY_LAYER_edit_category_layer, "bad tags and null", Want::NonZero, unsigned char m[256] = {};
               return each_bad_tag([&](tag_t t) { return ZY_LAYER_edit_category_layer(t, m); }) &
                      (ZY_LAYER_edit_category_layer(HOST_TEST_create_object(12, 0), nullptr) != 0);),
    ZY_HOSTILE(ZY_LAYER_edit_category_descr, "bad tags and null", Want::NonZero,
               return each_bad_tag([&](tag_t t) { return ZY_LAYER_edit_category_descr(t, long_string()); });),
    ZY_HOSTILE(zq5007, "nulls and long name", Want::NonZero, TempDir d; d.part(); int l[256] = {};
               return all_nonzero({zq5007(nullptr, "X"), zq5007(l, nullptr), zq5007(l, control_name())});),
    ZY_HOSTILE(zq5008, "nulls and missing name", Want::NonZero, TempDir d; d.part(); int l[256];
               return all_nonzero({zq5008(nullptr, INT_MIN, l), zq5008("X", 0, nullptr), zq5008(long_string(), 0, l)});),
    ZY_HOSTILE(zq5009, "nulls and missing name", Want::NonZero, TempDir d; d.part(); int l[256] = {};
               return all_nonzero({zq5009(nullptr, "X"), zq5009(l, nullptr), zq5009(l, "NONE")});),

    // Groups.
    ZY_HOSTILE(ZY_GROUP_create_group, "nulls, counts and bad members", Want::NonZero, TempDir d; d.part(); zy_tag_t g = 0;
               std::vector<tag_t> b = bad_tags();
               return all_nonzero({ZY_GROUP_create_group(nullptr, 1, &g), ZY_GROUP_create_group(b.data(), INT_MIN, &g),
                                   ZY_GROUP_create_group(b.data(), static_cast<int>(b.size()), &g),
                                   ZY_GROUP_create_group(b.data(), 1, nullptr)});),
    ZY_HOSTILE(ZY_GROUP_ask_group_data, "bad tags and nulls", Want::NonZero, zy_tag_t* m = nullptr; int n = 0;
               return each_bad_tag([&](tag_t t) { return ZY_GROUP_ask_group_data(t, &m, &n); }) &
                      null_each(ZY_GROUP_ask_group_data, HOST_TEST_create_object(3, 0), &m, &n);),
    ZY_HOSTILE(ZY_GROUP_add_member_to_group, "bad tags", Want::NonZero, tag_t o = HOST_TEST_create_object(3, 0);
               return each_bad_tag([&](tag_t t) { return ZY_GROUP_add_member_to_group(o, t); }) &
                      each_bad_tag([&](tag_t t) { return ZY_GROUP_add_member_to_group(t, o); });),
    ZY_HOSTILE(ZY_GROUP_del_member_from_group, "bad tags", Want::NonZero, tag_t o = HOST_TEST_create_object(3, 0);
               return each_bad_tag([&](tag_t t) { return ZY_GROUP_del_member_from_group(o, t); }, {deleted_tag(), foreign_tag(), kUnknownTag});),
    ZY_HOSTILE(ZY_GROUP_del_member_with_refresh, "bad tags", Want::NonZero, tag_t o = HOST_TEST_create_object(3, 0);
               return each_bad_tag([&](tag_t t) { return ZY_GROUP_del_member_with_refresh(o, t); }, {deleted_tag(), foreign_tag(), kUnknownTag});),
    ZY_HOSTILE(ZY_GROUP_ungroup_top, "bad tags", Want::NonZero,
               return each_bad_tag([&](tag_t t) { return ZY_GROUP_ungroup_top(t); });),
    ZY_HOSTILE(ZY_GROUP_ungroup_all, "bad tags", Want::NonZero,
               return each_bad_tag([&](tag_t t) { return ZY_GROUP_ungroup_all(t); });),
    ZY_HOSTILE(ZY_GROUP_ask_group_of_tag, "dead tags and null", Want::Any, zy_tag_t g = 0;
               for (tag_t t : bad_tags()) ZY_GROUP_ask_group_of_tag(t, &g);
               return ZY_GROUP_ask_group_of_tag(HOST_TEST_create_object(3, 0), nullptr) == 0;),
    ZY_HOSTILE(ZY_GROUP_ask_all_owning_groups, "nulls and NULL_TAG", Want::NonZero, int n = 0; zy_tag_t* g = nullptr;
               tag_t o = HOST_TEST_create_object(3, 0);
               return all_nonzero({ZY_GROUP_ask_all_owning_groups(NULL_TAG, &n, &g), ZY_GROUP_ask_all_owning_groups(o, nullptr, &g),
                                   ZY_GROUP_ask_all_owning_groups(o, &n, nullptr)});),
    ZY_HOSTILE(ZY_GROUP_set_unique_membership, "bad tags", Want::NonZero,
               return each_bad_tag([&](tag_t t) { return ZY_GROUP_set_unique_membership(t); });),
    ZY_HOSTILE(ZY_GROUP_set_non_unique_membership, "bad tags", Want::NonZero,
               return each_bad_tag([&](tag_t t) { return ZY_GROUP_set_non_unique_membership(t); });),
    ZY_HOSTILE(ZY_GROUP_is_unique_membership_group, "bad tags and null", Want::NonZero, bool b = true;
               return each_bad_tag([&](tag_t t) { return ZY_GROUP_is_unique_membership_group(t, &b); });),

    // Attributes.  Any object can carry attributes: dead tags are refused.
    ZY_HOSTILE(ZY_ATTR_assign, "dead tags, titles and values", Want::NonZero, tag_t o = HOST_TEST_create_object(3, 0);
               ZY_ATTR_value_t v; v.type = ZY_ATTR_string; v.value.string = const_cast<char*>(long_string());
               ZY_ATTR_value_t i; i.type = ZY_ATTR_integer; i.value.integer = 1; ZY_ATTR_value_t bad = i; bad.type = INT_MIN;
               ZY_ATTR_value_t none; none.type = ZY_ATTR_reference; none.value.reference = nullptr;
               int r = each_bad_tag([&](tag_t t) { return ZY_ATTR_assign(t, "T", i); }, dead_tags());
               return r & all_nonzero({ZY_ATTR_assign(o, nullptr, i), ZY_ATTR_assign(o, long_string(), i), ZY_ATTR_assign(o, "T", v),
                                       ZY_ATTR_assign(o, "T", bad), ZY_ATTR_assign(o, "T", none)});),
    ZY_HOSTILE(ZY_ATTR_read_value, "dead tags, titles, types and null", Want::NonZero, tag_t o = HOST_TEST_create_object(3, 0);
               ZY_ATTR_value_t v{};
               int r = each_bad_tag([&](tag_t t) { return ZY_ATTR_read_value(t, "T", ZY_ATTR_any, &v); }, dead_tags());
               return r & all_nonzero({ZY_ATTR_read_value(o, nullptr, 6, &v), ZY_ATTR_read_value(o, long_string(), 6, &v),
                                       ZY_ATTR_read_value(o, "T", INT_MIN, &v), ZY_ATTR_read_value(o, "T", 6, nullptr)});),
    ZY_HOSTILE(ZY_ATTR_read_reference_string, "dead tags and nulls", Want::NonZero, tag_t o = HOST_TEST_create_object(3, 0);
               char buf[133]; ZY_ATTR_value_t v; v.value.reference = buf; ZY_ATTR_value_t n; n.value.reference = nullptr;
               int r = each_bad_tag([&](tag_t t) { return ZY_ATTR_read_reference_string(t, "T", &v); }, dead_tags());
               return r & all_nonzero({ZY_ATTR_read_reference_string(o, nullptr, &v), ZY_ATTR_read_reference_string(o, "T", nullptr),
                                       ZY_ATTR_read_reference_string(o, "T", &n), ZY_ATTR_read_reference_string(o, long_string(), &v)});),
    ZY_HOSTILE(ZY_ATTR_find_attribute, "dead tags and nulls", Want::NonZero, tag_t o = HOST_TEST_create_object(3, 0); int tt = 0;
               int r = each_bad_tag([&](tag_t t) { return ZY_ATTR_find_attribute(t, 6, "T", &tt); }, dead_tags());
               return r & all_nonzero({ZY_ATTR_find_attribute(o, 6, nullptr, &tt), ZY_ATTR_find_attribute(o, 6, "T", nullptr),
                                       ZY_ATTR_find_attribute(o, INT_MAX, "T", &tt)});),
    ZY_HOSTILE(ZY_ATTR_count_attributes, "dead tags, types and null", Want::NonZero, tag_t o = HOST_TEST_create_object(3, 0); int n = 0;
               int r = each_bad_tag([&](tag_t t) { return ZY_ATTR_count_attributes(t, 6, &n); }, dead_tags());
               return r & all_nonzero({ZY_ATTR_count_attributes(o, 0, &n), ZY_ATTR_count_attributes(o, 6, nullptr)});),
    ZY_HOSTILE(ZY_ATTR_cycle, "dead tags and nulls", Want::NonZero, tag_t o = HOST_TEST_create_object(3, 0);
               char title[51]; ZY_ATTR_value_t v{}; int i = 0;
               int r = each_bad_tag([&](tag_t t) { i = 0; return ZY_ATTR_cycle(t, &i, 6, title, &v); }, dead_tags());
               return r & null_each(ZY_ATTR_cycle, o, &i, 6, title, &v) & (ZY_ATTR_cycle(o, &i, 99, title, &v) != 0);),
    ZY_HOSTILE(ZY_ATTR_delete, "dead tags, titles and types", Want::NonZero, tag_t o = HOST_TEST_create_object(3, 0);
               int r = each_bad_tag([&](tag_t t) { return ZY_ATTR_delete(t, 1, "T"); }, dead_tags());
               return r & all_nonzero({ZY_ATTR_delete(o, 1, nullptr), ZY_ATTR_delete(o, 1, long_string()), ZY_ATTR_delete(o, INT_MIN, "T"),
                                       ZY_ATTR_delete(o, 1, "NONE")});),
    ZY_HOSTILE(ZY_ATTR_delete_all, "dead tags and types", Want::NonZero,
               int r = each_bad_tag([&](tag_t t) { return ZY_ATTR_delete_all(t, 6); }, dead_tags());
               return r & (ZY_ATTR_delete_all(HOST_TEST_create_object(3, 0), INT_MAX) != 0);),
    ZY_HOSTILE(ZY_ATTR_set_locked, "dead tags and titles", Want::NonZero, tag_t o = HOST_TEST_create_object(3, 0);
               int r = each_bad_tag([&](tag_t t) { return ZY_ATTR_set_locked(t, "T"); }, dead_tags());
               return r & all_nonzero({ZY_ATTR_set_locked(o, nullptr), ZY_ATTR_set_locked(o, long_string()), ZY_ATTR_set_locked(o, "NONE")});),
    ZY_HOSTILE(ZY_ATTR_ask_locked, "dead tags, titles and null", Want::NonZero, tag_t o = HOST_TEST_create_object(3, 0); bool b = false;
               int r = each_bad_tag([&](tag_t t) { return ZY_ATTR_ask_locked(t, "T", &b); }, dead_tags());
               return r & all_nonzero({ZY_ATTR_ask_locked(o, nullptr, &b), ZY_ATTR_ask_locked(o, "T", nullptr), ZY_ATTR_ask_locked(o, "NONE", &b)});),
    ZY_HOSTILE(ZY_ATTR_ask_part_attribute, "null and no part", Want::NonZero, zy_tag_t p = 0;
               return all_nonzero({ZY_ATTR_ask_part_attribute(nullptr), ZY_ATTR_ask_part_attribute(&p)});),
    ZY_HOSTILE(ZY_ATTR_ask_part_attrs, "dead tags and nulls", Want::NonZero, int n = 0; ZY_ATTR_part_attr_t* a = nullptr;
               int r = each_bad_tag([&](tag_t t) { return ZY_ATTR_ask_part_attrs(t, &n, &a); }, dead_tags());
               return r & null_each(ZY_ATTR_ask_part_attrs, HOST_TEST_create_object(3, 0), &n, &a);),
    ZY_HOSTILE(ZY_ATTR_ask_part_attrs_in_file, "names and nulls", Want::NonZero, int n = 0; ZY_ATTR_part_attr_t* a = nullptr;
               TempDir d; std::string notpart = d.file("x.prt"); FILE* f = std::fopen(notpart.c_str(), "w");
               if (f) { std::fputs("not a part", f); std::fclose(f); }
               return all_nonzero({ZY_ATTR_ask_part_attrs_in_file(nullptr, &n, &a), ZY_ATTR_ask_part_attrs_in_file("x", nullptr, &a),
                                   ZY_ATTR_ask_part_attrs_in_file("x", &n, nullptr), ZY_ATTR_ask_part_attrs_in_file(long_string(), &n, &a),
                                   ZY_ATTR_ask_part_attrs_in_file(control_name(), &n, &a), ZY_ATTR_ask_part_attrs_in_file(notpart.c_str(), &n, &a),
                                   ZY_ATTR_ask_part_attrs_in_file(d.path().c_str(), &n, &a)});),

    // Undo marks.  Rows delete what they set.
    ZY_HOSTILE(ZY_UNDO_set_mark, "visibilities and null", Want::NonZero, ZY_UNDO_mark_t m = 0;
               return all_nonzero({ZY_UNDO_set_mark(INT_MIN, "x", &m), ZY_UNDO_set_mark(3, "x", &m), ZY_UNDO_set_mark(1, "x", nullptr)});),
    ZY_HOSTILE(ZY_UNDO_set_mark, "long name", Want::Zero, ZY_UNDO_mark_t m = 0; int r = ZY_UNDO_set_mark(1, long_string(), &m);
               if (r == 0) ZY_UNDO_delete_mark(m, nullptr); return ZY_is_initialized() ? r : 0;),
    ZY_HOSTILE(ZY_UNDO_undo_to_mark, "unknown marks and names", Want::NonZero,
               return all_nonzero({ZY_UNDO_undo_to_mark(INT_MIN, nullptr), ZY_UNDO_undo_to_mark(0, long_string())});),
    ZY_HOSTILE(ZY_UNDO_undo_to_last_mark, "visibilities, null, no mark", Want::NonZero, int o = 0;
               return all_nonzero({ZY_UNDO_undo_to_last_mark(-1, &o), ZY_UNDO_undo_to_last_mark(1, nullptr), ZY_UNDO_undo_to_last_mark(2, &o)});),
    ZY_HOSTILE(ZY_UNDO_undo_to_prev_mark, "visibilities, null, no mark", Want::NonZero, int o = 0;
               return all_nonzero({ZY_UNDO_undo_to_prev_mark(INT_MAX, 1, &o), ZY_UNDO_undo_to_prev_mark(1, 1, nullptr),
                                   ZY_UNDO_undo_to_prev_mark(2, INT_MIN, &o)});),
    ZY_HOSTILE(ZY_UNDO_undo_to_next_vis_mark, "no mark", Want::NonZero, return ZY_UNDO_undo_to_next_vis_mark();),
    ZY_HOSTILE(ZY_UNDO_ask_mark_visibility, "unknown mark and null", Want::NonZero, int v = 0;
               return all_nonzero({ZY_UNDO_ask_mark_visibility(INT_MIN, nullptr, &v), ZY_UNDO_ask_mark_visibility(1, "x", nullptr)});),
    ZY_HOSTILE(ZY_UNDO_set_mark_visibility, "unknown mark and visibilities", Want::NonZero,
               return all_nonzero({ZY_UNDO_set_mark_visibility(INT_MAX, nullptr, 1), ZY_UNDO_set_mark_visibility(1, "x", 2),
                                   ZY_UNDO_set_mark_visibility(1, long_string(), INT_MIN)});),
    ZY_HOSTILE(ZY_UNDO_set_to_mark_visibility, "unknown mark and visibilities", Want::NonZero,
               return all_nonzero({ZY_UNDO_set_to_mark_visibility(-1, nullptr, 0), ZY_UNDO_set_to_mark_visibility(1, "x", 5)});),
    ZY_HOSTILE(ZY_UNDO_ask_mark_exist, "null out", Want::NonZero, zy_logical_t e = 1;
               int r = ZY_UNDO_ask_mark_exist(INT_MIN, long_string(), nullptr) != 0;
               if (ZY_UNDO_ask_mark_exist(INT_MIN, nullptr, &e) == 0) { EXPECT_EQ(0, e); } return r;),
    ZY_HOSTILE(ZY_UNDO_ask_any_mark_exist, "visibilities and null", Want::NonZero, zy_logical_t e = 0;
               return all_nonzero({ZY_UNDO_ask_any_mark_exist(-1, &e), ZY_UNDO_ask_any_mark_exist(0, nullptr)});),
    ZY_HOSTILE(ZY_UNDO_ask_number_of_marks, "visibilities and null", Want::NonZero, int n = 0;
               return all_nonzero({ZY_UNDO_ask_number_of_marks(INT_MAX, &n), ZY_UNDO_ask_number_of_marks(2, nullptr)});),
    ZY_HOSTILE(ZY_UNDO_ask_next_vis_mark, "null", Want::NonZero, return ZY_UNDO_ask_next_vis_mark(nullptr);),
    ZY_HOSTILE(ZY_UNDO_delete_mark, "unknown marks", Want::NonZero,
               return all_nonzero({ZY_UNDO_delete_mark(INT_MIN, nullptr), ZY_UNDO_delete_mark(0, long_string())});),
    ZY_HOSTILE(ZY_UNDO_delete_all_marks, "none set", Want::Any, return ZY_UNDO_delete_all_marks();),
    ZY_HOSTILE(ZY_UNDO_delete_to_mark, "unknown marks", Want::NonZero,
               return all_nonzero({ZY_UNDO_delete_to_mark(INT_MAX, nullptr), ZY_UNDO_delete_to_mark(1, long_string())});),
    ZY_HOSTILE(ZY_UNDO_register_misc_cb, "reasons, visibilities, nulls", Want::NonZero, int id = 0;
               auto fn = [](int, void*) { return 0; };
               return all_nonzero({ZY_UNDO_register_misc_cb(-1, 0, 2, fn, nullptr, &id), ZY_UNDO_register_misc_cb(6, 0, 2, fn, nullptr, &id),
                                   ZY_UNDO_register_misc_cb(0, 0, INT_MIN, fn, nullptr, &id), ZY_UNDO_register_misc_cb(0, 0, 2, nullptr, nullptr, &id),
                                   ZY_UNDO_register_misc_cb(0, 0, 2, fn, nullptr, nullptr)});),
    ZY_HOSTILE(ZY_UNDO_unregister_misc_cb, "unknown ids", Want::NonZero,
               return all_nonzero({ZY_UNDO_unregister_misc_cb(INT_MIN), ZY_UNDO_unregister_misc_cb(INT_MAX)});),
    ZY_HOSTILE(ZY_UNDO_delete_all_misc_cbs, "none registered", Want::Any, HOST_TEST_capture_log(1);
               int r = ZY_UNDO_delete_all_misc_cbs(); HOST_TEST_capture_log(0); return r;),
    ZY_HOSTILE(ZY_UNDO_disable_misc_cbs, "twice", Want::Any, HOST_TEST_capture_log(1); ZY_UNDO_disable_misc_cbs();
               int r = ZY_UNDO_disable_misc_cbs(); ZY_UNDO_enable_misc_cbs(); HOST_TEST_capture_log(0); return r;),
    ZY_HOSTILE(ZY_UNDO_enable_misc_cbs, "twice", Want::Any, HOST_TEST_capture_log(1); ZY_UNDO_enable_misc_cbs();
               int r = ZY_UNDO_enable_misc_cbs(); HOST_TEST_capture_log(0); return r;),
    // Coordinate systems and matrix objects.
    ZY_HOSTILE(ZY_CSYS_create_matrix, "null pointers", Want::NonZero, zy_tag_t m = 0;
               return null_each(ZY_CSYS_create_matrix, kIdentity3, &m);),
    ZY_HOSTILE(ZY_CSYS_create_matrix, "not orthonormal", Want::NonZero, TempDir d; d.part(); zy_tag_t m = 9;
               const double nan9[9] = {NAN, 0, 0, 0, 1, 0, 0, 0, 1}; const double big[9] = {1e308, 0, 0, 0, 1e308, 0, 0, 0, 1e308};
               int r = all_nonzero({ZY_CSYS_create_matrix(nan9, &m), ZY_CSYS_create_matrix(big, &m)});
               EXPECT_EQ(NULL_TAG, m); return r;),
    ZY_HOSTILE(ZY_CSYS_create_matrix, "no part", Want::NonZero, zy_tag_t m = 0; return ZY_CSYS_create_matrix(kIdentity3, &m);),
    ZY_HOSTILE(ZY_CSYS_ask_matrix_values, "bad tags and null out", Want::NonZero, TempDir d; Csys c(d); Buf b;
               int r = each_bad_tag([&](tag_t t) { return ZY_CSYS_ask_matrix_values(t, b.a); });
               return r & all_nonzero({ZY_CSYS_ask_matrix_values(c.matrix, nullptr), ZY_CSYS_ask_matrix_values(c.csys, b.a)});),
    ZY_HOSTILE(ZY_CSYS_ask_matrix_of_object, "bad tags and null out", Want::NonZero, TempDir d; Csys c(d); zy_tag_t m = 0;
               int r = each_bad_tag([&](tag_t t) { return ZY_CSYS_ask_matrix_of_object(t, &m); });
               return r & (ZY_CSYS_ask_matrix_of_object(c.csys, nullptr) != 0);),
    ZY_HOSTILE(ZY_CSYS_edit_matrix_of_object, "bad tags", Want::NonZero, TempDir d; Csys c(d);
               int r = each_bad_tag([&](tag_t t) { return ZY_CSYS_edit_matrix_of_object(t, c.matrix); });
               return r & each_bad_tag([&](tag_t t) { return ZY_CSYS_edit_matrix_of_object(c.csys, t); });),
    ZY_HOSTILE(ZY_CSYS_create_csys, "null pointers", Want::NonZero, TempDir d; Csys c(d); zy_tag_t out = 0;
               return null_each(ZY_CSYS_create_csys, c.origin, c.matrix, &out);),
    ZY_HOSTILE(ZY_CSYS_create_csys, "bad matrices and origins", Want::NonZero, TempDir d; Csys c(d); zy_tag_t out = 0;
               const double inf3[3] = {INFINITY, 0, -INFINITY};
               int r = each_bad_tag([&](tag_t t) { return ZY_CSYS_create_csys(c.origin, t, &out); });
               return r & (ZY_CSYS_create_csys(inf3, c.matrix, &out) != 0);),
    ZY_HOSTILE(ZY_CSYS_create_temp_csys, "null pointers", Want::NonZero, TempDir d; Csys c(d); zy_tag_t out = 0;
               return null_each(ZY_CSYS_create_temp_csys, c.origin, c.matrix, &out);),
    ZY_HOSTILE(ZY_CSYS_create_temp_csys, "bad matrices", Want::NonZero, TempDir d; Csys c(d); zy_tag_t out = 0;
               return each_bad_tag([&](tag_t t) { return ZY_CSYS_create_temp_csys(c.origin, t, &out); });),
    ZY_HOSTILE(ZY_CSYS_ask_csys_info, "bad tags and null outs", Want::NonZero, TempDir d; Csys c(d); zy_tag_t m = 0; Buf b;
               int r = each_bad_tag([&](tag_t t) { return ZY_CSYS_ask_csys_info(t, &m, b.a); });
               r &= each_bad_tag([&](tag_t t) { return ZY_CSYS_ask_csys_info(t, &m, b.a); }, {c.matrix});
               return r & null_each(ZY_CSYS_ask_csys_info, c.csys, &m, b.a);),
    ZY_HOSTILE(ZY_CSYS_set_origin, "bad tags and origins", Want::NonZero, TempDir d; Csys c(d);
               const double nan3[3] = {NAN, NAN, NAN};
               int r = each_bad_tag([&](tag_t t) { return ZY_CSYS_set_origin(t, c.origin); });
               return r & all_nonzero({ZY_CSYS_set_origin(c.csys, nullptr), ZY_CSYS_set_origin(c.csys, nan3)});),
    ZY_HOSTILE(ZY_CURVE_create_point, "null pointers and no part", Want::NonZero, zy_tag_t p = 0; const double xyz[3] = {1, 2, 3};
               int r = ZY_CURVE_create_point(xyz, &p) != 0; TempDir d; d.part();
               return r & null_each(ZY_CURVE_create_point, xyz, &p);),
    ZY_HOSTILE(ZY_CURVE_create_point, "not finite", Want::NonZero, TempDir d; d.part(); zy_tag_t p = 0;
               const double bad[3] = {NAN, INFINITY, 0}; return ZY_CURVE_create_point(bad, &p);),
    ZY_HOSTILE(ZY_CURVE_ask_point_data, "bad tags and null out", Want::NonZero, TempDir d; Curves c(d); Buf b;
               int r = each_bad_tag([&](tag_t t) { return ZY_CURVE_ask_point_data(t, b.a); }, {c.line, c.c.matrix});
               return r & each_bad_tag([&](tag_t t) { return ZY_CURVE_ask_point_data(t, b.a); });),
    ZY_HOSTILE(ZY_CURVE_edit_point_data, "bad tags", Want::NonZero, TempDir d; Curves c(d); const double xyz[3] = {1, 2, 3};
               return each_bad_tag([&](tag_t t) { return ZY_CURVE_edit_point_data(t, xyz); }, {c.line, c.arc});),
    ZY_HOSTILE(ZY_CURVE_create_line, "null pointers", Want::NonZero, TempDir d; Curves c(d); zy_tag_t l = 0;
               return null_each(ZY_CURVE_create_line, (const ZY_CURVE_line_t*)&c.lrec, &l);),
    ZY_HOSTILE(ZY_CURVE_create_line, "degenerate and not finite", Want::NonZero, TempDir d; d.part(); zy_tag_t l = 0;
               ZY_CURVE_line_t z = {{1, 1, 1}, {1, 1, 1}}; ZY_CURVE_line_t n = {{NAN, 0, 0}, {1, 1, 1}};
               return all_nonzero({ZY_CURVE_create_line(&z, &l), ZY_CURVE_create_line(&n, &l)});),
    ZY_HOSTILE(ZY_CURVE_ask_line_data, "bad tags and null out", Want::NonZero, TempDir d; Curves c(d); ZY_CURVE_line_t l;
               int r = each_bad_tag([&](tag_t t) { return ZY_CURVE_ask_line_data(t, &l); });
               r &= each_bad_tag([&](tag_t t) { return ZY_CURVE_ask_line_data(t, &l); }, {c.arc, c.c.matrix});
               return r & (ZY_CURVE_ask_line_data(c.line, nullptr) != 0);),
    ZY_HOSTILE(ZY_CURVE_edit_line_data, "bad tags and records", Want::NonZero, TempDir d; Curves c(d);
               ZY_CURVE_line_t n = {{NAN, 0, 0}, {1, 1, 1}};
               int r = each_bad_tag([&](tag_t t) { return ZY_CURVE_edit_line_data(t, &c.lrec); }, {c.arc});
               return r & all_nonzero({ZY_CURVE_edit_line_data(c.line, nullptr), ZY_CURVE_edit_line_data(c.line, &n)});),
    ZY_HOSTILE(ZY_CURVE_create_arc, "null pointers", Want::NonZero, TempDir d; Curves c(d); zy_tag_t a = 0;
               return null_each(ZY_CURVE_create_arc, (const ZY_CURVE_arc_t*)&c.arec, &a);),
    ZY_HOSTILE(ZY_CURVE_create_arc, "bad matrices and values", Want::NonZero, TempDir d; Curves c(d); zy_tag_t a = 0;
               ZY_CURVE_arc_t r = c.arec; int ok = each_bad_tag([&](tag_t t) { r.matrix_tag = t; return ZY_CURVE_create_arc(&r, &a); }, {c.line});
               ZY_CURVE_arc_t n = c.arec; n.start_angle = NAN; ZY_CURVE_arc_t m = c.arec; m.arc_center[1] = INFINITY;
               ZY_CURVE_arc_t big = c.arec; big.radius = 1e300;
               return ok & all_nonzero({ZY_CURVE_create_arc(&n, &a), ZY_CURVE_create_arc(&m, &a)}) & (ZY_CURVE_create_arc(&big, &a) >= 0);),
    ZY_HOSTILE(ZY_CURVE_ask_arc_data, "bad tags and null out", Want::NonZero, TempDir d; Curves c(d); ZY_CURVE_arc_t a;
               int r = each_bad_tag([&](tag_t t) { return ZY_CURVE_ask_arc_data(t, &a); });
               r &= each_bad_tag([&](tag_t t) { return ZY_CURVE_ask_arc_data(t, &a); }, {c.line});
               return r & (ZY_CURVE_ask_arc_data(c.arc, nullptr) != 0);),
    ZY_HOSTILE(ZY_CURVE_edit_arc_data, "bad tags and records", Want::NonZero, TempDir d; Curves c(d);
               ZY_CURVE_arc_t n = c.arec; n.end_angle = NAN;
               int r = each_bad_tag([&](tag_t t) { return ZY_CURVE_edit_arc_data(t, &c.arec); }, {c.line});
               return r & all_nonzero({ZY_CURVE_edit_arc_data(c.arc, nullptr), ZY_CURVE_edit_arc_data(c.arc, &n)});),
    ZY_HOSTILE(ZY_CURVE_create_arc_thru_3pts, "null points, bad flags, no part", Want::NonZero, zy_tag_t a = 0;
               const double p1[3] = {0, 0, 0}, p2[3] = {1, 0, 0}, p3[3] = {0, 1, 0}, n[3] = {NAN, 0, 0};
               int r = ZY_CURVE_create_arc_thru_3pts(1, p1, p2, p3, &a) != 0; TempDir d; d.part();
               r &= null_each(ZY_CURVE_create_arc_thru_3pts, 1, p1, p2, p3, &a);
               return r & all_nonzero({ZY_CURVE_create_arc_thru_3pts(INT_MIN, p1, p2, p3, &a),
                                       ZY_CURVE_create_arc_thru_3pts(1, n, p2, p3, &a)});),
    ZY_HOSTILE(ZY_CURVE_create_conic, "null pointers and bad records", Want::NonZero, TempDir d; Curves c(d); zy_tag_t t = 0;
               ZY_CURVE_conic_t r = {c.c.matrix, 2, 0, 0, 1, {0, 0, 0}, 2, 1}; int ok = null_each(ZY_CURVE_create_conic, &r, &t);
               ok &= each_bad_tag([&](tag_t m) { r.matrix_tag = m; return ZY_CURVE_create_conic(&r, &t); }, {NULL_TAG, c.line, deleted_tag()});
               ZY_CURVE_conic_t n = {c.c.matrix, 3, NAN, NAN, INFINITY, {NAN, 0, 0}, NAN, NAN};
               ZY_CURVE_conic_t ty = {c.c.matrix, INT_MIN, 0, 0, 1, {0, 0, 0}, 2, 1};
               return ok & all_nonzero({ZY_CURVE_create_conic(&n, &t), ZY_CURVE_create_conic(&ty, &t)});),
    ZY_HOSTILE(ZY_CURVE_ask_conic_data, "bad tags and null out", Want::NonZero, TempDir d; Curves c(d); ZY_CURVE_conic_t r;
               int ok = each_bad_tag([&](tag_t t) { return ZY_CURVE_ask_conic_data(t, &r); });
               return ok & each_bad_tag([&](tag_t t) { return ZY_CURVE_ask_conic_data(t, nullptr); }, {c.line});),
    ZY_HOSTILE(ZY_CURVE_edit_conic_data, "bad tags and null record", Want::NonZero, TempDir d; Curves c(d);
               ZY_CURVE_conic_t r = {c.c.matrix, 2, 0, 0, 1, {0, 0, 0}, 2, 1};
               int ok = each_bad_tag([&](tag_t t) { return ZY_CURVE_edit_conic_data(t, &r); }, {NULL_TAG, c.line, c.arc, deleted_tag()});
               return ok & (ZY_CURVE_edit_conic_data(c.arc, nullptr) != 0);),
    ZY_HOSTILE(ZY_CURVE_convert_conic_to_gen, "null pointers and bad records", Want::NonZero, TempDir d; Curves c(d);
               ZY_CURVE_conic_t r = {c.line, 2, 0, 0, 1, {0, 0, 0}, 2, 1}; ZY_CURVE_genconic_t g;
               ZY_CURVE_conic_t ok = {0, 4, 0, -1, 1, {0, 0, 0}, 2, 1};
               return null_each(ZY_CURVE_convert_conic_to_gen, &ok, &g) & (ZY_CURVE_convert_conic_to_gen(&r, &g) != 0);),
    ZY_HOSTILE(ZY_CURVE_create_spline, "null pointers and bad records", Want::NonZero, TempDir d; d.part();
               double k[4] = {0, 0, 1, 1}, p[8] = {0, 0, 0, 1, 1, 0, 0, 1}; zy_tag_t t = 0; int n = 0; ZY_CURVE_state_t* st = nullptr;
               ZY_CURVE_spline_t r = {2, 2, 0, k, p, 0, 1}; int ok = null_each(ZY_CURVE_create_spline, (const ZY_CURVE_spline_t*)&r, &t, &n, &st);
               ZY_CURVE_spline_t huge = {INT_MAX, INT_MAX, 0, k, p, 0, 1}; ZY_CURVE_spline_t neg = {-1, 2, 0, k, p, 0, 1};
               ZY_CURVE_spline_t nul = {2, 2, 0, nullptr, nullptr, 0, 1}; ZY_CURVE_spline_t nan = {2, 2, 0, k, p, NAN, NAN};
               return ok & all_nonzero({ZY_CURVE_create_spline(&huge, &t, &n, &st), ZY_CURVE_create_spline(&neg, &t, &n, &st),
                                        ZY_CURVE_create_spline(&nul, &t, &n, &st), ZY_CURVE_create_spline(&nan, &t, &n, &st)});),
    ZY_HOSTILE(ZY_CURVE_ask_spline_data, "bad tags and null out", Want::NonZero, TempDir d; Curves c(d); ZY_CURVE_spline_t r;
               int ok = each_bad_tag([&](tag_t t) { return ZY_CURVE_ask_spline_data(t, &r); }, {NULL_TAG, c.line, c.c.matrix, deleted_tag(), kUnknownTag});
               return ok;),
    ZY_HOSTILE(ZY_CURVE_fix_spline_data, "null pointers and bad records", Want::NonZero, TempDir d; d.part();
               double k[4] = {0, 0, 1, 1}, p[8] = {0, 0, 0, 1, 1, 0, 0, 1}; int n = 0; ZY_CURVE_state_t* st = nullptr;
               ZY_CURVE_spline_t r = {2, 2, 0, k, p, 0, 1}; int ok = null_each(ZY_CURVE_fix_spline_data, &r, 1e-6, &n, &st);
               ZY_CURVE_spline_t huge = {INT_MAX, INT_MAX, 0, k, p, 0, 1}; ZY_CURVE_spline_t nul = {2, 2, 0, nullptr, p, 0, 1};
               return ok & all_nonzero({ZY_CURVE_fix_spline_data(&huge, 1e-6, &n, &st), ZY_CURVE_fix_spline_data(&nul, 1e-6, &n, &st),
                                        ZY_CURVE_fix_spline_data(&r, -1, &n, &st), ZY_CURVE_fix_spline_data(&r, NAN, &n, &st)});),
    ZY_HOSTILE(ZY_CURVE_create_spline_thru_pts, "null pointers, bad counts and values", Want::NonZero, TempDir d; d.part();
               ZY_CURVE_pt_slope_crvatr_t p[3] = {{{0, 0, 0}, -1, {0, 0, 0}, -1, {0, 0, 0}}, {{1, 1, 0}, 9, {0, 0, 0}, -1, {0, 0, 0}},
                                                  {{2, 0, 0}, -1, {0, 0, 0}, 5, {NAN, 0, 0}}};
               zy_tag_t t = 0; double par[3] = {0, NAN, 1};
               int ok = null_each(ZY_CURVE_create_spline_thru_pts, 2, 0, 3, (const ZY_CURVE_pt_slope_crvatr_t*)p, (const double*)par, 1, &t);
               return ok & all_nonzero({ZY_CURVE_create_spline_thru_pts(INT_MAX, 0, 3, p, nullptr, 1, &t),
                                        ZY_CURVE_create_spline_thru_pts(2, INT_MIN, 3, p, nullptr, 1, &t),
                                        ZY_CURVE_create_spline_thru_pts(2, 0, INT_MIN, p, nullptr, 1, &t),
                                        ZY_CURVE_create_spline_thru_pts(1, 0, 2, p + 1, nullptr, 1, &t)});),
    ZY_HOSTILE(ZY_CURVE_ask_spline_thru_pts, "bad tags and null outs", Want::NonZero, TempDir d; Curves c(d);
               int deg = 0, per = 0, n = 0; ZY_CURVE_pt_slope_crvatr_t* p = nullptr; double* t = nullptr;
               return each_bad_tag([&](tag_t s) { return ZY_CURVE_ask_spline_thru_pts(s, &deg, &per, &n, &p, &t); },
                                   {NULL_TAG, c.line, c.c.matrix, deleted_tag(), foreign_tag(), kUnknownTag});),
    ZY_HOSTILE(ZY_CURVE_edit_spline_thru_pts, "bad tags and null data", Want::NonZero, TempDir d; Curves c(d);
               ZY_CURVE_pt_slope_crvatr_t p[2] = {{{0, 0, 0}, -1, {0, 0, 0}, -1, {0, 0, 0}}, {{1, 1, 0}, -1, {0, 0, 0}, -1, {0, 0, 0}}};
               return each_bad_tag([&](tag_t s) { return ZY_CURVE_edit_spline_thru_pts(s, 1, 0, 2, p, nullptr, 1); },
                                   {NULL_TAG, c.line, c.c.matrix, deleted_tag(), foreign_tag(), kUnknownTag});),
    ZY_HOSTILE(ZY_CURVE_is_spline_in_sync, "bad tags and null out", Want::NonZero, TempDir d; Curves c(d); unsigned char f = 0;
               return each_bad_tag([&](tag_t s) { return ZY_CURVE_is_spline_in_sync(s, &f); },
                                   {NULL_TAG, c.line, c.c.matrix, deleted_tag(), foreign_tag(), kUnknownTag}) &
                      (ZY_CURVE_is_spline_in_sync(c.line, nullptr) != 0);),
    ZY_HOSTILE(ZY_CURVE_is_spline_self_int, "bad tags and null out", Want::NonZero, TempDir d; Curves c(d); unsigned char f = 0;
               return each_bad_tag([&](tag_t s) { return ZY_CURVE_is_spline_self_int(s, &f); },
                                   {NULL_TAG, c.line, c.c.matrix, deleted_tag(), foreign_tag(), kUnknownTag}) &
                      (ZY_CURVE_is_spline_self_int(c.line, nullptr) != 0);),
    ZY_HOSTILE(ZY_CURVE_edit_move_mult_points, "bad tags and records", Want::NonZero, TempDir d; Curves c(d);
               const int idx = 0; const double to[3] = {1, 1, 1}; ZY_CURVE_BCMMCP_t r = {1, 0, &idx, nullptr, to};
               ZY_CURVE_BCMMCP_t huge = {INT_MAX, 0, &idx, nullptr, to};
               return each_bad_tag([&](tag_t s) { return ZY_CURVE_edit_move_mult_points(s, &r); },
                                   {NULL_TAG, c.line, c.arc, c.c.matrix, deleted_tag(), foreign_tag(), kUnknownTag}) &
                      (ZY_CURVE_edit_move_mult_points(c.line, nullptr) != 0) & (ZY_CURVE_edit_move_mult_points(c.line, &huge) != 0);),
    ZY_HOSTILE(ZY_CURVE_edit_trim_curve, "bad tags, points and options", Want::NonZero, TempDir d; Curves c(d);
               const double p[3] = {0.5, 0, 0}, nan[3] = {NAN, NAN, NAN};
               int ok = each_bad_tag([&](tag_t s) { return ZY_CURVE_edit_trim_curve(s, c.arc, p, p, 0); },
                                     {NULL_TAG, c.c.matrix, deleted_tag(), foreign_tag(), kUnknownTag});
               ok &= each_bad_tag([&](tag_t s) { return ZY_CURVE_edit_trim_curve(c.line, s, p, p, 0); },
                                  {NULL_TAG, c.line, c.c.matrix, deleted_tag(), foreign_tag(), kUnknownTag});
               return ok & null_each(ZY_CURVE_edit_trim_curve, c.line, c.arc, (const double*)p, (const double*)p, 0) &
                      all_nonzero({ZY_CURVE_edit_trim_curve(c.line, c.arc, nan, p, 0), ZY_CURVE_edit_trim_curve(c.line, c.arc, p, p, INT_MIN)});),
    ZY_HOSTILE(ZY_CURVE_edit_with_template, "bad tags and null out", Want::NonZero, TempDir d; Curves c(d); ZY_CURVE_template_fit_t r;
               int ok = each_bad_tag([&](tag_t s) { return ZY_CURVE_edit_with_template(s, c.line, &r); },
                                     {NULL_TAG, c.line, c.c.matrix, deleted_tag(), foreign_tag(), kUnknownTag});
               return ok & (ZY_CURVE_edit_with_template(c.line, c.line, nullptr) != 0);),
    ZY_HOSTILE(ZY_CURVE_edit_length, "bad tags and lengths", Want::NonZero, TempDir d; Curves c(d);
               int ok = each_bad_tag([&](tag_t s) { return ZY_CURVE_edit_length(s, 1, 2, 2, 0); },
                                     {NULL_TAG, c.c.matrix, deleted_tag(), foreign_tag(), kUnknownTag});
               return ok & all_nonzero({ZY_CURVE_edit_length(c.line, 1, NAN, 2, 0), ZY_CURVE_edit_length(c.line, 1, -DBL_MAX, INT_MIN, INT_MAX),
                                        ZY_CURVE_edit_length(c.arc, 1, DBL_MAX, 2, 0)});),
    ZY_HOSTILE(ZY_CURVE_create_fillet, "bad tags, options and values", Want::NonZero, TempDir d; Curves c(d);
               const double ctr[3] = {0.5, 0.5, 0}; const int trim[2] = {1, 1}; zy_tag_t f = 0;
               int ok = each_bad_tag([&](tag_t s) { const zy_tag_t cv[2] = {c.line, s}; return ZY_CURVE_create_fillet(0, cv, ctr, 0.1, trim, nullptr, &f); },
                                     {NULL_TAG, c.c.matrix, deleted_tag(), foreign_tag(), kUnknownTag});
               const zy_tag_t cv[2] = {c.line, c.arc};
               return ok & all_nonzero({ZY_CURVE_create_fillet(0, nullptr, ctr, 0.1, trim, nullptr, &f), ZY_CURVE_create_fillet(0, cv, nullptr, 0.1, trim, nullptr, &f),
                                   ZY_CURVE_create_fillet(0, cv, ctr, 0.1, nullptr, nullptr, &f), ZY_CURVE_create_fillet(0, cv, ctr, 0.1, trim, nullptr, nullptr),ZY_CURVE_create_fillet(INT_MIN, cv, ctr, 0.1, trim, nullptr, &f), ZY_CURVE_create_fillet(0, cv, ctr, NAN, trim, nullptr, &f),
                                   ZY_CURVE_create_fillet(0, cv, ctr, -DBL_MAX, trim, nullptr, &f), ZY_CURVE_create_fillet(0, cv, ctr, DBL_MAX, trim, nullptr, &f)});),
    ZY_HOSTILE(ZY_CURVE_create_bridge_curve, "bad tags and values", Want::NonZero, TempDir d; Curves c(d);
               const double par[2] = {1, 0}, nan[2] = {NAN, NAN}; const int rev[2] = {0, 0}; zy_tag_t b = 0;
               int ok = each_bad_tag([&](tag_t s) { const zy_tag_t cv[2] = {c.line, s}; return ZY_CURVE_create_bridge_curve(0, cv, par, rev, &b); },
                                     {NULL_TAG, c.c.matrix, deleted_tag(), foreign_tag(), kUnknownTag});
               const zy_tag_t cv[2] = {c.line, c.arc};
               return ok & null_each(ZY_CURVE_create_bridge_curve, 0, (const zy_tag_t*)cv, (const double*)par, (const int*)rev, &b) &
                      (ZY_CURVE_create_bridge_curve(0, cv, nan, rev, &b) != 0);),
    ZY_HOSTILE(ZY_CURVE_LINE_ARC__is_line_equal, "bad tags", Want::NonZero, TempDir d; Curves c(d);
               return each_bad_tag([&](tag_t t) { return ZY_CURVE_LINE_ARC__is_line_equal(c.line, t); },
                                   {NULL_TAG, c.arc, c.c.matrix, deleted_tag(), foreign_tag(), kUnknownTag});),
    ZY_HOSTILE(ZY_CURVE_LINE_ARC__is_arc_equal, "bad tags", Want::NonZero, TempDir d; Curves c(d);
               return each_bad_tag([&](tag_t t) { return ZY_CURVE_LINE_ARC__is_arc_equal(t, c.arc); },
                                   {NULL_TAG, c.line, c.c.matrix, deleted_tag(), foreign_tag(), kUnknownTag});),
    ZY_HOSTILE(ZY_CURVE_create_line_arc, "null record, null out, bad tags in the record", Want::NonZero, TempDir d;
               Curves c(d); ZY_CURVE_line_arc_data_t r; std::memset(&r, 0, sizeof r); r.curve_type = 1;
               r.constraints[1].point_role = 1; r.constraints[2].point_role = 2; zy_tag_t f = NULL_TAG;
               int ok = (ZY_CURVE_create_line_arc(nullptr, &f) != 0) & (ZY_CURVE_create_line_arc(&r, nullptr) != 0);
               return ok & each_bad_tag([&](tag_t t) {
                   r.constraints[0].object = r.constraints[1].object = r.constraints[2].object = t;
                   return ZY_CURVE_create_line_arc(&r, &f);
               }, {NULL_TAG, c.c.matrix, deleted_tag(), foreign_tag(), kUnknownTag});),
    ZY_HOSTILE(ZY_CURVE_create_arc_3tangent, "bad tags, null help array", Want::NonZero, TempDir d; Curves c(d);
               zy_tag_t f = NULL_TAG;
               return each_bad_tag([&](tag_t t) { return ZY_CURVE_create_arc_3tangent(c.line, t, c.arc, nullptr, nullptr, 0, 1, &f); },
                                   {NULL_TAG, c.c.matrix, deleted_tag(), foreign_tag(), kUnknownTag});),
    ZY_HOSTILE(ZY_CURVE_edit_line_arc, "bad tags and null record", Want::NonZero, TempDir d; Curves c(d);
               ZY_CURVE_line_arc_data_t r; std::memset(&r, 0, sizeof r);
               int ok = ZY_CURVE_edit_line_arc(c.line, nullptr) != 0;
               return ok & each_bad_tag([&](tag_t t) { return ZY_CURVE_edit_line_arc(t, &r); },
                                        {NULL_TAG, c.line, c.c.matrix, deleted_tag(), foreign_tag(), kUnknownTag});),
    ZY_HOSTILE(ZY_CURVE_ask_line_arc_data, "bad tags and null out", Want::NonZero, TempDir d; Curves c(d);
               ZY_CURVE_line_arc_data_t r;
               return each_bad_tag([&](tag_t t) { return ZY_CURVE_ask_line_arc_data(t, &r); },
                                   {NULL_TAG, c.line, c.c.matrix, deleted_tag(), foreign_tag(), kUnknownTag});),
    ZY_HOSTILE(ZY_CURVE_ask_line_arc_output, "bad tags", Want::NonZero, TempDir d; Curves c(d); zy_tag_t o = NULL_TAG;
               return each_bad_tag([&](tag_t t) { return ZY_CURVE_ask_line_arc_output(t, &o); },
                                   {NULL_TAG, c.line, c.c.matrix, deleted_tag(), foreign_tag(), kUnknownTag});),
    ZY_HOSTILE(ZY_EVAL_initialize, "bad tags and null out", Want::NonZero, TempDir d; Curves c(d); ZY_EVAL_p_t e = nullptr;
               int ok = each_bad_tag([&](tag_t t) { return ZY_EVAL_initialize(t, &e); }, {NULL_TAG, deleted_tag(), kUnknownTag, c.c.matrix});
               return ok & (ZY_EVAL_initialize(c.line, nullptr) != 0);),
    ZY_HOSTILE(ZY_EVAL_initialize_2, "bad tags and null out", Want::NonZero, TempDir d; Curves c(d); ZY_EVAL_p_t e = nullptr;
               int ok = each_bad_tag([&](tag_t t) { return ZY_EVAL_initialize_2(t, &e); }, {NULL_TAG, deleted_tag(), kUnknownTag, c.c.matrix});
               return ok & (ZY_EVAL_initialize_2(c.line, nullptr) != 0);),
    ZY_HOSTILE(ZY_EVAL_copy, "null pointers", Want::NonZero, TempDir d; Eval v(d); ZY_EVAL_p_t e = nullptr;
               return all_nonzero({ZY_EVAL_copy(nullptr, &e), ZY_EVAL_copy(v.e, nullptr)});),
    ZY_HOSTILE(ZY_EVAL_free, "null", Want::NonZero, return ZY_EVAL_free(nullptr);),
    ZY_HOSTILE(ZY_EVAL_ask_limits, "null pointers", Want::NonZero, TempDir d; Eval v(d); double l[2];
               return all_nonzero({ZY_EVAL_ask_limits(nullptr, l), ZY_EVAL_ask_limits(v.e, nullptr)});),
    ZY_HOSTILE(ZY_EVAL_is_periodic, "null pointers", Want::NonZero, TempDir d; Eval v(d); zy_bool8_t b;
               return all_nonzero({ZY_EVAL_is_periodic(nullptr, &b), ZY_EVAL_is_periodic(v.e, nullptr)});),
    ZY_HOSTILE(ZY_EVAL_evaluate, "null pointers and counts", Want::NonZero, TempDir d; Eval v(d); double p[3], q[3 * 80];
               return all_nonzero({ZY_EVAL_evaluate(nullptr, 0, 0, p, q), ZY_EVAL_evaluate(v.e, -1, 0, p, q),
                                   ZY_EVAL_evaluate(v.e, INT_MIN, 0, p, q), ZY_EVAL_evaluate(v.e, INT_MAX, 0, p, q),
                                   ZY_EVAL_evaluate(v.e, 1, 0, nullptr, q), ZY_EVAL_evaluate(v.e, 1, 0, p, nullptr),
                                   ZY_EVAL_evaluate(v.e, 1, NAN, p, q)});),
    ZY_HOSTILE(ZY_EVAL_evaluate_unit_vectors, "null pointers", Want::NonZero, TempDir d; Eval v(d); Buf b;
               int ok = v.e ? null_each(ZY_EVAL_evaluate_unit_vectors, v.e, 0.5, b.a, b.b, b.c, b.d) : 1;
               return ok & all_nonzero({ZY_EVAL_evaluate_unit_vectors(nullptr, 0, b.a, b.b, b.c, b.d), ZY_EVAL_evaluate_unit_vectors(v.e, INFINITY, b.a, b.b, b.c, b.d)});),
    ZY_HOSTILE(ZY_EVAL_evaluate_closest_point, "null pointers", Want::NonZero, TempDir d; Eval v(d); Buf b;
               int ok = v.e ? null_each(ZY_EVAL_evaluate_closest_point, v.e, (const double*)b.a, &b.s, b.b) : 1;
               return ok & (ZY_EVAL_evaluate_closest_point(nullptr, b.a, &b.s, b.b) != 0);),
    ZY_HOSTILE(ZY_EVAL_is_equal, "null pointers", Want::NonZero, TempDir d; Eval v(d); zy_bool8_t f;
               return all_nonzero({ZY_EVAL_is_equal(nullptr, v.e, &f), ZY_EVAL_is_equal(v.e, nullptr, &f), ZY_EVAL_is_equal(v.e, v.e, nullptr)});),
    ZY_HOSTILE(ZY_EVAL_is_line, "null pointers", Want::NonZero, TempDir d; Eval v(d); zy_bool8_t f;
               return all_nonzero({ZY_EVAL_is_line(nullptr, &f), ZY_EVAL_is_line(v.e, nullptr)});),
    ZY_HOSTILE(ZY_EVAL_is_arc, "null pointers", Want::NonZero, TempDir d; Eval v(d); zy_bool8_t f;
               return all_nonzero({ZY_EVAL_is_arc(nullptr, &f), ZY_EVAL_is_arc(v.e, nullptr)});),
    ZY_HOSTILE(ZY_EVAL_is_ellipse, "null pointers", Want::NonZero, TempDir d; Eval v(d); zy_bool8_t f;
               return all_nonzero({ZY_EVAL_is_ellipse(nullptr, &f), ZY_EVAL_is_ellipse(v.e, nullptr)});),
    ZY_HOSTILE(ZY_EVAL_is_parabola, "null pointers", Want::NonZero, TempDir d; Eval v(d); zy_bool8_t f;
               return all_nonzero({ZY_EVAL_is_parabola(nullptr, &f), ZY_EVAL_is_parabola(v.e, nullptr)});),
    ZY_HOSTILE(ZY_EVAL_is_hyperbola, "null pointers", Want::NonZero, TempDir d; Eval v(d); zy_bool8_t f;
               return all_nonzero({ZY_EVAL_is_hyperbola(nullptr, &f), ZY_EVAL_is_hyperbola(v.e, nullptr)});),
    ZY_HOSTILE(ZY_EVAL_is_spline, "null pointers", Want::NonZero, TempDir d; Eval v(d); zy_bool8_t f;
               return all_nonzero({ZY_EVAL_is_spline(nullptr, &f), ZY_EVAL_is_spline(v.e, nullptr)});),
    ZY_HOSTILE(ZY_EVAL_ask_line, "null pointers", Want::NonZero, TempDir d; Eval v(d); ZY_EVAL_line_data_t r;
               return all_nonzero({ZY_EVAL_ask_line(nullptr, &r), ZY_EVAL_ask_line(v.e, nullptr)});),
    ZY_HOSTILE(ZY_EVAL_ask_arc, "null pointers and a line", Want::NonZero, TempDir d; Eval v(d); ZY_EVAL_arc_data_t r;
               return all_nonzero({ZY_EVAL_ask_arc(nullptr, &r), ZY_EVAL_ask_arc(v.e, nullptr), ZY_EVAL_ask_arc(v.e, &r)});),
    ZY_HOSTILE(ZY_EVAL_ask_ellipse, "null pointers and a line", Want::NonZero, TempDir d; Eval v(d); ZY_EVAL_ellipse_data_t r;
               return all_nonzero({ZY_EVAL_ask_ellipse(nullptr, &r), ZY_EVAL_ask_ellipse(v.e, nullptr), ZY_EVAL_ask_ellipse(v.e, &r)});),
    ZY_HOSTILE(ZY_EVAL_ask_parabola, "null pointers and a line", Want::NonZero, TempDir d; Eval v(d); ZY_EVAL_parabola_data_t r;
               return all_nonzero({ZY_EVAL_ask_parabola(nullptr, &r), ZY_EVAL_ask_parabola(v.e, nullptr), ZY_EVAL_ask_parabola(v.e, &r)});),
    ZY_HOSTILE(ZY_EVAL_ask_hyperbola, "null pointers and a line", Want::NonZero, TempDir d; Eval v(d); ZY_EVAL_hyperbola_data_t r;
               return all_nonzero({ZY_EVAL_ask_hyperbola(nullptr, &r), ZY_EVAL_ask_hyperbola(v.e, nullptr), ZY_EVAL_ask_hyperbola(v.e, &r)});),
    ZY_HOSTILE(ZY_EVAL_ask_spline, "null pointers and a line", Want::NonZero, TempDir d; Eval v(d); ZY_EVAL_spline_data_t r;
               return all_nonzero({ZY_EVAL_ask_spline(nullptr, &r), ZY_EVAL_ask_spline(v.e, nullptr), ZY_EVAL_ask_spline(v.e, &r)});),
    ZY_HOSTILE(ZY_EVAL_ask_spline_knots, "null pointers and a line", Want::NonZero, TempDir d; Eval v(d); int n; double* k = nullptr;
               return all_nonzero({ZY_EVAL_ask_spline_knots(nullptr, &n, &k), ZY_EVAL_ask_spline_knots(v.e, nullptr, &k),
                                   ZY_EVAL_ask_spline_knots(v.e, &n, nullptr), ZY_EVAL_ask_spline_knots(v.e, &n, &k)});),
    ZY_HOSTILE(ZY_EVAL_ask_spline_control_pts, "null pointers and a line", Want::NonZero, TempDir d; Eval v(d); int n; double* k = nullptr;
               return all_nonzero({ZY_EVAL_ask_spline_control_pts(nullptr, &n, &k), ZY_EVAL_ask_spline_control_pts(v.e, nullptr, &k),
                                   ZY_EVAL_ask_spline_control_pts(v.e, &n, nullptr), ZY_EVAL_ask_spline_control_pts(v.e, &n, &k)});),
    ZY_HOSTILE(ZY_CURVE_ask_curve_struct, "bad tags and null out", Want::NonZero, TempDir d; Curves c(d); ZY_CURVE_struct_s* e = nullptr;
               int ok = each_bad_tag([&](tag_t t) { return ZY_CURVE_ask_curve_struct(t, &e); }, {NULL_TAG, deleted_tag(), kUnknownTag, c.c.matrix});
               return ok & (ZY_CURVE_ask_curve_struct(c.line, nullptr) != 0);),
    ZY_HOSTILE(ZY_CURVE_free_curve_struct, "null", Want::NonZero, return ZY_CURVE_free_curve_struct(nullptr);),
    ZY_HOSTILE(ZY_CURVE_ask_curve_struct_data, "null pointers", Want::NonZero, TempDir d; Eval v(d); int k; double* a = nullptr;
               return all_nonzero({ZY_CURVE_ask_curve_struct_data(nullptr, &k, &a), ZY_CURVE_ask_curve_struct_data(v.e, nullptr, &a),
                                   ZY_CURVE_ask_curve_struct_data(v.e, &k, nullptr)});),
    ZY_HOSTILE(ZY_CURVE_evaluate_curve_structure, "null pointers and flags", Want::NonZero, TempDir d; Eval v(d); double r[9];
               return all_nonzero({ZY_CURVE_evaluate_curve_structure(nullptr, 0, 0, r), ZY_CURVE_evaluate_curve_structure(v.e, 0, -1, r),
                                   ZY_CURVE_evaluate_curve_structure(v.e, 0, INT_MAX, r), ZY_CURVE_evaluate_curve_structure(v.e, 0, 1, nullptr),
                                   ZY_CURVE_evaluate_curve_structure(v.e, NAN, 1, r)});),
    ZY_HOSTILE(ZY_CURVE_evaluate_curve, "bad tags, flags and null out", Want::NonZero, TempDir d; Curves c(d); double r[9];
               int ok = each_bad_tag([&](tag_t t) { return ZY_CURVE_evaluate_curve(t, 0, 0, r); }, {NULL_TAG, deleted_tag(), kUnknownTag, c.c.matrix});
               return ok & all_nonzero({ZY_CURVE_evaluate_curve(c.line, 0, 3, r), ZY_CURVE_evaluate_curve(c.line, 0, 0, nullptr)});),
    ZY_HOSTILE(ZY_CURVE_ask_parameterization, "bad tags and null outs", Want::NonZero, TempDir d; Curves c(d); double r[2]; int p;
               int ok = each_bad_tag([&](tag_t t) { return ZY_CURVE_ask_parameterization(t, r, &p); }, {NULL_TAG, deleted_tag(), kUnknownTag, c.c.matrix});
               return ok & all_nonzero({ZY_CURVE_ask_parameterization(c.arc, nullptr, &p), ZY_CURVE_ask_parameterization(c.arc, r, nullptr)});),
    ZY_HOSTILE(ZY_CURVE_ask_arc_length, "bad tags, units and null out", Want::NonZero, TempDir d; Curves c(d); double l;
               int ok = each_bad_tag([&](tag_t t) { return ZY_CURVE_ask_arc_length(t, 0, 1, 0, &l); }, {NULL_TAG, deleted_tag(), kUnknownTag, c.c.matrix});
               return ok & all_nonzero({ZY_CURVE_ask_arc_length(c.arc, 0, 1, INT_MIN, &l), ZY_CURVE_ask_arc_length(c.arc, 0, 1, 5, &l),
                                        ZY_CURVE_ask_arc_length(c.arc, 0, 1, 0, nullptr), ZY_CURVE_ask_arc_length(c.arc, NAN, 1, 0, &l)});),
    ZY_HOSTILE(ZY_CURVE_ask_centroid, "bad tags and null out", Want::NonZero, TempDir d; Curves c(d); double p[3];
               int ok = each_bad_tag([&](tag_t t) { return ZY_CURVE_ask_centroid(t, p); }, {NULL_TAG, deleted_tag(), kUnknownTag, c.c.matrix});
               return ok & (ZY_CURVE_ask_centroid(c.arc, nullptr) != 0);),
    ZY_HOSTILE(ZY_CURVE_ask_curve_turn_angle, "bad tags, null and bad orientations", Want::NonZero, TempDir d;
               Curves c(d); double a = 0; const double z[3] = {0, 0, 1};
               int ok = each_bad_tag([&](tag_t t) { return ZY_CURVE_ask_curve_turn_angle(t, z, &a); },
                                     {NULL_TAG, deleted_tag(), foreign_tag(), kUnknownTag, c.c.matrix});
               const double zero[3] = {0, 0, 0}, nan[3] = {NAN, 0, 1}, inf[3] = {0, -INFINITY, 0};
               return ok & all_nonzero({ZY_CURVE_ask_curve_turn_angle(c.arc, nullptr, &a),
                                        ZY_CURVE_ask_curve_turn_angle(c.arc, z, nullptr),
                                        ZY_CURVE_ask_curve_turn_angle(c.arc, zero, &a),
                                        ZY_CURVE_ask_curve_turn_angle(c.line, nan, &a),
                                        ZY_CURVE_ask_curve_turn_angle(c.line, inf, &a)});),
    ZY_HOSTILE(ZY_CURVE_intersect, "bad tags and null pointers", Want::NonZero, TempDir d; Curves c(d); ZY_CURVE_intersect_t x; const double p[3] = {0, 0, 0};
               int ok = each_bad_tag([&](tag_t t) { return ZY_CURVE_intersect(t, c.arc, p, &x); }, {NULL_TAG, deleted_tag(), kUnknownTag, c.c.matrix});
               ok &= each_bad_tag([&](tag_t t) { return ZY_CURVE_intersect(c.line, t, p, &x); }, {NULL_TAG, deleted_tag(), kUnknownTag, c.c.matrix});
               return ok & all_nonzero({ZY_CURVE_intersect(c.line, c.arc, nullptr, &x), ZY_CURVE_intersect(c.line, c.arc, p, nullptr)});),
    ZY_HOSTILE(ZY_CURVE_smooth_spline_data, "null pointers and bad records", Want::NonZero, TempDir d; d.part();
               double k[4] = {0, 0, 1, 1}, p[8] = {0, 0, 0, 1, 1, 0, 0, 1}; int n = 0; ZY_CURVE_state_t* st = nullptr;
               ZY_CURVE_spline_t r = {2, 2, 0, k, p, 0, 1}; int ok = null_each(ZY_CURVE_smooth_spline_data, &r, 1, 1e-6, 0.0, &n, &st);
               ZY_CURVE_spline_t huge = {INT_MAX, INT_MAX, 0, k, p, 0, 1}; ZY_CURVE_spline_t nul = {2, 2, 0, nullptr, p, 0, 1};
               return ok & all_nonzero({ZY_CURVE_smooth_spline_data(&huge, 1, 1e-6, 0, &n, &st), ZY_CURVE_smooth_spline_data(&nul, 1, 1e-6, 0, &n, &st),
                                        ZY_CURVE_smooth_spline_data(&r, INT_MIN, 1e-6, 0, &n, &st), ZY_CURVE_smooth_spline_data(&r, 1, NAN, 0, &n, &st)});),
    ZY_HOSTILE(ZY_CURVE_smooth_spline_data_st, "null pointers and bad records", Want::NonZero, TempDir d; d.part();
               double k[4] = {0, 0, 1, 1}, p[8] = {0, 0, 0, 1, 1, 0, 0, 1}; int n = 0; ZY_CURVE_state_t* st = nullptr;
               const double t[3] = {1e-6, 1e-6, 1e-6}, bad[3] = {1e-6, -1, INFINITY};
               ZY_CURVE_spline_t r = {2, 2, 0, k, p, 0, 1}; int ok = null_each(ZY_CURVE_smooth_spline_data_st, &r, 1, t, 0.0, &n, &st);
               return ok & all_nonzero({ZY_CURVE_smooth_spline_data_st(&r, 1, bad, 0, &n, &st), ZY_CURVE_smooth_spline_data_st(&r, INT_MAX, t, 0, &n, &st)});),
    ZY_HOSTILE(ZY_CURVE_convert_conic_to_std, "null pointers and bad records", Want::NonZero, TempDir d; Curves c(d);
               ZY_CURVE_genconic_t g = {0, 1, 0, 1, 0, 0, -1, {1, 0, 0}, {0, 1, 0}}; ZY_CURVE_conic_t r; unsigned char s = 0;
               int ok = null_each(ZY_CURVE_convert_conic_to_std, (const ZY_CURVE_genconic_t*)&g, &r, &s);
               ZY_CURVE_genconic_t n = {0, NAN, NAN, NAN, NAN, NAN, NAN, {NAN, 0, 0}, {0, NAN, 0}};
               ZY_CURVE_genconic_t zero = {0, 0, 0, 0, 0, 0, 0, {0, 0, 0}, {0, 0, 0}};
               ZY_CURVE_genconic_t m = g; m.matrix_tag = c.line ? c.line : deleted_tag();
               return ok & all_nonzero({ZY_CURVE_convert_conic_to_std(&n, &r, &s), ZY_CURVE_convert_conic_to_std(&zero, &r, &s),
                                        ZY_CURVE_convert_conic_to_std(&m, &r, &s)});),
    ZY_HOSTILE(ZY_CSYS_ask_wcs, "null out", Want::NonZero, return ZY_CSYS_ask_wcs(nullptr);),
    ZY_HOSTILE(ZY_CSYS_ask_wcs, "no part", Want::Any, zy_tag_t w = 5; int r = ZY_CSYS_ask_wcs(&w);
               if (r == 0) { EXPECT_EQ(NULL_TAG, w); } return r;),
    ZY_HOSTILE(ZY_CSYS_set_wcs, "bad tags", Want::NonZero, TempDir d; Csys c(d);
               return each_bad_tag(ZY_CSYS_set_wcs, {NULL_TAG, deleted_tag(), foreign_tag(), kUnknownTag, c.matrix});),
    ZY_HOSTILE(ZY_CSYS_set_wcs, "no part", Want::NonZero, TempDir d; Csys c(d); ZY_PART_close_all();
               return ZY_CSYS_set_wcs(c.csys);),
    ZY_HOSTILE(ZY_CSYS_set_wcs_display, "out of range", Want::NonZero, TempDir d; d.part();
               return all_nonzero({ZY_CSYS_set_wcs_display(2), ZY_CSYS_set_wcs_display(-1), ZY_CSYS_set_wcs_display(INT_MIN),
                                   ZY_CSYS_set_wcs_display(INT_MAX)});),
    ZY_HOSTILE(ZY_CSYS_set_wcs_display, "no part", Want::NonZero, return ZY_CSYS_set_wcs_display(1);),
    ZY_HOSTILE(ZY_CSYS_map_point, "bad spaces and null points", Want::NonZero, Buf b;
               return all_nonzero({ZY_CSYS_map_point(INT_MIN, b.a, 1, b.b), ZY_CSYS_map_point(1, b.a, INT_MAX, b.b),
                                   ZY_CSYS_map_point(1, nullptr, 3, b.b), ZY_CSYS_map_point(3, b.a, 1, nullptr),
                                   ZY_CSYS_map_point(-1, nullptr, -1, nullptr)});),

    // Legacy view-name routines: they report through a status argument.
    ZY_HOSTILE(zy0640, "null pointers", Want::NonZero, return legacy_nulls(zy0640);),
    ZY_HOSTILE(zy0640, "bad counted names and modes", Want::NonZero, TempDir d; d.part(); return legacy_bad_names(zy0640);),
    ZY_HOSTILE(zy0640__find_view_by_name, "null pointers", Want::NonZero, return legacy_nulls(zy0640__find_view_by_name);),
    ZY_HOSTILE(zy0640__find_view_by_name, "bad counted names and modes", Want::NonZero, TempDir d; d.part();
               return legacy_bad_names(zy0640__find_view_by_name);),
    ZY_HOSTILE(zq0640, "null, long and control names", Want::NonZero, TempDir d; d.part(); zy_tag_t t = 0; int s = 0, w = 0;
               return all_nonzero({zq0640(nullptr, 0, &t, &s, &w), zq0640(long_string(), 1, &t, &s, &w),
                                   zq0640(control_name(), 2, &t, &s, &w), zq0640("NOPE", INT_MIN, &t, &s, &w),
                                   zq0640("L1", INT_MAX, &t, &s, &w)});),
    ZY_HOSTILE(zq0640, "null outputs", Want::NonZero, TempDir d; d.part(); zy_tag_t t = 0; int s = 0, w = 0;
               return all_nonzero({zq0640("TOP", 0, nullptr, &s, &w), zq0640("TOP", 0, &t, nullptr, &w),
                                   zq0640("TOP", 0, &t, &s, nullptr)});),
    ZY_HOSTILE(zy0641, "null pointers and dead tags", Want::Any, TempDir d; d.part(); int s = 5, w = 5;
               for (tag_t t : bad_tags()) zy0641(&t, nullptr, &s, &w);
               zy0641(nullptr, nullptr, nullptr, nullptr); zy0641(nullptr, nullptr, &s, nullptr); return 0;),
    ZY_HOSTILE(zy0642, "null pointers and dead tags", Want::Any, zy_counted_name_t n{};
               for (tag_t t : bad_tags()) { zy0642(&t, &n); EXPECT_EQ(0, n.length); }
               zy0642(nullptr, nullptr); zy0642(nullptr, &n); tag_t t = foreign_tag(); zy0642(&t, nullptr); return 0;),
    ZY_HOSTILE(zy0640__next_view_name, "null pointers", Want::NonZero, int k = 0, st = 0; zy_counted_name_t n{};
               zy0640__next_view_name(&k, &n, nullptr); zy0640__next_view_name(nullptr, &n, &st); int a = st;
               zy0640__next_view_name(&k, nullptr, &st); return all_nonzero({a, st});),
    ZY_HOSTILE(zy0640__next_view_name, "bad names and kinds", Want::Any, TempDir d; d.part(); int st = 0;
               for (int kind : {INT_MIN, -1, 3, 255, INT_MAX})
                   for (int32_t length : {0, -1, INT32_MAX}) {
                       zy_counted_name_t n{}; n.length = length; zy0640__next_view_name(&kind, &n, &st);
                       EXPECT_TRUE(st != 0 || (n.length >= 0 && n.length <= 31)) << kind << " " << length;
                   } return 0;),
    ZY_HOSTILE(zy__regen_object, "null pointers and dead tags", Want::Any, int one = 1;
               for (tag_t t : bad_tags()) zy__regen_object(&one, &t);
               zy__regen_object(nullptr, nullptr); zy__regen_object(&one, nullptr); return 0;),

    // Legacy layout routines.
    ZY_HOSTILE(zq6461, "null, long and control names", Want::NonZero, TempDir d; d.part(); const double b[4] = {0, 0, 1, 1};
               return all_nonzero({zq6461(nullptr, "TOP", b), zq6461("L1", nullptr, b), zq6461(long_string(), "TOP", b),
                                   zq6461("L1", long_string(), b), zq6461(control_name(), "TOP", b),
                                   zq6461("L1", control_name(), b)});),
    ZY_HOSTILE(zq6461, "null and bad bounds", Want::NonZero, TempDir d; d.part(); const double nan4[4] = {NAN, 0, 1, 1};
               const double huge4[4] = {0, 0, 1e300, 1};
               return all_nonzero({zq6461("L1", "BACK", nullptr), zq6461("L1", "BACK", nan4), zq6461("L1", "BACK", huge4),
                                   zq6461("", "BACK", nan4)});),
    ZY_HOSTILE(zq6464, "null, long and control names", Want::NonZero, TempDir d; d.part();
               return all_nonzero({zq6464(nullptr, "TOP", "BACK"), zq6464("L1", nullptr, "BACK"), zq6464("L1", "FRONT", nullptr),
                                   zq6464(long_string(), "FRONT", "BACK"), zq6464("L1", long_string(), "BACK"),
                                   zq6464("L1", "FRONT", long_string()), zq6464(control_name(), "FRONT", "BACK")});),
    ZY_HOSTILE(zq6465, "null, long and control names", Want::NonZero, TempDir d; d.part();
               return all_nonzero({zq6465(nullptr, "FRONT"), zq6465("L1", nullptr), zq6465(long_string(), "FRONT"),
                                   zq6465("L1", long_string()), zq6465(control_name(), "FRONT"), zq6465("L1", control_name())});),
    // Assemblies.  Tag-valued inquiries answer NULL_TAG (0) for bad tags.
    ZY_HOSTILE(ZY_ASSEM_ask_work_part, "any state", Want::Any, ZY_ASSEM_ask_work_part(); return 0;),
    ZY_HOSTILE(ZY_ASSEM_ask_work_occurrence, "any state", Want::Any, ZY_ASSEM_ask_work_occurrence(); return 0;),
    ZY_HOSTILE(ZY_ASSEM_set_work_part, "bad tags", Want::NonZero, return each_bad_tag(ZY_ASSEM_set_work_part);),
    ZY_HOSTILE(ZY_ASSEM_set_work_part_quietly, "bad tags and null out", Want::NonZero, TempDir d; zy_tag_t prev = 0;
               int r = each_bad_tag([&](tag_t t) { return ZY_ASSEM_set_work_part_quietly(t, &prev); });
               return r & (ZY_ASSEM_set_work_part_quietly(d.part(), nullptr) != 0);),
    ZY_HOSTILE(ZY_ASSEM_set_work_occurrence, "bad tags", Want::NonZero, TempDir d; d.part();
               return each_bad_tag(ZY_ASSEM_set_work_occurrence);),
    ZY_HOSTILE(ZY_ASSEM_get_occ_in_work_occ, "dead tags and null out", Want::NonZero, TempDir d; d.part(); zy_tag_t r = 0;
               int ok = each_bad_tag([&](tag_t t) { return ZY_ASSEM_get_occ_in_work_occ(t, &r); }, {deleted_tag(), kUnknownTag});
               return ok & (ZY_ASSEM_get_occ_in_work_occ(1, nullptr) != 0);),
    ZY_HOSTILE(ZY_ASSEM_occ_is_in_work_part, "bad tags", Want::Any, uint8_t r = 0; int rc = 0;
               for (tag_t t : bad_tags()) rc |= ZY_ASSEM_occ_is_in_work_part(t, &r); return rc | ZY_ASSEM_occ_is_in_work_part(1, nullptr);),
    ZY_HOSTILE(ZY_ASSEM_is_occurrence, "bad tags", Want::Zero, int r = 0; for (tag_t t : bad_tags()) r |= ZY_ASSEM_is_occurrence(t); return r;),
    ZY_HOSTILE(ZY_ASSEM_is_part_occurrence, "bad tags", Want::Zero, int r = 0;
               for (tag_t t : bad_tags()) r |= ZY_ASSEM_is_part_occurrence(t); return r;),
    ZY_HOSTILE(ZY_ASSEM_ask_prototype_of_occ, "bad tags", Want::Zero, zy_tag_t r = 0;
               for (tag_t t : bad_tags()) r |= ZY_ASSEM_ask_prototype_of_occ(t); return static_cast<int>(r);),
    ZY_HOSTILE(ZY_ASSEM_ask_part_occurrence, "bad tags", Want::Zero, zy_tag_t r = 0;
               for (tag_t t : bad_tags()) r |= ZY_ASSEM_ask_part_occurrence(t); return static_cast<int>(r);),
    ZY_HOSTILE(ZY_ASSEM_find_occurrence, "bad tags", Want::Zero, zy_tag_t r = 0;
               for (tag_t t : bad_tags()) r |= ZY_ASSEM_find_occurrence(t, t); return static_cast<int>(r);),
    ZY_HOSTILE(ZY_ASSEM_ask_occs_of_entity, "bad tags and null out", Want::Zero, zy_tag_t* a = nullptr; int n = 0;
               for (tag_t t : bad_tags()) { n |= ZY_ASSEM_ask_occs_of_entity(t, &a); ::ZY_free(a); }
               return n | ZY_ASSEM_ask_occs_of_entity(1, nullptr);),
    ZY_HOSTILE(ZY_ASSEM_ask_occs_of_part, "bad tags and null out", Want::Zero, TempDir d; zy_tag_t p = d.part(); zy_tag_t* a = nullptr; int n = 0;
               for (tag_t t : bad_tags()) { n |= ZY_ASSEM_ask_occs_of_part(t, p, &a); ::ZY_free(a); n |= ZY_ASSEM_ask_occs_of_part(p, t, &a); ::ZY_free(a); }
               return n | ZY_ASSEM_ask_occs_of_part(p, p, nullptr);),
    ZY_HOSTILE(ZY_ASSEM_ask_root_part_occ, "bad tags", Want::Zero, zy_tag_t r = 0;
               for (tag_t t : bad_tags()) r |= ZY_ASSEM_ask_root_part_occ(t); return static_cast<int>(r);),
    ZY_HOSTILE(ZY_ASSEM_ask_part_occ_children, "bad tags and null out", Want::Zero, zy_tag_t* a = nullptr; int n = 0;
               for (tag_t t : bad_tags()) { n |= ZY_ASSEM_ask_part_occ_children(t, &a); ::ZY_free(a); }
               return n | ZY_ASSEM_ask_part_occ_children(1, nullptr);),
    ZY_HOSTILE(ZY_ASSEM_ask_all_part_occ_children, "bad tags and null out", Want::Zero, zy_tag_t* a = nullptr; int n = 0;
               for (tag_t t : bad_tags()) { n |= ZY_ASSEM_ask_all_part_occ_children(t, &a); ::ZY_free(a); }
               return n | ZY_ASSEM_ask_all_part_occ_children(1, nullptr);),
    ZY_HOSTILE(ZY_ASSEM_ask_transform_of_occ, "bad tags and null out", Want::NonZero, double m[16];
               int r = each_bad_tag([&](tag_t t) { return ZY_ASSEM_ask_transform_of_occ(t, m); });
               return r & (ZY_ASSEM_ask_transform_of_occ(1, nullptr) != 0);),
    ZY_HOSTILE(ZY_ASSEM_count_ents_in_part_occ, "bad tags", Want::Zero, int n = 0;
               for (tag_t t : bad_tags()) n |= ZY_ASSEM_count_ents_in_part_occ(t); return n;),
    ZY_HOSTILE(ZY_ASSEM_cycle_ents_in_part_occ, "bad tags", Want::Zero, zy_tag_t r = 0;
               for (tag_t t : bad_tags()) r |= ZY_ASSEM_cycle_ents_in_part_occ(t, t); return static_cast<int>(r);),
    ZY_HOSTILE(ZY_ASSEM_part_is_descendant, "bad tags", Want::Zero, int r = 0;
               for (tag_t t : bad_tags()) r |= ZY_ASSEM_part_is_descendant(t, t); return r;),
    ZY_HOSTILE(ZY_ASSEM_where_is_part_used, "bad tags and null out", Want::Zero, zy_tag_t* a = nullptr; int n = 0;
               for (tag_t t : bad_tags()) { n |= ZY_ASSEM_where_is_part_used(t, &a); ::ZY_free(a); }
               return n | ZY_ASSEM_where_is_part_used(1, nullptr);),
    ZY_HOSTILE(ZY_ASSEM_ask_inst_of_part_occ, "bad tags", Want::Zero, zy_tag_t r = 0;
               for (tag_t t : bad_tags()) r |= ZY_ASSEM_ask_inst_of_part_occ(t); return static_cast<int>(r);),
    ZY_HOSTILE(ZY_ASSEM_ask_part_occ_of_inst, "bad tags", Want::Zero, zy_tag_t r = 0;
               for (tag_t t : bad_tags()) r |= ZY_ASSEM_ask_part_occ_of_inst(t, t); return static_cast<int>(r);),
    ZY_HOSTILE(ZY_ASSEM_ask_part_occs_of_inst, "bad tags and null out", Want::NonZero, zy_tag_t* a = nullptr;
               int r = each_bad_tag([&](tag_t t) { int n = ZY_ASSEM_ask_part_occs_of_inst(t, &a); ::ZY_free(a); return n; });
               return r & (ZY_ASSEM_ask_part_occs_of_inst(1, nullptr) != 0);),
    ZY_HOSTILE(ZY_ASSEM_ask_parent_of_instance, "bad tags", Want::Zero, zy_tag_t r = 0;
               for (tag_t t : bad_tags()) r |= ZY_ASSEM_ask_parent_of_instance(t); return static_cast<int>(r);),
    ZY_HOSTILE(ZY_ASSEM_ask_child_of_instance, "bad tags", Want::Zero, zy_tag_t r = 0;
               for (tag_t t : bad_tags()) r |= ZY_ASSEM_ask_child_of_instance(t); return static_cast<int>(r);),
    ZY_HOSTILE(ZY_ASSEM_cycle_inst_of_part, "bad tags", Want::Zero, zy_tag_t r = 0;
               for (tag_t t : bad_tags()) r |= ZY_ASSEM_cycle_inst_of_part(t, t); return static_cast<int>(r);),
    ZY_HOSTILE(ZY_ASSEM_ask_instance_of_name, "bad tags and names", Want::Zero, TempDir d; zy_tag_t p = d.part(); zy_tag_t r = 0;
               for (tag_t t : bad_tags()) r |= ZY_ASSEM_ask_instance_of_name(t, "A");
               r |= ZY_ASSEM_ask_instance_of_name(p, nullptr) | ZY_ASSEM_ask_instance_of_name(p, long_string());
               return static_cast<int>(r);),
    ZY_HOSTILE(ZY_ASSEM_rename_instance, "bad tags", Want::NonZero,
               return each_bad_tag([&](tag_t t) { return ZY_ASSEM_rename_instance(t, long_string()); });),
    ZY_HOSTILE(ZY_ASSEM_ask_part_name_of_child, "bad tags and null buffer", Want::NonZero, char b[ZY_PART_MAX_NAME + 1];
               int r = each_bad_tag([&](tag_t t) { return ZY_ASSEM_ask_part_name_of_child(t, b); });
               return r & (ZY_ASSEM_ask_part_name_of_child(1, nullptr) != 0);),
    ZY_HOSTILE(ZY_ASSEM_ensure_child_loaded, "bad tags and null record", Want::NonZero, ZY_PART_load_status_s ls{};
               int r = each_bad_tag([&](tag_t t) { int c = ZY_ASSEM_ensure_child_loaded(t, &ls); drop_load_status(&ls); return c; });
               return r & (ZY_ASSEM_ensure_child_loaded(1, nullptr) != 0);),
    ZY_HOSTILE(ZY_ASSEM_is_component_ngc, "bad tags", Want::Zero, int r = 0;
               for (tag_t t : bad_tags()) r |= ZY_ASSEM_is_component_ngc(t); return r;),
    ZY_HOSTILE(ZY_ASSEM_ask_parent_component, "bad tags and null out", Want::NonZero, zy_tag_t p = 0;
               int r = each_bad_tag([&](tag_t t) { return ZY_ASSEM_ask_parent_component(t, &p); });
               return r & (ZY_ASSEM_ask_parent_component(1, nullptr) != 0);),
    ZY_HOSTILE(ZY_ASSEM_count_objs_in_comp, "bad tags and null out", Want::NonZero, int n = 0;
               int r = each_bad_tag([&](tag_t t) { return ZY_ASSEM_count_objs_in_comp(t, &n); });
               return r & (ZY_ASSEM_count_objs_in_comp(1, nullptr) != 0);),
    ZY_HOSTILE(ZY_ASSEM_cycle_objs_in_comp, "bad tags and null out", Want::NonZero, zy_tag_t o = 0;
               int r = each_bad_tag([&](tag_t t) { o = 0; return ZY_ASSEM_cycle_objs_in_comp(t, &o); });
               return r & (ZY_ASSEM_cycle_objs_in_comp(1, nullptr) != 0);),
    ZY_HOSTILE(ZY_ASSEM_create_ref_set, "null pointers and bad names", Want::NonZero, TempDir d; d.part(); hostile::Buf b; zy_tag_t m = 0, r = 0;
               int ok = null_each(ZY_ASSEM_create_ref_set, "A", b.a, b.b, &m, 1, &r);
               return ok & all_nonzero({ZY_ASSEM_create_ref_set(long_string(), b.a, b.b, &m, 0, &r),
                                        ZY_ASSEM_create_ref_set("", b.a, b.b, &m, 0, &r),
                                        ZY_ASSEM_create_ref_set("B", b.a, b.b, &m, -1, &r),
                                        ZY_ASSEM_create_ref_set("C", b.a, b.b, nullptr, 3, &r)});),
    ZY_HOSTILE(ZY_ASSEM_create_ref_set, "no work part", Want::NonZero, hostile::Buf b; zy_tag_t r = 0;
               return ZY_ASSEM_create_ref_set("A", b.a, b.b, nullptr, 0, &r);),
    ZY_HOSTILE(ZY_ASSEM_edit_ref_set_data, "bad tags and nulls", Want::NonZero, hostile::Buf b;
               int r = each_bad_tag([&](tag_t t) { return ZY_ASSEM_edit_ref_set_data(t, b.a, b.b); });
               return r & null_each(ZY_ASSEM_edit_ref_set_data, 1, b.a, b.b);),
    ZY_HOSTILE(ZY_ASSEM_ask_orientation, "bad tags and nulls", Want::NonZero, hostile::Buf b;
               int r = each_bad_tag([&](tag_t t) { return ZY_ASSEM_ask_orientation(t, b.a, b.b); });
               return r & null_each(ZY_ASSEM_ask_orientation, 1, b.a, b.b);),
    ZY_HOSTILE(ZY_ASSEM_ask_ref_set_data, "bad tags and nulls", Want::Zero, hostile::Buf b; char name[31]; int n = 0; zy_tag_t* m = nullptr;
               for (tag_t t : bad_tags()) { ZY_ASSEM_ask_ref_set_data(t, name, b.a, b.b, &n, &m); ::ZY_free(m); m = nullptr; }
               return ZY_ASSEM_ask_ref_set_data(kUnknownTag, nullptr, nullptr, nullptr, nullptr, nullptr) * (ZY_is_initialized() ? 1 : 0);),
    ZY_HOSTILE(ZY_ASSEM_ask_ref_set_members, "bad tags and nulls", Want::NonZero, int n = 0; zy_tag_t* m = nullptr;
               int r = each_bad_tag([&](tag_t t) { return ZY_ASSEM_ask_ref_set_members(t, &n, &m); });
               return r & null_each(ZY_ASSEM_ask_ref_set_members, 1, &n, &m);),
    ZY_HOSTILE(ZY_ASSEM_add_ref_set_members, "bad tags and counts", Want::NonZero, zy_tag_t m = 0;
               int r = each_bad_tag([&](tag_t t) { return ZY_ASSEM_add_ref_set_members(t, 1, &m); });
               return r & all_nonzero({ZY_ASSEM_add_ref_set_members(1, -1, &m), ZY_ASSEM_add_ref_set_members(1, 2, nullptr)});),
    ZY_HOSTILE(ZY_ASSEM_remove_ref_set_members, "bad tags and counts", Want::NonZero, zy_tag_t m = 0;
               int r = each_bad_tag([&](tag_t t) { return ZY_ASSEM_remove_ref_set_members(t, 1, &m); });
               return r & all_nonzero({ZY_ASSEM_remove_ref_set_members(1, INT_MIN, &m), ZY_ASSEM_remove_ref_set_members(1, 2, nullptr)});),
    ZY_HOSTILE(ZY_ASSEM_ask_ref_sets, "bad tags and nulls", Want::NonZero, int n = 0; zy_tag_t* m = nullptr;
               int r = each_bad_tag([&](tag_t t) { return ZY_ASSEM_ask_ref_sets(t, &n, &m); }, dead_tags());
               return r & null_each(ZY_ASSEM_ask_ref_sets, 1, &n, &m);),
    ZY_HOSTILE(ZY_ASSEM_count_ref_sets_in, "bad tags", Want::Zero, int n = 0;
               for (tag_t t : bad_tags()) n |= ZY_ASSEM_count_ref_sets_in(t); return n;),
    ZY_HOSTILE(ZY_ASSEM_is_ref_set_member, "null out", Want::NonZero, return ZY_ASSEM_is_ref_set_member(1, nullptr);),
    ZY_HOSTILE(ZY_ASSEM_get_ref_set_inst, "bad tags and indexes", Want::Zero, zy_tag_t r = 0;
               for (tag_t t : bad_tags()) for (int i : {INT_MIN, 0, 1, INT_MAX}) r |= ZY_ASSEM_get_ref_set_inst(t, i);
               return static_cast<int>(r);),
    ZY_HOSTILE(ZY_ASSEM_set_auto_add_new_comps, "bad tags", Want::NonZero,
               return each_bad_tag([&](tag_t t) { return ZY_ASSEM_set_auto_add_new_comps(t, 1); });),
    ZY_HOSTILE(ZY_ASSEM_ask_auto_add_new_comps, "bad tags", Want::NonZero, uint8_t v = 0;
               return each_bad_tag([&](tag_t t) { return ZY_ASSEM_ask_auto_add_new_comps(t, &v); });),
    ZY_HOSTILE(ZY_ASSEM_ask_default_ref_sets, "null pointers", Want::NonZero, int n = 0; char** s = nullptr;
               return null_each(ZY_ASSEM_ask_default_ref_sets, &n, &s);),
    ZY_HOSTILE(ZY_ASSEM_set_default_ref_sets, "bad lists", Want::NonZero, const char* bad[] = {nullptr, long_string(), ""};
               int r = all_nonzero({ZY_ASSEM_set_default_ref_sets(-1, bad), ZY_ASSEM_set_default_ref_sets(1, nullptr),
                                    ZY_ASSEM_set_default_ref_sets(1, bad), ZY_ASSEM_set_default_ref_sets(1, bad + 1),
                                    ZY_ASSEM_set_default_ref_sets(1, bad + 2)});
               HOST_TEST_reset_assemblies(); return r;),
    ZY_HOSTILE(ZY_ASSEM_create_cset, "bad parts and names", Want::NonZero, TempDir d; zy_tag_t p = d.part(); zy_tag_t c = 0;
               int r = each_bad_tag([&](tag_t t) { return ZY_ASSEM_create_cset(t, "a", &c); });
               return r & all_nonzero({ZY_ASSEM_create_cset(p, nullptr, &c), ZY_ASSEM_create_cset(p, "", &c),
                                       ZY_ASSEM_create_cset(p, long_string(), &c), ZY_ASSEM_create_cset(p, "a", nullptr)});),
    ZY_HOSTILE(ZY_ASSEM_add_to_cset, "bad tags", Want::NonZero,
               return each_bad_tag([&](tag_t t) { return ZY_ASSEM_add_to_cset(t, t, 1); });),
    ZY_HOSTILE(ZY_ASSEM_remove_from_cset, "bad tags", Want::NonZero,
               return each_bad_tag([&](tag_t t) { return ZY_ASSEM_remove_from_cset(t, t); });),
    ZY_HOSTILE(ZY_ASSEM_is_member_of_cset, "bad tags and null out", Want::NonZero, uint8_t v = 0;
               int r = each_bad_tag([&](tag_t t) { return ZY_ASSEM_is_member_of_cset(t, t, &v); });
               return r & (ZY_ASSEM_is_member_of_cset(1, 1, nullptr) != 0);),
    ZY_HOSTILE(ZY_ASSEM_ask_all_comp_cset, "bad tags and null out", Want::NonZero, zy_tag_t c = 0;
               int r = each_bad_tag([&](tag_t t) { return ZY_ASSEM_ask_all_comp_cset(t, &c); });
               return r & (ZY_ASSEM_ask_all_comp_cset(1, nullptr) != 0);),
    ZY_HOSTILE(ZY_ASSEM_apply_to_cset, "bad tags and null function", Want::NonZero,
               int r = each_bad_tag([&](tag_t t) { return ZY_ASSEM_apply_to_cset(t, [](zy_tag_t, void*) { return 0; }, nullptr); });
               return r & (ZY_ASSEM_apply_to_cset(1, nullptr, nullptr) != 0);),
    ZY_HOSTILE(ZY_ASSEM_apply_to_cset_members, "bad tags and null function", Want::NonZero,
               int r = each_bad_tag([&](tag_t t) { return ZY_ASSEM_apply_to_cset_members(t, [](zy_tag_t, void*) { return 0; }, nullptr); });
               return r & (ZY_ASSEM_apply_to_cset_members(1, nullptr, nullptr) != 0);),
    ZY_HOSTILE(ZY_ASSEM_update_component_group, "bad tags and names", Want::NonZero, TempDir d; zy_tag_t p = d.part();
               int r = each_bad_tag([&](tag_t t) { return ZY_ASSEM_update_component_group(t, "a", 1); });
               return r & all_nonzero({ZY_ASSEM_update_component_group(p, nullptr, 0), ZY_ASSEM_update_component_group(p, long_string(), 1)});),
    ZY_HOSTILE(ZY_ASSEM_set_ref_set_by_cset, "bad tags", Want::NonZero,
               return each_bad_tag([&](tag_t t) { return ZY_ASSEM_set_ref_set_by_cset(t, long_string()); });),
    ZY_HOSTILE(ZY_ASSEM_ask_last_filter, "bad tags and nulls", Want::NonZero, zy_tag_t f = 0, c = 0;
               int r = each_bad_tag([&](tag_t t) { return ZY_ASSEM_ask_last_filter(t, &f, &c); });
               return r & null_each(ZY_ASSEM_ask_last_filter, 1, &f, &c);),
    ZY_HOSTILE(ZY_ASSEM_add_part_to_assembly, "bad parents, names and nulls", Want::NonZero, TempDir d; hostile::Buf b;
               zy_tag_t i = 0; ZY_PART_load_status_s ls{}; std::string f = d.file("c.prt");
               int r = each_bad_tag([&](tag_t t) { int c = ZY_ASSEM_add_part_to_assembly(t, f.c_str(), "", "", b.a, b.b, 1, &i, &ls); drop_load_status(&ls); return c; });
               zy_tag_t p = d.part();
               for (const char* n : {static_cast<const char*>(nullptr), "", long_string(), control_name(), d.path().c_str()}) {
                   if (ZY_ASSEM_add_part_to_assembly(p, n, long_string(), long_string(), b.a, b.b, INT_MIN, &i, &ls) == 0) r = 0;
                   drop_load_status(&ls);
               }
               return r & (ZY_ASSEM_add_part_to_assembly(p, "x.prt", "", "", nullptr, b.b, 1, &i, &ls) != 0) &
                      (ZY_ASSEM_add_part_to_assembly(p, "x.prt", "", "", b.a, b.b, 1, nullptr, &ls) != 0) &
                      (ZY_ASSEM_add_part_to_assembly(p, "x.prt", "", "", b.a, b.b, 1, &i, nullptr) != 0);),
    ZY_HOSTILE(ZY_ASSEM_create_component_part, "bad parents, names and lists", Want::NonZero, TempDir d; hostile::Buf b; zy_tag_t i = 0;
               std::string f = d.file("c.prt"); b.b[0] = 1; b.b[4] = 1; zy_tag_t objs[1] = {kUnknownTag};
               int r = each_bad_tag([&](tag_t t) { return ZY_ASSEM_create_component_part(t, f.c_str(), "", "", 0, 1, b.a, b.b, 0, nullptr, &i); });
               zy_tag_t p = d.part();
               return r & all_nonzero({ZY_ASSEM_create_component_part(p, nullptr, "", "", 0, 1, b.a, b.b, 0, nullptr, &i),
                                       ZY_ASSEM_create_component_part(p, long_string(), "", "", 0, 1, b.a, b.b, 0, nullptr, &i),
                                       ZY_ASSEM_create_component_part(p, f.c_str(), "", "", 0, 1, b.a, b.b, -1, nullptr, &i),
                                       ZY_ASSEM_create_component_part(p, f.c_str(), "", "", 0, 1, b.a, b.b, 1, objs, &i),
                                       ZY_ASSEM_create_component_part(p, f.c_str(), "", "", 0, 1, b.a, b.b, 0, nullptr, nullptr)});),
    ZY_HOSTILE(ZY_ASSEM_ask_component_data, "bad tags and nulls", Want::NonZero, hostile::Buf b; char pn[257], rn[31], in[129];
               int r = each_bad_tag([&](tag_t t) { return ZY_ASSEM_ask_component_data(t, pn, rn, in, b.a, b.b, b.c); });
               return r & null_each(ZY_ASSEM_ask_component_data, 1, pn, rn, in, b.a, b.b, b.c);),
    ZY_HOSTILE(ZY_ASSEM_substitute_component, "bad tags, names and nulls", Want::NonZero, ZY_PART_load_status_s ls{};
               int r = each_bad_tag([&](tag_t t) { zy_tag_t i = t; int c = ZY_ASSEM_substitute_component(&i, long_string(), "", "", 1, &ls); drop_load_status(&ls); return c; });
               zy_tag_t i = 1; return r & all_nonzero({ZY_ASSEM_substitute_component(nullptr, "a", "", "", 1, &ls),
                                                      ZY_ASSEM_substitute_component(&i, nullptr, "", "", 1, &ls),
                                                      ZY_ASSEM_substitute_component(&i, "a", "", "", 1, nullptr)});),
    ZY_HOSTILE(ZY_ASSEM_use_alternate, "bad tags, names and nulls", Want::NonZero, ZY_PART_load_status_s ls{};
               int r = each_bad_tag([&](tag_t t) { zy_tag_t i = t; int c = ZY_ASSEM_use_alternate(&i, control_name(), "", "", &ls); drop_load_status(&ls); return c; });
               zy_tag_t i = 1; return r & all_nonzero({ZY_ASSEM_use_alternate(nullptr, "a", "", "", &ls),
                                                      ZY_ASSEM_use_alternate(&i, "a", "", "", nullptr)});),
    ZY_HOSTILE(ZY_ASSEM_replace_refset, "bad lists", Want::NonZero, zy_tag_t c[1] = {kUnknownTag};
               return all_nonzero({ZY_ASSEM_replace_refset(-1, c, "A"), ZY_ASSEM_replace_refset(1, nullptr, "A"),
                                   ZY_ASSEM_replace_refset(1, c, long_string())});),
    ZY_HOSTILE(ZY_ASSEM_reposition_instance, "bad tags and nulls", Want::NonZero, hostile::Buf b; b.b[0] = 1; b.b[4] = 1;
               int r = each_bad_tag([&](tag_t t) { return ZY_ASSEM_reposition_instance(t, b.a, b.b); });
               return r & null_each(ZY_ASSEM_reposition_instance, 1, b.a, b.b);),
    ZY_HOSTILE(ZY_ASSEM_reposition_part_occurrence, "bad tags, nulls and levels", Want::NonZero, hostile::Buf b;
               int r = each_bad_tag([&](tag_t t) { return ZY_ASSEM_reposition_part_occurrence(t, b.a, 0); });
               return r & all_nonzero({ZY_ASSEM_reposition_part_occurrence(1, nullptr, 0), ZY_ASSEM_reposition_part_occurrence(1, b.a, INT_MIN),
                                       ZY_ASSEM_reposition_part_occurrence(1, b.a, 3)});),
    ZY_HOSTILE(ZY_ASSEM_remove_instance, "bad tags", Want::NonZero, return each_bad_tag(ZY_ASSEM_remove_instance);),
    ZY_HOSTILE(ZY_ASSEM_ask_assem_options, "null out", Want::NonZero, return ZY_ASSEM_ask_assem_options(nullptr);),
    ZY_HOSTILE(ZY_PART_open_component_as, "bad tags, names and nulls", Want::NonZero, zy_tag_t p = 0; ZY_PART_load_status_s ls{};
               int r = each_bad_tag([&](tag_t t) { int c = ZY_PART_open_component_as(t, long_string(), control_name(), &p, &ls); drop_load_status(&ls); return c; });
               r &= null_each(ZY_PART_open_component_as, 1, "a", "b", &p, &ls); drop_load_status(&ls); return r;),
    ZY_HOSTILE(ZY_PART_open_single_component_as, "bad tags, names and nulls", Want::NonZero, zy_tag_t p = 0; ZY_PART_load_status_s ls{};
               int r = each_bad_tag([&](tag_t t) { int c = ZY_PART_open_single_component_as(t, long_string(), &p, &ls); drop_load_status(&ls); return c; });
               r &= null_each(ZY_PART_open_single_component_as, 1, "a", &p, &ls); drop_load_status(&ls); return r;),
    ZY_HOSTILE(ZY_PART_reopen, "bad tags and null out", Want::NonZero, zy_tag_t p = 0;
               int r = each_bad_tag([&](tag_t t) { return ZY_PART_reopen(t, INT_MIN, INT_MAX, &p); });
               return r & (ZY_PART_reopen(1, 0, 0, nullptr) != 0);),
    ZY_HOSTILE(ZY_PART_open_cset, "bad tags and null record", Want::NonZero, ZY_PART_load_status_s ls{};
               int r = each_bad_tag([&](tag_t t) { int c = ZY_PART_open_cset(t, &ls); drop_load_status(&ls); return c; });
               return r & (ZY_PART_open_cset(1, nullptr) != 0);),
    ZY_HOSTILE(ZY_PART_close_cset, "bad tags", Want::NonZero, return each_bad_tag(ZY_PART_close_cset);),
    // --- Assembly structure: arrays, suppression, arrangements, intent ----------------
    ZY_HOSTILE(ZY_ASSEM_create_mc_array, "nulls and bad components", Want::NonZero, zy_tag_t a = 0;
               ZY_ASSEM_mc_array_data_s d{}; int r = null_each(ZY_ASSEM_create_mc_array, &d, &a);
               for (tag_t t : bad_tags()) { d.component = t; r &= ZY_ASSEM_create_mc_array(&d, &a) != 0; }
               d.name = const_cast<char*>(long_string()); return r & (ZY_ASSEM_create_mc_array(&d, &a) != 0);),
    ZY_HOSTILE(ZY_ASSEM_edit_mc_array, "bad tags and null record", Want::NonZero, ZY_ASSEM_mc_array_data_s d{};
               int r = each_bad_tag([&](tag_t t) { return ZY_ASSEM_edit_mc_array(t, &d); });
               return r & (ZY_ASSEM_edit_mc_array(1, nullptr) != 0);),
    ZY_HOSTILE(ZY_ASSEM_ask_mc_array_data, "bad tags and nulls", Want::NonZero, ZY_ASSEM_mc_array_data_s d{}; zy_tag_t* m = nullptr;
               int r = each_bad_tag([&](tag_t t) { return ZY_ASSEM_ask_mc_array_data(t, &d, &m); });
               return r & null_each(ZY_ASSEM_ask_mc_array_data, 1, &d, &m);),
    ZY_HOSTILE(ZY_ASSEM_create_iset_array, "nulls and bad tags", Want::NonZero, zy_tag_t a = 0; ZY_ASSEM_iset_array_data_s d{};
               int r = null_each(ZY_ASSEM_create_iset_array, &d, &a);
               for (tag_t t : bad_tags()) { d.component = t; d.instance_set = t; r &= ZY_ASSEM_create_iset_array(&d, &a) != 0; }
               return r;),
    ZY_HOSTILE(ZY_ASSEM_create_constrained_iset_array, "nulls and bad tags", Want::NonZero, zy_tag_t a = 0;
               ZY_ASSEM_iset_array_data_s d{}; int r = null_each(ZY_ASSEM_create_constrained_iset_array, &d, &a);
               for (tag_t t : bad_tags()) { d.component = t; r &= ZY_ASSEM_create_constrained_iset_array(&d, &a) != 0; }
               return r;),
    ZY_HOSTILE(ZY_ASSEM_edit_iset_array, "bad tags and null record", Want::NonZero, ZY_ASSEM_iset_array_data_s d{};
               int r = each_bad_tag([&](tag_t t) { return ZY_ASSEM_edit_iset_array(t, &d); });
               return r & (ZY_ASSEM_edit_iset_array(1, nullptr) != 0);),
    ZY_HOSTILE(ZY_ASSEM_ask_iset_array_data, "bad tags and nulls", Want::NonZero, ZY_ASSEM_iset_array_data_s d{}; zy_tag_t* m = nullptr;
               int r = each_bad_tag([&](tag_t t) { return ZY_ASSEM_ask_iset_array_data(t, &d, &m); });
               return r & null_each(ZY_ASSEM_ask_iset_array_data, 1, &d, &m);),
    ZY_HOSTILE(ZY_ASSEM_ask_type_of_array, "bad tags and null out", Want::NonZero, int k = 0;
               int r = each_bad_tag([&](tag_t t) { return ZY_ASSEM_ask_type_of_array(t, &k); });
               return r & (ZY_ASSEM_ask_type_of_array(1, nullptr) != 0);),
    ZY_HOSTILE(ZY_ASSEM_delete_array, "bad tags", Want::NonZero,
               return each_bad_tag([&](tag_t t) { return ZY_ASSEM_delete_array(t, 1); });),
    ZY_HOSTILE(ZY_ASSEM_ask_arrays_of_inst, "bad tags and nulls", Want::NonZero, int n = 0; zy_tag_t* a = nullptr;
               int r = each_bad_tag([&](tag_t t) { return ZY_ASSEM_ask_arrays_of_inst(t, &n, &a); });
               return r & null_each(ZY_ASSEM_ask_arrays_of_inst, 1, &n, &a);),
    ZY_HOSTILE(ZY_ASSEM_ask_arrays_in_part, "bad tags and nulls", Want::NonZero, int n = 0; zy_tag_t* a = nullptr;
               int r = each_bad_tag([&](tag_t t) { return ZY_ASSEM_ask_arrays_in_part(t, &n, &a); });
               return r & null_each(ZY_ASSEM_ask_arrays_in_part, 1, &n, &a);),
    ZY_HOSTILE(ZY_ASSEM_suppress_array, "bad tags", Want::NonZero, return each_bad_tag(ZY_ASSEM_suppress_array);),
    ZY_HOSTILE(ZY_ASSEM_unsuppress_array, "bad tags", Want::NonZero, return each_bad_tag(ZY_ASSEM_unsuppress_array);),
    ZY_HOSTILE(ZY_ASSEM_check_array_status, "bad tags", Want::NonZero, return each_bad_tag(ZY_ASSEM_check_array_status);),
    ZY_HOSTILE(ZY_ASSEM_suppress_instances, "bad tags, counts and nulls", Want::NonZero, int st[4] = {}; zy_tag_t t[4];
               std::vector<tag_t> b = bad_tags(); std::copy(b.begin(), b.end(), t);
               return all_nonzero({ZY_ASSEM_suppress_instances(4, t, st), ZY_ASSEM_suppress_instances(-1, t, st),
                                   ZY_ASSEM_suppress_instances(1, nullptr, st), ZY_ASSEM_suppress_instances(1, t, nullptr)});),
    ZY_HOSTILE(ZY_ASSEM_unsuppress_instances, "bad tags, counts and nulls", Want::NonZero, int st[4] = {}; zy_tag_t t[4];
               std::vector<tag_t> b = bad_tags(); std::copy(b.begin(), b.end(), t);
               return all_nonzero({ZY_ASSEM_unsuppress_instances(4, t, st), ZY_ASSEM_unsuppress_instances(INT_MIN, t, st),
                                   ZY_ASSEM_unsuppress_instances(2, nullptr, st), ZY_ASSEM_unsuppress_instances(2, t, nullptr)});),
    ZY_HOSTILE(ZY_ASSEM_ask_suppress_state, "bad tags", Want::NonZero, uint8_t v = 0;
               return each_bad_tag([&](tag_t t) { return ZY_ASSEM_ask_suppress_state(t, &v); });),
    ZY_HOSTILE(ZY_ASSEM_ask_part_occ_suppress_state, "bad tags", Want::NonZero, uint8_t v = 0, w = 0;
               return each_bad_tag([&](tag_t t) { return ZY_ASSEM_ask_part_occ_suppress_state(t, &v, &w); });),
    ZY_HOSTILE(ZY_ASSEM_set_suppression_exp, "bad tags and texts", Want::NonZero, zy_tag_t e = 0;
               return each_bad_tag([&](tag_t t) { return ZY_ASSEM_set_suppression_exp(t, long_string(), &e); });),
    ZY_HOSTILE(ZY_ASSEM_unset_suppression_exp, "bad tags", Want::NonZero, return each_bad_tag(ZY_ASSEM_unset_suppression_exp);),
    ZY_HOSTILE(ZY_ASSEM_ask_suppression_exp, "bad tags", Want::NonZero, zy_tag_t e = 0;
               return each_bad_tag([&](tag_t t) { return ZY_ASSEM_ask_suppression_exp(t, &e); });),
    ZY_HOSTILE(ZY_ASSEM_ask_active_arrangement, "bad tags and null out", Want::NonZero, zy_tag_t a = 0;
               int r = each_bad_tag([&](tag_t t) { return ZY_ASSEM_ask_active_arrangement(t, &a); });
               return r & (ZY_ASSEM_ask_active_arrangement(1, nullptr) != 0);),
    ZY_HOSTILE(ZY_ASSEM_set_active_arrangement, "bad tags", Want::NonZero, return each_bad_tag(ZY_ASSEM_set_active_arrangement);),
    ZY_HOSTILE(ZY_ASSEM_ask_used_arrangement, "bad tags and null out", Want::NonZero, zy_tag_t a = 0;
               int r = each_bad_tag([&](tag_t t) { return ZY_ASSEM_ask_used_arrangement(t, &a); });
               return r & (ZY_ASSEM_ask_used_arrangement(1, nullptr) != 0);),
    ZY_HOSTILE(ZY_ASSEM_set_used_arrangement, "bad tags", Want::NonZero,
               return each_bad_tag([&](tag_t t) { return ZY_ASSEM_set_used_arrangement(t, t); });),
    ZY_HOSTILE(ZY_ASSEM_ask_default_arrangement, "bad tags and null out", Want::NonZero, zy_tag_t a = 0;
               int r = each_bad_tag([&](tag_t t) { return ZY_ASSEM_ask_default_arrangement(t, &a); });
               return r & (ZY_ASSEM_ask_default_arrangement(1, nullptr) != 0);),
    ZY_HOSTILE(ZY_ASSEM_set_default_arrangement, "bad tags", Want::NonZero, return each_bad_tag(ZY_ASSEM_set_default_arrangement);),
    ZY_HOSTILE(ZY_ASSEM_ask_name_of_arrangement, "bad tags and null out", Want::NonZero, char* n = nullptr;
               int r = each_bad_tag([&](tag_t t) { return ZY_ASSEM_ask_name_of_arrangement(t, &n); });
               return r & (ZY_ASSEM_ask_name_of_arrangement(1, nullptr) != 0);),
    ZY_HOSTILE(ZY_ASSEM_ask_arrangements_in_part, "bad tags and nulls", Want::NonZero, int n = 0; zy_tag_t* a = nullptr;
               int r = each_bad_tag([&](tag_t t) { return ZY_ASSEM_ask_arrangements_in_part(t, &n, &a); });
               return r & null_each(ZY_ASSEM_ask_arrangements_in_part, 1, &n, &a);),
    ZY_HOSTILE(ZY_ASSEM_set_instance_intent, "bad tags and records", Want::NonZero, ZY_ASSEM_instance_intent_s in{};
               int r = each_bad_tag([&](tag_t t) { return ZY_ASSEM_set_instance_intent(t, &in); });
               ZY_ASSEM_instance_intent_s bad{0, 3, nullptr, nullptr}, neg{0, -1, nullptr, nullptr};
               return r & all_nonzero({ZY_ASSEM_set_instance_intent(1, nullptr), ZY_ASSEM_set_instance_intent(1, &bad),
                                       ZY_ASSEM_set_instance_intent(1, &neg)});),
    ZY_HOSTILE(ZY_ASSEM_ask_instance_intent, "bad tags and null record", Want::NonZero, ZY_ASSEM_instance_intent_s in{};
               int r = each_bad_tag([&](tag_t t) { return ZY_ASSEM_ask_instance_intent(t, &in); });
               return r & (ZY_ASSEM_ask_instance_intent(1, nullptr) != 0);),
    ZY_HOSTILE(ZY_ASSEM_eval_instance_intent, "bad tags and nulls", Want::NonZero, ZY_ASSEM_instance_status_s st{};
               int r = each_bad_tag([&](tag_t t) { return ZY_ASSEM_eval_instance_intent(&t, 1, &st); });
               zy_tag_t one = 1; return r & all_nonzero({ZY_ASSEM_eval_instance_intent(nullptr, 0, &st),
                                                         ZY_ASSEM_eval_instance_intent(&one, 0, nullptr)});),
    ZY_HOSTILE(ZY_ASSEM_free_instance_intent, "null record", Want::Any, return ZY_ASSEM_free_instance_intent(nullptr);),
    // --- Explosions -----------------------------------------------------------------
    ZY_HOSTILE(ZY_ASSEM_ask_explosions, "bad tags and nulls", Want::NonZero, int n = 0; zy_tag_t* e = nullptr;
               int r = each_bad_tag([&](tag_t t) { return ZY_ASSEM_ask_explosions(t, &n, &e); });
               return r & null_each(ZY_ASSEM_ask_explosions, 1, &n, &e);),
    ZY_HOSTILE(ZY_ASSEM_create_explosion, "bad parts, names and null out", Want::NonZero, TempDir d; zy_tag_t p = d.part(); zy_tag_t e = 0;
               int r = each_bad_tag([&](tag_t t) { return ZY_ASSEM_create_explosion(t, "e", &e); });
               return r & all_nonzero({ZY_ASSEM_create_explosion(p, nullptr, &e), ZY_ASSEM_create_explosion(p, "", &e),
                                       ZY_ASSEM_create_explosion(p, "e", nullptr)});),
    ZY_HOSTILE(ZY_ASSEM_delete_explosion, "bad tags", Want::NonZero, return each_bad_tag(ZY_ASSEM_delete_explosion);),
    ZY_HOSTILE(ZY_ASSEM_copy_explosion, "bad tags", Want::NonZero,
               return each_bad_tag([&](tag_t t) { return ZY_ASSEM_copy_explosion(t, t, t, t); });),
    ZY_HOSTILE(ZY_ASSEM_explode_component, "bad tags and transforms", Want::NonZero, hostile::Buf b; b.a[0] = b.a[5] = b.a[10] = b.a[15] = 1;
               int r = each_bad_tag([&](tag_t t) { return ZY_ASSEM_explode_component(t, t, b.a); });
               b.a[15] = NAN; return r & all_nonzero({ZY_ASSEM_explode_component(1, 1, b.a), ZY_ASSEM_explode_component(1, 1, nullptr)});),
    ZY_HOSTILE(ZY_ASSEM_unexplode_component, "bad tags", Want::NonZero,
               return each_bad_tag([&](tag_t t) { return ZY_ASSEM_unexplode_component(t, t); });),
    ZY_HOSTILE(ZY_ASSEM_revert_explode_comp, "bad tags", Want::NonZero,
               return each_bad_tag([&](tag_t t) { return ZY_ASSEM_revert_explode_comp(t, t); });),
    ZY_HOSTILE(ZY_ASSEM_ask_comp_explosion, "bad tags and nulls", Want::NonZero, hostile::Buf b; int s = 0;
               int r = each_bad_tag([&](tag_t t) { return ZY_ASSEM_ask_comp_explosion(t, t, &s, b.a); });
               return r & null_each(ZY_ASSEM_ask_comp_explosion, 1, 1, &s, b.a);),
    ZY_HOSTILE(ZY_ASSEM_ask_comp_position, "bad tags and null out", Want::NonZero, hostile::Buf b;
               int r = each_bad_tag([&](tag_t t) { return ZY_ASSEM_ask_comp_position(t, t, b.a); });
               return r & (ZY_ASSEM_ask_comp_position(1, 1, nullptr) != 0);),
    ZY_HOSTILE(ZY_ASSEM_ask_exploded_object, "bad tags and null out", Want::NonZero, zy_tag_t o = 0;
               int r = each_bad_tag([&](tag_t t) { return ZY_ASSEM_ask_exploded_object(t, t, &o); });
               return r & (ZY_ASSEM_ask_exploded_object(1, 1, nullptr) != 0);),
    ZY_HOSTILE(ZY_ASSEM_ask_explosion_vector, "bad tags and null out", Want::NonZero, hostile::Buf b;
               int r = each_bad_tag([&](tag_t t) { return ZY_ASSEM_ask_explosion_vector(t, b.a); });
               return r & (ZY_ASSEM_ask_explosion_vector(1, nullptr) != 0);),
    ZY_HOSTILE(ZY_ASSEM_set_view_explosion, "bad tags", Want::NonZero,
               return each_bad_tag([&](tag_t t) { return ZY_ASSEM_set_view_explosion(t, t); });),
    ZY_HOSTILE(ZY_ASSEM_ask_view_explosion, "bad tags and null out", Want::NonZero, zy_tag_t e = 0;
               int r = each_bad_tag([&](tag_t t) { return ZY_ASSEM_ask_view_explosion(t, &e); });
               return r & (ZY_ASSEM_ask_view_explosion(1, nullptr) != 0);),
    ZY_HOSTILE(ZY_ASSEM_hide_component, "bad tags", Want::NonZero,
               return each_bad_tag([&](tag_t t) { return ZY_ASSEM_hide_component(t, t); });),
    ZY_HOSTILE(ZY_ASSEM_show_component, "bad tags", Want::NonZero,
               return each_bad_tag([&](tag_t t) { return ZY_ASSEM_show_component(t, t); });),
    ZY_HOSTILE(ZY_ASSEM_ask_hidden_comps, "bad tags and nulls", Want::NonZero, int n = 0; zy_tag_t* c = nullptr;
               int r = each_bad_tag([&](tag_t t) { return ZY_ASSEM_ask_hidden_comps(t, &c, &n); });
               return r & null_each(ZY_ASSEM_ask_hidden_comps, 1, &c, &n);),
    // --- Assembly sequences (the older layer where a row needs a live sequence;
    // the newer layer, not entered, otherwise) --------------------------------------
    ZY_HOSTILE(ZY_ASSEM_initialize_sequencing, "no arguments", Want::Any,
               int r = ZY_ASSEM_initialize_sequencing(); MSEQ_exit_sequencing(); return r;),
    ZY_HOSTILE(ZY_ASSEM_terminate_sequencing, "not entered", Want::Any, return ZY_ASSEM_terminate_sequencing();),
    ZY_HOSTILE(ZY_ASSEM__is_sequencing_active, "no arguments", Want::Any, return ZY_ASSEM__is_sequencing_active();),
    ZY_HOSTILE(ZY_ASSEM__create_mseq_sequence, "bad types, parts, names and null out", Want::NonZero, TempDir d;
               zy_tag_t p = d.part(); zy_tag_t s = 0;
               int r = each_bad_tag([&](tag_t t) { return ZY_ASSEM__create_mseq_sequence(1, t, "s", &s); });
               return r & all_nonzero({ZY_ASSEM__create_mseq_sequence(0, p, "s", &s), ZY_ASSEM__create_mseq_sequence(4, p, "s", &s),
                                       ZY_ASSEM__create_mseq_sequence(1, p, nullptr, &s), ZY_ASSEM__create_mseq_sequence(1, p, "", &s),
                                       ZY_ASSEM__create_mseq_sequence(1, p, long_string(), &s),
                                       ZY_ASSEM__create_mseq_sequence(1, p, "s", nullptr)});),
    ZY_HOSTILE(ZY_ASSEM_create_sequence, "bad parts, names and null out", Want::NonZero, hostile::older_sequencing(); TempDir d;
               zy_tag_t p = d.part(); zy_tag_t s = 0;
               int r = each_bad_tag([&](tag_t t) { return ZY_ASSEM_create_sequence("s", t, &s); });
               return r & all_nonzero({ZY_ASSEM_create_sequence(nullptr, p, &s), ZY_ASSEM_create_sequence("", p, &s),
                                       ZY_ASSEM_create_sequence(long_string(), p, &s), ZY_ASSEM_create_sequence("s", p, nullptr)});),
    ZY_HOSTILE(ZY_ASSEM_create_typed_sequence, "not entered, bad types and null out", Want::NonZero, TempDir d; zy_tag_t p = d.part();
               zy_tag_t s = 0;
               return all_nonzero({ZY_ASSEM_create_typed_sequence("s", 1, p, &s), ZY_ASSEM_create_typed_sequence("s", 0, 0, &s),
                                   ZY_ASSEM_create_typed_sequence("s", INT_MIN, p, &s), ZY_ASSEM_create_typed_sequence("s", 1, p, nullptr)});),
    ZY_HOSTILE(ZY_ASSEM_ask_sequences_in_part, "bad tags and nulls", Want::NonZero, hostile::older_sequencing(); int n = 0;
               zy_tag_t* a = nullptr; int r = each_bad_tag([&](tag_t t) { return ZY_ASSEM_ask_sequences_in_part(t, &n, &a); });
               return r & null_each(ZY_ASSEM_ask_sequences_in_part, 1, &n, &a);),
    ZY_HOSTILE(ZY_ASSEM_ask_active_sequence, "null out", Want::NonZero, return ZY_ASSEM_ask_active_sequence(nullptr);),
    ZY_HOSTILE(ZY_ASSEM_activate_sequence, "bad tags", Want::NonZero, hostile::older_sequencing();
               return each_bad_tag(ZY_ASSEM_activate_sequence);),
    ZY_HOSTILE(ZY_ASSEM_ask_sequence_type, "bad tags and null out", Want::NonZero, int v = 0;
               int r = each_bad_tag([&](tag_t t) { return ZY_ASSEM_ask_sequence_type(t, &v); });
               return r & (ZY_ASSEM_ask_sequence_type(1, nullptr) != 0);),
    ZY_HOSTILE(ZY_ASSEM_ask_sequence_name, "bad tags and null out", Want::NonZero, hostile::OldSequence q; const char* v = nullptr;
               int r = each_bad_tag([&](tag_t t) { return ZY_ASSEM_ask_sequence_name(t, &v); });
               return r & (ZY_ASSEM_ask_sequence_name(q.seq, nullptr) != 0);),
    ZY_HOSTILE(ZY_ASSEM_set_sequence_name, "bad tags and names", Want::NonZero, hostile::OldSequence q;
               int r = each_bad_tag([&](tag_t t) { return ZY_ASSEM_set_sequence_name(t, "n"); });
               return r & all_nonzero({ZY_ASSEM_set_sequence_name(q.seq, nullptr), ZY_ASSEM_set_sequence_name(q.seq, ""),
                                       ZY_ASSEM_set_sequence_name(q.seq, long_string())});),
    ZY_HOSTILE(ZY_ASSEM_ask_sequence_description, "bad tags and null out", Want::NonZero, hostile::OldSequence q;
               const char* v = nullptr;
               int r = each_bad_tag([&](tag_t t) { return ZY_ASSEM_ask_sequence_description(t, &v); });
               return r & (ZY_ASSEM_ask_sequence_description(q.seq, nullptr) != 0);),
    ZY_HOSTILE(ZY_ASSEM_set_sequence_description, "bad tags and texts", Want::NonZero, hostile::OldSequence q;
               int r = each_bad_tag([&](tag_t t) { return ZY_ASSEM_set_sequence_description(t, "d"); });
               return r & all_nonzero({ZY_ASSEM_set_sequence_description(q.seq, nullptr),
                                       ZY_ASSEM_set_sequence_description(q.seq, long_string())});),
    ZY_HOSTILE(ZY_ASSEM_ask_step_increment, "bad tags and null out", Want::NonZero, hostile::OldSequence q; int v = 0;
               int r = each_bad_tag([&](tag_t t) { return ZY_ASSEM_ask_step_increment(t, &v); });
               return r & (ZY_ASSEM_ask_step_increment(q.seq, nullptr) != 0);),
    ZY_HOSTILE(ZY_ASSEM_set_step_increment, "bad tags", Want::NonZero, hostile::older_sequencing();
               return each_bad_tag([&](tag_t t) { return ZY_ASSEM_set_step_increment(t, INT_MIN); });),
    ZY_HOSTILE(ZY_ASSEM_delete_sequence, "bad tags", Want::NonZero, hostile::older_sequencing();
               return each_bad_tag(ZY_ASSEM_delete_sequence);),
    ZY_HOSTILE(ZY_ASSEM_ask_unprocessed_partoccs, "bad tags and nulls", Want::NonZero, hostile::OldSequence q; int n = 0;
               zy_tag_t* a = nullptr; int r = each_bad_tag([&](tag_t t) { return ZY_ASSEM_ask_unprocessed_partoccs(t, &n, &a); });
               return r & null_each(ZY_ASSEM_ask_unprocessed_partoccs, q.seq, &n, &a);),
    ZY_HOSTILE(ZY_ASSEM_preassemble_partocc, "bad tags", Want::NonZero, hostile::OldSequence q;
               int r = each_bad_tag([&](tag_t t) { return ZY_ASSEM_preassemble_partocc(t, 1); });
               return r & each_bad_tag([&](tag_t t) { return ZY_ASSEM_preassemble_partocc(q.seq, t); });),
    ZY_HOSTILE(ZY_ASSEM_remove_preassembled, "bad tags", Want::NonZero, hostile::OldSequence q;
               int r = each_bad_tag([&](tag_t t) { return ZY_ASSEM_remove_preassembled(t, 1); });
               return r & each_bad_tag([&](tag_t t) { return ZY_ASSEM_remove_preassembled(q.seq, t); });),
    ZY_HOSTILE(ZY_ASSEM_is_preassembled, "bad tags and null out", Want::NonZero, hostile::OldSequence q; uint8_t v = 0;
               int r = each_bad_tag([&](tag_t t) { return ZY_ASSEM_is_preassembled(t, 1, &v); });
               return r & (ZY_ASSEM_is_preassembled(q.seq, 1, nullptr) != 0);),
    ZY_HOSTILE(ZY_ASSEM_ignore_part_occ, "bad tags", Want::NonZero, hostile::OldSequence q;
               int r = each_bad_tag([&](tag_t t) { return ZY_ASSEM_ignore_part_occ(t, 1); });
               return r & each_bad_tag([&](tag_t t) { return ZY_ASSEM_ignore_part_occ(q.seq, t); });),
    ZY_HOSTILE(ZY_ASSEM_remove_ignored, "bad tags", Want::NonZero, hostile::OldSequence q;
               int r = each_bad_tag([&](tag_t t) { return ZY_ASSEM_remove_ignored(t, 1); });
               return r & each_bad_tag([&](tag_t t) { return ZY_ASSEM_remove_ignored(q.seq, t); });),
    ZY_HOSTILE(ZY_ASSEM_is_ignored, "bad tags and null out", Want::NonZero, hostile::OldSequence q; uint8_t v = 0;
               int r = each_bad_tag([&](tag_t t) { return ZY_ASSEM_is_ignored(t, 1, &v); });
               return r & (ZY_ASSEM_is_ignored(q.seq, 1, nullptr) != 0);),
    ZY_HOSTILE(ZY_ASSEM_capture_arrangement_from_current_sequence, "no context and nulls", Want::NonZero, zy_tag_t a = 0;
               int n = 0; int* f = nullptr;
               return null_each(ZY_ASSEM_capture_arrangement_from_current_sequence, long_string(), &a, &n, &f);),
    ZY_HOSTILE(ZY_ASSEM_create_step, "bad tags, types, texts and null out", Want::NonZero, hostile::OldSequence q; zy_tag_t s = 0;
               int r = each_bad_tag([&](tag_t t) { return ZY_ASSEM_create_step(t, 1, 1, 0, 0, "", 0, &s); });
               r &= each_bad_tag([&](tag_t t) { return ZY_ASSEM_create_step(q.seq, t, 1, 0, 0, "", 0, &s); });
               r &= each_bad_tag([&](tag_t t) { return ZY_ASSEM_create_step(q.seq, q.part, 1, 0, 0, "", t, &s); }, {deleted_tag(), foreign_tag(), kUnknownTag});
               return r & all_nonzero({ZY_ASSEM_create_step(q.seq, q.part, INT_MIN, NAN, INFINITY, long_string(), 0, &s),
                                       ZY_ASSEM_create_step(q.seq, q.part, 1, 0, 0, nullptr, 0, &s),
                                       ZY_ASSEM_create_step(q.seq, q.part, 1, 0, 0, "", 0, nullptr)});),
    ZY_HOSTILE(ZY_ASSEM_ask_steps, "bad tags and nulls", Want::NonZero, hostile::OldSequence q; int n = 0; zy_tag_t* a = nullptr;
               int r = each_bad_tag([&](tag_t t) { return ZY_ASSEM_ask_steps(t, &n, &a); });
               return r & null_each(ZY_ASSEM_ask_steps, q.seq, &n, &a);),
    ZY_HOSTILE(ZY_ASSEM_ask_steps_of_part_occ, "bad tags and nulls", Want::NonZero, hostile::OldSequence q; int n = 0;
               zy_tag_t* a = nullptr; int r = each_bad_tag([&](tag_t t) { return ZY_ASSEM_ask_steps_of_part_occ(t, 1, &n, &a); });
               return r & null_each(ZY_ASSEM_ask_steps_of_part_occ, q.seq, 1, &n, &a);),
    ZY_HOSTILE(ZY_ASSEM_ask_part_occurrence_of_step, "bad tags and null out", Want::NonZero, hostile::older_sequencing();
               zy_tag_t o = 0; int r = each_bad_tag([&](tag_t t) { return ZY_ASSEM_ask_part_occurrence_of_step(t, &o, t); });
               return r & (ZY_ASSEM_ask_part_occurrence_of_step(1, nullptr, 0) != 0);),
    ZY_HOSTILE(ZY_ASSEM_ask_step_type, "bad tags and null out", Want::NonZero, hostile::older_sequencing(); int v = 0;
               int r = each_bad_tag([&](tag_t t) { return ZY_ASSEM_ask_step_type(t, &v); });
               return r & (ZY_ASSEM_ask_step_type(1, nullptr) != 0);),
    ZY_HOSTILE(ZY_ASSEM_ask_step_number, "bad tags and null out", Want::NonZero, hostile::older_sequencing(); int v = 0;
               int r = each_bad_tag([&](tag_t t) { return ZY_ASSEM_ask_step_number(t, &v); });
               return r & (ZY_ASSEM_ask_step_number(1, nullptr) != 0);),
    ZY_HOSTILE(ZY_ASSEM_move_step, "bad tags", Want::NonZero, hostile::older_sequencing();
               return each_bad_tag([&](tag_t t) { return ZY_ASSEM_move_step(t, t); });),
    ZY_HOSTILE(ZY_ASSEM_delete_step, "bad tags", Want::NonZero, hostile::OldSequence q;
               int r = each_bad_tag(ZY_ASSEM_delete_step); return r & (ZY_ASSEM_delete_step(q.seq) != 0);),
    ZY_HOSTILE(ZY_ASSEM_set_time_of_step, "bad tags", Want::NonZero, hostile::older_sequencing();
               return each_bad_tag([&](tag_t t) { return ZY_ASSEM_set_time_of_step(t, NAN); });),
    ZY_HOSTILE(ZY_ASSEM_ask_time_of_step, "bad tags and null out", Want::NonZero, hostile::older_sequencing(); double v = 0;
               int r = each_bad_tag([&](tag_t t) { return ZY_ASSEM_ask_time_of_step(t, &v); });
               return r & (ZY_ASSEM_ask_time_of_step(1, nullptr) != 0);),
    ZY_HOSTILE(ZY_ASSEM_set_cost_of_step, "bad tags", Want::NonZero, hostile::older_sequencing();
               return each_bad_tag([&](tag_t t) { return ZY_ASSEM_set_cost_of_step(t, -INFINITY); });),
    ZY_HOSTILE(ZY_ASSEM_ask_cost_of_step, "bad tags and null out", Want::NonZero, hostile::older_sequencing(); double v = 0;
               int r = each_bad_tag([&](tag_t t) { return ZY_ASSEM_ask_cost_of_step(t, &v); });
               return r & (ZY_ASSEM_ask_cost_of_step(1, nullptr) != 0);),
    ZY_HOSTILE(ZY_ASSEM_ask_time_of_sequence, "bad tags and null out", Want::NonZero, hostile::OldSequence q; double v = 0;
               int r = each_bad_tag([&](tag_t t) { return ZY_ASSEM_ask_time_of_sequence(t, &v); });
               return r & (ZY_ASSEM_ask_time_of_sequence(q.seq, nullptr) != 0);),
    ZY_HOSTILE(ZY_ASSEM_ask_cost_of_sequence, "bad tags and null out", Want::NonZero, hostile::OldSequence q; double v = 0;
               int r = each_bad_tag([&](tag_t t) { return ZY_ASSEM_ask_cost_of_sequence(t, &v); });
               return r & (ZY_ASSEM_ask_cost_of_sequence(q.seq, nullptr) != 0);),
    ZY_HOSTILE(ZY_ASSEM_ask_current_step, "bad tags and null out", Want::NonZero, hostile::OldSequence q; zy_tag_t v = 0;
               int r = each_bad_tag([&](tag_t t) { return ZY_ASSEM_ask_current_step(t, &v); });
               return r & (ZY_ASSEM_ask_current_step(q.seq, nullptr) != 0);),
    ZY_HOSTILE(ZY_ASSEM_make_current_step, "bad tags", Want::NonZero, hostile::OldSequence q;
               int r = each_bad_tag(ZY_ASSEM_make_current_step); return r & (ZY_ASSEM_make_current_step(q.seq) != 0);),
    ZY_HOSTILE(ZY_ASSEM_playback_sequence, "bad tags and modes", Want::NonZero, hostile::OldSequence q;
               int r = each_bad_tag([&](tag_t t) { return ZY_ASSEM_playback_sequence(t, 0); });
               return r & all_nonzero({ZY_ASSEM_playback_sequence(q.seq, 4), ZY_ASSEM_playback_sequence(q.seq, INT_MIN),
                                       ZY_ASSEM_playback_sequence(q.seq, ZY_ASSEM_PLAY_FORWARD)});),
    // --- Load options, search directories, upgrades, where-used -----------------------
    ZY_HOSTILE(ZY_ASSEM_set_assem_options, "null and bad load method", Want::NonZero, ZY_ASSEM_options_s o{}; o.load_options = -7;
               return all_nonzero({ZY_ASSEM_set_assem_options(nullptr), ZY_ASSEM_set_assem_options(&o)});),
    ZY_HOSTILE(ZY_ASSEM_ask_search_directories, "null pointers", Want::NonZero, int n = 0; char** d = nullptr; uint8_t* f = nullptr;
               return null_each(ZY_ASSEM_ask_search_directories, &n, &d, &f);),
    ZY_HOSTILE(ZY_ASSEM_set_search_directories, "bad lists", Want::NonZero, const char* bad[] = {nullptr, long_string(), "", "/no/such/dir", control_name()};
               uint8_t f[5] = {1, 1, 1, 1, 1};
               int r = all_nonzero({ZY_ASSEM_set_search_directories(-1, bad, f), ZY_ASSEM_set_search_directories(1, nullptr, f),
                                    ZY_ASSEM_set_search_directories(1, bad + 1, nullptr)});
               for (int i = 0; i < 5; ++i) r &= ZY_ASSEM_set_search_directories(1, bad + i, f) != 0; return r;),
    ZY_HOSTILE(ZY_ASSEM_restore_load_options, "bad names", Want::NonZero,
               return all_nonzero({ZY_ASSEM_restore_load_options(nullptr), ZY_ASSEM_restore_load_options(long_string()),
                                   ZY_ASSEM_restore_load_options(""), ZY_ASSEM_restore_load_options(control_name())});),
    ZY_HOSTILE(ZY_ASSEM_ask_save_trueshape, "null out", Want::NonZero, return ZY_ASSEM_ask_save_trueshape(nullptr);),
    ZY_HOSTILE(ZY_ASSEM_set_save_trueshape, "any value", Want::Any, return ZY_ASSEM_set_save_trueshape(INT_MIN);),
    ZY_HOSTILE(ZY_ASSEM_find_immed_old_comps, "bad tags and nulls", Want::NonZero, int n = 0; zy_tag_t* c = nullptr;
               int r = each_bad_tag([&](tag_t t) { return ZY_ASSEM_find_immed_old_comps(t, &c, &n); });
               return r & null_each(ZY_ASSEM_find_immed_old_comps, 1, &c, &n);),
    ZY_HOSTILE(ZY_ASSEM_upgrade_to_instances, "bad tags, counts and nulls", Want::Zero, ZY_ASSEM_upgrade_status_s s{}; zy_tag_t c[1] = {0};
               int r = 0; for (tag_t t : bad_tags()) r |= ZY_ASSEM_upgrade_to_instances(t, 1, c, 1, 1, &s);
               return r | ZY_ASSEM_upgrade_to_instances(1, -1, nullptr, 0, 0, &s) | ZY_ASSEM_upgrade_to_instances(1, 0, nullptr, 0, 0, nullptr);),
    ZY_HOSTILE(ZY_ASSEM_where_used_report, "bad names and nulls", Want::NonZero, ZY_PART_load_status_s ls{};
               int r = all_nonzero({ZY_ASSEM_where_used_report(nullptr, "/tmp", 0, 0, &ls), ZY_ASSEM_where_used_report("a", nullptr, 0, 0, &ls),
                                    ZY_ASSEM_where_used_report("a", "/tmp", 0, 0, nullptr),
                                    ZY_ASSEM_where_used_report(long_string(), nullptr, 1, 1, &ls)});
               ZY_ASSEM_where_used_report(control_name(), long_string(), INT_MIN, 1, &ls); drop_load_status(&ls); return r;),
    // --- Part families ---------------------------------------------------------------
    ZY_HOSTILE(ZY_FAM_ask_class_count, "null out", Want::NonZero, return ZY_FAM_ask_class_count(nullptr);),
    ZY_HOSTILE(ZY_FAM_ask_class_name, "bad indexes and null out", Want::NonZero, char* n = nullptr;
               return all_nonzero({ZY_FAM_ask_class_name(-1, &n), ZY_FAM_ask_class_name(INT_MAX, &n), ZY_FAM_ask_class_name(0, nullptr)});),
    ZY_HOSTILE(ZY_FAM_ask_class_data, "bad indexes and null out", Want::NonZero, ZY_FAM_class_data_s d{};
               return all_nonzero({ZY_FAM_ask_class_data(INT_MIN, &d), ZY_FAM_ask_class_data(4, &d), ZY_FAM_ask_class_data(0, nullptr)});),
    ZY_HOSTILE(ZY_FAM_free_class_data, "null record", Want::Any, return ZY_FAM_free_class_data(nullptr);),
    ZY_HOSTILE(ZY_FAM_create_attribute, "bad records", Want::NonZero, TempDir d; d.part(); zy_tag_t a = 0;
               ZY_FAM_attribute_data_s bad[] = {{-1, const_cast<char*>("a"), nullptr}, {0, nullptr, nullptr}, {0, const_cast<char*>(""), nullptr},
                                                {0, const_cast<char*>(long_string()), nullptr}};
               int r = all_nonzero({ZY_FAM_create_attribute(nullptr, &a), ZY_FAM_create_attribute(bad, nullptr)});
               for (auto& b : bad) r &= ZY_FAM_create_attribute(&b, &a) != 0; return r;),
    ZY_HOSTILE(ZY_FAM_ask_attribute_data, "bad tags and null record", Want::NonZero, ZY_FAM_attribute_data_s d{};
               int r = each_bad_tag([&](tag_t t) { return ZY_FAM_ask_attribute_data(t, &d); });
               return r & (ZY_FAM_ask_attribute_data(1, nullptr) != 0);),
    ZY_HOSTILE(ZY_FAM_edit_attribute, "bad tags and null record", Want::NonZero, ZY_FAM_attribute_data_s d{0, const_cast<char*>("a"), nullptr};
               int r = each_bad_tag([&](tag_t t) { return ZY_FAM_edit_attribute(t, &d); });
               return r & (ZY_FAM_edit_attribute(1, nullptr) != 0);),
    ZY_HOSTILE(ZY_FAM_check_attribute_status, "bad tags", Want::NonZero, return each_bad_tag(ZY_FAM_check_attribute_status);),
    ZY_HOSTILE(ZY_FAM_free_attribute_data, "null record", Want::Any, return ZY_FAM_free_attribute_data(nullptr);),
    ZY_HOSTILE(ZY_FAM_create_family, "bad records", Want::NonZero, TempDir d; d.part(); zy_tag_t f = 0; zy_tag_t bad[1] = {kUnknownTag};
               ZY_FAM_family_data_s r1{nullptr, -1, 0, nullptr, 0}, r2{nullptr, 2, 0, nullptr, 0}, r3{nullptr, 1, 0, bad, 0};
               return all_nonzero({ZY_FAM_create_family(nullptr, &f), ZY_FAM_create_family(&r1, nullptr), ZY_FAM_create_family(&r1, &f),
                                   ZY_FAM_create_family(&r2, &f), ZY_FAM_create_family(&r3, &f)});),
    ZY_HOSTILE(ZY_FAM_ask_family_data, "bad tags and null record", Want::NonZero, ZY_FAM_family_data_s d{};
               int r = each_bad_tag([&](tag_t t) { return ZY_FAM_ask_family_data(t, &d); });
               return r & (ZY_FAM_ask_family_data(1, nullptr) != 0);),
    ZY_HOSTILE(ZY_FAM_edit_family, "bad tags and null record", Want::NonZero, ZY_FAM_family_data_s d{};
               int r = each_bad_tag([&](tag_t t) { return ZY_FAM_edit_family(t, &d); });
               return r & (ZY_FAM_edit_family(1, nullptr) != 0);),
    ZY_HOSTILE(ZY_FAM_check_family_status, "bad tags", Want::NonZero, return each_bad_tag(ZY_FAM_check_family_status);),
    ZY_HOSTILE(ZY_FAM_free_family_data, "null record", Want::Any, return ZY_FAM_free_family_data(nullptr);),
    ZY_HOSTILE(ZY_FAM_add_member, "bad tags and records", Want::NonZero, ZY_FAM_member_data_s m{-1, nullptr}; int row = 0;
               int r = each_bad_tag([&](tag_t t) { return ZY_FAM_add_member(t, &m, &row); });
               return r & null_each(ZY_FAM_add_member, 1, &m, &row);),
    ZY_HOSTILE(ZY_FAM_edit_member, "bad tags and rows", Want::NonZero, ZY_FAM_member_data_s m{3, nullptr};
               int r = each_bad_tag([&](tag_t t) { return ZY_FAM_edit_member(t, INT_MIN, &m); });
               return r & (ZY_FAM_edit_member(1, 0, nullptr) != 0);),
    ZY_HOSTILE(ZY_FAM_check_member_status, "bad tags", Want::NonZero,
               return each_bad_tag([&](tag_t t) { return ZY_FAM_check_member_status(t, -1); });),
    ZY_HOSTILE(ZY_FAM_ask_member_row_data, "bad tags and null record", Want::NonZero, ZY_FAM_member_data_s m{};
               int r = each_bad_tag([&](tag_t t) { return ZY_FAM_ask_member_row_data(t, INT_MAX, &m); });
               return r & (ZY_FAM_ask_member_row_data(1, 0, nullptr) != 0);),
    ZY_HOSTILE(ZY_FAM_ask_member_column_data, "bad tags and null record", Want::NonZero, ZY_FAM_member_data_s m{};
               int r = each_bad_tag([&](tag_t t) { return ZY_FAM_ask_member_column_data(t, -1, &m); });
               return r & (ZY_FAM_ask_member_column_data(1, 0, nullptr) != 0);),
    ZY_HOSTILE(ZY_FAM_free_member_data, "null record", Want::Any, return ZY_FAM_free_member_data(nullptr);),
    ZY_HOSTILE(ZY_FAM_delete_member, "bad tags", Want::NonZero,
               return each_bad_tag([&](tag_t t) { return ZY_FAM_delete_member(t, 0); });),
    ZY_HOSTILE(ZY_FAM_evaluate_intent_data, "bad records and nulls", Want::NonZero, int n = 0; int* rows = nullptr;
               zy_tag_t a[1] = {kUnknownTag}; const char* v[1] = {"x"};
               ZY_FAM_intent_data_s bad{0, 1, a, const_cast<char**>(v)}, neg{0, -1, nullptr, nullptr}, none{0, 2, nullptr, nullptr};
               return all_nonzero({ZY_FAM_evaluate_intent_data(nullptr, &n, &rows), ZY_FAM_evaluate_intent_data(&bad, nullptr, &rows),
                                   ZY_FAM_evaluate_intent_data(&bad, &n, nullptr), ZY_FAM_evaluate_intent_data(&bad, &n, &rows),
                                   ZY_FAM_evaluate_intent_data(&neg, &n, &rows), ZY_FAM_evaluate_intent_data(&none, &n, &rows)});),
    ZY_HOSTILE(ZY_FAM_create_instance, "bad tags and null out", Want::NonZero, zy_tag_t i = 0;
               int r = each_bad_tag([&](tag_t t) { return ZY_FAM_create_instance(t, 0, &i); });
               return r & (ZY_FAM_create_instance(1, 0, nullptr) != 0);),
    ZY_HOSTILE(ZY_FAM_delete_instance, "bad tags", Want::NonZero, return each_bad_tag(ZY_FAM_delete_instance);),
    ZY_HOSTILE(ZY_FAM_ask_instance_data, "bad tags and nulls", Want::NonZero, zy_tag_t f = 0; int row = 0;
               int r = each_bad_tag([&](tag_t t) { return ZY_FAM_ask_instance_data(t, &f, &row); });
               return r & null_each(ZY_FAM_ask_instance_data, 1, &f, &row);),
    // --- Instance parts of families ---------------------------------------------------
    ZY_HOSTILE(ZY_PART_find_family_instance, "bad tags and null out", Want::NonZero, char* n = nullptr;
               int r = each_bad_tag([&](tag_t t) { return ZY_PART_find_family_instance(t, 0, 1, 1, &n); });
               return r & (ZY_PART_find_family_instance(1, 0, 0, 0, nullptr) != 0);),
    ZY_HOSTILE(ZY_PART_create_family_instance, "bad tags and null outs", Want::NonZero, zy_tag_t p = 0, i = 0;
               int r = each_bad_tag([&](tag_t t) { return ZY_PART_create_family_instance(t, INT_MIN, &p, &i); });
               return r & null_each(ZY_PART_create_family_instance, 1, 0, &p, &i);),
    ZY_HOSTILE(ZY_PART_apply_family_instance, "bad tags", Want::NonZero,
               return each_bad_tag([&](tag_t t) { return ZY_PART_apply_family_instance(t, -1); });),
    ZY_HOSTILE(ZY_PART_update_family_instance, "bad tags and null outs", Want::NonZero, zy_tag_t p = 0; unsigned char s = 0;
               int c = 0; zy_tag_t* ps = nullptr; int* es = nullptr; char* n = nullptr;
               int r = each_bad_tag([&](tag_t t) { return ZY_PART_update_family_instance(t, 0, 1, &p, &s, &c, &ps, &es, &n); });
               return r & null_each(ZY_PART_update_family_instance, 1, 0, 0, &p, &s, &c, &ps, &es, &n);),
    ZY_HOSTILE(ZY_PART_is_family_instance, "bad tags and null out", Want::NonZero, unsigned char b = 0;
               int r = each_bad_tag([&](tag_t t) { return ZY_PART_is_family_instance(t, &b); });
               TempDir d; return r & (ZY_PART_is_family_instance(d.part(), nullptr) != 0);),
    ZY_HOSTILE(ZY_PART_is_family_inst_current, "bad tags and null out", Want::NonZero, unsigned char b = 0;
               int r = each_bad_tag([&](tag_t t) { return ZY_PART_is_family_inst_current(t, &b); });
               TempDir d; return r & (ZY_PART_is_family_inst_current(d.part(), nullptr) != 0);),
    ZY_HOSTILE(ZY_PART_is_family_template, "bad tags and null out", Want::NonZero, unsigned char b = 0;
               int r = each_bad_tag([&](tag_t t) { return ZY_PART_is_family_template(t, &b); });
               TempDir d; return r & (ZY_PART_is_family_template(d.part(), nullptr) != 0);),
    ZY_HOSTILE(ZY_PART_ask_families, "bad tags and null outs", Want::NonZero, int c = 0; zy_tag_t* f = nullptr;
               int r = each_bad_tag([&](tag_t t) { return ZY_PART_ask_families(t, &c, &f); });
               TempDir d; return r & null_each(ZY_PART_ask_families, d.part(), &c, &f);),
    ZY_HOSTILE(ZY_PART_ask_family_instance, "bad tags and null out", Want::NonZero, zy_tag_t i = 0;
               int r = each_bad_tag([&](tag_t t) { return ZY_PART_ask_family_instance(t, &i); });
               return r & (ZY_PART_ask_family_instance(1, nullptr) != 0);),
    ZY_HOSTILE(ZY_PART_set_fam_inst_save_dir, "directories of 260 bytes and more", Want::NonZero,
               return all_nonzero({ZY_PART_set_fam_inst_save_dir(long_string()),
                                   ZY_PART_set_fam_inst_save_dir(std::string(260, 'd').c_str())});),
    ZY_HOSTILE(ZY_PART_ask_fam_inst_save_dir, "null out", Want::NonZero, return ZY_PART_ask_fam_inst_save_dir(nullptr);),
    ZY_HOSTILE(ZY_PART_set_family_save_dir, "bad tags and long directories", Want::NonZero,
               return each_bad_tag([&](tag_t t) { return ZY_PART_set_family_save_dir(t, "/tmp"); });),
    ZY_HOSTILE(ZY_PART_ask_family_save_dir, "bad tags and null out", Want::NonZero, char* n = nullptr;
               int r = each_bad_tag([&](tag_t t) { return ZY_PART_ask_family_save_dir(t, &n); });
               return r & (ZY_PART_ask_family_save_dir(1, nullptr) != 0);),
    ZY_HOSTILE(ZY_PART_ask_template_filename, "bad tags and null out", Want::NonZero, char n[ZY_PART_MAX_NAME + 1];
               int r = each_bad_tag([&](tag_t t) { return ZY_PART_ask_template_filename(t, n); });
               TempDir d; return r & (ZY_PART_ask_template_filename(d.part(), nullptr) != 0);),
    // --- Part save histories --------------------------------------------------------
    ZY_HOSTILE(ZY_PART_create_history_list, "null out", Want::NonZero, return ZY_PART_create_history_list(nullptr);),
    ZY_HOSTILE(ZY_PART_ask_part_history, "bad tags and made-up lists", Want::NonZero, int fake = 0;
               ZY_PART_history_list_t l = nullptr; ZY_PART_create_history_list(&l);
               int r = each_bad_tag([&](tag_t t) { return ZY_PART_ask_part_history(t, l); });
               TempDir d; zy_tag_t p = d.part();
               r &= all_nonzero({ZY_PART_ask_part_history(p, nullptr),
                                 ZY_PART_ask_part_history(p, reinterpret_cast<ZY_PART_history_list_t>(&fake))});
               ZY_PART_delete_history_list(l); return r;),
    ZY_HOSTILE(ZY_PART_ask_part_history_with_rename_info, "bad tags and made-up lists", Want::NonZero, int fake = 0;
               ZY_PART_history_list_t l = nullptr; ZY_PART_create_history_list(&l);
               int r = each_bad_tag([&](tag_t t) { return ZY_PART_ask_part_history_with_rename_info(t, l); });
               TempDir d; r &= ZY_PART_ask_part_history_with_rename_info(d.part(), reinterpret_cast<ZY_PART_history_list_t>(&fake)) != 0;
               ZY_PART_delete_history_list(l); return r;),
    ZY_HOSTILE(ZY_PART_ask_num_histories, "made-up list and null out", Want::NonZero, int fake = 0, n = 0;
               ZY_PART_history_list_t l = nullptr; ZY_PART_create_history_list(&l);
               int r = all_nonzero({ZY_PART_ask_num_histories(reinterpret_cast<ZY_PART_history_list_t>(&fake), &n),
                                    ZY_PART_ask_num_histories(nullptr, &n), ZY_PART_ask_num_histories(l, nullptr)});
               ZY_PART_delete_history_list(l); return r;),
    ZY_HOSTILE(ZY_PART_ask_nth_history, "rows out of range and nulls", Want::NonZero, char* s = nullptr; int v = 0;
               ZY_PART_history_list_t l = nullptr; ZY_PART_create_history_list(&l);
               int r = all_nonzero({ZY_PART_ask_nth_history(l, 0, &s, &s, &s, &v, &v), ZY_PART_ask_nth_history(l, INT_MIN, &s, &s, &s, &v, &v),
                                    ZY_PART_ask_nth_history(nullptr, 0, &s, &s, &s, &v, &v)});
               ZY_PART_delete_history_list(l); return r;),
    ZY_HOSTILE(ZY_PART_clear_history_list, "made-up lists", Want::NonZero, int fake = 0;
               return all_nonzero({ZY_PART_clear_history_list(nullptr), ZY_PART_clear_history_list(reinterpret_cast<ZY_PART_history_list_t>(&fake))});),
    ZY_HOSTILE(ZY_PART_delete_history_list, "deleted and made-up lists", Want::NonZero, int fake = 0;
               ZY_PART_history_list_t l = nullptr; ZY_PART_create_history_list(&l); ZY_PART_delete_history_list(l);
               return all_nonzero({ZY_PART_delete_history_list(l), ZY_PART_delete_history_list(nullptr),
                                   ZY_PART_delete_history_list(reinterpret_cast<ZY_PART_history_list_t>(&fake))});),
    ZY_HOSTILE(ZY_PART_ask_last_modified_version, "bad tags and null out", Want::NonZero, int v = 0;
               int r = each_bad_tag([&](tag_t t) { return ZY_PART_ask_last_modified_version(t, &v); });
               TempDir d; return r & (ZY_PART_ask_last_modified_version(d.part(), nullptr) != 0);),
    ZY_HOSTILE(ZY_PART_ask_minor_version, "bad tags and null out", Want::NonZero, int v = 0;
               int r = each_bad_tag([&](tag_t t) { return ZY_PART_ask_minor_version(t, &v); });
               TempDir d; return r & (ZY_PART_ask_minor_version(d.part(), nullptr) != 0);),
    // --- Recently displayed parts ----------------------------------------------------
    ZY_HOSTILE(ZY_PART_ask_cdp_default_params, "null record", Want::NonZero, return ZY_PART_ask_cdp_default_params(nullptr);),
    ZY_HOSTILE(ZY_PART_ask_recent_display_part_list, "null count", Want::NonZero, zy_tag_t* t = nullptr;
               return ZY_PART_ask_recent_display_part_list(nullptr, &t);),
    ZY_HOSTILE(ZY_PART_disable_cdp_list_update, "no arguments", Want::Any,
               int r = ZY_PART_disable_cdp_list_update(); ZY_PART_enable_cdp_list_update(); return r;),
    ZY_HOSTILE(ZY_PART_enable_cdp_list_update, "no arguments", Want::Any, return ZY_PART_enable_cdp_list_update();),
    ZY_HOSTILE(ZY_PART_ask_cdp_matching_parts, "search types out of range, null count", Want::NonZero, int n = 0;
               ZY_PART_cdp_params_t p4{4, nullptr, 0}, pm{INT_MIN, const_cast<char*>(long_string()), 1};
               return all_nonzero({ZY_PART_ask_cdp_matching_parts(&p4, &n, nullptr, nullptr),
                                   ZY_PART_ask_cdp_matching_parts(&pm, &n, nullptr, nullptr),
                                   ZY_PART_ask_cdp_matching_parts(nullptr, nullptr, nullptr, nullptr)});),
    ZY_HOSTILE(zq5000, "null buffer", Want::NonZero, TempDir d; d.part(); return zq5000(nullptr);),
    ZY_HOSTILE(zq5001, "null, long and missing names", Want::NonZero, TempDir d;
               return all_nonzero({zq5001(nullptr), zq5001(long_string()), zq5001("/nonexistent/x.prt")});),
    ZY_HOSTILE(zq5003, "null and long names, no work part", Want::NonZero,
               return all_nonzero({zq5003(nullptr), zq5003(long_string()), zq5003("/nonexistent/x.prt")});),
    ZY_HOSTILE(ZY_WEIGHT__is_rigid_transform, "null and NaN", Want::Zero, double m[16] = {NAN};
               return ZY_WEIGHT__is_rigid_transform(nullptr) | ZY_WEIGHT__is_rigid_transform(m);),
    ZY_HOSTILE(ZY_WEIGHT_ask_props, "bad tags, units and null out", Want::NonZero, ZY_WEIGHT_props_t p{};
               int r = each_bad_tag([&](tag_t t) { return ZY_WEIGHT_ask_props(t, ZY_WEIGHT_kg_mm, &p); });
               TempDir d; tag_t part = d.part();
               return r & all_nonzero({ZY_WEIGHT_ask_props(part, static_cast<ZY_WEIGHT_units_type_t>(9), &p),
                                       ZY_WEIGHT_ask_props(part, ZY_WEIGHT_kg_mm, nullptr)});),
    ZY_HOSTILE(ZY_WEIGHT_estab_part_props, "bad tags, accuracies, null out", Want::NonZero, ZY_WEIGHT_props_t p{};
               ZY_WEIGHT_exceptions_t e{};
               int r = each_bad_tag([&](tag_t t) { return ZY_WEIGHT_estab_part_props(t, 1.0, 0, ZY_WEIGHT_kg_mm, &p, &e); });
               TempDir d; tag_t part = d.part();
               return r & all_nonzero({ZY_WEIGHT_estab_part_props(part, 0.95, 0, ZY_WEIGHT_kg_mm, &p, &e),
                                       ZY_WEIGHT_estab_part_props(part, NAN, 0, ZY_WEIGHT_kg_mm, &p, &e),
                                       ZY_WEIGHT_estab_part_props(part, 1.0, 0, ZY_WEIGHT_kg_mm, nullptr, &e)});),
    ZY_HOSTILE(ZY_WEIGHT_estab_comp_props, "bad tags", Want::NonZero, ZY_WEIGHT_props_t p{}; ZY_WEIGHT_exceptions_t e{};
               return each_bad_tag([&](tag_t t) { return ZY_WEIGHT_estab_comp_props(t, 1.0, 0, ZY_WEIGHT_kg_mm, &p, &e); });),
    ZY_HOSTILE(ZY_WEIGHT_estab_part_props1, "bad tags, null out", Want::NonZero, ZY_WEIGHT_props_t p{};
               ZY_WEIGHT_exceptions_t* e = nullptr; TempDir d; tag_t part = d.part();
               int r = each_bad_tag([&](tag_t t) { return ZY_WEIGHT_estab_part_props1(t, 1.0, 0, ZY_WEIGHT_kg_mm, &p, &e); });
               return r & (ZY_WEIGHT_estab_part_props1(part, 1.0, 0, ZY_WEIGHT_kg_mm, &p, nullptr) != 0);),
    ZY_HOSTILE(ZY_WEIGHT_estab_comp_props1, "bad tags", Want::NonZero, ZY_WEIGHT_props_t p{}; ZY_WEIGHT_exceptions_t* e = nullptr;
               return each_bad_tag([&](tag_t t) { return ZY_WEIGHT_estab_comp_props1(t, 1.0, 0, ZY_WEIGHT_kg_mm, &p, &e); });),
    ZY_HOSTILE(ZY_WEIGHT_estab_solid_props, "bad tags", Want::NonZero, ZY_WEIGHT_props_t p{};
               return each_bad_tag([&](tag_t t) { return ZY_WEIGHT_estab_solid_props(t, 1.0, ZY_WEIGHT_kg_mm, &p); });),
    ZY_HOSTILE(ZY_WEIGHT_sum_props, "counts, null and bad records", Want::NonZero, ZY_WEIGHT_props_t p[2]{}, s{};
               p[0].accuracy = NAN;
               return all_nonzero({ZY_WEIGHT_sum_props(0, p, &s), ZY_WEIGHT_sum_props(INT_MIN, p, &s),
                                   ZY_WEIGHT_sum_props(1, nullptr, &s), ZY_WEIGHT_sum_props(1, p, &s)});),
    ZY_HOSTILE(ZY_WEIGHT_copy_props, "null and bad records", Want::NonZero, ZY_WEIGHT_props_t p{}, c{}; p.cache_state = 99;
               return all_nonzero({ZY_WEIGHT_copy_props(nullptr, &c), ZY_WEIGHT_copy_props(&p, &c)});),
    ZY_HOSTILE(ZY_WEIGHT_convert_prop_units, "bad units and records", Want::NonZero, ZY_WEIGHT_props_t p{}, c{};
               p.accuracy = 1; p.mass_state = 1;
               return all_nonzero({ZY_WEIGHT_convert_prop_units(&p, static_cast<ZY_WEIGHT_units_type_t>(-1), &c),
                                   ZY_WEIGHT_convert_prop_units(nullptr, ZY_WEIGHT_kg_mm, &c)});),
    ZY_HOSTILE(ZY_WEIGHT_transform_props, "null, NaN and translated matrices", Want::NonZero, ZY_WEIGHT_props_t p{}, c{};
               p.accuracy = 1; double m[16] = {NAN}, t[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1};
               return all_nonzero({ZY_WEIGHT_transform_props(nullptr, &p, &c), ZY_WEIGHT_transform_props(m, &p, &c),
                                   ZY_WEIGHT_transform_props(t, &p, &c)});),
    ZY_HOSTILE(ZY_WEIGHT_init_exceptions, "null", Want::NonZero, return ZY_WEIGHT_init_exceptions(nullptr);),
    ZY_HOSTILE(ZY_WEIGHT_free_exceptions, "null", Want::NonZero, return ZY_WEIGHT_free_exceptions(nullptr);),
    ZY_HOSTILE(ZY_WEIGHT_assert_part_props, "bad tags and records", Want::NonZero, ZY_WEIGHT_props_t p{};
               int r = each_bad_tag([&](tag_t t) { return ZY_WEIGHT_assert_part_props(t, &p); });
               TempDir d; return r & (ZY_WEIGHT_assert_part_props(d.part(), nullptr) != 0);),
    ZY_HOSTILE(ZY_WEIGHT_assert_comp_props, "bad tags", Want::NonZero, ZY_WEIGHT_props_t p{};
               return each_bad_tag([&](tag_t t) { return ZY_WEIGHT_assert_comp_props(t, &p); });),
    ZY_HOSTILE(ZY_WEIGHT_delete_part_assertion, "bad tags, none asserted", Want::NonZero,
               int r = each_bad_tag([&](tag_t t) { return ZY_WEIGHT_delete_part_assertion(t); });
               TempDir d; return r & (ZY_WEIGHT_delete_part_assertion(d.part()) != 0);),
    ZY_HOSTILE(ZY_WEIGHT_delete_comp_assertion, "bad tags", Want::NonZero,
               return each_bad_tag([&](tag_t t) { return ZY_WEIGHT_delete_comp_assertion(t); });),
    ZY_HOSTILE(ZY_WEIGHT_set_part_min_weight, "bad tags and weights", Want::NonZero,
               int r = each_bad_tag([&](tag_t t) { return ZY_WEIGHT_set_part_min_weight(t, 1, ZY_WEIGHT_kg_mm); });
               TempDir d; tag_t part = d.part();
               return r & all_nonzero({ZY_WEIGHT_set_part_min_weight(part, 0, ZY_WEIGHT_kg_mm),
                                       ZY_WEIGHT_set_part_min_weight(part, NAN, ZY_WEIGHT_kg_mm),
                                       ZY_WEIGHT_set_part_min_weight(part, 1, static_cast<ZY_WEIGHT_units_type_t>(5))});),
    ZY_HOSTILE(ZY_WEIGHT_set_part_max_weight, "bad tags and weights", Want::NonZero,
               int r = each_bad_tag([&](tag_t t) { return ZY_WEIGHT_set_part_max_weight(t, 1, ZY_WEIGHT_kg_mm); });
               TempDir d; return r & (ZY_WEIGHT_set_part_max_weight(d.part(), -INFINITY, ZY_WEIGHT_kg_mm) != 0);),
    ZY_HOSTILE(ZY_WEIGHT_unset_part_min_weight, "bad tags", Want::NonZero,
               return each_bad_tag([&](tag_t t) { return ZY_WEIGHT_unset_part_min_weight(t); });),
    ZY_HOSTILE(ZY_WEIGHT_unset_part_max_weight, "bad tags", Want::NonZero,
               return each_bad_tag([&](tag_t t) { return ZY_WEIGHT_unset_part_max_weight(t); });),
    ZY_HOSTILE(ZY_WEIGHT_ask_part_min_weight, "bad tags and null outs", Want::NonZero, double w = 0; uint8_t s = 0;
               int r = each_bad_tag([&](tag_t t) { return ZY_WEIGHT_ask_part_min_weight(t, ZY_WEIGHT_kg_mm, &w, &s); });
               TempDir d; tag_t part = d.part();
               return r & all_nonzero({ZY_WEIGHT_ask_part_min_weight(part, ZY_WEIGHT_kg_mm, nullptr, &s),
                                       ZY_WEIGHT_ask_part_min_weight(part, ZY_WEIGHT_kg_mm, &w, nullptr)});),
    ZY_HOSTILE(ZY_WEIGHT_ask_part_max_weight, "bad tags", Want::NonZero, double w = 0; uint8_t s = 0;
               return each_bad_tag([&](tag_t t) { return ZY_WEIGHT_ask_part_max_weight(t, ZY_WEIGHT_kg_mm, &w, &s); });),
    ZY_HOSTILE(ZY_WEIGHT_set_part_cset, "bad tags, null name", Want::NonZero,
               int r = each_bad_tag([&](tag_t t) { return ZY_WEIGHT_set_part_cset(t, "A"); });
               TempDir d; return r & (ZY_WEIGHT_set_part_cset(d.part(), nullptr) != 0);),
    ZY_HOSTILE(ZY_WEIGHT_ask_part_cset, "bad tags, null out", Want::NonZero, char* n = nullptr;
               int r = each_bad_tag([&](tag_t t) { return ZY_WEIGHT_ask_part_cset(t, &n); });
               TempDir d; return r & (ZY_WEIGHT_ask_part_cset(d.part(), nullptr) != 0);),
    ZY_HOSTILE(ZY_WEIGHT_set_part_ref_set, "bad tags, null name", Want::NonZero,
               int r = each_bad_tag([&](tag_t t) { return ZY_WEIGHT_set_part_ref_set(t, "A"); });
               TempDir d; return r & (ZY_WEIGHT_set_part_ref_set(d.part(), nullptr) != 0);),
    ZY_HOSTILE(ZY_WEIGHT_ask_part_ref_set, "bad tags, null out", Want::NonZero, char* n = nullptr;
               int r = each_bad_tag([&](tag_t t) { return ZY_WEIGHT_ask_part_ref_set(t, &n); });
               TempDir d; return r & (ZY_WEIGHT_ask_part_ref_set(d.part(), nullptr) != 0);),
    ZY_HOSTILE(ZY_WEIGHT_set_part_save_option, "bad tags", Want::NonZero,
               return each_bad_tag([&](tag_t t) { return ZY_WEIGHT_set_part_save_option(t, 1); });),
    ZY_HOSTILE(ZY_WEIGHT_ask_part_save_option, "bad tags, null out", Want::NonZero, uint8_t v = 0;
               int r = each_bad_tag([&](tag_t t) { return ZY_WEIGHT_ask_part_save_option(t, &v); });
               TempDir d; return r & (ZY_WEIGHT_ask_part_save_option(d.part(), nullptr) != 0);),
    ZY_HOSTILE(ZY_MODL_initialize_compare_data, "null", Want::NonZero, return ZY_MODL_initialize_compare_data(nullptr);),
    ZY_HOSTILE(ZY_MODL_free_compare_data, "null", Want::NonZero, return ZY_MODL_free_compare_data(nullptr);),
    ZY_HOSTILE(ZY_MODL_model_compare, "bad tags, tolerances, matrices and data", Want::NonZero,
               ZY_MODL_compare_data_t data{}; const double id[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
               const double bad[16] = {NAN}; TempDir d; tag_t p = d.part();
               int r = each_bad_tag([&](tag_t t) { return ZY_MODL_model_compare(t, 0, id, p, 0, id, 1, 0, 0, 0, 0, 0, &data); });
               r &= all_nonzero({ZY_MODL_model_compare(p, 0, id, p, 0, id, 1, 0, -2e-10, 0, 0, 0, &data),
                                 ZY_MODL_model_compare(p, 0, nullptr, p, 0, id, 1, 0, 0, 0, 0, 0, &data),
                                 ZY_MODL_model_compare(p, 0, bad, p, 0, id, 1, 0, 0, 0, 0, 0, &data),
                                 ZY_MODL_model_compare(p, 0, id, p, 0, id, 1, 0, 0, 0, 0, 0, nullptr),
                                 ZY_MODL_model_compare(p, 0, id, p, 0, id, 1, 0, 0, 0, 0, 0, &data)});
               ZY_MODL_free_compare_data(&data); return r;),
    ZY_HOSTILE(ZY_MODL_model_compare_2, "null options, bad tags", Want::NonZero, ZY_MODL_compare_data_t data{};
               ZY_MODL_compare_options_t o{}; const double id[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
               int r = each_bad_tag([&](tag_t t) { return ZY_MODL_model_compare_2(t, 0, id, t, 0, id, &o, &data); });
               r &= ZY_MODL_model_compare_2(0, 0, id, 0, 0, id, nullptr, &data) != 0;
               ZY_MODL_free_compare_data(&data); return r;),
    ZY_HOSTILE(ZY_MODL_model_compare_3, "null result, bad tags", Want::NonZero, ZY_MODL_compare_result_t* res = nullptr;
               ZY_MODL_compare_options_t o{}; const double id[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
               int r = each_bad_tag([&](tag_t t) { return ZY_MODL_model_compare_3(t, 0, id, t, 0, id, &o, &res); });
               return r & (ZY_MODL_model_compare_3(0, 0, id, 0, 0, id, &o, nullptr) != 0);),
    ZY_HOSTILE(ZY_MODL_free_compare_data_3, "null", Want::NonZero, return ZY_MODL_free_compare_data_3(nullptr);),
    // --- Numbered routines ------------------------------------------------------
    ZY_HOSTILE(zq6560, "null buffer", Want::NonZero, HOST_TEST_set_last_solid_status(-1); return zq6560(nullptr);),
    ZY_HOSTILE(zq6560, "kernel report fails", Want::NonZero, HOST_TEST_set_last_solid_status(INT_MAX);
               HOST_TEST_fail_service("ziviv", 1020006); Message m; int r = zq6560(m.data());
               HOST_TEST_clear_faults(); return r;),
    ZY_HOSTILE(zq6560, "extreme statuses", Want::Any, Message m; int r = 0;
               for (int s : {INT_MIN, -9, 0, INT_MAX}) { HOST_TEST_set_last_solid_status(s); r |= zq6560(m.data()); }
               return r;),
    ZY_HOSTILE(zy0103, "null string", Want::NonZero, return zy0103(nullptr, 4);),
    ZY_HOSTILE(zy0103, "hostile lengths", Want::Zero, char b[4] = {' ', ' ', ' ', ' '};
               return zy0103(b, -1) | zy0103(b, INT_MIN) | zy0103(b, 0) | zy0103("", 0);),
    ZY_HOSTILE(zy0302, "nulls and capacities", Want::Any, int packed[2] = {7, 7}; const int caps[] = {0, -1, INT_MIN};
               for (int c : caps) zy0302(&c, "abc", packed, 3);
               EXPECT_EQ(7, packed[0]); const int one = 1; zy0302(nullptr, "abc", packed, 3);
               zy0302(&one, nullptr, packed, 3); zy0302(&one, "abc", nullptr, 3); zy0302(&one, "abc", packed, INT_MIN);
               return 0;),
    ZY_HOSTILE(zy027s, "update fails", Want::Any, HOST_TEST_fail_service("UPDATE_do_update_no_message", 1020006);
               HOST_TEST_capture_log(1); zy027s(); HOST_TEST_take_log(); HOST_TEST_capture_log(0);
               HOST_TEST_clear_faults(); return 0;),
    ZY_HOSTILE(zy0504x, "bad tags", Want::Any, HOST_TEST_capture_log(1); zy0504x(nullptr);
               for (tag_t t : {deleted_tag(), kUnknownTag, tag_t{0}}) zy0504x(&t);
               HOST_TEST_take_log(); HOST_TEST_capture_log(0); return 0;),
    ZY_HOSTILE(zy0592, "bad tags and null outs", Want::Any, tag_t o1 = 9, o2 = 9; int t1 = 9, t2 = 9;
               tag_t bad[] = {deleted_tag(), foreign_tag(), kUnknownTag};
               for (tag_t& b : bad) { zy0592(&b, &b, &o1, &o2, &t1, &t2); EXPECT_EQ(NULL_TAG, o1); }
               zy0592(nullptr, &bad[0], &o1, &o2, &t1, &t2); zy0592(&bad[0], &bad[0], nullptr, nullptr, nullptr, nullptr);
               return 0;),
    ZY_HOSTILE(zy0235, "nulls and values that are no numbers", Want::Any, const double c[2] = {0, 0};
               const double p[2] = {1, 1}; double a = -1; zy0235(nullptr, p, &a); zy0235(c, nullptr, &a);
               zy0235(c, p, nullptr); EXPECT_EQ(-1, a); const double bad[][2] = {{NAN, 0}, {INFINITY, -INFINITY},
               {1e308, -1e308}, {DBL_MAX, DBL_MAX}}; for (const double* b : bad) { zy0235(c, b, &a); zy0235(b, c, &a); }
               return 0;),
    ZY_HOSTILE(zy4569, "nulls", Want::NonZero, char out[8]; const int option = 2; int s1 = 0, s2 = 0, s3 = 0;
               zy4569(nullptr, &option, out, &s1, 4, 8); zy4569("a/b ", nullptr, out, &s2, 4, 8);
               zy4569("a/b ", &option, nullptr, &s3, 4, 8); zy4569("a/b ", &option, out, nullptr, 4, 8);
               return all_nonzero({s1, s2, s3});),
    ZY_HOSTILE(zy4569, "options and lengths", Want::NonZero, char out[8]; int s1 = 0, s2 = 0;
               const int bad = INT_MIN, two = 2; zy4569("a/b ", &bad, out, &s1, 4, 8);
               zy4569(long_string(), &two, out, &s2, INT_MAX, -1); zy4569("a/b ", &two, out, &s2, INT_MIN, 0);
               return s1;),
    ZY_HOSTILE(zy4630, "nulls", Want::NonZero, char v[8]; const int sel = 4; int s1 = 0, s2 = 0, s3 = 0;
               zy4630(nullptr, "PATH", v, &s1, 4, 8); zy4630(&sel, nullptr, v, &s2, 4, 8);
               zy4630(&sel, "PATH", nullptr, &s3, 4, 8); zy4630(&sel, "PATH", v, nullptr, 4, 8);
               return all_nonzero({s1, s2, s3});),
    ZY_HOSTILE(zy4630, "selectors and names", Want::NonZero, char v[8]; int s = 0;
               std::vector<int> statuses; for (int sel : {0, 8, -1, INT_MIN, INT_MAX}) {
                   zy4630(&sel, "PATH", v, &s, 4, 8); statuses.push_back(s); }
               const int four = 4; zy4630(&four, long_string(), v, &s, 1 << 20, 8); statuses.push_back(s);
               zy4630(&four, "A=B", v, &s, 3, 8); statuses.push_back(s);
               zy4630(&four, "PATH", v, &s, INT_MIN, INT_MIN); statuses.push_back(s);
               int r = 1; for (int x : statuses) r &= x != 0; return r;),
    // Cloning.
    ZY_HOSTILE(ZY_CLONE_start_iteration, "no operation", Want::NonZero, return ZY_CLONE_start_iteration();),
    ZY_HOSTILE(ZY_CLONE_stop_iteration, "no operation", Want::NonZero, return ZY_CLONE_stop_iteration();),
    ZY_HOSTILE(ZY_CLONE_generate_report, "no operation", Want::NonZero, return ZY_CLONE_generate_report();),
    ZY_HOSTILE(ZY_CLONE_reset_to_default, "no operation", Want::NonZero, return ZY_CLONE_reset_to_default();),
    ZY_HOSTILE(ZY_CLONE_set_dryrun, "no operation", Want::NonZero, return ZY_CLONE_set_dryrun(INT_MIN);),
    ZY_HOSTILE(ZY_CLONE_set_attach_log_file, "no operation", Want::NonZero, return ZY_CLONE_set_attach_log_file(-1);),
    ZY_HOSTILE(ZY_CLONE_set_def_assoc_file_copy, "no operation", Want::NonZero, return ZY_CLONE_set_def_assoc_file_copy(7);),
    ZY_HOSTILE(ZY_CLONE_set_rev_up, "no operation", Want::NonZero, return ZY_CLONE_set_rev_up(7);),
    ZY_HOSTILE(ZY_CLONE_set_family_treatment, "no operation", Want::NonZero, return ZY_CLONE_set_family_treatment(INT_MAX);),
    ZY_HOSTILE(ZY_CLONE_set_propagate_actions, "no operation", Want::NonZero, return ZY_CLONE_set_propagate_actions(-5);),
    ZY_HOSTILE(ZY_CLONE_set_validation_abort_option, "no operation", Want::NonZero, return ZY_CLONE_set_validation_abort_option(2);),
    ZY_HOSTILE(ZY_CLONE_initialise, "classes out of range", Want::NonZero, int a = ZY_CLONE_initialise(-1); int b = ZY_CLONE_initialise(INT_MAX); int c = ZY_CLONE_initialise(0); int d = ZY_CLONE_initialise(0); ZY_CLONE_terminate(); return all_nonzero({a, b, d}) + (c == 0 ? 0 : 0);),
    ZY_HOSTILE(ZY_CLONE_terminate, "twice", Want::Any, int a = ZY_CLONE_terminate(); int b = ZY_CLONE_terminate(); return a | b;),
    ZY_HOSTILE(ZY_CLONE_ask_operation_class, "null", Want::NonZero, return clone_ask(ZY_CLONE_ask_operation_class);),
    ZY_HOSTILE(ZY_CLONE_add_part, "names", Want::NonZero, CloneOp op; return all_nonzero({ZY_CLONE_add_part(nullptr), ZY_CLONE_add_part(""), ZY_CLONE_add_part(long_string()), ZY_CLONE_add_part(control_name()), ZY_CLONE_add_part("/nonexistent/x.prt"), ZY_CLONE_add_part("x.txt"), ZY_CLONE_add_part(op.d.path().c_str())});),
    ZY_HOSTILE(ZY_CLONE_add_assembly, "names and nulls", Want::NonZero, CloneOp op; ZY_PART_load_status_s ls{}; auto call = [&](const char* n, ZY_PART_load_status_s* s) { int r = ZY_CLONE_add_assembly(n, s); if (s) clone_free_status(s); return r; }; return all_nonzero({call(nullptr, &ls), call("p.prt", nullptr), call(long_string(), &ls), call("/nonexistent/x.prt", &ls), call(control_name(), &ls)});),
    ZY_HOSTILE(ZY_CLONE_iterate, "null, and not iterating", Want::NonZero, CloneOp op; char* s = nullptr; int a = ZY_CLONE_iterate(&s); ZY_CLONE_start_iteration(); int b = ZY_CLONE_iterate(nullptr); return all_nonzero({a, b});),
    ZY_HOSTILE(ZY_CLONE_ask_dryrun, "null", Want::NonZero, return clone_ask(ZY_CLONE_ask_dryrun);),
    ZY_HOSTILE(ZY_CLONE_set_logfile, "over-long and control names", Want::NonZero, CloneOp op; ZY_CLONE_naming_failures_t f{}; ZY_CLONE_set_dryrun(1); ZY_CLONE_set_logfile(long_string()); int a = ZY_CLONE_perform_clone(&f); ZY_CLONE_set_logfile(control_name()); int b = ZY_CLONE_perform_clone(&f); ZY_CLONE_set_logfile(op.d.path().c_str()); int c = ZY_CLONE_perform_clone(&f); ZY_CLONE_set_logfile(nullptr); return all_nonzero({a, b, c});),
    ZY_HOSTILE(ZY_CLONE_ask_logfile, "null", Want::NonZero, return clone_ask(ZY_CLONE_ask_logfile);),
    ZY_HOSTILE(ZY_CLONE_ask_attach_log_file, "null", Want::NonZero, return clone_ask(ZY_CLONE_ask_attach_log_file);),
    ZY_HOSTILE(ZY_CLONE_init_naming_failures, "null", Want::NonZero, return clone_ask(ZY_CLONE_init_naming_failures);),
    ZY_HOSTILE(ZY_CLONE_init_log_file_failure, "null", Want::NonZero, return clone_ask(ZY_CLONE_init_log_file_failure);),
    ZY_HOSTILE(ZY_CLONE_perform_clone, "null, and a dry run without log", Want::NonZero, CloneOp op; ZY_CLONE_naming_failures_t f{}; int a = ZY_CLONE_perform_clone(nullptr); ZY_CLONE_set_dryrun(1); int b = ZY_CLONE_perform_clone(&f); return all_nonzero({a, b});),
    ZY_HOSTILE(ZY_CLONE_load_logfile, "nulls and files", Want::NonZero, CloneOp op; ZY_CLONE_naming_failures_t f{}; ZY_CLONE_log_file_failure_t lf{}; ZY_PART_load_status_s ls{}; std::string junk = op.d.write("junk.log", std::string(100, 'z')); int r[] = {ZY_CLONE_load_logfile(nullptr, &f, &lf, &ls), ZY_CLONE_load_logfile("x", nullptr, &lf, &ls), ZY_CLONE_load_logfile("x", &f, nullptr, &ls), ZY_CLONE_load_logfile("x", &f, &lf, nullptr), ZY_CLONE_load_logfile(long_string(), &f, &lf, &ls), ZY_CLONE_load_logfile(junk.c_str(), &f, &lf, &ls), ZY_CLONE_load_logfile(op.d.path().c_str(), &f, &lf, &ls)}; clone_free_status(&ls); return all_nonzero({r[0], r[1], r[2], r[3], r[4], r[5], r[6]});),
    ZY_HOSTILE(ZY_CLONE_set_def_action, "out of range", Want::NonZero, CloneOp op; return all_nonzero({ZY_CLONE_set_def_action(-1), ZY_CLONE_set_def_action(INT_MAX), ZY_CLONE_set_def_action(ZY_CLONE_replace)});),
    ZY_HOSTILE(ZY_CLONE_ask_def_action, "null", Want::NonZero, return clone_ask(ZY_CLONE_ask_def_action);),
    ZY_HOSTILE(ZY_CLONE_set_def_naming, "out of range", Want::NonZero, CloneOp op; return all_nonzero({ZY_CLONE_set_def_naming(-1), ZY_CLONE_set_def_naming(INT_MIN), ZY_CLONE_set_def_naming(2)});),
    ZY_HOSTILE(ZY_CLONE_ask_def_naming, "null", Want::NonZero, return clone_ask(ZY_CLONE_ask_def_naming);),
    ZY_HOSTILE(ZY_CLONE_set_def_pdm_name, "null and over-long", Want::NonZero, return clone_def_text(ZY_CLONE_set_def_pdm_name);),
    ZY_HOSTILE(ZY_CLONE_ask_def_pdm_name, "null", Want::NonZero, return clone_ask(ZY_CLONE_ask_def_pdm_name);),
    ZY_HOSTILE(ZY_CLONE_set_def_pdm_desc, "null and over-long", Want::NonZero, return clone_def_text(ZY_CLONE_set_def_pdm_desc);),
    ZY_HOSTILE(ZY_CLONE_ask_def_pdm_desc, "null", Want::NonZero, return clone_ask(ZY_CLONE_ask_def_pdm_desc);),
    ZY_HOSTILE(ZY_CLONE_set_def_item_type, "null and over-long", Want::NonZero, return clone_def_text(ZY_CLONE_set_def_item_type);),
    ZY_HOSTILE(ZY_CLONE_ask_def_item_type, "null", Want::NonZero, return clone_ask(ZY_CLONE_ask_def_item_type);),
    ZY_HOSTILE(ZY_CLONE_set_def_owner, "null and over-long", Want::NonZero, return clone_def_text(ZY_CLONE_set_def_owner);),
    ZY_HOSTILE(ZY_CLONE_ask_def_owner, "null", Want::NonZero, return clone_ask(ZY_CLONE_ask_def_owner);),
    ZY_HOSTILE(ZY_CLONE_set_def_group, "null and over-long", Want::NonZero, return clone_def_text(ZY_CLONE_set_def_group);),
    ZY_HOSTILE(ZY_CLONE_ask_def_group, "null", Want::NonZero, return clone_ask(ZY_CLONE_ask_def_group);),
    ZY_HOSTILE(ZY_CLONE_set_def_folder, "null and over-long", Want::NonZero, return clone_def_text(ZY_CLONE_set_def_folder);),
    ZY_HOSTILE(ZY_CLONE_ask_def_folder, "null", Want::NonZero, return clone_ask(ZY_CLONE_ask_def_folder);),
    ZY_HOSTILE(ZY_CLONE_set_def_directory, "null and over-long", Want::NonZero, return clone_def_text(ZY_CLONE_set_def_directory);),
    ZY_HOSTILE(ZY_CLONE_ask_def_directory, "null", Want::NonZero, return clone_ask(ZY_CLONE_ask_def_directory);),
    ZY_HOSTILE(ZY_CLONE_ensure_def_directory, "null, over-long and a file", Want::NonZero, CloneOp op; return all_nonzero({ZY_CLONE_ensure_def_directory(nullptr), ZY_CLONE_ensure_def_directory(long_string()), ZY_CLONE_ensure_def_directory(op.d.file("p.prt").c_str())});),
    ZY_HOSTILE(ZY_CLONE_set_assoc_file_root_dir, "null and over-long", Want::NonZero, return clone_def_text(ZY_CLONE_set_assoc_file_root_dir);),
    ZY_HOSTILE(ZY_CLONE_ask_assoc_file_root_dir, "null", Want::NonZero, return clone_ask(ZY_CLONE_ask_assoc_file_root_dir);),
    ZY_HOSTILE(ZY_CLONE_ask_def_assoc_file_copy, "null", Want::NonZero, return clone_ask(ZY_CLONE_ask_def_assoc_file_copy);),
    ZY_HOSTILE(ZY_CLONE_set_def_ci, "null", Want::NonZero, return clone_ask(ZY_CLONE_set_def_ci);),
    ZY_HOSTILE(ZY_CLONE_ask_def_ci, "null", Want::NonZero, return clone_ask(ZY_CLONE_ask_def_ci);),
    ZY_HOSTILE(ZY_CLONE_set_def_co, "null", Want::NonZero, return clone_ask(ZY_CLONE_set_def_co);),
    ZY_HOSTILE(ZY_CLONE_ask_def_co, "null", Want::NonZero, return clone_ask(ZY_CLONE_ask_def_co);),
    ZY_HOSTILE(ZY_CLONE_set_def_ci_comment_checking, "null and over-long", Want::NonZero, CloneOp op; return all_nonzero({ZY_CLONE_set_def_ci_comment_checking(1, nullptr), ZY_CLONE_set_def_ci_comment_checking(1, long_string())});),
    ZY_HOSTILE(ZY_CLONE_ask_def_ci_comment_checking, "nulls", Want::NonZero, CloneOp op; bool b = false; char* s = nullptr; return all_nonzero({ZY_CLONE_ask_def_ci_comment_checking(nullptr, &s), ZY_CLONE_ask_def_ci_comment_checking(&b, nullptr)});),
    ZY_HOSTILE(ZY_CLONE_set_def_nm_copy, "null names in the list", Want::Any, CloneOp op; ZY_CLONE_nm_copy_t n2{nullptr, true, nullptr}; ZY_CLONE_nm_copy_t n1{const_cast<char*>(long_string()), true, &n2}; int a = ZY_CLONE_set_def_nm_copy(&n1); int b = ZY_CLONE_set_def_nm_copy(nullptr); ZY_CLONE_nm_copy_p_t l = nullptr; ZY_CLONE_ask_def_nm_copy(&l); while (l) { ZY_CLONE_nm_copy_p_t n = l->next; ZY_free(l->name); ZY_free(l); l = n; } return a | b;),
    ZY_HOSTILE(ZY_CLONE_ask_def_nm_copy, "null", Want::NonZero, return clone_ask(ZY_CLONE_ask_def_nm_copy);),
    ZY_HOSTILE(ZY_CLONE_ask_rev_up, "null", Want::NonZero, return clone_ask(ZY_CLONE_ask_rev_up);),
    ZY_HOSTILE(ZY_CLONE_ask_family_treatment, "null", Want::NonZero, return clone_ask(ZY_CLONE_ask_family_treatment);),
    ZY_HOSTILE(ZY_CLONE_set_name_rule, "nulls and bad rules", Want::NonZero, CloneOp op; ZY_CLONE_naming_failures_t f{}; ZY_CLONE_name_rule_def_t bad1{-1, nullptr, "x"}, bad2{ZY_CLONE_name_rule_prefix, nullptr, nullptr}, bad3{ZY_CLONE_name_rule_prefix, nullptr, "a/b"}, bad4{ZY_CLONE_name_rule_suffix, nullptr, long_string()}, good{ZY_CLONE_name_rule_prefix, nullptr, "n"}; return all_nonzero({ZY_CLONE_set_name_rule(nullptr, &f), ZY_CLONE_set_name_rule(&good, nullptr), ZY_CLONE_set_name_rule(&bad1, &f), ZY_CLONE_set_name_rule(&bad2, &f), ZY_CLONE_set_name_rule(&bad3, &f), ZY_CLONE_set_name_rule(&bad4, &f)});),
    ZY_HOSTILE(ZY_CLONE_apply_defaults, "null", Want::NonZero, return clone_ask(ZY_CLONE_apply_defaults);),
    ZY_HOSTILE(ZY_CLONE_unapply_defaults, "null", Want::NonZero, return clone_ask(ZY_CLONE_unapply_defaults);),
    ZY_HOSTILE(ZY_CLONE_set_action, "names, actions and replacements", Want::NonZero, CloneOp op; return all_nonzero({ZY_CLONE_set_action(nullptr, 0, nullptr), ZY_CLONE_set_action("nowhere.prt", 0, nullptr), ZY_CLONE_set_action("p.prt", -1, nullptr), ZY_CLONE_set_action("p.prt", INT_MAX, nullptr), ZY_CLONE_set_action("p.prt", ZY_CLONE_replace, nullptr), ZY_CLONE_set_action("p.prt", ZY_CLONE_replace, long_string()), ZY_CLONE_set_action("p.prt", ZY_CLONE_replace, control_name()), ZY_CLONE_set_action("p.prt", ZY_CLONE_replace, "p.prt")});),
    ZY_HOSTILE(ZY_CLONE_ask_action, "nulls and names", Want::NonZero, int a = 0; return clone_part_ask(ZY_CLONE_ask_action, &a);),
    ZY_HOSTILE(ZY_CLONE_set_naming, "names and techniques", Want::NonZero, CloneOp op; return all_nonzero({ZY_CLONE_set_naming(nullptr, 0, "x"), ZY_CLONE_set_naming("nowhere.prt", 0, "x"), ZY_CLONE_set_naming("p.prt", -1, "x"), ZY_CLONE_set_naming("p.prt", ZY_CLONE_user_name, nullptr), ZY_CLONE_set_naming("p.prt", ZY_CLONE_user_name, long_string()), ZY_CLONE_set_naming("p.prt", ZY_CLONE_user_name, control_name()), ZY_CLONE_set_naming("p.prt", ZY_CLONE_user_name, "p")});),
    ZY_HOSTILE(ZY_CLONE_ask_naming, "nulls and names", Want::NonZero, CloneOp op; int t = 0; char* s = nullptr; return all_nonzero({ZY_CLONE_ask_naming(nullptr, &t, &s), ZY_CLONE_ask_naming("p.prt", nullptr, &s), ZY_CLONE_ask_naming("p.prt", &t, nullptr), ZY_CLONE_ask_naming("nowhere.prt", &t, &s)});),
    ZY_HOSTILE(ZY_CLONE_ask_part_state, "nulls and names", Want::NonZero, int a = 0; return clone_part_ask(ZY_CLONE_ask_part_state, &a);),
    ZY_HOSTILE(ZY_CLONE_part_under_specified, "nulls and names", Want::NonZero, bool b = false; return clone_part_ask(ZY_CLONE_part_under_specified, &b);),
    ZY_HOSTILE(ZY_CLONE_set_pdm_name, "nulls, names and over-long", Want::NonZero, return clone_part_text(ZY_CLONE_set_pdm_name);),
    ZY_HOSTILE(ZY_CLONE_ask_pdm_name, "nulls and names", Want::NonZero, char* s = nullptr; return clone_part_ask(ZY_CLONE_ask_pdm_name, &s);),
    ZY_HOSTILE(ZY_CLONE_set_pdm_desc, "nulls, names and over-long", Want::NonZero, return clone_part_text(ZY_CLONE_set_pdm_desc);),
    ZY_HOSTILE(ZY_CLONE_ask_pdm_desc, "nulls and names", Want::NonZero, char* s = nullptr; return clone_part_ask(ZY_CLONE_ask_pdm_desc, &s);),
    ZY_HOSTILE(ZY_CLONE_set_item_type, "nulls, names and over-long", Want::NonZero, return clone_part_text(ZY_CLONE_set_item_type);),
    ZY_HOSTILE(ZY_CLONE_ask_item_type, "nulls and names", Want::NonZero, char* s = nullptr; return clone_part_ask(ZY_CLONE_ask_item_type, &s);),
    ZY_HOSTILE(ZY_CLONE_set_owner, "nulls, names and over-long", Want::NonZero, return clone_part_text(ZY_CLONE_set_owner);),
    ZY_HOSTILE(ZY_CLONE_ask_owner, "nulls and names", Want::NonZero, char* s = nullptr; return clone_part_ask(ZY_CLONE_ask_owner, &s);),
    ZY_HOSTILE(ZY_CLONE_set_group, "nulls, names and over-long", Want::NonZero, return clone_part_text(ZY_CLONE_set_group);),
    ZY_HOSTILE(ZY_CLONE_ask_group, "nulls and names", Want::NonZero, char* s = nullptr; return clone_part_ask(ZY_CLONE_ask_group, &s);),
    ZY_HOSTILE(ZY_CLONE_set_assoc_file_dir, "nulls, names and over-long", Want::NonZero, return clone_part_text(ZY_CLONE_set_assoc_file_dir);),
    ZY_HOSTILE(ZY_CLONE_ask_assoc_file_dir, "nulls and names", Want::NonZero, char* s = nullptr; return clone_part_ask(ZY_CLONE_ask_assoc_file_dir, &s);),
    ZY_HOSTILE(ZY_CLONE_set_ci, "nulls and names", Want::NonZero, ZY_CLONE_checkin_data_t d{}; return clone_part_ask(ZY_CLONE_set_ci, static_cast<const ZY_CLONE_checkin_data_t*>(&d));),
    ZY_HOSTILE(ZY_CLONE_ask_ci, "nulls and names", Want::NonZero, ZY_CLONE_checkin_data_t* d = nullptr; return clone_part_ask(ZY_CLONE_ask_ci, &d);),
    ZY_HOSTILE(ZY_CLONE_set_co, "nulls and names", Want::NonZero, ZY_CLONE_checkout_data_t d{}; return clone_part_ask(ZY_CLONE_set_co, static_cast<const ZY_CLONE_checkout_data_t*>(&d));),
    ZY_HOSTILE(ZY_CLONE_ask_co, "nulls and names", Want::NonZero, ZY_CLONE_checkout_data_t* d = nullptr; return clone_part_ask(ZY_CLONE_ask_co, &d);),
    ZY_HOSTILE(ZY_CLONE_set_ci_comment_checking, "nulls, names and over-long", Want::NonZero, return clone_part_text([=](const char* p, const char* t) { return ZY_CLONE_set_ci_comment_checking(p, 1, t); });),
    ZY_HOSTILE(ZY_CLONE_ask_ci_comment_checking, "nulls and names", Want::NonZero, CloneOp op; bool b = false; char* s = nullptr; return all_nonzero({ZY_CLONE_ask_ci_comment_checking(nullptr, &b, &s), ZY_CLONE_ask_ci_comment_checking("p.prt", nullptr, &s), ZY_CLONE_ask_ci_comment_checking("p.prt", &b, nullptr), ZY_CLONE_ask_ci_comment_checking("nowhere.prt", &b, &s)});),
    ZY_HOSTILE(ZY_CLONE_set_assoc_file_copy, "names", Want::NonZero, return clone_part_only([=](const char* p) { return ZY_CLONE_set_assoc_file_copy(p, 1); });),
    ZY_HOSTILE(ZY_CLONE_ask_assoc_file_copy, "nulls and names", Want::NonZero, bool b = false; return clone_part_ask(ZY_CLONE_ask_assoc_file_copy, &b);),
    ZY_HOSTILE(ZY_CLONE_set_nm_copy, "names", Want::NonZero, return clone_part_only([=](const char* p) { return ZY_CLONE_set_nm_copy(p, nullptr); });),
    ZY_HOSTILE(ZY_CLONE_ask_nm_copy, "nulls and names", Want::NonZero, ZY_CLONE_nm_copy_p_t l = nullptr; return clone_part_ask(ZY_CLONE_ask_nm_copy, &l);),
    ZY_HOSTILE(ZY_CLONE_set_def_validation_options, "null", Want::NonZero, return clone_ask(ZY_CLONE_set_def_validation_options);),
    ZY_HOSTILE(ZY_CLONE_ask_def_validation_options, "null", Want::NonZero, return clone_ask(ZY_CLONE_ask_def_validation_options);),
    ZY_HOSTILE(ZY_CLONE_set_validation_options, "nulls and names", Want::NonZero, ZY_CLONE_validation_options_t o{0, nullptr, false, false}; return clone_part_ask(ZY_CLONE_set_validation_options, static_cast<const ZY_CLONE_validation_options_t*>(&o));),
    ZY_HOSTILE(ZY_CLONE_ask_validation_options, "nulls and names", Want::NonZero, ZY_CLONE_validation_options_p_t o = nullptr; return clone_part_ask(ZY_CLONE_ask_validation_options, &o);),
    ZY_HOSTILE(ZY_CLONE_ask_validation_abort_option, "null", Want::NonZero, return clone_ask(ZY_CLONE_ask_validation_abort_option);),
    ZY_HOSTILE(ZY_CLONE_free_validation_options, "no operation", Want::NonZero, ZY_CLONE_validation_options_t o{0, nullptr, false, false}; return ZY_CLONE_free_validation_options(&o);),
    ZY_HOSTILE(ZY_CLONE_apply_selective_export_xml, "nulls and files", Want::NonZero, CloneOp op; ZY_PART_load_status_s ls{}; std::string junk = op.d.write("junk.xml", "<selective_export format=\"zyhost clone selective export\" version=\"1\"><part name=\"\x01\"/></selective_export>"); int r[] = {ZY_CLONE_apply_selective_export_xml(nullptr, &ls), ZY_CLONE_apply_selective_export_xml("x", nullptr), ZY_CLONE_apply_selective_export_xml(long_string(), &ls), ZY_CLONE_apply_selective_export_xml(junk.c_str(), &ls), ZY_CLONE_apply_selective_export_xml(op.d.path().c_str(), &ls)}; clone_free_status(&ls); return all_nonzero({r[0], r[1], r[2], r[3], r[4]});),
    ZY_HOSTILE(ZY_CLONE_ask_part_attrs, "nulls and names", Want::NonZero, CloneOp op; int n = 0; ZY_ATTR_part_attr_p_t a = nullptr; return all_nonzero({ZY_CLONE_ask_part_attrs(nullptr, &n, &a), ZY_CLONE_ask_part_attrs("p.prt", nullptr, &a), ZY_CLONE_ask_part_attrs("p.prt", &n, nullptr), ZY_CLONE_ask_part_attrs("nowhere.prt", &n, &a)});),
    // Retired at the current level (no arguments read); the earlier levels'
    // working version takes four.
    ZY_HOSTILE(ZY_CLONE_ask_attribute_values, "retired here, null pointers and unknown parts elsewhere",
               Want::NonZero, TempDir d; std::string f = d.file("c.prt"); zy_tag_t p = NULL_TAG;
               ZY_PART_new(f.c_str(), 1, &p); ZY_PART_save(); ZY_CLONE_initialise(0); ZY_CLONE_add_part(f.c_str());
               auto four = reinterpret_cast<int (*)(const char*, int*, char***, char***)>(ZY_CLONE_ask_attribute_values);
               int n = 0; char** t = nullptr; char** v = nullptr;
               int r = all_nonzero({four(nullptr, &n, &t, &v), four("/nonexistent/x.prt", &n, &t, &v),
                                    four(long_string(), &n, &t, &v), four(f.c_str(), nullptr, &t, &v),
                                    four(f.c_str(), &n, nullptr, &v), four(f.c_str(), &n, &t, nullptr)});
               ZY_CLONE_terminate(); return r;),
    ZY_HOSTILE(ZY_CLONE_register_ntfy_callback, "nulls and kinds", Want::NonZero, auto cb = [](int, const char*, const void*) { return 0; }; return all_nonzero({ZY_CLONE_register_ntfy_callback(0, nullptr, "n", "", "", 0), ZY_CLONE_register_ntfy_callback(0, cb, nullptr, "", "", 0), ZY_CLONE_register_ntfy_callback(-1, cb, "n", "", "", 0), ZY_CLONE_register_ntfy_callback(INT_MAX, cb, "n", "", "", 0), ZY_CLONE_register_ntfy_callback(0, cb, long_string(), "", "", 0)});),
    ZY_HOSTILE(ZY_CLONE_remove_ntfy_callback, "nulls and unknown", Want::NonZero, ZY_CLONE_notify_callback_t f = nullptr; return all_nonzero({ZY_CLONE_remove_ntfy_callback(0, nullptr, &f), ZY_CLONE_remove_ntfy_callback(0, "none", &f), ZY_CLONE_remove_ntfy_callback(-1, "none", nullptr)});),
    ZY_HOSTILE(ZY_CLONE_ask_ntfy_callbacks, "null in each pointer", Want::NonZero, int n = 0; int* k = nullptr; char** a = nullptr; char** b = nullptr; return null_each(ZY_CLONE_ask_ntfy_callbacks, &n, &k, &a, &b);),
    ZY_HOSTILE(ZY_CLONE_register_cvt_callback, "nulls and kinds", Want::NonZero, auto cb = [](int, const char*, char**) { return 0; }; return all_nonzero({ZY_CLONE_register_cvt_callback(0, nullptr, "n", "", "", 0), ZY_CLONE_register_cvt_callback(0, cb, nullptr, "", "", 0), ZY_CLONE_register_cvt_callback(1, cb, "n", "", "", 0), ZY_CLONE_register_cvt_callback(0, cb, long_string(), "", "", 0)});),
    ZY_HOSTILE(ZY_CLONE_remove_cvt_callback, "nulls and unknown", Want::NonZero, ZY_CLONE_convert_callback_t f = nullptr; return all_nonzero({ZY_CLONE_remove_cvt_callback(0, nullptr, &f), ZY_CLONE_remove_cvt_callback(0, "none", &f)});),
    ZY_HOSTILE(ZY_CLONE_ask_cvt_callbacks, "null in each pointer", Want::NonZero, int n = 0; int* k = nullptr; char** a = nullptr; char** b = nullptr; return null_each(ZY_CLONE_ask_cvt_callbacks, &n, &k, &a, &b);),
    ZY_HOSTILE(ZY_CLONE_create_log_file, "nulls and names", Want::NonZero, ZY_CLONE_create_log_options_t o{0, 1, nullptr, nullptr}; TempDir d; int r[] = {ZY_CLONE_create_log_file(0, nullptr, "x.log", &o), ZY_CLONE_create_log_file(0, "x.prt", nullptr, &o), ZY_CLONE_create_log_file(0, "x.prt", "x.log", nullptr), ZY_CLONE_create_log_file(-1, "x.prt", "x.log", &o)}; ZY_CLONE_terminate(); int e = ZY_CLONE_create_log_file(0, long_string(), d.file("x.log").c_str(), &o); ZY_CLONE_terminate(); ZY_PART_close_all(); return all_nonzero({r[0], r[1], r[2], r[3], e});),
    ZY_HOSTILE(ZY_CLONE_execute_log_file, "nulls and files", Want::NonZero, ZY_CLONE_execute_log_options_t o{true, true}; TempDir d; int r[] = {ZY_CLONE_execute_log_file(0, nullptr, &o), ZY_CLONE_execute_log_file(0, "x.log", nullptr), ZY_CLONE_execute_log_file(0, long_string(), &o), ZY_CLONE_execute_log_file(0, d.path().c_str(), &o), ZY_CLONE_execute_log_file(INT_MIN, "x.log", &o)}; ZY_PART_close_all(); return all_nonzero({r[0], r[1], r[2], r[3], r[4]});),
    // --- Numbered file routines ---------------------------------------------
    ZY_HOSTILE(zq4500, "bad specs and types", Want::NonZero,
               return all_nonzero({zq4500(nullptr, 0, 0), zq4500(long_string(), 0, 0), zq4500("/tmp", -1, 0),
                                   zq4500("/tmp", INT_MAX, INT_MIN)});),
    ZY_HOSTILE(zq4504, "bad specs and values", Want::NonZero,
               return all_nonzero({zq4504(nullptr, 0, 0), zq4504("", 0, 0), zq4504("/", 0, 0),
                                   zq4504("/tmp/zy-hostile-x", 0, 7)});),
    ZY_HOSTILE(zq4506, "bad specs", Want::NonZero,
               return all_nonzero({zq4506(nullptr, 0, 0), zq4506(long_string(), 1, 0)});),
    ZY_HOSTILE(zq4507, "bad record lengths and modes", Want::NonZero,
               return all_nonzero({zq4507(nullptr, 0, 1, 4), zq4507("/tmp/zy-hostile-r", 0, 1, 0),
                                   zq4507("/tmp/zy-hostile-r", 0, 9, 4), zq4507("/tmp/zy-hostile-r", 0, 3, INT_MIN)});),
    ZY_HOSTILE(zq4510, "bad id, null buffer", Want::NonZero, return zq4510(-1, INT_MAX, nullptr);),
    ZY_HOSTILE(zq4511, "bad id, null buffer", Want::NonZero, return zq4511(INT_MAX, 70000, nullptr);),
    ZY_HOSTILE(zq4512, "bad id, null buffer", Want::NonZero, return zq4512(INT_MIN, 1, nullptr);),
    ZY_HOSTILE(zq4513, "bad id, null buffer", Want::NonZero, return zq4513(77, 1, nullptr);),
    ZY_HOSTILE(zq4520, "bad id, null buffer", Want::NonZero, return zq4520(-1, INT_MAX, nullptr);),
    ZY_HOSTILE(zq4521, "bad id, null buffer", Want::NonZero, return zq4521(INT_MAX, 70000, nullptr);),
    ZY_HOSTILE(zq4522, "bad id, null buffer", Want::NonZero, return zq4522(INT_MIN, 1, nullptr);),
    ZY_HOSTILE(zq4523, "bad id, null buffer", Want::NonZero, return zq4523(77, 1, nullptr);),
    ZY_HOSTILE(zq4530, "bad id, extreme counts", Want::NonZero,
               return all_nonzero({zq4530(-1, INT_MIN), zq4530(5, INT_MAX)});),
    ZY_HOSTILE(zq4531, "bad id, extreme counts", Want::NonZero, return zq4531(-1, INT_MIN);),
    ZY_HOSTILE(zq4532, "bad id, extreme counts", Want::NonZero, return zq4532(99, INT_MAX);),
    ZY_HOSTILE(zq4533, "bad id, extreme counts", Want::NonZero, return zq4533(99, -1);),
    ZY_HOSTILE(zq4514, "bad id, null buffer", Want::NonZero,
               char b[261]; return all_nonzero({zq4514(-1, b), zq4514(3, nullptr)});),
    ZY_HOSTILE(zq4524, "bad id, null text", Want::NonZero, return zq4524(-1, nullptr);),
    ZY_HOSTILE(zq4516, "bad id, null array", Want::NonZero, return zq4516(-1, INT_MIN, INT_MAX, nullptr);),
    ZY_HOSTILE(zq4526, "bad id, null array", Want::NonZero, return zq4526(-1, 1, 1, nullptr);),
    ZY_HOSTILE(zq4517, "nulls", Want::NonZero, int n = 5; char b[5];
               return all_nonzero({zq4517(-1, nullptr, b), zq4517(-1, &n, nullptr)});),
    ZY_HOSTILE(zq4527, "bad id, null text", Want::NonZero, return zq4527(-1, INT_MAX, nullptr);),
    ZY_HOSTILE(zq4525, "bad id", Want::NonZero, return zq4525(INT_MIN);),
    ZY_HOSTILE(zq4534, "bad id", Want::NonZero, return zq4534(-1);),
    ZY_HOSTILE(zq4535, "bad id", Want::NonZero, return zq4535(-1, INT_MIN);),
    ZY_HOSTILE(zq4536, "bad id", Want::NonZero, return zq4536(INT_MAX);),
    ZY_HOSTILE(zq4540, "bad ids and dispositions", Want::NonZero,
               return all_nonzero({zq4540(-1, 0), zq4540(1000, 1), zq4540(0, INT_MIN)});),
    ZY_HOSTILE(zq4544, "items and nulls", Want::NonZero,
               int v; return all_nonzero({zq4544(-1, 1, nullptr), zq4544(-1, 0, &v), zq4544(0, INT_MAX, &v)});),
    ZY_HOSTILE(zq4547, "options and nulls", Want::NonZero,
               int v; return all_nonzero({zq4547(-1, 1, nullptr), zq4547(-1, 2, &v)});),
    ZY_HOSTILE(zq4570, "nulls and long", Want::NonZero,
               return all_nonzero({zq4570(nullptr, 0), zq4570(long_string(), 0), zq4570("a", -5)});),
    ZY_HOSTILE(zq4571, "nulls and long", Want::NonZero,
               return all_nonzero({zq4571(nullptr, 0), zq4571(long_string(), 0)});),
    ZY_HOSTILE(zq4572, "nulls and long", Want::NonZero,
               return all_nonzero({zq4572(nullptr, 0), zq4572(long_string(), 0)});),
    ZY_HOSTILE(zq4573, "nulls and long", Want::NonZero, char b[261];
               return all_nonzero({zq4573(nullptr, 0, b), zq4573(long_string(), 0, b), zq4573("/tmp", 0, nullptr),
                                   zq4573("/tmp", 9, b)});),
    ZY_HOSTILE(zq4574, "nulls", Want::NonZero, char b[261];
               return all_nonzero({zq4574(nullptr, 0, b), zq4574("a", 0, nullptr), zq4574(long_string(), 0, b)});),
    ZY_HOSTILE(zq4575, "nulls", Want::NonZero, char b[261];
               return all_nonzero({zq4575(nullptr, 0, "a", b), zq4575("a", 0, nullptr, b), zq4575("a", 0, "b", nullptr),
                                   zq4575("a", 500, "b", b)});),
    ZY_HOSTILE(zq4576, "nulls", Want::NonZero, char b[261], c[261];
               return all_nonzero({zq4576(nullptr, 0, b, c), zq4576("a", 0, nullptr, c), zq4576("a", 0, b, nullptr)});),
    ZY_HOSTILE(zq4577, "null", Want::NonZero, return zq4577(nullptr);),
    ZY_HOSTILE(zq4578, "nulls", Want::NonZero, char b[261];
               return all_nonzero({zq4578(nullptr, 0, b), zq4578("a.txt", 0, nullptr)});),
    ZY_HOSTILE(zq4579, "nulls", Want::NonZero, char b[261];
               return all_nonzero({zq4579(nullptr, 0, b), zq4579("a", 0, nullptr), zq4579(long_string(), 0, b)});),
    ZY_HOSTILE(zq4560, "nulls and values", Want::NonZero,
               return all_nonzero({zq4560(nullptr, 0), zq4560(long_string(), 0), zq4560("/tmp", INT_MIN)});),
    ZY_HOSTILE(zq4561, "nulls and types", Want::NonZero,
               return all_nonzero({zq4561(nullptr, 0), zq4561("/tmp/zy-none", -1), zq4561(long_string(), 0)});),
    ZY_HOSTILE(zq4562, "nulls", Want::NonZero,
               return all_nonzero({zq4562(nullptr, 0, "b"), zq4562("/tmp/zy-none", 0, nullptr)});),
    ZY_HOSTILE(zq4563, "nulls", Want::NonZero, return all_nonzero({zq4563(nullptr), zq4563(long_string())});),
    ZY_HOSTILE(zq4565, "nulls and which", Want::NonZero, char b[261];
               return all_nonzero({zq4565(1, nullptr), zq4565(INT_MIN, b)});),
    ZY_HOSTILE(zq4566, "nulls and which", Want::NonZero,
               return all_nonzero({zq4566(1, nullptr), zq4566(INT_MAX, "/tmp")});),
    ZY_HOSTILE(zq4567, "nulls", Want::NonZero,
               return all_nonzero({zq4567(nullptr, "/tmp/zy-x", 0, 0, 0), zq4567("/tmp/zy-none", nullptr, 0, 0, 0),
                                   zq4567("/tmp/zy-none", "/tmp/zy-x", INT_MIN, INT_MAX, -1)});),
    ZY_HOSTILE(zq4580, "types and null", Want::NonZero, char c[5];
               return all_nonzero({zq4580(2, nullptr), zq4580(INT_MIN, c), zq4580(129, nullptr)});),
    ZY_HOSTILE(zq4581, "codes", Want::NonZero, return all_nonzero({zq4581(nullptr), zq4581(""), zq4581("Q")});),
    ZY_HOSTILE(zq4582, "nulls and formats", Want::NonZero, int dt[2] = {INT_MAX, INT_MIN}; char d[21], t[21];
               return all_nonzero({zq4582(nullptr, 1, d, t), zq4582(dt, 1, d, t), zq4582(dt, 99, d, t)});),
    ZY_HOSTILE(zq4583, "nulls", Want::NonZero, int dt[2];
               return all_nonzero({zq4583(nullptr, "00:00", dt), zq4583("2026-01-01", nullptr, dt),
                                   zq4583("2026-01-01", "00:00", nullptr), zq4583(long_string(), "00:00", dt)});),
    ZY_HOSTILE(zq4595, "options and null", Want::NonZero, char b[261];
               return all_nonzero({zq4595(1, nullptr), zq4595(INT_MIN, b)});),
    ZY_HOSTILE(zq4596, "options and null", Want::NonZero, int v;
               return all_nonzero({zq4596(INT_MIN, &v), zq4596(-2, nullptr)});),
    ZY_HOSTILE(zq4508, "bad directories", Want::NonZero,
               return all_nonzero({zq4508(nullptr, 0, 0, nullptr), zq4508(long_string(), 0, 0, long_string()),
                                   zq4508("/tmp", INT_MIN, 0, nullptr), zq4508("/tmp/zy-none-dir", 0, 0, "*")});),
    ZY_HOSTILE(zq4509, "no walk", Want::NonZero, return zq4509();),
    ZY_HOSTILE(zq4518, "no walk", Want::NonZero, return zq4518();),
    ZY_HOSTILE(zq4519, "no walk, null", Want::NonZero, char b[261];
               return all_nonzero({zq4519(nullptr), zq4519(b)});),
    ZY_HOSTILE(zq4548, "no walk", Want::NonZero, return zq4548();),
    ZY_HOSTILE(zq4549, "no walk", Want::NonZero, return zq4549();),
    ZY_HOSTILE(zq4564, "nulls and ranges", Want::NonZero,
               return all_nonzero({zq4564(nullptr, 0, 1), zq4564("/tmp", -1, 1), zq4564("/tmp", 0, 0),
                                   zq4564(long_string(), 2, INT_MAX), zq4564("/tmp/zy-none.prt", 0, 1)});),
    ZY_HOSTILE(zq4600, "no header, null", Want::NonZero, char b[261];
               return all_nonzero({zq4600(nullptr), zq4600(b)});),
    ZY_HOSTILE(zq4601, "no header", Want::Any, return zq4601();),
    ZY_HOSTILE(zq4605, "no header", Want::Any, return zq4605();),
    ZY_HOSTILE(zq4609, "no header", Want::Any, return zq4609();),
    ZY_HOSTILE(zq4606, "nulls", Want::NonZero, int a[2], b[2];
               return all_nonzero({zq4606(nullptr, a, b), zq4606(a, nullptr, b), zq4606(a, b, nullptr)});),
    ZY_HOSTILE(zq4602, "null", Want::Any, return zq4602(nullptr);),
    ZY_HOSTILE(zq4603, "null buffer", Want::NonZero, return zq4603(nullptr);),
    ZY_HOSTILE(zq4607, "null buffer", Want::NonZero, return zq4607(nullptr);),
    ZY_HOSTILE(zq4608, "null buffer", Want::NonZero, return zq4608(nullptr);),
    ZY_HOSTILE(zq4612, "nulls and types", Want::NonZero,
               return all_nonzero({zq4612(nullptr, 0, 1), zq4612("/tmp/x.txt", 0, 1), zq4612("/tmp/zy-none.prt", 2, 1),
                                   zq4612(long_string(), 2, INT_MIN)});),
    ZY_HOSTILE(zq4613, "nulls and long", Want::NonZero,
               return all_nonzero({zq4613(nullptr, 2, "me"), zq4613("/tmp/zy-none.prt", 2, nullptr),
                                   zq4613("/tmp/zy-none.prt", 2, long_string())});),
    ZY_HOSTILE(zq4617, "nulls and long", Want::NonZero,
               return all_nonzero({zq4617(nullptr, 2, "t"), zq4617("/tmp/zy-none.prt", 2, nullptr),
                                   zq4617("/tmp/zy-none.prt", 2, long_string())});),
    ZY_HOSTILE(zq4618, "nulls and long", Want::NonZero,
               return all_nonzero({zq4618(nullptr, 2, "t"), zq4618("/tmp/zy-none.prt", 2, nullptr),
                                   zq4618("/tmp/zy-none.prt", 2, long_string())});),
    ZY_HOSTILE(zq4623, "nulls", Want::NonZero, char b[261];
               return all_nonzero({zq4623(nullptr, b), zq4623("/tmp/zy-none.prt", nullptr), zq4623(long_string(), b)});),
    ZY_HOSTILE(zq4650, "criteria and nulls", Want::NonZero, int v[12] = {}; int f[13] = {};
               return all_nonzero({zq4650(nullptr, 1, 1, f, v, nullptr), zq4650("/tmp", 0, 1, f, v, nullptr),
                                   zq4650("/tmp", INT_MIN, INT_MAX, nullptr, nullptr, nullptr),
                                   zq4650("/tmp", 3, 1, f, nullptr, "2026-01-01"), zq4650("/tmp", 7, 1, f, v, nullptr),
                                   zq4650("/tmp", 2, 1, f, v, long_string()), zq4650(long_string(), 1, 1, f, v, "")});),
    ZY_HOSTILE(zq4620, "nulls", Want::Any, char b[261]; zq4620(nullptr, b); zq4620("X", nullptr);
               return zq4620(long_string(), b);),
    ZY_HOSTILE(zq4621, "null buffer", Want::NonZero, return zq4621(nullptr);),
    ZY_HOSTILE(zq4624, "null and negative", Want::Any, zq4624(0, 5, nullptr); char* none[] = {nullptr, nullptr};
               return zq4624(INT_MIN, 2, none) | zq4624(0, INT_MIN, none);),
    ZY_HOSTILE(zq4901, "null", Want::NonZero, return zq4901(nullptr);),
    // --- Child programs and storage files ---------------------------------------
    ZY_HOSTILE(ZY_CFI_spawn, "nulls, counts, missing program", Want::NonZero, int child = 5;
               char* args[] = {nullptr};
               return all_nonzero({ZY_CFI_spawn(nullptr, 0, nullptr, false, &child),
                                   ZY_CFI_spawn("true", 0, nullptr, false, nullptr),
                                   ZY_CFI_spawn("true", -1, nullptr, false, &child),
                                   ZY_CFI_spawn("true", 1, nullptr, true, &child),
                                   ZY_CFI_spawn("true", 1, args, true, &child),
                                   ZY_CFI_spawn("zy-no-such-program", 0, nullptr, true, &child),
                                   ZY_CFI_spawn(long_string(), 0, nullptr, true, &child)});),
    ZY_HOSTILE(ZY_CFI_spawn_check_status, "strangers and nulls", Want::NonZero, bool e; int v;
               return all_nonzero({ZY_CFI_spawn_check_status(1, &e, &v), ZY_CFI_spawn_check_status(0, &e, &v),
                                   ZY_CFI_spawn_check_status(-1, nullptr, &v),
                                   ZY_CFI_spawn_check_status(INT_MAX, &e, nullptr)});),
    ZY_HOSTILE(ZY_CFI_ask_file_exist, "nulls and long", Want::Any, int a;
               ZY_CFI_ask_file_exist(nullptr, &a); ZY_CFI_ask_file_exist(long_string(), &a);
               return ZY_CFI_ask_file_exist("/tmp", nullptr);),
    ZY_HOSTILE(ZY_CFI_open_storage_file, "nulls, modes, foreign files", Want::NonZero, ZY_CFI_stg_handle_t h;
               return all_nonzero({ZY_CFI_open_storage_file(nullptr, "r", &h), ZY_CFI_open_storage_file("", "r", &h),
                                   ZY_CFI_open_storage_file("/tmp/x", nullptr, &h),
                                   ZY_CFI_open_storage_file("/tmp/x", "r", nullptr),
                                   ZY_CFI_open_storage_file("/tmp/x", "rwx", &h),
                                   ZY_CFI_open_storage_file("/etc/passwd", "r", &h),
                                   ZY_CFI_open_storage_file("/tmp", "w", &h),
                                   ZY_CFI_open_storage_file(long_string(), "r", &h)});),
    ZY_HOSTILE(ZY_CFI_open_storage, "made-up parent and nulls", Want::NonZero, ZY_CFI_stg_handle_t h;
               auto p = reinterpret_cast<ZY_CFI_stg_handle_t>(0x1000);
               return all_nonzero({ZY_CFI_open_storage(nullptr, "a", "r", &h), ZY_CFI_open_storage(p, "a", "r", &h),
                                   ZY_CFI_open_storage(p, nullptr, "r", &h), ZY_CFI_open_storage(p, "", "r", &h),
                                   ZY_CFI_open_storage(p, "a", nullptr, &h), ZY_CFI_open_storage(p, "a", "r", nullptr),
                                   ZY_CFI_open_storage(p, long_string(), "r", &h)});),
    ZY_HOSTILE(ZY_CFI_close_storage, "made-up handles", Want::NonZero,
               return all_nonzero({ZY_CFI_close_storage(nullptr),
                                   ZY_CFI_close_storage(reinterpret_cast<ZY_CFI_stg_handle_t>(0x5a5a0010))});),
    ZY_HOSTILE(ZY_CFI_open_stream, "made-up parent and nulls", Want::NonZero, ZY_CFI_stg_handle_t h;
               auto p = reinterpret_cast<ZY_CFI_stg_handle_t>(0x1000);
               return all_nonzero({ZY_CFI_open_stream(nullptr, "a", "r", &h), ZY_CFI_open_stream(p, "a", "r", &h),
                                   ZY_CFI_open_stream(p, "", "r", &h), ZY_CFI_open_stream(p, "a", "r", nullptr)});),
    ZY_HOSTILE(ZY_CFI_close_stream, "made-up handles", Want::NonZero,
               return all_nonzero({ZY_CFI_close_stream(nullptr),
                                   ZY_CFI_close_stream(reinterpret_cast<ZY_CFI_stg_handle_t>(-1))});),
    ZY_HOSTILE(ZY_CFI_ask_stream_current_pos, "made-up handles", Want::NonZero, unsigned pos;
               auto p = reinterpret_cast<ZY_CFI_stg_handle_t>(0x1000);
               return all_nonzero({ZY_CFI_ask_stream_current_pos(nullptr, &pos),
                                   ZY_CFI_ask_stream_current_pos(p, nullptr), ZY_CFI_ask_stream_current_pos(p, &pos)});),
    ZY_HOSTILE(ZY_CFI_set_stream_absolute_pos, "made-up handles", Want::NonZero,
               return all_nonzero({ZY_CFI_set_stream_absolute_pos(nullptr, 0),
                                   ZY_CFI_set_stream_absolute_pos(reinterpret_cast<ZY_CFI_stg_handle_t>(8), UINT_MAX)});),
    ZY_HOSTILE(ZY_CFI_set_stream_relative_pos, "made-up handles", Want::NonZero,
               return all_nonzero({ZY_CFI_set_stream_relative_pos(nullptr, 0),
                                   ZY_CFI_set_stream_relative_pos(reinterpret_cast<ZY_CFI_stg_handle_t>(8), INT_MIN)});),
    ZY_HOSTILE(ZY_CFI_write_to_stream, "nulls and counts", Want::NonZero,
               auto p = reinterpret_cast<ZY_CFI_stg_handle_t>(0x1000);
               return all_nonzero({ZY_CFI_write_to_stream(nullptr, 1, "x"), ZY_CFI_write_to_stream(p, 0, "x"),
                                   ZY_CFI_write_to_stream(p, kHugeSize, nullptr), ZY_CFI_write_to_stream(p, 1, "x")});),
    ZY_HOSTILE(ZY_CFI_read_from_stream, "nulls and counts", Want::NonZero, char b[4];
               auto p = reinterpret_cast<ZY_CFI_stg_handle_t>(0x1000);
               return all_nonzero({ZY_CFI_read_from_stream(nullptr, 1, b), ZY_CFI_read_from_stream(p, 0, b),
                                   ZY_CFI_read_from_stream(p, 4, nullptr), ZY_CFI_read_from_stream(p, kHugeSize, b)});),
    ZY_HOSTILE(ZY_CFI_copy_storage_element, "nulls and made-up handles", Want::NonZero,
               auto p = reinterpret_cast<ZY_CFI_stg_handle_t>(0x1000);
               return all_nonzero({ZY_CFI_copy_storage_element(nullptr, "a", p, "b"),
                                   ZY_CFI_copy_storage_element(p, "", p, "b"),
                                   ZY_CFI_copy_storage_element(p, "a", nullptr, "b"),
                                   ZY_CFI_copy_storage_element(p, "a", p, nullptr),
                                   ZY_CFI_copy_storage_element(p, "a", p, "b")});),
    ZY_HOSTILE(ZY_CFI_is_storage_file, "nulls", Want::NonZero, bool b;
               return all_nonzero({ZY_CFI_is_storage_file(nullptr, &b), ZY_CFI_is_storage_file("", &b),
                                   ZY_CFI_is_storage_file("/tmp", nullptr)});),
    ZY_HOSTILE(ZY_CFI_convert_stream_to_fileid, "nulls and values", Want::NonZero, int id;
               auto p = reinterpret_cast<ZY_CFI_stg_handle_t>(0x1000);
               return all_nonzero({ZY_CFI_convert_stream_to_fileid(nullptr, 1, &id),
                                   ZY_CFI_convert_stream_to_fileid(p, 1, nullptr),
                                   ZY_CFI_convert_stream_to_fileid(p, INT_MIN, &id),
                                   ZY_CFI_convert_stream_to_fileid(p, 1, &id)});),
    ZY_HOSTILE(ZY_CFI_release_stream_fileid, "nulls and ids", Want::NonZero,
               auto p = reinterpret_cast<ZY_CFI_stg_handle_t>(0x1000);
               return all_nonzero({ZY_CFI_release_stream_fileid(nullptr, 0), ZY_CFI_release_stream_fileid(p, -1),
                                   ZY_CFI_release_stream_fileid(p, 0)});),
    ZY_HOSTILE(ZY_CFI_ask_stream_stats, "nulls", Want::NonZero, ZY_CFI_stg_stats_t s;
               auto p = reinterpret_cast<ZY_CFI_stg_handle_t>(0x1000);
               return all_nonzero({ZY_CFI_ask_stream_stats(nullptr, &s), ZY_CFI_ask_stream_stats(p, nullptr),
                                   ZY_CFI_ask_stream_stats(p, &s)});),
    ZY_HOSTILE(ZY_CFI_ask_storage_contents, "nulls", Want::NonZero, int n; ZY_CFI_stg_stats_t* r;
               auto p = reinterpret_cast<ZY_CFI_stg_handle_t>(0x1000);
               return all_nonzero({ZY_CFI_ask_storage_contents(nullptr, &n, &r),
                                   ZY_CFI_ask_storage_contents(p, nullptr, &r),
                                   ZY_CFI_ask_storage_contents(p, &n, nullptr), ZY_CFI_ask_storage_contents(p, &n, &r)});),
    // User-defined objects: classes.
    ZY_HOSTILE(ZY_UDOBJ_create_class, "null, empty and over-long names; null id", Want::NonZero, ZY_UDOBJ_class_t c = 0;
               return all_nonzero({ZY_UDOBJ_create_class(nullptr, nullptr, &c), ZY_UDOBJ_create_class("", nullptr, &c),
                                   ZY_UDOBJ_create_class(long_string(), nullptr, &c),
                                   ZY_UDOBJ_create_class("HOSTILE NAME", long_string(), &c),
                                   ZY_UDOBJ_create_class("HOSTILE NAME", nullptr, nullptr)});),
    ZY_HOSTILE(ZY_UDOBJ_ask_class_data, "unknown classes and nulls", Want::NonZero, TempDir d; Udos u(d);
               char* a = nullptr; char* b = nullptr;
               return bad_classes([&](ZY_UDOBJ_class_t c) { return ZY_UDOBJ_ask_class_data(c, &a, &b); }) &
                      all_nonzero({ZY_UDOBJ_ask_class_data(u.id, nullptr, &b), ZY_UDOBJ_ask_class_data(u.id, &a, nullptr)});),
    ZY_HOSTILE(ZY_UDOBJ_ask_class_id_of_name, "nulls", Want::NonZero, ZY_UDOBJ_class_t c = 0;
               return all_nonzero({ZY_UDOBJ_ask_class_id_of_name(nullptr, &c), ZY_UDOBJ_ask_class_id_of_name("X", nullptr)});),
    ZY_UDO_REGISTER_ROW(ZY_UDOBJ_register_display_cb),
    ZY_UDO_REGISTER_ROW(ZY_UDOBJ_register_delete_cb),
    ZY_UDO_REGISTER_ROW(ZY_UDOBJ_register_update_cb),
    ZY_UDO_REGISTER_ROW(ZY_UDOBJ_register_select_cb),
    ZY_UDO_REGISTER_ROW(ZY_UDOBJ_register_fit_cb),
    ZY_UDO_REGISTER_ROW(ZY_UDOBJ_register_attn_pt_cb),
    ZY_UDO_REGISTER_ROW(ZY_UDOBJ_register_is_occurrenceable_cb),
    ZY_UDO_REGISTER_ROW(ZY_UDOBJ_register_info_obj_cb),
    ZY_UDO_REGISTER_ROW(ZY_UDOBJ_register_edit_cb),
    ZY_UDO_REGISTER_ROW(ZY_UDOBJ_register_suppress_cb),
    ZY_UDO_REGISTER_ROW(ZY_UDOBJ_register_screen_size_fit_cb),
    ZY_HOSTILE(ZY_UDOBJ_set_owned_object_selection, "unknown classes and settings", Want::NonZero, TempDir d; Udos u(d);
               using S = ZY_UDOBJ_owned_object_selection_t;
               return bad_classes([&](ZY_UDOBJ_class_t c) { return ZY_UDOBJ_set_owned_object_selection(c, S(0)); }) &
                      all_nonzero({ZY_UDOBJ_set_owned_object_selection(u.id, S(2)),
                                   ZY_UDOBJ_set_owned_object_selection(u.id, S(-1)),
                                   ZY_UDOBJ_set_owned_object_selection(u.id, S(INT_MAX))});),
    ZY_HOSTILE(ZY_UDOBJ_set_query_class_id, "unknown classes and settings", Want::NonZero, TempDir d; Udos u(d);
               using S = ZY_UDOBJ_query_class_id_t;
               return bad_classes([&](ZY_UDOBJ_class_t c) { return ZY_UDOBJ_set_query_class_id(c, S(0)); }) &
                      all_nonzero({ZY_UDOBJ_set_query_class_id(u.id, S(2)), ZY_UDOBJ_set_query_class_id(u.id, S(INT_MIN))});),
    ZY_HOSTILE(ZY_UDOBJ_set_user_warn_flag, "unknown classes", Want::NonZero,
               return bad_classes([&](ZY_UDOBJ_class_t c) { return ZY_UDOBJ_set_user_warn_flag(c, 1); });),
    // User-defined objects: objects and features.
    ZY_HOSTILE(ZY_UDOBJ_create_udo, "unknown classes, null output, no part", Want::NonZero, zy_tag_t t = 0;
               int no_part = ZY_UDOBJ_create_udo(1, &t); TempDir d; Udos u(d);
               return bad_classes([&](ZY_UDOBJ_class_t c) { return ZY_UDOBJ_create_udo(c, &t); }) &
                      all_nonzero({ZY_UDOBJ_create_udo(u.id, nullptr), no_part});),
    ZY_HOSTILE(ZY_UDOBJ_ask_udo_class_name, "bad tags and null", Want::NonZero, TempDir d; Udos u(d); char* n = nullptr;
               return each_bad_tag([&](tag_t t) { return ZY_UDOBJ_ask_udo_class_name(t, &n); }) &
                      all_nonzero({ZY_UDOBJ_ask_udo_class_name(u.udo, nullptr), ZY_UDOBJ_ask_udo_class_name(u.linked, &n)});),
    ZY_HOSTILE(ZY_UDOBJ_cycle_udos_by_class, "bad parts, classes and null", Want::NonZero, TempDir d; Udos u(d); zy_tag_t t = 0;
               return each_bad_tag([&](tag_t p) { t = 0; return ZY_UDOBJ_cycle_udos_by_class(p, u.id, &t); }) &
                      bad_classes([&](ZY_UDOBJ_class_t c) { t = 0; return ZY_UDOBJ_cycle_udos_by_class(u.part, c, &t); }) &
                      all_nonzero({ZY_UDOBJ_cycle_udos_by_class(u.part, u.id, nullptr)});),
    ZY_HOSTILE(ZY_UDOBJ_version_udo, "bad tags", Want::NonZero, TempDir d; Udos u(d);
               return each_bad_tag([&](tag_t t) { return ZY_UDOBJ_version_udo(t, 1); }) &
                      all_nonzero({ZY_UDOBJ_version_udo(u.linked, UINT_MAX)});),
    ZY_HOSTILE(ZY_UDOBJ_clear_udo_status, "bad tags", Want::NonZero,
               return each_bad_tag([&](tag_t t) { return ZY_UDOBJ_clear_udo_status(t); });),
    ZY_HOSTILE(ZY_UDOBJ_create_udo_feature, "unknown classes and nulls", Want::NonZero, TempDir d; Udos u(d);
               zy_tag_t a = 0, b = 0;
               return bad_classes([&](ZY_UDOBJ_class_t c) { return ZY_UDOBJ_create_udo_feature(c, &a, &b); }) &
                      all_nonzero({ZY_UDOBJ_create_udo_feature(u.id, nullptr, &b), ZY_UDOBJ_create_udo_feature(u.id, &a, nullptr)});),
    ZY_HOSTILE(ZY_UDOBJ_create_udo_feature_from_udo, "bad tags, a second feature, null", Want::NonZero, TempDir d; Udos u(d);
               zy_tag_t f = 0;
               return each_bad_tag([&](tag_t t) { return ZY_UDOBJ_create_udo_feature_from_udo(t, &f); }) &
                      all_nonzero({ZY_UDOBJ_create_udo_feature_from_udo(u.udo, &f),
                                   ZY_UDOBJ_create_udo_feature_from_udo(u.udo, nullptr)});),
    ZY_HOSTILE(ZY_UDOBJ_edit_udo_of_udo_feature, "bad tags on both sides", Want::NonZero, TempDir d; Udos u(d);
               return each_bad_tag([&](tag_t t) { return ZY_UDOBJ_edit_udo_of_udo_feature(t, u.udo); }) &
                      each_bad_tag([&](tag_t t) { return ZY_UDOBJ_edit_udo_of_udo_feature(u.feature, t); }) &
                      all_nonzero({ZY_UDOBJ_edit_udo_of_udo_feature(u.udo, u.feature)});),
    ZY_HOSTILE(ZY_UDOBJ_is_udo_feature, "null answer", Want::NonZero, TempDir d; Udos u(d);
               return ZY_UDOBJ_is_udo_feature(u.feature, nullptr);),
    ZY_HOSTILE(ZY_UDOBJ_ask_udo_feature_of_udo, "bad tags and null", Want::NonZero, TempDir d; Udos u(d); zy_tag_t f = 0;
               return each_bad_tag([&](tag_t t) { return ZY_UDOBJ_ask_udo_feature_of_udo(t, &f); }) &
                      all_nonzero({ZY_UDOBJ_ask_udo_feature_of_udo(u.udo, nullptr)});),
    ZY_HOSTILE(ZY_UDOBJ_ask_udo_of_udo_feature, "bad tags and null", Want::NonZero, TempDir d; Udos u(d); zy_tag_t o = 0;
               return each_bad_tag([&](tag_t t) { return ZY_UDOBJ_ask_udo_of_udo_feature(t, &o); }) &
                      all_nonzero({ZY_UDOBJ_ask_udo_of_udo_feature(u.feature, nullptr), ZY_UDOBJ_ask_udo_of_udo_feature(u.udo, &o)});),
    ZY_HOSTILE(ZY_UDOBJ_log_udo_feature_for_update, "bad tags and the object itself", Want::NonZero, TempDir d; Udos u(d);
               return each_bad_tag([&](tag_t t) { return ZY_UDOBJ_log_udo_feature_for_update(t); }) &
                      all_nonzero({ZY_UDOBJ_log_udo_feature_for_update(u.udo)});),
    // User-defined objects: data.
    ZY_UDO_ADD_ROW(ZY_UDOBJ_add_integers, u.ints),
    ZY_UDO_ADD_ROW(ZY_UDOBJ_add_doubles, u.dbls),
    ZY_UDO_ADD_ROW(ZY_UDOBJ_add_lengths, u.dbls),
    ZY_UDO_ADD_ROW(ZY_UDOBJ_add_areas, u.dbls),
    ZY_UDO_ADD_ROW(ZY_UDOBJ_add_volumes, u.dbls),
    ZY_HOSTILE(ZY_UDOBJ_add_strings, "bad tags, counts, null strings", Want::NonZero, TempDir d; Udos u(d);
               char* s[] = {const_cast<char*>("x"), nullptr};
               return each_bad_tag([&](tag_t t) { return ZY_UDOBJ_add_strings(t, 1, s); }) &
                      all_nonzero({ZY_UDOBJ_add_strings(u.udo, -1, s), ZY_UDOBJ_add_strings(u.udo, 2, s),
                                   ZY_UDOBJ_add_strings(u.udo, INT_MAX, nullptr)});),
    ZY_UDO_EDIT_ROW(ZY_UDOBJ_edit_integers, u.ints),
    ZY_UDO_EDIT_ROW(ZY_UDOBJ_edit_doubles, u.dbls),
    ZY_UDO_EDIT_ROW(ZY_UDOBJ_edit_lengths, u.dbls),
    ZY_UDO_EDIT_ROW(ZY_UDOBJ_edit_areas, u.dbls),
    ZY_UDO_EDIT_ROW(ZY_UDOBJ_edit_volumes, u.dbls),
    ZY_HOSTILE(ZY_UDOBJ_edit_strings, "bad tags and null strings", Want::NonZero, TempDir d; Udos u(d);
               char* s[] = {nullptr};
               return each_bad_tag([&](tag_t t) { return ZY_UDOBJ_edit_strings(t, s); }) &
                      all_nonzero({ZY_UDOBJ_edit_strings(u.udo, nullptr), ZY_UDOBJ_edit_strings(u.udo, s)});),
    ZY_UDO_DELETE_ROW(ZY_UDOBJ_delete_integers),
    ZY_UDO_DELETE_ROW(ZY_UDOBJ_delete_doubles),
    ZY_UDO_DELETE_ROW(ZY_UDOBJ_delete_strings),
    ZY_UDO_DELETE_ROW(ZY_UDOBJ_delete_lengths),
    ZY_UDO_DELETE_ROW(ZY_UDOBJ_delete_areas),
    ZY_UDO_DELETE_ROW(ZY_UDOBJ_delete_volumes),
    ZY_HOSTILE(ZY_UDOBJ_ask_udo_data, "bad tags and null", Want::NonZero, TempDir d; Udos u(d); ZY_UDOBJ_all_data_t a{};
               return each_bad_tag([&](tag_t t) { return ZY_UDOBJ_ask_udo_data(t, &a); }) &
                      all_nonzero({ZY_UDOBJ_ask_udo_data(u.udo, nullptr)});),
    ZY_HOSTILE(ZY_UDOBJ_free_udo_data, "null record", Want::NonZero, return ZY_UDOBJ_free_udo_data(nullptr);),
    // User-defined objects: links and owned objects.
    ZY_HOSTILE(ZY_UDOBJ_add_links, "bad tags, link types, objects, counts", Want::NonZero, TempDir d; Udos u(d);
               ZY_UDOBJ_link_t l = u.link;
               int r = each_bad_tag([&](tag_t t) { return ZY_UDOBJ_add_links(t, 1, &l); });
               for (int type : {0, 5, INT_MIN, INT_MAX}) { l = ZY_UDOBJ_link_t{type, u.linked, 0}; r &= ZY_UDOBJ_add_links(u.udo, 1, &l) != 0; }
               r &= each_bad_tag([&](tag_t t) { l = ZY_UDOBJ_link_t{1, t, 0}; return ZY_UDOBJ_add_links(u.udo, 1, &l); });
               l = ZY_UDOBJ_link_t{1, u.udo, 0};
               return r & all_nonzero({ZY_UDOBJ_add_links(u.udo, 1, &l), ZY_UDOBJ_add_links(u.udo, -1, &u.link),
                                       ZY_UDOBJ_add_links(u.udo, 1, nullptr), ZY_UDOBJ_add_links(u.udo, INT_MAX, nullptr)});),
    ZY_HOSTILE(ZY_UDOBJ_edit_link, "bad tags, null, missing link", Want::NonZero, TempDir d; Udos u(d);
               ZY_UDOBJ_link_t missing{2, u.owned, 0};
               return each_bad_tag([&](tag_t t) { return ZY_UDOBJ_edit_link(t, &u.link, u.owned); }) &
                      each_bad_tag([&](tag_t t) { return ZY_UDOBJ_edit_link(u.udo, &u.link, t); }) &
                      all_nonzero({ZY_UDOBJ_edit_link(u.udo, nullptr, u.owned), ZY_UDOBJ_edit_link(u.udo, &missing, u.owned)});),
    ZY_HOSTILE(ZY_UDOBJ_edit_links, "bad tags, null, ranges", Want::NonZero, TempDir d; Udos u(d);
               return each_bad_tag([&](tag_t t) { return ZY_UDOBJ_edit_links(t, &u.link, 0, 1); }) &
                      all_nonzero({ZY_UDOBJ_edit_links(u.udo, nullptr, 0, 1), ZY_UDOBJ_edit_links(u.udo, &u.link, 1, 1),
                                   ZY_UDOBJ_edit_links(u.udo, &u.link, -1, 1), ZY_UDOBJ_edit_links(u.udo, &u.link, 0, INT_MAX),
                                   ZY_UDOBJ_edit_links(u.udo, &u.link, INT_MAX, INT_MAX)});),
    ZY_HOSTILE(ZY_UDOBJ_delete_link, "bad tags, null, missing link", Want::NonZero, TempDir d; Udos u(d);
               ZY_UDOBJ_link_t missing{3, u.linked, 0};
               return each_bad_tag([&](tag_t t) { return ZY_UDOBJ_delete_link(t, &u.link); }) &
                      all_nonzero({ZY_UDOBJ_delete_link(u.udo, nullptr), ZY_UDOBJ_delete_link(u.udo, &missing)});),
    ZY_HOSTILE(ZY_UDOBJ_clear_link_status, "bad tags, null, types 0 and 5", Want::NonZero, TempDir d; Udos u(d);
               ZY_UDOBJ_link_t t0{0, u.linked, 0}, t5{5, u.linked, 0};
               return each_bad_tag([&](tag_t t) { return ZY_UDOBJ_clear_link_status(t, &u.link); }) &
                      all_nonzero({ZY_UDOBJ_clear_link_status(u.udo, nullptr), ZY_UDOBJ_clear_link_status(u.udo, &t0),
                                   ZY_UDOBJ_clear_link_status(u.udo, &t5)});),
    ZY_HOSTILE(ZY_UDOBJ_ask_udo_links_to_obj, "dead tags and nulls", Want::NonZero, TempDir d; Udos u(d);
               int n = 0; ZY_UDOBJ_link_t* l = nullptr;
               return each_bad_tag([&](tag_t t) { return ZY_UDOBJ_ask_udo_links_to_obj(t, &n, &l); }, dead_tags()) &
                      all_nonzero({ZY_UDOBJ_ask_udo_links_to_obj(u.linked, nullptr, &l),
                                   ZY_UDOBJ_ask_udo_links_to_obj(u.linked, &n, nullptr)});),
    ZY_HOSTILE(ZY_UDOBJ_is_obj_linked_to_udo, "dead tags and null", Want::NonZero, TempDir d; Udos u(d); bool b = false;
               return each_bad_tag([&](tag_t t) { return ZY_UDOBJ_is_obj_linked_to_udo(t, &b); }, dead_tags()) &
                      all_nonzero({ZY_UDOBJ_is_obj_linked_to_udo(u.linked, nullptr)});),
    ZY_HOSTILE(ZY_UDOBJ_add_owning_links, "bad tags, objects, counts, itself", Want::NonZero, TempDir d; Udos u(d);
               return each_bad_tag([&](tag_t t) { return ZY_UDOBJ_add_owning_links(t, 1, &u.linked); }) &
                      each_bad_tag([&](tag_t t) { return ZY_UDOBJ_add_owning_links(u.udo, 1, &t); }) &
                      all_nonzero({ZY_UDOBJ_add_owning_links(u.udo, 1, &u.udo), ZY_UDOBJ_add_owning_links(u.udo, -1, &u.linked),
                                   ZY_UDOBJ_add_owning_links(u.udo, 1, nullptr), ZY_UDOBJ_add_owning_links(u.udo, INT_MAX, nullptr)});),
    ZY_HOSTILE(ZY_UDOBJ_delete_owning_link, "bad tags and objects not owned", Want::NonZero, TempDir d; Udos u(d);
               return each_bad_tag([&](tag_t t) { return ZY_UDOBJ_delete_owning_link(t, u.owned); }) &
                      each_bad_tag([&](tag_t t) { return ZY_UDOBJ_delete_owning_link(u.udo, t); }) &
                      all_nonzero({ZY_UDOBJ_delete_owning_link(u.udo, u.linked)});),
    ZY_HOSTILE(ZY_UDOBJ_ask_owned_objects, "bad tags and nulls", Want::NonZero, TempDir d; Udos u(d);
               int n = 0; zy_tag_t* o = nullptr;
               return each_bad_tag([&](tag_t t) { return ZY_UDOBJ_ask_owned_objects(t, &n, &o); }) &
                      all_nonzero({ZY_UDOBJ_ask_owned_objects(u.udo, nullptr, &o), ZY_UDOBJ_ask_owned_objects(u.udo, &n, nullptr)});),
    ZY_HOSTILE(ZY_UDOBJ_ask_owning_udo, "dead tags and null", Want::NonZero, TempDir d; Udos u(d); zy_tag_t o = 0;
               return each_bad_tag([&](tag_t t) { return ZY_UDOBJ_ask_owning_udo(t, &o); }, dead_tags()) &
                      all_nonzero({ZY_UDOBJ_ask_owning_udo(u.owned, nullptr)});),
    ZY_HOSTILE(ZY_UDOBJ_is_owned, "dead tags and null", Want::NonZero, TempDir d; Udos u(d); bool b = false;
               return each_bad_tag([&](tag_t t) { return ZY_UDOBJ_is_owned(t, &b); }, dead_tags()) &
                      all_nonzero({ZY_UDOBJ_is_owned(u.owned, nullptr)});),

    // The generic entity's numbered routines.
    ZY_HOSTILE(zq6570, "origins, counts, null arrays and output", Want::NonZero, TempDir d; d.part();
               double o[3] = {0, 0, 0}, huge[3] = {0, 2e19, 0}, nan[3] = {0, 0, NAN}; zy_tag_t t = 0;
               zy_tag_t gone = deleted_tag(); zy_udobj_row_t rows[1] = {};
               return all_nonzero({zq6570(1, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, &t),
                                   zq6570(1, huge, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, &t),
                                   zq6570(1, nan, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, &t),
                                   zq6570(1, o, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, nullptr),
                                   zq6570(1, o, 1, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, &t),
                                   zq6570(1, o, -1, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, &t),
                                   zq6570(1, o, 0, nullptr, INT_MAX, nullptr, 0, nullptr, 0, nullptr, &t),
                                   zq6570(1, o, 0, nullptr, 0, nullptr, -5, rows, 0, nullptr, &t),
                                   zq6570(1, o, 0, nullptr, 0, nullptr, INT_MAX, nullptr, 0, nullptr, &t),
                                   zq6570(1, o, 0, nullptr, 0, nullptr, 0, nullptr, 1, &gone, &t),
                                   zq6570(1, o, 0, nullptr, 0, nullptr, 0, nullptr, -1, nullptr, &t)});),
    ZY_HOSTILE(zq6573, "bad tags, counts and null rows", Want::NonZero, TempDir d; Udos u(d); zy_udobj_row_t rows[1] = {};
               return each_bad_tag([&](tag_t t) { return zq6573(t, 1, rows); }) &
                      all_nonzero({zq6573(u.udo, -1, rows), zq6573(u.udo, 1, nullptr), zq6573(u.udo, INT_MAX, nullptr)});),
    ZY_HOSTILE(zq6578, "bad tags, ranges and null rows", Want::NonZero, TempDir d; Udos u(d); zy_udobj_row_t rows[2] = {};
               return each_bad_tag([&](tag_t t) { return zq6578(t, 1, 1, rows); }) &
                      all_nonzero({zq6578(u.udo, 0, 1, rows), zq6578(u.udo, 1, -1, rows), zq6578(u.udo, 2, 1, rows),
                                   zq6578(u.udo, INT_MAX, INT_MAX, rows), zq6578(u.udo, INT_MIN, 1, rows),
                                   zq6578(u.udo, 1, 1, nullptr)});),
    ZY_HOSTILE(zq6582, "bad tags, ranges and null rows", Want::NonZero, TempDir d; Udos u(d); zy_udobj_row_t rows[2] = {};
               return each_bad_tag([&](tag_t t) { return zq6582(t, 1, 1, rows); }) &
                      all_nonzero({zq6582(u.udo, 0, 1, rows), zq6582(u.udo, 1, -1, rows), zq6582(u.udo, 2, 1, rows),
                                   zq6582(u.udo, INT_MAX, INT_MAX, rows), zq6582(u.udo, 1, 1, nullptr)});),
    ZY_HOSTILE(zy6586, "bad tags, statuses and null pointers", Want::NonZero, TempDir d; Udos u(d);
               std::vector<int> results; int r = 0;
               for (tag_t t : bad_tags()) { int s = 1; r = 0; zy6586(&t, &s, &r); results.push_back(r); }
               for (int s : {-1, 8, INT_MIN, INT_MAX}) { r = 0; zy6586(&u.udo, &s, &r); results.push_back(r); }
               int s = 1; r = 0; zy6586(nullptr, &s, &r); results.push_back(r);
               r = 0; zy6586(&u.udo, nullptr, &r); results.push_back(r);
               zy6586(&u.udo, &s, nullptr); zy6586(nullptr, nullptr, nullptr);
               int ok = 1; for (int x : results) ok &= x != 0; return ok;),
    // The checker's results: closed or nothing loaded, bad modes, handles
    // that are not the loaded data's, classes, indexes and null records.
    ZY_HOSTILE(ZY_VDAC_load_ceo, "modes, null handle, no part, files outside", Want::NonZero, ZY_VDAC_handle_t h = nullptr;
               int no_part = ZY_VDAC_load_ceo(nullptr, nullptr, 1, &h); TempDir d; d.part();
               HOST_TEST_setenv("ZYHOST_CHECKER_DIRS", d.path().c_str());
               return all_nonzero({no_part, ZY_VDAC_load_ceo(nullptr, nullptr, 0, &h), ZY_VDAC_load_ceo(nullptr, nullptr, 2, &h),
                                   ZY_VDAC_load_ceo(nullptr, nullptr, INT_MIN, &h), ZY_VDAC_load_ceo(nullptr, nullptr, 1, nullptr),
                                   ZY_VDAC_load_ceo("/etc/passwd", nullptr, 1, &h), ZY_VDAC_load_ceo(long_string(), nullptr, 1, &h),
                                   ZY_VDAC_load_ceo(nullptr, long_string(), 1, &h), ZY_VDAC_load_ceo("../x.xml", "../c.cfg", 1, &h)});),
    ZY_HOSTILE(ZY_VDAC_free_ceo, "null pointer", Want::NonZero, return ZY_VDAC_free_ceo(nullptr);),
    ZY_HOSTILE(ZY_VDAC_ask_class_info, "handles, classes, null", Want::NonZero, Checked c; ZY_VDAC_class_info_t i{};
               return c.each_bad_handle([&](ZY_VDAC_handle_t h) { return ZY_VDAC_ask_class_info(h, 0, &i); }) &
                      all_nonzero({ZY_VDAC_ask_class_info(c.h, -1, &i), ZY_VDAC_ask_class_info(c.h, 5, &i),
                                   ZY_VDAC_ask_class_info(c.h, INT_MIN, &i), ZY_VDAC_ask_class_info(c.h, 0, nullptr)});),
    ZY_HOSTILE(ZY_VDAC_ask_cckey_comply_errors, "handles, infos, indexes, null", Want::NonZero, Checked c;
               ZY_VDAC_item_errors_t e{};
               return c.each_bad_handle([&](ZY_VDAC_handle_t h) { return ZY_VDAC_ask_cckey_comply_errors(h, &c.info, 0, &e); }) &
                      c.each_bad_info([&](const ZY_VDAC_class_info_t* i, int k) { return ZY_VDAC_ask_cckey_comply_errors(c.h, i, k, &e); }) &
                      all_nonzero({ZY_VDAC_ask_cckey_comply_errors(c.h, &c.info, 0, nullptr)});),
    ZY_HOSTILE(ZY_VDAC_ask_cckey_fo_list, "handles, infos, indexes, null", Want::NonZero, Checked c;
               ZY_VDAC_item_objects_t o{};
               return c.each_bad_handle([&](ZY_VDAC_handle_t h) { return ZY_VDAC_ask_cckey_fo_list(h, &c.info, 0, &o); }) &
                      c.each_bad_info([&](const ZY_VDAC_class_info_t* i, int k) { return ZY_VDAC_ask_cckey_fo_list(c.h, i, k, &o); }) &
                      all_nonzero({ZY_VDAC_ask_cckey_fo_list(c.h, &c.info, 0, nullptr)});),
    ZY_HOSTILE(ZY_VDAC_delete_list_members, "handles, foreign and null lists", Want::NonZero, Checked c;
               ZY_VDAC_obj_list_t l{}; ZY_VDAC_obj_list_t junk{&l, nullptr, 3};
               return c.each_bad_handle([&](ZY_VDAC_handle_t h) { return ZY_VDAC_delete_list_members(h, &l); }) &
                      all_nonzero({ZY_VDAC_delete_list_members(c.h, nullptr), ZY_VDAC_delete_list_members(c.h, &l),
                                   ZY_VDAC_delete_list_members(c.h, &junk)});),
    ZY_HOSTILE(ZY_VDAC_ask_fo_list, "handles and null", Want::NonZero, Checked c; ZY_VDAC_node_t* f = nullptr; int n = 0;
               return c.each_bad_handle([&](ZY_VDAC_handle_t h) { return ZY_VDAC_ask_fo_list(h, &f, &n); }) &
                      all_nonzero({ZY_VDAC_ask_fo_list(c.h, nullptr, &n)});),
    ZY_HOSTILE(ZY_VDAC_ask_log_text_list, "handles and null", Want::NonZero, Checked c; ZY_VDAC_node_t* f = nullptr; int n = 0;
               return c.each_bad_handle([&](ZY_VDAC_handle_t h) { return ZY_VDAC_ask_log_text_list(h, &f, &n); }) &
                      all_nonzero({ZY_VDAC_ask_log_text_list(c.h, nullptr, nullptr)});),
    ZY_HOSTILE(ZY_VDAC_ask_fo_comply_errors, "handles, object 0, null", Want::NonZero, Checked c; ZY_VDAC_fo_errors_t e{};
               return c.each_bad_handle([&](ZY_VDAC_handle_t h) { return ZY_VDAC_ask_fo_comply_errors(h, 40001, &e); }) &
                      all_nonzero({ZY_VDAC_ask_fo_comply_errors(c.h, NULL_TAG, &e), ZY_VDAC_ask_fo_comply_errors(c.h, 40001, nullptr)});),
    ZY_HOSTILE(ZY_VDAC_ask_fo_neighbors, "handles, object 0, null", Want::NonZero, Checked c; ZY_VDAC_fo_neighbors_t n{};
               return c.each_bad_handle([&](ZY_VDAC_handle_t h) { return ZY_VDAC_ask_fo_neighbors(h, 40001, &n); }) &
                      all_nonzero({ZY_VDAC_ask_fo_neighbors(c.h, NULL_TAG, &n), ZY_VDAC_ask_fo_neighbors(c.h, 40001, nullptr)});),

    // Manufacturing: the tag test, the internal helpers (which raise by
    // design: the rows catch), the post-processor interface.
    ZY_HOSTILE(ZY_CAM_is_tag_a_tag, "deleted, unknown and null tags", Want::Zero,
               return ZY_CAM_is_tag_a_tag(hostile::deleted_tag()) || ZY_CAM_is_tag_a_tag(hostile::kUnknownTag) ||
                      ZY_CAM_is_tag_a_tag(NULL_TAG) || ZY_CAM_is_tag_a_tag(0xFFFFFFFFu) ? 1 : 0;),
    ZY_HOSTILE(ZY_CAM__create_from_template, "null and long names, bad parents", Want::NonZero, hostile::Cam c;
               int a = hostile::raised([&] { ZY_CAM__create_from_template(nullptr, nullptr, 0); });
               int b = hostile::raised([&] { ZY_CAM__create_from_template(hostile::long_string(), "", 0); });
               int d = hostile::raised([&] { ZY_CAM__create_from_template("hole_making", "FEATURE_GEOMETRY", hostile::deleted_tag()); });
               int e = hostile::raised([&] { ZY_CAM__create_from_template("hole_making", "FEATURE_GEOMETRY", hostile::foreign_tag()); });
               return a && b && d && e ? 1 : 0;),
    ZY_HOSTILE(ZY_CAM__ask_object_of_tag, "deleted, unknown and foreign tags", Want::NonZero,
               auto cls = TRX::FBM_geom::ThisClassId();
               int a = hostile::raised([&] { ZY_CAM__ask_object_of_tag(hostile::deleted_tag(), cls, nullptr); });
               int b = hostile::raised([&] { ZY_CAM__ask_object_of_tag(hostile::kUnknownTag, cls, hostile::long_string()); });
               int d = hostile::raised([&] { ZY_CAM__ask_object_of_tag(hostile::foreign_tag(), cls, nullptr); });
               return a && b && d ? 1 : 0;),
    ZY_HOSTILE(ZY_CAM__ask_tag_of_object, "null and untagged objects", Want::NonZero,
               int a = hostile::raised([&] { ZY_CAM__ask_tag_of_object(nullptr); });
               TRX::MOM_TCL* m = MOM_TCL_create();
               int b = hostile::raised([&] { ZY_CAM__ask_tag_of_object(m); }); MOM_destroy(m);
               return a && b ? 1 : 0;),
    ZY_HOSTILE(ZY_MOM_ask_mom, "null out, null block", Want::NonZero,
               void* out = nullptr; return ZY_MOM_ask_mom(nullptr, nullptr) && ZY_MOM_ask_mom(nullptr, &out) ? 1 : 0;),
    ZY_HOSTILE(ZY_MOM_ask_interp_from_param, "null, foreign and ended managers", Want::NonZero,
               struct Tcl_Interp* i = nullptr; void* a[1] = {hostile::foreign_mom()}; void* b[1] = {hostile::ended_mom()};
               void* z[1] = {nullptr};
               return ZY_MOM_ask_interp_from_param(nullptr, &i) && ZY_MOM_ask_interp_from_param(a, nullptr) &&
                      ZY_MOM_ask_interp_from_param(a, &i) && ZY_MOM_ask_interp_from_param(b, &i) &&
                      ZY_MOM_ask_interp_from_param(z, &i) ? 1 : 0;),
    ZY_HOSTILE(ZY_MOM_ask_string, "null arguments, foreign and ended managers", Want::NonZero, hostile::Cam c;
               const char* t = nullptr;
               return ZY_MOM_ask_string(c.mom, nullptr, &t) && ZY_MOM_ask_string(c.mom, "v", nullptr) &&
                      ZY_MOM_ask_string(nullptr, "v", &t) && ZY_MOM_ask_string(hostile::foreign_mom(), "v", &t) &&
                      ZY_MOM_ask_string(hostile::ended_mom(), "v", &t) ? 1 : 0;),
    ZY_HOSTILE(ZY_MOM_ask_string, "long name", Want::Zero, hostile::Cam c; const char* t = nullptr;
               return ZY_MOM_ask_string(c.mom, hostile::long_string(), &t);),
    ZY_HOSTILE(ZY_MOM_set_int, "null name, foreign and ended managers", Want::NonZero, hostile::Cam c;
               return ZY_MOM_set_int(c.mom, nullptr, 1) && ZY_MOM_set_int(nullptr, "v", 1) &&
                      ZY_MOM_set_int(hostile::foreign_mom(), "v", 1) && ZY_MOM_set_int(hostile::ended_mom(), "v", 1) ? 1 : 0;),
    ZY_HOSTILE(ZY_MOM_set_int, "long and hostile names", Want::Zero, hostile::Cam c;
               return ZY_MOM_set_int(c.mom, hostile::long_string(), INT_MIN) | ZY_MOM_set_int(c.mom, "[exit 3]", 1);),
    ZY_HOSTILE(ZY_MOM_set_double, "null name, foreign manager, odd values", Want::Any, hostile::Cam c;
               EXPECT_NE(0, ZY_MOM_set_double(c.mom, nullptr, 1)); EXPECT_NE(0, ZY_MOM_set_double(hostile::foreign_mom(), "v", 1));
               EXPECT_EQ(0, ZY_MOM_set_double(c.mom, "v", std::nan(""))); return ZY_MOM_set_double(c.mom, "w", -INFINITY);),
    ZY_HOSTILE(ZY_MOM_set_string, "null name and value, foreign manager", Want::NonZero, hostile::Cam c;
               return ZY_MOM_set_string(c.mom, nullptr, "x") && ZY_MOM_set_string(c.mom, "v", nullptr) &&
                      ZY_MOM_set_string(hostile::ended_mom(), "v", "x") ? 1 : 0;),
    ZY_HOSTILE(ZY_MOM_set_string, "long value", Want::Zero, hostile::Cam c;
               return ZY_MOM_set_string(c.mom, "v", hostile::long_string());),
    ZY_HOSTILE(ZY_MOM_extend_xlator, "null arguments, existing commands, foreign manager", Want::NonZero, hostile::Cam c;
               ZY_MOM_command_t r = [](void*, int, const char**) { return 0; };
               return ZY_MOM_extend_xlator(c.mom, nullptr, r) && ZY_MOM_extend_xlator(c.mom, "x", nullptr) &&
                      ZY_MOM_extend_xlator(c.mom, "proc", r) && ZY_MOM_extend_xlator(c.mom, "", r) &&
                      ZY_MOM_extend_xlator(hostile::foreign_mom(), "x", r) ? 1 : 0;),
    ZY_HOSTILE(ZY_MOM_set_int_array, "null arguments, null, foreign and ended managers", Want::NonZero, hostile::Cam c;
               int v[2] = {1, 2};
               return ZY_MOM_set_int_array(c.mom, nullptr, 2, v) && ZY_MOM_set_int_array(c.mom, "a", 2, nullptr) &&
                      ZY_MOM_set_int_array(nullptr, "a", 2, v) && ZY_MOM_set_int_array(hostile::foreign_mom(), "a", 2, v) &&
                      ZY_MOM_set_int_array(hostile::ended_mom(), "a", 2, v) ? 1 : 0;),
    ZY_HOSTILE(ZY_MOM_set_int_array, "long name, negative counts", Want::Any, hostile::Cam c; int v[2] = {1, 2};
               ZY_MOM_set_int_array(c.mom, hostile::long_string(), 2, v);
               return ZY_MOM_set_int_array(c.mom, "a", INT_MIN, v);),
    ZY_HOSTILE(ZY_MOM_set_double_array, "null arguments, foreign and ended managers", Want::NonZero, hostile::Cam c;
               double v[2] = {1, 2};
               return ZY_MOM_set_double_array(c.mom, nullptr, 2, v) && ZY_MOM_set_double_array(c.mom, "a", 2, nullptr) &&
                      ZY_MOM_set_double_array(nullptr, "a", 2, v) && ZY_MOM_set_double_array(hostile::foreign_mom(), "a", 2, v) &&
                      ZY_MOM_set_double_array(hostile::ended_mom(), "a", 2, v) ? 1 : 0;),
    ZY_HOSTILE(ZY_MOM_set_string_array, "null arguments and strings, foreign manager", Want::NonZero, hostile::Cam c;
               const char* v[2] = {"a", nullptr}; const char* ok[1] = {"a"};
               return ZY_MOM_set_string_array(c.mom, nullptr, 1, ok) && ZY_MOM_set_string_array(c.mom, "a", 1, nullptr) &&
                      ZY_MOM_set_string_array(c.mom, "a", 2, v) && ZY_MOM_set_string_array(nullptr, "a", 1, ok) &&
                      ZY_MOM_set_string_array(hostile::foreign_mom(), "a", 1, ok) ? 1 : 0;),
    ZY_HOSTILE(ZY_MOM_ask_int_array, "null arguments, missing array, foreign and ended managers", Want::NonZero, hostile::Cam c;
               int v[2] = {};
               return ZY_MOM_ask_int_array(c.mom, nullptr, 2, v) && ZY_MOM_ask_int_array(c.mom, "a", 2, nullptr) &&
                      ZY_MOM_ask_int_array(c.mom, "no_such_array", 2, v) && ZY_MOM_ask_int_array(nullptr, "a", 2, v) &&
                      ZY_MOM_ask_int_array(hostile::foreign_mom(), "a", 2, v) &&
                      ZY_MOM_ask_int_array(hostile::ended_mom(), "a", 2, v) ? 1 : 0;),
    ZY_HOSTILE(ZY_MOM_ask_double_array, "null arguments, missing array, foreign manager", Want::NonZero, hostile::Cam c;
               double v[2] = {};
               return ZY_MOM_ask_double_array(c.mom, nullptr, 2, v) && ZY_MOM_ask_double_array(c.mom, "a", 2, nullptr) &&
                      ZY_MOM_ask_double_array(c.mom, hostile::long_string(), 2, v) &&
                      ZY_MOM_ask_double_array(hostile::foreign_mom(), "a", 2, v) ? 1 : 0;),
    ZY_HOSTILE(ZY_MOM_ask_string_array, "null arguments, missing array, foreign manager", Want::NonZero, hostile::Cam c;
               char* v[2] = {};
               return ZY_MOM_ask_string_array(c.mom, nullptr, 2, v) && ZY_MOM_ask_string_array(c.mom, "a", 2, nullptr) &&
                      ZY_MOM_ask_string_array(c.mom, "no_such_array", 2, v) &&
                      ZY_MOM_ask_string_array(hostile::foreign_mom(), "a", 2, v) ? 1 : 0;),
    ZY_HOSTILE(ZY_MOM_ask_double_array_2d, "null arguments, missing element, foreign manager", Want::NonZero, hostile::Cam c;
               double v = 0;
               return ZY_MOM_ask_double_array_2d(c.mom, nullptr, 0, 0, &v) && ZY_MOM_ask_double_array_2d(c.mom, "m", 0, 0, nullptr) &&
                      ZY_MOM_ask_double_array_2d(c.mom, "m", INT_MIN, INT_MAX, &v) &&
                      ZY_MOM_ask_double_array_2d(hostile::foreign_mom(), "m", 0, 0, &v) ? 1 : 0;),
    ZY_HOSTILE(ZY_MOM_set_assoc_int_array, "null names, null, foreign, ended and plain managers", Want::NonZero, hostile::Cam c;
               TRX::MOM* plain = MOM_create_plain(); int r = ZY_MOM_set_assoc_int_array(plain, "a", "b", 1); MOM_destroy(plain);
               return r && ZY_MOM_set_assoc_int_array(c.mom, nullptr, "b", 1) && ZY_MOM_set_assoc_int_array(c.mom, "a", nullptr, 1) &&
                      ZY_MOM_set_assoc_int_array(nullptr, "a", "b", 1) && ZY_MOM_set_assoc_int_array(hostile::foreign_mom(), "a", "b", 1) &&
                      ZY_MOM_set_assoc_int_array(hostile::ended_mom(), "a", "b", 1) ? 1 : 0;),
    ZY_HOSTILE(ZY_MOM_set_assoc_double_array, "null names, foreign manager, huge values", Want::Any, hostile::Cam c;
               EXPECT_NE(0, ZY_MOM_set_assoc_double_array(c.mom, nullptr, "b", 1));
               EXPECT_NE(0, ZY_MOM_set_assoc_double_array(c.mom, "a", nullptr, 1));
               EXPECT_NE(0, ZY_MOM_set_assoc_double_array(hostile::foreign_mom(), "a", "b", 1));
               int r = ZY_MOM_set_assoc_double_array(c.mom, "a", "b", -DBL_MAX) | ZY_MOM_set_assoc_double_array(c.mom, "a", "n", std::nan(""));
               if (ZY_is_initialized()) EXPECT_EQ(0, r); return r;),
    ZY_HOSTILE(ZY_MOM_set_assoc_string_array, "null arguments, foreign manager", Want::NonZero, hostile::Cam c;
               return ZY_MOM_set_assoc_string_array(c.mom, "a", "b", nullptr) && ZY_MOM_set_assoc_string_array(c.mom, nullptr, "b", "v") &&
                      ZY_MOM_set_assoc_string_array(hostile::foreign_mom(), "a", "b", "v") ? 1 : 0;),
    ZY_HOSTILE(ZY_MOM_ask_assoc_int_array, "null arguments, missing element, foreign manager", Want::NonZero, hostile::Cam c;
               int v = 0;
               return ZY_MOM_ask_assoc_int_array(c.mom, "a", "b", nullptr) && ZY_MOM_ask_assoc_int_array(c.mom, "a", "b", &v) &&
                      ZY_MOM_ask_assoc_int_array(hostile::ended_mom(), "a", "b", &v) ? 1 : 0;),
    ZY_HOSTILE(ZY_MOM_ask_assoc_double_array, "null arguments, missing element, foreign manager", Want::NonZero, hostile::Cam c;
               double v = 0;
               return ZY_MOM_ask_assoc_double_array(c.mom, nullptr, "b", &v) && ZY_MOM_ask_assoc_double_array(c.mom, "a", hostile::long_string(), &v) &&
                      ZY_MOM_ask_assoc_double_array(hostile::foreign_mom(), "a", "b", &v) ? 1 : 0;),
    ZY_HOSTILE(ZY_MOM_ask_assoc_string_array, "null arguments, missing element, foreign manager", Want::NonZero, hostile::Cam c;
               char* v = nullptr;
               return ZY_MOM_ask_assoc_string_array(c.mom, "a", nullptr, &v) && ZY_MOM_ask_assoc_string_array(c.mom, "a", "b", &v) &&
                      ZY_MOM_ask_assoc_string_array(hostile::foreign_mom(), "a", "b", &v) ? 1 : 0;),
    ZY_HOSTILE(ZY_MOM_execute_command, "null command, foreign and ended managers", Want::NonZero, hostile::Cam c;
               return ZY_MOM_execute_command(c.mom, nullptr) && ZY_MOM_execute_command(nullptr, "set a 1") &&
                      ZY_MOM_execute_command(hostile::foreign_mom(), "set a 1") &&
                      ZY_MOM_execute_command(hostile::ended_mom(), "set a 1") ? 1 : 0;),
    ZY_HOSTILE(ZY_MOM_execute_command, "failing and long commands", Want::Any, hostile::Cam c;
               ZY_MOM_execute_command(c.mom, "error {no}"); ZY_MOM_execute_command(c.mom, "{"); 
               return ZY_MOM_execute_command(c.mom, hostile::long_string());),
    // Machine-tool simulation: every export refuses a null, foreign or ended
    // engine and a post manager or simulation object in its place; with a
    // live engine, its null, long and out-of-range arguments.
    ZY_HOSTILE(ZY_SIM_ask_sim_engine, "null, foreign, ended objects, an engine, null out", Want::NonZero, hostile::Sim s;
               ZY_SIM_engine_p_t e = nullptr; void* ended = hostile::ended_mom();
               return all_nonzero({ZY_SIM_ask_sim_engine(nullptr, &e), ZY_SIM_ask_sim_engine(hostile::foreign_mom(), &e),
                                   ZY_SIM_ask_sim_engine(ended, &e), ZY_SIM_ask_sim_engine(s.mom, &e),
                                   ZY_SIM_ask_sim_engine(s.engine, &e), ZY_SIM_ask_sim_engine(s.sim, nullptr)});),
    ZY_HOSTILE(ZY_SIM_start_of_simulation, "engines and arguments", Want::NonZero, hostile::Sim s; bool b = false; int i = 0; double v = 0, v4[4] = {0, 0, 0, 1}, m9[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, z9[9] = {}, *dp = nullptr; SIM_unit_type_t u; SV_KIM_degof_direction_t dir; SIM_axis_rot_dir_type_t mode; char n[] = "NOPE", x[] = "X", buf[64], names[ZY_SIM_MAX_AXES * ZY_SIM_NAME_SIZE]; char* l = const_cast<char*>(long_string()); (void)b; (void)i; (void)v; (void)dp; (void)u; (void)dir; (void)mode; (void)n; (void)x; (void)buf; (void)names; (void)l; (void)v4; (void)m9; (void)z9;
               int r = s.bad([&](void* e) { return ZY_SIM_start_of_simulation(e); });
               return r;),
    ZY_HOSTILE(ZY_SIM_end_of_simulation, "engines and arguments", Want::NonZero, hostile::Sim s; bool b = false; int i = 0; double v = 0, v4[4] = {0, 0, 0, 1}, m9[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, z9[9] = {}, *dp = nullptr; SIM_unit_type_t u; SV_KIM_degof_direction_t dir; SIM_axis_rot_dir_type_t mode; char n[] = "NOPE", x[] = "X", buf[64], names[ZY_SIM_MAX_AXES * ZY_SIM_NAME_SIZE]; char* l = const_cast<char*>(long_string()); (void)b; (void)i; (void)v; (void)dp; (void)u; (void)dir; (void)mode; (void)n; (void)x; (void)buf; (void)names; (void)l; (void)v4; (void)m9; (void)z9;
               int r = s.bad([&](void* e) { return ZY_SIM_end_of_simulation(e); });
               return r;),
    ZY_HOSTILE(ZY_SIM_update, "engines and arguments", Want::NonZero, hostile::Sim s; bool b = false; int i = 0; double v = 0, v4[4] = {0, 0, 0, 1}, m9[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, z9[9] = {}, *dp = nullptr; SIM_unit_type_t u; SV_KIM_degof_direction_t dir; SIM_axis_rot_dir_type_t mode; char n[] = "NOPE", x[] = "X", buf[64], names[ZY_SIM_MAX_AXES * ZY_SIM_NAME_SIZE]; char* l = const_cast<char*>(long_string()); (void)b; (void)i; (void)v; (void)dp; (void)u; (void)dir; (void)mode; (void)n; (void)x; (void)buf; (void)names; (void)l; (void)v4; (void)m9; (void)z9;
               int r = s.bad([&](void* e) { return ZY_SIM_update(e, nullptr); });
               return r;),
    ZY_HOSTILE(ZY_SIM_step, "engines and arguments", Want::NonZero, hostile::Sim s; bool b = false; int i = 0; double v = 0, v4[4] = {0, 0, 0, 1}, m9[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, z9[9] = {}, *dp = nullptr; SIM_unit_type_t u; SV_KIM_degof_direction_t dir; SIM_axis_rot_dir_type_t mode; char n[] = "NOPE", x[] = "X", buf[64], names[ZY_SIM_MAX_AXES * ZY_SIM_NAME_SIZE]; char* l = const_cast<char*>(long_string()); (void)b; (void)i; (void)v; (void)dp; (void)u; (void)dir; (void)mode; (void)n; (void)x; (void)buf; (void)names; (void)l; (void)v4; (void)m9; (void)z9;
               int r = s.bad([&](void* e) { return ZY_SIM_step(e, "s"); });
               return r;),
    ZY_HOSTILE(ZY_SIM_delay, "engines and arguments", Want::NonZero, hostile::Sim s; bool b = false; int i = 0; double v = 0, v4[4] = {0, 0, 0, 1}, m9[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, z9[9] = {}, *dp = nullptr; SIM_unit_type_t u; SV_KIM_degof_direction_t dir; SIM_axis_rot_dir_type_t mode; char n[] = "NOPE", x[] = "X", buf[64], names[ZY_SIM_MAX_AXES * ZY_SIM_NAME_SIZE]; char* l = const_cast<char*>(long_string()); (void)b; (void)i; (void)v; (void)dp; (void)u; (void)dir; (void)mode; (void)n; (void)x; (void)buf; (void)names; (void)l; (void)v4; (void)m9; (void)z9;
               int r = s.bad([&](void* e) { return ZY_SIM_delay(e, "d", 1.0); });
               return r & all_nonzero({ZY_SIM_delay(s.engine, nullptr, 1.0), ZY_SIM_delay(s.engine, "d", 0.0), ZY_SIM_delay(s.engine, "d", NAN)});),
    ZY_HOSTILE(ZY_SIM_set_immediate_update, "engines and arguments", Want::NonZero, hostile::Sim s; bool b = false; int i = 0; double v = 0, v4[4] = {0, 0, 0, 1}, m9[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, z9[9] = {}, *dp = nullptr; SIM_unit_type_t u; SV_KIM_degof_direction_t dir; SIM_axis_rot_dir_type_t mode; char n[] = "NOPE", x[] = "X", buf[64], names[ZY_SIM_MAX_AXES * ZY_SIM_NAME_SIZE]; char* l = const_cast<char*>(long_string()); (void)b; (void)i; (void)v; (void)dp; (void)u; (void)dir; (void)mode; (void)n; (void)x; (void)buf; (void)names; (void)l; (void)v4; (void)m9; (void)z9;
               int r = s.bad([&](void* e) { return ZY_SIM_set_immediate_update(e, true); });
               return r;),
    ZY_HOSTILE(ZY_SIM_ask_immediate_update, "engines and arguments", Want::NonZero, hostile::Sim s; bool b = false; int i = 0; double v = 0, v4[4] = {0, 0, 0, 1}, m9[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, z9[9] = {}, *dp = nullptr; SIM_unit_type_t u; SV_KIM_degof_direction_t dir; SIM_axis_rot_dir_type_t mode; char n[] = "NOPE", x[] = "X", buf[64], names[ZY_SIM_MAX_AXES * ZY_SIM_NAME_SIZE]; char* l = const_cast<char*>(long_string()); (void)b; (void)i; (void)v; (void)dp; (void)u; (void)dir; (void)mode; (void)n; (void)x; (void)buf; (void)names; (void)l; (void)v4; (void)m9; (void)z9;
               int r = s.bad([&](void* e) { return ZY_SIM_ask_immediate_update(e, &b); });
               return r & all_nonzero({ZY_SIM_ask_immediate_update(s.engine, nullptr)});),
    ZY_HOSTILE(ZY_SIM_mtd_init, "engines and arguments", Want::NonZero, hostile::Sim s; bool b = false; int i = 0; double v = 0, v4[4] = {0, 0, 0, 1}, m9[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, z9[9] = {}, *dp = nullptr; SIM_unit_type_t u; SV_KIM_degof_direction_t dir; SIM_axis_rot_dir_type_t mode; char n[] = "NOPE", x[] = "X", buf[64], names[ZY_SIM_MAX_AXES * ZY_SIM_NAME_SIZE]; char* l = const_cast<char*>(long_string()); (void)b; (void)i; (void)v; (void)dp; (void)u; (void)dir; (void)mode; (void)n; (void)x; (void)buf; (void)names; (void)l; (void)v4; (void)m9; (void)z9;
               int r = s.bad([&](void* e) { return ZY_SIM_mtd_init(e); });
               return r;),
    ZY_HOSTILE(ZY_SIM_mtd_reset, "engines and arguments", Want::NonZero, hostile::Sim s; bool b = false; int i = 0; double v = 0, v4[4] = {0, 0, 0, 1}, m9[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, z9[9] = {}, *dp = nullptr; SIM_unit_type_t u; SV_KIM_degof_direction_t dir; SIM_axis_rot_dir_type_t mode; char n[] = "NOPE", x[] = "X", buf[64], names[ZY_SIM_MAX_AXES * ZY_SIM_NAME_SIZE]; char* l = const_cast<char*>(long_string()); (void)b; (void)i; (void)v; (void)dp; (void)u; (void)dir; (void)mode; (void)n; (void)x; (void)buf; (void)names; (void)l; (void)v4; (void)m9; (void)z9;
               int r = s.bad([&](void* e) { return ZY_SIM_mtd_reset(e); });
               return r;),
    ZY_HOSTILE(ZY_SIM_set_mtd_units, "engines and arguments", Want::NonZero, hostile::Sim s; bool b = false; int i = 0; double v = 0, v4[4] = {0, 0, 0, 1}, m9[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, z9[9] = {}, *dp = nullptr; SIM_unit_type_t u; SV_KIM_degof_direction_t dir; SIM_axis_rot_dir_type_t mode; char n[] = "NOPE", x[] = "X", buf[64], names[ZY_SIM_MAX_AXES * ZY_SIM_NAME_SIZE]; char* l = const_cast<char*>(long_string()); (void)b; (void)i; (void)v; (void)dp; (void)u; (void)dir; (void)mode; (void)n; (void)x; (void)buf; (void)names; (void)l; (void)v4; (void)m9; (void)z9;
               int r = s.bad([&](void* e) { return ZY_SIM_set_mtd_units(e, ZY_SIM_UNIT_MM); });
               return r & all_nonzero({ZY_SIM_set_mtd_units(s.engine, static_cast<SIM_unit_type_t>(-7))});),
    ZY_HOSTILE(ZY_SIM_ask_mtd_units, "engines and arguments", Want::NonZero, hostile::Sim s; bool b = false; int i = 0; double v = 0, v4[4] = {0, 0, 0, 1}, m9[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, z9[9] = {}, *dp = nullptr; SIM_unit_type_t u; SV_KIM_degof_direction_t dir; SIM_axis_rot_dir_type_t mode; char n[] = "NOPE", x[] = "X", buf[64], names[ZY_SIM_MAX_AXES * ZY_SIM_NAME_SIZE]; char* l = const_cast<char*>(long_string()); (void)b; (void)i; (void)v; (void)dp; (void)u; (void)dir; (void)mode; (void)n; (void)x; (void)buf; (void)names; (void)l; (void)v4; (void)m9; (void)z9;
               int r = s.bad([&](void* e) { return ZY_SIM_ask_mtd_units(e, &u); });
               return r & all_nonzero({ZY_SIM_ask_mtd_units(s.engine, nullptr)});),
    ZY_HOSTILE(ZY_SIM_ask_cording_tol, "engines and arguments", Want::NonZero, hostile::Sim s; bool b = false; int i = 0; double v = 0, v4[4] = {0, 0, 0, 1}, m9[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, z9[9] = {}, *dp = nullptr; SIM_unit_type_t u; SV_KIM_degof_direction_t dir; SIM_axis_rot_dir_type_t mode; char n[] = "NOPE", x[] = "X", buf[64], names[ZY_SIM_MAX_AXES * ZY_SIM_NAME_SIZE]; char* l = const_cast<char*>(long_string()); (void)b; (void)i; (void)v; (void)dp; (void)u; (void)dir; (void)mode; (void)n; (void)x; (void)buf; (void)names; (void)l; (void)v4; (void)m9; (void)z9;
               int r = s.bad([&](void* e) { return ZY_SIM_ask_cording_tol(e, &v); });
               return r & all_nonzero({ZY_SIM_ask_cording_tol(s.engine, nullptr)});),
    ZY_HOSTILE(ZY_SIM_convert_nurbs_to_position_data, "engines and arguments", Want::NonZero, hostile::Sim s; bool b = false; int i = 0; double v = 0, v4[4] = {0, 0, 0, 1}, m9[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, z9[9] = {}, *dp = nullptr; SIM_unit_type_t u; SV_KIM_degof_direction_t dir; SIM_axis_rot_dir_type_t mode; char n[] = "NOPE", x[] = "X", buf[64], names[ZY_SIM_MAX_AXES * ZY_SIM_NAME_SIZE]; char* l = const_cast<char*>(long_string()); (void)b; (void)i; (void)v; (void)dp; (void)u; (void)dir; (void)mode; (void)n; (void)x; (void)buf; (void)names; (void)l; (void)v4; (void)m9; (void)z9;
               int r = s.bad([&](void* e) { return ZY_SIM_convert_nurbs_to_position_data(e, 1, 2, 4, v4, v4, &i, &dp); });
               return r & all_nonzero({ZY_SIM_convert_nurbs_to_position_data(s.engine, 1, 2, 4, nullptr, v4, &i, &dp), ZY_SIM_convert_nurbs_to_position_data(s.engine, 1, 2, 4, v4, nullptr, &i, &dp), ZY_SIM_convert_nurbs_to_position_data(s.engine, 1, 2, 4, v4, v4, nullptr, &dp), ZY_SIM_convert_nurbs_to_position_data(s.engine, INT_MAX, INT_MAX, INT_MIN, v4, v4, &i, &dp), ZY_SIM_convert_nurbs_to_position_data(s.engine, 1, 2, 4, v4, v4, &i, nullptr)});),
    ZY_HOSTILE(ZY_SIM_mount_kim_comp, "engines and arguments", Want::NonZero, hostile::Sim s; bool b = false; int i = 0; double v = 0, v4[4] = {0, 0, 0, 1}, m9[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, z9[9] = {}, *dp = nullptr; SIM_unit_type_t u; SV_KIM_degof_direction_t dir; SIM_axis_rot_dir_type_t mode; char n[] = "NOPE", x[] = "X", buf[64], names[ZY_SIM_MAX_AXES * ZY_SIM_NAME_SIZE]; char* l = const_cast<char*>(long_string()); (void)b; (void)i; (void)v; (void)dp; (void)u; (void)dir; (void)mode; (void)n; (void)x; (void)buf; (void)names; (void)l; (void)v4; (void)m9; (void)z9;
               int r = s.bad([&](void* e) { return ZY_SIM_mount_kim_comp(e, n, n, n, n, 0); });
               return r & all_nonzero({ZY_SIM_mount_kim_comp(s.engine, nullptr, n, n, n, 0), ZY_SIM_mount_kim_comp(s.engine, n, n, n, nullptr, 0), ZY_SIM_mount_kim_comp(s.engine, n, n, n, n, -1), ZY_SIM_mount_kim_comp(s.engine, l, l, l, l, 0)});),
    ZY_HOSTILE(ZY_SIM_unmount_kim_comp, "engines and arguments", Want::NonZero, hostile::Sim s; bool b = false; int i = 0; double v = 0, v4[4] = {0, 0, 0, 1}, m9[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, z9[9] = {}, *dp = nullptr; SIM_unit_type_t u; SV_KIM_degof_direction_t dir; SIM_axis_rot_dir_type_t mode; char n[] = "NOPE", x[] = "X", buf[64], names[ZY_SIM_MAX_AXES * ZY_SIM_NAME_SIZE]; char* l = const_cast<char*>(long_string()); (void)b; (void)i; (void)v; (void)dp; (void)u; (void)dir; (void)mode; (void)n; (void)x; (void)buf; (void)names; (void)l; (void)v4; (void)m9; (void)z9;
               int r = s.bad([&](void* e) { return ZY_SIM_unmount_kim_comp(e, n, 0); });
               return r & all_nonzero({ZY_SIM_unmount_kim_comp(s.engine, nullptr, 0), ZY_SIM_unmount_kim_comp(s.engine, l, 0)});),
    ZY_HOSTILE(ZY_SIM_find_comp_by_name, "engines and arguments", Want::NonZero, hostile::Sim s; bool b = false; int i = 0; double v = 0, v4[4] = {0, 0, 0, 1}, m9[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, z9[9] = {}, *dp = nullptr; SIM_unit_type_t u; SV_KIM_degof_direction_t dir; SIM_axis_rot_dir_type_t mode; char n[] = "NOPE", x[] = "X", buf[64], names[ZY_SIM_MAX_AXES * ZY_SIM_NAME_SIZE]; char* l = const_cast<char*>(long_string()); (void)b; (void)i; (void)v; (void)dp; (void)u; (void)dir; (void)mode; (void)n; (void)x; (void)buf; (void)names; (void)l; (void)v4; (void)m9; (void)z9;
               int r = s.bad([&](void* e) { return ZY_SIM_find_comp_by_name(e, n, n, &b); });
               return r & all_nonzero({ZY_SIM_find_comp_by_name(s.engine, nullptr, n, &b), ZY_SIM_find_comp_by_name(s.engine, n, nullptr, &b), ZY_SIM_find_comp_by_name(s.engine, n, n, nullptr)});),
    ZY_HOSTILE(ZY_SIM_ask_kim_comp_name_by_id, "engines and arguments", Want::NonZero, hostile::Sim s; bool b = false; int i = 0; double v = 0, v4[4] = {0, 0, 0, 1}, m9[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, z9[9] = {}, *dp = nullptr; SIM_unit_type_t u; SV_KIM_degof_direction_t dir; SIM_axis_rot_dir_type_t mode; char n[] = "NOPE", x[] = "X", buf[64], names[ZY_SIM_MAX_AXES * ZY_SIM_NAME_SIZE]; char* l = const_cast<char*>(long_string()); (void)b; (void)i; (void)v; (void)dp; (void)u; (void)dir; (void)mode; (void)n; (void)x; (void)buf; (void)names; (void)l; (void)v4; (void)m9; (void)z9;
               int r = s.bad([&](void* e) { return ZY_SIM_ask_kim_comp_name_by_id(e, 0, buf, buf); });
               return r & all_nonzero({ZY_SIM_ask_kim_comp_name_by_id(s.engine, 0, nullptr, buf), ZY_SIM_ask_kim_comp_name_by_id(s.engine, 0, buf, nullptr), ZY_SIM_ask_kim_comp_name_by_id(s.engine, INT_MIN, buf, buf)});),
    ZY_HOSTILE(ZY_SIM_ask_comp_from_dof, "engines and arguments", Want::NonZero, hostile::Sim s; bool b = false; int i = 0; double v = 0, v4[4] = {0, 0, 0, 1}, m9[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, z9[9] = {}, *dp = nullptr; SIM_unit_type_t u; SV_KIM_degof_direction_t dir; SIM_axis_rot_dir_type_t mode; char n[] = "NOPE", x[] = "X", buf[64], names[ZY_SIM_MAX_AXES * ZY_SIM_NAME_SIZE]; char* l = const_cast<char*>(long_string()); (void)b; (void)i; (void)v; (void)dp; (void)u; (void)dir; (void)mode; (void)n; (void)x; (void)buf; (void)names; (void)l; (void)v4; (void)m9; (void)z9;
               int r = s.bad([&](void* e) { return ZY_SIM_ask_comp_from_dof(e, n, buf); });
               return r & all_nonzero({ZY_SIM_ask_comp_from_dof(s.engine, nullptr, buf), ZY_SIM_ask_comp_from_dof(s.engine, x, nullptr), ZY_SIM_ask_comp_from_dof(s.engine, l, buf)});),
    ZY_HOSTILE(ZY_SIM_create_junction, "engines and arguments", Want::NonZero, hostile::Sim s; bool b = false; int i = 0; double v = 0, v4[4] = {0, 0, 0, 1}, m9[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, z9[9] = {}, *dp = nullptr; SIM_unit_type_t u; SV_KIM_degof_direction_t dir; SIM_axis_rot_dir_type_t mode; char n[] = "NOPE", x[] = "X", buf[64], names[ZY_SIM_MAX_AXES * ZY_SIM_NAME_SIZE]; char* l = const_cast<char*>(long_string()); (void)b; (void)i; (void)v; (void)dp; (void)u; (void)dir; (void)mode; (void)n; (void)x; (void)buf; (void)names; (void)l; (void)v4; (void)m9; (void)z9;
               int r = s.bad([&](void* e) { return ZY_SIM_create_junction(e, "J", "B", v4, m9); });
               return r & all_nonzero({ZY_SIM_create_junction(s.engine, nullptr, "B", v4, m9), ZY_SIM_create_junction(s.engine, "J", nullptr, v4, m9), ZY_SIM_create_junction(s.engine, "J", "B", nullptr, m9), ZY_SIM_create_junction(s.engine, "J", "B", v4, nullptr), ZY_SIM_create_junction(s.engine, l, "B", v4, m9), ZY_SIM_create_junction(s.engine, "J", "B", v4, z9)});),
    ZY_HOSTILE(ZY_SIM_delete_junction, "engines and arguments", Want::NonZero, hostile::Sim s; bool b = false; int i = 0; double v = 0, v4[4] = {0, 0, 0, 1}, m9[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, z9[9] = {}, *dp = nullptr; SIM_unit_type_t u; SV_KIM_degof_direction_t dir; SIM_axis_rot_dir_type_t mode; char n[] = "NOPE", x[] = "X", buf[64], names[ZY_SIM_MAX_AXES * ZY_SIM_NAME_SIZE]; char* l = const_cast<char*>(long_string()); (void)b; (void)i; (void)v; (void)dp; (void)u; (void)dir; (void)mode; (void)n; (void)x; (void)buf; (void)names; (void)l; (void)v4; (void)m9; (void)z9;
               int r = s.bad([&](void* e) { return ZY_SIM_delete_junction(e, "J"); });
               return r & all_nonzero({ZY_SIM_delete_junction(s.engine, nullptr), ZY_SIM_delete_junction(s.engine, "T"), ZY_SIM_delete_junction(s.engine, l)});),
    ZY_HOSTILE(ZY_SIM_ask_is_junction_exist, "engines and arguments", Want::NonZero, hostile::Sim s; bool b = false; int i = 0; double v = 0, v4[4] = {0, 0, 0, 1}, m9[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, z9[9] = {}, *dp = nullptr; SIM_unit_type_t u; SV_KIM_degof_direction_t dir; SIM_axis_rot_dir_type_t mode; char n[] = "NOPE", x[] = "X", buf[64], names[ZY_SIM_MAX_AXES * ZY_SIM_NAME_SIZE]; char* l = const_cast<char*>(long_string()); (void)b; (void)i; (void)v; (void)dp; (void)u; (void)dir; (void)mode; (void)n; (void)x; (void)buf; (void)names; (void)l; (void)v4; (void)m9; (void)z9;
               int r = s.bad([&](void* e) { return ZY_SIM_ask_is_junction_exist(e, "T", &b); });
               return r & all_nonzero({ZY_SIM_ask_is_junction_exist(s.engine, nullptr, &b), ZY_SIM_ask_is_junction_exist(s.engine, "T", nullptr)});),
    ZY_HOSTILE(ZY_SIM_ask_is_junction_dependent, "engines and arguments", Want::NonZero, hostile::Sim s; bool b = false; int i = 0; double v = 0, v4[4] = {0, 0, 0, 1}, m9[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, z9[9] = {}, *dp = nullptr; SIM_unit_type_t u; SV_KIM_degof_direction_t dir; SIM_axis_rot_dir_type_t mode; char n[] = "NOPE", x[] = "X", buf[64], names[ZY_SIM_MAX_AXES * ZY_SIM_NAME_SIZE]; char* l = const_cast<char*>(long_string()); (void)b; (void)i; (void)v; (void)dp; (void)u; (void)dir; (void)mode; (void)n; (void)x; (void)buf; (void)names; (void)l; (void)v4; (void)m9; (void)z9;
               int r = s.bad([&](void* e) { return ZY_SIM_ask_is_junction_dependent(e, "T", "S", buf); });
               return r & all_nonzero({ZY_SIM_ask_is_junction_dependent(s.engine, nullptr, "S", buf), ZY_SIM_ask_is_junction_dependent(s.engine, "T", nullptr, buf), ZY_SIM_ask_is_junction_dependent(s.engine, "T", "S", nullptr), ZY_SIM_ask_is_junction_dependent(s.engine, l, "S", buf)});),
    ZY_HOSTILE(ZY_SIM_set_current_zcs_junction, "engines and arguments", Want::NonZero, hostile::Sim s; bool b = false; int i = 0; double v = 0, v4[4] = {0, 0, 0, 1}, m9[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, z9[9] = {}, *dp = nullptr; SIM_unit_type_t u; SV_KIM_degof_direction_t dir; SIM_axis_rot_dir_type_t mode; char n[] = "NOPE", x[] = "X", buf[64], names[ZY_SIM_MAX_AXES * ZY_SIM_NAME_SIZE]; char* l = const_cast<char*>(long_string()); (void)b; (void)i; (void)v; (void)dp; (void)u; (void)dir; (void)mode; (void)n; (void)x; (void)buf; (void)names; (void)l; (void)v4; (void)m9; (void)z9;
               int r = s.bad([&](void* e) { return ZY_SIM_set_current_zcs_junction(e, n); });
               return r & all_nonzero({ZY_SIM_set_current_zcs_junction(s.engine, nullptr), ZY_SIM_set_current_zcs_junction(s.engine, l)});),
    ZY_HOSTILE(ZY_SIM_ask_mtcs_junction, "engines and arguments", Want::NonZero, hostile::Sim s; bool b = false; int i = 0; double v = 0, v4[4] = {0, 0, 0, 1}, m9[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, z9[9] = {}, *dp = nullptr; SIM_unit_type_t u; SV_KIM_degof_direction_t dir; SIM_axis_rot_dir_type_t mode; char n[] = "NOPE", x[] = "X", buf[64], names[ZY_SIM_MAX_AXES * ZY_SIM_NAME_SIZE]; char* l = const_cast<char*>(long_string()); (void)b; (void)i; (void)v; (void)dp; (void)u; (void)dir; (void)mode; (void)n; (void)x; (void)buf; (void)names; (void)l; (void)v4; (void)m9; (void)z9;
               int r = s.bad([&](void* e) { return ZY_SIM_ask_mtcs_junction(e, buf); });
               return r & all_nonzero({ZY_SIM_ask_mtcs_junction(s.engine, nullptr)});),
    ZY_HOSTILE(ZY_SIM_ask_junction_xform, "engines and arguments", Want::NonZero, hostile::Sim s; bool b = false; int i = 0; double v = 0, v4[4] = {0, 0, 0, 1}, m9[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, z9[9] = {}, *dp = nullptr; SIM_unit_type_t u; SV_KIM_degof_direction_t dir; SIM_axis_rot_dir_type_t mode; char n[] = "NOPE", x[] = "X", buf[64], names[ZY_SIM_MAX_AXES * ZY_SIM_NAME_SIZE]; char* l = const_cast<char*>(long_string()); (void)b; (void)i; (void)v; (void)dp; (void)u; (void)dir; (void)mode; (void)n; (void)x; (void)buf; (void)names; (void)l; (void)v4; (void)m9; (void)z9;
               int r = s.bad([&](void* e) { return ZY_SIM_ask_junction_xform(e, "T", v4, m9, v4, m9); });
               return r & all_nonzero({ZY_SIM_ask_junction_xform(s.engine, nullptr, v4, m9, v4, m9), ZY_SIM_ask_junction_xform(s.engine, "T", nullptr, m9, v4, m9), ZY_SIM_ask_junction_xform(s.engine, "T", v4, m9, v4, nullptr), ZY_SIM_ask_junction_xform(s.engine, l, v4, m9, v4, m9)});),
    ZY_HOSTILE(ZY_SIM_ask_init_junction_xform, "engines and arguments", Want::NonZero, hostile::Sim s; bool b = false; int i = 0; double v = 0, v4[4] = {0, 0, 0, 1}, m9[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, z9[9] = {}, *dp = nullptr; SIM_unit_type_t u; SV_KIM_degof_direction_t dir; SIM_axis_rot_dir_type_t mode; char n[] = "NOPE", x[] = "X", buf[64], names[ZY_SIM_MAX_AXES * ZY_SIM_NAME_SIZE]; char* l = const_cast<char*>(long_string()); (void)b; (void)i; (void)v; (void)dp; (void)u; (void)dir; (void)mode; (void)n; (void)x; (void)buf; (void)names; (void)l; (void)v4; (void)m9; (void)z9;
               int r = s.bad([&](void* e) { return ZY_SIM_ask_init_junction_xform(e, "T", v4, m9, v4, m9); });
               return r & all_nonzero({ZY_SIM_ask_init_junction_xform(s.engine, nullptr, v4, m9, v4, m9), ZY_SIM_ask_init_junction_xform(s.engine, "T", v4, nullptr, v4, m9), ZY_SIM_ask_init_junction_xform(s.engine, l, v4, m9, v4, m9)});),
    ZY_HOSTILE(ZY_SIM_transform_offset_acs_to_mtcs, "engines and arguments", Want::NonZero, hostile::Sim s; bool b = false; int i = 0; double v = 0, v4[4] = {0, 0, 0, 1}, m9[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, z9[9] = {}, *dp = nullptr; SIM_unit_type_t u; SV_KIM_degof_direction_t dir; SIM_axis_rot_dir_type_t mode; char n[] = "NOPE", x[] = "X", buf[64], names[ZY_SIM_MAX_AXES * ZY_SIM_NAME_SIZE]; char* l = const_cast<char*>(long_string()); (void)b; (void)i; (void)v; (void)dp; (void)u; (void)dir; (void)mode; (void)n; (void)x; (void)buf; (void)names; (void)l; (void)v4; (void)m9; (void)z9;
               int r = s.bad([&](void* e) { return ZY_SIM_transform_offset_acs_to_mtcs(e, v4, &v, &v, &v); });
               return r & all_nonzero({ZY_SIM_transform_offset_acs_to_mtcs(s.engine, nullptr, &v, &v, &v), ZY_SIM_transform_offset_acs_to_mtcs(s.engine, v4, nullptr, &v, &v), ZY_SIM_transform_offset_acs_to_mtcs(s.engine, v4, &v, &v, nullptr)});),
    ZY_HOSTILE(ZY_SIM_transform_matrix_acs_to_mtcs, "engines and arguments", Want::NonZero, hostile::Sim s; bool b = false; int i = 0; double v = 0, v4[4] = {0, 0, 0, 1}, m9[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, z9[9] = {}, *dp = nullptr; SIM_unit_type_t u; SV_KIM_degof_direction_t dir; SIM_axis_rot_dir_type_t mode; char n[] = "NOPE", x[] = "X", buf[64], names[ZY_SIM_MAX_AXES * ZY_SIM_NAME_SIZE]; char* l = const_cast<char*>(long_string()); (void)b; (void)i; (void)v; (void)dp; (void)u; (void)dir; (void)mode; (void)n; (void)x; (void)buf; (void)names; (void)l; (void)v4; (void)m9; (void)z9;
               int r = s.bad([&](void* e) { return ZY_SIM_transform_matrix_acs_to_mtcs(e, m9, m9); });
               return r & all_nonzero({ZY_SIM_transform_matrix_acs_to_mtcs(s.engine, nullptr, m9), ZY_SIM_transform_matrix_acs_to_mtcs(s.engine, m9, nullptr)});),
    ZY_HOSTILE(ZY_SIM_move_linear_axis, "engines and arguments", Want::NonZero, hostile::Sim s; bool b = false; int i = 0; double v = 0, v4[4] = {0, 0, 0, 1}, m9[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, z9[9] = {}, *dp = nullptr; SIM_unit_type_t u; SV_KIM_degof_direction_t dir; SIM_axis_rot_dir_type_t mode; char n[] = "NOPE", x[] = "X", buf[64], names[ZY_SIM_MAX_AXES * ZY_SIM_NAME_SIZE]; char* l = const_cast<char*>(long_string()); (void)b; (void)i; (void)v; (void)dp; (void)u; (void)dir; (void)mode; (void)n; (void)x; (void)buf; (void)names; (void)l; (void)v4; (void)m9; (void)z9;
               int r = s.bad([&](void* e) { return ZY_SIM_move_linear_axis(e, x, 1, 0); });
               return r & all_nonzero({ZY_SIM_move_linear_axis(s.engine, nullptr, 1, 0), ZY_SIM_move_linear_axis(s.engine, x, 1, -0.5), ZY_SIM_move_linear_axis(s.engine, x, 1, NAN), ZY_SIM_move_linear_axis(s.engine, x, 1e300, 0), ZY_SIM_move_linear_axis(s.engine, x, NAN, 0), ZY_SIM_move_linear_axis(s.engine, l, 1, 0)});),
    ZY_HOSTILE(ZY_SIM_move_rotary_axis, "engines and arguments", Want::NonZero, hostile::Sim s; bool b = false; int i = 0; double v = 0, v4[4] = {0, 0, 0, 1}, m9[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, z9[9] = {}, *dp = nullptr; SIM_unit_type_t u; SV_KIM_degof_direction_t dir; SIM_axis_rot_dir_type_t mode; char n[] = "NOPE", x[] = "X", buf[64], names[ZY_SIM_MAX_AXES * ZY_SIM_NAME_SIZE]; char* l = const_cast<char*>(long_string()); (void)b; (void)i; (void)v; (void)dp; (void)u; (void)dir; (void)mode; (void)n; (void)x; (void)buf; (void)names; (void)l; (void)v4; (void)m9; (void)z9;
               int r = s.bad([&](void* e) { return ZY_SIM_move_rotary_axis(e, x, 1, 0); });
               return r & all_nonzero({ZY_SIM_move_rotary_axis(s.engine, nullptr, 1, 0), ZY_SIM_move_rotary_axis(s.engine, x, 1, -0.5), ZY_SIM_move_rotary_axis(s.engine, x, 1, 0)});),
    ZY_HOSTILE(ZY_SIM_ask_axis_position, "engines and arguments", Want::NonZero, hostile::Sim s; bool b = false; int i = 0; double v = 0, v4[4] = {0, 0, 0, 1}, m9[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, z9[9] = {}, *dp = nullptr; SIM_unit_type_t u; SV_KIM_degof_direction_t dir; SIM_axis_rot_dir_type_t mode; char n[] = "NOPE", x[] = "X", buf[64], names[ZY_SIM_MAX_AXES * ZY_SIM_NAME_SIZE]; char* l = const_cast<char*>(long_string()); (void)b; (void)i; (void)v; (void)dp; (void)u; (void)dir; (void)mode; (void)n; (void)x; (void)buf; (void)names; (void)l; (void)v4; (void)m9; (void)z9;
               int r = s.bad([&](void* e) { return ZY_SIM_ask_axis_position(e, "X", &v); });
               return r & all_nonzero({ZY_SIM_ask_axis_position(s.engine, nullptr, &v), ZY_SIM_ask_axis_position(s.engine, "X", nullptr), ZY_SIM_ask_axis_position(s.engine, l, &v)});),
    ZY_HOSTILE(ZY_SIM_ask_axis_limits, "engines and arguments", Want::NonZero, hostile::Sim s; bool b = false; int i = 0; double v = 0, v4[4] = {0, 0, 0, 1}, m9[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, z9[9] = {}, *dp = nullptr; SIM_unit_type_t u; SV_KIM_degof_direction_t dir; SIM_axis_rot_dir_type_t mode; char n[] = "NOPE", x[] = "X", buf[64], names[ZY_SIM_MAX_AXES * ZY_SIM_NAME_SIZE]; char* l = const_cast<char*>(long_string()); (void)b; (void)i; (void)v; (void)dp; (void)u; (void)dir; (void)mode; (void)n; (void)x; (void)buf; (void)names; (void)l; (void)v4; (void)m9; (void)z9;
               int r = s.bad([&](void* e) { return ZY_SIM_ask_axis_limits(e, "X", &v, &v); });
               return r & all_nonzero({ZY_SIM_ask_axis_limits(s.engine, nullptr, &v, &v), ZY_SIM_ask_axis_limits(s.engine, "X", &v, nullptr)});),
    ZY_HOSTILE(ZY_SIM_ask_axis_dof_junction, "engines and arguments", Want::NonZero, hostile::Sim s; bool b = false; int i = 0; double v = 0, v4[4] = {0, 0, 0, 1}, m9[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, z9[9] = {}, *dp = nullptr; SIM_unit_type_t u; SV_KIM_degof_direction_t dir; SIM_axis_rot_dir_type_t mode; char n[] = "NOPE", x[] = "X", buf[64], names[ZY_SIM_MAX_AXES * ZY_SIM_NAME_SIZE]; char* l = const_cast<char*>(long_string()); (void)b; (void)i; (void)v; (void)dp; (void)u; (void)dir; (void)mode; (void)n; (void)x; (void)buf; (void)names; (void)l; (void)v4; (void)m9; (void)z9;
               int r = s.bad([&](void* e) { return ZY_SIM_ask_axis_dof_junction(e, "X", buf, &dir); });
               return r & all_nonzero({ZY_SIM_ask_axis_dof_junction(s.engine, nullptr, buf, &dir), ZY_SIM_ask_axis_dof_junction(s.engine, "X", nullptr, &dir), ZY_SIM_ask_axis_dof_junction(s.engine, "X", buf, nullptr)});),
    ZY_HOSTILE(ZY_SIM_set_axis_rotary_dir_mode, "engines and arguments", Want::NonZero, hostile::Sim s; bool b = false; int i = 0; double v = 0, v4[4] = {0, 0, 0, 1}, m9[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, z9[9] = {}, *dp = nullptr; SIM_unit_type_t u; SV_KIM_degof_direction_t dir; SIM_axis_rot_dir_type_t mode; char n[] = "NOPE", x[] = "X", buf[64], names[ZY_SIM_MAX_AXES * ZY_SIM_NAME_SIZE]; char* l = const_cast<char*>(long_string()); (void)b; (void)i; (void)v; (void)dp; (void)u; (void)dir; (void)mode; (void)n; (void)x; (void)buf; (void)names; (void)l; (void)v4; (void)m9; (void)z9;
               int r = s.bad([&](void* e) { return ZY_SIM_set_axis_rotary_dir_mode(e, "X", ZY_SIM_AXIS_ROT_DIR_SHORTEST); });
               return r & all_nonzero({ZY_SIM_set_axis_rotary_dir_mode(s.engine, nullptr, ZY_SIM_AXIS_ROT_DIR_SHORTEST), ZY_SIM_set_axis_rotary_dir_mode(s.engine, "X", static_cast<SIM_axis_rot_dir_type_t>(99))});),
    ZY_HOSTILE(ZY_SIM_ask_axis_rotary_dir_mode, "engines and arguments", Want::NonZero, hostile::Sim s; bool b = false; int i = 0; double v = 0, v4[4] = {0, 0, 0, 1}, m9[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, z9[9] = {}, *dp = nullptr; SIM_unit_type_t u; SV_KIM_degof_direction_t dir; SIM_axis_rot_dir_type_t mode; char n[] = "NOPE", x[] = "X", buf[64], names[ZY_SIM_MAX_AXES * ZY_SIM_NAME_SIZE]; char* l = const_cast<char*>(long_string()); (void)b; (void)i; (void)v; (void)dp; (void)u; (void)dir; (void)mode; (void)n; (void)x; (void)buf; (void)names; (void)l; (void)v4; (void)m9; (void)z9;
               int r = s.bad([&](void* e) { return ZY_SIM_ask_axis_rotary_dir_mode(e, "X", &mode); });
               return r & all_nonzero({ZY_SIM_ask_axis_rotary_dir_mode(s.engine, nullptr, &mode), ZY_SIM_ask_axis_rotary_dir_mode(s.engine, "X", nullptr)});),
    ZY_HOSTILE(ZY_SIM_set_axis_allow_reversal, "engines and arguments", Want::NonZero, hostile::Sim s; bool b = false; int i = 0; double v = 0, v4[4] = {0, 0, 0, 1}, m9[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, z9[9] = {}, *dp = nullptr; SIM_unit_type_t u; SV_KIM_degof_direction_t dir; SIM_axis_rot_dir_type_t mode; char n[] = "NOPE", x[] = "X", buf[64], names[ZY_SIM_MAX_AXES * ZY_SIM_NAME_SIZE]; char* l = const_cast<char*>(long_string()); (void)b; (void)i; (void)v; (void)dp; (void)u; (void)dir; (void)mode; (void)n; (void)x; (void)buf; (void)names; (void)l; (void)v4; (void)m9; (void)z9;
               int r = s.bad([&](void* e) { return ZY_SIM_set_axis_allow_reversal(e, "X", true); });
               return r & all_nonzero({ZY_SIM_set_axis_allow_reversal(s.engine, nullptr, true), ZY_SIM_set_axis_allow_reversal(s.engine, l, true)});),
    ZY_HOSTILE(ZY_SIM_ask_axis_is_reversal_allowed, "engines and arguments", Want::NonZero, hostile::Sim s; bool b = false; int i = 0; double v = 0, v4[4] = {0, 0, 0, 1}, m9[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, z9[9] = {}, *dp = nullptr; SIM_unit_type_t u; SV_KIM_degof_direction_t dir; SIM_axis_rot_dir_type_t mode; char n[] = "NOPE", x[] = "X", buf[64], names[ZY_SIM_MAX_AXES * ZY_SIM_NAME_SIZE]; char* l = const_cast<char*>(long_string()); (void)b; (void)i; (void)v; (void)dp; (void)u; (void)dir; (void)mode; (void)n; (void)x; (void)buf; (void)names; (void)l; (void)v4; (void)m9; (void)z9;
               int r = s.bad([&](void* e) { return ZY_SIM_ask_axis_is_reversal_allowed(e, "X", &b); });
               return r & all_nonzero({ZY_SIM_ask_axis_is_reversal_allowed(s.engine, nullptr, &b), ZY_SIM_ask_axis_is_reversal_allowed(s.engine, "X", nullptr)});),
    ZY_HOSTILE(ZY_SIM_ask_nc_axes_of_mtool, "engines and arguments", Want::NonZero, hostile::Sim s; bool b = false; int i = 0; double v = 0, v4[4] = {0, 0, 0, 1}, m9[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, z9[9] = {}, *dp = nullptr; SIM_unit_type_t u; SV_KIM_degof_direction_t dir; SIM_axis_rot_dir_type_t mode; char n[] = "NOPE", x[] = "X", buf[64], names[ZY_SIM_MAX_AXES * ZY_SIM_NAME_SIZE]; char* l = const_cast<char*>(long_string()); (void)b; (void)i; (void)v; (void)dp; (void)u; (void)dir; (void)mode; (void)n; (void)x; (void)buf; (void)names; (void)l; (void)v4; (void)m9; (void)z9;
               int r = s.bad([&](void* e) { return ZY_SIM_ask_nc_axes_of_mtool(e, &i, names); });
               return r & all_nonzero({ZY_SIM_ask_nc_axes_of_mtool(s.engine, nullptr, names), ZY_SIM_ask_nc_axes_of_mtool(s.engine, &i, nullptr)});),
    ZY_HOSTILE(ZY_SIM_ask_if_degof_exists, "engines and arguments", Want::NonZero, hostile::Sim s; bool b = false; int i = 0; double v = 0, v4[4] = {0, 0, 0, 1}, m9[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, z9[9] = {}, *dp = nullptr; SIM_unit_type_t u; SV_KIM_degof_direction_t dir; SIM_axis_rot_dir_type_t mode; char n[] = "NOPE", x[] = "X", buf[64], names[ZY_SIM_MAX_AXES * ZY_SIM_NAME_SIZE]; char* l = const_cast<char*>(long_string()); (void)b; (void)i; (void)v; (void)dp; (void)u; (void)dir; (void)mode; (void)n; (void)x; (void)buf; (void)names; (void)l; (void)v4; (void)m9; (void)z9;
               int r = s.bad([&](void* e) { return ZY_SIM_ask_if_degof_exists(e, 1, &b); });
               return r & all_nonzero({ZY_SIM_ask_if_degof_exists(s.engine, 0, &b), ZY_SIM_ask_if_degof_exists(s.engine, 1, nullptr)});),
    ZY_HOSTILE(ZY_SIM_ask_degof_data, "engines and arguments", Want::NonZero, hostile::Sim s; bool b = false; int i = 0; double v = 0, v4[4] = {0, 0, 0, 1}, m9[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, z9[9] = {}, *dp = nullptr; SIM_unit_type_t u; SV_KIM_degof_direction_t dir; SIM_axis_rot_dir_type_t mode; char n[] = "NOPE", x[] = "X", buf[64], names[ZY_SIM_MAX_AXES * ZY_SIM_NAME_SIZE]; char* l = const_cast<char*>(long_string()); (void)b; (void)i; (void)v; (void)dp; (void)u; (void)dir; (void)mode; (void)n; (void)x; (void)buf; (void)names; (void)l; (void)v4; (void)m9; (void)z9;
               int r = s.bad([&](void* e) { return ZY_SIM_ask_degof_data(e, 1, &i, &v, &v); });
               return r & all_nonzero({ZY_SIM_ask_degof_data(s.engine, 0, &i, &v, &v), ZY_SIM_ask_degof_data(s.engine, 1, nullptr, &v, &v), ZY_SIM_ask_degof_data(s.engine, 1, &i, &v, nullptr)});),
    ZY_HOSTILE(ZY_SIM_set_channel, "engines and arguments", Want::NonZero, hostile::Sim s; bool b = false; int i = 0; double v = 0, v4[4] = {0, 0, 0, 1}, m9[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, z9[9] = {}, *dp = nullptr; SIM_unit_type_t u; SV_KIM_degof_direction_t dir; SIM_axis_rot_dir_type_t mode; char n[] = "NOPE", x[] = "X", buf[64], names[ZY_SIM_MAX_AXES * ZY_SIM_NAME_SIZE]; char* l = const_cast<char*>(long_string()); (void)b; (void)i; (void)v; (void)dp; (void)u; (void)dir; (void)mode; (void)n; (void)x; (void)buf; (void)names; (void)l; (void)v4; (void)m9; (void)z9;
               int r = s.bad([&](void* e) { return ZY_SIM_set_channel(e, 1); });
               return r & all_nonzero({ZY_SIM_set_channel(s.engine, -1), ZY_SIM_set_channel(s.engine, INT_MIN)});),
    ZY_HOSTILE(ZY_SIM_mount_tool, "engines and arguments", Want::NonZero, hostile::Sim s; bool b = false; int i = 0; double v = 0, v4[4] = {0, 0, 0, 1}, m9[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, z9[9] = {}, *dp = nullptr; SIM_unit_type_t u; SV_KIM_degof_direction_t dir; SIM_axis_rot_dir_type_t mode; char n[] = "NOPE", x[] = "X", buf[64], names[ZY_SIM_MAX_AXES * ZY_SIM_NAME_SIZE]; char* l = const_cast<char*>(long_string()); (void)b; (void)i; (void)v; (void)dp; (void)u; (void)dir; (void)mode; (void)n; (void)x; (void)buf; (void)names; (void)l; (void)v4; (void)m9; (void)z9;
               int r = s.bad([&](void* e) { return ZY_SIM_mount_tool(e, ZY_SIM_TOOL_CLASS_MILL, n, n, n, 0, nullptr); });
               return r & all_nonzero({ZY_SIM_mount_tool(s.engine, ZY_SIM_TOOL_CLASS_MILL, nullptr, n, n, 0, nullptr), ZY_SIM_mount_tool(s.engine, ZY_SIM_TOOL_CLASS_MILL, n, n, nullptr, 0, nullptr), ZY_SIM_mount_tool(s.engine, ZY_SIM_TOOL_CLASS_MILL, n, n, n, -0.5, nullptr), ZY_SIM_mount_tool(s.engine, ZY_SIM_TOOL_CLASS_MILL, l, l, l, 0, l)});),
    ZY_HOSTILE(ZY_SIM_unmount_tool, "engines and arguments", Want::NonZero, hostile::Sim s; bool b = false; int i = 0; double v = 0, v4[4] = {0, 0, 0, 1}, m9[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, z9[9] = {}, *dp = nullptr; SIM_unit_type_t u; SV_KIM_degof_direction_t dir; SIM_axis_rot_dir_type_t mode; char n[] = "NOPE", x[] = "X", buf[64], names[ZY_SIM_MAX_AXES * ZY_SIM_NAME_SIZE]; char* l = const_cast<char*>(long_string()); (void)b; (void)i; (void)v; (void)dp; (void)u; (void)dir; (void)mode; (void)n; (void)x; (void)buf; (void)names; (void)l; (void)v4; (void)m9; (void)z9;
               int r = s.bad([&](void* e) { return ZY_SIM_unmount_tool(e, n, 0); });
               return r & all_nonzero({ZY_SIM_unmount_tool(s.engine, nullptr, 0), ZY_SIM_unmount_tool(s.engine, n, NAN), ZY_SIM_unmount_tool(s.engine, l, 0)});),
    ZY_HOSTILE(ZY_SIM_activate_tool, "engines and arguments", Want::NonZero, hostile::Sim s; bool b = false; int i = 0; double v = 0, v4[4] = {0, 0, 0, 1}, m9[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, z9[9] = {}, *dp = nullptr; SIM_unit_type_t u; SV_KIM_degof_direction_t dir; SIM_axis_rot_dir_type_t mode; char n[] = "NOPE", x[] = "X", buf[64], names[ZY_SIM_MAX_AXES * ZY_SIM_NAME_SIZE]; char* l = const_cast<char*>(long_string()); (void)b; (void)i; (void)v; (void)dp; (void)u; (void)dir; (void)mode; (void)n; (void)x; (void)buf; (void)names; (void)l; (void)v4; (void)m9; (void)z9;
               int r = s.bad([&](void* e) { return ZY_SIM_activate_tool(e, n); });
               return r & all_nonzero({ZY_SIM_activate_tool(s.engine, nullptr), ZY_SIM_activate_tool(s.engine, l)});),
    ZY_HOSTILE(ZY_SIM_ask_tool_offsets, "engines and arguments", Want::NonZero, hostile::Sim s; bool b = false; int i = 0; double v = 0, v4[4] = {0, 0, 0, 1}, m9[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, z9[9] = {}, *dp = nullptr; SIM_unit_type_t u; SV_KIM_degof_direction_t dir; SIM_axis_rot_dir_type_t mode; char n[] = "NOPE", x[] = "X", buf[64], names[ZY_SIM_MAX_AXES * ZY_SIM_NAME_SIZE]; char* l = const_cast<char*>(long_string()); (void)b; (void)i; (void)v; (void)dp; (void)u; (void)dir; (void)mode; (void)n; (void)x; (void)buf; (void)names; (void)l; (void)v4; (void)m9; (void)z9;
               int r = s.bad([&](void* e) { return ZY_SIM_ask_tool_offsets(e, n, &v, &v, &v); });
               return r & all_nonzero({ZY_SIM_ask_tool_offsets(s.engine, nullptr, &v, &v, &v), ZY_SIM_ask_tool_offsets(s.engine, n, nullptr, &v, &v), ZY_SIM_ask_tool_offsets(s.engine, n, &v, &v, nullptr)});),
    ZY_HOSTILE(ZY_SIM_set_feed, "engines and arguments", Want::NonZero, hostile::Sim s; bool b = false; int i = 0; double v = 0, v4[4] = {0, 0, 0, 1}, m9[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, z9[9] = {}, *dp = nullptr; SIM_unit_type_t u; SV_KIM_degof_direction_t dir; SIM_axis_rot_dir_type_t mode; char n[] = "NOPE", x[] = "X", buf[64], names[ZY_SIM_MAX_AXES * ZY_SIM_NAME_SIZE]; char* l = const_cast<char*>(long_string()); (void)b; (void)i; (void)v; (void)dp; (void)u; (void)dir; (void)mode; (void)n; (void)x; (void)buf; (void)names; (void)l; (void)v4; (void)m9; (void)z9;
               int r = s.bad([&](void* e) { return ZY_SIM_set_feed(e, 1, ZY_SIM_UNIT_MM_PER_MIN, 0); });
               return r & all_nonzero({ZY_SIM_set_feed(s.engine, -1, ZY_SIM_UNIT_MM_PER_MIN, 0), ZY_SIM_set_feed(s.engine, NAN, ZY_SIM_UNIT_MM_PER_MIN, 0), ZY_SIM_set_feed(s.engine, 1, ZY_SIM_UNIT_MM_PER_MIN, -0.5)});),
    ZY_HOSTILE(ZY_SIM_set_speed, "engines and arguments", Want::NonZero, hostile::Sim s; bool b = false; int i = 0; double v = 0, v4[4] = {0, 0, 0, 1}, m9[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, z9[9] = {}, *dp = nullptr; SIM_unit_type_t u; SV_KIM_degof_direction_t dir; SIM_axis_rot_dir_type_t mode; char n[] = "NOPE", x[] = "X", buf[64], names[ZY_SIM_MAX_AXES * ZY_SIM_NAME_SIZE]; char* l = const_cast<char*>(long_string()); (void)b; (void)i; (void)v; (void)dp; (void)u; (void)dir; (void)mode; (void)n; (void)x; (void)buf; (void)names; (void)l; (void)v4; (void)m9; (void)z9;
               int r = s.bad([&](void* e) { return ZY_SIM_set_speed(e, 1, ZY_SIM_UNIT_REV_PER_MIN, 0); });
               return r & all_nonzero({ZY_SIM_set_speed(s.engine, -1, ZY_SIM_UNIT_REV_PER_MIN, 0), ZY_SIM_set_speed(s.engine, 1, ZY_SIM_UNIT_REV_PER_MIN, NAN)});),
    ZY_HOSTILE(ZY_SIM_set_coolant, "engines and arguments", Want::NonZero, hostile::Sim s; bool b = false; int i = 0; double v = 0, v4[4] = {0, 0, 0, 1}, m9[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, z9[9] = {}, *dp = nullptr; SIM_unit_type_t u; SV_KIM_degof_direction_t dir; SIM_axis_rot_dir_type_t mode; char n[] = "NOPE", x[] = "X", buf[64], names[ZY_SIM_MAX_AXES * ZY_SIM_NAME_SIZE]; char* l = const_cast<char*>(long_string()); (void)b; (void)i; (void)v; (void)dp; (void)u; (void)dir; (void)mode; (void)n; (void)x; (void)buf; (void)names; (void)l; (void)v4; (void)m9; (void)z9;
               int r = s.bad([&](void* e) { return ZY_SIM_set_coolant(e, 1, 0); });
               return r & all_nonzero({ZY_SIM_set_coolant(s.engine, -1, 0), ZY_SIM_set_coolant(s.engine, 1, -0.5)});),
    ZY_HOSTILE(ZY_SIM_set_cutting_mode, "engines and arguments", Want::NonZero, hostile::Sim s; bool b = false; int i = 0; double v = 0, v4[4] = {0, 0, 0, 1}, m9[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, z9[9] = {}, *dp = nullptr; SIM_unit_type_t u; SV_KIM_degof_direction_t dir; SIM_axis_rot_dir_type_t mode; char n[] = "NOPE", x[] = "X", buf[64], names[ZY_SIM_MAX_AXES * ZY_SIM_NAME_SIZE]; char* l = const_cast<char*>(long_string()); (void)b; (void)i; (void)v; (void)dp; (void)u; (void)dir; (void)mode; (void)n; (void)x; (void)buf; (void)names; (void)l; (void)v4; (void)m9; (void)z9;
               int r = s.bad([&](void* e) { return ZY_SIM_set_cutting_mode(e, ZY_SIM_CUTTING_MODE_MILL); });
               return r;),
    ZY_HOSTILE(ZY_SIM_set_parameter, "engines and arguments", Want::NonZero, hostile::Sim s; bool b = false; int i = 0; double v = 0, v4[4] = {0, 0, 0, 1}, m9[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, z9[9] = {}, *dp = nullptr; SIM_unit_type_t u; SV_KIM_degof_direction_t dir; SIM_axis_rot_dir_type_t mode; char n[] = "NOPE", x[] = "X", buf[64], names[ZY_SIM_MAX_AXES * ZY_SIM_NAME_SIZE]; char* l = const_cast<char*>(long_string()); (void)b; (void)i; (void)v; (void)dp; (void)u; (void)dir; (void)mode; (void)n; (void)x; (void)buf; (void)names; (void)l; (void)v4; (void)m9; (void)z9;
               int r = s.bad([&](void* e) { return ZY_SIM_set_parameter(e, n, n, ZY_SIM_UNIT_NONE, 1); });
               return r & all_nonzero({ZY_SIM_set_parameter(s.engine, nullptr, n, ZY_SIM_UNIT_NONE, 1), ZY_SIM_set_parameter(s.engine, n, nullptr, ZY_SIM_UNIT_NONE, 1), ZY_SIM_set_parameter(s.engine, n, n, ZY_SIM_UNIT_NONE, -1), ZY_SIM_set_parameter(s.engine, n, n, ZY_SIM_UNIT_NONE, NAN)});),
    ZY_HOSTILE(ZY_SIM_msg_nc_command, "engines and arguments", Want::NonZero, hostile::Sim s; bool b = false; int i = 0; double v = 0, v4[4] = {0, 0, 0, 1}, m9[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, z9[9] = {}, *dp = nullptr; SIM_unit_type_t u; SV_KIM_degof_direction_t dir; SIM_axis_rot_dir_type_t mode; char n[] = "NOPE", x[] = "X", buf[64], names[ZY_SIM_MAX_AXES * ZY_SIM_NAME_SIZE]; char* l = const_cast<char*>(long_string()); (void)b; (void)i; (void)v; (void)dp; (void)u; (void)dir; (void)mode; (void)n; (void)x; (void)buf; (void)names; (void)l; (void)v4; (void)m9; (void)z9;
               int r = s.bad([&](void* e) { return ZY_SIM_msg_nc_command(e, "G0"); });
               return r & all_nonzero({ZY_SIM_msg_nc_command(s.engine, nullptr)});),
    ZY_HOSTILE(ZY_SIM_msg_user_feedback, "engines and arguments", Want::NonZero, hostile::Sim s; bool b = false; int i = 0; double v = 0, v4[4] = {0, 0, 0, 1}, m9[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, z9[9] = {}, *dp = nullptr; SIM_unit_type_t u; SV_KIM_degof_direction_t dir; SIM_axis_rot_dir_type_t mode; char n[] = "NOPE", x[] = "X", buf[64], names[ZY_SIM_MAX_AXES * ZY_SIM_NAME_SIZE]; char* l = const_cast<char*>(long_string()); (void)b; (void)i; (void)v; (void)dp; (void)u; (void)dir; (void)mode; (void)n; (void)x; (void)buf; (void)names; (void)l; (void)v4; (void)m9; (void)z9;
               int r = s.bad([&](void* e) { return ZY_SIM_msg_user_feedback(e, "t"); });
               return r & all_nonzero({ZY_SIM_msg_user_feedback(s.engine, nullptr)});),
    ZY_HOSTILE(ZY_SIM_msg_program_mark, "engines and arguments", Want::NonZero, hostile::Sim s; bool b = false; int i = 0; double v = 0, v4[4] = {0, 0, 0, 1}, m9[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, z9[9] = {}, *dp = nullptr; SIM_unit_type_t u; SV_KIM_degof_direction_t dir; SIM_axis_rot_dir_type_t mode; char n[] = "NOPE", x[] = "X", buf[64], names[ZY_SIM_MAX_AXES * ZY_SIM_NAME_SIZE]; char* l = const_cast<char*>(long_string()); (void)b; (void)i; (void)v; (void)dp; (void)u; (void)dir; (void)mode; (void)n; (void)x; (void)buf; (void)names; (void)l; (void)v4; (void)m9; (void)z9;
               int r = s.bad([&](void* e) { return ZY_SIM_msg_program_mark(e, nullptr); });
               return r;),
    ZY_HOSTILE(ZY_SIM_feedback_message, "engines and arguments", Want::NonZero, hostile::Sim s; bool b = false; int i = 0; double v = 0, v4[4] = {0, 0, 0, 1}, m9[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, z9[9] = {}, *dp = nullptr; SIM_unit_type_t u; SV_KIM_degof_direction_t dir; SIM_axis_rot_dir_type_t mode; char n[] = "NOPE", x[] = "X", buf[64], names[ZY_SIM_MAX_AXES * ZY_SIM_NAME_SIZE]; char* l = const_cast<char*>(long_string()); (void)b; (void)i; (void)v; (void)dp; (void)u; (void)dir; (void)mode; (void)n; (void)x; (void)buf; (void)names; (void)l; (void)v4; (void)m9; (void)z9;
               int r = s.bad([&](void* e) { return ZY_SIM_feedback_message(e, n, n); });
               return r & all_nonzero({ZY_SIM_feedback_message(s.engine, nullptr, n), ZY_SIM_feedback_message(s.engine, n, nullptr)});),
    ZY_HOSTILE(ZY_SIM_dialog_set_item, "engines and arguments", Want::NonZero, hostile::Sim s; bool b = false; int i = 0; double v = 0, v4[4] = {0, 0, 0, 1}, m9[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, z9[9] = {}, *dp = nullptr; SIM_unit_type_t u; SV_KIM_degof_direction_t dir; SIM_axis_rot_dir_type_t mode; char n[] = "NOPE", x[] = "X", buf[64], names[ZY_SIM_MAX_AXES * ZY_SIM_NAME_SIZE]; char* l = const_cast<char*>(long_string()); (void)b; (void)i; (void)v; (void)dp; (void)u; (void)dir; (void)mode; (void)n; (void)x; (void)buf; (void)names; (void)l; (void)v4; (void)m9; (void)z9;
               int r = s.bad([&](void* e) { return ZY_SIM_dialog_set_item(e, "i", "v"); });
               return r & all_nonzero({ZY_SIM_dialog_set_item(s.engine, nullptr, "v"), ZY_SIM_dialog_set_item(s.engine, "i", nullptr)});),
    ZY_HOSTILE(ZY_SIM_set_status_send_nc_command_msg, "engines and arguments", Want::NonZero, hostile::Sim s; bool b = false; int i = 0; double v = 0, v4[4] = {0, 0, 0, 1}, m9[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, z9[9] = {}, *dp = nullptr; SIM_unit_type_t u; SV_KIM_degof_direction_t dir; SIM_axis_rot_dir_type_t mode; char n[] = "NOPE", x[] = "X", buf[64], names[ZY_SIM_MAX_AXES * ZY_SIM_NAME_SIZE]; char* l = const_cast<char*>(long_string()); (void)b; (void)i; (void)v; (void)dp; (void)u; (void)dir; (void)mode; (void)n; (void)x; (void)buf; (void)names; (void)l; (void)v4; (void)m9; (void)z9;
               int r = s.bad([&](void* e) { return ZY_SIM_set_status_send_nc_command_msg(e, true); });
               return r;),
    ZY_HOSTILE(ZY_SIM_ask_status_send_nc_command_msg, "engines and arguments", Want::NonZero, hostile::Sim s; bool b = false; int i = 0; double v = 0, v4[4] = {0, 0, 0, 1}, m9[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, z9[9] = {}, *dp = nullptr; SIM_unit_type_t u; SV_KIM_degof_direction_t dir; SIM_axis_rot_dir_type_t mode; char n[] = "NOPE", x[] = "X", buf[64], names[ZY_SIM_MAX_AXES * ZY_SIM_NAME_SIZE]; char* l = const_cast<char*>(long_string()); (void)b; (void)i; (void)v; (void)dp; (void)u; (void)dir; (void)mode; (void)n; (void)x; (void)buf; (void)names; (void)l; (void)v4; (void)m9; (void)z9;
               int r = s.bad([&](void* e) { return ZY_SIM_ask_status_send_nc_command_msg(e, &b); });
               return r & all_nonzero({ZY_SIM_ask_status_send_nc_command_msg(s.engine, nullptr)});),
    ZY_HOSTILE(ZY_SIM_dbg_start, "engines and arguments", Want::NonZero, hostile::Sim s; bool b = false; int i = 0; double v = 0, v4[4] = {0, 0, 0, 1}, m9[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, z9[9] = {}, *dp = nullptr; SIM_unit_type_t u; SV_KIM_degof_direction_t dir; SIM_axis_rot_dir_type_t mode; char n[] = "NOPE", x[] = "X", buf[64], names[ZY_SIM_MAX_AXES * ZY_SIM_NAME_SIZE]; char* l = const_cast<char*>(long_string()); (void)b; (void)i; (void)v; (void)dp; (void)u; (void)dir; (void)mode; (void)n; (void)x; (void)buf; (void)names; (void)l; (void)v4; (void)m9; (void)z9;
               int r = s.bad([&](void* e) { return ZY_SIM_dbg_start(e, "h"); });
               return r & all_nonzero({ZY_SIM_dbg_start(s.engine, nullptr)});),
    ZY_HOSTILE(ZY_SIM_dbg_end, "engines and arguments", Want::NonZero, hostile::Sim s; bool b = false; int i = 0; double v = 0, v4[4] = {0, 0, 0, 1}, m9[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, z9[9] = {}, *dp = nullptr; SIM_unit_type_t u; SV_KIM_degof_direction_t dir; SIM_axis_rot_dir_type_t mode; char n[] = "NOPE", x[] = "X", buf[64], names[ZY_SIM_MAX_AXES * ZY_SIM_NAME_SIZE]; char* l = const_cast<char*>(long_string()); (void)b; (void)i; (void)v; (void)dp; (void)u; (void)dir; (void)mode; (void)n; (void)x; (void)buf; (void)names; (void)l; (void)v4; (void)m9; (void)z9;
               int r = s.bad([&](void* e) { return ZY_SIM_dbg_end(e); });
               return r;),
    ZY_HOSTILE(ZY_SIM_dbg_write_message, "engines and arguments", Want::NonZero, hostile::Sim s; bool b = false; int i = 0; double v = 0, v4[4] = {0, 0, 0, 1}, m9[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, z9[9] = {}, *dp = nullptr; SIM_unit_type_t u; SV_KIM_degof_direction_t dir; SIM_axis_rot_dir_type_t mode; char n[] = "NOPE", x[] = "X", buf[64], names[ZY_SIM_MAX_AXES * ZY_SIM_NAME_SIZE]; char* l = const_cast<char*>(long_string()); (void)b; (void)i; (void)v; (void)dp; (void)u; (void)dir; (void)mode; (void)n; (void)x; (void)buf; (void)names; (void)l; (void)v4; (void)m9; (void)z9;
               int r = s.bad([&](void* e) { return ZY_SIM_dbg_write_message(e, "m"); });
               return r & all_nonzero({ZY_SIM_dbg_write_message(s.engine, nullptr)});),
    ZY_HOSTILE(ZY_SIM_dbg_set_output, "engines and arguments", Want::NonZero, hostile::Sim s; bool b = false; int i = 0; double v = 0, v4[4] = {0, 0, 0, 1}, m9[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, z9[9] = {}, *dp = nullptr; SIM_unit_type_t u; SV_KIM_degof_direction_t dir; SIM_axis_rot_dir_type_t mode; char n[] = "NOPE", x[] = "X", buf[64], names[ZY_SIM_MAX_AXES * ZY_SIM_NAME_SIZE]; char* l = const_cast<char*>(long_string()); (void)b; (void)i; (void)v; (void)dp; (void)u; (void)dir; (void)mode; (void)n; (void)x; (void)buf; (void)names; (void)l; (void)v4; (void)m9; (void)z9;
               int r = s.bad([&](void* e) { return ZY_SIM_dbg_set_output(e, true, "ZY_SIM_DBG_OUTPUT_ALL"); });
               return r & all_nonzero({ZY_SIM_dbg_set_output(s.engine, true, nullptr), ZY_SIM_dbg_set_output(s.engine, true, l)});),
    // Expressions: texts null, over-long or malformed, tags dead or foreign,
    // outputs null, import modes out of range.
    ZY_HOSTILE(ZY_MODL_create_exp, "null, long and bad texts", Want::NonZero, TempDir d; d.part();
               return all_nonzero({ZY_MODL_create_exp(nullptr), ZY_MODL_create_exp(long_string()),
                                   ZY_MODL_create_exp("=="), ZY_MODL_create_exp("a=b=c"),
                                   ZY_MODL_create_exp(control_name())});),
    ZY_HOSTILE(ZY_MODL_create_exp_tag, "nulls and long texts", Want::NonZero, TempDir d; d.part(); zy_tag_t t = 0;
               return null_each(ZY_MODL_create_exp_tag, "a=1", &t) &
                      all_nonzero({ZY_MODL_create_exp_tag(long_string(), &t)});),
    ZY_HOSTILE(ZY_MODL_edit_exp, "null, long and nameless texts", Want::NonZero, TempDir d; d.part();
               ZY_MODL_create_exp("a=1");
               return all_nonzero({ZY_MODL_edit_exp(nullptr), ZY_MODL_edit_exp(long_string()), ZY_MODL_edit_exp("=1"),
                                   ZY_MODL_edit_exp("nosuch=1"), ZY_MODL_edit_exp("a=a")});),
    ZY_HOSTILE(ZY_MODL_rename_exp, "nulls and long names", Want::NonZero, TempDir d; d.part();
               ZY_MODL_create_exp("a=1");
               return all_nonzero({ZY_MODL_rename_exp(nullptr, "b"), ZY_MODL_rename_exp("a", nullptr),
                                   ZY_MODL_rename_exp("a", long_string()), ZY_MODL_rename_exp(long_string(), "b"),
                                   ZY_MODL_rename_exp("a", control_name())});),
    ZY_HOSTILE(ZY_MODL_delete_exp, "null and long names", Want::NonZero, TempDir d; d.part();
               return all_nonzero({ZY_MODL_delete_exp(nullptr), ZY_MODL_delete_exp(long_string())});),
    ZY_HOSTILE(ZY_MODL_eval_exp, "nulls and long names", Want::NonZero, TempDir d; d.part(); double v = 0;
               ZY_MODL_create_exp("a=1");
               return null_each(ZY_MODL_eval_exp, "a", &v) & all_nonzero({ZY_MODL_eval_exp(long_string(), &v)});),
    ZY_HOSTILE(ZY_MODL_ask_exp, "nulls and long names", Want::NonZero, TempDir d; d.part(); char buf[257];
               ZY_MODL_create_exp("a=1");
               return null_each(ZY_MODL_ask_exp, "a", buf) & all_nonzero({ZY_MODL_ask_exp(long_string(), buf)});),
    ZY_HOSTILE(ZY_MODL_delete_exp_tag, "bad tags", Want::NonZero, TempDir d; d.part();
               return each_bad_tag([&](tag_t t) { return ZY_MODL_delete_exp_tag(t); });),
    ZY_HOSTILE(ZY_MODL_ask_exp_tag_value, "bad tags and null out", Want::NonZero, TempDir d; d.part(); double v = 0;
               zy_tag_t a = 0; ZY_MODL_create_exp_tag("a=1", &a);
               return each_bad_tag([&](tag_t t) { return ZY_MODL_ask_exp_tag_value(t, &v); }) &
                      all_nonzero({ZY_MODL_ask_exp_tag_value(a, nullptr)});),
    ZY_HOSTILE(ZY_MODL_ask_exp_tag_string, "bad tags and null out", Want::NonZero, TempDir d; d.part();
               char* s = nullptr; zy_tag_t a = 0; ZY_MODL_create_exp_tag("a=1", &a);
               return each_bad_tag([&](tag_t t) { return ZY_MODL_ask_exp_tag_string(t, &s); }) &
                      all_nonzero({ZY_MODL_ask_exp_tag_string(a, nullptr)});),
    ZY_HOSTILE(ZY_MODL_dissect_exp_string, "nulls", Want::NonZero, TempDir d; d.part(); char* l = nullptr;
               char* r = nullptr; zy_tag_t t = 0;
               // The previous level hands out two empty strings for no text.
               auto drop = [&] { if (l) ZY_free(l); if (r) ZY_free(r); l = r = nullptr; };
               int codes[] = {ZY_MODL_dissect_exp_string(nullptr, &l, &r, &t), (drop(), 0),
                              ZY_MODL_dissect_exp_string("", &l, &r, &t), (drop(), 0),
                              ZY_MODL_dissect_exp_string("a=1", nullptr, &r, &t),
                              ZY_MODL_dissect_exp_string("a=1", &l, nullptr, &t),
                              ZY_MODL_dissect_exp_string("a=1", &l, &r, nullptr)};
               return all_nonzero({codes[0], codes[2], codes[4], codes[5], codes[6]});),
    ZY_HOSTILE(ZY_MODL_export_exp, "null, long and bad file names", Want::NonZero, TempDir d; d.part();
               return all_nonzero({ZY_MODL_export_exp(nullptr), ZY_MODL_export_exp(long_string()),
                                   ZY_MODL_export_exp(""), ZY_MODL_export_exp(d.file("no/dir/x.exp").c_str())});),
    ZY_HOSTILE(ZY_MODL_import_exp, "bad names and modes", Want::NonZero, TempDir d; d.part();
               std::string f = d.write("x.exp", "a=1\n");
               return all_nonzero({ZY_MODL_import_exp(nullptr, 0), ZY_MODL_import_exp(long_string(), 0),
                                   ZY_MODL_import_exp(d.file("none.exp").c_str(), 0),
                                   ZY_MODL_import_exp(f.c_str(), 3), ZY_MODL_import_exp(f.c_str(), -1),
                                   ZY_MODL_import_exp(f.c_str(), INT_MIN), ZY_MODL_import_exp(f.c_str(), INT_MAX)});),
    ZY_HOSTILE(ZY_MODL_ask_exps_of_feature, "bad tags and null outs", Want::NonZero, TempDir d;
               zy_tag_t p = d.part(); int n = 0; zy_tag_t* e = nullptr;
               zy_tag_t f = p ? HOST_TEST_create_object(205, 0, p) : NULL_TAG;
               int r = each_bad_tag([&](tag_t t) { return ZY_MODL_ask_exps_of_feature(t, &n, &e); });
               if (!f) return r;
               return r & null_each(ZY_MODL_ask_exps_of_feature, f, &n, &e);),
    ZY_HOSTILE(ZY_MODL_ask_exps_of_part, "dead tags and null outs", Want::NonZero, TempDir d; zy_tag_t p = d.part();
               int n = 0; zy_tag_t* e = nullptr;
               return each_bad_tag([&](tag_t t) { return ZY_MODL_ask_exps_of_part(t, &n, &e); }, dead_tags()) &
                      null_each(ZY_MODL_ask_exps_of_part, p, &n, &e);),
    ZY_HOSTILE(ZY_MODL_ask_features_of_exp, "bad tags and null outs", Want::NonZero, TempDir d; d.part();
               int n = 0; zy_tag_t* f = nullptr; zy_tag_t a = 0; ZY_MODL_create_exp_tag("a=1", &a);
               return each_bad_tag([&](tag_t t) { return ZY_MODL_ask_features_of_exp(t, &n, &f); }) &
                      null_each(ZY_MODL_ask_features_of_exp, a, &n, &f);),
    ZY_HOSTILE(ZY_MODL_ask_owning_feat_of_exp, "bad tags and null out", Want::NonZero, TempDir d; d.part();
               zy_tag_t f = 0; zy_tag_t a = 0; ZY_MODL_create_exp_tag("a=1", &a);
               return each_bad_tag([&](tag_t t) { return ZY_MODL_ask_owning_feat_of_exp(t, &f); }) &
                      all_nonzero({ZY_MODL_ask_owning_feat_of_exp(a, nullptr)});),
    ZY_HOSTILE(ZY_MODL_is_geometric_expression, "bad tags and null out", Want::NonZero, TempDir d; d.part();
               bool g = false; zy_tag_t a = 0; ZY_MODL_create_exp_tag("a=1", &a);
               return each_bad_tag([&](tag_t t) { return ZY_MODL_is_geometric_expression(t, &g); }) &
                      all_nonzero({ZY_MODL_is_geometric_expression(a, nullptr)});),
    ZY_HOSTILE(ZY_MODL_is_exp_in_part, "dead parts, empty names, null out", Want::NonZero, TempDir d;
               zy_tag_t p = d.part(); bool e = false;
               return each_bad_tag([&](tag_t t) { return ZY_MODL_is_exp_in_part(t, "a", &e); }, dead_tags()) &
                      all_nonzero({ZY_MODL_is_exp_in_part(p, nullptr, &e), ZY_MODL_is_exp_in_part(p, "", &e),
                                   ZY_MODL_is_exp_in_part(p, "a", nullptr)});),
    ZY_HOSTILE(ZY_MODL_get_dimension_data, "bad tags and null record", Want::NonZero, TempDir d; zy_tag_t p = d.part();
               ZY_MODL_dimension_data_s rec{}; zy_tag_t a = 0; ZY_MODL_create_exp_tag("a=1", &a);
               return each_bad_tag([&](tag_t t) { return ZY_MODL_get_dimension_data(t, NULL_TAG, &rec); }) &
                      all_nonzero({ZY_MODL_get_dimension_data(a, NULL_TAG, nullptr),
                                   ZY_MODL_get_dimension_data(a, p, &rec),
                                   ZY_MODL_get_dimension_data(a, kUnknownTag, &rec)});),
    ZY_HOSTILE(ZY_SF_is_scenario_part, "design part or none as work part", Want::NonZero, TempDir d;
               int none = ZY_SF_is_scenario_part(); d.part(); return all_nonzero({none, ZY_SF_is_scenario_part()});),
    ZY_HOSTILE(ZY_SF_create_fem, "bad CAD tags, bodies, counts, names, null out", Want::NonZero, TempDir d;
               zy_tag_t p = d.part("m.prt"); zy_tag_t f = 0; zy_tag_t b = p; const char* t = nullptr;
               std::string n = d.file("f");
               int r = each_bad_tag([&](tag_t c) { return ZY_SF_create_fem(n.c_str(), c, nullptr, 1, 0, nullptr,
                                                                           "", "", 0, nullptr, &f); },
                                    {deleted_tag(), foreign_tag(), kUnknownTag});
               return r & all_nonzero({ZY_SF_create_fem(nullptr, p, nullptr, 1, 0, nullptr, "", "", 0, nullptr, &f),
                                       ZY_SF_create_fem(long_string(), p, nullptr, 1, 0, nullptr, "", "", 0, nullptr, &f),
                                       ZY_SF_create_fem(n.c_str(), p, nullptr, 1, -1, nullptr, "", "", 0, nullptr, &f),
                                       ZY_SF_create_fem(n.c_str(), p, nullptr, 1, 1, nullptr, "", "", 0, nullptr, &f),
                                       ZY_SF_create_fem(n.c_str(), p, nullptr, 0, 1, &b, "", "", 0, nullptr, &f),
                                       ZY_SF_create_fem(n.c_str(), p, nullptr, 1, 0, nullptr, "", "", -2, nullptr, &f),
                                       ZY_SF_create_fem(n.c_str(), p, nullptr, 1, 0, nullptr, "", "", 1, &t, &f),
                                       ZY_SF_create_fem(n.c_str(), p, nullptr, 1, 0, nullptr, "", "", 0, nullptr, nullptr)});),
    ZY_HOSTILE(ZY_SF_create_fem_with_geom_opts, "bad CAD tags, counts, names, null out", Want::NonZero, TempDir d;
               zy_tag_t p = d.part("m.prt"); zy_tag_t f = 0; ZY_SF_fem_geom_opts_t o{}; std::string n = d.file("f");
               // The previous level's library takes the out tag before the options.
               using prev_t = int (*)(const char*, zy_tag_t, const char*, unsigned char, int, const zy_tag_t*,
                                      const char*, const char*, int, const char**, zy_tag_t*, ZY_SF_fem_geom_opts_t);
               bool prev = level_export("ZY_SF__init_zy_ext_sfem_module") != nullptr;
               auto create = [&](const char* name, zy_tag_t cad, int n_bodies, zy_tag_t* out) {
                   if (prev)
                       return reinterpret_cast<prev_t>(reinterpret_cast<void*>(ZY_SF_create_fem_with_geom_opts))(
                           name, cad, nullptr, 1, n_bodies, nullptr, "", "", 0, nullptr, out, o);
                   return ZY_SF_create_fem_with_geom_opts(name, cad, nullptr, 1, n_bodies, nullptr, "", "", 0, nullptr,
                                                          o, out);
               };
               int r = each_bad_tag([&](tag_t c) { return create(n.c_str(), c, 0, &f); },
                                    {deleted_tag(), foreign_tag(), kUnknownTag});
               return r & all_nonzero({create(nullptr, p, 0, &f), create(long_string(), p, 0, &f),
                                       create(n.c_str(), p, -5, &f), create(n.c_str(), p, 0, nullptr)});),
    ZY_HOSTILE(ZY_SF_create_simulation, "bad and design-part FEM tags, names, counts, null out", Want::NonZero,
               TempDir d; zy_tag_t p = d.part("m.prt"); zy_tag_t s = 0; std::string n = d.file("s");
               int r = each_bad_tag([&](tag_t t) { return ZY_SF_create_simulation(n.c_str(), t, 0, nullptr, &s); });
               zy_tag_t f = 0;
               auto mk = reinterpret_cast<decltype(&ZY_SF_create_fem)>(level_export("ZY_SF_create_fem"));
               if (p && mk) mk(d.file("f").c_str(), p, nullptr, 1, 0, nullptr, "", "", 0, nullptr, &f);
               return r & all_nonzero({ZY_SF_create_simulation(n.c_str(), p, 0, nullptr, &s),
                                       ZY_SF_create_simulation(nullptr, f, 0, nullptr, &s),
                                       ZY_SF_create_simulation(long_string(), f, 0, nullptr, &s),
                                       ZY_SF_create_simulation(n.c_str(), f, -1, nullptr, &s),
                                       ZY_SF_create_simulation(n.c_str(), f, 2, nullptr, &s),
                                       ZY_SF_create_simulation(n.c_str(), f, 0, nullptr, nullptr)});),
    ZY_HOSTILE(ZY_SF_is_fem, "bad tags and a design part", Want::NonZero, TempDir d; zy_tag_t p = d.part();
               return each_bad_tag([&](tag_t t) { return ZY_SF_is_fem(t) ? 0 : 1; }) & (ZY_SF_is_fem(p) ? 0 : 1);),
    ZY_HOSTILE(ZY_SF_is_simulation, "bad tags and a design part", Want::NonZero, TempDir d; zy_tag_t p = d.part();
               return each_bad_tag([&](tag_t t) { return ZY_SF_is_simulation(t) ? 0 : 1; }) &
                      (ZY_SF_is_simulation(p) ? 0 : 1);),
    ZY_HOSTILE(ZY_SF_fem_ask_cad_part, "bad tags, a design part, null logical", Want::NonZero, TempDir d;
               zy_tag_t p = d.part(); unsigned char i = 7;
               return each_bad_tag([&](tag_t t) { return ZY_SF_fem_ask_cad_part(t, &i) == NULL_TAG ? 1 : 0; }) &
                      (ZY_SF_fem_ask_cad_part(p, nullptr) == NULL_TAG ? 1 : 0);),
    ZY_HOSTILE(ZY_SF_simulation_ask_fem, "bad tags and a design part", Want::NonZero, TempDir d; zy_tag_t p = d.part();
               return each_bad_tag([&](tag_t t) { return ZY_SF_simulation_ask_fem(t) == NULL_TAG ? 1 : 0; }) &
                      (ZY_SF_simulation_ask_fem(p) == NULL_TAG ? 1 : 0);),
    ZY_HOSTILE(ZY_SF_set_scenario_part, "bad tags", Want::NonZero,
               return each_bad_tag([&](tag_t t) { return ZY_SF_set_scenario_part(t); });),
    ZY_HOSTILE(ZY_SF_unset_scenario_part, "bad tags and an ordinary part", Want::NonZero, TempDir d;
               zy_tag_t p = d.part();
               return each_bad_tag([&](tag_t t) { return ZY_SF_unset_scenario_part(t); }) &
                      all_nonzero({ZY_SF_unset_scenario_part(p)});),
    // The loaders take nothing; with no library to find they come back (the
    // current level's stubs give 0).
    ZY_HOSTILE(ZY_SF_load_hypopt_lib, "no library directory", Want::Any, return ZY_SF_load_hypopt_lib();),
    ZY_HOSTILE(ZY_SF_load_adams_lib, "no library directory", Want::Any, return ZY_SF_load_adams_lib();),
    ZY_HOSTILE(ZY_SF_load_vdm_lib, "no library directory", Want::Any, return ZY_SF_load_vdm_lib();),
    ZY_HOSTILE(ZY_SF_load_vki_mesh_lib, "no library directory", Want::Any, return ZY_SF_load_vki_mesh_lib();),
    ZY_HOSTILE(ZY_SF__init_zy_ext_sfem_module, "twice", Want::Any, ZY_SF__init_zy_ext_sfem_module();
               ZY_SF__init_zy_ext_sfem_module(); return 0;),
    // The plain name of the earlier levels: bad tags raise the host's errors
    // for the caller's handler (the current level's decorated name is
    // tested with its callers).
    ZY_HOSTILE(ZY_OBJ__ask_methodic_object_of_tag, "bad tags raise", Want::NonZero,
               return each_bad_tag([&](tag_t t) {
                   if (t == NULL_TAG) return ZY_OBJ__ask_methodic_object_of_tag(t) == nullptr ? 1 : 0;
                   try {
                       ZY_OBJ__ask_methodic_object_of_tag(t);
                   } catch (const TRX::Error::Exception& e) {
                       return e.askCode();
                   }
                   return 0;
               });),
    // Managed mode: the names' exports in managed mode (no store), where
    // every null pointer and bad name reaches the PDM manager.
    ZY_HOSTILE(ZY_QVMGR_initialize, "bad command lines and stores", Want::NonZero, TempDir d;
               std::string file = d.file("f"); { FILE* f = std::fopen(file.c_str(), "w"); if (f) std::fclose(f); }
               const char* none[] = {nullptr, nullptr}; int r = 1;
               for (const char* s : {(const char*)nullptr, "relative", "/nonexistent/zy", file.c_str(), long_string(),
                                     control_name()}) {
                   HOST_TEST_setenv("ZYHOST_PDM_STORE", s);
                   r &= all_nonzero({ZY_QVMGR_initialize(-1, nullptr), ZY_QVMGR_initialize(INT_MAX, nullptr),
                                     ZY_QVMGR_initialize(2, const_cast<char**>(none))});
               }
               HOST_TEST_setenv("ZYHOST_PDM_STORE", nullptr); return r;),
    ZY_HOSTILE(ZY_QVMGR_encode_part_filename, "null, over-long and control components", Want::NonZero,
               HOST_TEST_set_qvmanager_active(1); static char out[ZY_QVMGR_ENCODED_NAME_SIZE];
               return all_nonzero({ZY_QVMGR_encode_part_filename(nullptr, "A", "", "", out),
                                   ZY_QVMGR_encode_part_filename("P", nullptr, "", "", out),
                                   ZY_QVMGR_encode_part_filename("P", "A", nullptr, "", out),
                                   ZY_QVMGR_encode_part_filename("P", "A", "", nullptr, out),
                                   ZY_QVMGR_encode_part_filename("P", "A", "", "", nullptr),
                                   ZY_QVMGR_encode_part_filename(long_string(), "A", "", "", out),
                                   ZY_QVMGR_encode_part_filename("P", control_name(), "", "", out),
                                   ZY_QVMGR_encode_part_filename("..", "A", "", "", out),
                                   ZY_QVMGR_encode_part_filename("", "", "", "", out)});),
    ZY_HOSTILE(ZY_QVMGR_decode_part_filename, "null buffers and bad names", Want::NonZero,
               HOST_TEST_set_qvmanager_active(1); static char b[ZY_QVMGR_COMPONENT_SIZE]; const char* n = "zypdm|P|A||";
               return all_nonzero({ZY_QVMGR_decode_part_filename(nullptr, b, b, b, b),
                                   ZY_QVMGR_decode_part_filename(n, nullptr, b, b, b),
                                   ZY_QVMGR_decode_part_filename(n, b, nullptr, b, b),
                                   ZY_QVMGR_decode_part_filename(n, b, b, nullptr, b),
                                   ZY_QVMGR_decode_part_filename(n, b, b, b, nullptr),
                                   ZY_QVMGR_decode_part_filename(long_string(), b, b, b, b),
                                   ZY_QVMGR_decode_part_filename(control_name(), b, b, b, b),
                                   ZY_QVMGR_decode_part_filename("zypdm|%|A||", b, b, b, b)});),
    ZY_HOSTILE(ZY_QVMGR_decode_part_file_name, "null buffers and bad names", Want::NonZero,
               HOST_TEST_set_qvmanager_active(1); static char b[ZY_QVMGR_COMPONENT_SIZE];
               return all_nonzero({ZY_QVMGR_decode_part_file_name(nullptr, b, b, b, b),
                                   ZY_QVMGR_decode_part_file_name("P;A", nullptr, b, b, b),
                                   ZY_QVMGR_decode_part_file_name("P;A", b, b, b, nullptr),
                                   ZY_QVMGR_decode_part_file_name(long_string(), b, b, b, b),
                                   ZY_QVMGR_decode_part_file_name("plain.prt", b, b, b, b),
                                   ZY_QVMGR_decode_part_file_name("P;..", b, b, b, b)});),
    ZY_HOSTILE(ZY_QVMGR_convert_name_from_cli, "null pointers and bad names", Want::NonZero,
               HOST_TEST_set_qvmanager_active(1); char* out = nullptr;
               std::string long_cli = std::string(long_string()) + ";A";
               int r = all_nonzero({ZY_QVMGR_convert_name_from_cli(nullptr, &out),
                                    ZY_QVMGR_convert_name_from_cli("P;A", nullptr),
                                    ZY_QVMGR_convert_name_from_cli(long_cli.c_str(), &out),
                                    ZY_QVMGR_convert_name_from_cli("P\x01;A", &out),
                                    ZY_QVMGR_convert_name_from_cli(";;;;;", &out)});
               ::ZY_free(out); return r;),
    ZY_HOSTILE(ZY_QVMGR_convert_name_to_cli, "null pointers and bad names", Want::NonZero,
               HOST_TEST_set_qvmanager_active(1); static char b[ZY_QVMGR_CLI_NAME_SIZE];
               return all_nonzero({ZY_QVMGR_convert_name_to_cli(nullptr, b),
                                   ZY_QVMGR_convert_name_to_cli("zypdm|P|A||", nullptr),
                                   ZY_QVMGR_convert_name_to_cli(long_string(), b),
                                   ZY_QVMGR_convert_name_to_cli("P;A", b)});),
    ZY_HOSTILE(ZY_QVMGR_convert_file_name_to_cli, "null pointers and bad names", Want::NonZero,
               HOST_TEST_set_qvmanager_active(1); char* out = nullptr;
               int r = all_nonzero({ZY_QVMGR_convert_file_name_to_cli(nullptr, &out),
                                    ZY_QVMGR_convert_file_name_to_cli("zypdm|P|A||", nullptr),
                                    ZY_QVMGR_convert_file_name_to_cli(long_string(), &out),
                                    ZY_QVMGR_convert_file_name_to_cli(control_name(), &out)});
               ::ZY_free(out); return r;),
    // The PDM database: bad tags of every kind, null outputs and over-long texts.
    ZY_HOSTILE(ZY_QVMGR_ask_part_tag, "null, unknown and over-long numbers", Want::NonZero, auto f = ZY_QVMGR_ask_part_tag; PdmStore p; zy_tag_t t;
               return all_nonzero({f(nullptr, &t), f("H1", nullptr), f("none", &t), f(long_string(), &t)});),
    ZY_HOSTILE(ZY_QVMGR_ask_part_number, "bad tags, null buffer", Want::NonZero, auto f = ZY_QVMGR_ask_part_number; PdmStore p;
               static char b[ZY_QVMGR_PART_NUMBER_SIZE]; int r = f(p.part, nullptr) != 0;
               for (zy_tag_t t : p.bad(p.revision)) r &= f(t, b) != 0; return r;),
    ZY_HOSTILE(ZY_QVMGR_ask_part_revision_id, "bad tags, null buffer", Want::NonZero, auto f = ZY_QVMGR_ask_part_revision_id; PdmStore p;
               static char b[ZY_QVMGR_REVISION_SIZE]; int r = f(p.revision, nullptr) != 0;
               for (zy_tag_t t : p.bad(p.part)) r &= f(t, b) != 0; return r;),
    ZY_HOSTILE(ZY_QVMGR_list_part_revisions, "bad tags, null outputs", Want::NonZero, auto f = ZY_QVMGR_list_part_revisions; PdmStore p; int n;
               zy_tag_t* a; int r = all_nonzero({f(p.part, nullptr, &a), f(p.part, &n, nullptr)});
               for (zy_tag_t t : p.bad(p.revision)) r &= f(t, &n, &a) != 0; return r;),
    ZY_HOSTILE(ZY_QVMGR_ask_partrev_part_tag, "bad tags, null output", Want::NonZero, auto f = ZY_QVMGR_ask_partrev_part_tag; PdmStore p; zy_tag_t o;
               int r = f(p.revision, nullptr) != 0; for (zy_tag_t t : p.bad(p.part)) r &= f(t, &o) != 0; return r;),
    ZY_HOSTILE(ZY_QVMGR_list_part_rev_files, "bad tags, null outputs", Want::NonZero, auto f = ZY_QVMGR_list_part_rev_files; PdmStore p; int n; char** a;
               char** b; int r = all_nonzero({f(p.revision, nullptr, &a, &b), f(p.revision, &n, nullptr, &b),
                                              f(p.revision, &n, &a, nullptr)});
               for (zy_tag_t t : p.bad(p.part)) r &= f(t, &n, &a, &b) != 0; return r;),
    ZY_HOSTILE(ZY_QVMGR_ask_part_name_desc, "bad tags, null buffers", Want::NonZero, auto f = ZY_QVMGR_ask_part_name_desc; PdmStore p;
               static char n[ZY_QVMGR_PART_NAME_SIZE]; static char d[ZY_QVMGR_DESCRIPTION_SIZE];
               int r = all_nonzero({f(p.part, nullptr, d), f(p.part, n, nullptr)});
               for (zy_tag_t t : p.bad(p.revision)) r &= f(t, n, d) != 0; return r;),
    ZY_HOSTILE(ZY_QVMGR_set_part_name_desc, "bad tags, nulls, over-long and control texts", Want::NonZero, auto f = ZY_QVMGR_set_part_name_desc;
               PdmStore p; int r = all_nonzero({f(p.part, nullptr, "d"), f(p.part, "n", nullptr),
                                                f(p.part, long_string(), "d"), f(p.part, "n", long_string()),
                                                f(p.part, control_name(), "d")});
               for (zy_tag_t t : p.bad(p.revision)) r &= f(t, "n", "d") != 0; return r;),
    ZY_HOSTILE(ZY_QVMGR_partrev_where_used, "bad tags, null outputs", Want::NonZero, auto f = ZY_QVMGR_partrev_where_used; PdmStore p; int n;
               zy_tag_t* a; int r = all_nonzero({f(p.revision, nullptr, &a), f(p.revision, &n, nullptr)});
               for (zy_tag_t t : p.bad(p.part)) r &= f(t, &n, &a) != 0; return r;),
    ZY_HOSTILE(ZY_QVMGR_ask_dependent_files, "null and bad names, null outputs", Want::NonZero, auto f = ZY_QVMGR_ask_dependent_files; PdmStore p;
               int n; char** a;
               return all_nonzero({f(nullptr, &n, &a), f("H1;A", nullptr, &a), f("H1;A", &n, nullptr),
                                   f(long_string(), &n, &a), f("H1;..", &n, &a), f(control_name(), &n, &a)});),
    ZY_HOSTILE(ZY_QVMGR_ask_export_directory, "bad tags, null buffer, no setting, over-long setting",
               Want::NonZero, auto f = ZY_QVMGR_ask_export_directory; PdmStore p;
               static char b[ZY_QVMGR_EXPORT_DIR_SIZE]; int r = all_nonzero({f(p.part, b), f(0, b)});
               HOST_TEST_setenv("ZYHOST_PDM_EXPORT_DIR", ("/" + std::string(2000, 'x')).c_str());
               r &= all_nonzero({f(p.part, b), f(p.part, nullptr)});
               HOST_TEST_setenv("ZYHOST_PDM_EXPORT_DIR", nullptr); return r;),
    ZY_HOSTILE(ZY_QVMGR_save_precise_assembly, "database tags, deleted and foreign tags", Want::NonZero, auto f = ZY_QVMGR_save_precise_assembly;
               PdmStore p; return all_nonzero({f(p.part, 1), f(0, 0), f(deleted_tag(), 1), f(0xFFFFFFFFu, 1)});),
    ZY_HOSTILE(ZY_QVMGR_refresh_assy_pdi_date, "without the variable", Want::NonZero, auto f = ZY_QVMGR_refresh_assy_pdi_date; PdmStore p;
               return all_nonzero({f(p.part, 1), f(0, 0), f(0xFFFFFFFFu, 1)});),
    ZY_HOSTILE(ZY_QVMGR_ask_root_folder, "null output", Want::NonZero, auto f = ZY_QVMGR_ask_root_folder; PdmStore p; return f(nullptr);),
    ZY_HOSTILE(ZY_QVMGR_ask_user_folder, "null name and output", Want::NonZero, auto f = ZY_QVMGR_ask_user_folder; PdmStore p; zy_tag_t out;
               return all_nonzero({f(nullptr, &out), f("u", nullptr)});),
    ZY_HOSTILE(ZY_QVMGR_list_folder_contents, "bad tags, null outputs", Want::NonZero, auto f = ZY_QVMGR_list_folder_contents; PdmStore p; int n;
               zy_tag_t* a; int r = all_nonzero({f(p.root, nullptr, &a), f(p.root, &n, nullptr)});
               for (zy_tag_t t : p.bad(p.part)) r &= f(t, &n, &a) != 0; return r;),
    ZY_HOSTILE(ZY_QVMGR_list_parts_in_folder, "bad tags, null outputs", Want::NonZero, auto f = ZY_QVMGR_list_parts_in_folder; PdmStore p; int n;
               zy_tag_t* a; int r = all_nonzero({f(p.root, nullptr, &a), f(p.root, &n, nullptr)});
               for (zy_tag_t t : p.bad(p.part)) r &= f(t, &n, &a) != 0; return r;),
    ZY_HOSTILE(ZY_QVMGR_ask_object_type, "bad tags, null output", Want::NonZero, auto f = ZY_QVMGR_ask_object_type; PdmStore p;
               ZY_QVMGR_object_type_e k; int r = f(p.part, nullptr) != 0;
               for (zy_tag_t t : p.bad(PDM_DB__tag(7, 1))) r &= f(t, &k) != 0; return r;),
    ZY_HOSTILE(ZY_QVMGR_ask_folder_name, "bad tags, null buffer", Want::NonZero, auto f = ZY_QVMGR_ask_folder_name; PdmStore p;
               static char b[ZY_QVMGR_FOLDER_NAME_SIZE]; int r = f(p.root, nullptr) != 0;
               for (zy_tag_t t : p.bad(p.part)) r &= f(t, b) != 0; return r;),
    ZY_HOSTILE(ZY_QVMGR_add_to_folder, "bad folders and objects", Want::NonZero, auto f = ZY_QVMGR_add_to_folder; PdmStore p;
               return all_nonzero({f(p.root, p.root), f(p.part, p.revision), f(p.root, 0), f(0, 0),
                                   f(p.root, 0xFFFFFFFFu), f(p.root, PDM_DB__tag(PDM_kind_part, 99999)),
                                   f(PDM_DB__tag(PDM_kind_folder, 999), p.part), f(40001u, p.part)});),
    ZY_HOSTILE(ZY_QVMGR_set_default_folder, "tags of other kinds and stale folders", Want::NonZero, auto f = ZY_QVMGR_set_default_folder; PdmStore p;
               return all_nonzero({f(p.part), f(p.revision), f(PDM_DB__tag(PDM_kind_folder, 999)), f(40001u),
                                   f(0xFFFFFFFFu)});),
    ZY_HOSTILE(ZY_QVMGR_list_config_rules, "null outputs", Want::NonZero, auto f = ZY_QVMGR_list_config_rules; PdmStore p; int n; char** a;
               return all_nonzero({f(nullptr, &a), f(&n, nullptr)});),
    ZY_HOSTILE(ZY_QVMGR_set_config_rule, "null, unknown and over-long rules", Want::NonZero, auto f = ZY_QVMGR_set_config_rule; PdmStore p;
               return all_nonzero({f(nullptr), f("released"), f(long_string()), f("")});),
    ZY_HOSTILE(ZY_QVMGR_ask_config_rule, "null buffer", Want::NonZero, auto f = ZY_QVMGR_ask_config_rule; PdmStore p; return f(nullptr);),
    ZY_HOSTILE(ZY_QVMGR_ask_configured_rev, "bad tags, null output", Want::NonZero, auto f = ZY_QVMGR_ask_configured_rev; PdmStore p; zy_tag_t o;
               int r = f(p.part, nullptr) != 0; for (zy_tag_t t : p.bad(p.revision)) r &= f(t, &o) != 0; return r;),
    ZY_HOSTILE(ZY_QVMGR_find_configured_rev, "bad handles and tags, null output", Want::NonZero, auto f = ZY_QVMGR_find_configured_rev; PdmStore p;
               zy_tag_t o; int r = all_nonzero({f(1, p.part, nullptr), f(4, p.part, &o), f(-1, p.part, &o),
                                                f(INT_MAX, p.part, &o), f(INT_MIN, p.part, &o)});
               for (zy_tag_t t : p.bad(p.revision)) r &= f(2, t, &o) != 0; return r;),
    ZY_HOSTILE(ZY_QVMGR_list_id_display_rules, "null outputs", Want::NonZero, auto f = ZY_QVMGR_list_id_display_rules; PdmStore p; int n; char** a;
               return all_nonzero({f(nullptr, &a), f(&n, nullptr)});),
    ZY_HOSTILE(ZY_QVMGR_ask_id_display_rule, "null output", Want::NonZero, auto f = ZY_QVMGR_ask_id_display_rule; PdmStore p; return f(nullptr);),
    ZY_HOSTILE(ZY_QVMGR_set_id_display_rule, "null, unknown and over-long rules", Want::NonZero, auto f = ZY_QVMGR_set_id_display_rule; PdmStore p;
               return all_nonzero({f(nullptr), f("part number"), f(long_string()), f("x'; DROP TABLE parts; --")});),
    ZY_HOSTILE(ZY_QVMGR_list_contexts, "null outputs", Want::NonZero, auto f = ZY_QVMGR_list_contexts; PdmStore p; int n; char** a;
               return all_nonzero({f("", nullptr, &a), f("", &n, nullptr)});),
    ZY_HOSTILE(ZY_QVMGR_list_id_types, "null context and outputs", Want::NonZero, auto f = ZY_QVMGR_list_id_types; PdmStore p; int n; char** a;
               return all_nonzero({f(nullptr, "", &n, &a), f("Supplier", "", nullptr, &a),
                                   f("Supplier", "", &n, nullptr)});),
    ZY_HOSTILE(ZY_QVMGR_set_user_role, "null, unknown and over-long roles", Want::NonZero, auto f = ZY_QVMGR_set_user_role; PdmStore p;
               return all_nonzero({f(nullptr), f("designer"), f(long_string()), f("")});),
    ZY_HOSTILE(ZY_QVMGR_ask_user_role, "null output", Want::NonZero, auto f = ZY_QVMGR_ask_user_role; PdmStore p; return f(nullptr);),
    ZY_HOSTILE(ZY_QVMGR_set_autolock_status, "any byte", Want::Any, auto f = ZY_QVMGR_set_autolock_status; PdmStore p;
               return f(0) | f(1) | f(255);),
    ZY_HOSTILE(ZY_QVMGR_ask_autolock_status, "null output", Want::NonZero, auto f = ZY_QVMGR_ask_autolock_status; PdmStore p; return f(nullptr);),
    ZY_HOSTILE(ZY_QVMGR_set_file_export_status, "any byte", Want::Any, auto f = ZY_QVMGR_set_file_export_status; PdmStore p;
               int r = f(255); f(0); return r;),
    ZY_HOSTILE(ZY_QVMGR_ask_file_export_status, "null output", Want::NonZero, auto f = ZY_QVMGR_ask_file_export_status; PdmStore p; return f(nullptr);),
    ZY_HOSTILE(ZY_QVMGR_set_dialog_display, "any byte, no session", Want::Zero, auto f = ZY_QVMGR_set_dialog_display; return f(0) | f(255);),
    ZY_HOSTILE(ZY_QVMGR_invoke_pdm_server, "null outputs; codes and texts answered in the reply", Want::NonZero, auto f = ZY_QVMGR_invoke_pdm_server;
               PdmStore p; int c = 0; char* t = nullptr;
               int r = all_nonzero({f(1, "", nullptr, &t), f(1, "", &c, nullptr)});
               for (int code : {INT_MIN, -1, 0, 2, 3, 4, INT_MAX}) {
                   for (const char* text : {(const char*)nullptr, long_string(), control_name(), "%s%n"}) {
                       int rc = f(code, text, &c, &t);
                       r &= rc != 0 || (c != 0 && t == nullptr);
                       ::ZY_free(t);
                       t = nullptr;
                   }
               }
               return r;),
    ZY_HOSTILE(ZY_start_arinteg_statistics, "with and without a session", Want::Any, auto f = ZY_start_arinteg_statistics; { PdmStore p; f(); } f();
               return 0;),
    ZY_HOSTILE(ZY_end_arinteg_statistics, "with and without a session", Want::Any, auto f = ZY_end_arinteg_statistics; { PdmStore p; f(); } f();
               return 0;),
    ZY_HOSTILE(ZY_report_arinteg_statistics, "with and without a session", Want::Any, auto f = ZY_report_arinteg_statistics; HOST_TEST_capture_log(1);
               { PdmStore p; f(); } f(); (void)HOST_TEST_take_log(); HOST_TEST_capture_log(0); return 0;),
    ZY_HOSTILE(ZY_ask_session_arinteg_statistics, "null record", Want::Any, auto f = ZY_ask_session_arinteg_statistics; { PdmStore p; f(nullptr); }
               f(nullptr); return 0;),
    ZY_HOSTILE(ZY_QVMGR_reg_new_part_no, "null routine, no session", Want::Zero, auto f = ZY_QVMGR_reg_new_part_no;
               return f(nullptr);),
    ZY_HOSTILE(ZY_QVMGR_ask_new_part_no, "null output", Want::NonZero, auto f = ZY_QVMGR_ask_new_part_no;
               return f(nullptr);),
    ZY_HOSTILE(ZY_QVMGR_reg_new_part_rev, "null routine, no session", Want::Zero, auto f = ZY_QVMGR_reg_new_part_rev;
               return f(nullptr);),
    ZY_HOSTILE(ZY_QVMGR_ask_new_part_rev, "null output", Want::NonZero, auto f = ZY_QVMGR_ask_new_part_rev;
               return f(nullptr);),
    ZY_HOSTILE(ZY_QVMGR_reg_new_dataset_name, "null routine, no session", Want::Zero,
               auto f = ZY_QVMGR_reg_new_dataset_name; return f(nullptr);),
    ZY_HOSTILE(ZY_QVMGR_ask_new_dataset_name, "null output", Want::NonZero, auto f = ZY_QVMGR_ask_new_dataset_name;
               return f(nullptr);),
    ZY_HOSTILE(ZY_QVMGR_reg_saveas_dataset_name, "null routine, no session", Want::Zero,
               auto f = ZY_QVMGR_reg_saveas_dataset_name; return f(nullptr);),
    ZY_HOSTILE(ZY_QVMGR_ask_saveas_dataset_name, "null output", Want::NonZero,
               auto f = ZY_QVMGR_ask_saveas_dataset_name; return f(nullptr);),
    ZY_HOSTILE(ZY_QVMGR_reg_saveas_dataset_info, "no session", Want::NonZero,
               auto f = ZY_QVMGR_reg_saveas_dataset_info; return f(nullptr);),
    ZY_HOSTILE(ZY_QVMGR_ask_saveas_dataset_info, "null output", Want::NonZero,
               auto f = ZY_QVMGR_ask_saveas_dataset_info; PdmStore p; return f(nullptr);),
    ZY_HOSTILE(ZY_QVMGR_reg_new_alternate_part_no, "no session", Want::NonZero,
               auto f = ZY_QVMGR_reg_new_alternate_part_no; return f(nullptr);),
    ZY_HOSTILE(ZY_QVMGR_ask_new_alternate_part_no, "null output", Want::NonZero,
               auto f = ZY_QVMGR_ask_new_alternate_part_no; PdmStore p; return f(nullptr);),
    ZY_HOSTILE(ZY_QVMGR_set_clone_auto_trans, "null routine", Want::Zero, auto f = ZY_QVMGR_set_clone_auto_trans;
               return f(nullptr);),
    ZY_HOSTILE(ZY_QVMGR_new_part_from_template, "null, missing and bad names, null output", Want::NonZero,
               auto f = ZY_QVMGR_new_part_from_template; PdmStore p; zy_tag_t t;
               return all_nonzero({f(nullptr, "", "N;A", &t), f("H1;A", "", "N;A", nullptr),
                                   f("NONE;A", "", "N;A", &t), f("H1;A", "", "H1;A", &t), f(long_string(), "", "", &t),
                                   f("H1;A", "", "N;..", &t), f(control_name(), "", "", &t),
                                   f("/etc/passwd", "", "N;A", &t)});),
    ZY_HOSTILE(ZY_QVMGR_validate_part_rev, "null texts and outputs", Want::NonZero,
               auto f = ZY_QVMGR_validate_part_rev; PdmStore p; static char n[ZY_QVMGR_PART_NUMBER_SIZE];
               static char v[ZY_QVMGR_REVISION_SIZE]; ZY_QVMGR_partno_status_t k;
               return all_nonzero({f(nullptr, "A", "", n, v, &k), f("P", nullptr, "", n, v, &k),
                                   f("P", "A", "", nullptr, v, &k), f("P", "A", "", n, nullptr, &k),
                                   f("P", "A", "", n, v, nullptr)});),
    ZY_HOSTILE(ZY_QVMGR_assign_part_number, "null outputs", Want::NonZero, auto f = ZY_QVMGR_assign_part_number;
               PdmStore p; static char n[ZY_QVMGR_PART_NUMBER_SIZE]; uint8_t m;
               return all_nonzero({f("", "", nullptr, &m), f("", "", n, nullptr)});),
    ZY_HOSTILE(ZY_QVMGR_assign_part_rev, "null and bad numbers, null outputs", Want::NonZero,
               auto f = ZY_QVMGR_assign_part_rev; PdmStore p; static char v[ZY_QVMGR_REVISION_SIZE]; uint8_t m;
               return all_nonzero({f(nullptr, "", v, &m), f("H1", "", nullptr, &m), f("H1", "", v, nullptr),
                                   f(long_string(), "", v, &m), f("..", "", v, &m), f(control_name(), "", v, &m)});),
    ZY_HOSTILE(ZY_QVMGR_assign_new_dset_name, "null texts and outputs, over-long names", Want::NonZero,
               auto f = ZY_QVMGR_assign_new_dset_name; PdmStore p; static char n[ZY_QVMGR_DATASET_NAME_SIZE];
               uint8_t m; return all_nonzero({f(nullptr, "A", "", "", "", n, &m), f("P", nullptr, "", "", "", n, &m),
                                              f("P", "A", "", "", "", nullptr, &m), f("P", "A", "", "", "", n, nullptr),
                                              f(long_string(), "A", "", "", "", n, &m)});),
    ZY_HOSTILE(ZY_QVMGR_assign_copy_dset_name, "null texts and outputs, over-long names", Want::NonZero,
               auto f = ZY_QVMGR_assign_copy_dset_name; PdmStore p; static char n[ZY_QVMGR_DATASET_NAME_SIZE];
               uint8_t m; return all_nonzero({f("", "", "", nullptr, "A", "", "", n, &m),
                                              f("", "", "", "P", "A", "", "", nullptr, &m),
                                              f("", "", "", "P", "A", "", "", n, nullptr),
                                              f("", "", "", "P", long_string(), "", "", n, &m)});),
    ZY_HOSTILE(ZY_QVMGR_create_component_part, "bad parents and names", Want::NonZero,
               auto f = ZY_QVMGR_create_component_part; PdmStore p; zy_tag_t i; const double o[3] = {0, 0, 0};
               const double c[6] = {1, 0, 0, 0, 1, 0};
               return all_nonzero({f(0, "C;A", "", "", 0, 1, o, c, 0, nullptr, "T", &i),
                                   f(deleted_tag(), "C;A", "", "", 0, 1, o, c, 0, nullptr, "T", &i),
                                   f(p.part, "C;A", "", "", 0, 1, o, c, 0, nullptr, "T", &i),
                                   f(0xFFFFFFFFu, nullptr, "", "", 0, 1, o, c, 0, nullptr, nullptr, &i)});),
    ZY_HOSTILE(ZY_QVMGR_assign_alternate_part_id, "bad tags, unknown contexts, null outputs", Want::NonZero,
               auto f = ZY_QVMGR_assign_alternate_part_id; PdmStore p; char* a = nullptr; char* b = nullptr; uint8_t m;
               const char* c = "Supplier"; const char* t = "Supplier Part";
               int r = all_nonzero({f(p.part, nullptr, t, &a, &b, &m), f(p.part, c, nullptr, &a, &b, &m),
                                    f(p.part, c, t, nullptr, &b, &m), f(p.part, c, t, &a, nullptr, &m),
                                    f(p.part, c, t, &a, &b, nullptr), f(p.part, "x'; --", t, &a, &b, &m),
                                    f(p.part, c, long_string(), &a, &b, &m)});
               for (zy_tag_t bad : p.bad(p.revision)) r &= f(bad, c, t, &a, &b, &m) != 0; return r;),
    ZY_HOSTILE(ZY_QVMGR_validate_alternate_part_id, "bad tags, null texts and outputs", Want::NonZero,
               auto f = ZY_QVMGR_validate_alternate_part_id; PdmStore p; char* a = nullptr; char* b = nullptr;
               char* msg = nullptr; ZY_QVMGR_alt_id_status_t v; const char* c = "Supplier"; const char* t = "Supplier Part";
               int r = all_nonzero({f(p.part, nullptr, t, "i", "n", &a, &b, &v, &msg),
                                    f(p.part, c, t, nullptr, "n", &a, &b, &v, &msg),
                                    f(p.part, c, t, "i", nullptr, &a, &b, &v, &msg),
                                    f(p.part, c, t, "i", "n", nullptr, &b, &v, &msg),
                                    f(p.part, c, t, "i", "n", &a, nullptr, &v, &msg),
                                    f(p.part, c, t, "i", "n", &a, &b, nullptr, &msg)});
               for (zy_tag_t bad : p.bad(p.revision)) r &= f(bad, c, t, "i", "n", &a, &b, &v, &msg) != 0; return r;),
    ZY_HOSTILE(ZY_QVMGR_attach_alternate, "bad tags, nulls, bad and over-long identifiers", Want::NonZero,
               auto f = ZY_QVMGR_attach_alternate; PdmStore p; const char* c = "Supplier"; const char* t = "Supplier Part";
               int r = all_nonzero({f(p.part, nullptr, t, "i", "n", "d", "", 0), f(p.part, c, t, nullptr, "n", "d", "", 0),
                                    f(p.part, c, t, "i", nullptr, "d", "", 0), f(p.part, c, t, "i", "n", nullptr, "", 0),
                                    f(p.part, c, t, "..", "n", "d", "", 0), f(p.part, c, t, long_string(), "n", "d", "", 0),
                                    f(p.part, c, t, "i", long_string(), "d", "", 0),
                                    f(p.part, c, t, "i", "n", long_string(), "", 0), f(p.part, c, "none", "i", "n", "d", "", 0)});
               for (zy_tag_t bad : p.bad(p.revision)) r &= f(bad, c, t, "i", "n", "d", "", 0) != 0; return r;),
    ZY_HOSTILE(ZY_QVMGR_ask_variant_configurations_for_load, "null outputs", Want::NonZero,
               auto f = ZY_QVMGR_ask_variant_configurations_for_load; PdmStore p; int n;
               ZY_QVMGR_variant_configuration_t* a; uint8_t* b;
               return all_nonzero({f(nullptr, &a, &b), f(&n, nullptr, &b), f(&n, &a, nullptr)});),
    ZY_HOSTILE(ZY_QVMGR_set_variant_configurations_for_load, "negative and huge counts, null arrays", Want::NonZero,
               auto f = ZY_QVMGR_set_variant_configurations_for_load; PdmStore p; ZY_QVMGR_variant_configuration_t v{};
               uint8_t b = 0; return all_nonzero({f(-1, &v, &b), f(INT_MIN, &v, &b), f(1, nullptr, &b), f(1, &v, nullptr),
                                                  f(INT_MAX, nullptr, nullptr)});),
    ZY_HOSTILE(ZY_QVMGR_ask_variant_configurations_for_display, "null outputs", Want::NonZero,
               auto f = ZY_QVMGR_ask_variant_configurations_for_display; PdmStore p; int n;
               ZY_QVMGR_variant_configuration_t* a; uint8_t* b;
               return all_nonzero({f(1, nullptr, &a, &b), f(1, &n, nullptr, &b), f(1, &n, &a, nullptr)});),
    ZY_HOSTILE(ZY_QVMGR_set_variant_configurations_for_display, "negative counts, null arrays", Want::NonZero,
               auto f = ZY_QVMGR_set_variant_configurations_for_display; PdmStore p; ZY_QVMGR_variant_configuration_t v{};
               uint8_t b = 0; return all_nonzero({f(1, -1, &v, &b), f(1, 1, nullptr, &b), f(1, 1, &v, nullptr)});),
    ZY_HOSTILE(ZY_QVMGR_ask_product_assemblies, "null outputs", Want::NonZero,
               auto f = ZY_QVMGR_ask_product_assemblies; PdmStore p; int n; char** a;
               return all_nonzero({f(nullptr, &a), f(&n, nullptr)});),
    ZY_HOSTILE(ZY_QVMGR_add_product_assembly, "null and bad names", Want::NonZero,
               auto f = ZY_QVMGR_add_product_assembly; PdmStore p;
               return all_nonzero({f(nullptr), f(long_string()), f("X;.."), f(control_name()), f("plain.prt")});),
    ZY_HOSTILE(ZY_QVMGR_add_product_assembly_part, "null and bad names", Want::NonZero,
               auto f = ZY_QVMGR_add_product_assembly_part; PdmStore p;
               return all_nonzero({f(nullptr), f(long_string()), f("X;.."), f(control_name())});),
    ZY_HOSTILE(ZY_QVMGR_remove_product_assembly, "null and bad names", Want::NonZero,
               auto f = ZY_QVMGR_remove_product_assembly; PdmStore p;
               return all_nonzero({f(nullptr), f(long_string()), f("X;.."), f(control_name())});),
    ZY_HOSTILE(ZY_QVMGR_remove_product_assembly_part, "null and bad names", Want::NonZero,
               auto f = ZY_QVMGR_remove_product_assembly_part; PdmStore p;
               return all_nonzero({f(nullptr), f(long_string()), f("X;.."), f(control_name())});),
    ZY_HOSTILE(ZY_QVMGR_find_product_assemblies, "bad counts and part tags", Want::NonZero,
               auto f = ZY_QVMGR_find_product_assemblies; PdmStore p; zy_tag_t bad[2] = {deleted_tag(), p.part};
               return all_nonzero({f(-1, bad), f(1, nullptr), f(INT_MIN, nullptr), f(2, bad), f(1, &bad[1])});),
    ZY_HOSTILE(ZY_LX_QVMGR_ask_user_dfa_classes, "null filter and outputs", Want::NonZero,
               auto f = ZY_LX_QVMGR_ask_user_dfa_classes; PdmStore p; char** a; int n;
               return all_nonzero({f(nullptr, &a, &n), f("", nullptr, &n), f("", &a, nullptr)});),
    ZY_HOSTILE(ZY_LX_QVMGR_ask_user_dfa_funcs, "null filter and outputs", Want::NonZero,
               auto f = ZY_LX_QVMGR_ask_user_dfa_funcs; PdmStore p; char** a; int n;
               return all_nonzero({f(nullptr, &a, &n), f("", nullptr, &n), f("", &a, nullptr)});),
    ZY_HOSTILE(ZY_LX_QVMGR_is_user_dfa_class_exists, "null, path-like and over-long names", Want::NonZero,
               auto f = ZY_LX_QVMGR_is_user_dfa_class_exists; PdmStore p; uint8_t b;
               return all_nonzero({f(nullptr, &b), f("W", nullptr), f("a/b", &b), f("..", &b), f(long_string(), &b),
                                   f(control_name(), &b)});),
    ZY_HOSTILE(ZY_LX_QVMGR_is_user_dfa_func_exists, "null, path-like and over-long names", Want::NonZero,
               auto f = ZY_LX_QVMGR_is_user_dfa_func_exists; PdmStore p; uint8_t b;
               return all_nonzero({f(nullptr, &b), f("W", nullptr), f("a/b", &b), f("../x", &b), f(long_string(), &b)});),
    ZY_HOSTILE(ZY_LX_QVMGR_is_folder_exists, "null name and output", Want::NonZero,
               auto f = ZY_LX_QVMGR_is_folder_exists; PdmStore p; uint8_t b;
               return all_nonzero({f(nullptr, &b), f("Home", nullptr)});),
    ZY_HOSTILE(ZY_LX_QVMGR_is_item_dfa_type, "null name and output", Want::NonZero,
               auto f = ZY_LX_QVMGR_is_item_dfa_type; PdmStore p; uint8_t b;
               return all_nonzero({f(nullptr, &b), f("a.dfa", nullptr)});),
    ZY_HOSTILE(ZY_LX_QVMGR_list_user_classes_referenced, "bad parts, null outputs", Want::NonZero,
               auto f = ZY_LX_QVMGR_list_user_classes_referenced; PdmStore p; char** a; int n;
               return all_nonzero({f(0, &a, &n), f(deleted_tag(), &a, &n), f(p.part, &a, &n), f(0xFFFFFFFFu, &a, &n),
                                   f(0, nullptr, &n), f(0, &a, nullptr)});),
    ZY_HOSTILE(ZY_LX_QVMGR_list_user_funcs_referenced, "bad parts, null outputs", Want::NonZero,
               auto f = ZY_LX_QVMGR_list_user_funcs_referenced; PdmStore p; char** a; int n;
               return all_nonzero({f(0, &a, &n), f(deleted_tag(), &a, &n), f(p.part, &a, &n), f(0, nullptr, &n)});),
    ZY_HOSTILE(ZY_LX_QVMGR_initialize_export, "unknown selections", Want::NonZero,
               auto f = ZY_LX_QVMGR_initialize_export; PdmStore p;
               return all_nonzero({f(-1), f(3), f(INT_MIN), f(INT_MAX)});),
    ZY_HOSTILE(ZY_QVMGR_LX__perform_export_dfa, "unknown selections", Want::NonZero,
               auto f = ZY_QVMGR_LX__perform_export_dfa; PdmStore p; return all_nonzero({f(-1), f(3), f(INT_MIN)});),
    ZY_HOSTILE(ZY_LX_QVMGR_initialize_import, "no session", Want::NonZero, auto f = ZY_LX_QVMGR_initialize_import;
               return all_nonzero({f(0), f(255)});),
    ZY_HOSTILE(ZY_QVMGR_LX_export_dfa_in_part, "null, unknown and bad part names", Want::NonZero,
               auto f = ZY_QVMGR_LX_export_dfa_in_part; PdmStore p;
               return all_nonzero({f(nullptr), f(long_string()), f("N;.."), f("NONE;A"), f("/etc/passwd"),
                                   f(control_name())});),
    ZY_HOSTILE(ZY_QVMGR_ask_family_member_handles, "bad tags and rows, null outputs", Want::NonZero,
               auto f = ZY_QVMGR_ask_family_member_handles; PdmStore p; const char* a; const char* b;
               int r = all_nonzero({f(p.part, "", "1", nullptr, &b), f(p.part, "", "1", &a, nullptr)});
               for (zy_tag_t t : p.bad(p.revision)) r &= f(t, "", "1", &a, &b) != 0 || (a == nullptr && b == nullptr);
               r &= f(p.part, nullptr, nullptr, &a, &b) != 0 || a == nullptr; return r;),
    ZY_HOSTILE(ZY_SF_create_scenario_kz, "names that are no leaves, null out, unsaved master", Want::NonZero,
               TempDir d; d.part(); zy_tag_t s = 7; auto f = ZY_SF_create_scenario_kz;
               return all_nonzero({f(nullptr, &s), f(long_string(), &s), f("../up", &s), f("", &s), f("/abs", &s),
                                   f("ok", nullptr), f("ok", &s)});),
    ZY_HOSTILE(ZY_SF_create_scenario, "names that are no leaves, null out, no part", Want::NonZero, TempDir d;
               zy_tag_t s = 7; auto f = ZY_SF_create_scenario; int none = f("ok", &s); d.part();
               return all_nonzero({none, f(nullptr, &s), f(long_string(), &s), f("..", &s), f("ok", nullptr)});),
    ZY_HOSTILE(ZY_SF_locate_scenarios, "null outs, no part", Want::NonZero, int c = 0; char** n = nullptr;
               auto f = ZY_SF_locate_scenarios; return all_nonzero({f(nullptr, &n), f(&c, nullptr), f(&c, &n)});),
    ZY_HOSTILE(ZY_SF_update_scenario, "no scenario open", Want::NonZero, TempDir d; d.part();
               return ZY_SF_update_scenario();),
    ZY_HOSTILE(ZY_SF_open_scenario, "bad master tags and names", Want::NonZero, TempDir d; zy_tag_t p = d.part();
               auto f = ZY_SF_open_scenario; int r = each_bad_tag([&](tag_t t) { return f("s", t); });
               return r & all_nonzero({f(nullptr, p), f(long_string(), p), f("../s", p), f("missing", p)});),
    ZY_HOSTILE(ZY_SF_clone_scenario, "bad part tags and names", Want::NonZero, TempDir d; zy_tag_t p = d.part();
               auto f = ZY_SF_clone_scenario; int r = each_bad_tag([&](tag_t t) { return f(t, "a", "b"); });
               return r & all_nonzero({f(p, nullptr, "b"), f(p, "a", nullptr), f(p, long_string(), "b"),
                                       f(p, "a", long_string()), f(p, "..", "b"), f(p, "a", "../b")});),
    ZY_HOSTILE(ZY_SF_close_scenario, "no scenario open", Want::NonZero, TempDir d; d.part();
               return ZY_SF_close_scenario();),
    ZY_HOSTILE(ZY_SF_delete_scenario, "bad part tags and names", Want::NonZero, TempDir d; zy_tag_t p = d.part();
               auto f = ZY_SF_delete_scenario; int r = each_bad_tag([&](tag_t t) { return f(t, "a"); });
               return r & all_nonzero({f(p, nullptr), f(p, long_string()), f(p, "../p"), f(p, "p")});),
    ZY_HOSTILE(ZY_SF_rename_scenario, "bad part tags and names", Want::NonZero, TempDir d; zy_tag_t p = d.part();
               auto f = ZY_SF_rename_scenario; int r = each_bad_tag([&](tag_t t) { return f(t, "a", "b"); });
               return r & all_nonzero({f(p, nullptr, "b"), f(p, "a", nullptr), f(p, long_string(), "b"),
                                       f(p, "p", "../q"), f(p, "a", "")});),
    ZY_HOSTILE(ZY_SF_save_scenario, "no scenario open", Want::NonZero, TempDir d; d.part();
               return ZY_SF_save_scenario();),
    ZY_HOSTILE(ZY_SF_switch_scenarios, "null, long and unknown names", Want::NonZero, TempDir d; d.part();
               auto f = ZY_SF_switch_scenarios;
               return all_nonzero({f(nullptr, "b"), f("a", nullptr), f(long_string(), long_string()), f("a", "b"),
                                   f("..", "/b")});),
    ZY_HOSTILE(ZY_SF_set_update_pending, "deleted and unknown tags", Want::NonZero, auto f = ZY_SF_set_update_pending;
               return each_bad_tag([&](tag_t t) { return f(t); }, {deleted_tag(), kUnknownTag});),
    ZY_HOSTILE(ZY_SF_export_expression, "design part or none as work part", Want::NonZero, TempDir d;
               int none = ZY_SF_export_expression(); d.part(); return all_nonzero({none, ZY_SF_export_expression()});),
    ZY_HOSTILE(ZY_SF_create_report, "no simulation part: 0 once open", Want::NonZero, TempDir d;
               int none = ZY_SF_create_report(); d.part(); int design = ZY_SF_create_report();
               return ZY_is_initialized() ? (none == 0 && design == 0 ? 1 : 0) : none;),
    ZY_HOSTILE(ZY_SF_write_report, "no simulation part: 0 once open", Want::NonZero, TempDir d;
               int none = ZY_SF_write_report(); d.part(); int design = ZY_SF_write_report();
               return ZY_is_initialized() ? (none == 0 && design == 0 ? 1 : 0) : none;),
    // --- Knowledge language ---------------------------------------------------------
    ZY_HOSTILE(ZY_LX_make_boolean, "null out", Want::NonZero, return all_nonzero({ZY_LX_make_boolean(true, nullptr)});),
    ZY_HOSTILE(ZY_LX_make_integer, "null out", Want::NonZero, return all_nonzero({ZY_LX_make_integer(1, nullptr)});),
    ZY_HOSTILE(ZY_LX_make_number, "null out, NaN", Want::NonZero, ZY_LX_value_t v = nullptr;
               int r = all_nonzero({ZY_LX_make_number(1, nullptr)}); ZY_LX_make_number(NAN, &v);
               ZY_LX_free_rule_value(v); return r;),
    ZY_HOSTILE(ZY_LX_make_name, "null out, unknown token", Want::NonZero, ZY_LX_value_t v = nullptr;
               int r = all_nonzero({ZY_LX_make_name(1, nullptr)}); ZY_LX_make_name(0x7fffffffu, &v);
               ZY_LX_free_rule_value(v); return r;),
    ZY_HOSTILE(ZY_LX_make_string, "null string, null out, over-long string", Want::NonZero, ZY_LX_value_t v = nullptr;
               int r = all_nonzero({ZY_LX_make_string(nullptr, &v), ZY_LX_make_string("s", nullptr)});
               ZY_LX_make_string(long_string(), &v); ZY_LX_free_rule_value(v); return r;),
    ZY_HOSTILE(ZY_LX_make_point, "null array, null out", Want::NonZero, ZY_LX_value_t v = nullptr; double p[3] = {};
               return all_nonzero({ZY_LX_make_point(nullptr, &v), ZY_LX_make_point(p, nullptr)});),
    ZY_HOSTILE(ZY_LX_make_vector, "null array, null out", Want::NonZero, ZY_LX_value_t v = nullptr; double p[3] = {};
               return all_nonzero({ZY_LX_make_vector(nullptr, &v), ZY_LX_make_vector(p, nullptr)});),
    ZY_HOSTILE(ZY_LX_make_instance, "bad instances, null out", Want::NonZero, Lx x; ZY_LX_value_t v = nullptr;
               return x.each_bad_instance([&](ZY_LX_instance_t i) { return ZY_LX_make_instance(i, &v); }) &
                      (x.root ? all_nonzero({ZY_LX_make_instance(x.root, nullptr)}) : 1);),
    ZY_HOSTILE(ZY_LX_make_list, "bad lists, null out", Want::NonZero, Lx x; ZY_LX_value_t v = nullptr;
               ZY_LX_list_t dead = Lx::dead_list();
               return all_nonzero({ZY_LX_make_list(dead, &v),
                                   ZY_LX_make_list(reinterpret_cast<ZY_LX_list_t>(Lx::foreign_value()), &v),
                                   ZY_LX_make_list(reinterpret_cast<ZY_LX_list_t>(x.str), &v),
                                   ZY_LX_make_list(x.list, nullptr)});),
    ZY_HOSTILE(ZY_LX_make_user, "null out", Want::NonZero, return all_nonzero({ZY_LX_make_user(1, nullptr)});),
    ZY_HOSTILE(ZY_LX_make_error, "null out", Want::NonZero, return all_nonzero({ZY_LX_make_error(1, nullptr)});),
    ZY_HOSTILE(ZY_LX_make_frame, "null matrix, null out, no work part", Want::NonZero, ZY_LX_value_t v = nullptr;
               double m[16] = {};
               return all_nonzero({ZY_LX_make_frame(nullptr, &v), ZY_LX_make_frame(m, nullptr),
                                   ZY_LX_make_frame(m, &v)});),
    ZY_HOSTILE(ZY_LX_make_tag, "bad tags, a part, null out", Want::NonZero, Lx x; ZY_LX_value_t v = nullptr;
               return each_bad_tag([&](tag_t t) { return ZY_LX_make_tag(t, &v); }) &
                      all_nonzero({ZY_LX_make_tag(x.part, &v), ZY_LX_make_tag(x.part, nullptr)});),
    ZY_LX_READER(ZY_LX_ask_boolean, bool, boolean, integer),
    ZY_LX_READER(ZY_LX_ask_integer, int, integer, str),
    ZY_LX_READER(ZY_LX_ask_number, double, integer, str),
    ZY_LX_READER(ZY_LX_ask_name, ZY_LX_name_t, name, integer),
    ZY_LX_READER(ZY_LX_ask_string, char*, str, integer),
    ZY_LX_READER(ZY_LX_ask_instance, ZY_LX_instance_t, inst, integer),
    ZY_LX_READER(ZY_LX_ask_list, ZY_LX_list_t, list_value, integer),
    ZY_LX_READER(ZY_LX_ask_user, uint32_t, user, integer),
    ZY_LX_READER(ZY_LX_ask_error, int, error, integer),
    ZY_LX_READER(ZY_LX_ask_tag, zy_tag_t, inst, integer),
    ZY_HOSTILE(ZY_LX_ask_point, "bad values, wrong kind, null out", Want::NonZero, Lx x; double p[3];
               return x.each_bad_value([&](ZY_LX_value_t v) { return ZY_LX_ask_point(v, p); }, x.integer) &
                      (x.point ? all_nonzero({ZY_LX_ask_point(x.point, nullptr)}) : 1);),
    ZY_HOSTILE(ZY_LX_ask_vector, "bad values, a point, null out", Want::NonZero, Lx x; double p[3];
               return x.each_bad_value([&](ZY_LX_value_t v) { return ZY_LX_ask_vector(v, p); }, x.point);),
    ZY_HOSTILE(ZY_LX_ask_frame, "bad values, wrong kind, null out", Want::NonZero, Lx x; double m[16];
               return x.each_bad_value([&](ZY_LX_value_t v) { return ZY_LX_ask_frame(v, m); }, x.point) &
                      (x.frame ? all_nonzero({ZY_LX_ask_frame(x.frame, nullptr)}) : 1);),
    ZY_HOSTILE(ZY_LX_ask_type, "bad values, null out", Want::NonZero, Lx x; ZY_LX_type_t t;
               return x.each_bad_value([&](ZY_LX_value_t v) { return ZY_LX_ask_type(v, &t); }, nullptr) &
                      (x.str ? all_nonzero({ZY_LX_ask_type(x.str, nullptr)}) : 1);),
    ZY_HOSTILE(ZY_LX_ask_name_of_string, "null string, null out", Want::NonZero, ZY_LX_name_t n = 0;
               return all_nonzero({ZY_LX_ask_name_of_string(nullptr, &n), ZY_LX_ask_name_of_string("a", nullptr)});),
    ZY_HOSTILE(ZY_LX_ask_string_of_name, "no name, unknown names, null out", Want::NonZero, char* s = nullptr;
               return all_nonzero({ZY_LX_ask_string_of_name(0, &s), ZY_LX_ask_string_of_name(0x7fffffffu, &s),
                                   ZY_LX_ask_string_of_name(0xffffffffu, &s), ZY_LX_ask_string_of_name(1, nullptr)});),
    ZY_HOSTILE(ZY_LX_ask_qv_object, "bad instances, null out", Want::NonZero, Lx x; zy_tag_t t = 0;
               return x.each_bad_instance([&](ZY_LX_instance_t i) { return ZY_LX_ask_qv_object(i, &t); }) &
                      (x.root ? all_nonzero({ZY_LX_ask_qv_object(x.root, nullptr)}) : 1);),
    ZY_HOSTILE(ZY_LX_ask_melder_object, "null out (bad tags: none)", Want::NonZero, Lx x; ZY_LX_instance_t i = nullptr;
               for (tag_t t : bad_tags()) ZY_LX_ask_melder_object(t, &i);
               return all_nonzero({ZY_LX_ask_melder_object(x.part, nullptr)});),
    ZY_HOSTILE(ZY_LX_list_push, "bad lists, bad values, null out", Want::NonZero, Lx x; ZY_LX_list_t out = nullptr;
               return x.each_bad_list([&](ZY_LX_list_t l) {
                   return l ? ZY_LX_list_push(l, x.integer, &out) : ZY_LX_list_push(x.list, nullptr, &out);
               }) & (x.list ? all_nonzero({ZY_LX_list_push(x.list, x.integer, nullptr),
                                          ZY_LX_list_push(x.list, Lx::dead_value(), &out)}) : 1);),
    ZY_HOSTILE(ZY_LX_list_pop, "bad lists, null outs", Want::NonZero, Lx x; ZY_LX_value_t v = nullptr;
               ZY_LX_list_t rest = nullptr;
               return x.each_bad_list([&](ZY_LX_list_t l) { return ZY_LX_list_pop(l, &v, &rest); }) &
                      (x.list ? all_nonzero({ZY_LX_list_pop(x.list, nullptr, &rest),
                                            ZY_LX_list_pop(x.list, &v, nullptr)}) : 1);),
    ZY_HOSTILE(ZY_LX_ask_list_count, "bad lists, null out", Want::NonZero, Lx x; int n = 0;
               return x.each_bad_list([&](ZY_LX_list_t l) { return ZY_LX_ask_list_count(l, &n); }) & (x.list ? all_nonzero({ZY_LX_ask_list_count(x.list, nullptr)}) : 1);),
    ZY_HOSTILE(ZY_LX_count_list_items, "bad lists, null out", Want::NonZero, Lx x; int n = 0;
               return x.each_bad_list([&](ZY_LX_list_t l) { return ZY_LX_count_list_items(l, &n); }) & (x.list ? all_nonzero({ZY_LX_count_list_items(x.list, nullptr)}) : 1);),
    ZY_HOSTILE(ZY_LX_ask_list_item, "bad lists, indexes outside, null out", Want::NonZero, Lx x;
               ZY_LX_value_t v = nullptr;
               return x.each_bad_list([&](ZY_LX_list_t l) { return ZY_LX_ask_list_item(l, 1, &v); }) &
                      all_nonzero({ZY_LX_ask_list_item(x.list, 0, &v), ZY_LX_ask_list_item(x.list, 2, &v),
                                   ZY_LX_ask_list_item(x.list, INT_MIN, &v), ZY_LX_ask_list_item(x.list, INT_MAX, &v),
                                   ZY_LX_ask_list_item(x.list, 1, nullptr)});),
    ZY_HOSTILE(ZY_LX_ask_value_of_list_item, "bad lists, indexes outside, null outs", Want::NonZero, Lx x;
               ZY_LX_value_t v = nullptr; char *a = nullptr, *b = nullptr;
               return x.each_bad_list([&](ZY_LX_list_t l) { return ZY_LX_ask_value_of_list_item(l, 1, &a, &b, &v); }) &
                      all_nonzero({ZY_LX_ask_value_of_list_item(x.list, 0, &a, &b, &v),
                                   ZY_LX_ask_value_of_list_item(x.list, INT_MAX, &a, &b, &v),
                                   ZY_LX_ask_value_of_list_item(x.list, 1, nullptr, &b, &v),
                                   ZY_LX_ask_value_of_list_item(x.list, 1, &a, nullptr, &v),
                                   ZY_LX_ask_value_of_list_item(x.list, 1, &a, &b, nullptr)});),
    ZY_HOSTILE(ZY_LX_ask_list_of_instance, "unknown and over-long chains, null out, no part", Want::NonZero,
               ZY_LX_list_t l = nullptr; int none = ZY_LX_ask_list_of_instance(nullptr, &l); Lx x;
               return all_nonzero({none, ZY_LX_ask_list_of_instance("Nope:", &l),
                                   ZY_LX_ask_list_of_instance(long_string(), &l),
                                   ZY_LX_ask_list_of_instance(nullptr, nullptr)});),
    ZY_HOSTILE(ZY_LX_free_list_object_contents, "dead, foreign and value handles", Want::NonZero, Lx x;
               return all_nonzero({ZY_LX_free_list_object_contents(Lx::dead_list()),
                                   ZY_LX_free_list_object_contents(reinterpret_cast<ZY_LX_list_t>(Lx::foreign_value())),
                                   ZY_LX_free_list_object_contents(reinterpret_cast<ZY_LX_list_t>(x.str))});),
    ZY_HOSTILE(ZY_LX_ask_instance_of_args, "null array, bad entries, negative index, null out", Want::NonZero, Lx x;
               ZY_LX_instance_t i = nullptr; ZY_LX_value_t args[2] = {x.str, Lx::foreign_value()};
               return all_nonzero({ZY_LX_ask_instance_of_args(nullptr, 0, &i), ZY_LX_ask_instance_of_args(args, 0, &i),
                                   ZY_LX_ask_instance_of_args(args, 1, &i), ZY_LX_ask_instance_of_args(args, -1, &i),
                                   ZY_LX_ask_instance_of_args(args, 0, nullptr)});),
    ZY_HOSTILE(ZY_LX_create_rule, "null texts, child on unknown chain, bad formulas and types", Want::NonZero, Lx x;
               return all_nonzero({ZY_LX_create_rule(nullptr, nullptr, "number", "1", nullptr),
                                   ZY_LX_create_rule(nullptr, "a", nullptr, "1", nullptr),
                                   ZY_LX_create_rule(nullptr, "a", "number", nullptr, nullptr),
                                   ZY_LX_create_rule("Nope:", "a", "CHILD", "Root", nullptr),
                                   ZY_LX_create_rule(nullptr, "a", "number", "1 +", nullptr),
                                   ZY_LX_create_rule(nullptr, "a", "no such type", "1", nullptr),
                                   ZY_LX_create_rule(nullptr, long_string(), "number", "1", nullptr),
                                   ZY_LX_create_rule(nullptr, "a", "number", long_string(), nullptr),
                                   ZY_LX_create_rule(long_string(), "a", "number", "1", nullptr)});),
    ZY_HOSTILE(ZY_LX_create_rule_no_update, "null texts, child on unknown chain, bad formulas", Want::NonZero, Lx x;
               return all_nonzero({ZY_LX_create_rule_no_update(nullptr, nullptr, "number", "1", nullptr),
                                   ZY_LX_create_rule_no_update(nullptr, "a", nullptr, "1", nullptr),
                                   ZY_LX_create_rule_no_update(nullptr, "a", "number", nullptr, nullptr),
                                   ZY_LX_create_rule_no_update("Nope:", "a", "child", "Root", nullptr),
                                   ZY_LX_create_rule_no_update(nullptr, "a", "number", "(((", nullptr)});),
    ZY_HOSTILE(ZY_LX_create_child_rule, "null texts, counts, arrays, unknown chains, null out", Want::NonZero, Lx x;
               char* out = nullptr; const char* names[1] = {"p"}; const char* nulls[1] = {nullptr};
               int r = each_bad_tag([&](tag_t t) {
                   return ZY_LX_create_child_rule(t ? t : kUnknownTag, nullptr, "c", "Root", 0, nullptr, nullptr, &out);
               }, {deleted_tag(), foreign_tag(), kUnknownTag});
               return r & all_nonzero({ZY_LX_create_child_rule(NULL_TAG, nullptr, nullptr, "Root", 0, nullptr, nullptr, &out),
                                       ZY_LX_create_child_rule(NULL_TAG, nullptr, "c", nullptr, 0, nullptr, nullptr, &out),
                                       ZY_LX_create_child_rule(NULL_TAG, nullptr, "c", "Root", -1, nullptr, nullptr, &out),
                                       ZY_LX_create_child_rule(NULL_TAG, nullptr, "c", "Root", 1, nullptr, names, &out),
                                       ZY_LX_create_child_rule(NULL_TAG, nullptr, "c", "Root", 1, names, nullptr, &out),
                                       ZY_LX_create_child_rule(NULL_TAG, nullptr, "c", "Root", 1, nulls, names, &out),
                                       ZY_LX_create_child_rule(NULL_TAG, "Nope:", "c", "Root", 0, nullptr, nullptr, &out),
                                       ZY_LX_create_child_rule(NULL_TAG, nullptr, "c", "No_such", 0, nullptr, nullptr, &out),
                                       ZY_LX_create_child_rule(NULL_TAG, nullptr, "c", "../etc", 0, nullptr, nullptr, &out),
                                       ZY_LX_create_child_rule(NULL_TAG, nullptr, "c", "Root", 0, nullptr, nullptr, nullptr)});),
    ZY_HOSTILE(ZY_LX_delete_class_rule, "null texts, unknown and bad class names", Want::NonZero, Lx x;
               return all_nonzero({ZY_LX_delete_class_rule(nullptr, "r"), ZY_LX_delete_class_rule("Root", nullptr),
                                   ZY_LX_delete_class_rule("No_such", "r"), ZY_LX_delete_class_rule("../x", "r"),
                                   ZY_LX_delete_class_rule(long_string(), "r")});),
    ZY_HOSTILE(ZY_LX_delete_instance_rule, "null rule, unknown chains and rules", Want::NonZero, Lx x;
               return all_nonzero({ZY_LX_delete_instance_rule(nullptr, nullptr),
                                   ZY_LX_delete_instance_rule("Nope:", "hostile_a"),
                                   ZY_LX_delete_instance_rule(nullptr, "no_such_rule"),
                                   ZY_LX_delete_instance_rule(long_string(), "r")});),
    ZY_HOSTILE(ZY_LX_remove_rule_only, "null rule, unknown chains and children", Want::NonZero, Lx x;
               return all_nonzero({ZY_LX_remove_rule_only(nullptr, nullptr), ZY_LX_remove_rule_only("Nope:", "c"),
                                   ZY_LX_remove_rule_only(nullptr, "no_such_child")});),
    ZY_HOSTILE(ZY_LX_remove_all_rules, "no work part", Want::NonZero, return ZY_LX_remove_all_rules();),
    ZY_HOSTILE(ZY_LX_revert, "no work part, unknown and over-long chains", Want::NonZero, int none = ZY_LX_revert(nullptr);
               Lx x; return all_nonzero({none, ZY_LX_revert("Nope:"), ZY_LX_revert(long_string())});),
    ZY_HOSTILE(ZY_LX_evaluate_rule, "null, unknown and bad chains, null out", Want::NonZero, Lx x;
               ZY_LX_value_t v = nullptr;
               return all_nonzero({ZY_LX_evaluate_rule(nullptr, &v), ZY_LX_evaluate_rule("Root:no_such", &v),
                                   ZY_LX_evaluate_rule("Nope:a", &v), ZY_LX_evaluate_rule(long_string(), &v),
                                   ZY_LX_evaluate_rule("Root:hostile_a", nullptr)});),
    ZY_HOSTILE(ZY_LX_evaluate_rule_to_string, "null, unknown and bad chains, null out", Want::NonZero, Lx x;
               char* s = nullptr;
               return all_nonzero({ZY_LX_evaluate_rule_to_string(nullptr, &s),
                                   ZY_LX_evaluate_rule_to_string("Root:no_such", &s),
                                   ZY_LX_evaluate_rule_to_string(long_string(), &s),
                                   ZY_LX_evaluate_rule_to_string("Root:hostile_a", nullptr)});),
    ZY_HOSTILE(ZY_LX_free_rule_value, "dead, foreign and list handles", Want::NonZero, Lx x;
               return all_nonzero({ZY_LX_free_rule_value(Lx::dead_value()),
                                   ZY_LX_free_rule_value(Lx::foreign_value()),
                                   ZY_LX_free_rule_value(reinterpret_cast<ZY_LX_value_t>(x.list))});),
    ZY_HOSTILE(ZY_LX_adopt_qv_objects, "null and empty arrays, bad tags, a part, null out", Want::NonZero, Lx x;
               ZY_LX_instance_t* a = nullptr; zy_tag_t one[1] = {x.part};
               int r = each_bad_tag([&](tag_t t) { zy_tag_t ts[1] = {t}; return ZY_LX_adopt_qv_objects(ts, 1, &a); });
               return r & all_nonzero({ZY_LX_adopt_qv_objects(nullptr, 1, &a), ZY_LX_adopt_qv_objects(one, 0, &a),
                                       ZY_LX_adopt_qv_objects(one, -1, &a), ZY_LX_adopt_qv_objects(one, 1, &a),
                                       ZY_LX_adopt_qv_objects(one, 1, nullptr)});),
    ZY_HOSTILE(ZY_LX_adopt_kz_objects, "null and empty arrays, bad tags, a part, null out", Want::NonZero, Lx x;
               ZY_LX_instance_t* a = nullptr; zy_tag_t one[1] = {x.part};
               int r = each_bad_tag([&](tag_t t) { zy_tag_t ts[1] = {t}; return ZY_LX_adopt_kz_objects(ts, 1, true, &a); });
               return r & all_nonzero({ZY_LX_adopt_kz_objects(nullptr, 1, false, &a),
                                       ZY_LX_adopt_kz_objects(one, 0, false, &a),
                                       ZY_LX_adopt_kz_objects(one, 1, false, &a),
                                       ZY_LX_adopt_kz_objects(one, 1, false, nullptr)});),
    ZY_HOSTILE(ZY_LX_init_part, "bad tags", Want::NonZero,
               return each_bad_tag([&](tag_t t) { return ZY_LX_init_part(t); });),
    ZY_HOSTILE(ZY_LX_ask_edit_method, "nothing to read", Want::Any, return ZY_LX_ask_edit_method();),
    ZY_HOSTILE(ZY_LX_set_edit_method, "nothing to read", Want::Any, return ZY_LX_set_edit_method();),
    ZY_LX_PREDICATE(ZY_LX_is_child_rule),
    ZY_LX_PREDICATE(ZY_LX_is_child_list_rule),
    ZY_LX_PREDICATE(ZY_LX_is_parameter_rule),
    ZY_LX_PREDICATE(ZY_LX_is_canonical_rule),
    ZY_LX_PREDICATE(ZY_LX_is_modifiable_rule),
    ZY_LX_PREDICATE(ZY_LX_is_cached_rule),
    ZY_LX_PREDICATE(ZY_LX_is_uncached_rule),
    ZY_LX_PREDICATE(ZY_LX_is_lookup_rule),
    ZY_LX_PREDICATE(ZY_LX_is_hidden_rule),
    ZY_LX_PREDICATE(ZY_LX_is_method),
    ZY_LX_PREDICATE(ZY_LX_is_dynamic),
    ZY_HOSTILE(ZY_LX_is_local, "null rule, unknown chain, null out, no part", Want::NonZero, bool b = false;
               int none = ZY_LX_is_local(nullptr, "a", &b); Lx x; ZY_LX_is_local("Nope:", "a", &b);
               return all_nonzero({none, ZY_LX_is_local(nullptr, nullptr, &b), ZY_LX_is_local(nullptr, "a", nullptr)});),
    ZY_HOSTILE(ZY_LX_is_child_list_instance, "null out, no part", Want::NonZero, bool b = false;
               int none = ZY_LX_is_child_list_instance(nullptr, &b); Lx x; ZY_LX_is_child_list_instance("Nope:", &b);
               ZY_LX_is_child_list_instance(long_string(), &b);
               return all_nonzero({none, ZY_LX_is_child_list_instance(nullptr, nullptr)});),
    ZY_HOSTILE(ZY_LX_is_rule_in_class, "null texts, null out", Want::NonZero, Lx x; bool b = false;
               ZY_LX_is_rule_in_class("No_such", "a", &b); ZY_LX_is_rule_in_class("../x", "a", &b);
               return all_nonzero({ZY_LX_is_rule_in_class(nullptr, "a", &b), ZY_LX_is_rule_in_class("Root", nullptr, &b),
                                   ZY_LX_is_rule_in_class("Root", "a", nullptr)});),
    ZY_HOSTILE(ZY_LX_is_rule_computed, "null rule, null out, no part", Want::NonZero, bool b = false;
               int none = ZY_LX_is_rule_computed(nullptr, "a", &b); Lx x; ZY_LX_is_rule_computed("Nope:", "a", &b);
               return all_nonzero({none, ZY_LX_is_rule_computed(nullptr, nullptr, &b),
                                   ZY_LX_is_rule_computed(nullptr, "a", nullptr)});),
    ZY_HOSTILE(ZY_LX_ask_rule_name, "bad rules, null out", Want::NonZero, Lx x; char* s = nullptr;
               return x.each_bad_rule([&](ZY_LX_rule_t r) { return ZY_LX_ask_rule_name(r, &s); }) &
                      (x.rule ? all_nonzero({ZY_LX_ask_rule_name(x.rule, nullptr)}) : 1);),
    ZY_HOSTILE(ZY_LX_ask_rule_type, "bad rules, null out", Want::NonZero, Lx x; char* s = nullptr;
               return x.each_bad_rule([&](ZY_LX_rule_t r) { return ZY_LX_ask_rule_type(r, &s); }) &
                      (x.rule ? all_nonzero({ZY_LX_ask_rule_type(x.rule, nullptr)}) : 1);),
    ZY_HOSTILE(ZY_LX_ask_default_formula, "bad rules, null out", Want::NonZero, Lx x; char* s = nullptr;
               return x.each_bad_rule([&](ZY_LX_rule_t r) { return ZY_LX_ask_default_formula(r, &s); }) &
                      (x.rule ? all_nonzero({ZY_LX_ask_default_formula(x.rule, nullptr)}) : 1);),
    ZY_HOSTILE(ZY_LX_ask_rule_of_instance, "null rule, null out, no part", Want::NonZero, ZY_LX_rule_t r = nullptr;
               int none = ZY_LX_ask_rule_of_instance(nullptr, "a", &r); Lx x;
               ZY_LX_ask_rule_of_instance("Nope:", "a", &r); ZY_LX_ask_rule_of_instance(long_string(), "a", &r);
               return all_nonzero({none, ZY_LX_ask_rule_of_instance(nullptr, nullptr, &r),
                                   ZY_LX_ask_rule_of_instance(nullptr, "a", nullptr)});),
    ZY_HOSTILE(ZY_LX_ask_rule_of_name, "null texts, null out", Want::NonZero, Lx x; ZY_LX_rule_t r = nullptr;
               ZY_LX_ask_rule_of_name("../x", "a", &r); ZY_LX_ask_rule_of_name("Nope:", "a", &r);
               return all_nonzero({ZY_LX_ask_rule_of_name(nullptr, "a", &r), ZY_LX_ask_rule_of_name("Root", nullptr, &r),
                                   ZY_LX_ask_rule_of_name("Root", "a", nullptr)});),
    ZY_HOSTILE(ZY_LX_ask_instance_class, "null out, no part", Want::NonZero, char* s = nullptr;
               int none = ZY_LX_ask_instance_class(nullptr, &s); Lx x; ZY_LX_ask_instance_class("Nope:", &s);
               return all_nonzero({none, ZY_LX_ask_instance_class(nullptr, nullptr)});),
    ZY_HOSTILE(ZY_LX_ask_parameter_type, "null name, null out", Want::NonZero, Lx x; char* s = nullptr;
               ZY_LX_ask_parameter_type("Nope:", "a", &s);
               return all_nonzero({ZY_LX_ask_parameter_type(nullptr, nullptr, &s),
                                   ZY_LX_ask_parameter_type(nullptr, "a", nullptr)});),
    ZY_HOSTILE(ZY_LX_ask_parameter_formula, "null texts, null out", Want::NonZero, Lx x; char* s = nullptr;
               ZY_LX_ask_parameter_formula("../x", "a", &s); ZY_LX_ask_parameter_formula("Nope:", "a", &s);
               return all_nonzero({ZY_LX_ask_parameter_formula(nullptr, "a", &s),
                                   ZY_LX_ask_parameter_formula("Root", nullptr, &s),
                                   ZY_LX_ask_parameter_formula("Root", "a", nullptr)});),
    ZY_HOSTILE(ZY_LX_ask_name_chain_of_instance, "bad instances, null out", Want::NonZero, Lx x; char* s = nullptr;
               return x.each_bad_instance([&](ZY_LX_instance_t i) { return ZY_LX_ask_name_chain_of_instance(i, &s); }) &
                      (x.root ? all_nonzero({ZY_LX_ask_name_chain_of_instance(x.root, nullptr)}) : 1);),
    ZY_HOSTILE(ZY_LX_ask_rule_text_of_referencing_object, "bad tags, a part, null out", Want::NonZero, Lx x;
               char* s = nullptr;
               return each_bad_tag([&](tag_t t) { return ZY_LX_ask_rule_text_of_referencing_object(t, &s); }) &
                      all_nonzero({ZY_LX_ask_rule_text_of_referencing_object(x.part, &s),
                                   ZY_LX_ask_rule_text_of_referencing_object(x.part, nullptr)});),
    ZY_HOSTILE(ZY_LX_ask_classes, "null outs, no part", Want::NonZero, int n = 0; char** s = nullptr;
               int none = ZY_LX_ask_classes(2, &n, &s); Lx x;
               return all_nonzero({none, ZY_LX_ask_classes(-1, nullptr, &s), ZY_LX_ask_classes(INT_MAX, &n, nullptr)});),
    ZY_HOSTILE(ZY_LX_ask_all_classes, "null outs, no part", Want::NonZero, int n = 0; char** s = nullptr;
               int none = ZY_LX_ask_all_classes(&n, &s); Lx x;
               return all_nonzero({none, ZY_LX_ask_all_classes(nullptr, &s), ZY_LX_ask_all_classes(&n, nullptr)});),
    ZY_HOSTILE(ZY_LX_ask_ancestor_classes, "null and bad class names, null outs", Want::NonZero, Lx x; int n = 0;
               char** s = nullptr;
               return all_nonzero({ZY_LX_ask_ancestor_classes(nullptr, &n, &s),
                                   ZY_LX_ask_ancestor_classes("No_such", &n, &s),
                                   ZY_LX_ask_ancestor_classes("../x", &n, &s),
                                   ZY_LX_ask_ancestor_classes("Root", nullptr, &s),
                                   ZY_LX_ask_ancestor_classes("Root", &n, nullptr)});),
    ZY_HOSTILE(ZY_LX_ask_parameters, "null owner, null outs", Want::NonZero, Lx x; int n = 0; char** s = nullptr;
               ZY_LX_ask_parameters("../x", &s, &n); ZY_LX_ask_parameters("Nope:", &s, &n);
               return all_nonzero({ZY_LX_ask_parameters(nullptr, &s, &n), ZY_LX_ask_parameters("Root", nullptr, &n),
                                   ZY_LX_ask_parameters("Root", &s, nullptr)});),
    ZY_HOSTILE(ZY_LX_ask_rule_types, "null outs", Want::NonZero, int n = 0; char** s = nullptr;
               return all_nonzero({ZY_LX_ask_rule_types(nullptr, &s), ZY_LX_ask_rule_types(&n, nullptr)});),
    ZY_HOSTILE(ZY_LX_ask_rules_of_class, "null and bad class names, null outs", Want::NonZero, Lx x; int n = 0;
               ZY_LX_rule_t* r = nullptr;
               return all_nonzero({ZY_LX_ask_rules_of_class(nullptr, &n, &r), ZY_LX_ask_rules_of_class("No_such", &n, &r),
                                   ZY_LX_ask_rules_of_class("../x", &n, &r), ZY_LX_ask_rules_of_class("Root", nullptr, &r),
                                   ZY_LX_ask_rules_of_class("Root", &n, nullptr)});),
    ZY_HOSTILE(ZY_LX_ask_rules, "unknown chain, null outs, no part", Want::NonZero, int n = 0; char** s = nullptr;
               int none = ZY_LX_ask_rules(nullptr, &n, &s); Lx x;
               return all_nonzero({none, ZY_LX_ask_rules("Nope:", &n, &s), ZY_LX_ask_rules(nullptr, nullptr, &s),
                                   ZY_LX_ask_rules(nullptr, &n, nullptr)});),
    ZY_HOSTILE(ZY_LX_ask_measure_of_value, "bad values, wrong kind, null out", Want::NonZero, Lx x; char* m = nullptr;
               return x.each_bad_value([&](ZY_LX_value_t v) { return ZY_LX_ask_measure_of_value(v, &m); }, x.str) &
                      (x.integer ? all_nonzero({ZY_LX_ask_measure_of_value(x.integer, nullptr)}) : 1);),
    ZY_HOSTILE(ZY_LX_set_measure_of_value, "bad values, unknown measures", Want::NonZero, Lx x;
               return x.each_bad_value([&](ZY_LX_value_t v) { return ZY_LX_set_measure_of_value(v, "Length"); }, x.str) &
                      (x.integer ? all_nonzero({ZY_LX_set_measure_of_value(x.integer, nullptr),
                                                ZY_LX_set_measure_of_value(x.integer, "No such measure"),
                                                ZY_LX_set_measure_of_value(x.integer, long_string())}) : 1);),
    ZY_HOSTILE(ZY_LX_ask_base_unit_of_measure, "null and unknown measures, null out", Want::NonZero, Lx x;
               char* u = nullptr;
               return all_nonzero({ZY_LX_ask_base_unit_of_measure(nullptr, &u),
                                   ZY_LX_ask_base_unit_of_measure("No such measure", &u),
                                   ZY_LX_ask_base_unit_of_measure(long_string(), &u),
                                   ZY_LX_ask_base_unit_of_measure("Length", nullptr)});),
    ZY_HOSTILE(ZY_LX_ask_kz_classes_enabled, "bad tags, part without a model, null out", Want::NonZero, TempDir d;
               zy_tag_t p = d.part(); bool b = false;
               return each_bad_tag([&](tag_t t) { return ZY_LX_ask_kz_classes_enabled(t, &b); }) &
                      all_nonzero({ZY_LX_ask_kz_classes_enabled(p, &b), ZY_LX_ask_kz_classes_enabled(p, nullptr)});),
    ZY_HOSTILE(ZY_LX_set_kz_classes_enabled, "bad tags, part without a model", Want::NonZero, TempDir d;
               zy_tag_t p = d.part();
               return each_bad_tag([&](tag_t t) { return ZY_LX_set_kz_classes_enabled(t, true); }) &
                      all_nonzero({ZY_LX_set_kz_classes_enabled(p, false)});),
    ZY_HOSTILE(ZY_LX_is_initialized, "null out", Want::NonZero, return all_nonzero({ZY_LX_is_initialized(nullptr)});),
    ZY_HOSTILE(ZY_LX_add_search_library, "null directory", Want::NonZero,
               return all_nonzero({ZY_LX_add_search_library(nullptr)});),
    ZY_HOSTILE(ZY_LX_set_user_class_dir, "null arrays and entries, negative count, empty names", Want::NonZero,
               char* none[1] = {nullptr}; char empty[] = ""; char* blank[1] = {empty};
               return all_nonzero({ZY_LX_set_user_class_dir(nullptr, 1), ZY_LX_set_user_class_dir(none, 1),
                                   ZY_LX_set_user_class_dir(blank, -1), ZY_LX_set_user_class_dir(blank, 1)});),
    ZY_HOSTILE(ZY_LX_ask_user_class_dir, "null out", Want::NonZero,
               return all_nonzero({ZY_LX_ask_user_class_dir(nullptr)});),
    ZY_HOSTILE(ZY_LX_parse_function_for_docs, "null and over-long names, null outputs", Want::Any,
               char* t[5] = {}; bool flag = true;
               ZY_LX_parse_function_for_docs(nullptr, &t[0], &t[1], &t[2], &t[3], &t[4], &flag);
               ZY_LX_parse_function_for_docs(long_string(), &t[0], &t[1], &t[2], &t[3], &t[4], &flag);
               ZY_LX_parse_function_for_docs("hypot", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
               for (char* s : t) ZY_free(s);
               return flag ? 1 : 0;),
    ZY_HOSTILE(ZY_LX_parse_all_funcs_for_docs, "no output directory", Want::NonZero,
               HOST_TEST_setenv("VRAX_FUNCTION_OUTPUT_DIR", nullptr); HOST_TEST_setenv("VRAX_TMP_DIR", nullptr);
               return ZY_LX_parse_all_funcs_for_docs();),
    ZY_HOSTILE(ZY_LX_parse_funcs_in_dir_for_docs, "null, empty and over-long directories", Want::NonZero,
               return all_nonzero({ZY_LX_parse_funcs_in_dir_for_docs(nullptr, nullptr),
                                   ZY_LX_parse_funcs_in_dir_for_docs("", "pages"),
                                   ZY_LX_parse_funcs_in_dir_for_docs(long_string(), nullptr),
                                   ZY_LX_parse_funcs_in_dir_for_docs("/tmp", long_string())});),
    ZY_HOSTILE(ZY_LX_invoke_user_function, "bad instances, lists, names and results", Want::NonZero, Lx x;
               return each_bad_invocation(ZY_LX_invoke_user_function, x);),
    ZY_HOSTILE(ZY_LX_invoke_user_function_dialog, "bad instances, lists, names and results", Want::NonZero, Lx x;
               return each_bad_invocation(ZY_LX_invoke_user_function_dialog, x);),
    ZY_HOSTILE(ZY_DRF_init_object_structure, "null record", Want::NonZero, return ZY_DRF_init_object_structure(nullptr);),
    ZY_HOSTILE(ZY_DRF_init_line_object, "null record", Want::NonZero, return ZY_DRF_init_line_object(nullptr);),
    ZY_HOSTILE(ZY_DRF__cast_zy_to_ann_object, "null record", Want::Zero,
               return ZY_DRF__cast_zy_to_ann_object(nullptr) ? 1 : 0;),
    ZY_HOSTILE(ZY_DRF__create_drf_init, "null matrix, unknown kinds", Want::Any, ZY_DRF__create_drf_init(25, 6, nullptr);
               double m[9]; ZY_DRF__create_drf_init(-1, INT_MAX, m); return 0;),
    ZY_HOSTILE(ZY_DRF__create_drf_point, "null record, bad tags, NaN pick", Want::Zero, ZY_DRF_object_s o{};
               o.assoc_type = 4; o.drawing_position[0] = NAN; int r = ZY_DRF__create_drf_point(nullptr) != 0;
               for (tag_t t : bad_tags()) { o.object_tag = o.object2_tag = o.object_view_tag = t; r |= ZY_DRF__create_drf_point(&o) != 0; }
               return r;),
    ZY_HOSTILE(ZY_DRF__is_valid_arc, "bad tags", Want::Zero, int r = 0;
               for (tag_t t : bad_tags()) r |= ZY_DRF__is_valid_arc(t, 70) ? 1 : 0; return r;),
    ZY_HOSTILE(ZY_DRF__check_assoc_type, "bad tags, types and null outs", Want::Any, int a = 0, b = 0;
               for (tag_t t : bad_tags()) for (int type : {-1, 0, 1, 2, 5, 11}) ZY_DRF__check_assoc_type(1, t, type, &a, &b);
               ZY_DRF__check_assoc_type(0, NULL_TAG, 1, nullptr, nullptr); return 0;),
    ZY_HOSTILE(ZY_DRF__check_assoc_modifier, "null out, extreme modifiers", Want::Any, int h = 0;
               ZY_DRF__check_assoc_modifier(0, 16, 3, INT_MIN, &h); ZY_DRF__check_assoc_modifier(0, 0, 3, INT_MAX, &h);
               ZY_DRF__check_assoc_modifier(0, 0, 1, 1, nullptr); return 0;),
    ZY_HOSTILE(ZY_DRF__validate_object_view_id, "bad views and drawings, null out", Want::Any,
               for (tag_t t : bad_tags()) { tag_t v = t; ZY_DRF__validate_object_view_id(t, &v); v = 0; ZY_DRF__validate_object_view_id(t, &v); }
               ZY_DRF__validate_object_view_id(NULL_TAG, nullptr); return 0;),
    ZY_HOSTILE(ZY_DRF__ask_position_on_object, "bad tags and null out", Want::Any, double p[3];
               for (tag_t t : bad_tags()) { ZY_DRF__ask_position_on_object(t, t, 70, 37, 3, 50, p); ZY_DRF__ask_position_on_object(t, 0, 5, 0, 2, 0, p); }
               ZY_DRF__ask_position_on_object(NULL_TAG, NULL_TAG, 5, 0, 2, 0, nullptr); return 0;),
    ZY_HOSTILE(ZY_DRF__ask_position_on_line, "bad tags and nulls", Want::Any, double p[3], m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
               for (tag_t t : bad_tags()) { ZY_DRF__ask_position_on_line(t, t, 1, m, p); ZY_DRF__ask_position_on_line(t, 0, 2, nullptr, p); }
               ZY_DRF__ask_position_on_line(NULL_TAG, NULL_TAG, 1, m, nullptr); return 0;),
    ZY_HOSTILE(ZY_DRF__ask_line_subentity, "bad tags and null out", Want::Zero, int r = 0; ZY_DRF_line_info_s* l = nullptr;
               for (tag_t t : bad_tags()) r |= ZY_DRF__ask_line_subentity(t, &l) != 0 || l != nullptr;
               return r | ZY_DRF__ask_line_subentity(NULL_TAG, nullptr);),
    ZY_HOSTILE(ZY_DRF__ask_arc_info, "bad tags and null out", Want::Zero, int r = 0; ZY_DRF_arc_info_s* a = nullptr;
               for (tag_t t : bad_tags()) r |= ZY_DRF__ask_arc_info(t, &a) != 0 || a != nullptr;
               return r | ZY_DRF__ask_arc_info(NULL_TAG, nullptr);),
    ZY_HOSTILE(ZY_DRF__ask_assoc_info, "bad tags and null out", Want::Zero, int r = 0; ZY_DRF_assoc_info_s* a = nullptr;
               for (tag_t t : bad_tags()) r |= ZY_DRF__ask_assoc_info(t, &a) != 0 || a != nullptr;
               return r | ZY_DRF__ask_assoc_info(NULL_TAG, nullptr);),
    ZY_HOSTILE(ZY_DRF__ask_dim_line_info, "bad tags and null out", Want::Zero, int r = 0; ZY_DRF_dim_line_info_s* d = nullptr;
               for (tag_t t : bad_tags()) r |= ZY_DRF__ask_dim_line_info(t, &d) != 0 || d != nullptr;
               return r | ZY_DRF__ask_dim_line_info(NULL_TAG, nullptr);),
    ZY_HOSTILE(ZY_DRF__ask_leader_type, "bad tags and null out", Want::NonZero, int t = 0;
               return all_nonzero({ZY_DRF__ask_leader_type(NULL_TAG, &t), ZY_DRF__ask_leader_type(deleted_tag(), &t),
                                   ZY_DRF__ask_leader_type(foreign_tag(), &t), ZY_DRF__ask_leader_type(kUnknownTag, &t),
                                   ZY_DRF__ask_leader_type(foreign_tag(), nullptr)});),
    ZY_HOSTILE(ZY_DRF__ask_leader_info, "null outs and dead tags", Want::NonZero, int n = 0; ZY_DRF_leader_info_s* l = nullptr;
               return all_nonzero({ZY_DRF__ask_leader_info(NULL_TAG, nullptr, &l), ZY_DRF__ask_leader_info(NULL_TAG, &n, nullptr),
                                   ZY_DRF__ask_leader_info(deleted_tag(), &n, &l), ZY_DRF__ask_leader_info(kUnknownTag, &n, &l)});),
    ZY_HOSTILE(ZY_DRF__free_leader, "null pointers", Want::Zero, ZY_DRF_leader_info_s* l = nullptr;
               return ZY_DRF__free_leader(nullptr) | ZY_DRF__free_leader(&l);),
    ZY_HOSTILE(ZY_DRF_create_horizontal_dim, "bad tags, nulls, bad texts", Want::NonZero, ZY_DRF_object_s o{};
               double at[3] = {0, 0, 0}; zy_tag_t d = 0; char line[1][133]; std::memset(line, 'a', sizeof line);
               ZY_DRF_dim_text_s t{nullptr, 0, nullptr}, neg{nullptr, -5, nullptr}, big{nullptr, INT_MAX, nullptr}, un{nullptr, 1, line};
               o.assoc_type = 1; int r = each_bad_tag([&](tag_t x) { o.object_tag = o.object_view_tag = x; return ZY_DRF_create_horizontal_dim(&o, &o, &t, at, &d); });
               o.object_tag = o.object_view_tag = 0;
               return r & all_nonzero({ZY_DRF_create_horizontal_dim(&o, &o, &t, nullptr, &d), ZY_DRF_create_horizontal_dim(nullptr, nullptr, nullptr, at, nullptr),
                                       ZY_DRF_create_horizontal_dim(&o, &o, &neg, at, &d), ZY_DRF_create_horizontal_dim(&o, &o, &big, at, &d),
                                       ZY_DRF_create_horizontal_dim(&o, &o, &un, at, &d)});),
    ZY_HOSTILE(ZY_DRF_create_vertical_dim, "bad tags, nulls, bad texts", Want::NonZero, ZY_DRF_object_s o{};
               double at[3] = {0, 0, 0}; zy_tag_t d = 0; char line[1][133]; std::memset(line, 'a', sizeof line);
               ZY_DRF_dim_text_s t{nullptr, 0, nullptr}, neg{nullptr, -5, nullptr}, big{nullptr, INT_MAX, nullptr}, un{nullptr, 1, line};
               o.assoc_type = 1; int r = each_bad_tag([&](tag_t x) { o.object_tag = o.object_view_tag = x; return ZY_DRF_create_vertical_dim(&o, &o, &t, at, &d); });
               o.object_tag = o.object_view_tag = 0;
               return r & all_nonzero({ZY_DRF_create_vertical_dim(&o, &o, &t, nullptr, &d), ZY_DRF_create_vertical_dim(nullptr, nullptr, nullptr, at, nullptr),
                                       ZY_DRF_create_vertical_dim(&o, &o, &neg, at, &d), ZY_DRF_create_vertical_dim(&o, &o, &big, at, &d),
                                       ZY_DRF_create_vertical_dim(&o, &o, &un, at, &d)});),
    ZY_HOSTILE(ZY_DRF_create_parallel_dim, "bad tags, nulls, bad texts", Want::NonZero, ZY_DRF_object_s o{};
               double at[3] = {0, 0, 0}; zy_tag_t d = 0; char line[1][133]; std::memset(line, 'a', sizeof line);
               ZY_DRF_dim_text_s t{nullptr, 0, nullptr}, neg{nullptr, -5, nullptr}, big{nullptr, INT_MAX, nullptr}, un{nullptr, 1, line};
               o.assoc_type = 1; int r = each_bad_tag([&](tag_t x) { o.object_tag = o.object_view_tag = x; return ZY_DRF_create_parallel_dim(&o, &o, &t, at, &d); });
               o.object_tag = o.object_view_tag = 0;
               return r & all_nonzero({ZY_DRF_create_parallel_dim(&o, &o, &t, nullptr, &d), ZY_DRF_create_parallel_dim(nullptr, nullptr, nullptr, at, nullptr),
                                       ZY_DRF_create_parallel_dim(&o, &o, &neg, at, &d), ZY_DRF_create_parallel_dim(&o, &o, &big, at, &d),
                                       ZY_DRF_create_parallel_dim(&o, &o, &un, at, &d)});),
    ZY_HOSTILE(ZY_DRF_create_perpendicular_dim, "bad tags, nulls, bad texts", Want::NonZero, ZY_DRF_object_s o{};
               double at[3] = {0, 0, 0}; zy_tag_t d = 0; char line[1][133]; std::memset(line, 'a', sizeof line);
               ZY_DRF_dim_text_s t{nullptr, 0, nullptr}, neg{nullptr, -5, nullptr}, big{nullptr, INT_MAX, nullptr}, un{nullptr, 1, line};
               o.assoc_type = 1; int r = each_bad_tag([&](tag_t x) { o.object_tag = o.object_view_tag = x; return ZY_DRF_create_perpendicular_dim(&o, &o, &t, at, &d); });
               o.object_tag = o.object_view_tag = 0;
               return r & all_nonzero({ZY_DRF_create_perpendicular_dim(&o, &o, &t, nullptr, &d), ZY_DRF_create_perpendicular_dim(nullptr, nullptr, nullptr, at, nullptr),
                                       ZY_DRF_create_perpendicular_dim(&o, &o, &neg, at, &d), ZY_DRF_create_perpendicular_dim(&o, &o, &big, at, &d),
                                       ZY_DRF_create_perpendicular_dim(&o, &o, &un, at, &d)});),
    ZY_HOSTILE(ZY_DRF_create_cylindrical_dim, "bad tags, nulls, bad texts", Want::NonZero, ZY_DRF_object_s o{};
               double at[3] = {0, 0, 0}; zy_tag_t d = 0; char line[1][133]; std::memset(line, 'a', sizeof line);
               ZY_DRF_dim_text_s t{nullptr, 0, nullptr}, neg{nullptr, -5, nullptr}, big{nullptr, INT_MAX, nullptr}, un{nullptr, 1, line};
               o.assoc_type = 1; int r = each_bad_tag([&](tag_t x) { o.object_tag = o.object_view_tag = x; return ZY_DRF_create_cylindrical_dim(&o, &o, &t, at, &d); });
               o.object_tag = o.object_view_tag = 0;
               return r & all_nonzero({ZY_DRF_create_cylindrical_dim(&o, &o, &t, nullptr, &d), ZY_DRF_create_cylindrical_dim(nullptr, nullptr, nullptr, at, nullptr),
                                       ZY_DRF_create_cylindrical_dim(&o, &o, &neg, at, &d), ZY_DRF_create_cylindrical_dim(&o, &o, &big, at, &d),
                                       ZY_DRF_create_cylindrical_dim(&o, &o, &un, at, &d)});),
    ZY_HOSTILE(ZY_DRF_create_concir_dim, "bad tags, nulls, bad texts", Want::NonZero, ZY_DRF_object_s o{};
               double at[3] = {0, 0, 0}; zy_tag_t d = 0; char line[1][133]; std::memset(line, 'a', sizeof line);
               ZY_DRF_dim_text_s t{nullptr, 0, nullptr}, neg{nullptr, -5, nullptr}, big{nullptr, INT_MAX, nullptr}, un{nullptr, 1, line};
               o.assoc_type = 1; int r = each_bad_tag([&](tag_t x) { o.object_tag = o.object_view_tag = x; return ZY_DRF_create_concir_dim(&o, &o, &t, at, &d); });
               o.object_tag = o.object_view_tag = 0;
               return r & all_nonzero({ZY_DRF_create_concir_dim(&o, &o, &t, nullptr, &d), ZY_DRF_create_concir_dim(nullptr, nullptr, nullptr, at, nullptr),
                                       ZY_DRF_create_concir_dim(&o, &o, &neg, at, &d), ZY_DRF_create_concir_dim(&o, &o, &big, at, &d),
                                       ZY_DRF_create_concir_dim(&o, &o, &un, at, &d)});),
    ZY_HOSTILE(ZY_DRF_create_arclength_dim, "bad tags, nulls, bad texts", Want::NonZero, ZY_DRF_object_s o{};
               double at[3] = {0, 0, 0}; zy_tag_t d = 0; ZY_DRF_dim_text_s t{nullptr, 0, nullptr}, neg{nullptr, -5, nullptr};
               o.assoc_type = 2; int r = each_bad_tag([&](tag_t x) { o.object_tag = o.object_view_tag = x; return ZY_DRF_create_arclength_dim(&o, &t, at, &d); });
               o.object_tag = o.object_view_tag = 0;
               return r & all_nonzero({ZY_DRF_create_arclength_dim(&o, &t, nullptr, &d), ZY_DRF_create_arclength_dim(nullptr, nullptr, at, nullptr),
                                       ZY_DRF_create_arclength_dim(&o, &neg, at, &d)});),
    ZY_HOSTILE(ZY_DRF_create_radius_dim, "bad tags, nulls, bad texts", Want::NonZero, ZY_DRF_object_s o{};
               double at[3] = {0, 0, 0}; zy_tag_t d = 0; ZY_DRF_dim_text_s t{nullptr, 0, nullptr}, neg{nullptr, -5, nullptr};
               o.assoc_type = 2; int r = each_bad_tag([&](tag_t x) { o.object_tag = o.object_view_tag = x; return ZY_DRF_create_radius_dim(&o, &t, at, &d); });
               o.object_tag = o.object_view_tag = 0;
               return r & all_nonzero({ZY_DRF_create_radius_dim(&o, &t, nullptr, &d), ZY_DRF_create_radius_dim(nullptr, nullptr, at, nullptr),
                                       ZY_DRF_create_radius_dim(&o, &neg, at, &d)});),
    ZY_HOSTILE(ZY_DRF_create_diameter_dim, "bad tags, nulls, bad texts", Want::NonZero, ZY_DRF_object_s o{};
               double at[3] = {0, 0, 0}; zy_tag_t d = 0; ZY_DRF_dim_text_s t{nullptr, 0, nullptr}, neg{nullptr, -5, nullptr};
               o.assoc_type = 2; int r = each_bad_tag([&](tag_t x) { o.object_tag = o.object_view_tag = x; return ZY_DRF_create_diameter_dim(&o, &t, at, &d); });
               o.object_tag = o.object_view_tag = 0;
               return r & all_nonzero({ZY_DRF_create_diameter_dim(&o, &t, nullptr, &d), ZY_DRF_create_diameter_dim(nullptr, nullptr, at, nullptr),
                                       ZY_DRF_create_diameter_dim(&o, &neg, at, &d)});),
    ZY_HOSTILE(ZY_DRF_create_hole_dim, "bad tags, nulls, bad texts", Want::NonZero, ZY_DRF_object_s o{};
               double at[3] = {0, 0, 0}; zy_tag_t d = 0; ZY_DRF_dim_text_s t{nullptr, 0, nullptr}, neg{nullptr, -5, nullptr};
               o.assoc_type = 2; int r = each_bad_tag([&](tag_t x) { o.object_tag = o.object_view_tag = x; return ZY_DRF_create_hole_dim(&o, &t, at, &d); });
               o.object_tag = o.object_view_tag = 0;
               return r & all_nonzero({ZY_DRF_create_hole_dim(&o, &t, nullptr, &d), ZY_DRF_create_hole_dim(nullptr, nullptr, at, nullptr),
                                       ZY_DRF_create_hole_dim(&o, &neg, at, &d)});),
    ZY_HOSTILE(ZY_DRF_create_angular_dim, "bad forms, tags and nulls", Want::NonZero, ZY_DRF_object_s o{};
               double at[3] = {0, 0, 0}; zy_tag_t d = 0; ZY_DRF_dim_text_s t{nullptr, 0, nullptr}; o.assoc_type = 1;
               int r = each_bad_tag([&](tag_t x) { o.object_tag = o.object_view_tag = x; return ZY_DRF_create_angular_dim(1, &o, &o, &t, at, &d); });
               return r & all_nonzero({ZY_DRF_create_angular_dim(INT_MIN, &o, &o, &t, at, &d), ZY_DRF_create_angular_dim(INT_MAX, &o, &o, &t, at, &d),
                                       ZY_DRF_create_angular_dim(1, nullptr, nullptr, nullptr, nullptr, nullptr)});),
    ZY_HOSTILE(ZY_DRF_create_foldedradius_dim, "bad tags, nulls, NaN fold", Want::NonZero, ZY_DRF_object_s o{};
               double at[3] = {0, 0, 0}, fold[3] = {NAN, 0, 0}; zy_tag_t d = 0; ZY_DRF_dim_text_s t{nullptr, 0, nullptr}; o.assoc_type = 2;
               int r = each_bad_tag([&](tag_t x) { o.object_tag = o.object_view_tag = x; return ZY_DRF_create_foldedradius_dim(&o, &o, fold, NAN, &t, at, &d); });
               return r & all_nonzero({ZY_DRF_create_foldedradius_dim(&o, &o, nullptr, 0, &t, nullptr, &d),
                                       ZY_DRF_create_foldedradius_dim(nullptr, nullptr, fold, 0, nullptr, at, nullptr)});),
    ZY_HOSTILE(ZY_DRF_ask_retain_color_font_width, "null outs", Want::NonZero, int c = 0;
               return all_nonzero({ZY_DRF_ask_retain_color_font_width(nullptr, &c, &c), ZY_DRF_ask_retain_color_font_width(&c, &c, nullptr)});),
    ZY_HOSTILE(ZY_DRF_set_retain_color_font_width, "out of range", Want::NonZero,
               return all_nonzero({ZY_DRF_set_retain_color_font_width(INT_MAX, 0, 0), ZY_DRF_set_retain_color_font_width(0, INT_MIN, 0),
                                   ZY_DRF_set_retain_color_font_width(0, 0, INT_MAX)});),
    ZY_HOSTILE(ZY_DRF_ask_retained_state, "null out", Want::NonZero, return ZY_DRF_ask_retained_state(nullptr);),
    ZY_HOSTILE(ZY_DRF_set_retained_state, "extreme states", Want::NonZero,
               return all_nonzero({ZY_DRF_set_retained_state(INT_MIN), ZY_DRF_set_retained_state(INT_MAX)});),
    ZY_HOSTILE(ZY_DRF_is_annotation_retained, "bad tags and null out", Want::NonZero, bool b = false;
               int r = each_bad_tag([&](tag_t x) { return ZY_DRF_is_annotation_retained(x, &b); });
               return r & (ZY_DRF_is_annotation_retained(1, nullptr) != 0);),
    ZY_HOSTILE(ZY_NEWCLEAR_ask_dataset_name, "bad tags and null buffer", Want::NonZero, char name[133];
               int r = each_bad_tag([&](tag_t t) { return ZY_NEWCLEAR_ask_dataset_name(t, name); });
               return r & (ZY_NEWCLEAR_ask_dataset_name(1, nullptr) != 0);),
    ZY_HOSTILE(ZY_CLEAR_ask_dataset_name, "bad tags and null buffer", Want::NonZero, char name[133];
               int r = each_bad_tag([&](tag_t t) { return ZY_CLEAR_ask_dataset_name(t, name); });
               return r & (ZY_CLEAR_ask_dataset_name(1, nullptr) != 0);),
    ZY_HOSTILE(ZY_NEWCLEAR_create_dataset, "bad parts and names", Want::NonZero, zy_tag_t d = 0;
               int r = each_bad_tag([&](tag_t t) { return ZY_NEWCLEAR_create_dataset(t, "n", &d); });
               return r & all_nonzero({ZY_NEWCLEAR_create_dataset(1, long_string(), &d),
                                       ZY_NEWCLEAR_create_dataset(1, nullptr, nullptr)});),
    ZY_HOSTILE(ZY_CLEAR_create_dataset, "bad parts and names", Want::NonZero, zy_tag_t d = 0;
               int r = each_bad_tag([&](tag_t t) { return ZY_CLEAR_create_dataset(t, "n", &d); });
               return r & all_nonzero({ZY_CLEAR_create_dataset(1, long_string(), &d),
                                       ZY_CLEAR_create_dataset(1, nullptr, nullptr)});),
    ZY_HOSTILE(ZY_NEWCLEAR_ask_next_dataset, "bad parts and null cursor", Want::NonZero, zy_tag_t d = 0;
               int r = each_bad_tag([&](tag_t t) { return ZY_NEWCLEAR_ask_next_dataset(t, &d); });
               return r & (ZY_NEWCLEAR_ask_next_dataset(1, nullptr) != 0);),
    ZY_HOSTILE(ZY_NEWCLEAR_set_obj_list, "bad datasets, lists, types and objects", Want::NonZero,
               const zy_tag_t objs[2] = {0, 0xFFFFFFFFu};
               int r = each_bad_tag([&](tag_t t) { return ZY_NEWCLEAR_set_obj_list(t, 1, 2, 2, objs); });
               return r & all_nonzero({ZY_NEWCLEAR_set_obj_list(1, -7, 2, 1, objs),
                                       ZY_NEWCLEAR_set_obj_list(1, 1, INT_MIN, INT_MAX, nullptr)});),
    ZY_HOSTILE(ZY_NEWCLEAR_do_clearance_analysis, "bad datasets", Want::NonZero,
               return each_bad_tag(ZY_NEWCLEAR_do_clearance_analysis);),
    ZY_HOSTILE(ZY_CLEAR_do_clearance_analysis, "bad datasets", Want::NonZero,
               return each_bad_tag(ZY_CLEAR_do_clearance_analysis);),
    ZY_HOSTILE(ZY_NEWCLEAR_ask_interf_data, "bad datasets and null record", Want::NonZero,
               ZY_NEWCLEAR_interf_data_t d{};
               int r = each_bad_tag([&](tag_t t) { return ZY_NEWCLEAR_ask_interf_data(t, t, t, &d); });
               return r & (ZY_NEWCLEAR_ask_interf_data(1, 2, 3, nullptr) != 0);),
    ZY_HOSTILE(ZY_NEWCLEAR_set_preferences, "bad datasets and values", Want::NonZero,
               ZY_NEWCLEAR_preferences_t p{-1, 7, INT_MIN, INT_MAX, -1, 0};
               return each_bad_tag([&](tag_t t) { return ZY_NEWCLEAR_set_preferences(t, p); });),
    ZY_HOSTILE(ZY_NEWCLEAR_is_pair_included, "bad datasets and null outs", Want::NonZero, uint8_t b = 0; int i = 0;
               char* text = nullptr;
               int r = each_bad_tag([&](tag_t t) { return ZY_NEWCLEAR_is_pair_included(t, t, t, &b, &i, &text); });
               return r & (ZY_NEWCLEAR_is_pair_included(1, 2, 3, &b, &i, nullptr) != 0);),
    // --- Routing ---------------------------------------------------------------------
    ZY_HOSTILE(ZY_ROUTE_ask_characteristics, "dead tags, selectors and null out", Want::NonZero, TempDir d; Route r(d);
               auto f = [&](tag_t t) { int c = ZY_ROUTE_ask_characteristics(t, 0, &r.n, &r.recs); ZY_ROUTE_free_charx_array(r.n, r.recs); return c; };
               return each_bad_tag(f, dead_tags()) & null_each(ZY_ROUTE_ask_characteristics, r.a, 0, &r.n, &r.recs) &
                      all_nonzero({ZY_ROUTE_ask_characteristics(r.a, 5, &r.n, &r.recs), ZY_ROUTE_ask_characteristics(r.a, -1, &r.n, &r.recs)});),
    ZY_HOSTILE(ZY_ROUTE_set_characteristics, "dead tags and bad records", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_set_characteristics(t, 1, &r.rec); }, dead_tags()) &
                      Route::bad_records([&](int n, ZY_EPLIB_charx_t* c) { return ZY_ROUTE_set_characteristics(r.a, n, c); });),
    ZY_HOSTILE(ZY_ROUTE_delete_characteristics, "dead tags and bad records", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_delete_characteristics(t, 1, &r.rec); }, dead_tags()) &
                      Route::bad_records([&](int n, ZY_EPLIB_charx_t* c) { return ZY_ROUTE_delete_characteristics(r.a, n, c); });),
    ZY_HOSTILE(ZY_ROUTE_free_charx_array, "negative count", Want::NonZero, ZY_EPLIB_charx_t c{}; return ZY_ROUTE_free_charx_array(-1, &c);),
    ZY_HOSTILE(ZY_ROUTE_find_title_in_charx, "null, negative and over-long", Want::NonZero, ZY_EPLIB_charx_t c = Route::bad_record(0); int i = 0;
               return null_each(ZY_ROUTE_find_title_in_charx, 1, &c, "T", &i) &
                      all_nonzero({ZY_ROUTE_find_title_in_charx(-1, &c, "T", &i), ZY_ROUTE_find_title_in_charx(3, nullptr, "T", &i)});),
    ZY_HOSTILE(ZY_ROUTE_find_terminal_charx, "dead tags, null and over-long titles", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_find_terminal_charx("SIZE", 0, t, &r.rec); }, dead_tags()) &
                      null_each(ZY_ROUTE_find_terminal_charx, "SIZE", 0, r.a, &r.rec) &
                      all_nonzero({ZY_ROUTE_find_terminal_charx(long_string(), 0, r.a, &r.rec), ZY_ROUTE_find_terminal_charx("SIZE", 7, r.a, &r.rec)});),
    ZY_HOSTILE(ZY_ROUTE_ask_charx_env, "null out", Want::NonZero, int n = 0; ZY_EPLIB_charx_t* c = nullptr;
               return null_each(ZY_ROUTE_ask_charx_env, &n, &c);),
    ZY_HOSTILE(ZY_ROUTE_set_charx_env, "bad records", Want::NonZero, return Route::bad_records(ZY_ROUTE_set_charx_env);),
    ZY_HOSTILE(ZY_ROUTE_update_charx_env, "bad records", Want::NonZero, return Route::bad_records(ZY_ROUTE_update_charx_env);),
    ZY_HOSTILE(ZY_ROUTE_create_port_at_segend, "bad tags, ends and null out", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_create_port_at_segend(t, 1, false, &r.out); }) &
                      all_nonzero({ZY_ROUTE_create_port_at_segend(r.seg, 0, false, &r.out), ZY_ROUTE_create_port_at_segend(r.seg, 1, false, nullptr)});),
    ZY_HOSTILE(ZY_ROUTE_create_port_from_axis, "bad tags and null out", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_create_port_from_axis(t, &r.out); }) &
                      all_nonzero({ZY_ROUTE_create_port_from_axis(r.seg, nullptr)});),
    ZY_HOSTILE(ZY_ROUTE_create_port_from_csys, "bad tags and null out", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_create_port_from_csys(true, true, t, &r.out); }) &
                      all_nonzero({ZY_ROUTE_create_port_from_csys(true, false, r.seg, &r.out)});),
    ZY_HOSTILE(ZY_ROUTE_set_port_id, "dead tags", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_set_port_id(t, "ID"); }, dead_tags());),
    ZY_HOSTILE(ZY_ROUTE_ask_port_segment, "bad tags and null out", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_ask_port_segment(t, &r.out); }) & all_nonzero({ZY_ROUTE_ask_port_segment(r.port, nullptr)});),
    ZY_HOSTILE(ZY_ROUTE_ask_port_on_segment, "bad tags and null out", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_ask_port_on_segment(t, 1, &r.out); }) & all_nonzero({ZY_ROUTE_ask_port_on_segment(r.seg, 1, nullptr)});),
    ZY_HOSTILE(ZY_ROUTE_ask_port_stock, "bad tags and null out", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_ask_port_stock(t, &r.out); }) & all_nonzero({ZY_ROUTE_ask_port_stock(r.port, nullptr)});),
    ZY_HOSTILE(ZY_ROUTE_ask_port_part_occ, "bad tags, prototypes and null out", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_ask_port_part_occ(t, &r.out); }) & all_nonzero({ZY_ROUTE_ask_port_part_occ(r.port, &r.out)});),
    ZY_HOSTILE(ZY_ROUTE_ask_part_occ_ports, "bad tags and null out", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_ask_part_occ_ports(t, &r.n, &r.list); }) &
                      null_each(ZY_ROUTE_ask_part_occ_ports, r.part, &r.n, &r.list);),
    ZY_HOSTILE(ZY_ROUTE_ask_port_occ_of_port, "bad tags and null out", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_ask_port_occ_of_port(t, &r.out); }) & all_nonzero({ZY_ROUTE_ask_port_occ_of_port(r.port, nullptr)});),
    ZY_HOSTILE(ZY_ROUTE_ask_object_port, "dead tags and null out", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_ask_object_port(t, &r.n, &r.list); }, dead_tags()) &
                      null_each(ZY_ROUTE_ask_object_port, r.seg, &r.n, &r.list);),
    ZY_HOSTILE(ZY_ROUTE_is_port_fixture_port, "bad tags and null out", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_is_port_fixture_port(t, &r.yes); }) & all_nonzero({ZY_ROUTE_is_port_fixture_port(r.port, nullptr)});),
    ZY_HOSTILE(ZY_ROUTE_find_port_charx, "bad tags, null title and record", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_find_port_charx("SIZE", 0, t, &r.rec); }) &
                      null_each(ZY_ROUTE_find_port_charx, "SIZE", 0, r.port, &r.rec);),
    ZY_HOSTILE(ZY_ROUTE_ask_port_charx, "bad tags, null title and record", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_ask_port_charx("SIZE", 0, t, &r.rec); }) &
                      null_each(ZY_ROUTE_ask_port_charx, "SIZE", 0, r.port, &r.rec);),
    ZY_HOSTILE(ZY_ROUTE_create_rcp_arc_center, "bad tags and null out", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_create_rcp_arc_center(t, &r.out); }) &
                      all_nonzero({ZY_ROUTE_create_rcp_arc_center(r.seg, &r.out), ZY_ROUTE_create_rcp_arc_center(r.seg, nullptr)});),
    ZY_HOSTILE(ZY_ROUTE_create_rcp_curve_parm, "bad tags, parameters and null out", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_create_rcp_curve_parm(t, 0.5, &r.out); }) &
                      all_nonzero({ZY_ROUTE_create_rcp_curve_parm(r.seg, -0.001, &r.out), ZY_ROUTE_create_rcp_curve_parm(r.seg, 1.001, &r.out),
                                   ZY_ROUTE_create_rcp_curve_parm(r.seg, NAN, &r.out), ZY_ROUTE_create_rcp_curve_parm(r.seg, 0.5, nullptr)});),
    ZY_HOSTILE(ZY_ROUTE_create_rcp_point, "bad tags and null out", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_create_rcp_point(t, &r.out); }) & all_nonzero({ZY_ROUTE_create_rcp_point(r.a, &r.out)});),
    ZY_HOSTILE(ZY_ROUTE_create_rcp_position, "null and not finite", Want::NonZero, TempDir d; Route r(d); double bad[3] = {NAN, 0, INFINITY};
               return null_each(ZY_ROUTE_create_rcp_position, r.v, &r.out) & all_nonzero({ZY_ROUTE_create_rcp_position(bad, &r.out)});),
    ZY_HOSTILE(ZY_ROUTE_create_rcp_at_port, "bad tags and null out", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_create_rcp_at_port(t, &r.out, true, &r.yes); }) &
                      null_each(ZY_ROUTE_create_rcp_at_port, r.port, &r.out, true, &r.yes);),
    ZY_HOSTILE(ZY_ROUTE_create_rcp_by_wcs_off, "bad tags, null and not finite", Want::NonZero, TempDir d; Route r(d); double bad[3] = {NAN, 0, 0};
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_create_rcp_by_wcs_off(t, r.v, &r.out, true, &r.yes); }) &
                      null_each(ZY_ROUTE_create_rcp_by_wcs_off, r.a, r.v, &r.out, true, &r.yes) &
                      all_nonzero({ZY_ROUTE_create_rcp_by_wcs_off(r.a, bad, &r.out, true, &r.yes)});),
    ZY_HOSTILE(ZY_ROUTE_create_rcp_by_work_pos, "null and not finite", Want::NonZero, TempDir d; Route r(d); double bad[3] = {0, NAN, 0};
               return null_each(ZY_ROUTE_create_rcp_by_work_pos, r.v, &r.out, true, &r.yes) &
                      all_nonzero({ZY_ROUTE_create_rcp_by_work_pos(bad, &r.out, true, &r.yes)});),
    ZY_HOSTILE(ZY_ROUTE_create_rcp_on_rcp, "bad tags and null out", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_create_rcp_on_rcp(t, &r.out, true, &r.yes); }) &
                      null_each(ZY_ROUTE_create_rcp_on_rcp, r.a, &r.out, true, &r.yes);),
    ZY_HOSTILE(ZY_ROUTE_simplify_rcps, "bad tags, counts and arrays", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { zy_tag_t l[2] = {r.a, t}; return ZY_ROUTE_simplify_rcps(2, l); }) &
                      all_nonzero({ZY_ROUTE_simplify_rcps(-1, &r.a), ZY_ROUTE_simplify_rcps(2, nullptr)});),
    ZY_HOSTILE(ZY_ROUTE_ask_rcp_position, "bad tags and null out", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_ask_rcp_position(t, r.v); }) & all_nonzero({ZY_ROUTE_ask_rcp_position(r.a, nullptr)});),
    ZY_HOSTILE(ZY_ROUTE_ask_rcp_segs, "bad tags and null out", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_ask_rcp_segs(t, &r.n, &r.list); }) & null_each(ZY_ROUTE_ask_rcp_segs, r.a, &r.n, &r.list);),
    ZY_HOSTILE(ZY_ROUTE_ask_rcp_segments, "bad tags and null out", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_ask_rcp_segments(t, &r.n, &r.list); }) & null_each(ZY_ROUTE_ask_rcp_segments, r.a, &r.n, &r.list);),
    ZY_HOSTILE(ZY_ROUTE_ask_rcp_on_port, "bad tags and null out", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_ask_rcp_on_port(t, &r.out); }) & all_nonzero({ZY_ROUTE_ask_rcp_on_port(r.port, nullptr)});),
    ZY_HOSTILE(ZY_ROUTE_ask_rcp_corner, "bad tags and null out", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_ask_rcp_corner(t, &r.out); }) & all_nonzero({ZY_ROUTE_ask_rcp_corner(r.a, nullptr)});),
    ZY_HOSTILE(ZY_ROUTE_ask_rcp_ports, "dead tags and null out", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_ask_rcp_ports(t, &r.n, &r.list); }, dead_tags()) & null_each(ZY_ROUTE_ask_rcp_ports, r.a, &r.n, &r.list);),
    ZY_HOSTILE(ZY_ROUTE_is_rcp_bend_seg_rcp, "bad tags give false", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag_false([&](tag_t t) { return ZY_ROUTE_is_rcp_bend_seg_rcp(t, &r.out); });),
    ZY_HOSTILE(ZY_ROUTE_is_rcp_miter_corner, "bad tags give false", Want::NonZero, return each_bad_tag_false(ZY_ROUTE_is_rcp_miter_corner);),
    ZY_HOSTILE(ZY_ROUTE_create_seg_on_curve, "bad tags, points off the curve and null out", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_create_seg_on_curve(r.a, r.b, t, &r.out); }) &
                      each_bad_tag([&](tag_t t) { return ZY_ROUTE_create_seg_on_curve(t, r.b, r.seg, &r.out); }) &
                      all_nonzero({ZY_ROUTE_create_seg_on_curve(r.a, r.b, r.seg, nullptr), ZY_ROUTE_create_seg_on_curve(r.a, r.a, r.seg, &r.out)});),
    ZY_HOSTILE(ZY_ROUTE_create_seg_thru_rcps, "bad tags, one point and null out", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_create_seg_thru_rcps(r.a, t, &r.out); }) &
                      all_nonzero({ZY_ROUTE_create_seg_thru_rcps(r.a, r.a, &r.out), ZY_ROUTE_create_seg_thru_rcps(r.a, r.b, nullptr)});),
    ZY_HOSTILE(ZY_ROUTE_ask_seg_rcps, "bad tags and null out", Want::NonZero, TempDir d; Route r(d); zy_tag_t e[2];
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_ask_seg_rcps(t, e); }) & all_nonzero({ZY_ROUTE_ask_seg_rcps(r.seg, nullptr)});),
    ZY_HOSTILE(ZY_ROUTE_ask_segment_end_pnts, "bad tags and null out", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_ask_segment_end_pnts(t, r.v, r.w); }) & null_each(ZY_ROUTE_ask_segment_end_pnts, r.seg, r.v, r.w);),
    ZY_HOSTILE(ZY_ROUTE_ask_segment_end_idx, "bad tags and null out", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_ask_segment_end_idx(t, r.a, &r.n); }) & all_nonzero({ZY_ROUTE_ask_segment_end_idx(r.seg, r.a, nullptr)});),
    ZY_HOSTILE(ZY_ROUTE_ask_segment_end_props, "bad tags, ends and null out", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_ask_segment_end_props(t, 1, &r.s, &r.t, r.v, r.w); }) &
                      null_each(ZY_ROUTE_ask_segment_end_props, r.seg, 1, &r.s, &r.t, r.v, r.w) &
                      all_nonzero({ZY_ROUTE_ask_segment_end_props(r.seg, 0, &r.s, &r.t, r.v, r.w)});),
    ZY_HOSTILE(ZY_ROUTE_ask_segment_length, "bad tags and null out", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_ask_segment_length(t, &r.s); }) & all_nonzero({ZY_ROUTE_ask_segment_length(r.seg, nullptr), ZY_ROUTE_ask_segment_length(r.a, &r.s)});),
    ZY_HOSTILE(ZY_ROUTE_ask_seg_curve, "bad tags and null out", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_ask_seg_curve(t, &r.out); }) & all_nonzero({ZY_ROUTE_ask_seg_curve(r.seg, nullptr)});),
    ZY_HOSTILE(ZY_ROUTE_ask_segment_branch_angle, "bad tags and null out", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_ask_segment_branch_angle(t, &r.s); }) & all_nonzero({ZY_ROUTE_ask_segment_branch_angle(r.seg, nullptr)});),
    ZY_HOSTILE(ZY_ROUTE_ask_segment_bend_crnr, "bad tags and null out", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_ask_segment_bend_crnr(t, &r.out); }) & all_nonzero({ZY_ROUTE_ask_segment_bend_crnr(r.seg, nullptr)});),
#define ZY_ROUTE_LIST_ROW(fn)                                                                               \
    ZY_HOSTILE(fn, "bad tags and null out", Want::NonZero, TempDir d; Route r(d);                           \
               return each_bad_tag([&](tag_t t) { return fn(t, &r.n, &r.list); }) & null_each(fn, r.seg, &r.n, &r.list);)
    ZY_ROUTE_LIST_ROW(ZY_ROUTE_ask_segment_int_parts),
    ZY_ROUTE_LIST_ROW(ZY_ROUTE_ask_segment_stock),
    ZY_ROUTE_LIST_ROW(ZY_ROUTE_ask_segment_wires),
    ZY_ROUTE_LIST_ROW(ZY_ROUTE_ask_segment_routes),
    ZY_ROUTE_LIST_ROW(ZY_ROUTE_ask_segment_paths),
#undef ZY_ROUTE_LIST_ROW
    ZY_HOSTILE(ZY_ROUTE_ask_segment_int_part, "bad tags and null out", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_ask_segment_int_part(t, &r.out); }) & all_nonzero({ZY_ROUTE_ask_segment_int_part(r.seg, nullptr)});),
    ZY_HOSTILE(ZY_ROUTE_ask_segments_is_path, "bad tags, counts and null out", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_ask_segments_is_path(1, &t, NULL_TAG, &r.yes); }) &
                      all_nonzero({ZY_ROUTE_ask_segments_is_path(-1, &r.seg, NULL_TAG, &r.yes), ZY_ROUTE_ask_segments_is_path(2, nullptr, NULL_TAG, &r.yes),
                                   ZY_ROUTE_ask_segments_is_path(1, &r.seg, NULL_TAG, nullptr)});),
    ZY_HOSTILE(ZY_ROUTE_ask_segments_paths, "bad tags, counts and null out", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_ask_segments_paths(1, &t, &r.n, &r.list, &r.yes); }) &
                      null_each(ZY_ROUTE_ask_segments_paths, 1, &r.seg, &r.n, &r.list, &r.yes) &
                      all_nonzero({ZY_ROUTE_ask_segments_paths(-1, &r.seg, &r.n, &r.list, &r.yes)});),
    ZY_HOSTILE(ZY_ROUTE_is_segment, "null out", Want::NonZero, TempDir d; Route r(d); return ZY_ROUTE_is_segment(r.seg, nullptr);),
    ZY_HOSTILE(ZY_ROUTE_is_terminal_segment, "bad tags and null out", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_is_terminal_segment(t, &r.yes); }) & all_nonzero({ZY_ROUTE_is_terminal_segment(r.seg, nullptr)});),
    ZY_HOSTILE(ZY_ROUTE_are_segments_tangent, "bad tags give false", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag_false([&](tag_t t) { return ZY_ROUTE_are_segments_tangent(r.seg, t, NULL_TAG); });),
    ZY_HOSTILE(ZY_ROUTE_is_segment_inside_part, "bad tags give false", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag_false([&](tag_t t) { return ZY_ROUTE_is_segment_inside_part(t, r.part); }) &
                      each_bad_tag_false([&](tag_t t) { return ZY_ROUTE_is_segment_inside_part(r.seg, t); });),
    ZY_HOSTILE(ZY_ROUTE_simplify_segments, "bad tags, counts and null out", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_simplify_segments(1, &t, &r.n, &r.list); }) &
                      null_each(ZY_ROUTE_simplify_segments, 1, &r.seg, &r.n, &r.list) &
                      all_nonzero({ZY_ROUTE_simplify_segments(-1, &r.seg, &r.n, &r.list)});),
    ZY_HOSTILE(ZY_ROUTE_add_segment_to_stock, "bad tags, no stock", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_add_segment_to_stock(t, r.seg); }) &
                      each_bad_tag([&](tag_t t) { return ZY_ROUTE_add_segment_to_stock(r.seg, t); });),
    ZY_HOSTILE(ZY_ROUTE_remove_seg_from_stock, "bad tags, counts", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_remove_seg_from_stock(t, 1, &r.seg); }) &
                      all_nonzero({ZY_ROUTE_remove_seg_from_stock(r.seg, -1, nullptr)});),
    ZY_HOSTILE(ZY_ROUTE_detach_segments, "bad tags and counts come back", Want::Any, TempDir d; Route r(d);
               zy_tag_t l[2] = {r.seg, deleted_tag()}; ZY_ROUTE_detach_segments(2, l); ZY_ROUTE_detach_segments(-1, nullptr);
               return ZY_ROUTE_detach_segments(3, nullptr);),
    // --- Stock, stock data, bend reports, wires and routes ------------------------------
#define ZY_ROUTE_STOCK_OUT_ROW(fn, out_type)                                                                \
    ZY_HOSTILE(fn, "bad tags and null out", Want::NonZero, TempDir d; Route r(d); out_type o{};             \
               return each_bad_tag([&](tag_t t) { return fn(t, &o); }) & all_nonzero({fn(r.seg, nullptr)});)
    ZY_ROUTE_STOCK_OUT_ROW(ZY_ROUTE_ask_stock_diameter, double),
    ZY_ROUTE_STOCK_OUT_ROW(ZY_ROUTE_ask_stock_style, int),
    ZY_ROUTE_STOCK_OUT_ROW(ZY_ROUTE_ask_stock_rotation, double),
    ZY_ROUTE_STOCK_OUT_ROW(ZY_ROUTE_ask_stock_profile_port, int),
    ZY_ROUTE_STOCK_OUT_ROW(ZY_ROUTE_ask_stock_cross_sect, zy_tag_t),
    ZY_ROUTE_STOCK_OUT_ROW(ZY_ROUTE_ask_stock_anchor, zy_tag_t),
    ZY_ROUTE_STOCK_OUT_ROW(ZY_ROUTE_ask_stock_feature, zy_tag_t),
    ZY_ROUTE_STOCK_OUT_ROW(ZY_ROUTE_ask_stock_body, zy_tag_t),
    ZY_ROUTE_STOCK_OUT_ROW(ZY_ROUTE_compute_stock_length, double),
    ZY_ROUTE_STOCK_OUT_ROW(ZY_ROUTE_ask_stock_stock_data, zy_tag_t),
    ZY_ROUTE_STOCK_OUT_ROW(ZY_ROUTE_ask_object_stock, zy_tag_t),
    ZY_ROUTE_STOCK_OUT_ROW(ZY_ROUTE_ask_route_start, zy_tag_t),
    ZY_ROUTE_STOCK_OUT_ROW(ZY_ROUTE_ask_route_end, zy_tag_t),
#undef ZY_ROUTE_STOCK_OUT_ROW
#define ZY_ROUTE_STOCK_LIST_ROW(fn)                                                                         \
    ZY_HOSTILE(fn, "bad tags and null out", Want::NonZero, TempDir d; Route r(d);                           \
               return each_bad_tag([&](tag_t t) { int c = fn(t, &r.n, &r.list); ZY_free(r.list); r.list = nullptr; return c; }) & \
                      null_each(fn, r.seg, &r.n, &r.list);)
    ZY_ROUTE_STOCK_LIST_ROW(ZY_ROUTE_ask_stock_segments),
    ZY_ROUTE_STOCK_LIST_ROW(ZY_ROUTE_ask_stock_wires),
    ZY_ROUTE_STOCK_LIST_ROW(ZY_ROUTE_ask_stock_harness),
    ZY_ROUTE_STOCK_LIST_ROW(ZY_ROUTE_ask_stock_data_cross),
    ZY_ROUTE_STOCK_LIST_ROW(ZY_ROUTE_ask_stock_data_anchors),
    ZY_ROUTE_STOCK_LIST_ROW(ZY_ROUTE_ask_stock_data_stock),
    ZY_ROUTE_STOCK_LIST_ROW(ZY_ROUTE_ask_harness_comps),
    ZY_ROUTE_STOCK_LIST_ROW(ZY_ROUTE_ask_harness_wires),
    ZY_ROUTE_STOCK_LIST_ROW(ZY_ROUTE_ask_wire_harness),
    ZY_ROUTE_STOCK_LIST_ROW(ZY_ROUTE_ask_wire_stock),
    ZY_ROUTE_STOCK_LIST_ROW(ZY_ROUTE_ask_wire_segments),
    ZY_ROUTE_STOCK_LIST_ROW(ZY_ROUTE_ask_route_objs),
    ZY_ROUTE_STOCK_LIST_ROW(ZY_ROUTE_ask_anchor_stock),
    ZY_ROUTE_STOCK_LIST_ROW(ZY_ROUTE_ask_anchor_stock_data),
    ZY_ROUTE_STOCK_LIST_ROW(ZY_ROUTE_ask_cross_curves),
    ZY_ROUTE_STOCK_LIST_ROW(ZY_ROUTE_ask_cross_stock_data),
    ZY_HOSTILE(ZY_ROUTE_create_anchor_from_pos, "null position and out, NaN, bad parts", Want::NonZero, TempDir d; Route r(d); double nan[3] = {NAN, 0, 0};
               return each_bad_tag([&](tag_t t) { return t == NULL_TAG ? 1 : ZY_ROUTE_create_anchor_from_pos(t, r.v, &r.out); }, dead_tags()) &
                      all_nonzero({ZY_ROUTE_create_anchor_from_pos(NULL_TAG, r.v, nullptr), ZY_ROUTE_create_anchor_from_pos(NULL_TAG, nullptr, &r.out),
                                   ZY_ROUTE_create_anchor_from_pos(NULL_TAG, nan, &r.out)});),
    ZY_HOSTILE(ZY_ROUTE_create_anchor_from_pnt, "bad points, null out", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_create_anchor_from_pnt(NULL_TAG, t, &r.out); }) &
                      all_nonzero({ZY_ROUTE_create_anchor_from_pnt(NULL_TAG, r.a, nullptr)});),
    ZY_HOSTILE(ZY_ROUTE_is_part_anchor, "dead tags, null out", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_is_part_anchor(t, &r.yes); }, {deleted_tag(), kUnknownTag}) &
                      all_nonzero({ZY_ROUTE_is_part_anchor(r.a, nullptr)});),
    ZY_HOSTILE(ZY_ROUTE_ask_anchor_position, "bad tags, null out", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_ask_anchor_position(t, r.v); }, dead_tags()) &
                      all_nonzero({ZY_ROUTE_ask_anchor_position(r.a, nullptr)});),
    ZY_HOSTILE(ZY_ROUTE_create_cross_section, "bad curves and counts, null out", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_create_cross_section(NULL_TAG, 1, &t, 0, nullptr, &r.out); }) &
                      all_nonzero({ZY_ROUTE_create_cross_section(NULL_TAG, 1, &r.seg, 0, nullptr, nullptr), ZY_ROUTE_create_cross_section(NULL_TAG, 3, nullptr, 0, nullptr, &r.out),
                                   ZY_ROUTE_create_cross_section(NULL_TAG, -1, &r.seg, 0, nullptr, &r.out), ZY_ROUTE_create_cross_section(r.seg, 1, &r.seg, 0, nullptr, &r.out)});),
    ZY_HOSTILE(ZY_ROUTE_create_round_cross_section, "bad options and sizes, null names and out", Want::NonZero, TempDir d; Route r(d); char n[] = "N"; char* names[] = {n};
               return all_nonzero({ZY_ROUTE_create_round_cross_section(NULL_TAG, 0, 1, names, &r.out), ZY_ROUTE_create_round_cross_section(NULL_TAG, 1, -1, names, &r.out),
                                   ZY_ROUTE_create_round_cross_section(NULL_TAG, 1, NAN, names, &r.out), ZY_ROUTE_create_round_cross_section(NULL_TAG, 1, 1, nullptr, &r.out),
                                   ZY_ROUTE_create_round_cross_section(NULL_TAG, 1, 1, names, nullptr), ZY_ROUTE_create_round_cross_section(r.seg, 1, 1, names, &r.out)});),
    ZY_HOSTILE(ZY_ROUTE_ask_cross_style, "bad tags, null out", Want::NonZero, TempDir d; Route r(d); int i = 0;
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_ask_cross_style(t, &i); }) & all_nonzero({ZY_ROUTE_ask_cross_style(r.seg, nullptr)});),
    ZY_HOSTILE(ZY_ROUTE_ask_cross_offsets, "bad tags, null out", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_ask_cross_offsets(t, r.v); }) & all_nonzero({ZY_ROUTE_ask_cross_offsets(r.seg, nullptr)});),
    ZY_HOSTILE(ZY_ROUTE_create_miter_corner, "bad control points, null out", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_create_miter_corner(t, &r.out); }) & all_nonzero({ZY_ROUTE_create_miter_corner(r.a, nullptr), ZY_ROUTE_create_miter_corner(r.a, &r.out)});),
    ZY_HOSTILE(ZY_ROUTE_create_bend_by_radius, "bad control points and radii, null outs", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_create_bend_by_radius(t, 1, &r.out, &r.out); }) &
                      all_nonzero({ZY_ROUTE_create_bend_by_radius(r.a, 1, nullptr, &r.out), ZY_ROUTE_create_bend_by_radius(r.a, 1, &r.out, nullptr),
                                   ZY_ROUTE_create_bend_by_radius(r.a, NAN, &r.out, &r.out), ZY_ROUTE_create_bend_by_radius(r.a, -1, &r.out, &r.out)});),
    ZY_HOSTILE(ZY_ROUTE_create_bend_by_ratio, "bad control points and ratios, null outs", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_create_bend_by_ratio(t, 1, &r.out, &r.out); }) &
                      all_nonzero({ZY_ROUTE_create_bend_by_ratio(r.a, 1, nullptr, &r.out), ZY_ROUTE_create_bend_by_ratio(r.a, 0, &r.out, &r.out)});),
    ZY_HOSTILE(ZY_ROUTE_create_bend_by_table, "bad control points and tables, null outs", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_create_bend_by_table(t, "steel", &r.out, &r.out); }) &
                      all_nonzero({ZY_ROUTE_create_bend_by_table(r.a, nullptr, &r.out, &r.out), ZY_ROUTE_create_bend_by_table(r.a, long_string(), &r.out, &r.out),
                                   ZY_ROUTE_create_bend_by_table(r.a, "steel", nullptr, &r.out)});),
    ZY_HOSTILE(ZY_ROUTE_remove_corner, "bad corners", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_remove_corner(t); }) & all_nonzero({ZY_ROUTE_remove_corner(r.a)});),
    ZY_HOSTILE(ZY_ROUTE_ask_bend_segment, "bad corners, null out", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_ask_bend_segment(t, &r.out); }) & all_nonzero({ZY_ROUTE_ask_bend_segment(r.a, nullptr)});),
    ZY_HOSTILE(ZY_ROUTE_ask_bend_rcp, "bad corners, null out", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_ask_bend_rcp(t, &r.out); }) & all_nonzero({ZY_ROUTE_ask_bend_rcp(r.a, nullptr)});),
    ZY_HOSTILE(ZY_ROUTE_ask_bend_radius, "bad corners, null out", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_ask_bend_radius(t, &r.s); }) & all_nonzero({ZY_ROUTE_ask_bend_radius(r.a, nullptr)});),
    ZY_HOSTILE(ZY_ROUTE_ask_obj_corner_info, "bad tags, null outs", Want::NonZero, TempDir d; Route r(d); int i = 0;
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_ask_obj_corner_info(t, &i, &r.out, &r.out) ? 0 : 1; }) &
                      (ZY_ROUTE_ask_obj_corner_info(r.a, nullptr, &r.out, &r.out) ? 0 : 1);),
    ZY_HOSTILE(ZY_ROUTE_ask_obj_bend_radius, "bad tags, null out", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_ask_obj_bend_radius(t, &r.s) ? 0 : 1; }) & (ZY_ROUTE_ask_obj_bend_radius(r.seg, nullptr) ? 0 : 1);),
    ZY_HOSTILE(ZY_ROUTE_RUN_ask_runs_in_part, "bad parts, null outs", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return t == NULL_TAG ? 1 : ZY_ROUTE_RUN_ask_runs_in_part(t, &r.n, &r.list); }) &
                      null_each(ZY_ROUTE_RUN_ask_runs_in_part, r.part, &r.n, &r.list);),
    ZY_HOSTILE(ZY_ROUTE_RUN_ask_run_id_and_type, "no runs, null outs", Want::NonZero, TempDir d; Route r(d); char* x = nullptr;
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_RUN_ask_run_id_and_type(t, &x, &x); }) & (x == nullptr);),
    ZY_HOSTILE(ZY_ROUTE_RUN_ask_from_items, "no runs", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_RUN_ask_from_items(t, &r.n, &r.list); }) & (r.list == nullptr);),
    ZY_HOSTILE(ZY_ROUTE_RUN_ask_to_items, "no runs", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_RUN_ask_to_items(t, &r.n, &r.list); }) & (r.list == nullptr);),
    ZY_HOSTILE(ZY_ROUTE_RUN_ask_member_items, "no runs", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_RUN_ask_member_items(t, &r.n, &r.list); }) & (r.list == nullptr);),
    ZY_HOSTILE(ZY_ROUTE_RUN_set_run_id, "no runs", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_RUN_set_run_id(t, "X"); });),
    ZY_HOSTILE(ZY_ROUTE_RUN_set_run_type, "no runs", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_RUN_set_run_type(t, "X"); });),
    ZY_HOSTILE(ZY_ROUTE_RUN_edit_run, "no runs", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_RUN_edit_run(t, "X", "Y", -1, nullptr, 2, nullptr, 0, nullptr); });),
    ZY_HOSTILE(ZY_ROUTE_find_path, "dead tags, null outs", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_find_path(r.a, t, &r.n, &r.list); }, dead_tags()) &
                      all_nonzero({ZY_ROUTE_find_path(r.a, r.b, nullptr, &r.list), ZY_ROUTE_find_path(r.a, r.b, &r.n, nullptr)}) & (r.list == nullptr);),
    ZY_HOSTILE(ZY_ROUTE_get_next_connections, "dead tags, null outs", Want::NonZero, TempDir d; Route r(d); zy_tag_t* second = nullptr;
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_get_next_connections(t, NULL_TAG, &r.n, &r.list, &second); }, dead_tags()) &
                      all_nonzero({ZY_ROUTE_get_next_connections(r.a, NULL_TAG, nullptr, &r.list, &second), ZY_ROUTE_get_next_connections(r.a, NULL_TAG, &r.n, &r.list, nullptr)});),
    ZY_HOSTILE(ZY_ROUTE_ask_heal_pos, "bad types and ends, null outs", Want::NonZero, TempDir d; Route r(d); double p[6] = {0, 0, 0, 1, 1, 0}, v[6] = {1, 0, 0, 0, -1, 0}, z[6] = {}, val[3]; double* pos = nullptr; int n = 0;
               return all_nonzero({ZY_ROUTE_ask_heal_pos(0, p, v, val, &n, &pos), ZY_ROUTE_ask_heal_pos(4, p, v, val, &n, &pos), ZY_ROUTE_ask_heal_pos(1, p, z, val, &n, &pos),
                                   ZY_ROUTE_ask_heal_pos(1, nullptr, v, val, &n, &pos), ZY_ROUTE_ask_heal_pos(1, p, v, nullptr, &n, &pos), ZY_ROUTE_ask_heal_pos(1, p, v, val, &n, nullptr)}) & (pos == nullptr);),
    ZY_HOSTILE(ZY_ROUTE_calc_abs_minmax_box, "dead tags, null box", Want::NonZero, TempDir d; Route r(d); double box[6];
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_calc_abs_minmax_box(t, box); }, dead_tags()) & all_nonzero({ZY_ROUTE_calc_abs_minmax_box(r.a, nullptr)});),
    ZY_HOSTILE(ZY_ROUTE_unset_shadow_for_view, "bad views", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_unset_shadow_for_view(t); }) & all_nonzero({ZY_ROUTE_unset_shadow_for_view(r.seg)});),
    ZY_HOSTILE(ZY_ROUTE_is_port_connected, "bad ports, null out", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_is_port_connected(t, &r.yes); }) & all_nonzero({ZY_ROUTE_is_port_connected(r.port, nullptr)});),
    ZY_HOSTILE(ZY_ROUTE_ask_loaded_bend_tables, "null outs, no tables", Want::NonZero, TempDir d; Route r(d); int n = 0; char** x = nullptr;
               return all_nonzero({ZY_ROUTE_ask_loaded_bend_tables(nullptr, &x), ZY_ROUTE_ask_loaded_bend_tables(&n, nullptr), ZY_ROUTE_ask_loaded_bend_tables(&n, &x)}) & (x == nullptr);),
#undef ZY_ROUTE_STOCK_LIST_ROW
    ZY_HOSTILE(ZY_ROUTE_assign_stock, "null stock data and segments, bad tags, counts", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_assign_stock(t, NULL_TAG, NULL_TAG, 1, &r.seg); }) &
                      all_nonzero({ZY_ROUTE_assign_stock(r.seg, NULL_TAG, NULL_TAG, 1, nullptr),
                                   ZY_ROUTE_assign_stock(r.seg, NULL_TAG, NULL_TAG, -1, &r.seg)});),
    ZY_HOSTILE(ZY_ROUTE_assign_stock_on_level, "null stock data and segments, bad tags", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_assign_stock_on_level(t, NULL_TAG, NULL_TAG, 1, &r.seg, nullptr); }) &
                      all_nonzero({ZY_ROUTE_assign_stock_on_level(r.seg, NULL_TAG, NULL_TAG, 1, nullptr, long_string())});),
    ZY_HOSTILE(ZY_ROUTE_remove_stock, "bad tags and counts", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_remove_stock(1, &t); }, dead_tags()) &
                      all_nonzero({ZY_ROUTE_remove_stock(-1, &r.seg), ZY_ROUTE_remove_stock(2, nullptr), ZY_ROUTE_remove_stock(1, &r.a)});),
    ZY_HOSTILE(ZY_ROUTE_assign_stock_style, "bad styles, tags and counts", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_assign_stock_style(1, 1, &t); }, dead_tags()) &
                      all_nonzero({ZY_ROUTE_assign_stock_style(7, 1, &r.seg), ZY_ROUTE_assign_stock_style(1, 2, nullptr),
                                   ZY_ROUTE_assign_stock_style(1, -1, &r.seg)});),
    ZY_HOSTILE(ZY_ROUTE_set_stock_style, "bad styles, tags and counts", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_set_stock_style(1, 1, &t); }, dead_tags()) &
                      all_nonzero({ZY_ROUTE_set_stock_style(-1, 1, &r.seg), ZY_ROUTE_set_stock_style(1, 2, nullptr)});),
    ZY_HOSTILE(ZY_ROUTE_align_stock, "bad tags and null values", Want::NonZero, TempDir d; Route r(d); double v[1] = {1};
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_align_stock(t, v); }) & all_nonzero({ZY_ROUTE_align_stock(r.seg, nullptr)});),
    ZY_HOSTILE(ZY_ROUTE_ask_stock_units, "bad tags give 0, null out", Want::Any, TempDir d; Route r(d); int u = 0;
               each_bad_tag_any([&](tag_t t) { return ZY_ROUTE_ask_stock_units(t, &u); }); return ZY_ROUTE_ask_stock_units(r.seg, nullptr);),
    ZY_HOSTILE(ZY_ROUTE_ask_stock_ports, "bad tags and null out", Want::NonZero, TempDir d; Route r(d); zy_tag_t p[ZY_ROUTE_STOCK_PORTS];
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_ask_stock_ports(t, p); }) & all_nonzero({ZY_ROUTE_ask_stock_ports(r.seg, nullptr)});),
    ZY_HOSTILE(ZY_ROUTE_stock_ask_name, "bad tags and null out", Want::NonZero, TempDir d; Route r(d); char* name = nullptr;
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_stock_ask_name(t, &name); }) & all_nonzero({ZY_ROUTE_stock_ask_name(r.seg, nullptr)});),
    ZY_HOSTILE(ZY_ROUTE_ask_segment_bundle_stock, "bad tags come back", Want::Any, TempDir d; Route r(d);
               each_bad_tag_any([&](tag_t t) { return ZY_ROUTE_ask_segment_bundle_stock(t, r.seg, &r.out); });
               return ZY_ROUTE_ask_segment_bundle_stock(r.seg, r.seg, nullptr);),
    ZY_HOSTILE(ZY_ROUTE_ask_stock_part_occ, "bad tags come back, null out", Want::NonZero, TempDir d; Route r(d);
               each_bad_tag_any([&](tag_t t) { return ZY_ROUTE_ask_stock_part_occ(t, &r.out); });
               return ZY_ROUTE_ask_stock_part_occ(r.seg, nullptr);),
    ZY_HOSTILE(ZY_ROUTE_is_stock_equal, "bad tags give false", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag_false([&](tag_t t) { return ZY_ROUTE_is_stock_equal(t, t); });),
    ZY_HOSTILE(ZY_ROUTE_is_stock_interior, "bad tags come back, null out", Want::NonZero, TempDir d; Route r(d);
               each_bad_tag_any([&](tag_t t) { return ZY_ROUTE_is_stock_interior(t, &r.yes); });
               return ZY_ROUTE_is_stock_interior(r.seg, nullptr);),
    ZY_HOSTILE(ZY_ROUTE_is_wire_on_segment, "bad tags come back, null out", Want::NonZero, TempDir d; Route r(d);
               each_bad_tag_any([&](tag_t t) { return ZY_ROUTE_is_wire_on_segment(r.seg, t, &r.yes); });
               return ZY_ROUTE_is_wire_on_segment(r.seg, r.seg, nullptr);),
    ZY_HOSTILE(ZY_ROUTE_fix_stale_stock, "no arguments", Want::Any, return ZY_ROUTE_fix_stale_stock();),
    ZY_HOSTILE(ZY_ROUTE_convert_to_stock_as_components, "no arguments", Want::Zero, return ZY_ROUTE_convert_to_stock_as_components();),
    ZY_HOSTILE(ZY_ROUTE_reuse_stock_part, "no arguments", Want::Zero, return ZY_ROUTE_reuse_stock_part();),
    ZY_HOSTILE(ZY_ROUTE_set_stock_part_name, "no arguments", Want::Zero, return ZY_ROUTE_set_stock_part_name();),
    ZY_HOSTILE(ZY_ROUTE_load_stock_by_charx, "null and bad records, no library", Want::NonZero, TempDir d; Route r(d);
               ZY_EPLIB_charx_t bad = Route::bad_record(0); ZY_EPLIB_part_lib_part_t lookup = {1, &bad}, none = {-1, nullptr};
               return null_each(ZY_ROUTE_load_stock_by_charx, &lookup, "", 0, &r.out, &r.out, &r.out) &
                      all_nonzero({ZY_ROUTE_load_stock_by_charx(&none, nullptr, 0, &r.out, &r.out, &r.out)});),
    ZY_HOSTILE(ZY_ROUTE_load_stock_data, "null and long names, no library", Want::NonZero, TempDir d; Route r(d);
               return all_nonzero({ZY_ROUTE_load_stock_data(nullptr, nullptr, 0, &r.out, &r.out, &r.out),
                                   ZY_ROUTE_load_stock_data(long_string(), long_string(), 1, &r.out, &r.out, &r.out),
                                   ZY_ROUTE_load_stock_data("A", "B", 0, nullptr, nullptr, nullptr)});),
    ZY_HOSTILE(ZY_ROUTE_bend_report_get_segment_info, "bad tags and null out", Want::NonZero, TempDir d; Route r(d);
               ZY_ROUTE_bend_segment_info_t* info = nullptr;
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_bend_report_get_segment_info(t, &info); }) &
                      all_nonzero({ZY_ROUTE_bend_report_get_segment_info(r.seg, nullptr), ZY_ROUTE_bend_report_get_segment_info(r.seg, &info)});),
#define ZY_ROUTE_BEND_ROW(fn, out_type)                                                                     \
    ZY_HOSTILE(fn, "null and foreign records", Want::NonZero, out_type o{}; ZY_ROUTE_bend_segment_info_t fake{}; \
               return null_each(fn, &fake, &o) & all_nonzero({fn(&fake, &o), fn(reinterpret_cast<ZY_ROUTE_bend_segment_info_t*>(&o), &o)});)
    ZY_ROUTE_BEND_ROW(ZY_ROUTE_bend_report_reverse_direction, ZY_ROUTE_bend_segment_info_t*),
    ZY_ROUTE_BEND_ROW(ZY_ROUTE_bend_report_ask_number_of_bends, int),
    ZY_ROUTE_BEND_ROW(ZY_ROUTE_bend_report_generate_xyz_report, ZY_ROUTE_bend_report_xyz_t*),
    ZY_ROUTE_BEND_ROW(ZY_ROUTE_bend_report_generate_ybc_report, ZY_ROUTE_bend_report_ybc_t*),
    ZY_ROUTE_BEND_ROW(ZY_ROUTE_bend_report_generate_mil98_report, ZY_ROUTE_bend_report_mil98_t*),
#undef ZY_ROUTE_BEND_ROW
    ZY_HOSTILE(ZY_ROUTE_bend_report_free_segment_info, "a foreign record", Want::NonZero, ZY_ROUTE_bend_segment_info_t f{};
               return ZY_ROUTE_bend_report_free_segment_info(&f);),
    ZY_HOSTILE(ZY_ROUTE_bend_report_free_xyz_report, "a foreign record", Want::NonZero, ZY_ROUTE_bend_report_xyz_t f{};
               return ZY_ROUTE_bend_report_free_xyz_report(&f);),
    ZY_HOSTILE(ZY_ROUTE_bend_report_free_ybc_report, "a foreign record", Want::NonZero, ZY_ROUTE_bend_report_ybc_t f{};
               return ZY_ROUTE_bend_report_free_ybc_report(&f);),
    ZY_HOSTILE(ZY_ROUTE_bend_report_free_mil98_report, "a foreign record", Want::NonZero, ZY_ROUTE_bend_report_mil98_t f{};
               return ZY_ROUTE_bend_report_free_mil98_report(&f);),
    // --- Design rules -----------------------------------------------------------------
    ZY_HOSTILE(ZY_RULE_check_rules, "bad tags, counts and null outs", Want::NonZero, TempDir d; Rules r(d);
               return each_bad_tag([&](tag_t t) { return ZY_RULE_check_rules(1, &t, nullptr, &r.n, &r.list); }) &
                      all_nonzero({ZY_RULE_check_rules(-1, &r.rule, nullptr, &r.n, &r.list), ZY_RULE_check_rules(2, nullptr, nullptr, &r.n, &r.list),
                                   ZY_RULE_check_rules(1, &r.rule, nullptr, &r.n, &r.list), ZY_RULE_check_rules(1, &r.rule, nullptr, nullptr, &r.list)});),
    ZY_HOSTILE(ZY_RULE_check_rule, "bad tags, unresolved function and null outs", Want::NonZero, TempDir d; Rules r(d);
               return each_bad_tag([&](tag_t t) { return ZY_RULE_check_rule(t, nullptr, &r.n, &r.list); }) &
                      all_nonzero({ZY_RULE_check_rule(r.rule, nullptr, &r.n, &r.list), ZY_RULE_check_rule(r.rule, nullptr, &r.n, nullptr)});),
    ZY_HOSTILE(ZY_RULE_create_rule, "bad functions and null out", Want::NonZero, TempDir d; Rules r(d);
               return each_bad_tag([&](tag_t t) { return ZY_RULE_create_rule(NULL_TAG, "n", "d", "a", t, &r.out); }, rule_bad_parts()) &
                      all_nonzero({ZY_RULE_create_rule(NULL_TAG, "n", "d", "a", r.vio, &r.out), ZY_RULE_create_rule(NULL_TAG, "n", "d", "a", NULL_TAG, nullptr)});),
    ZY_HOSTILE(ZY_RULE_ask_rule_name, "bad tags and null out", Want::NonZero, TempDir d; Rules r(d);
               return each_bad_tag([&](tag_t t) { return ZY_RULE_ask_rule_name(t, &r.text); }) & null_each(ZY_RULE_ask_rule_name, r.rule, &r.text);),
    ZY_HOSTILE(ZY_RULE_ask_rule_description, "bad tags and null out", Want::NonZero, TempDir d; Rules r(d);
               return each_bad_tag([&](tag_t t) { return ZY_RULE_ask_rule_description(t, &r.text); }) & null_each(ZY_RULE_ask_rule_description, r.rule, &r.text);),
    ZY_HOSTILE(ZY_RULE_ask_rule_application, "bad tags and null out", Want::NonZero, TempDir d; Rules r(d);
               return each_bad_tag([&](tag_t t) { return ZY_RULE_ask_rule_application(t, &r.text); }) & null_each(ZY_RULE_ask_rule_application, r.rule, &r.text);),
    ZY_HOSTILE(ZY_RULE_set_rule_name, "bad tags and null name", Want::NonZero, TempDir d; Rules r(d);
               return each_bad_tag([&](tag_t t) { return ZY_RULE_set_rule_name(t, "x"); }) & null_each(ZY_RULE_set_rule_name, r.rule, "x");),
    ZY_HOSTILE(ZY_RULE_set_rule_description, "bad tags and null text", Want::NonZero, TempDir d; Rules r(d);
               return each_bad_tag([&](tag_t t) { return ZY_RULE_set_rule_description(t, "x"); }) & null_each(ZY_RULE_set_rule_description, r.rule, "x");),
    ZY_HOSTILE(ZY_RULE_set_rule_application, "bad tags and null text", Want::NonZero, TempDir d; Rules r(d);
               return each_bad_tag([&](tag_t t) { return ZY_RULE_set_rule_application(t, "x"); }) & null_each(ZY_RULE_set_rule_application, r.rule, "x");),
    ZY_HOSTILE(ZY_RULE_ask_rule_check_function, "bad tags and null out", Want::NonZero, TempDir d; Rules r(d);
               return each_bad_tag([&](tag_t t) { return ZY_RULE_ask_rule_check_function(t, &r.out); }) & null_each(ZY_RULE_ask_rule_check_function, r.rule, &r.out);),
    ZY_HOSTILE(ZY_RULE_set_rule_check_function, "bad tags both ways", Want::NonZero, TempDir d; Rules r(d);
               return each_bad_tag([&](tag_t t) { return ZY_RULE_set_rule_check_function(t, r.fn); }) &
                      each_bad_tag([&](tag_t t) { return ZY_RULE_set_rule_check_function(r.rule, t); });),
    ZY_HOSTILE(ZY_RULE_add_rule_violations, "bad tags, counts and arrays", Want::NonZero, TempDir d; Rules r(d);
               return each_bad_tag([&](tag_t t) { return ZY_RULE_add_rule_violations(t, 1, &r.vio); }) &
                      each_bad_tag([&](tag_t t) { return ZY_RULE_add_rule_violations(r.rule, 1, &t); }) &
                      all_nonzero({ZY_RULE_add_rule_violations(r.rule, -1, &r.vio), ZY_RULE_add_rule_violations(r.rule, 3, nullptr)});),
    ZY_HOSTILE(ZY_RULE_set_rule_violations, "bad tags, counts and arrays", Want::NonZero, TempDir d; Rules r(d);
               return each_bad_tag([&](tag_t t) { return ZY_RULE_set_rule_violations(t, 1, &r.vio); }) &
                      each_bad_tag([&](tag_t t) { return ZY_RULE_set_rule_violations(r.rule, 1, &t); }) &
                      all_nonzero({ZY_RULE_set_rule_violations(r.rule, INT_MIN, &r.vio), ZY_RULE_set_rule_violations(r.rule, 3, nullptr)});),
    ZY_HOSTILE(ZY_RULE_ask_rule_vios, "bad tags and null outs", Want::NonZero, TempDir d; Rules r(d);
               return each_bad_tag([&](tag_t t) { return ZY_RULE_ask_rule_vios(t, &r.n, &r.list); }) & null_each(ZY_RULE_ask_rule_vios, r.rule, &r.n, &r.list);),
    ZY_HOSTILE(ZY_RULE_ask_rule_vios_since, "bad tags and null outs", Want::NonZero, TempDir d; Rules r(d);
               return each_bad_tag([&](tag_t t) { return ZY_RULE_ask_rule_vios_since(t, 0, &r.n, &r.list); }) &
                      null_each(ZY_RULE_ask_rule_vios_since, r.rule, 0, &r.n, &r.list);),
    ZY_HOSTILE(ZY_RULE_create_function, "bad parts and null out", Want::NonZero, TempDir d; Rules r(d);
               return each_bad_tag([&](tag_t t) { return ZY_RULE_create_function(t, "f", "", &r.out); }, rule_bad_parts()) &
                      all_nonzero({ZY_RULE_create_function(NULL_TAG, "f", "", nullptr)});),
    ZY_HOSTILE(ZY_RULE_ask_function_name, "bad tags and null out", Want::NonZero, TempDir d; Rules r(d);
               return each_bad_tag([&](tag_t t) { return ZY_RULE_ask_function_name(t, &r.text); }) & null_each(ZY_RULE_ask_function_name, r.fn, &r.text);),
    ZY_HOSTILE(ZY_RULE_ask_function_library, "bad tags and null out", Want::NonZero, TempDir d; Rules r(d);
               return each_bad_tag([&](tag_t t) { return ZY_RULE_ask_function_library(t, &r.text); }) & null_each(ZY_RULE_ask_function_library, r.fn, &r.text);),
    ZY_HOSTILE(ZY_RULE_set_function_name, "bad tags", Want::NonZero, TempDir d; Rules r(d);
               return each_bad_tag([&](tag_t t) { return ZY_RULE_set_function_name(t, "x"); });),
    ZY_HOSTILE(ZY_RULE_set_function_library, "bad tags", Want::NonZero, TempDir d; Rules r(d);
               return each_bad_tag([&](tag_t t) { return ZY_RULE_set_function_library(t, "/etc/x.so"); });),
    ZY_HOSTILE(ZY_RULE_resolve_function, "bad tags and null out", Want::NonZero, TempDir d; Rules r(d); void* e = nullptr;
               return each_bad_tag([&](tag_t t) { return ZY_RULE_resolve_function(t, &e); }) & null_each(ZY_RULE_resolve_function, r.fn, &e);),
    ZY_HOSTILE(ZY_RULE_ask_function_rules, "dead tags and null outs", Want::NonZero, TempDir d; Rules r(d);
               return each_bad_tag([&](tag_t t) { return ZY_RULE_ask_function_rules(t, &r.n, &r.list); }, dead_tags()) &
                      null_each(ZY_RULE_ask_function_rules, r.fn, &r.n, &r.list);),
    ZY_HOSTILE(ZY_RULE_create_violation, "bad rules, objects and null out", Want::NonZero, TempDir d; Rules r(d);
               return each_bad_tag([&](tag_t t) { return ZY_RULE_create_violation(t, "s", "l", 0, nullptr, 0, &r.out); }) &
                      each_bad_tag([&](tag_t t) { return ZY_RULE_create_violation(r.rule, "s", "l", 1, &t, 0, &r.out); }, dead_tags()) &
                      all_nonzero({ZY_RULE_create_violation(r.rule, "s", "l", 2, nullptr, 0, &r.out),
                                   ZY_RULE_create_violation(r.rule, "s", "l", UINT_MAX, &r.seg, 0, &r.out),
                                   ZY_RULE_create_violation(r.rule, "s", "l", 0, nullptr, 0, nullptr)});),
    ZY_HOSTILE(ZY_RULE_create_or_update_vio, "bad tags, counts and null out", Want::NonZero, TempDir d; Rules r(d);
               return each_bad_tag([&](tag_t t) { return ZY_RULE_create_or_update_vio(r.seg, t, "s", "l", 0, nullptr, &r.out); }) &
                      each_bad_tag([&](tag_t t) { return ZY_RULE_create_or_update_vio(t, r.rule, "s", "l", 0, nullptr, &r.out); }, rule_bad_parts()) &
                      all_nonzero({ZY_RULE_create_or_update_vio(r.seg, r.rule, "s", "l", -1, &r.seg, &r.out),
                                   ZY_RULE_create_or_update_vio(r.seg, r.rule, "s", "l", 0, nullptr, nullptr)});),
    ZY_HOSTILE(ZY_RULE_find_vio_by_obj_rule, "bad tags and null out", Want::NonZero, TempDir d; Rules r(d);
               return each_bad_tag([&](tag_t t) { return ZY_RULE_find_vio_by_obj_rule(r.seg, t, &r.out); }) &
                      each_bad_tag([&](tag_t t) { return ZY_RULE_find_vio_by_obj_rule(t, r.rule, &r.out); }, dead_tags()) &
                      all_nonzero({ZY_RULE_find_vio_by_obj_rule(r.seg, r.rule, nullptr)});),
    ZY_HOSTILE(ZY_RULE_delete_vio_by_obj_rule, "bad tags", Want::NonZero, TempDir d; Rules r(d);
               return each_bad_tag([&](tag_t t) { return ZY_RULE_delete_vio_by_obj_rule(r.seg, t); }) &
                      each_bad_tag([&](tag_t t) { return ZY_RULE_delete_vio_by_obj_rule(t, r.rule); }, dead_tags());),
    ZY_HOSTILE(ZY_RULE_ask_object_violations, "dead tags and null outs", Want::NonZero, TempDir d; Rules r(d);
               return each_bad_tag([&](tag_t t) { return ZY_RULE_ask_object_violations(t, &r.n, &r.list); }, dead_tags()) &
                      null_each(ZY_RULE_ask_object_violations, r.seg, &r.n, &r.list);),
    ZY_HOSTILE(ZY_RULE_ask_vio_short_desc, "bad tags and null out", Want::NonZero, TempDir d; Rules r(d);
               return each_bad_tag([&](tag_t t) { return ZY_RULE_ask_vio_short_desc(t, &r.text); }) & null_each(ZY_RULE_ask_vio_short_desc, r.vio, &r.text);),
    ZY_HOSTILE(ZY_RULE_set_vio_short_desc, "bad tags", Want::NonZero, TempDir d; Rules r(d);
               return each_bad_tag([&](tag_t t) { return ZY_RULE_set_vio_short_desc(t, "x"); });),
    ZY_HOSTILE(ZY_RULE_ask_vio_long_desc, "bad tags and null out", Want::NonZero, TempDir d; Rules r(d);
               return each_bad_tag([&](tag_t t) { return ZY_RULE_ask_vio_long_desc(t, &r.text); }) & null_each(ZY_RULE_ask_vio_long_desc, r.vio, &r.text);),
    ZY_HOSTILE(ZY_RULE_set_vio_long_desc, "bad tags", Want::NonZero, TempDir d; Rules r(d);
               return each_bad_tag([&](tag_t t) { return ZY_RULE_set_vio_long_desc(t, "x"); });),
    ZY_HOSTILE(ZY_RULE_add_violation_objects, "bad tags, counts and arrays", Want::NonZero, TempDir d; Rules r(d);
               return each_bad_tag([&](tag_t t) { return ZY_RULE_add_violation_objects(t, 1, &r.seg); }) &
                      each_bad_tag([&](tag_t t) { return ZY_RULE_add_violation_objects(r.vio, 1, &t); }, dead_tags()) &
                      all_nonzero({ZY_RULE_add_violation_objects(r.vio, -1, &r.seg), ZY_RULE_add_violation_objects(r.vio, 4, nullptr)});),
    ZY_HOSTILE(ZY_RULE_set_vio_objects, "bad tags, counts and arrays", Want::NonZero, TempDir d; Rules r(d);
               return each_bad_tag([&](tag_t t) { return ZY_RULE_set_vio_objects(t, 1, &r.seg); }) &
                      each_bad_tag([&](tag_t t) { return ZY_RULE_set_vio_objects(r.vio, 1, &t); }, dead_tags()) &
                      all_nonzero({ZY_RULE_set_vio_objects(r.vio, INT_MIN, &r.seg), ZY_RULE_set_vio_objects(r.vio, 4, nullptr)});),
    ZY_HOSTILE(ZY_RULE_ask_vio_objects, "bad tags and null outs", Want::NonZero, TempDir d; Rules r(d);
               return each_bad_tag([&](tag_t t) { return ZY_RULE_ask_vio_objects(t, &r.n, &r.list); }) & null_each(ZY_RULE_ask_vio_objects, r.vio, &r.n, &r.list);),
    ZY_HOSTILE(ZY_RULE_ask_vio_override, "bad tags and null out", Want::NonZero, TempDir d; Rules r(d);
               return each_bad_tag([&](tag_t t) { return ZY_RULE_ask_vio_override(t, &r.out); }) & null_each(ZY_RULE_ask_vio_override, r.vio, &r.out);),
    ZY_HOSTILE(ZY_RULE_set_vio_override, "bad tags both ways", Want::NonZero, TempDir d; Rules r(d);
               return each_bad_tag([&](tag_t t) { return ZY_RULE_set_vio_override(t, r.ovr); }) &
                      each_bad_tag([&](tag_t t) { return ZY_RULE_set_vio_override(r.vio, t); }, rule_bad_parts()) &
                      all_nonzero({ZY_RULE_set_vio_override(r.vio, r.rule)});),
    ZY_HOSTILE(ZY_RULE_is_violation_overridden, "bad tags give false", Want::NonZero, TempDir d; Rules r(d);
               return each_bad_tag_false([&](tag_t t) { return ZY_RULE_is_violation_overridden(t); });),
    ZY_HOSTILE(ZY_RULE_ask_vio_time_stamp, "bad tags and null out", Want::NonZero, TempDir d; Rules r(d);
               return each_bad_tag([&](tag_t t) { return ZY_RULE_ask_vio_time_stamp(t, &r.n); }) & null_each(ZY_RULE_ask_vio_time_stamp, r.vio, &r.n);),
    ZY_HOSTILE(ZY_RULE_set_vio_time_stamp, "bad tags", Want::NonZero, TempDir d; Rules r(d);
               return each_bad_tag([&](tag_t t) { return ZY_RULE_set_vio_time_stamp(t, INT_MIN); });),
    ZY_HOSTILE(ZY_RULE_is_violation_since, "bad tags give false", Want::NonZero, TempDir d; Rules r(d);
               return each_bad_tag_false([&](tag_t t) { return ZY_RULE_is_violation_since(t, INT_MIN); });),
    ZY_HOSTILE(ZY_RULE_ask_vio_rule, "bad tags and null out", Want::NonZero, TempDir d; Rules r(d);
               return each_bad_tag([&](tag_t t) { return ZY_RULE_ask_vio_rule(t, &r.out); }) & all_nonzero({ZY_RULE_ask_vio_rule(r.rule, &r.out)}) &
                      null_each(ZY_RULE_ask_vio_rule, r.vio, &r.out);),
    ZY_HOSTILE(ZY_RULE_create_override, "bad parts and null out", Want::NonZero, TempDir d; Rules r(d);
               return each_bad_tag([&](tag_t t) { return ZY_RULE_create_override(t, "u", "r", 0, &r.out); }, rule_bad_parts()) &
                      all_nonzero({ZY_RULE_create_override(NULL_TAG, "u", "r", 0, nullptr)});),
    ZY_HOSTILE(ZY_RULE_ask_override_user, "bad tags and null out", Want::NonZero, TempDir d; Rules r(d);
               return each_bad_tag([&](tag_t t) { return ZY_RULE_ask_override_user(t, &r.text); }) & null_each(ZY_RULE_ask_override_user, r.ovr, &r.text);),
    ZY_HOSTILE(ZY_RULE_set_override_user, "bad tags", Want::NonZero, TempDir d; Rules r(d);
               return each_bad_tag([&](tag_t t) { return ZY_RULE_set_override_user(t, "u"); });),
    ZY_HOSTILE(ZY_RULE_ask_override_reason, "bad tags and null out", Want::NonZero, TempDir d; Rules r(d);
               return each_bad_tag([&](tag_t t) { return ZY_RULE_ask_override_reason(t, &r.text); }) & null_each(ZY_RULE_ask_override_reason, r.ovr, &r.text);),
    ZY_HOSTILE(ZY_RULE_set_override_reason, "bad tags", Want::NonZero, TempDir d; Rules r(d);
               return each_bad_tag([&](tag_t t) { return ZY_RULE_set_override_reason(t, "r"); });),
    ZY_HOSTILE(ZY_RULE_ask_override_time_stamp, "bad tags and null out", Want::NonZero, TempDir d; Rules r(d);
               return each_bad_tag([&](tag_t t) { return ZY_RULE_ask_override_time_stamp(t, &r.n); }) & null_each(ZY_RULE_ask_override_time_stamp, r.ovr, &r.n);),
    ZY_HOSTILE(ZY_RULE_set_override_time_stamp, "bad tags", Want::NonZero, TempDir d; Rules r(d);
               return each_bad_tag([&](tag_t t) { return ZY_RULE_set_override_time_stamp(t, 0); });),
    ZY_HOSTILE(ZY_RULE_ask_override_violations, "dead tags and null outs", Want::NonZero, TempDir d; Rules r(d);
               return each_bad_tag([&](tag_t t) { return ZY_RULE_ask_override_violations(t, &r.n, &r.list); }, dead_tags()) &
                      null_each(ZY_RULE_ask_override_violations, r.ovr, &r.n, &r.list);),
    // Measurement and checks.
    ZY_HOSTILE(ZY_MODL_ask_curve_parm, "bad tags and nulls", Want::NonZero, TempDir d; Topo t(d); double v = 0;
               int r = each_bad_tag([&](tag_t x) { return ZY_MODL_ask_curve_parm(x, t.p, &v, t.q); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face});
               return r & all_nonzero({ZY_MODL_ask_curve_parm(t.line, nullptr, &v, t.q), ZY_MODL_ask_curve_parm(t.line, t.p, nullptr, t.q),
                                       ZY_MODL_ask_curve_parm(t.line, t.p, &v, nullptr)});),
    ZY_HOSTILE(ZY_MODL_ask_curve_parm_no_ext, "bad tags and nulls", Want::NonZero, TempDir d; Topo t(d); double v = 0;
               int r = each_bad_tag([&](tag_t x) { return ZY_MODL_ask_curve_parm_no_ext(x, t.p, &v); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.edge});
               return r & all_nonzero({ZY_MODL_ask_curve_parm_no_ext(t.line, nullptr, &v), ZY_MODL_ask_curve_parm_no_ext(t.line, t.p, nullptr)});),
    ZY_HOSTILE(ZY_MODL_ask_curve_closed, "bad tags are open", Want::Any, TempDir d; Topo t(d);
               for (tag_t x : {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body}) {
                   const int r = ZY_MODL_ask_curve_closed(x);
                   if (r != 0 && r != ZY_ERR_NOT_INITIALIZED) ADD_FAILURE() << "closed " << r << " for " << x;
               } return 0;),
    ZY_HOSTILE(ZY_MODL_ask_curve_periodicity, "bad tags and null out", Want::NonZero, TempDir d; Topo t(d); int v = 0;
               int r = each_bad_tag([&](tag_t x) { return ZY_MODL_ask_curve_periodicity(x, &v); });
               return r & (ZY_MODL_ask_curve_periodicity(t.line, nullptr) != 0);),
    ZY_HOSTILE(ZY_MODL_ask_curve_props, "bad tags and nulls", Want::NonZero, TempDir d; Topo t(d); double a = 0, b = 0;
               int r = each_bad_tag([&](tag_t x) { return ZY_MODL_ask_curve_props(x, 0.5, t.p, t.q, t.r, t.p, &a, &b); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body});
               return r & all_nonzero({ZY_MODL_ask_curve_props(t.edge, 0.5, nullptr, t.q, t.r, t.p, &a, &b),
                                       ZY_MODL_ask_curve_props(t.edge, 0.5, t.p, t.q, t.r, t.p, &a, nullptr)});),
    ZY_HOSTILE(ZY_MODL_evaluate_curve, "bad tags, kinds and nulls", Want::NonZero, TempDir d; Topo t(d); double u = 0.5, out[9];
               int k = 0; int r = each_bad_tag([&](tag_t x) { return ZY_MODL_evaluate_curve(x, &u, &k, out); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.body});
               int bad = -1, big = 3; r &= all_nonzero({ZY_MODL_evaluate_curve(t.line, &u, &bad, out), ZY_MODL_evaluate_curve(t.line, &u, &big, out),
                                       ZY_MODL_evaluate_curve(t.line, nullptr, &k, out), ZY_MODL_evaluate_curve(t.line, &u, nullptr, out),
                                       ZY_MODL_evaluate_curve(t.line, &u, &k, nullptr)}); return r;),
    ZY_HOSTILE(ZY_MODL_ask_max_curvature, "bad ranges and nulls", Want::NonZero, TempDir d; Topo t(d); double rg[2] = {0.8, 0.2}, out[5];
               int e = 0; return all_nonzero({ZY_MODL_ask_max_curvature(t.line, rg, nullptr, out, &e), ZY_MODL_ask_max_curvature(t.line, nullptr, nullptr, out, &e),
                                              ZY_MODL_ask_max_curvature(t.line, t.p, nullptr, nullptr, &e), ZY_MODL_ask_max_curvature(t.line, t.p, nullptr, out, nullptr)});),
    ZY_HOSTILE(ZY_MODL_ask_vector_angle, "nulls and zero vectors", Want::NonZero, double z[3] = {0, 0, 0}, x[3] = {1, 0, 0}, a = 0, b = 0;
               return all_nonzero({ZY_MODL_ask_vector_angle(nullptr, x, &a, &b), ZY_MODL_ask_vector_angle(x, nullptr, &a, &b), ZY_MODL_ask_vector_angle(x, z, &a, &b),
                                   ZY_MODL_ask_vector_angle(x, x, nullptr, &b), ZY_MODL_ask_vector_angle(x, x, &a, nullptr)});),
    ZY_HOSTILE(ZY_MODL_ask_face_parm, "bad tags and nulls", Want::NonZero, TempDir d; Topo t(d); double uv[2];
               int r = each_bad_tag([&](tag_t x) { return ZY_MODL_ask_face_parm(x, t.p, uv, t.q); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.edge, t.body});
               return r & all_nonzero({ZY_MODL_ask_face_parm(t.face, nullptr, uv, t.q), ZY_MODL_ask_face_parm(t.face, t.p, nullptr, t.q), ZY_MODL_ask_face_parm(t.face, t.p, uv, nullptr)});),
    ZY_HOSTILE(ZY_MODL_ask_face_props, "bad tags and nulls", Want::NonZero, TempDir d; Topo t(d); double uv[2] = {0, 0}, rad[2];
               int r = each_bad_tag([&](tag_t x) { return ZY_MODL_ask_face_props(x, uv, t.p, t.q, t.r, t.p, t.q, t.r, rad); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.edge});
               return r & all_nonzero({ZY_MODL_ask_face_props(t.face, nullptr, t.p, t.q, t.r, t.p, t.q, t.r, rad), ZY_MODL_ask_face_props(t.face, uv, t.p, t.q, t.r, t.p, t.q, t.r, nullptr)});),
    ZY_HOSTILE(ZY_MODL_ask_obj_dimensionality, "dead tags and nulls", Want::NonZero, TempDir d; Topo t(d); int dim = 0; double data[6];
               int r = each_bad_tag([&](tag_t x) { return ZY_MODL_ask_obj_dimensionality(x, &dim, data); }, dead_tags());
               return r & all_nonzero({ZY_MODL_ask_obj_dimensionality(t.body, nullptr, data), ZY_MODL_ask_obj_dimensionality(t.body, &dim, nullptr)});),
    ZY_HOSTILE(ZY_MODL_ask_body_boundaries, "bad tags and nulls", Want::NonZero, TempDir d; Topo t(d); int n = 0; int* c = nullptr; zy_tag_t* e = nullptr;
               int r = each_bad_tag([&](tag_t x) { return ZY_MODL_ask_body_boundaries(x, &n, &c, &e); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face});
               return r & all_nonzero({ZY_MODL_ask_body_boundaries(t.body, nullptr, &c, &e), ZY_MODL_ask_body_boundaries(t.body, &n, nullptr, &e), ZY_MODL_ask_body_boundaries(t.body, &n, &c, nullptr)});),
    ZY_HOSTILE(ZY_MODL_ask_body_structures, "bad tags and nulls", Want::NonZero, TempDir d; Topo t(d); int n = 0; zy_tag_t* e = nullptr;
               int r = each_bad_tag([&](tag_t x) { return ZY_MODL_ask_body_structures(x, &n, &e); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.edge});
               return r & all_nonzero({ZY_MODL_ask_body_structures(t.body, nullptr, &e), ZY_MODL_ask_body_structures(t.body, &n, nullptr)});),
    ZY_HOSTILE(ZY_MODL_ask_body_consistency, "bad tags and nulls", Want::NonZero, TempDir d; Topo t(d); int n = 0; int* c = nullptr; zy_tag_t* e = nullptr;
               int r = each_bad_tag([&](tag_t x) { return ZY_MODL_ask_body_consistency(x, &n, &c, &e); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face});
               return r & all_nonzero({ZY_MODL_ask_body_consistency(t.body, nullptr, &c, &e), ZY_MODL_ask_body_consistency(t.body, &n, nullptr, &e), ZY_MODL_ask_body_consistency(t.body, &n, &c, nullptr)});),
    ZY_HOSTILE(ZY_MODL_ask_face_face_intersect, "bad tags and nulls", Want::NonZero, TempDir d; Topo t(d); int n = 0; zy_tag_t* e = nullptr;
               int r = each_bad_tag([&](tag_t x) { return ZY_MODL_ask_face_face_intersect(x, &n, &e); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face});
               return r & all_nonzero({ZY_MODL_ask_face_face_intersect(t.body, nullptr, &e), ZY_MODL_ask_face_face_intersect(t.body, &n, nullptr)});),
    ZY_HOSTILE(ZY_MODL_ask_face_self_intersect, "bad tags and nulls", Want::NonZero, TempDir d; Topo t(d); int c = 0;
               int r = each_bad_tag([&](tag_t x) { return ZY_MODL_ask_face_self_intersect(x, &c, t.p); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.edge, t.body});
               return r & all_nonzero({ZY_MODL_ask_face_self_intersect(t.face, nullptr, t.p), ZY_MODL_ask_face_self_intersect(t.face, &c, nullptr)});),
    ZY_HOSTILE(ZY_MODL_ask_face_smoothness, "bad tags and null out", Want::NonZero, TempDir d; Topo t(d); unsigned char f = 0;
               int r = each_bad_tag([&](tag_t x) { return ZY_MODL_ask_face_smoothness(x, &f); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.edge});
               return r & (ZY_MODL_ask_face_smoothness(t.face, nullptr) != 0);),
    ZY_HOSTILE(ZY_MODL_ask_edge_smoothness, "bad tags, hostile angles and null out", Want::NonZero, TempDir d; Topo t(d); unsigned char f = 0;
               int r = each_bad_tag([&](tag_t x) { return ZY_MODL_ask_edge_smoothness(x, 1, &f); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face});
               ZY_MODL_ask_edge_smoothness(t.edge, std::numeric_limits<double>::quiet_NaN(), &f); ZY_MODL_ask_edge_smoothness(t.edge, -1e300, &f);
               return r & (ZY_MODL_ask_edge_smoothness(t.edge, 1, nullptr) != 0);),
    ZY_HOSTILE(ZY_MODL_ask_face_spikes, "bad tags and null out", Want::NonZero, TempDir d; Topo t(d); unsigned char f = 0;
               int r = each_bad_tag([&](tag_t x) { return ZY_MODL_ask_face_spikes(x, &f); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.edge});
               return r & (ZY_MODL_ask_face_spikes(t.face, nullptr) != 0);),
    ZY_HOSTILE(ZY_MODL_ask_face_min_radii, "bad tags and nulls", Want::NonZero, TempDir d; Topo t(d); int n = 0; double rr[8], pp[24], uv[16];
               int r = each_bad_tag([&](tag_t x) { return ZY_MODL_ask_face_min_radii(x, &n, rr, pp, uv); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.edge});
               return r & all_nonzero({ZY_MODL_ask_face_min_radii(t.face, nullptr, rr, pp, uv), ZY_MODL_ask_face_min_radii(t.face, &n, nullptr, pp, uv),
                                       ZY_MODL_ask_face_min_radii(t.face, &n, rr, nullptr, uv), ZY_MODL_ask_face_min_radii(t.face, &n, rr, pp, nullptr)});),
    ZY_HOSTILE(ZY_MODL_ask_tiny_geometry, "bad tags and null out", Want::NonZero, TempDir d; Topo t(d); unsigned char f = 0;
               int r = each_bad_tag([&](tag_t x) { return ZY_MODL_ask_tiny_geometry(x, 1, &f); });
               return r & (ZY_MODL_ask_tiny_geometry(t.body, 1, nullptr) != 0);),
    ZY_HOSTILE(ZY_MODL_ask_misalign_geometry, "bad tags and null out", Want::NonZero, TempDir d; Topo t(d); unsigned char f = 0;
               int r = each_bad_tag([&](tag_t x) { return ZY_MODL_ask_misalign_geometry(x, nullptr, 1, &f); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.body, t.edge});
               return r & (ZY_MODL_ask_misalign_geometry(t.face, nullptr, 1, nullptr) != 0);),
    ZY_HOSTILE(ZY_MODL_ask_edge_tolerance, "bad tags and null out", Want::NonZero, TempDir d; Topo t(d); double v = 0;
               int r = each_bad_tag([&](tag_t x) { return ZY_MODL_ask_edge_tolerance(x, &v); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face});
               return r & (ZY_MODL_ask_edge_tolerance(t.edge, nullptr) != 0);),
    ZY_HOSTILE(ZY_MODL_check_interference, "bad tags, counts and nulls", Want::NonZero, TempDir d; Topo t(d); int res[2];
               zy_tag_t tools[1] = {t.body};
               int r = each_bad_tag([&](tag_t x) { zy_tag_t b[1] = {x}; return ZY_MODL_check_interference(t.body, 1, b, res) & ZY_MODL_check_interference(x, 1, tools, res); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face});
               return r & all_nonzero({ZY_MODL_check_interference(t.body, 0, tools, res), ZY_MODL_check_interference(t.body, INT_MIN, tools, res),
                                       ZY_MODL_check_interference(t.body, 1, nullptr, res), ZY_MODL_check_interference(t.body, 1, tools, nullptr)});),
    ZY_HOSTILE(ZY_MODL_intersect_objects, "bad tags, tolerances and nulls", Want::NonZero, TempDir d; Topo t(d); int n = 0; ZY_MODL_intersection_t** recs = nullptr;
               int r = each_bad_tag([&](tag_t x) { return ZY_MODL_intersect_objects(x, t.body, 0, &n, &recs); }, dead_tags());
               return r & all_nonzero({ZY_MODL_intersect_objects(t.line, t.body, -1, &n, &recs), ZY_MODL_intersect_objects(t.line, t.body, std::numeric_limits<double>::quiet_NaN(), &n, &recs),
                                       ZY_MODL_intersect_objects(t.line, t.body, 0, nullptr, &recs), ZY_MODL_intersect_objects(t.line, t.body, 0, &n, nullptr)});),
    ZY_HOSTILE(ZY_MODL_trace_a_ray, "bad tags, counts and nulls", Want::NonZero, TempDir d; Topo t(d); int n = 0; ZY_MODL_ray_hit_point_info_t* h = nullptr;
               double o[3] = {-5, 0.5, 0.5}, dir[3] = {1, 0, 0}, zero[3] = {0, 0, 0}, m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; zy_tag_t b[1] = {t.body};
               int r = each_bad_tag([&](tag_t x) { zy_tag_t bb[1] = {x}; return ZY_MODL_trace_a_ray(1, bb, o, dir, m, 1, &n, &h); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face});
               return r & all_nonzero({ZY_MODL_trace_a_ray(0, b, o, dir, m, 1, &n, &h), ZY_MODL_trace_a_ray(-3, b, o, dir, m, 1, &n, &h), ZY_MODL_trace_a_ray(1, nullptr, o, dir, m, 1, &n, &h),
                                       ZY_MODL_trace_a_ray(1, b, nullptr, dir, m, 1, &n, &h), ZY_MODL_trace_a_ray(1, b, o, nullptr, m, 1, &n, &h), ZY_MODL_trace_a_ray(1, b, o, zero, m, 1, &n, &h),
                                       ZY_MODL_trace_a_ray(1, b, o, dir, nullptr, 1, &n, &h), ZY_MODL_trace_a_ray(1, b, o, dir, m, 0, &n, &h),
                                       ZY_MODL_trace_a_ray(1, b, o, dir, m, 1, nullptr, &h), ZY_MODL_trace_a_ray(1, b, o, dir, m, 1, &n, nullptr)});),
    ZY_HOSTILE(ZY_MODL_devchk_adjacent_edges, "bad tags, counts and nulls", Want::NonZero, TempDir d; Topo t(d); int n = 0; ZY_MODL_edge_deviation_t* recs = nullptr; double tol[2] = {1e-6, 1};
               zy_tag_t e[1] = {t.edge};
               int r = each_bad_tag([&](tag_t x) { zy_tag_t ee[2] = {t.edge, x}; return ZY_MODL_devchk_adjacent_edges(2, ee, tol, 1, &n, &recs); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face});
               return r & all_nonzero({ZY_MODL_devchk_adjacent_edges(0, e, tol, 0, &n, &recs), ZY_MODL_devchk_adjacent_edges(INT_MIN, e, tol, 0, &n, &recs),
                                       ZY_MODL_devchk_adjacent_edges(1, nullptr, tol, 0, &n, &recs), ZY_MODL_devchk_adjacent_edges(1, e, nullptr, 0, &n, &recs),
                                       ZY_MODL_devchk_adjacent_edges(1, e, tol, 0, nullptr, &recs), ZY_MODL_devchk_adjacent_edges(1, e, tol, 0, &n, nullptr)});),
    ZY_HOSTILE(ZY_MODL_create_curve_from_edge, "bad tags and null out", Want::NonZero, TempDir d; Topo t(d); zy_tag_t c = NULL_TAG;
               int r = each_bad_tag([&](tag_t x) { return ZY_MODL_create_curve_from_edge(x, &c); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body});
               return r & (ZY_MODL_create_curve_from_edge(t.edge, nullptr) != 0);),
    ZY_HOSTILE(ZY_DRAW_create_drawing, "null and bad records", Want::NonZero, ZY_DRAW_info_t i{}; i.size_state = 9;
               i.units = 7; zy_tag_t t = 0; char n[] = "H1";
               char longname[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
               return all_nonzero({ZY_DRAW_create_drawing(nullptr, &i, &t), ZY_DRAW_create_drawing(n, nullptr, &t),
                                   ZY_DRAW_create_drawing(n, &i, nullptr), ZY_DRAW_create_drawing(n, &i, &t),
                                   ZY_DRAW_create_drawing(longname, &i, &t)});),
    ZY_HOSTILE(ZY_DRAW_open_drawing, "bad tags", Want::NonZero, return each_bad_tag(ZY_DRAW_open_drawing);),
    ZY_HOSTILE(ZY_DRAW_rename_drawing, "bad tags and names", Want::NonZero, char n[] = "H2";
               return each_bad_tag([&](tag_t x) { return ZY_DRAW_rename_drawing(x, n); }) &
                      each_bad_tag([&](tag_t x) { return ZY_DRAW_rename_drawing(x, nullptr); });),
    ZY_HOSTILE(ZY_DRAW_delete_drawing, "bad tags", Want::NonZero, return each_bad_tag(ZY_DRAW_delete_drawing);),
    ZY_HOSTILE(ZY_DRAW_ask_drawings, "null count", Want::NonZero, zy_tag_t* a = nullptr;
               return ZY_DRAW_ask_drawings(nullptr, &a);),
    ZY_HOSTILE(ZY_DRAW_ask_num_drawings, "null", Want::NonZero, return ZY_DRAW_ask_num_drawings(nullptr);),
    ZY_HOSTILE(ZY_DRAW_ask_views, "bad tags and null", Want::NonZero, int n = 0; zy_tag_t* a = nullptr;
               return each_bad_tag([&](tag_t x) { return ZY_DRAW_ask_views(x, &n, &a); }) &
                      (ZY_DRAW_ask_views(NULL_TAG, nullptr, &a) != 0);),
    ZY_HOSTILE(ZY_DRAW_ask_num_views, "bad tags and null", Want::NonZero, int n = 0;
               return each_bad_tag([&](tag_t x) { return ZY_DRAW_ask_num_views(x, &n); }) &
                      (ZY_DRAW_ask_num_views(NULL_TAG, nullptr) != 0);),
    ZY_HOSTILE(ZY_DRAW_ask_drawing_of_view, "bad tags and null", Want::NonZero, zy_tag_t d = 0;
               return each_bad_tag([&](tag_t x) { return ZY_DRAW_ask_drawing_of_view(x, &d); }) &
                      (ZY_DRAW_ask_drawing_of_view(NULL_TAG, nullptr) != 0);),
    ZY_HOSTILE(ZY_DRAW_ask_current_drawing, "null", Want::NonZero, return ZY_DRAW_ask_current_drawing(nullptr);),
    ZY_HOSTILE(ZY_DRAW_set_display_state, "bad states", Want::NonZero,
               return all_nonzero({ZY_DRAW_set_display_state(0), ZY_DRAW_set_display_state(-1),
                                   ZY_DRAW_set_display_state(INT_MAX)});),
    ZY_HOSTILE(ZY_DRAW_ask_display_state, "null", Want::NonZero, return ZY_DRAW_ask_display_state(nullptr);),
    ZY_HOSTILE(ZY_DRAW_ask_drawing_ref_pt, "bad tags and null", Want::NonZero, double p[2];
               return each_bad_tag([&](tag_t x) { return ZY_DRAW_ask_drawing_ref_pt(x, p); }) &
                      (ZY_DRAW_ask_drawing_ref_pt(NULL_TAG, nullptr) != 0);),
    ZY_HOSTILE(ZY_DRAW_set_drawing_ref_pt, "bad tags, points and null", Want::NonZero,
               double p[2] = {NAN, INFINITY};
               return each_bad_tag([&](tag_t x) { return ZY_DRAW_set_drawing_ref_pt(x, x, p); }) &
                      (ZY_DRAW_set_drawing_ref_pt(NULL_TAG, NULL_TAG, nullptr) != 0);),
    ZY_HOSTILE(ZY_DRAW_ask_drawing_info, "bad tags and null", Want::NonZero, ZY_DRAW_info_t i;
               return each_bad_tag([&](tag_t x) { return ZY_DRAW_ask_drawing_info(x, &i); }) &
                      (ZY_DRAW_ask_drawing_info(NULL_TAG, nullptr) != 0);),
    ZY_HOSTILE(ZY_DRAW_set_drawing_info, "bad tags, records and null", Want::NonZero, ZY_DRAW_info_t i{};
               i.drawing_scale = NAN; i.units = 9;
               return each_bad_tag([&](tag_t x) { return ZY_DRAW_set_drawing_info(x, &i); }) &
                      (ZY_DRAW_set_drawing_info(NULL_TAG, nullptr) != 0);),
    ZY_HOSTILE(ZY_DRAW_set_dwg_info_nocheck, "bad tags, records and null", Want::NonZero, ZY_DRAW_info_t i{};
               i.drawing_scale = -1;
               return each_bad_tag([&](tag_t x) { return ZY_DRAW_set_dwg_info_nocheck(x, &i); }) &
                      (ZY_DRAW_set_dwg_info_nocheck(NULL_TAG, nullptr) != 0);),
    ZY_HOSTILE(ZY_DRAW_add_orthographic_view, "bad tags, points and null", Want::NonZero, double p[2] = {NAN, 0};
               zy_tag_t v = 0;
               return each_bad_tag([&](tag_t x) { return ZY_DRAW_add_orthographic_view(x, x, -3, p, &v); }) &
                      all_nonzero({ZY_DRAW_add_orthographic_view(NULL_TAG, NULL_TAG, 1, nullptr, &v),
                                   ZY_DRAW_add_orthographic_view(NULL_TAG, NULL_TAG, 1, p, nullptr)});),
    ZY_HOSTILE(ZY_DRAW_add_detail_view, "bad tags, points, scales and null", Want::NonZero,
               double p[2] = {INFINITY, 0}; zy_tag_t v = 0;
               return each_bad_tag([&](tag_t x) { return ZY_DRAW_add_detail_view(x, x, p, p, NAN, p, &v); }) &
                      all_nonzero({ZY_DRAW_add_detail_view(NULL_TAG, NULL_TAG, nullptr, p, 1, p, &v),
                                   ZY_DRAW_add_detail_view(NULL_TAG, NULL_TAG, p, p, 1, p, nullptr)});),
    ZY_HOSTILE(ZY_DRAW_add_circ_detail_view, "bad tags, scales and null", Want::NonZero, double p[2] = {0, 0};
               zy_tag_t v = 0;
               return each_bad_tag([&](tag_t x) { return ZY_DRAW_add_circ_detail_view(x, x, x, x, -1, p, &v); }) &
                      (ZY_DRAW_add_circ_detail_view(NULL_TAG, NULL_TAG, NULL_TAG, NULL_TAG, 1, nullptr, &v) != 0);),
    ZY_HOSTILE(ZY_DRAW_add_auxiliary_view, "bad tags and null", Want::NonZero, double p[2] = {0, 0}; zy_tag_t v = 0;
               return each_bad_tag([&](tag_t x) { return ZY_DRAW_add_auxiliary_view(x, x, x, p, &v); }) &
                      (ZY_DRAW_add_auxiliary_view(NULL_TAG, NULL_TAG, NULL_TAG, nullptr, &v) != 0);),
    ZY_HOSTILE(ZY_DRAW_import_view, "bad tags, records and null", Want::NonZero, double p[2] = {0, 0};
               zy_tag_t v = 0; ZY_DRAW_view_info_t i; std::memset(&i, 0x7f, sizeof i);
               return each_bad_tag([&](tag_t x) { return ZY_DRAW_import_view(x, x, p, &i, &v); }) &
                      all_nonzero({ZY_DRAW_import_view(NULL_TAG, NULL_TAG, p, nullptr, &v),
                                   ZY_DRAW_import_view(NULL_TAG, NULL_TAG, p, &i, nullptr)});),
    ZY_HOSTILE(ZY_DRAW_initialize_view_info, "null", Want::Any, ZY_DRAW_initialize_view_info(nullptr); return 0;),
    ZY_HOSTILE(ZY_DRAW_copy_view, "bad tags and null", Want::NonZero, zy_tag_t v = 0;
               return each_bad_tag([&](tag_t x) { return ZY_DRAW_copy_view(x, &v); }) &
                      (ZY_DRAW_copy_view(NULL_TAG, nullptr) != 0);),
    ZY_HOSTILE(ZY_DRAW_move_view, "bad tags, points and null", Want::NonZero, double p[2] = {NAN, NAN};
               return each_bad_tag([&](tag_t x) { return ZY_DRAW_move_view(x, p); }) &
                      (ZY_DRAW_move_view(NULL_TAG, nullptr) != 0);),
    ZY_HOSTILE(ZY_DRAW_move_view_to_drawing, "bad tags", Want::NonZero,
               return each_bad_tag([&](tag_t x) { return ZY_DRAW_move_view_to_drawing(x, x); });),
    ZY_HOSTILE(ZY_DRAW_ask_view_of_drawing, "bad tags and null", Want::NonZero, zy_tag_t v = 0;
               return each_bad_tag([&](tag_t x) { return ZY_DRAW_ask_view_of_drawing(x, &v); }) &
                      (ZY_DRAW_ask_view_of_drawing(NULL_TAG, nullptr) != 0);),
    ZY_HOSTILE(ZY_DRAW_is_drafting_component, "bad tags and null", Want::NonZero, bool b = true;
               return each_bad_tag([&](tag_t x) { return ZY_DRAW_is_drafting_component(x, &b); }) &
                      (ZY_DRAW_is_drafting_component(NULL_TAG, nullptr) != 0);),
    ZY_HOSTILE(ZY_DRAW_get_view_model_view_part, "bad tags and null buffer", Want::NonZero,
               char buf[ZY_DRAW_MODEL_VIEW_PART_SIZE];
               return each_bad_tag([&](tag_t x) { return ZY_DRAW_get_view_model_view_part(x, buf); },
                                   {deleted_tag(), foreign_tag(), kUnknownTag});),
    // --- Assembly cuts and mating conditions -------------------------------------------
    ZY_HOSTILE(ZY_ASSEM_create_assembly_cut, "bad bodies, counts and null out", Want::NonZero, zy_tag_t f = 0;
               int r = each_bad_tag([&](tag_t t) { zy_tag_t b = t; return ZY_ASSEM_create_assembly_cut(0, 1, 1, &b, 1, &b, &f); });
               return r & all_nonzero({ZY_ASSEM_create_assembly_cut(0, 0, -1, nullptr, 0, nullptr, &f),
                                       ZY_ASSEM_create_assembly_cut(0, 0, 1, nullptr, 0, nullptr, &f),
                                       ZY_ASSEM_create_assembly_cut(0, 0, 0, nullptr, INT_MIN, nullptr, &f),
                                       ZY_ASSEM_create_assembly_cut(0, 0, 0, nullptr, 0, nullptr, nullptr)});),
    ZY_HOSTILE(ZY_ASSEM_edit_assembly_cut, "bad features and counts", Want::NonZero,
               int r = each_bad_tag([&](tag_t t) { return ZY_ASSEM_edit_assembly_cut(t, 0, nullptr, 0, nullptr, 0); });
               return r & all_nonzero({ZY_ASSEM_edit_assembly_cut(1, -1, nullptr, 0, nullptr, 0),
                                       ZY_ASSEM_edit_assembly_cut(1, 0, nullptr, 3, nullptr, 0)});),
    ZY_HOSTILE(ZY_ASSEM_ask_bodies_of_assembly_cut, "bad features", Want::NonZero, int n = 0; zy_tag_t* a = nullptr;
               return each_bad_tag([&](tag_t t) { return ZY_ASSEM_ask_bodies_of_assembly_cut(t, &n, &a, &n, &a); });),
    ZY_HOSTILE(ZY_ASSEM_init_mc, "null record", Want::NonZero, return ZY_ASSEM_init_mc(nullptr);),
    ZY_HOSTILE(ZY_ASSEM_check_mc_structure, "null, uninitialised and over-full records", Want::NonZero,
               auto* mc = new ZY_ASSEM_mating_condition_t(); ZY_ASSEM_mc_structure_state_t st; zy_tag_t o = 0;
               int r = all_nonzero({ZY_ASSEM_check_mc_structure(nullptr, &st, &o), ZY_ASSEM_check_mc_structure(mc, &st, &o)});
               mc->init_marker = 3053; mc->num_constraints = INT_MAX;
               r &= all_nonzero({ZY_ASSEM_check_mc_structure(mc, &st, &o)});
               mc->num_constraints = 0; r &= null_each(ZY_ASSEM_check_mc_structure, mc, &st, &o); delete mc; return r;),
    ZY_HOSTILE(ZY_ASSEM_solve_mc, "null, uninitialised and over-full records", Want::NonZero,
               auto* mc = new ZY_ASSEM_mating_condition_t(); int s = 0; ZY_ASSEM_mc_result_t res; double t[16];
               int r = all_nonzero({ZY_ASSEM_solve_mc(nullptr, &s, &res, t), ZY_ASSEM_solve_mc(mc, &s, &res, t)});
               mc->init_marker = 3053; mc->num_constraints = -1;
               r &= all_nonzero({ZY_ASSEM_solve_mc(mc, &s, &res, t)});
               mc->num_constraints = 0; r &= null_each(ZY_ASSEM_solve_mc, mc, &s, &res, t); delete mc; return r;),
    ZY_HOSTILE(ZY_ASSEM_apply_mc_data, "null and uninitialised records", Want::NonZero,
               auto* mc = new ZY_ASSEM_mating_condition_t(); ZY_ASSEM_mc_structure_state_t st; int s = 0;
               int r = all_nonzero({ZY_ASSEM_apply_mc_data(nullptr, &st, &s), ZY_ASSEM_apply_mc_data(mc, &st, &s),
                                    ZY_ASSEM_apply_mc_data(mc, nullptr, &s), ZY_ASSEM_apply_mc_data(mc, &st, nullptr)});
               delete mc; return r;),
    ZY_HOSTILE(ZY_ASSEM_create_suppressed_mc, "null and uninitialised records", Want::NonZero,
               auto* mc = new ZY_ASSEM_mating_condition_t(); ZY_ASSEM_mc_structure_state_t st;
               int r = all_nonzero({ZY_ASSEM_create_suppressed_mc(nullptr, &st), ZY_ASSEM_create_suppressed_mc(mc, &st),
                                    ZY_ASSEM_create_suppressed_mc(mc, nullptr)});
               delete mc; return r;),
    ZY_HOSTILE(ZY_ASSEM_ask_mc_data_of_compnt, "null outs", Want::NonZero,
               auto* mc = new ZY_ASSEM_mating_condition_t(); uint8_t has = 0;
               int r = all_nonzero({ZY_ASSEM_ask_mc_data_of_compnt(1, nullptr, mc), ZY_ASSEM_ask_mc_data_of_compnt(1, &has, nullptr)});
               delete mc; return r;),
    ZY_HOSTILE(ZY_ASSEM_ask_mc_data_of_compnt, "bad components", Want::Any,
               auto* mc = new ZY_ASSEM_mating_condition_t(); uint8_t has = 0; int r = 0;
               for (tag_t t : bad_tags()) { r |= ZY_ASSEM_ask_mc_data_of_compnt(t, &has, mc); EXPECT_EQ(0, has); }
               delete mc; return r;),
    ZY_HOSTILE(ZY_ASSEM_suppress_mc, "bad components", Want::Any,
               int r = 0; for (tag_t t : bad_tags()) r |= ZY_ASSEM_suppress_mc(t, 1) | ZY_ASSEM_suppress_mc(t, 0); return r;),
    ZY_HOSTILE(ZY_ASSEM_delete_mc, "null out", Want::NonZero, return ZY_ASSEM_delete_mc(1, nullptr);),
    ZY_HOSTILE(ZY_ASSEM_ask_comps_mated_to_me, "null outs", Want::NonZero, zy_tag_t* l = nullptr; int n = 0;
               return all_nonzero({ZY_ASSEM_ask_comps_mated_to_me(1, nullptr, &n), ZY_ASSEM_ask_comps_mated_to_me(1, &l, nullptr)});),
    ZY_HOSTILE(ZY_ASSEM_find_prev16_aligns_to_check, "bad tags and null outs", Want::NonZero, int n = 0;
               ZY_ASSEM_prev16_align_t* a = nullptr;
               int r = each_bad_tag([&](tag_t t) { return ZY_ASSEM_find_prev16_aligns_to_check(t, 1, &n, &a); });
               return r & all_nonzero({ZY_ASSEM_find_prev16_aligns_to_check(1, 0, nullptr, &a),
                                       ZY_ASSEM_find_prev16_aligns_to_check(1, 0, &n, nullptr)});),
    ZY_HOSTILE(ZY_ASSEM_convert_prev16_aligns, "bad counts and null outs", Want::NonZero, int n = 0; zy_tag_t* c = nullptr;
               ZY_ASSEM_prev16_align_t a{kUnknownTag, 0, 0, 0, 0};
               return all_nonzero({ZY_ASSEM_convert_prev16_aligns(-1, &a, &n, &c), ZY_ASSEM_convert_prev16_aligns(1, nullptr, &n, &c),
                                   ZY_ASSEM_convert_prev16_aligns(1, &a, &n, &c), ZY_ASSEM_convert_prev16_aligns(1, &a, nullptr, &c),
                                   ZY_ASSEM_convert_prev16_aligns(1, &a, &n, nullptr)});),
    ZY_HOSTILE(ZY_ASSEM_free_prev16_aligns, "nothing to free", Want::Any, return ZY_ASSEM_free_prev16_aligns(0, nullptr);),
    ZY_HOSTILE(ZY_ASSEM_init_deform_part_data, "null record", Want::NonZero, return ZY_ASSEM_init_deform_part_data(nullptr);),
    ZY_HOSTILE(ZY_ASSEM_free_deform_warnings_data, "null and empty records", Want::Any,
               ZY_ASSEM_deform_warnings_data_t w{}; return ZY_ASSEM_free_deform_warnings_data(nullptr) | ZY_ASSEM_free_deform_warnings_data(&w);),
    ZY_HOSTILE(ZY_ASSEM_is_part_deformable, "bad tags", Want::Zero,
               return ZY_ASSEM_is_part_deformable(0) | ZY_ASSEM_is_part_deformable(424242u) | ZY_ASSEM_is_part_deformable(0xFFFFFFFFu);),
    ZY_HOSTILE(ZY_ASSEM_ask_deformable_definition, "bad tags, null out", Want::NonZero, zy_tag_t d = 0;
               return each_bad_tag([&](tag_t t) { return ZY_ASSEM_ask_deformable_definition(t, &d); }) &
                      all_nonzero({ZY_ASSEM_ask_deformable_definition(1, nullptr)});),
    ZY_HOSTILE(ZY_ASSEM_ask_displayed_deformation_of_part_occ, "null tag, null out", Want::NonZero, zy_tag_t d = 0;
               return all_nonzero({ZY_ASSEM_ask_displayed_deformation_of_part_occ(0, &d),
                                   ZY_ASSEM_ask_displayed_deformation_of_part_occ(1, nullptr)});),
    ZY_HOSTILE(ZY_ASSEM_ask_deformable_definition_data, "bad tags, null out", Want::NonZero,
               ZY_ASSEM_deformable_definition_data_t d{};
               return each_bad_tag([&](tag_t t) { return ZY_ASSEM_ask_deformable_definition_data(t, &d); }) &
                      all_nonzero({ZY_ASSEM_ask_deformable_definition_data(1, nullptr)});),
    ZY_HOSTILE(ZY_ASSEM_ask_deformed_definition_data, "bad tags, null out", Want::NonZero,
               ZY_ASSEM_deformed_definition_data_t d{};
               return each_bad_tag([&](tag_t t) { return ZY_ASSEM_ask_deformed_definition_data(t, &d); }) &
                      all_nonzero({ZY_ASSEM_ask_deformed_definition_data(1, nullptr)});),
    ZY_HOSTILE(ZY_ASSEM_create_deformable_part, "null records and out", Want::NonZero, zy_tag_t d = 0;
               ZY_ASSEM_deformable_definition_data_t r{};
               return all_nonzero({ZY_ASSEM_create_deformable_part(nullptr, &d), ZY_ASSEM_create_deformable_part(&r, &d),
                                   ZY_ASSEM_create_deformable_part(&r, nullptr)});),
    ZY_HOSTILE(ZY_ASSEM_deform_part, "null record, bad occurrences and counts", Want::NonZero,
               ZY_ASSEM_deform_part_data_t d{};
               int r = all_nonzero({ZY_ASSEM_deform_part(nullptr, nullptr)});
               d.n_objects = -1;
               return r & each_bad_tag([&](tag_t t) { d.part_occurrence = t; return ZY_ASSEM_deform_part(&d, nullptr); });),
    ZY_HOSTILE(ZY_ASSEM__check_positioning_cb, "bad tags, null status", Want::Zero, int st = 0;
               return ZY_ASSEM__check_positioning_cb(0, nullptr) | ZY_ASSEM__check_positioning_cb(424242u, &st) | st;),
    ZY_HOSTILE(ZY_ASSEM__is_link_face_in_list, "bad counts and faces", Want::Zero, zy_tag_t f = 424242u;
               return ZY_ASSEM__is_link_face_in_list(0, INT_MIN, nullptr) | ZY_ASSEM__is_link_face_in_list(424242u, 1, &f) |
                      ZY_ASSEM__is_link_face_in_list(1, 5, nullptr);),
    ZY_HOSTILE(ZY_MODL_udfs_ask_def_data, "bad tags, null record", Want::NonZero, ZY_MODL_udfs_def_data_t d{};
               return each_bad_tag([&](tag_t t) { return ZY_MODL_udfs_ask_def_data(t, &d); }) &
                      all_nonzero({ZY_MODL_udfs_ask_def_data(1, nullptr)});),
    ZY_HOSTILE(ZY_MODL_ask_udf_definition, "bad tags, null outs", Want::NonZero, zy_tag_t* r = nullptr; char** rt = nullptr;
               int nr = 0; zy_tag_t* x = nullptr; char** xn = nullptr; int nx = 0;
               return each_bad_tag([&](tag_t t) { return ZY_MODL_ask_udf_definition(t, &r, &rt, &nr, &x, &xn, &nx); }) &
                      all_nonzero({ZY_MODL_ask_udf_definition(1, nullptr, &rt, &nr, &x, &xn, &nx),
                                   ZY_MODL_ask_udf_definition(1, &r, &rt, &nr, &x, &xn, nullptr)});),
    ZY_HOSTILE(ZY_MODL_free_udfs_def_data, "null record, null arrays, negative counts", Want::Any,
               ZY_MODL_free_udfs_def_data(nullptr); ZY_MODL_udfs_def_data_t d{}; d.num_expressions = -3;
               d.num_references = INT_MAX; ZY_MODL_free_udfs_def_data(&d); ZY_MODL_free_udfs_def_data(&d); return 0;),
    ZY_HOSTILE(ZY_MODL_ask_features_of_udf, "bad tags, null outs", Want::NonZero, zy_tag_t* f = nullptr; int n = 0;
               return each_bad_tag([&](tag_t t) { return ZY_MODL_ask_features_of_udf(t, &f, &n); }) &
                      all_nonzero({ZY_MODL_ask_features_of_udf(1, nullptr, &n), ZY_MODL_ask_features_of_udf(1, &f, nullptr)});),
    ZY_HOSTILE(ZY_MODL_udfs_create_def, "null outs, empty and bad records", Want::NonZero, ZY_MODL_udfs_def_data_t d{};
               zy_tag_t t = 0; zy_tag_t feats[2] = {424242u, 0}; int r = all_nonzero({ZY_MODL_udfs_create_def(nullptr, &d),
               ZY_MODL_udfs_create_def(&t, nullptr), ZY_MODL_udfs_create_def(&t, &d)});
               d.features = feats; d.num_features = 2; d.num_expressions = -1; d.num_references = INT_MIN;
               return r & all_nonzero({ZY_MODL_udfs_create_def(&t, &d)});),
    ZY_HOSTILE(ZY_MODL_udfs_redefine_def, "bad tags, null record", Want::NonZero, ZY_MODL_udfs_def_data_t d{};
               return each_bad_tag([&](tag_t t) { return ZY_MODL_udfs_redefine_def(t, &d); }) &
                      all_nonzero({ZY_MODL_udfs_redefine_def(1, nullptr)});),
    ZY_HOSTILE(ZY_MODL_udf_init_exp_data, "null record", Want::Any, ZY_MODL_udf_init_exp_data(nullptr); return 0;),
    ZY_HOSTILE(ZY_MODL_udf_init_ref_data, "null record", Want::Any, ZY_MODL_udf_init_ref_data(nullptr); return 0;),
    ZY_HOSTILE(ZY_MODL_udf_init_mapping_data, "null record", Want::Any, ZY_MODL_udf_init_mapping_data(nullptr); return 0;),
    ZY_HOSTILE(ZY_MODL_udf_free_exp_data, "null record, null arrays", Want::Any, ZY_MODL_udf_free_exp_data(nullptr);
               ZY_MODL_udf_exp_data_t d{5, nullptr, nullptr}; ZY_MODL_udf_free_exp_data(&d); ZY_MODL_udf_free_exp_data(&d); return 0;),
    ZY_HOSTILE(ZY_MODL_udf_free_ref_data, "null record, null arrays", Want::Any, ZY_MODL_udf_free_ref_data(nullptr);
               ZY_MODL_udf_ref_data_t d{}; d.num_refs = INT_MAX; ZY_MODL_udf_free_ref_data(&d); return 0;),
    ZY_HOSTILE(ZY_MODL_udf_free_mapping_data, "null record, null arrays", Want::Any, ZY_MODL_udf_free_mapping_data(nullptr);
               ZY_MODL_udf_mapping_data_t d{}; d.num_objects = -4; ZY_MODL_udf_free_mapping_data(&d); return 0;),
    ZY_HOSTILE(ZY_MODL_udf_init_insert_data_from_def, "bad tags, null records", Want::NonZero, ZY_MODL_udf_exp_data_t e{};
               ZY_MODL_udf_ref_data_t r{};
               return each_bad_tag([&](tag_t t) { return ZY_MODL_udf_init_insert_data_from_def(t, &e, &r); }) &
                      all_nonzero({ZY_MODL_udf_init_insert_data_from_def(1, nullptr, &r),
                                   ZY_MODL_udf_init_insert_data_from_def(1, &e, nullptr)});),
    ZY_HOSTILE(ZY_MODL_ask_instantiated_udf, "bad tags, null records", Want::NonZero, ZY_MODL_udf_exp_data_t e{};
               ZY_MODL_udf_ref_data_t r{};
               return each_bad_tag([&](tag_t t) { return ZY_MODL_ask_instantiated_udf(t, &e, &r); }) &
                      all_nonzero({ZY_MODL_ask_instantiated_udf(1, nullptr, &r), ZY_MODL_ask_instantiated_udf(1, &e, nullptr)});),
    ZY_HOSTILE(ZY_MODL_register_udf_mapping_routine, "null routine", Want::Zero,
               return ZY_MODL_register_udf_mapping_routine(nullptr);),
    ZY_HOSTILE(ZY_MODL_unregister_udf_mapping_routine, "none registered", Want::Zero,
               return ZY_MODL_unregister_udf_mapping_routine();),
    ZY_HOSTILE(ZY_MODL_ask_udf_mapping_routine, "null out", Want::NonZero, return ZY_MODL_ask_udf_mapping_routine(nullptr);),
    ZY_HOSTILE(ZY_MODL_ask_udf_mapping_for_insert, "no routine: bad tags and null record", Want::Any,
               return ZY_MODL_ask_udf_mapping_for_insert(0, nullptr) | ZY_MODL_ask_udf_mapping_for_insert(424242u, nullptr);),
    ZY_HOSTILE(ZY_MODL_ask_udf_mapping_for_edit, "no routine: bad tags and null record", Want::Any,
               return ZY_MODL_ask_udf_mapping_for_edit(0, nullptr) | ZY_MODL_ask_udf_mapping_for_edit(424242u, nullptr);),
    ZY_HOSTILE(ZY_MODL_require_udf_mapping_for_insert, "bad tags, null outs", Want::NonZero, uint8_t q = 0; int n = 0;
               zy_tag_t* o = nullptr;
               return each_bad_tag([&](tag_t t) { return ZY_MODL_require_udf_mapping_for_insert(t, &q, &n, &o); }) &
                      all_nonzero({ZY_MODL_require_udf_mapping_for_insert(1, nullptr, &n, &o),
                                   ZY_MODL_require_udf_mapping_for_insert(1, &q, &n, nullptr)});),
    ZY_HOSTILE(ZY_MODL_require_udf_mapping_for_edit, "bad tags, null outs", Want::NonZero, uint8_t q = 0; int n = 0;
               zy_tag_t* o = nullptr;
               return each_bad_tag([&](tag_t t) { return ZY_MODL_require_udf_mapping_for_edit(t, &q, &n, &o); }) &
                      all_nonzero({ZY_MODL_require_udf_mapping_for_edit(1, &q, nullptr, &o)});),
    ZY_HOSTILE(ZY_MODL_create_instantiated_udf, "bad tags, null arrays with counts", Want::NonZero, zy_tag_t i = 0;
               zy_tag_t a[1] = {424242u};
               return each_bad_tag([&](tag_t t) { return ZY_MODL_create_instantiated_udf(t, nullptr, a, a, 1, nullptr, nullptr, 0, &i); }) &
                      all_nonzero({ZY_MODL_create_instantiated_udf(1, nullptr, nullptr, nullptr, 3, nullptr, nullptr, 0, &i),
                                   ZY_MODL_create_instantiated_udf(1, nullptr, a, a, 1, nullptr, nullptr, 2, &i),
                                   ZY_MODL_create_instantiated_udf(1, nullptr, a, a, 1, nullptr, nullptr, 0, nullptr)});),
    ZY_HOSTILE(ZY_MODL_create_instantiated_udf1, "bad tags, null records and arrays", Want::NonZero, zy_tag_t i = 0;
               ZY_MODL_udf_exp_data_t e{}; ZY_MODL_udf_ref_data_t r{}; ZY_MODL_udf_ref_data_t bad{4, nullptr, nullptr, nullptr, nullptr};
               return each_bad_tag([&](tag_t t) { return ZY_MODL_create_instantiated_udf1(t, &e, &r, &i); }) &
                      all_nonzero({ZY_MODL_create_instantiated_udf1(1, nullptr, &r, &i), ZY_MODL_create_instantiated_udf1(1, &e, nullptr, &i),
                                   ZY_MODL_create_instantiated_udf1(1, &e, &r, nullptr), ZY_MODL_create_instantiated_udf1(1, &e, &bad, &i)});),
    ZY_HOSTILE(ZY_MODL_edit_instantiated_udf, "bad tags, null records", Want::NonZero, ZY_MODL_udf_exp_data_t e{};
               ZY_MODL_udf_ref_data_t r{};
               return each_bad_tag([&](tag_t t) { return ZY_MODL_edit_instantiated_udf(t, 0, &e, &r); }) &
                      each_bad_tag([&](tag_t t) { return ZY_MODL_edit_instantiated_udf(t, 1, nullptr, nullptr); }) &
                      all_nonzero({ZY_MODL_edit_instantiated_udf(1, 0, nullptr, nullptr)});),
    ZY_HOSTILE(ZY_SF_ask_all_polygon_bodies, "null outs", Want::NonZero, int n = 0; zy_tag_t* a = nullptr;
               return all_nonzero({ZY_SF_ask_all_polygon_bodies(nullptr, &a), ZY_SF_ask_all_polygon_bodies(&n, nullptr)});),
    ZY_HOSTILE(ZY_SF_polygon_body_ask_type, "bad tags", Want::NonZero, int v = 0;
               return each_bad_tag([&](tag_t t) { return ZY_SF_polygon_body_ask_type(t, &v); });),
    ZY_HOSTILE(ZY_SF_body_ask_edges, "bad tags, null outs", Want::NonZero, int n = 0; zy_tag_t* a = nullptr;
               return each_bad_tag([&](tag_t t) { return ZY_SF_body_ask_edges(t, &n, &a); }) &
                      all_nonzero({ZY_SF_body_ask_edges(NULL_TAG, nullptr, &a), ZY_SF_body_ask_edges(NULL_TAG, &n, nullptr)});),
    ZY_HOSTILE(ZY_SF_body_ask_faces, "bad tags", Want::NonZero, int n = 0; zy_tag_t* a = nullptr;
               return each_bad_tag([&](tag_t t) { return ZY_SF_body_ask_faces(t, &n, &a); });),
    ZY_HOSTILE(ZY_SF_body_ask_volume_and_centroid, "bad tags, null outs", Want::NonZero, double v = 0, c[3];
               return each_bad_tag([&](tag_t t) { return ZY_SF_body_ask_volume_and_centroid(t, &v, c); }) &
                      all_nonzero({ZY_SF_body_ask_volume_and_centroid(NULL_TAG, nullptr, c)});),
    ZY_HOSTILE(ZY_SF_body_ask_bounding_box, "bad tags", Want::NonZero, double b[6];
               return each_bad_tag([&](tag_t t) { return ZY_SF_body_ask_bounding_box(t, b); });),
    ZY_HOSTILE(ZY_SF_body_ask_modl_body, "bad tags", Want::NonZero, zy_tag_t o = 0;
               return each_bad_tag([&](tag_t t) { return ZY_SF_body_ask_modl_body(t, &o); });),
    ZY_HOSTILE(ZY_SF_modl_body_ask_body, "bad tags", Want::NonZero, zy_tag_t o = 0;
               return each_bad_tag([&](tag_t t) { return ZY_SF_modl_body_ask_body(t, &o); });),
    ZY_HOSTILE(ZY_SF_face_ask_edges, "bad tags", Want::NonZero, int n = 0; zy_tag_t* a = nullptr;
               return each_bad_tag([&](tag_t t) { return ZY_SF_face_ask_edges(t, &n, &a); });),
    ZY_HOSTILE(ZY_SF_face_ask_body, "bad tags", Want::NonZero, zy_tag_t o = 0;
               return each_bad_tag([&](tag_t t) { return ZY_SF_face_ask_body(t, &o); });),
    ZY_HOSTILE(ZY_SF_face_ask_area, "bad tags", Want::NonZero, double v = 0;
               return each_bad_tag([&](tag_t t) { return ZY_SF_face_ask_area(t, &v); });),
    ZY_HOSTILE(ZY_SF_face_ask_bounding_box, "bad tags", Want::NonZero, double b[6];
               return each_bad_tag([&](tag_t t) { return ZY_SF_face_ask_bounding_box(t, b); });),
    ZY_HOSTILE(ZY_SF_face_ask_adjacent_faces, "bad tags", Want::NonZero, int n = 0; zy_tag_t* a = nullptr;
               return each_bad_tag([&](tag_t t) { return ZY_SF_face_ask_adjacent_faces(t, &n, &a); });),
    ZY_HOSTILE(ZY_SF_face_evaluate_closest_point, "bad tags, null arrays", Want::NonZero,
               double p[3] = {0, 0, 0}, c[3], uv[2], nm[3], d[1]; int w[1];
               return each_bad_tag([&](tag_t t) { return ZY_SF_face_evaluate_closest_point(t, 0, p, c, uv, nm, d, w); }) &
                      all_nonzero({ZY_SF_face_evaluate_closest_point(NULL_TAG, 0, nullptr, c, uv, nm, d, w),
                                   ZY_SF_face_evaluate_closest_point(NULL_TAG, 0, p, c, uv, nm, d, nullptr)});),
    ZY_HOSTILE(ZY_SF_face_evaluate_param_location, "bad tags", Want::NonZero, double uv[2] = {0, 0}, p[3];
               return each_bad_tag([&](tag_t t) { return ZY_SF_face_evaluate_param_location(t, uv, p); });),
    ZY_HOSTILE(ZY_SF_edge_ask_faces, "bad tags", Want::NonZero, int n = 0; zy_tag_t* a = nullptr;
               return each_bad_tag([&](tag_t t) { return ZY_SF_edge_ask_faces(t, &n, &a); });),
    ZY_HOSTILE(ZY_SF_edge_ask_body, "bad tags", Want::NonZero, zy_tag_t o = 0;
               return each_bad_tag([&](tag_t t) { return ZY_SF_edge_ask_body(t, &o); });),
    ZY_HOSTILE(ZY_SF_edge_ask_length, "bad tags", Want::NonZero, double v = 0;
               return each_bad_tag([&](tag_t t) { return ZY_SF_edge_ask_length(t, &v); });),
    ZY_HOSTILE(ZY_SF_edge_evaluate_closest_point, "bad tags", Want::NonZero, double p[3] = {0, 0, 0}, c[3];
               return each_bad_tag([&](tag_t t) { return ZY_SF_edge_evaluate_closest_point(t, p, c, nullptr); });),
    ZY_HOSTILE(ZY_SF_edge_evaluate_param_location, "bad tags", Want::NonZero, double p[3];
               return each_bad_tag([&](tag_t t) { return ZY_SF_edge_evaluate_param_location(t, 0.5, p); });),
    ZY_HOSTILE(ZY_SF_edge_ask_bounding_box, "bad tags", Want::NonZero, double b[6];
               return each_bad_tag([&](tag_t t) { return ZY_SF_edge_ask_bounding_box(t, b); });),
    ZY_HOSTILE(ZY_SF_edge_ask_adjacent_edges, "bad tags", Want::NonZero, int n = 0; zy_tag_t* a = nullptr;
               return each_bad_tag([&](tag_t t) { return ZY_SF_edge_ask_adjacent_edges(t, &n, &a); });),
    ZY_HOSTILE(ZY_SF_edge_ask_end_points, "bad tags", Want::NonZero, double a[3], b[3], c[3], e[3];
               return each_bad_tag([&](tag_t t) { return ZY_SF_edge_ask_end_points(t, a, b, c, e); });),
    ZY_HOSTILE(ZY_SF_find_minimum_distance, "dead tags, null outs", Want::NonZero, double v = 0, a[3], b[3];
               return each_bad_tag([&](tag_t t) { return ZY_SF_find_minimum_distance(t, t, &v, a, b); }) &
                      all_nonzero({ZY_SF_find_minimum_distance(NULL_TAG, NULL_TAG, nullptr, a, b)});),
    ZY_HOSTILE(ZY_SF_ask_closest_point, "dead tags, null point", Want::NonZero, double p[3] = {0, 0, 0}, c[3], v = 0;
               return each_bad_tag([&](tag_t t) { return ZY_SF_ask_closest_point(p, t, c, &v); }) &
                      all_nonzero({ZY_SF_ask_closest_point(nullptr, NULL_TAG, c, &v)});),
    ZY_HOSTILE(ZY_SF_create_trx_2d_mesh, "counts, null arrays and out, bad and design tags, bad types", Want::NonZero,
               TempDir d; zy_tag_t p = d.part(); ZY_SF_trx_2d_mesh_parms_t m{}; m.element_size = 5; zy_tag_t out = 0;
               zy_tag_t none = NULL_TAG; ZY_SF_trx_2d_mesh_parms_t bad = m; bad.element_type = 99;
               return each_bad_tag([&](tag_t t) { return ZY_SF_create_trx_2d_mesh(&m, 1, &t, &out); }) &
                      all_nonzero({ZY_SF_create_trx_2d_mesh(&m, 0, &none, &out), ZY_SF_create_trx_2d_mesh(&m, -3, &none, &out),
                                   ZY_SF_create_trx_2d_mesh(&m, 1, nullptr, &out), ZY_SF_create_trx_2d_mesh(&m, 1, &p, nullptr),
                                   ZY_SF_create_trx_2d_mesh(nullptr, 1, &p, &out), ZY_SF_create_trx_2d_mesh(&bad, 1, &p, &out)});),
    ZY_HOSTILE(ZY_SF_create_trx_2d_mesh_with_hdpts, "hard points without their array", Want::NonZero, TempDir d;
               zy_tag_t p = d.part(); ZY_SF_trx_2d_mesh_parms_t m{}; zy_tag_t out = 0;
               return all_nonzero({ZY_SF_create_trx_2d_mesh_with_hdpts(&m, 1, &p, 2, nullptr, &out),
                                   ZY_SF_create_trx_2d_mesh_with_hdpts(&m, 1, &p, INT_MAX, nullptr, &out)});),
    ZY_HOSTILE(ZY_SF_create_trx_2d_mesh_wt_abstraction_control, "null record and arrays", Want::NonZero,
               ZY_SF_trx_2d_mesh_parms_t m{}; zy_tag_t out = 0; zy_tag_t none = NULL_TAG;
               return all_nonzero({ZY_SF_create_trx_2d_mesh_wt_abstraction_control(&m, nullptr, 1, &none, &out),
                                   ZY_SF_create_trx_2d_mesh_wt_abstraction_control(nullptr, nullptr, 1, nullptr, nullptr)});),
    ZY_HOSTILE(ZY_SF__create_shell_mesh, "null arrays and counts", Want::NonZero, ZY_SF_trx_2d_mesh_parms_t m{};
               zy_tag_t out = 0;
               return all_nonzero({ZY_SF__create_shell_mesh(&m, nullptr, -1, nullptr, 0, nullptr, &out),
                                   ZY_SF__create_shell_mesh(&m, nullptr, 1, nullptr, 0, nullptr, &out)});),
    ZY_HOSTILE(ZY_SF_ask_trx_2d_mesh_parms, "bad tags, null record", Want::NonZero, ZY_SF_trx_2d_mesh_parms_t m{};
               return each_bad_tag([&](tag_t t) { return ZY_SF_ask_trx_2d_mesh_parms(t, &m); }) &
                      all_nonzero({ZY_SF_ask_trx_2d_mesh_parms(kUnknownTag, nullptr)});),
    ZY_HOSTILE(ZY_SF_create_trx_tet_mesh, "counts, null arrays, record and out, bad and design tags", Want::NonZero,
               TempDir d; zy_tag_t p = d.part(); ZY_SF_trx_tet_mesh_parms_t m{}; m.element_size = 5; zy_tag_t out = 0;
               zy_tag_t none = NULL_TAG;
               return each_bad_tag([&](tag_t t) { return ZY_SF_create_trx_tet_mesh(&m, 1, &t, &out); }) &
                      all_nonzero({ZY_SF_create_trx_tet_mesh(&m, 0, &none, &out), ZY_SF_create_trx_tet_mesh(&m, INT_MIN, &none, &out),
                                   ZY_SF_create_trx_tet_mesh(&m, 1, nullptr, &out), ZY_SF_create_trx_tet_mesh(&m, 1, &p, nullptr),
                                   ZY_SF_create_trx_tet_mesh(nullptr, 1, &p, &out)});),
    ZY_HOSTILE(ZY_SF_create_trx_tet_mesh_wt_abstraction_control, "null record, arrays and out", Want::NonZero,
               ZY_SF_trx_tet_mesh_parms_t m{}; zy_tag_t out = 0; zy_tag_t none = NULL_TAG;
               return all_nonzero({ZY_SF_create_trx_tet_mesh_wt_abstraction_control(&m, nullptr, 1, &none, 2, &out),
                                   ZY_SF_create_trx_tet_mesh_wt_abstraction_control(nullptr, nullptr, 1, nullptr, 0, nullptr)});),
    ZY_HOSTILE(ZY_SF_create_tet_mesh, "counts, null arrays and out, bad tags", Want::NonZero, ZY_SF_trx_tet_mesh_parms_t m{};
               zy_tag_t out = 0; zy_tag_t none = NULL_TAG;
               return each_bad_tag([&](tag_t t) { return ZY_SF_create_tet_mesh(&m, 0, 1, &t, &out); }) &
                      all_nonzero({ZY_SF_create_tet_mesh(&m, 0, -1, &none, &out), ZY_SF_create_tet_mesh(&m, 0, 1, nullptr, &out),
                                   ZY_SF_create_tet_mesh(&m, 0, 1, &none, nullptr)});),
    ZY_HOSTILE(ZY_SF__create_tet_mesh, "counts, null arrays and out", Want::NonZero, ZY_SF_trx_tet_mesh_parms_t m{};
               zy_tag_t out = 0;
               return all_nonzero({ZY_SF__create_tet_mesh(&m, nullptr, -1, nullptr, &out),
                                   ZY_SF__create_tet_mesh(&m, nullptr, 1, nullptr, &out),
                                   ZY_SF__create_tet_mesh(nullptr, nullptr, 1, nullptr, nullptr)});),
    ZY_HOSTILE(ZY_SF_ask_trx_tet_mesh_parms, "bad tags, null record", Want::NonZero, ZY_SF_trx_tet_mesh_parms_t m{};
               return each_bad_tag([&](tag_t t) { return ZY_SF_ask_trx_tet_mesh_parms(t, &m); }) &
                      all_nonzero({ZY_SF_ask_trx_tet_mesh_parms(kUnknownTag, nullptr)});),
    ZY_HOSTILE(ZY_SF_mesh_2d_loops, "counts, null arrays and outs, sizes", Want::NonZero, int per[2] = {3, -5};
               double xyz[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0}; int n = 0, m = 0; int *a = nullptr, *b = nullptr, *c = nullptr, *e = nullptr;
               double* x = nullptr;
               return all_nonzero({ZY_SF_mesh_2d_loops(0, per, xyz, 1, 0, 0, &n, &a, &x, &m, &b, &c, &e),
                                   ZY_SF_mesh_2d_loops(2, per, xyz, 1, 0, 0, &n, &a, &x, &m, &b, &c, &e),
                                   ZY_SF_mesh_2d_loops(1, nullptr, xyz, 1, 0, 0, &n, &a, &x, &m, &b, &c, &e),
                                   ZY_SF_mesh_2d_loops(1, per, nullptr, 1, 0, 0, &n, &a, &x, &m, &b, &c, &e),
                                   ZY_SF_mesh_2d_loops(1, per, xyz, -HUGE_VAL, 0, 0, &n, &a, &x, &m, &b, &c, &e),
                                   ZY_SF_mesh_2d_loops(1, per, xyz, 1, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr)});),
    ZY_HOSTILE(ZY_SF_get_auto_element_size, "bad tags, counts, null outs", Want::NonZero, double v = 0; zy_tag_t none = 0;
               return each_bad_tag([&](tag_t t) { return ZY_SF_get_auto_element_size(1, &t, &v); }) &
                      all_nonzero({ZY_SF_get_auto_element_size(0, &none, &v), ZY_SF_get_auto_element_size(1, nullptr, &v),
                                   ZY_SF_get_auto_element_size(1, &none, nullptr)});),
    ZY_HOSTILE(ZY_SF_ask_nth_mesh_recipe, "design parts, bad tags, indexes", Want::NonZero, TempDir d;
               zy_tag_t p = d.part(); zy_tag_t r = 0;
               return each_bad_tag([&](tag_t t) { return ZY_SF_ask_nth_mesh_recipe(t, 0, &r); }, {deleted_tag(), foreign_tag(), kUnknownTag}) &
                      all_nonzero({ZY_SF_ask_nth_mesh_recipe(p, INT_MIN, &r)});),
    ZY_HOSTILE(ZY_SF_ask_num_mesh_recipes, "design parts and bad tags", Want::NonZero, int n = 0;
               return each_bad_tag([&](tag_t t) { return ZY_SF_ask_num_mesh_recipes(t, &n); }, {deleted_tag(), foreign_tag(), kUnknownTag});),
    ZY_HOSTILE(ZY_SF_ask_geom_data, "bad tags, null outs", Want::NonZero, int n = 0; zy_tag_t* a = nullptr;
               return each_bad_tag([&](tag_t t) { return ZY_SF_ask_geom_data(t, 1, &n, &a); }) &
                      all_nonzero({ZY_SF_ask_geom_data(kUnknownTag, 1, nullptr, &a)});),
    ZY_HOSTILE(ZY_SF_find_mesh, "dead tags, null outs", Want::NonZero, int n = 0; zy_tag_t* a = nullptr;
               return each_bad_tag([&](tag_t t) { return ZY_SF_find_mesh(t, 9, &n, &a); }, {deleted_tag(), kUnknownTag}) &
                      all_nonzero({ZY_SF_find_mesh(NULL_TAG, 2, nullptr, &a), ZY_SF_find_mesh(NULL_TAG, 2, &n, nullptr)});),
    ZY_HOSTILE(ZY_SF_locate_nodes_on_geometry, "bad tags, null outs", Want::NonZero, int n = 0; zy_tag_t* a = nullptr;
               return each_bad_tag([&](tag_t t) { return ZY_SF_locate_nodes_on_geometry(t, 7, &n, &a); }) &
                      all_nonzero({ZY_SF_locate_nodes_on_geometry(NULL_TAG, 0, nullptr, &a)});),
    ZY_HOSTILE(ZY_SF_ask_mesh_dimension, "bad tags, null out", Want::NonZero, int v = 0;
               return each_bad_tag([&](tag_t t) { return ZY_SF_ask_mesh_dimension(t, &v); }) &
                      all_nonzero({ZY_SF_ask_mesh_dimension(NULL_TAG, nullptr)});),
    ZY_HOSTILE(ZY_SF_ask_dom_elm_type, "bad tags", Want::NonZero, int v = 0;
               return each_bad_tag([&](tag_t t) { return ZY_SF_ask_dom_elm_type(t, &v); });),
    ZY_HOSTILE(ZY_SF_locate_all_meshes, "dead tags, null outs", Want::NonZero, int n = 0; zy_tag_t* a = nullptr;
               return each_bad_tag([&](tag_t t) { return ZY_SF_locate_all_meshes(t, &n, &a); }, {deleted_tag(), kUnknownTag}) &
                      all_nonzero({ZY_SF_locate_all_meshes(NULL_TAG, nullptr, &a), ZY_SF_locate_all_meshes(NULL_TAG, &n, nullptr)});),
    ZY_HOSTILE(ZY_SF_locate_element, "bad tags", Want::NonZero, int n = 0; zy_tag_t* a = nullptr;
               return each_bad_tag([&](tag_t t) { return ZY_SF_locate_element(t, &n, &a); });),
    ZY_HOSTILE(ZY_SF_locate_nodes_on_element, "bad tags", Want::NonZero, int n = 0; zy_tag_t* a = nullptr;
               return each_bad_tag([&](tag_t t) { return ZY_SF_locate_nodes_on_element(t, &n, &a); });),
    ZY_HOSTILE(ZY_SF_locate_nodes_on_mesh, "null outs", Want::NonZero, int n = 0; zy_tag_t* a = nullptr;
               return all_nonzero({ZY_SF_locate_nodes_on_mesh(NULL_TAG, nullptr, &a), ZY_SF_locate_nodes_on_mesh(NULL_TAG, &n, nullptr)});),
    ZY_HOSTILE(ZY_SF_locate_element_by_id, "null arrays, negative counts, design part", Want::NonZero, TempDir d; d.part();
               int n = 0; zy_tag_t* a = nullptr; int ids[1] = {1};
               return all_nonzero({ZY_SF_locate_element_by_id(NULL_TAG, 1, nullptr, &n, &a), ZY_SF_locate_element_by_id(NULL_TAG, -1, ids, &n, &a),
                                   ZY_SF_locate_element_by_id(NULL_TAG, 1, ids, nullptr, &a), ZY_SF_locate_element_by_id(NULL_TAG, 1, ids, &n, nullptr),
                                   ZY_SF_locate_element_by_id(NULL_TAG, 1, ids, &n, &a)});),
    ZY_HOSTILE(ZY_SF_locate_node_by_id, "null arrays, negative counts, design part", Want::NonZero, TempDir d; d.part();
               int n = 0; zy_tag_t* a = nullptr; int ids[1] = {1};
               return all_nonzero({ZY_SF_locate_node_by_id(NULL_TAG, 1, nullptr, &n, &a), ZY_SF_locate_node_by_id(NULL_TAG, INT_MIN, ids, &n, &a),
                                   ZY_SF_locate_node_by_id(NULL_TAG, 1, ids, &n, &a)});),
    ZY_HOSTILE(ZY_SF_ask_element, "bad tags, null outs", Want::NonZero, int a = 0, b = 0, c = 0, e = 0;
               return each_bad_tag([&](tag_t t) { return ZY_SF_ask_element(t, &a, &b, &c, &e); }) &
                      all_nonzero({ZY_SF_ask_element(NULL_TAG, nullptr, &b, &c, &e)});),
    ZY_HOSTILE(ZY_SF_ask_element_edges, "bad tags, null outs", Want::NonZero, int n = 0; zy_tag_t *a = nullptr, *b = nullptr, *m = nullptr;
               return each_bad_tag([&](tag_t t) { return ZY_SF_ask_element_edges(t, &n, &a, &b, &m); }) &
                      all_nonzero({ZY_SF_ask_element_edges(NULL_TAG, nullptr, nullptr, nullptr, nullptr)});),
    ZY_HOSTILE(ZY_SF_ask_node, "bad tags, null number", Want::NonZero, int v = 0; double xyz[3];
               return each_bad_tag([&](tag_t t) { return ZY_SF_ask_node(t, &v, nullptr, nullptr, xyz); }) &
                      all_nonzero({ZY_SF_ask_node(kUnknownTag, nullptr, nullptr, nullptr, nullptr)});),
    ZY_HOSTILE(ZY_SF_ask_node_pgeoms, "bad tags, null count", Want::NonZero, int n = 0; zy_tag_t* a = nullptr;
               return each_bad_tag([&](tag_t t) { return ZY_SF_ask_node_pgeoms(t, &n, &a, nullptr); }) &
                      all_nonzero({ZY_SF_ask_node_pgeoms(kUnknownTag, nullptr, &a, nullptr)});),
    ZY_HOSTILE(ZY_SF_count_nodes, "null out", Want::NonZero, return all_nonzero({ZY_SF_count_nodes(NULL_TAG, nullptr)});),
    ZY_HOSTILE(ZY_SF_count_elements, "null out", Want::NonZero, return all_nonzero({ZY_SF_count_elements(NULL_TAG, nullptr)});),
    ZY_HOSTILE(ZY_SF_reset_element_ids, "design part as work part", Want::NonZero, TempDir d; d.part();
               return all_nonzero({ZY_SF_reset_element_ids(INT_MIN)});),
    ZY_HOSTILE(ZY_SF_reset_node_ids, "design part as work part: logged, 0", Want::Any, TempDir d; d.part();
               return ZY_SF_reset_node_ids(INT_MAX);),
    ZY_HOSTILE(ZY_SKET_update_sketch, "bad tags", Want::NonZero, TempDir d; d.part();
               return each_bad_tag([&](tag_t t) { return ZY_SKET_update_sketch(t); });),
    ZY_HOSTILE(ZY_SKET_ask_sketch_status, "bad tags and null outs", Want::NonZero, TempDir d; d.part(); int st = 0, n = 0;
               return each_bad_tag([&](tag_t t) { return ZY_SKET_ask_sketch_status(t, &st, &n); }) &
                      all_nonzero({ZY_SKET_ask_sketch_status(NULL_TAG, &st, nullptr)});),
    ZY_HOSTILE(ZY_SKET_ask_sketch_info, "bad tags and null out", Want::NonZero, TempDir d; d.part(); ZY_SKET_info_t info;
               return each_bad_tag([&](tag_t t) { return ZY_SKET_ask_sketch_info(t, &info); });),
    ZY_HOSTILE(ZY_SKET_is_out_of_date, "bad tags and null out", Want::NonZero, TempDir d; d.part(); unsigned char b = 0;
               return each_bad_tag([&](tag_t t) { return ZY_SKET_is_out_of_date(t, &b); }) &
                      all_nonzero({ZY_SKET_is_out_of_date(NULL_TAG, nullptr)});),
    ZY_HOSTILE(ZY_SKET_ask_sket_frec_eid, "null out", Want::NonZero, TempDir d; d.part();
               return all_nonzero({ZY_SKET_ask_sket_frec_eid(kUnknownTag, nullptr)});),
    ZY_HOSTILE(ZY_SKET_ask_active_sketch, "null out", Want::NonZero, return all_nonzero({ZY_SKET_ask_active_sketch(nullptr)});),
    ZY_HOSTILE(ZY_SKET_create_point, "bad sketches", Want::NonZero, TempDir d; d.part(); const double p[3] = {0, 0, 0}; zy_tag_t o = 0;
               return each_bad_tag([&](tag_t t) { return ZY_SKET_create_point(t, p, &o); });),
    ZY_HOSTILE(ZY_SKET_create_line, "bad sketches", Want::NonZero, TempDir d; d.part(); const double l[6] = {0, 0, 0, 1, 0, 0};
               zy_tag_t o = 0, k = 0; return each_bad_tag([&](tag_t t) { return ZY_SKET_create_line(t, l, &o, &k); });),
    ZY_HOSTILE(ZY_SKET_create_rectangle, "bad sketches and nulls", Want::NonZero, TempDir d; d.part(); const double c[3] = {0, 0, 0};
               zy_tag_t l[4], k[8]; return each_bad_tag([&](tag_t t) { return ZY_SKET_create_rectangle(t, c, c, l, k); }) &
                      all_nonzero({ZY_SKET_create_rectangle(NULL_TAG, nullptr, nullptr, nullptr, nullptr)});),
    ZY_HOSTILE(ZY_SKET_create_geometric_constraint, "bad sketches and nulls", Want::NonZero, TempDir d; d.part();
               ZY_SKET_con_geom_t g[2]; ZY_SKET__init_con_geom(&g[0], kUnknownTag); g[1] = g[0]; zy_tag_t k = 0;
               return each_bad_tag([&](tag_t t) { return ZY_SKET_create_geometric_constraint(t, ZY_SKET_parallel, 2, g, &k); }) &
                      all_nonzero({ZY_SKET_create_geometric_constraint(NULL_TAG, ZY_SKET_parallel, 2, nullptr, nullptr)});),
    ZY_HOSTILE(ZY_SKET_delete_constraints, "bad tags and nulls", Want::NonZero, TempDir d; d.part();
               return each_bad_tag([&](tag_t t) { return ZY_SKET_delete_constraints(1, &t); }) &
                      all_nonzero({ZY_SKET_delete_constraints(1, nullptr), ZY_SKET_delete_constraints(0, nullptr)});),
    ZY_HOSTILE(ZY_MODL_create_boss, "bad faces, sizes and nulls", Want::NonZero, TempDir d; Topo f(d); zy_tag_t t = 0;
               int r = each_bad_tag([&](tag_t b) { return ZY_MODL_create_boss(f.corner, f.axis, f.s1, f.s1, f.s0, b, &t); }, {f.line, f.blk, f.body, f.edge});
               r &= all_nonzero({ZY_MODL_create_boss(f.corner, f.axis, f.s0, f.s1, f.s0, f.face, &t),
                                 ZY_MODL_create_boss(f.corner, f.axis, const_cast<char*>(long_string()), f.s1, f.s0, f.face, &t)});
               return r & null_each(ZY_MODL_create_boss, f.corner, f.axis, f.s1, f.s1, f.s0, f.face, &t);),
    ZY_HOSTILE(ZY_MODL_create_simple_hole, "bad faces, sizes and nulls", Want::NonZero, TempDir d; Topo f(d); zy_tag_t t = 0;
               int r = each_bad_tag([&](tag_t b) { return ZY_MODL_create_simple_hole(f.corner, f.axis, f.s1, f.s1, f.s0, b, NULL_TAG, &t); }, {f.line, f.blk, f.body, f.edge});
               r &= each_bad_tag([&](tag_t b) { return ZY_MODL_create_simple_hole(f.corner, f.axis, f.s1, f.s1, f.s0, f.face, b, &t); }, {f.line, f.blk, f.body, f.edge});
               return r & null_each(ZY_MODL_create_simple_hole, f.corner, f.axis, f.s1, f.s1, f.s0, f.face, NULL_TAG, &t);),
    ZY_HOSTILE(ZY_MODL_create_c_bore_hole, "bad faces and nulls", Want::NonZero, TempDir d; Topo f(d); zy_tag_t t = 0;
               int r = each_bad_tag([&](tag_t b) { return ZY_MODL_create_c_bore_hole(f.corner, f.axis, f.s1, f.s1, f.s1, f.s1, f.s0, b, NULL_TAG, &t); }, {f.line, f.edge});
               return r & null_each(ZY_MODL_create_c_bore_hole, f.corner, f.axis, f.s1, f.s1, f.s1, f.s1, f.s0, f.face, NULL_TAG, &t);),
    ZY_HOSTILE(ZY_MODL_create_c_sunk_hole, "bad faces and nulls", Want::NonZero, TempDir d; Topo f(d); zy_tag_t t = 0;
               int r = each_bad_tag([&](tag_t b) { return ZY_MODL_create_c_sunk_hole(f.corner, f.axis, f.s1, f.s1, f.s1, f.s1, f.s0, b, NULL_TAG, &t); }, {f.line, f.edge});
               return r & null_each(ZY_MODL_create_c_sunk_hole, f.corner, f.axis, f.s1, f.s1, f.s1, f.s1, f.s0, f.face, NULL_TAG, &t);),
    ZY_HOSTILE(ZY_MODL_SWEEP_free_trim_data, "null record", Want::NonZero, return ZY_MODL_SWEEP_free_trim_data(nullptr);),
    ZY_HOSTILE(ZY_MODL_create_rect_pad, "bad faces, sizes and nulls", Want::NonZero, TempDir d; Topo f(d); zy_tag_t t = 0;
               int r = each_bad_tag([&](tag_t b) { return ZY_MODL_create_rect_pad(f.corner, f.axis, f.data, f.edges, f.s0, f.s0, b, &t); }, {f.line, f.blk, f.body, f.edge});
               r &= all_nonzero({ZY_MODL_create_rect_pad(f.corner, f.axis, f.data, f.zeros, f.s0, f.s0, f.face, &t)});
               return r & null_each(ZY_MODL_create_rect_pad, f.corner, f.axis, f.data, f.edges, f.s0, f.s0, f.face, &t);),
    ZY_HOSTILE(ZY_MODL_create_cyl_pocket, "bad faces and nulls", Want::NonZero, TempDir d; Topo f(d); zy_tag_t t = 0;
               int r = each_bad_tag([&](tag_t b) { return ZY_MODL_create_cyl_pocket(f.corner, f.axis, f.s1, f.s1, f.s0, f.s0, b, &t); }, {f.line, f.blk, f.body, f.edge});
               return r & null_each(ZY_MODL_create_cyl_pocket, f.corner, f.axis, f.s1, f.s1, f.s0, f.s0, f.face, &t);),
    ZY_HOSTILE(ZY_MODL_create_rect_pocket, "bad faces and nulls", Want::NonZero, TempDir d; Topo f(d); zy_tag_t t = 0;
               int r = each_bad_tag([&](tag_t b) { return ZY_MODL_create_rect_pocket(f.corner, f.axis, f.data, f.edges, f.s0, f.s0, f.s0, b, &t); }, {f.line, f.blk, f.body, f.edge});
               return r & null_each(ZY_MODL_create_rect_pocket, f.corner, f.axis, f.data, f.edges, f.s0, f.s0, f.s0, f.face, &t);),
    ZY_HOSTILE(ZY_MODL_create_ball_slot, "bad faces and nulls", Want::NonZero, TempDir d; Topo f(d); zy_tag_t t = 0;
               int r = each_bad_tag([&](tag_t b) { return ZY_MODL_create_ball_slot(f.corner, f.axis, f.data, f.s1, f.s1, f.s1, b, NULL_TAG, NULL_TAG, &t); }, {f.line, f.blk, f.body, f.edge});
               r &= each_bad_tag([&](tag_t b) { return ZY_MODL_create_ball_slot(f.corner, f.axis, f.data, f.s1, f.s1, f.s1, f.face, b, b, &t); }, {f.line, f.blk, f.body, f.edge});
               return r & null_each(ZY_MODL_create_ball_slot, f.corner, f.axis, f.data, f.s1, f.s1, f.s1, f.face, NULL_TAG, NULL_TAG, &t);),
    ZY_HOSTILE(ZY_MODL_create_rect_slot, "bad faces and nulls", Want::NonZero, TempDir d; Topo f(d); zy_tag_t t = 0;
               int r = each_bad_tag([&](tag_t b) { return ZY_MODL_create_rect_slot(f.corner, f.axis, f.data, f.s1, f.s1, f.s1, b, NULL_TAG, NULL_TAG, &t); }, {f.line, f.blk, f.body, f.edge});
               return r & null_each(ZY_MODL_create_rect_slot, f.corner, f.axis, f.data, f.s1, f.s1, f.s1, f.face, NULL_TAG, NULL_TAG, &t);),
    ZY_HOSTILE(ZY_MODL_create_u_slot, "bad faces and nulls", Want::NonZero, TempDir d; Topo f(d); zy_tag_t t = 0;
               int r = each_bad_tag([&](tag_t b) { return ZY_MODL_create_u_slot(f.corner, f.axis, f.data, f.s1, f.s1, f.s0, f.s1, b, NULL_TAG, NULL_TAG, &t); }, {f.line, f.blk, f.body, f.edge});
               return r & null_each(ZY_MODL_create_u_slot, f.corner, f.axis, f.data, f.s1, f.s1, f.s0, f.s1, f.face, NULL_TAG, NULL_TAG, &t);),
    ZY_HOSTILE(ZY_MODL_create_dove_tail_slot, "bad faces and nulls", Want::NonZero, TempDir d; Topo f(d); zy_tag_t t = 0;
               int r = each_bad_tag([&](tag_t b) { return ZY_MODL_create_dove_tail_slot(f.corner, f.axis, f.data, f.s1, f.s1, f.s1, f.s1, b, NULL_TAG, NULL_TAG, &t); }, {f.line, f.blk, f.body, f.edge});
               return r & null_each(ZY_MODL_create_dove_tail_slot, f.corner, f.axis, f.data, f.s1, f.s1, f.s1, f.s1, f.face, NULL_TAG, NULL_TAG, &t);),
    ZY_HOSTILE(ZY_MODL_create_t_slot, "bad faces and nulls", Want::NonZero, TempDir d; Topo f(d); zy_tag_t t = 0;
               int r = each_bad_tag([&](tag_t b) { return ZY_MODL_create_t_slot(f.corner, f.axis, f.data, f.s1, f.s1, f.s1, f.s1, f.s1, b, NULL_TAG, NULL_TAG, &t); }, {f.line, f.blk, f.body, f.edge});
               return r & null_each(ZY_MODL_create_t_slot, f.corner, f.axis, f.data, f.s1, f.s1, f.s1, f.s1, f.s1, f.face, NULL_TAG, NULL_TAG, &t);),
    ZY_HOSTILE(ZY_MODL_create_ball_groove, "bad faces and nulls", Want::NonZero, TempDir d; Topo f(d); zy_tag_t t = 0;
               int r = each_bad_tag([&](tag_t b) { return ZY_MODL_create_ball_groove(f.corner, f.axis, f.s1, f.s1, b, &t); }, {f.line, f.blk, f.body, f.edge, f.face});
               return r & null_each(ZY_MODL_create_ball_groove, f.corner, f.axis, f.s1, f.s1, f.face, &t);),
    ZY_HOSTILE(ZY_MODL_create_rect_groove, "bad faces and nulls", Want::NonZero, TempDir d; Topo f(d); zy_tag_t t = 0;
               int r = each_bad_tag([&](tag_t b) { return ZY_MODL_create_rect_groove(f.corner, f.axis, f.s1, f.s1, b, &t); }, {f.line, f.blk, f.body, f.edge, f.face});
               return r & null_each(ZY_MODL_create_rect_groove, f.corner, f.axis, f.s1, f.s1, f.face, &t);),
    ZY_HOSTILE(ZY_MODL_create_u_groove, "bad faces and nulls", Want::NonZero, TempDir d; Topo f(d); zy_tag_t t = 0;
               int r = each_bad_tag([&](tag_t b) { return ZY_MODL_create_u_groove(f.corner, f.axis, f.s1, f.s1, f.s0, b, &t); }, {f.line, f.blk, f.body, f.edge, f.face});
               return r & null_each(ZY_MODL_create_u_groove, f.corner, f.axis, f.s1, f.s1, f.s0, f.face, &t);),
    ZY_HOSTILE(ZY_MODL_create_extrusion, "bad profiles, limits, trims and nulls", Want::NonZero, TempDir d; Topo f(d);
               zy_tag_t* o = nullptr; int n = 0; char* lim[2] = {f.s0, f.s1}; char* rev[2] = {f.s1, f.s0};
               char* half[2] = {f.s0, nullptr}; ZY_MODL_SWEEP_trim_data_t k9{nullptr, 0, 9, nullptr, 0};
               auto ex = [&](zy_tag_t* p, int c, ZY_MODL_SWEEP_trim_data_p_t tr, char* ta, char** l, double* reg, double* dir, zy_tag_t** out, int* cnt) {
                   return ZY_MODL_create_extrusion(p, c, tr, ta, l, nullptr, reg, 0, 1, dir, ZY_SIGN_NONE, out, cnt); };
               int r = each_bad_tag([&](tag_t b) { zy_tag_t p[1] = {b}; return ex(p, 1, nullptr, f.s0, lim, f.corner, f.axis, &o, &n); },
                                    {NULL_TAG, deleted_tag(), kUnknownTag, f.body, f.face, f.blk});
               zy_tag_t p[1] = {f.line};
               return r & all_nonzero({ex(nullptr, 1, nullptr, f.s0, lim, f.corner, f.axis, &o, &n), ex(p, -1, nullptr, f.s0, lim, f.corner, f.axis, &o, &n),
                                       ex(p, 1, nullptr, nullptr, lim, f.corner, f.axis, &o, &n), ex(p, 1, nullptr, f.s0, nullptr, f.corner, f.axis, &o, &n),
                                       ex(p, 1, nullptr, f.s0, half, f.corner, f.axis, &o, &n), ex(p, 1, nullptr, f.s0, rev, f.corner, f.axis, &o, &n),
                                       ex(p, 1, nullptr, f.s0, lim, nullptr, f.axis, &o, &n), ex(p, 1, nullptr, f.s0, lim, f.corner, nullptr, &o, &n),
                                       ex(p, 1, nullptr, f.s0, lim, f.corner, f.axis, nullptr, &n), ex(p, 1, nullptr, f.s0, lim, f.corner, f.axis, &o, nullptr),
                                       ex(p, 1, &k9, f.s0, lim, f.corner, f.axis, &o, &n),
                                       ex(p, 1, nullptr, const_cast<char*>(long_string()), lim, f.corner, f.axis, &o, &n)});),
    ZY_HOSTILE(ZY_MODL_create_extrusion1, "bad targets and nulls", Want::NonZero, TempDir d; Topo f(d);
               zy_tag_t* o = nullptr; int n = 0; char* lim[2] = {f.s0, f.s1}; zy_tag_t p[1] = {f.line};
               int r = each_bad_tag([&](tag_t b) { return ZY_MODL_create_extrusion1(p, 1, nullptr, f.s0, lim, nullptr, f.corner, 0, 1, f.axis, ZY_SIGN_UNITE, b, &o, &n); },
                                    {NULL_TAG, deleted_tag(), kUnknownTag, f.line, f.face, f.edge, f.blk});
               return r & all_nonzero({ZY_MODL_create_extrusion1(nullptr, 1, nullptr, f.s0, lim, nullptr, f.corner, 0, 1, f.axis, ZY_SIGN_UNITE, f.body, &o, &n),
                                       ZY_MODL_create_extrusion1(p, 1, nullptr, f.s0, lim, nullptr, f.corner, 0, 1, f.axis, ZY_SIGN_UNITE, f.body, nullptr, &n)});),
    ZY_HOSTILE(ZY_MODL_create_extruded, "bad lists and nulls", Want::NonZero, TempDir d; Topo f(d);
               zy_list_p_t o = nullptr; char* lim[2] = {f.s0, f.s1}; zy_list_p_t bad = f.list({f.body, f.face});
               int r = all_nonzero({ZY_MODL_create_extruded(nullptr, f.s0, lim, f.corner, f.axis, ZY_SIGN_NONE, &o),
                                    ZY_MODL_create_extruded(bad, f.s0, lim, f.corner, f.axis, ZY_SIGN_NONE, &o),
                                    ZY_MODL_create_extruded(bad, f.s0, nullptr, f.corner, f.axis, ZY_SIGN_NONE, &o),
                                    ZY_MODL_create_extruded(bad, f.s0, lim, f.corner, f.axis, ZY_SIGN_NONE, nullptr)});
               ZY_MODL_delete_list(&bad); return r;),
    ZY_HOSTILE(ZY_MODL_create_extruded1, "bad lists, targets and nulls", Want::NonZero, TempDir d; Topo f(d);
               zy_list_p_t o = nullptr; char* lim[2] = {f.s0, f.s1}; zy_list_p_t one = f.list({f.line});
               int r = each_bad_tag([&](tag_t b) { return ZY_MODL_create_extruded1(one, f.s0, lim, f.corner, f.axis, ZY_SIGN_UNITE, b, &o); },
                                    {NULL_TAG, deleted_tag(), kUnknownTag, f.line, f.face});
               r &= all_nonzero({ZY_MODL_create_extruded1(nullptr, f.s0, lim, f.corner, f.axis, ZY_SIGN_UNITE, f.body, &o),
                                 ZY_MODL_create_extruded1(one, f.s0, lim, f.corner, f.axis, ZY_SIGN_UNITE, f.body, nullptr)});
               ZY_MODL_delete_list(&one); return r;),
    ZY_HOSTILE(ZY_MODL_create_revolution, "bad profiles, angles, trims and nulls", Want::NonZero, TempDir d; Topo f(d);
               zy_tag_t* o = nullptr; int n = 0; char* lim[2] = {f.s0, f.s1}; char* rev[2] = {f.s1, f.s0};
               char* half[2] = {f.s0, nullptr}; ZY_MODL_SWEEP_trim_data_t k3{nullptr, 0, 3, nullptr, 0};
               auto rv = [&](zy_tag_t* p, int c, ZY_MODL_SWEEP_trim_data_p_t tr, char** l, double* reg, double* at, double* dir, zy_tag_t** out, int* cnt) {
                   return ZY_MODL_create_revolution(p, c, tr, l, nullptr, reg, 0, 1, at, dir, ZY_SIGN_NONE, out, cnt); };
               int r = each_bad_tag([&](tag_t b) { zy_tag_t p[1] = {b}; return rv(p, 1, nullptr, lim, f.corner, f.corner, f.axis, &o, &n); },
                                    {NULL_TAG, deleted_tag(), kUnknownTag, f.body, f.face, f.blk});
               zy_tag_t p[1] = {f.line};
               return r & all_nonzero({rv(nullptr, 1, nullptr, lim, f.corner, f.corner, f.axis, &o, &n), rv(p, -1, nullptr, lim, f.corner, f.corner, f.axis, &o, &n),
                                       rv(p, 1, nullptr, nullptr, f.corner, f.corner, f.axis, &o, &n), rv(p, 1, nullptr, half, f.corner, f.corner, f.axis, &o, &n),
                                       rv(p, 1, nullptr, rev, f.corner, f.corner, f.axis, &o, &n), rv(p, 1, nullptr, lim, nullptr, f.corner, f.axis, &o, &n),
                                       rv(p, 1, nullptr, lim, f.corner, nullptr, f.axis, &o, &n), rv(p, 1, nullptr, lim, f.corner, f.corner, nullptr, &o, &n),
                                       rv(p, 1, nullptr, lim, f.corner, f.corner, f.axis, nullptr, &n), rv(p, 1, nullptr, lim, f.corner, f.corner, f.axis, &o, nullptr),
                                       rv(p, 1, &k3, lim, f.corner, f.corner, f.axis, &o, &n)}) &
                      each_bad_tag([&](tag_t b) { ZY_MODL_SWEEP_trim_data_t k1{&b, 1, 1, nullptr, 0}; return rv(p, 1, &k1, lim, f.corner, f.corner, f.axis, &o, &n); },
                                   {NULL_TAG, deleted_tag(), kUnknownTag, f.line, f.blk}) &
                      all_nonzero({[&] { ZY_MODL_SWEEP_trim_data_t k2{nullptr, 2, 2, nullptr, 0}; return rv(p, 1, &k2, lim, f.corner, f.corner, f.axis, &o, &n); }(),
                                   [&] { ZY_MODL_SWEEP_trim_data_t km{nullptr, -1, 1, nullptr, 0}; return rv(p, 1, &km, lim, f.corner, f.corner, f.axis, &o, &n); }()});),
    ZY_HOSTILE(ZY_MODL_create_revolution1, "bad targets and nulls", Want::NonZero, TempDir d; Topo f(d);
               zy_tag_t* o = nullptr; int n = 0; char* lim[2] = {f.s0, f.s1}; zy_tag_t p[1] = {f.line};
               int r = each_bad_tag([&](tag_t b) { return ZY_MODL_create_revolution1(p, 1, nullptr, lim, nullptr, f.corner, 0, 1, f.corner, f.axis, ZY_SIGN_UNITE, b, &o, &n); },
                                    {NULL_TAG, deleted_tag(), kUnknownTag, f.line, f.face, f.edge, f.blk});
               return r & all_nonzero({ZY_MODL_create_revolution1(nullptr, 1, nullptr, lim, nullptr, f.corner, 0, 1, f.corner, f.axis, ZY_SIGN_NONE, f.body, &o, &n),
                                       ZY_MODL_create_revolution1(p, 1, nullptr, lim, nullptr, f.corner, 0, 1, f.corner, f.axis, ZY_SIGN_NONE, f.body, nullptr, &n)});),
    ZY_HOSTILE(ZY_MODL_create_revolution_dir, "objects that are no datum axis, and nulls", Want::NonZero, TempDir d; Topo f(d);
               zy_tag_t* o = nullptr; int n = 0; char* lim[2] = {f.s0, f.s1}; zy_tag_t p[1] = {f.line};
               int r = each_bad_tag([&](tag_t b) { return ZY_MODL_create_revolution_dir(p, 1, nullptr, lim, nullptr, f.corner, 0, 1, b, ZY_SIGN_NONE, &o, &n); },
                                    {NULL_TAG, deleted_tag(), kUnknownTag, f.line, f.face, f.edge, f.blk, f.body});
               return r & all_nonzero({ZY_MODL_create_revolution_dir(p, 1, nullptr, lim, nullptr, f.corner, 0, 1, f.line, ZY_SIGN_NONE, nullptr, &n),
                                       ZY_MODL_create_revolution_dir(p, 1, nullptr, lim, nullptr, f.corner, 0, 1, f.line, ZY_SIGN_NONE, &o, nullptr)});),
    ZY_HOSTILE(ZY_MODL_create_revolved, "bad lists and nulls", Want::NonZero, TempDir d; Topo f(d);
               zy_list_p_t o = nullptr; char* lim[2] = {f.s0, f.s1}; zy_list_p_t bad = f.list({f.body, f.face});
               int r = all_nonzero({ZY_MODL_create_revolved(nullptr, lim, f.corner, f.axis, ZY_SIGN_NONE, &o),
                                    ZY_MODL_create_revolved(bad, lim, f.corner, f.axis, ZY_SIGN_NONE, &o),
                                    ZY_MODL_create_revolved(bad, nullptr, f.corner, f.axis, ZY_SIGN_NONE, &o),
                                    ZY_MODL_create_revolved(bad, lim, nullptr, f.axis, ZY_SIGN_NONE, &o),
                                    ZY_MODL_create_revolved(bad, lim, f.corner, f.axis, ZY_SIGN_NONE, nullptr)});
               ZY_MODL_delete_list(&bad); return r;),
    ZY_HOSTILE(ZY_MODL_create_revolved1, "bad lists, targets and nulls", Want::NonZero, TempDir d; Topo f(d);
               zy_list_p_t o = nullptr; char* lim[2] = {f.s0, f.s1}; zy_list_p_t one = f.list({f.line});
               int r = each_bad_tag([&](tag_t b) { return ZY_MODL_create_revolved1(one, lim, f.corner, f.axis, ZY_SIGN_UNITE, b, &o); },
                                    {NULL_TAG, deleted_tag(), kUnknownTag, f.line, f.face});
               r &= all_nonzero({ZY_MODL_create_revolved1(nullptr, lim, f.corner, f.axis, ZY_SIGN_NONE, f.body, &o),
                                 ZY_MODL_create_revolved1(one, lim, f.corner, f.axis, ZY_SIGN_NONE, f.body, nullptr)});
               ZY_MODL_delete_list(&one); return r;),
    ZY_HOSTILE(ZY_MODL_create_trimmed_tube, "bad paths, diameters and nulls", Want::NonZero, TempDir d; Topo f(d);
               zy_tag_t* o = nullptr; int n = 0; char* lim[2] = {f.s1, f.s0}; char* same[2] = {f.s1, f.s1};
               char* half[2] = {f.s1, nullptr};
               int r = each_bad_tag([&](tag_t b) { zy_tag_t p[1] = {b}; return ZY_MODL_create_trimmed_tube(p, 1, nullptr, lim, ZY_SIGN_NONE, &o, &n); },
                                    {NULL_TAG, deleted_tag(), kUnknownTag, f.body, f.face, f.blk});
               zy_tag_t p[1] = {f.line};
               return r & all_nonzero({ZY_MODL_create_trimmed_tube(nullptr, 1, nullptr, lim, ZY_SIGN_NONE, &o, &n),
                                       ZY_MODL_create_trimmed_tube(p, 0, nullptr, lim, ZY_SIGN_NONE, &o, &n),
                                       ZY_MODL_create_trimmed_tube(p, 1, nullptr, nullptr, ZY_SIGN_NONE, &o, &n),
                                       ZY_MODL_create_trimmed_tube(p, 1, nullptr, half, ZY_SIGN_NONE, &o, &n),
                                       ZY_MODL_create_trimmed_tube(p, 1, nullptr, same, ZY_SIGN_NONE, &o, &n),
                                       ZY_MODL_create_trimmed_tube(p, 1, nullptr, lim, ZY_SIGN_NONE, nullptr, &n),
                                       ZY_MODL_create_trimmed_tube(p, 1, nullptr, lim, ZY_SIGN_NONE, &o, nullptr)});),
    ZY_HOSTILE(ZY_MODL_create_trimmed_tube1, "bad targets and nulls", Want::NonZero, TempDir d; Topo f(d);
               zy_tag_t* o = nullptr; int n = 0; char* lim[2] = {f.s1, f.s0}; zy_tag_t p[1] = {f.line};
               int r = each_bad_tag([&](tag_t b) { return ZY_MODL_create_trimmed_tube1(p, 1, nullptr, lim, ZY_SIGN_UNITE, b, &o, &n); },
                                    {NULL_TAG, deleted_tag(), kUnknownTag, f.line, f.face, f.edge, f.blk});
               return r & all_nonzero({ZY_MODL_create_trimmed_tube1(nullptr, 1, nullptr, lim, ZY_SIGN_NONE, f.body, &o, &n),
                                       ZY_MODL_create_trimmed_tube1(p, 1, nullptr, lim, ZY_SIGN_NONE, f.body, nullptr, &n)});),
    ZY_HOSTILE(ZY_MODL_create_tube, "bad lists and nulls", Want::NonZero, TempDir d; Topo f(d);
               zy_list_p_t o = nullptr; char* lim[2] = {f.s1, f.s0}; zy_list_p_t bad = f.list({f.body, f.face});
               int r = all_nonzero({ZY_MODL_create_tube(nullptr, lim, ZY_SIGN_NONE, &o), ZY_MODL_create_tube(bad, lim, ZY_SIGN_NONE, &o),
                                    ZY_MODL_create_tube(bad, nullptr, ZY_SIGN_NONE, &o), ZY_MODL_create_tube(bad, lim, ZY_SIGN_NONE, nullptr)});
               ZY_MODL_delete_list(&bad); return r;),
    ZY_HOSTILE(ZY_MODL_create_tube1, "bad lists, targets and nulls", Want::NonZero, TempDir d; Topo f(d);
               zy_list_p_t o = nullptr; char* lim[2] = {f.s1, f.s0}; zy_list_p_t one = f.list({f.line});
               int r = each_bad_tag([&](tag_t b) { return ZY_MODL_create_tube1(one, lim, ZY_SIGN_UNITE, b, &o); },
                                    {NULL_TAG, deleted_tag(), kUnknownTag, f.line, f.face});
               r &= all_nonzero({ZY_MODL_create_tube1(nullptr, lim, ZY_SIGN_NONE, f.body, &o), ZY_MODL_create_tube1(one, lim, ZY_SIGN_NONE, f.body, nullptr)});
               ZY_MODL_delete_list(&one); return r;),
    ZY_HOSTILE(ZY_MODL_ask_extrusion, "bad features and nulls", Want::NonZero, TempDir d; Topo f(d);
               int n = 0; zy_tag_t* o = nullptr; ZY_MODL_SWEEP_trim_data_p_t t = nullptr; char* ta = nullptr; char* l[2]; char* of[2];
               double rp[3], dir[3]; bool g = false, k = false;
               int r = each_bad_tag([&](tag_t b) { return ZY_MODL_ask_extrusion(b, &n, &o, &t, &ta, l, of, rp, &g, &k, dir); },
                                    {NULL_TAG, deleted_tag(), kUnknownTag, f.line, f.face, f.body, f.blk});
               return r & null_each(ZY_MODL_ask_extrusion, f.blk, &n, &o, &t, &ta, l, of, rp, &g, &k, dir);),
    ZY_HOSTILE(ZY_MODL_ask_revolution, "bad features and nulls", Want::NonZero, TempDir d; Topo f(d);
               int n = 0; zy_tag_t* o = nullptr; ZY_MODL_SWEEP_trim_data_p_t t = nullptr; char* l[2]; char* of[2];
               double rp[3], dir[3]; bool g = false, k = false;
               int r = each_bad_tag([&](tag_t b) { return ZY_MODL_ask_revolution(b, &n, &o, &t, l, of, rp, &g, &k, dir); },
                                    {NULL_TAG, deleted_tag(), kUnknownTag, f.line, f.face, f.body, f.blk});
               return r & null_each(ZY_MODL_ask_revolution, f.blk, &n, &o, &t, l, of, rp, &g, &k, dir);),
    ZY_HOSTILE(ZY_MODL_ask_extrude_offset_dir, "bad features and nulls", Want::NonZero, TempDir d; Topo f(d);
               double p[3], dir[3];
               int r = each_bad_tag([&](tag_t b) { return ZY_MODL_ask_extrude_offset_dir(b, p, dir); },
                                    {NULL_TAG, deleted_tag(), kUnknownTag, f.line, f.face, f.body, f.blk});
               return r & null_each(ZY_MODL_ask_extrude_offset_dir, f.blk, p, dir);),
    ZY_HOSTILE(ZY_MODL_create_extrude_trim_opts, "bad profiles, trims and nulls", Want::NonZero, TempDir d; Topo f(d);
               zy_tag_t* o = nullptr; int n = 0; char* lim[2] = {f.s0, f.s1}; zy_tag_t p[1] = {f.line};
               zy_tag_t dead[1] = {deleted_tag()}; ZY_MODL_SWEEP_trim_data_t bad{dead, 1, 1, nullptr, 0}, neg{nullptr, -1, 1, nullptr, 0};
               auto ex = [&](zy_tag_t* q, int c, ZY_MODL_SWEEP_trim_data_p_t tr, ZY_FEATURE_SIGNS sg, zy_tag_t** out) {
                   return ZY_MODL_create_extrude_trim_opts(q, c, tr, ZY_MODL_SWEEP_TRIM_TO_BOUNDS, f.s0, lim, nullptr, f.corner, 0, 1, f.axis, sg, out, &n); };
               int r = each_bad_tag([&](tag_t b) { zy_tag_t q[1] = {b}; return ex(q, 1, nullptr, ZY_SIGN_NONE, &o); },
                                    {NULL_TAG, deleted_tag(), kUnknownTag, f.body, f.face, f.blk});
               return r & all_nonzero({ex(nullptr, 1, nullptr, ZY_SIGN_NONE, &o), ex(p, 0, nullptr, ZY_SIGN_NONE, &o),
                                       ex(p, 1, &bad, ZY_SIGN_NONE, &o), ex(p, 1, &neg, ZY_SIGN_NONE, &o),
                                       ex(p, 1, nullptr, ZY_SIGN_SUBTRACT, &o), ex(p, 1, nullptr, ZY_SIGN_NONE, nullptr)});),
    ZY_HOSTILE(ZY_MODL_create_extrude_trim_opts1, "bad targets and nulls", Want::NonZero, TempDir d; Topo f(d);
               zy_tag_t* o = nullptr; int n = 0; char* lim[2] = {f.s0, f.s1}; zy_tag_t p[1] = {f.line};
               int r = each_bad_tag([&](tag_t b) { return ZY_MODL_create_extrude_trim_opts1(p, 1, nullptr, ZY_MODL_SWEEP_TRIM_NONE, f.s0, lim, nullptr, f.corner, 0, 1, f.axis, ZY_SIGN_UNITE, b, &o, &n); },
                                    {NULL_TAG, deleted_tag(), kUnknownTag, f.line, f.face, f.edge, f.blk});
               return r & (ZY_MODL_create_extrude_trim_opts1(nullptr, 1, nullptr, ZY_MODL_SWEEP_TRIM_NONE, f.s0, lim, nullptr, f.corner, 0, 1, f.axis, ZY_SIGN_UNITE, f.body, &o, &n) != 0);),
    ZY_HOSTILE(ZY_MODL_create_extrusion2, "bad profiles, trims and nulls", Want::NonZero, TempDir d; Topo f(d);
               zy_tag_t* o = nullptr; int n = 0; char* lim[2] = {f.s0, f.s1}; ZY_MODL_SWEEP_trim_data_t k9{nullptr, 0, 9, nullptr, 0};
               zy_tag_t p[1] = {f.line};
               auto ex = [&](zy_tag_t* q, int c, ZY_MODL_SWEEP_trim_data_p_t tr, zy_tag_t** out, int* cnt) {
                   return ZY_MODL_create_extrusion2(q, c, tr, f.s0, lim, nullptr, f.corner, 0, 1, f.axis, ZY_SIGN_NONE, out, cnt); };
               int r = each_bad_tag([&](tag_t b) { zy_tag_t q[2] = {f.line, b}; return ex(q, 2, nullptr, &o, &n); },
                                    {NULL_TAG, deleted_tag(), kUnknownTag, f.body, f.face, f.blk});
               return r & all_nonzero({ex(nullptr, 1, nullptr, &o, &n), ex(p, -3, nullptr, &o, &n), ex(p, 1, &k9, &o, &n),
                                       ex(p, 1, nullptr, nullptr, &n), ex(p, 1, nullptr, &o, nullptr)});),
    ZY_HOSTILE(ZY_MODL_create_extrusion_path, "bad profiles, paths and nulls", Want::NonZero, TempDir d; Topo f(d);
               zy_tag_t* o = nullptr; int n = 0; zy_tag_t p[1] = {f.line}; zy_tag_t path[1] = {f.line};
               auto ex = [&](zy_tag_t* q, int c, zy_tag_t* pa, int pc, double* reg, zy_tag_t** out) {
                   return ZY_MODL_create_extrusion_path(q, c, pa, pc, nullptr, nullptr, reg, 0, 1, ZY_SIGN_NONE, out, &n); };
               int r = each_bad_tag([&](tag_t b) { zy_tag_t q[1] = {b}; return ex(p, 1, q, 1, f.corner, &o); },
                                    {NULL_TAG, deleted_tag(), kUnknownTag, f.body, f.face, f.blk});
               return r & all_nonzero({ex(nullptr, 1, path, 1, f.corner, &o), ex(p, 1, nullptr, 1, f.corner, &o), ex(p, 1, path, 0, f.corner, &o),
                                       ex(p, 1, path, 1, nullptr, &o), ex(p, 1, path, 1, f.corner, nullptr)});),
    ZY_HOSTILE(ZY_MODL_create_extrusion_path1, "bad targets and nulls", Want::NonZero, TempDir d; Topo f(d);
               zy_tag_t* o = nullptr; int n = 0; zy_tag_t p[1] = {f.line}; zy_tag_t path[1] = {f.edge};
               int r = each_bad_tag([&](tag_t b) { return ZY_MODL_create_extrusion_path1(p, 1, path, 1, nullptr, nullptr, f.corner, 0, 1, ZY_SIGN_UNITE, b, &o, &n); },
                                    {NULL_TAG, deleted_tag(), kUnknownTag, f.line, f.face, f.blk});
               return r & (ZY_MODL_create_extrusion_path1(p, 1, nullptr, 1, nullptr, nullptr, f.corner, 0, 1, ZY_SIGN_UNITE, f.body, &o, &n) != 0);),
    ZY_HOSTILE(ZY_MODL_create_extrusion_dir, "bad axes and nulls", Want::NonZero, TempDir d; Topo f(d);
               zy_tag_t* o = nullptr; int n = 0; char* lim[2] = {f.s0, f.s1}; zy_tag_t p[1] = {f.line};
               int r = each_bad_tag([&](tag_t b) { return ZY_MODL_create_extrusion_dir(p, 1, nullptr, ZY_MODL_SWEEP_TRIM_NONE, f.s0, lim, nullptr, f.corner, 0, 1, b, ZY_SIGN_NONE, &o, &n); },
                                    {NULL_TAG, deleted_tag(), kUnknownTag, f.line, f.body, f.face, f.edge, f.blk});
               return r & all_nonzero({ZY_MODL_create_extrusion_dir(p, 1, nullptr, ZY_MODL_SWEEP_TRIM_NONE, f.s0, lim, nullptr, f.corner, 0, 1, f.line, ZY_SIGN_NONE, nullptr, &n),
                                       ZY_MODL_create_extrusion_dir(p, 1, nullptr, ZY_MODL_SWEEP_TRIM_NONE, f.s0, lim, nullptr, f.corner, 0, 1, f.line, ZY_SIGN_NONE, &o, nullptr)});),
    ZY_HOSTILE(ZY_MODL_create_extrusion_default, "bad sketches, profiles and nulls", Want::NonZero, TempDir d; Topo f(d);
               zy_tag_t* o = nullptr; int n = 0; char* lim[2] = {f.s0, f.s1}; zy_tag_t p[1] = {f.line};
               auto ex = [&](zy_tag_t* q, int c, zy_tag_t sk, zy_tag_t** out, int* cnt) {
                   return ZY_MODL_create_extrusion_default(q, c, nullptr, ZY_MODL_SWEEP_TRIM_NONE, f.s0, lim, nullptr, f.corner, 0, 1, sk, 0, ZY_SIGN_NONE, out, cnt); };
               int r = each_bad_tag([&](tag_t b) { return ex(p, 1, b, &o, &n); }, {NULL_TAG, deleted_tag(), kUnknownTag, f.line, f.body, f.face});
               r &= each_bad_tag([&](tag_t b) { zy_tag_t q[1] = {b}; return ex(q, 1, NULL_TAG, &o, &n); }, {NULL_TAG, deleted_tag(), kUnknownTag, f.body, f.face});
               return r & all_nonzero({ex(nullptr, 1, NULL_TAG, &o, &n), ex(p, 0, NULL_TAG, &o, &n), ex(p, 1, NULL_TAG, nullptr, &n), ex(p, 1, NULL_TAG, &o, nullptr)});),
    ZY_HOSTILE(ZY_MODL_create_extrusion_default1, "bad targets and nulls", Want::NonZero, TempDir d; Topo f(d);
               zy_tag_t* o = nullptr; int n = 0; char* lim[2] = {f.s0, f.s1}; zy_tag_t p[1] = {f.line};
               return each_bad_tag([&](tag_t b) { return ZY_MODL_create_extrusion_default1(p, 1, nullptr, ZY_MODL_SWEEP_TRIM_NONE, f.s0, lim, nullptr, f.corner, 0, 1, NULL_TAG, 0, ZY_SIGN_UNITE, b, &o, &n); },
                                   {NULL_TAG, deleted_tag(), kUnknownTag, f.line, f.face});),
    ZY_HOSTILE(ZY_MODL_create_extruded2, "bad lists and nulls", Want::NonZero, TempDir d; Topo f(d);
               zy_list_p_t o = nullptr; char* lim[2] = {f.s0, f.s1}; zy_list_p_t bad = f.list({f.body, f.face});
               int r = all_nonzero({ZY_MODL_create_extruded2(nullptr, f.s0, lim, f.corner, f.axis, ZY_SIGN_NONE, &o),
                                    ZY_MODL_create_extruded2(bad, f.s0, lim, f.corner, f.axis, ZY_SIGN_NONE, &o),
                                    ZY_MODL_create_extruded2(bad, f.s0, nullptr, f.corner, f.axis, ZY_SIGN_NONE, &o),
                                    ZY_MODL_create_extruded2(bad, f.s0, lim, f.corner, f.axis, ZY_SIGN_NONE, nullptr)});
               ZY_MODL_delete_list(&bad); return r;),
    ZY_HOSTILE(ZY_MODL_create_extruded_path, "bad lists and nulls", Want::NonZero, TempDir d; Topo f(d);
               zy_list_p_t o = nullptr; zy_list_p_t bad = f.list({f.body, f.face}), one = f.list({f.line});
               int r = all_nonzero({ZY_MODL_create_extruded_path(nullptr, one, f.corner, nullptr, ZY_SIGN_NONE, &o),
                                    ZY_MODL_create_extruded_path(one, nullptr, f.corner, nullptr, ZY_SIGN_NONE, &o),
                                    ZY_MODL_create_extruded_path(one, bad, f.corner, nullptr, ZY_SIGN_NONE, &o),
                                    ZY_MODL_create_extruded_path(one, one, nullptr, nullptr, ZY_SIGN_NONE, &o),
                                    ZY_MODL_create_extruded_path(one, one, f.corner, nullptr, ZY_SIGN_NONE, nullptr)});
               ZY_MODL_delete_list(&bad); ZY_MODL_delete_list(&one); return r;),
    ZY_HOSTILE(ZY_MODL_create_extruded_path1, "bad targets and nulls", Want::NonZero, TempDir d; Topo f(d);
               zy_list_p_t o = nullptr; zy_list_p_t one = f.list({f.line}), path = f.list({f.edge});
               int r = each_bad_tag([&](tag_t b) { return ZY_MODL_create_extruded_path1(one, path, f.corner, nullptr, ZY_SIGN_UNITE, b, &o); },
                                    {NULL_TAG, deleted_tag(), kUnknownTag, f.line, f.face});
               r &= ZY_MODL_create_extruded_path1(one, path, f.corner, nullptr, ZY_SIGN_UNITE, f.body, nullptr) != 0;
               ZY_MODL_delete_list(&one); ZY_MODL_delete_list(&path); return r;),
    ZY_HOSTILE(ZY_EVALSF_initialize, "bad tags and null out", Want::NonZero, TempDir d; Topo t(d); ZY_EVALSF_p_t e = nullptr;
               int ok = each_bad_tag([&](tag_t x) { return ZY_EVALSF_initialize(x, &e); }, {NULL_TAG, deleted_tag(), kUnknownTag, t.edge, t.body});
               return ok & (ZY_EVALSF_initialize(t.face, nullptr) != 0);),
    ZY_HOSTILE(ZY_EVALSF_initialize_2, "bad tags and null out", Want::NonZero, TempDir d; Topo t(d); ZY_EVALSF_p_t e = nullptr;
               int ok = each_bad_tag([&](tag_t x) { return ZY_EVALSF_initialize_2(x, &e); }, {NULL_TAG, deleted_tag(), kUnknownTag, t.edge, t.body});
               return ok & (ZY_EVALSF_initialize_2(t.face, nullptr) != 0);),
    ZY_HOSTILE(ZY_EVALSF_free, "null and foreign handles", Want::NonZero, double foreign[32] = {0};
               ZY_EVALSF_p_t f = reinterpret_cast<ZY_EVALSF_p_t>(foreign);
               return all_nonzero({ZY_EVALSF_free(nullptr), ZY_EVALSF_free(&f)});),
    ZY_HOSTILE(ZY_EVALSF_ask_face_uv_minmax, "null pointers", Want::NonZero, TempDir d; FaceEval f(d); double b[4];
               return all_nonzero({ZY_EVALSF_ask_face_uv_minmax(nullptr, b), ZY_EVALSF_ask_face_uv_minmax(f.e, nullptr)});),
    ZY_HOSTILE(ZY_EVALSF_evaluate, "null pointers and selectors", Want::NonZero, TempDir d; FaceEval f(d);
               return all_nonzero({ZY_EVALSF_evaluate(nullptr, 0, f.uv, f.v), ZY_EVALSF_evaluate(f.e, 0, nullptr, f.v),
                                   ZY_EVALSF_evaluate(f.e, 0, f.uv, nullptr), ZY_EVALSF_evaluate(f.e, INT_MIN, f.uv, f.v),
                                   ZY_EVALSF_evaluate(f.e, INT_MAX, f.uv, f.v)});),
    ZY_HOSTILE(ZY_EVALSF_evaluate_array, "null pointers, counts and selectors", Want::NonZero, TempDir d; FaceEval f(d);
               return all_nonzero({ZY_EVALSF_evaluate_array(nullptr, 0, 1, f.uv, f.v), ZY_EVALSF_evaluate_array(f.e, 0, 0, f.uv, f.v),
                                   ZY_EVALSF_evaluate_array(f.e, 0, INT_MIN, f.uv, f.v), ZY_EVALSF_evaluate_array(f.e, 0, 1, nullptr, f.v),
                                   ZY_EVALSF_evaluate_array(f.e, 0, 1, f.uv, nullptr), ZY_EVALSF_evaluate_array(f.e, -1, 1, f.uv, f.v)});),
    ZY_HOSTILE(ZY_EVALSF_find_closest_point, "null pointers", Want::NonZero, TempDir d; FaceEval f(d); double p[3] = {NAN, 0, 0};
               return all_nonzero({ZY_EVALSF_find_closest_point(nullptr, f.p, &f.c), ZY_EVALSF_find_closest_point(f.e, nullptr, &f.c),
                                   ZY_EVALSF_find_closest_point(f.e, f.p, nullptr), ZY_EVALSF_find_closest_point(f.e, p, &f.c)});),
    ZY_HOSTILE(ZY_EVALSF_ask_minimum_face_dist, "null pointers", Want::NonZero, TempDir d; FaceEval f(d); double p[3] = {NAN, 0, 0};
               return all_nonzero({ZY_EVALSF_ask_minimum_face_dist(nullptr, f.p, &f.c), ZY_EVALSF_ask_minimum_face_dist(f.e, nullptr, &f.c),
                                   ZY_EVALSF_ask_minimum_face_dist(f.e, f.p, nullptr), ZY_EVALSF_ask_minimum_face_dist(f.e, p, &f.c)});),
    ZY_HOSTILE(ZY_CURVE_create_offset_curve, "null and bad records", Want::NonZero, TempDir d; Curves c(d); int n = 0; zy_tag_t* t = nullptr;
               string_list l = {-1, nullptr, nullptr, nullptr}; ZY_CURVE_offset_data_t bad = {&l, 0, 0, 1, nullptr}, none = {nullptr, 0, 0, 1, nullptr};
               return all_nonzero({ZY_CURVE_create_offset_curve(nullptr, &n, &t), ZY_CURVE_create_offset_curve(&bad, &n, &t),
                                   ZY_CURVE_create_offset_curve(&none, &n, &t), ZY_CURVE_create_offset_curve(&none, nullptr, &t)});),
    ZY_HOSTILE(ZY_CURVE_create_offset_object, "null and bad records", Want::NonZero, TempDir d; Curves c(d); zy_tag_t f = NULL_TAG;
               ZY_CURVE_offset_data_t none = {nullptr, 0, 0, INT_MIN, nullptr};
               return all_nonzero({ZY_CURVE_create_offset_object(nullptr, &f), ZY_CURVE_create_offset_object(&none, &f),
                                   ZY_CURVE_create_offset_object(&none, nullptr)});),
    ZY_HOSTILE(ZY_CURVE_edit_offset_object, "bad tags", Want::NonZero, TempDir d; Curves c(d); ZY_CURVE_offset_data_t none = {nullptr, 0, 0, 1, nullptr};
               return each_bad_tag([&](tag_t t) { return ZY_CURVE_edit_offset_object(&none, t); }, {NULL_TAG, deleted_tag(), kUnknownTag, c.line});),
    ZY_HOSTILE(ZY_CURVE_ask_offset_parms, "bad tags and null record", Want::NonZero, TempDir d; Curves c(d); ZY_CURVE_offset_data_t r;
               return each_bad_tag([&](tag_t t) { return ZY_CURVE_ask_offset_parms(t, &r); }, {NULL_TAG, deleted_tag(), kUnknownTag, c.line});),
    ZY_HOSTILE(ZY_CURVE_free_offset_parms, "null record", Want::NonZero, return ZY_CURVE_free_offset_parms(nullptr);),
    ZY_HOSTILE(ZY_CURVE_ask_offset_curves, "bad tags and null outs", Want::NonZero, TempDir d; Curves c(d); int n = 0; zy_tag_t* t = nullptr;
               return each_bad_tag([&](tag_t x) { return ZY_CURVE_ask_offset_curves(x, &n, &t); }, {NULL_TAG, deleted_tag(), kUnknownTag, c.line});),
    ZY_HOSTILE(ZY_CURVE_ask_offset_direction, "null and bad lists", Want::NonZero, TempDir d; Curves c(d); double a[3], b[3], e[3];
               string_list l = {-1, nullptr, nullptr, nullptr};
               return all_nonzero({ZY_CURVE_ask_offset_direction(nullptr, a, b, e), ZY_CURVE_ask_offset_direction(&l, a, b, e)});),
    ZY_HOSTILE(ZY_CURVE_ask_offset_direction_2, "null and bad lists", Want::NonZero, TempDir d; Curves c(d); double a[3], b[3], e[3];
               string_list l = {-1, nullptr, nullptr, nullptr};
               return all_nonzero({ZY_CURVE_ask_offset_direction_2(nullptr, a, b, e), ZY_CURVE_ask_offset_direction_2(&l, a, b, e)});),
    ZY_HOSTILE(ZY_SO_ask_direction_of_dirr, "bad tags and null out", Want::NonZero, TempDir d; Curves c(d); double v[3];
               return each_bad_tag([&](tag_t t) { return ZY_SO_ask_direction_of_dirr(t, v); }, {NULL_TAG, deleted_tag(), kUnknownTag, c.line});),
    ZY_HOSTILE(ZY_MODL_ask_curve_fit_data, "null record", Want::NonZero, return ZY_MODL_ask_curve_fit_data(nullptr);),
    ZY_HOSTILE(ZY_CURVE_init_proj_curves_data, "null record", Want::NonZero, return ZY_CURVE_init_proj_curves_data(nullptr);),
    ZY_HOSTILE(ZY_CURVE_init_proj_curves_data1, "null record", Want::NonZero, return ZY_CURVE_init_proj_curves_data1(nullptr);),
    ZY_HOSTILE(ZY_CURVE_create_proj_curves, "bad tags, counts and records", Want::NonZero, TempDir d; Curves c(d); zy_tag_t r = NULL_TAG, l = c.line;
               ZY_CURVE_proj_curves_data_t rec = {1, NULL_TAG, {0, 0, 1}, {0, 0, 1}, 1, 0, 0, {0, 0, 0}};
               int x = each_bad_tag([&](tag_t t) { return ZY_CURVE_create_proj_curves(1, &l, 1, &t, 3, &rec, &r); }, {NULL_TAG, deleted_tag(), kUnknownTag, c.line});
               return x & all_nonzero({ZY_CURVE_create_proj_curves(1, &l, 1, &l, 3, nullptr, &r), ZY_CURVE_create_proj_curves(1, nullptr, 1, &l, 3, &rec, &r),
                                       ZY_CURVE_create_proj_curves(-1, &l, 1, &l, 1, &rec, &r), ZY_CURVE_create_proj_curves(1, &l, 1, &l, 1, &rec, nullptr)});),
    ZY_HOSTILE(ZY_CURVE_create_proj_curves1, "bad tags, counts and records", Want::NonZero, TempDir d; Curves c(d); zy_tag_t r = NULL_TAG, l = c.line;
               ZY_CURVE_proj_curves_data1_t rec = {1, NULL_TAG, {0, 0, 1}, {0, 0, 1}, 1, 0, 0, {0, 0, 0}, 0, 0, 0, 0, 3, 10};
               int x = each_bad_tag([&](tag_t t) { return ZY_CURVE_create_proj_curves1(1, &t, 1, &l, 2, &rec, &r); }, {NULL_TAG, deleted_tag(), kUnknownTag, c.line});
               return x & all_nonzero({ZY_CURVE_create_proj_curves1(1, &l, 1, &l, 3, nullptr, &r), ZY_CURVE_create_proj_curves1(1, &l, 1, nullptr, 3, &rec, &r),
                                       ZY_CURVE_create_proj_curves1(1, &l, 0, &l, 1, &rec, &r)});),
    ZY_HOSTILE(ZY_CURVE_ask_proj_curves, "bad tags and null outs", Want::NonZero, TempDir d; Curves c(d); int n = 0; zy_tag_t* t = nullptr;
               return each_bad_tag([&](tag_t x) { return ZY_CURVE_ask_proj_curves(x, &n, &t); }, {NULL_TAG, deleted_tag(), kUnknownTag, c.line});),
    ZY_HOSTILE(ZY_CURVE_edit_proj_curves, "bad features, tags and records", Want::NonZero, TempDir d; Curves c(d); zy_tag_t l = c.line;
               ZY_CURVE_proj_curves_data_t rec = {1, NULL_TAG, {0, 0, 1}, {0, 0, 1}, 1, 0, 0, {0, 0, 0}};
               int x = each_bad_tag([&](tag_t t) { return ZY_CURVE_edit_proj_curves(t, 1, &l, 1, &l, &rec); }, {NULL_TAG, deleted_tag(), kUnknownTag, c.line});
               return x & all_nonzero({ZY_CURVE_edit_proj_curves(l, 1, &l, 1, &l, nullptr), ZY_CURVE_edit_proj_curves(l, 1, nullptr, 1, &l, &rec),
                                       ZY_CURVE_edit_proj_curves(l, -1, &l, 1, &l, &rec)});),
    ZY_HOSTILE(ZY_CURVE_edit_proj_curves1, "bad features, tags and records", Want::NonZero, TempDir d; Curves c(d); zy_tag_t l = c.line;
               ZY_CURVE_proj_curves_data1_t rec = {1, NULL_TAG, {0, 0, 1}, {0, 0, 1}, 1, 0, 0, {0, 0, 0}, 0, 0, 0, 0, 3, 10};
               int x = each_bad_tag([&](tag_t t) { return ZY_CURVE_edit_proj_curves1(t, 1, &l, 1, &l, &rec); }, {NULL_TAG, deleted_tag(), kUnknownTag, c.line});
               return x & all_nonzero({ZY_CURVE_edit_proj_curves1(l, 1, &l, 1, &l, nullptr), ZY_CURVE_edit_proj_curves1(l, 1, &l, 1, nullptr, &rec)});),
    ZY_HOSTILE(ZY_CURVE_edit_proj_curves_with_rebuild, "bad features and fit data", Want::NonZero, TempDir d; Curves c(d);
               int x = each_bad_tag([&](tag_t t) { return ZY_CURVE_edit_proj_curves_with_rebuild(t, 0, 3, 10); }, {NULL_TAG, deleted_tag(), kUnknownTag, c.line});
               return x & all_nonzero({ZY_CURVE_edit_proj_curves_with_rebuild(c.line, -1, 3, 10), ZY_CURVE_edit_proj_curves_with_rebuild(c.line, 2, 0, 10)});),
    ZY_HOSTILE(ZY_CURVE_ask_proj_curve_parents, "bad tags and null outs", Want::NonZero, TempDir d; Curves c(d); zy_tag_t f = NULL_TAG, a = NULL_TAG, b = NULL_TAG;
               int x = each_bad_tag([&](tag_t t) { return ZY_CURVE_ask_proj_curve_parents(t, &f, &a, &b); }, {NULL_TAG, deleted_tag(), kUnknownTag, c.line});
               return x & all_nonzero({ZY_CURVE_ask_proj_curve_parents(c.line, nullptr, &a, &b), ZY_CURVE_ask_proj_curve_parents(c.line, &f, &a, nullptr)});),
    ZY_HOSTILE(ZY_CURVE_edit_offset_curves_with_rebuild, "bad features and fit data", Want::NonZero, TempDir d; Curves c(d);
               int x = each_bad_tag([&](tag_t t) { return ZY_CURVE_edit_offset_curves_with_rebuild(t, 0, 3, 10); }, {NULL_TAG, deleted_tag(), kUnknownTag, c.line});
               return x & all_nonzero({ZY_CURVE_edit_offset_curves_with_rebuild(c.line, 5, 3, 10)});),
    ZY_HOSTILE(ZY_CURVE_create_int_object, "bad sets and null out", Want::NonZero, TempDir d; Curves c(d); zy_tag_t f = NULL_TAG, l = c.line;
               int x = each_bad_tag([&](tag_t t) { return ZY_CURVE_create_int_object(1, &t, 1, &l, &f); }, {NULL_TAG, deleted_tag(), kUnknownTag, c.line});
               return x & all_nonzero({ZY_CURVE_create_int_object(1, nullptr, 1, &l, &f), ZY_CURVE_create_int_object(-1, &l, 1, &l, &f),
                                       ZY_CURVE_create_int_object(1, &l, 1, &l, nullptr)});),
    ZY_HOSTILE(ZY_CURVE_edit_int_object, "bad features and sets", Want::NonZero, TempDir d; Curves c(d); zy_tag_t l = c.line;
               return each_bad_tag([&](tag_t t) { return ZY_CURVE_edit_int_object(1, &l, 1, &l, t); }, {NULL_TAG, deleted_tag(), kUnknownTag, c.line});),
    ZY_HOSTILE(ZY_CURVE_edit_int_object_with_rebuild, "bad features and fit data", Want::NonZero, TempDir d; Curves c(d);
               int x = each_bad_tag([&](tag_t t) { return ZY_CURVE_edit_int_object_with_rebuild(t, 0, 3, 10); }, {NULL_TAG, deleted_tag(), kUnknownTag, c.line});
               return x & all_nonzero({ZY_CURVE_edit_int_object_with_rebuild(c.line, 7, 3, 10)});),
    ZY_HOSTILE(ZY_CURVE_ask_int_parms, "bad tags and null outs", Want::NonZero, TempDir d; Curves c(d); int n = 0; zy_tag_t *a = nullptr, *b = nullptr;
               int x = each_bad_tag([&](tag_t t) { return ZY_CURVE_ask_int_parms(t, &n, &a, &n, &b); }, {NULL_TAG, deleted_tag(), kUnknownTag, c.line});
               return x & all_nonzero({ZY_CURVE_ask_int_parms(c.line, nullptr, &a, &n, &b), ZY_CURVE_ask_int_parms(c.line, &n, &a, &n, nullptr)});),
    ZY_HOSTILE(ZY_CURVE_ask_int_parms_sc, "bad tags and null outs", Want::NonZero, TempDir d; Curves c(d); int n = 0; zy_tag_t *a = nullptr, *b = nullptr;
               bool f1 = false, f2 = false;
               int x = each_bad_tag([&](tag_t t) { return ZY_CURVE_ask_int_parms_sc(t, &n, &a, &n, &b, &f1, &f2); }, {NULL_TAG, deleted_tag(), kUnknownTag, c.line});
               return x & all_nonzero({ZY_CURVE_ask_int_parms_sc(c.line, &n, &a, &n, &b, nullptr, &f2)});),
    ZY_HOSTILE(ZY_CURVE_ask_int_curves, "bad tags and null outs", Want::NonZero, TempDir d; Curves c(d); int n = 0; zy_tag_t* t = nullptr;
               int x = each_bad_tag([&](tag_t f) { return ZY_CURVE_ask_int_curves(f, &n, &t); }, {NULL_TAG, deleted_tag(), kUnknownTag, c.line});
               return x & all_nonzero({ZY_CURVE_ask_int_curves(c.line, nullptr, &t)});),
    ZY_HOSTILE(ZY_CURVE_ask_int_curve_parents, "bad tags and null outs", Want::NonZero, TempDir d; Curves c(d); zy_tag_t f = NULL_TAG, p[2];
               int x = each_bad_tag([&](tag_t t) { return ZY_CURVE_ask_int_curve_parents(t, &f, p); }, {NULL_TAG, deleted_tag(), kUnknownTag, c.line});
               return x & all_nonzero({ZY_CURVE_ask_int_curve_parents(c.line, nullptr, p), ZY_CURVE_ask_int_curve_parents(c.line, &f, nullptr)});),
    ZY_HOSTILE(ZY_MODL__face_collector_from_tags, "bad counts and tags make none", Want::Zero, TempDir d; Curves c(d);
               zy_tag_t l = c.line, dead = deleted_tag(), unknown = kUnknownTag;
               return static_cast<int>(ZY_MODL__face_collector_from_tags(0, &l) | ZY_MODL__face_collector_from_tags(1, nullptr) |
                                       ZY_MODL__face_collector_from_tags(1, &l) | ZY_MODL__face_collector_from_tags(1, &dead) |
                                       ZY_MODL__face_collector_from_tags(1, &unknown));),
    // --- Visualisation files and spreadsheets ---------------------------------------
    ZY_HOSTILE(ZY_PART_ask_lvf_info_of_part, "bad tags and null outs", Want::NonZero, uint8_t a = 0, b = 0, c = 0;
               int r = each_bad_tag([&](tag_t t) { return ZY_PART_ask_lvf_info_of_part(t, &a, &b, &c); });
               TempDir d; zy_tag_t p = d.part();
               return r & all_nonzero({ZY_PART_ask_lvf_info_of_part(p, nullptr, &b, &c), ZY_PART_ask_lvf_info_of_part(p, &a, nullptr, &c),
                                       ZY_PART_ask_lvf_info_of_part(p, &a, &b, nullptr)});),
    ZY_HOSTILE(ZY_PART_update_lvf_brep, "bad tags, part without a file", Want::NonZero, TempDir d;
               return each_bad_tag([&](tag_t t) { return ZY_PART_update_lvf_brep(t); }) & (ZY_PART_update_lvf_brep(d.part()) != 0);),
    ZY_HOSTILE(ZY_PART_update_lvf_facets, "bad tags, part without a file", Want::NonZero, TempDir d;
               return each_bad_tag([&](tag_t t) { return ZY_PART_update_lvf_facets(t); }) & (ZY_PART_update_lvf_facets(d.part()) != 0);),
    ZY_HOSTILE(ZY_XS_extract_spreadsheet, "null, long and other names", Want::NonZero, TempDir d; d.part();
               std::string f = d.file("x.xs");
               return all_nonzero({ZY_XS_extract_spreadsheet(nullptr, f.c_str()), ZY_XS_extract_spreadsheet("DEFAULT_SHEET", nullptr),
                                   ZY_XS_extract_spreadsheet(long_string(), f.c_str()), ZY_XS_extract_spreadsheet("PART_FAMILY_SHEET", f.c_str()),
                                   ZY_XS_extract_spreadsheet("DEFAULT_SHEET", long_string())});),
    ZY_HOSTILE(ZY_XS_store_spreadsheet, "other sheet names, missing and long files", Want::NonZero, TempDir d; d.part();
               return all_nonzero({ZY_XS_store_spreadsheet(nullptr, "x"), ZY_XS_store_spreadsheet("PART_FAMILY_SHEET", "x"),
                                   ZY_XS_store_spreadsheet(long_string(), "x"), ZY_XS_store_spreadsheet("DEFAULT_SHEET", nullptr),
                                   ZY_XS_store_spreadsheet("DEFAULT_SHEET", long_string()),
                                   ZY_XS_store_spreadsheet("DEFAULT_SHEET", "/nonexistent/x.xlsx")});),
    // --- ZENTA migration --------------------------------------------------------------
    ZY_HOSTILE(ZY_ZENTA_initialize_migration_session_options, "null record", Want::NonZero,
               return ZY_ZENTA_initialize_migration_session_options(nullptr);),
    ZY_HOSTILE(ZY_ZENTA_set_migration_session_options, "null record, all bytes 0xff (no terminator, NaN size)", Want::NonZero,
               ZY_ZENTA_migration_session_options_t o; std::memset(&o, 0xff, sizeof o);
               return all_nonzero({ZY_ZENTA_set_migration_session_options(nullptr), ZY_ZENTA_set_migration_session_options(&o)});),
    ZY_HOSTILE(ZY_ZENTA_set_migration_session_options_from_file, "null, long and missing files", Want::NonZero,
               return all_nonzero({ZY_ZENTA_set_migration_session_options_from_file(nullptr),
                                   ZY_ZENTA_set_migration_session_options_from_file(long_string()),
                                   ZY_ZENTA_set_migration_session_options_from_file("/nonexistent/o.txt")});),
    ZY_HOSTILE(ZY_ZENTA_initialize_migration_options, "null record", Want::NonZero,
               return ZY_ZENTA_initialize_migration_options(nullptr);),
    ZY_HOSTILE(ZY_ZENTA_migrate, "bad tags, files and null out", Want::NonZero, ZY_ZENTA_migration_error_t* e = nullptr;
               int r = each_bad_tag([&](tag_t t) { return ZY_ZENTA_migrate(t, "/nonexistent/m.xml", nullptr, &e); });
               TempDir d; zy_tag_t p = d.part();
               return r & all_nonzero({ZY_ZENTA_migrate(p, nullptr, nullptr, &e), ZY_ZENTA_migrate(p, long_string(), nullptr, &e),
                                       ZY_ZENTA_migrate(p, "/nonexistent/m.xml", nullptr, nullptr), ZY_ZENTA_migrate(p, "/", nullptr, &e)});),
    ZY_HOSTILE(ZY_ZENTA_free_migration_error, "made-up record", Want::NonZero, int fake[8] = {0};
               return ZY_ZENTA_free_migration_error(reinterpret_cast<ZY_ZENTA_migration_error_t*>(fake));),
    ZY_HOSTILE(ZY_ZENTA_ask_migration_info_from_part, "bad tags and null outs", Want::NonZero, ZY_ZENTA_migration_info_t i; uint8_t h = 0;
               int r = each_bad_tag([&](tag_t t) { return ZY_ZENTA_ask_migration_info_from_part(t, &i, &h); });
               TempDir d; zy_tag_t p = d.part();
               return r & all_nonzero({ZY_ZENTA_ask_migration_info_from_part(p, nullptr, &h), ZY_ZENTA_ask_migration_info_from_part(p, &i, nullptr)});),
    ZY_HOSTILE(ZY_ZENTA_cleanup_migration_data_from_part, "bad tags", Want::NonZero,
               return each_bad_tag([&](tag_t t) { return ZY_ZENTA_cleanup_migration_data_from_part(t); });),
    ZY_HOSTILE(ZY_ZENTA_set_empty_part_info, "bad tags and null info", Want::NonZero, ZY_ZENTA_migration_info_t i{nullptr, nullptr, 0, nullptr, nullptr};
               int r = each_bad_tag([&](tag_t t) { return ZY_ZENTA_set_empty_part_info(t, &i); });
               TempDir d; return r & (ZY_ZENTA_set_empty_part_info(d.part(), nullptr) != 0);),
    ZY_HOSTILE(ZY_ZENTA_set_zenta_release_info, "bad tags, null and long releases", Want::NonZero,
               int r = each_bad_tag([&](tag_t t) { return ZY_ZENTA_set_zenta_release_info(t, "R"); });
               TempDir d; zy_tag_t p = d.part();
               return r & all_nonzero({ZY_ZENTA_set_zenta_release_info(p, nullptr), ZY_ZENTA_set_zenta_release_info(p, long_string())});),
    ZY_HOSTILE(ZY_ZENTA_set_migration_progress_listener_info, "null listener, counts below 1", Want::NonZero,
               return all_nonzero({ZY_ZENTA_set_migration_progress_listener_info(nullptr, 1),
                                   ZY_ZENTA_set_migration_progress_listener_info(reinterpret_cast<ZY_ZENTA_migration_progress_listener_t>(&abort), 0),
                                   ZY_ZENTA_set_migration_progress_listener_info(reinterpret_cast<ZY_ZENTA_migration_progress_listener_t>(&abort), INT_MIN)});),
    ZY_HOSTILE(ZY_ZENTA_set_item_guid_map, "null, long and missing files", Want::NonZero,
               return all_nonzero({ZY_ZENTA_set_item_guid_map(nullptr), ZY_ZENTA_set_item_guid_map(long_string()),
                                   ZY_ZENTA_set_item_guid_map("/nonexistent/map.txt")});),
    // --- 3D annotation export ------------------------------------------------------------
    ZY_HOSTILE(ZY_QVVERDEX_ANN3D_export_doc, "bad parts and files, null result", Want::Zero, TempDir d; zy_tag_t p = d.part();
               int result = 0; char* report = nullptr; std::string f = d.file("a.xml");
               ZY_QVVERDEX_ANN3D_request_t rs[] = {{NULL_TAG, f.c_str()}, {deleted_tag(), f.c_str()}, {p, nullptr}, {p, long_string()}, {p, "/"}};
               int bad = 0;
               for (const auto& r : rs) { result = 0; bad |= ZY_QVVERDEX_ANN3D_export_doc(&r, &report, &result) == 0 && result >= 0; ZY_free(report); report = nullptr; }
               return bad | (ZY_QVVERDEX_ANN3D_export_doc(&rs[0], nullptr, nullptr) == 0 && ZY_is_initialized());),
    ZY_HOSTILE(ZY_QVVERDEX_ANN3D_export_handler, "bad parts, files and view names", Want::Any, TempDir d; zy_tag_t p = d.part();
               ZY_QVVERDEX_ANN3D_request_t r{p, "/nonexistent/a.xml"}, q{deleted_tag(), "x"};
               return ZY_QVVERDEX_ANN3D_export_handler(&r, long_string()) | ZY_QVVERDEX_ANN3D_export_handler(&q, nullptr);),
    ZY_HOSTILE(ZY_QVVERDEX_ANN3D_resolve_attribute, "bad objects, null title and result", Want::Any, int result = 0;
               return ZY_QVVERDEX_ANN3D_resolve_attribute(UINTPTR_MAX, "x", &result) | ZY_QVVERDEX_ANN3D_resolve_attribute(deleted_tag(), long_string(), &result) |
                      ZY_QVVERDEX_ANN3D_resolve_attribute(1, "x", nullptr) | result;),
    ZY_HOSTILE(ZY_QVVERDEX_ANN3D_is_body_visible_in_view, "bad bodies and views, null out", Want::NonZero, uint8_t v = 0;
               ZY_QVVERDEX_ANN3D_is_body_visible_in_view(UINTPTR_MAX, deleted_tag(), &v);
               return v == 0 && ZY_QVVERDEX_ANN3D_is_body_visible_in_view(1, 2, nullptr) != 0;),
    ZY_HOSTILE(ZY_QVVERDEX_ANN3D_is_body_visible_in_view_of_name, "bad bodies and names, null out", Want::NonZero, uint8_t v = 0;
               ZY_QVVERDEX_ANN3D_is_body_visible_in_view_of_name(UINTPTR_MAX, long_string(), &v);
               return v == 0 && ZY_QVVERDEX_ANN3D_is_body_visible_in_view_of_name(deleted_tag(), nullptr, nullptr) != 0;),
    ZY_HOSTILE(ZY_MODL_cre_def_facepair_feat, "bad midsurfaces, faces, lists and null out", Want::NonZero, TempDir d; Topo t(d); zy_tag_t f = 9;
               zy_list_p_t l = nullptr; ZY_MODL_create_list(&l); ZY_MODL_put_list_item(l, t.face);
               int r = each_bad_tag([&](tag_t x) { return ZY_MODL_cre_def_facepair_feat(x, t.face, t.face, l, l, &f); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body});
               r &= all_nonzero({ZY_MODL_cre_def_facepair_feat(t.body, t.face, t.face, nullptr, nullptr, &f), ZY_MODL_cre_def_facepair_feat(t.body, t.face, t.face, l, l, nullptr)});
               ZY_MODL_delete_list(&l); return r & (f == NULL_TAG);),
    ZY_HOSTILE(ZY_MODL_cre_sel_facepair_feat, "bad midsurfaces, selections, lists and null out", Want::NonZero, TempDir d; Topo t(d); zy_tag_t f = 9;
               int r = each_bad_tag([&](tag_t x) { return ZY_MODL_cre_sel_facepair_feat(x, t.face, nullptr, nullptr, &f); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body});
               return r & (ZY_MODL_cre_sel_facepair_feat(t.body, t.face, nullptr, nullptr, nullptr) != 0) & (f == NULL_TAG);),
    ZY_HOSTILE(ZY_MODL_ask_facepair_parms, "bad features and null outs", Want::NonZero, TempDir d; Topo t(d); zy_tag_t e[4] = {0, 0, 0, 0}; zy_list_p_t a = nullptr, b = nullptr;
               int r = each_bad_tag([&](tag_t x) { return ZY_MODL_ask_facepair_parms(x, nullptr, nullptr, &e[0], &e[1], &e[2], &a, &b, &e[3]); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body, t.blk});
               return r & all_nonzero({ZY_MODL_ask_facepair_parms(t.blk, nullptr, nullptr, nullptr, &e[1], &e[2], &a, &b, &e[3]),
                                       ZY_MODL_ask_facepair_parms(t.blk, nullptr, nullptr, &e[0], &e[1], &e[2], nullptr, &b, &e[3])});),
    ZY_HOSTILE(ZY_MODL_isotrim_face, "bad faces and windows, null pointers", Want::NonZero, TempDir d; Topo t(d);
               double w[4] = {0, 0.5, 0, 1}, bad[4] = {1, 0, NAN, 1};
               int r = each_bad_tag([&](tag_t x) { zy_tag_t f = x; return ZY_MODL_isotrim_face(&f, w); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body});
               zy_tag_t f = t.face;
               return r & all_nonzero({ZY_MODL_isotrim_face(nullptr, w), ZY_MODL_isotrim_face(&f, nullptr), ZY_MODL_isotrim_face(&f, bad)});),
    ZY_HOSTILE(ZY_MODL_isodivide_face, "bad faces, parameters and directions, null pointers", Want::NonZero, TempDir d; Topo t(d); zy_tag_t n = 0;
               int r = each_bad_tag([&](tag_t x) { zy_tag_t f = x; return ZY_MODL_isodivide_face(&f, 0.5, 0, &n); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body});
               zy_tag_t f = t.face;
               return r & all_nonzero({ZY_MODL_isodivide_face(nullptr, 0.5, 0, &n), ZY_MODL_isodivide_face(&f, NAN, 0, &n),
                                       ZY_MODL_isodivide_face(&f, 0.5, -1, &n), ZY_MODL_isodivide_face(&f, 0.5, 0, nullptr)});),
    ZY_HOSTILE(ZY_MODL_trim_sheet, "bad sheets, bounds, points and tolerances, null pointers", Want::NonZero, TempDir d; Topo t(d);
               int n = 0; double* g = nullptr; double v[3] = {0, 0, 1}, p[3] = {0, 0, 0};
               ZY_MODL_trim_sheet_object_t o{t.face, 1}, bad_o{t.body, 5}; ZY_MODL_trim_sheet_object_t* b[2] = {&o, nullptr}; ZY_MODL_trim_sheet_object_t* bb[1] = {&bad_o};
               int r = each_bad_tag([&](tag_t x) { return ZY_MODL_trim_sheet(x, 1, b, v, 0, 1, p, 0.01, &n, &g); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body});
               return r & all_nonzero({ZY_MODL_trim_sheet(t.body, 2, b, v, 0, 1, p, 0.01, &n, &g), ZY_MODL_trim_sheet(t.body, 1, bb, v, 0, 1, p, 0.01, &n, &g),
                                       ZY_MODL_trim_sheet(t.body, 1, nullptr, nullptr, 0, 1, nullptr, 0.01, &n, &g), ZY_MODL_trim_sheet(t.body, -1, b, v, 7, -3, p, NAN, &n, &g),
                                       ZY_MODL_trim_sheet(t.body, 1, b, v, 0, 1, p, 0.01, nullptr, nullptr)}) & (g == nullptr);),
    ZY_HOSTILE(ZY_MODL_replace_feat_strings, "bad features, kinds, counts and lists", Want::NonZero, TempDir d; Topo t(d);
               int sizes[2] = {1, -4}, dirs[2] = {1, 1}; zy_tag_t objs[2] = {t.line, t.body};
               string_list good = {1, sizes, dirs, objs}, bad = {2, sizes, dirs, objs}, hollow = {-3, nullptr, nullptr, nullptr};
               int r = each_bad_tag([&](tag_t x) { return ZY_MODL_replace_feat_strings(x, 0, &good, 1, 0); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body, t.blk});
               return r & all_nonzero({ZY_MODL_replace_feat_strings(t.blk, 7, &good, 1, 0), ZY_MODL_replace_feat_strings(t.blk, 0, &bad, 9, -2),
                                       ZY_MODL_replace_feat_strings(t.blk, 2, &hollow, 1, 1), ZY_MODL_replace_feat_strings(t.blk, 0, nullptr, 1, 0)});),
    ZY_HOSTILE(ZY_MODL_redefine_thicken_sheet, "bad features, bodies and over-long texts", Want::NonZero, TempDir d; Topo t(d);
               std::string l(5000, '1'); char one[] = "1";
               int r = each_bad_tag([&](tag_t x) { return ZY_MODL_redefine_thicken_sheet(x, one, one, NULL_TAG, NULL_TAG); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body, t.blk});
               return r & all_nonzero({ZY_MODL_redefine_thicken_sheet(t.blk, &l[0], nullptr, NULL_TAG, NULL_TAG),
                                       ZY_MODL_redefine_thicken_sheet(t.blk, nullptr, &l[0], t.face, t.line),
                                       ZY_MODL_redefine_thicken_sheet(t.blk, nullptr, nullptr, deleted_tag(), foreign_tag())});),
    ZY_HOSTILE(ZY_MODL_change_offset_base_face, "bad features and faces", Want::NonZero, TempDir d; Topo t(d);
               int r = each_bad_tag([&](tag_t x) { return ZY_MODL_change_offset_base_face(x, t.face); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body, t.blk});
               return r & all_nonzero({ZY_MODL_change_offset_base_face(t.blk, NULL_TAG), ZY_MODL_change_offset_base_face(t.blk, deleted_tag()),
                                       ZY_MODL_change_offset_base_face(t.blk, t.line)});),
    ZY_HOSTILE(ZY_VIEW_ask_tag_of_view_name, "null, long and unknown names", Want::NonZero, TempDir d; d.part(); zy_tag_t v = 0;
               std::string l(300, 'A');
               return all_nonzero({ZY_VIEW_ask_tag_of_view_name(nullptr, &v), ZY_VIEW_ask_tag_of_view_name("TOP", nullptr),
                                   ZY_VIEW_ask_tag_of_view_name(l.c_str(), &v), ZY_VIEW_ask_tag_of_view_name("NO SUCH", &v)});),
    ZY_HOSTILE(ZY_VIEW_ask_type, "bad tags and nulls", Want::NonZero, TempDir d; d.part(); int t = 0, s = 0;
               return each_bad_tag([&](tag_t x) { return ZY_VIEW_ask_type(x, &t, &s); }) &
                      all_nonzero({ZY_VIEW_ask_type(NULL_TAG, nullptr, nullptr)});),
    ZY_HOSTILE(ZY_VIEW_copy_view, "bad tags and names", Want::NonZero, TempDir d; d.part(); zy_tag_t v = 0;
               std::string l(300, 'A');
               return each_bad_tag([&](tag_t x) { return ZY_VIEW_copy_view(x, "NEW1", &v); }, {deleted_tag(), foreign_tag(), kUnknownTag}) &
                      all_nonzero({ZY_VIEW_copy_view(NULL_TAG, nullptr, &v), ZY_VIEW_copy_view(NULL_TAG, l.c_str(), &v),
                                   ZY_VIEW_copy_view(NULL_TAG, "A*B", &v), ZY_VIEW_copy_view(NULL_TAG, "NEW2", nullptr)});),
    ZY_HOSTILE(ZY_VIEW_rename, "bad tags and names", Want::NonZero, TempDir d; d.part(); std::string l(300, 'A');
               return each_bad_tag([&](tag_t x) { return ZY_VIEW_rename(x, "NEW1"); }) &
                      all_nonzero({ZY_VIEW_rename(NULL_TAG, nullptr), ZY_VIEW_rename(NULL_TAG, l.c_str())});),
    ZY_HOSTILE(ZY_VIEW_delete, "bad tags and a null reason", Want::NonZero, TempDir d; d.part(); int r = 0;
               ZY_VIEW_delete(NULL_TAG, nullptr);
               return each_bad_tag([&](tag_t x) { r = 0; ZY_VIEW_delete(x, &r); return r; });),
    ZY_HOSTILE(ZY_VIEW_set_xy_clip, "bad tags and rectangles", Want::NonZero, TempDir d; d.part();
               const double c[4] = {0, 1, 0, 1}; const double n[4] = {NAN, 1, 0, 1}; const double x[4] = {1, 0, 0, 1};
               return each_bad_tag([&](tag_t t) { return ZY_VIEW_set_xy_clip(t, c); }, {deleted_tag(), foreign_tag(), kUnknownTag}) &
                      all_nonzero({ZY_VIEW_set_xy_clip(NULL_TAG, nullptr), ZY_VIEW_set_xy_clip(NULL_TAG, n), ZY_VIEW_set_xy_clip(NULL_TAG, x)});),
    ZY_HOSTILE(ZY_VIEW_ask_xy_clip, "bad tags and null", Want::NonZero, TempDir d; d.part(); double c[4];
               return each_bad_tag([&](tag_t t) { return ZY_VIEW_ask_xy_clip(t, c); }, {deleted_tag(), foreign_tag(), kUnknownTag}) &
                      all_nonzero({ZY_VIEW_ask_xy_clip(NULL_TAG, nullptr)});),
    ZY_HOSTILE(ZY_VIEW_has_break_line, "bad tags and null", Want::NonZero, TempDir d; d.part(); zy_logical_t h = 0;
               return each_bad_tag([&](tag_t t) { return ZY_VIEW_has_break_line(t, &h); });),
    ZY_HOSTILE(ZY_VIEW_map_model_to_drawing, "bad tags", Want::NonZero, TempDir d; d.part(); double m[3] = {0, 0, 0}, s[2];
               return each_bad_tag([&](tag_t t) { return ZY_VIEW_map_model_to_drawing(t, m, s); });),
    ZY_HOSTILE(ZY_VIEW_map_drawing_to_model, "bad tags", Want::NonZero, TempDir d; d.part(); double m[3], s[2] = {0, 0};
               return each_bad_tag([&](tag_t t) { return ZY_VIEW_map_drawing_to_model(t, s, m); });),
    ZY_HOSTILE(ZY_VIEW_expand_view, "views not shown", Want::NonZero, TempDir d; d.part();
               return each_bad_tag([&](tag_t t) { return ZY_VIEW_expand_view(t); }, {deleted_tag(), foreign_tag(), kUnknownTag});),
    ZY_HOSTILE(ZY_VIEW__verify, "bad levels", Want::NonZero, return all_nonzero({ZY_VIEW__verify(0), ZY_VIEW__verify(-1), ZY_VIEW__verify(INT_MIN)});),
    ZY_HOSTILE(ZY_VIEW_ask_visualization, "bad tags and null", Want::NonZero, TempDir d; d.part(); ZY_VIEW_visualization_t r{};
               return each_bad_tag([&](tag_t t) { return ZY_VIEW_ask_visualization(t, &r); }, {deleted_tag(), foreign_tag(), kUnknownTag}) &
                      all_nonzero({ZY_VIEW_ask_visualization(NULL_TAG, nullptr)});),
    ZY_HOSTILE(ZY_VIEW_set_visualization, "bad tags, null and out-of-range records", Want::NonZero, TempDir d; d.part();
               ZY_VIEW_visualization_t r{}; ZY_VIEW_ask_visualization(NULL_TAG, &r); ZY_VIEW_visualization_t bad = r;
               bad.display_mode = INT_MIN; ZY_VIEW_visualization_t nan = r; nan.fog_rate = std::nan("");
               return each_bad_tag([&](tag_t t) { return ZY_VIEW_set_visualization(t, &r); }, {deleted_tag(), foreign_tag(), kUnknownTag}) &
                      all_nonzero({ZY_VIEW_set_visualization(NULL_TAG, nullptr), ZY_VIEW_set_visualization(NULL_TAG, &bad),
                                   ZY_VIEW_set_visualization(NULL_TAG, &nan)});),
    ZY_HOSTILE(ZY_VIEW_ask_fog_options, "bad tags and null", Want::NonZero, TempDir d; d.part(); ZY_VIEW_fog_options_t r{};
               return each_bad_tag([&](tag_t t) { return ZY_VIEW_ask_fog_options(t, &r); }, {deleted_tag(), foreign_tag(), kUnknownTag}) &
                      all_nonzero({ZY_VIEW_ask_fog_options(NULL_TAG, nullptr)});),
    ZY_HOSTILE(ZY_VIEW_set_fog_options, "bad tags, null and NaN", Want::NonZero, TempDir d; d.part();
               ZY_VIEW_fog_options_t r{1, {0, 0, 0}, 0, 100, 50}; ZY_VIEW_fog_options_t nan = r; nan.fog_color[0] = std::nan("");
               return each_bad_tag([&](tag_t t) { return ZY_VIEW_set_fog_options(t, &r); }, {deleted_tag(), foreign_tag(), kUnknownTag}) &
                      all_nonzero({ZY_VIEW_set_fog_options(NULL_TAG, nullptr), ZY_VIEW_set_fog_options(NULL_TAG, &nan)});),
    ZY_HOSTILE(ZY_VIEW_ask_shaded_edge_options, "bad tags and null", Want::NonZero, TempDir d; d.part(); ZY_VIEW_shaded_edge_options_t r{};
               return each_bad_tag([&](tag_t t) { return ZY_VIEW_ask_shaded_edge_options(t, &r); }, {deleted_tag(), foreign_tag(), kUnknownTag}) &
                      all_nonzero({ZY_VIEW_ask_shaded_edge_options(NULL_TAG, nullptr)});),
    ZY_HOSTILE(ZY_VIEW_set_shaded_edge_options, "bad tags, null and out-of-range values", Want::NonZero, TempDir d; d.part();
               ZY_VIEW_shaded_edge_options_t r{0, 1, 0}, bad{INT_MAX, 1, 0};
               return each_bad_tag([&](tag_t t) { return ZY_VIEW_set_shaded_edge_options(t, &r); }, {deleted_tag(), foreign_tag(), kUnknownTag}) &
                      all_nonzero({ZY_VIEW_set_shaded_edge_options(NULL_TAG, nullptr), ZY_VIEW_set_shaded_edge_options(NULL_TAG, &bad)});),
    ZY_HOSTILE(ZY_VIEW_ask_surface_display_options, "bad tags and nulls", Want::NonZero, TempDir d; d.part(); int st = 0;
               ZY_VIEW_surface_display_options_t r{};
               return each_bad_tag([&](tag_t t) { return ZY_VIEW_ask_surface_display_options(t, &st, &r); }, {deleted_tag(), foreign_tag(), kUnknownTag}) &
                      all_nonzero({ZY_VIEW_ask_surface_display_options(NULL_TAG, nullptr, &r), ZY_VIEW_ask_surface_display_options(NULL_TAG, &st, nullptr)});),
    ZY_HOSTILE(ZY_VIEW_set_surface_display_options, "bad tags, styles and nulls", Want::NonZero, TempDir d; d.part();
               ZY_VIEW_surface_display_options_t r{1, 1, 1, -1, -1, -1};
               return each_bad_tag([&](tag_t t) { return ZY_VIEW_set_surface_display_options(t, 1, &r); }, {deleted_tag(), foreign_tag(), kUnknownTag}) &
                      all_nonzero({ZY_VIEW_set_surface_display_options(NULL_TAG, 1, nullptr), ZY_VIEW_set_surface_display_options(NULL_TAG, -1, &r),
                                   ZY_VIEW_set_surface_display_options(NULL_TAG, INT_MAX, &r)});),
    ZY_HOSTILE(zq6444, "null, long and unknown names; null outputs", Want::NonZero, TempDir d; d.part(); int a[6];
               std::string l(300, 'A');
               return all_nonzero({zq6444(nullptr, a, a + 1, a + 2, a + 3, a + 4, a + 5), zq6444(l.c_str(), a, a + 1, a + 2, a + 3, a + 4, a + 5),
                                   zq6444("NO_SUCH", a, a + 1, a + 2, a + 3, a + 4, a + 5), zq6444("TOP", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr)});),
    ZY_HOSTILE(zq6445, "null, long and unknown names; bad modes", Want::NonZero, TempDir d; d.part(); std::string l(300, 'A');
               return all_nonzero({zq6445(nullptr, 1, 1, 0, 1, 1, 1), zq6445(l.c_str(), 1, 1, 0, 1, 1, 1), zq6445("NO_SUCH", 1, 1, 0, 1, 1, 1),
                                   zq6445("TOP", 1, 1, 0, INT_MIN, 1, 1), zq6445("TOP", 1, 1, 0, 1, 1, -1)});),
    ZY_HOSTILE(ZY_VIEW_ask_vde_data, "bad tags and nulls", Want::NonZero, TempDir d; d.part(); int n = 0; ZY_VIEW_vde_data_t* p = nullptr;
               return each_bad_tag([&](tag_t t) { return ZY_VIEW_ask_vde_data(t, &n, &p); }, {deleted_tag(), kUnknownTag}) &
                      all_nonzero({ZY_VIEW_ask_vde_data(NULL_TAG, &n, &p), ZY_VIEW_ask_vde_data(NULL_TAG, nullptr, nullptr)});),
    ZY_HOSTILE(ZY_VIEW_convert_to_view, "bad tags", Want::NonZero, TempDir d; d.part();
               return each_bad_tag([&](tag_t t) { return ZY_VIEW_convert_to_view(t, t); });),
    ZY_HOSTILE(ZY_VIEW_convert_to_model, "bad tags", Want::NonZero, TempDir d; d.part();
               return each_bad_tag([&](tag_t t) { return ZY_VIEW_convert_to_model(t, t); });),
    ZY_HOSTILE(zq6400, "bad names and tags", Want::NonZero, TempDir d; d.part(); std::string l(300, 'A');
               return each_bad_tag([&](tag_t t) { return zq6400("TOP", t); }) &
                      all_nonzero({zq6400(nullptr, NULL_TAG), zq6400(l.c_str(), NULL_TAG), zq6400("NO_SUCH", NULL_TAG)});),
    ZY_HOSTILE(zq6403, "bad names and tags", Want::NonZero, TempDir d; d.part(); std::string l(300, 'A');
               return each_bad_tag([&](tag_t t) { return zq6403("TOP", t); }) &
                      all_nonzero({zq6403(nullptr, NULL_TAG), zq6403(l.c_str(), NULL_TAG)});),
    ZY_HOSTILE(zq6405, "bad names, a view without edits", Want::NonZero, TempDir d; d.part(); std::string l(300, 'A');
               return all_nonzero({zq6405(nullptr), zq6405(l.c_str()), zq6405("NO_SUCH"), zq6405("TOP")});),
    ZY_HOSTILE(zq6406, "bad names, tags, ranges and codes", Want::NonZero, TempDir d; d.part(); std::string l(300, 'A');
               const double r[2] = {0.2, 0.4}; const double n[2] = {std::nan(""), 0.5};
               return each_bad_tag([&](tag_t t) { return zq6406("TOP", t, r, 1, 1, 1); }) &
                      all_nonzero({zq6406(nullptr, NULL_TAG, r, 1, 1, 1), zq6406(l.c_str(), NULL_TAG, r, 1, 1, 1), zq6406("TOP", NULL_TAG, nullptr, 1, 1, 1),
                                   zq6406("TOP", NULL_TAG, n, 1, 1, 1), zq6406("TOP", NULL_TAG, r, INT_MIN, 1, 1), zq6406("TOP", NULL_TAG, r, 1, INT_MAX, 1)});),
    ZY_HOSTILE(ZY_VIEW_ask_view_light, "bad tags and null", Want::NonZero, TempDir d; d.part(); ZY_VIEW_view_light_t r{};
               return each_bad_tag([&](tag_t t) { return ZY_VIEW_ask_view_light(t, &r); }, {deleted_tag(), foreign_tag(), kUnknownTag}) &
                      all_nonzero({ZY_VIEW_ask_view_light(NULL_TAG, nullptr)});),
    ZY_HOSTILE(ZY_VIEW_set_view_light, "bad tags, null and out-of-range records", Want::NonZero, TempDir d; d.part();
               ZY_VIEW_view_light_t r{}; r.shininess = 0.5; ZY_VIEW_view_light_t many = r; many.num_lights = INT_MAX;
               ZY_VIEW_view_light_t nan = r; nan.shininess = std::nan(""); ZY_VIEW_view_light_t name = r; name.num_lights = 1;
               std::memset(name.lights[0].name, 'x', sizeof name.lights[0].name);
               return each_bad_tag([&](tag_t t) { return ZY_VIEW_set_view_light(t, &r); }, {deleted_tag(), foreign_tag(), kUnknownTag}) &
                      all_nonzero({ZY_VIEW_set_view_light(NULL_TAG, nullptr), ZY_VIEW_set_view_light(NULL_TAG, &many),
                                   ZY_VIEW_set_view_light(NULL_TAG, &nan), ZY_VIEW_set_view_light(NULL_TAG, &name)});),
    ZY_HOSTILE(ZY_VIEW_edit_view_light, "null, long and unknown names; bad settings", Want::NonZero, ZY_VIEW_light_settings_t s{};
               ZY_VIEW_light_settings_t bad = s; bad.red = INT_MIN; std::string l(300, 'L');
               return all_nonzero({ZY_VIEW_edit_view_light(nullptr, &s), ZY_VIEW_edit_view_light(l.c_str(), &s),
                                   ZY_VIEW_edit_view_light("NO_SUCH", &s), ZY_VIEW_edit_view_light("SPOT", nullptr),
                                   ZY_VIEW_edit_view_light("SPOT", &bad)});),
    ZY_HOSTILE(ZY_SKET_create_ellipse, "bad sketches and nulls", Want::NonZero, TempDir d; d.part(); const double c[3] = {0, 0, 0};
               zy_tag_t e = 0; return each_bad_tag([&](tag_t t) { return ZY_SKET_create_ellipse(t, 2, 1, 0, 0, 1, c, &e); }) &
                      all_nonzero({ZY_SKET_create_ellipse(NULL_TAG, 2, 1, 0, 0, 1, nullptr, nullptr)});),
    ZY_HOSTILE(ZY_SKET_create_fillet, "bad sketches and nulls", Want::NonZero, TempDir d; d.part(); const double c[3] = {0, 0, 0};
               const zy_tag_t cv[2] = {kUnknownTag, kUnknownTag}; const int k[2] = {1, 1}; zy_tag_t* f = nullptr; int n = 0;
               return each_bad_tag([&](tag_t t) { return ZY_SKET_create_fillet(t, cv, k, nullptr, c, 1, 1, &f, &n, &f, &n); }) &
                      all_nonzero({ZY_SKET_create_fillet(NULL_TAG, nullptr, nullptr, nullptr, nullptr, 0, 0, nullptr, nullptr,
                                                         nullptr, nullptr)});),
    ZY_HOSTILE(ZY_SKET_mirror_objects, "bad sketches and nulls", Want::NonZero, TempDir d; d.part(); int n = 0;
               zy_tag_t* m = nullptr; return each_bad_tag([&](tag_t t) { return ZY_SKET_mirror_objects(t, t, 1, &t, &n, &m, &m); }) &
                      all_nonzero({ZY_SKET_mirror_objects(NULL_TAG, NULL_TAG, 1, nullptr, nullptr, nullptr, nullptr)});),
    ZY_HOSTILE(ZY_CLSF_import, "null, directory, long and binary files; bad objects", Want::Zero, hostile::Cam c;
               TempDir d; std::string bin = d.write("b.cls", std::string("\0\1\2TOOL PATH", 12));
               return ZY_CLSF_import(NULL_TAG, nullptr) | ZY_CLSF_import(NULL_TAG, "/") |
                      ZY_CLSF_import(NULL_TAG, hostile::long_string()) | ZY_CLSF_import(NULL_TAG, bin.c_str()) |
                      ZY_CLSF_import(hostile::deleted_tag(), bin.c_str()) | ZY_CLSF_import(hostile::kUnknownTag, "/");),
    // Post definitions.
    ZY_HOSTILE(ZY_MOM_POST_create, "null texts and out, missing and foreign files", Want::NonZero,
               void* p = nullptr; return hostile::all_nonzero({ZY_MOM_POST_create(nullptr, "", "", &p), ZY_MOM_POST_create("x.xml", "", "", nullptr), ZY_MOM_POST_create("/etc/passwd", "", "", &p), ZY_MOM_POST_create(hostile::long_string(), "", "", &p), ZY_MOM_POST_create("../../etc/passwd", nullptr, nullptr, &p)});),
    ZY_HOSTILE(ZY_MOM_POST_delete, "bad post objects", Want::NonZero,
               return hostile::bad_post([&](void* p) { return ZY_MOM_POST_delete(p); });),
    ZY_HOSTILE(ZY_MOM_POST_ask_turret_ids, "bad post objects, null out", Want::NonZero,
               int n = 0; const char* const* a = nullptr; return hostile::bad_post([&](void* p) { return ZY_MOM_POST_ask_turret_ids(p, &n, &a); }) && ZY_MOM_POST_ask_turret_ids(nullptr, nullptr, nullptr);),
    ZY_HOSTILE(ZY_MOM_POST_is_turret_id_valid, "bad post objects, null arguments", Want::NonZero,
               unsigned char b = 0; return hostile::bad_post([&](void* p) { return ZY_MOM_POST_is_turret_id_valid(p, "T", &b); }) && ZY_MOM_POST_is_turret_id_valid(nullptr, nullptr, &b);),
    ZY_HOSTILE(ZY_MOM_POST_is_pocket_id_valid, "bad post objects, null arguments", Want::NonZero,
               unsigned char b = 0; return hostile::bad_post([&](void* p) { return ZY_MOM_POST_is_pocket_id_valid(p, "T", "P", &b); }) && ZY_MOM_POST_is_pocket_id_valid(nullptr, "T", nullptr, &b);),
    ZY_HOSTILE(ZY_MOM_POST_ask_turret_hold_sys, "bad post objects, null out", Want::NonZero,
               const MOM_POST_hold_sys_t* h = nullptr; return hostile::bad_post([&](void* p) { return ZY_MOM_POST_ask_turret_hold_sys(p, "T", &h); }) && ZY_MOM_POST_ask_turret_hold_sys(nullptr, "T", nullptr);),
    ZY_HOSTILE(ZY_MOM_POST_ask_turret_pkt_ids, "bad post objects, null out", Want::NonZero,
               int n = 0; const char* const* a = nullptr; return hostile::bad_post([&](void* p) { return ZY_MOM_POST_ask_turret_pkt_ids(p, "T", &n, &a); }) && ZY_MOM_POST_ask_turret_pkt_ids(nullptr, "T", &n, nullptr);),
    ZY_HOSTILE(ZY_MOM_POST_ask_pocket_hold_sys, "bad post objects, null out", Want::NonZero,
               const MOM_POST_hold_sys_t* h = nullptr; return hostile::bad_post([&](void* p) { return ZY_MOM_POST_ask_pocket_hold_sys(p, "T", "P", &h); }) && ZY_MOM_POST_ask_pocket_hold_sys(nullptr, "T", "P", nullptr);),
    ZY_HOSTILE(ZY_MOM_POST_ask_pocket_preload, "bad post objects, null record", Want::NonZero,
               MOM_POST_pocket_preload_t r{}; return hostile::bad_post([&](void* p) { return ZY_MOM_POST_ask_pocket_preload(p, "T", "P", &r); }) && ZY_MOM_POST_ask_pocket_preload(nullptr, "T", "P", nullptr);),
    ZY_HOSTILE(ZY_MOM_POST_ask_pkt_tool_angles, "bad post objects, null out", Want::NonZero,
               const MOM_POST_tool_angle_t* a = nullptr; return hostile::bad_post([&](void* p) { return ZY_MOM_POST_ask_pkt_tool_angles(p, "T", "P", &a); }) && ZY_MOM_POST_ask_pkt_tool_angles(nullptr, "T", "P", nullptr);),
    ZY_HOSTILE(ZY_MOM_POST_ask_pkt_tool_xforms, "bad post objects, null out", Want::NonZero,
               const MOM_POST_tool_xform_t* x = nullptr; return hostile::bad_post([&](void* p) { return ZY_MOM_POST_ask_pkt_tool_xforms(p, "T", "P", &x); }) && ZY_MOM_POST_ask_pkt_tool_xforms(nullptr, "T", "P", nullptr);),
    ZY_HOSTILE(ZY_MOM_POST_ask_pkt_tool_query, "bad post objects, null out", Want::NonZero,
               const char* q = nullptr; return hostile::bad_post([&](void* p) { return ZY_MOM_POST_ask_pkt_tool_query(p, "T", "P", &q); }) && ZY_MOM_POST_ask_pkt_tool_query(nullptr, "T", "P", nullptr);),
    ZY_HOSTILE(ZY_MOM_POST_is_pocket_driven, "bad post objects, null out", Want::NonZero,
               unsigned char b = 0; return hostile::bad_post([&](void* p) { return ZY_MOM_POST_is_pocket_driven(p, "T", "P", &b); }) && ZY_MOM_POST_is_pocket_driven(nullptr, "T", "P", nullptr);),
    ZY_HOSTILE(ZY_MOM_POST_is_pocket_rotatable, "bad post objects, null out", Want::NonZero,
               unsigned char b = 0; return hostile::bad_post([&](void* p) { return ZY_MOM_POST_is_pocket_rotatable(p, "T", "P", &b); }) && ZY_MOM_POST_is_pocket_rotatable(nullptr, "T", "P", nullptr);),
    ZY_HOSTILE(ZY_MOM_POST_is_hold_sys_generic, "bad post objects, null out", Want::NonZero,
               unsigned char b = 0; return hostile::bad_post([&](void* p) { return ZY_MOM_POST_is_hold_sys_generic(p, "T", "P", &b); }) && ZY_MOM_POST_is_hold_sys_generic(nullptr, "T", "P", nullptr);),
    ZY_HOSTILE(ZY_MOM_POST_ask_end_of_line, "bad post objects, null out", Want::NonZero,
               const char* t = nullptr; return hostile::bad_post([&](void* p) { return ZY_MOM_POST_ask_end_of_line(p, &t); }) && ZY_MOM_POST_ask_end_of_line(nullptr, nullptr);),
    ZY_HOSTILE(ZY_MOM_POST_ask_word_separator, "bad post objects, null out", Want::NonZero,
               const char* t = nullptr; return hostile::bad_post([&](void* p) { return ZY_MOM_POST_ask_word_separator(p, &t); }) && ZY_MOM_POST_ask_word_separator(nullptr, nullptr);),
    ZY_HOSTILE(ZY_MOM_POST_ask_format_symbol, "bad post objects, null out", Want::NonZero,
               const mom_post__format_t* f = nullptr; return hostile::bad_post([&](void* p) { return ZY_MOM_POST_ask_format_symbol(p, "F", &f); }) && ZY_MOM_POST_ask_format_symbol(nullptr, "F", nullptr);),
    ZY_HOSTILE(ZY_MOM_POST_ask_address_symbol, "bad post objects, null out", Want::NonZero,
               const mom_post__address_t* a = nullptr; return hostile::bad_post([&](void* p) { return ZY_MOM_POST_ask_address_symbol(p, "X", &a); }) && ZY_MOM_POST_ask_address_symbol(nullptr, "X", nullptr);),
    ZY_HOSTILE(ZY_MOM_POST_ask_block_symbol, "bad post objects, null out", Want::NonZero,
               const mom_post__block_t* b = nullptr; return hostile::bad_post([&](void* p) { return ZY_MOM_POST_ask_block_symbol(p, "B", &b); }) && ZY_MOM_POST_ask_block_symbol(nullptr, "B", nullptr);),
    ZY_HOSTILE(ZY_MOM_POST_print_symbol_table, "bad post objects, null routine", Want::NonZero,
               return hostile::bad_post([&](void* p) { return ZY_MOM_POST_print_symbol_table(p, printf); }) && ZY_MOM_POST_print_symbol_table(nullptr, nullptr);),
    ZY_HOSTILE(ZY_MOM_POST_ask_parents, "bad post objects, null out", Want::NonZero,
               const mom_post_labels_t* l = nullptr; return hostile::bad_post([&](void* p) { return ZY_MOM_POST_ask_parents(p, &l); }) && ZY_MOM_POST_ask_parents(nullptr, nullptr);),
    ZY_HOSTILE(ZY_MOM_POST_ask_all_ude_names, "bad post objects, null out", Want::NonZero,
               int n = 0; const char* const* a = nullptr; return hostile::bad_post([&](void* p) { return ZY_MOM_POST_ask_all_ude_names(p, &n, &a); }) && ZY_MOM_POST_ask_all_ude_names(nullptr, nullptr, &a);),
    ZY_HOSTILE(ZY_MOM_POST_ask_postevent_name, "bad post objects, null out", Want::NonZero,
               const char* t = nullptr; return hostile::bad_post([&](void* p) { return ZY_MOM_POST_ask_postevent_name(p, "E", &t); }) && ZY_MOM_POST_ask_postevent_name(nullptr, nullptr, &t);),
    ZY_HOSTILE(ZY_MOM_POST_ask_if_ude_exists, "bad post objects, null out", Want::NonZero,
               unsigned char b = 0; return hostile::bad_post([&](void* p) { return ZY_MOM_POST_ask_if_ude_exists(p, "E", &b); }) && ZY_MOM_POST_ask_if_ude_exists(nullptr, "E", nullptr);),
    ZY_HOSTILE(ZY_MOM_POST_ask_udes_by_ty_sty, "bad post objects, null out", Want::NonZero,
               int n = 0; const char* const* a = nullptr; return hostile::bad_post([&](void* p) { return ZY_MOM_POST_ask_udes_by_ty_sty(p, -1, INT_MAX, &n, &a); }) && ZY_MOM_POST_ask_udes_by_ty_sty(nullptr, 0, 0, &n, nullptr);),
    ZY_HOSTILE(ZY_MOM_POST_ask_nxt_ude_cls_elm, "bad post objects, null arguments", Want::NonZero,
               int c = 0, n = 0; const int* v = nullptr; unsigned char b = 0; return hostile::bad_post([&](void* p) { return ZY_MOM_POST_ask_nxt_ude_cls_elm(p, "C", &c, &n, &v, &b); }) && ZY_MOM_POST_ask_nxt_ude_cls_elm(nullptr, "C", nullptr, &n, &v, &b);),
    ZY_HOSTILE(ZY_MOM_POST_ask_ude_parm_names, "bad post objects, null out", Want::NonZero,
               int n = 0; const char* const* a = nullptr; return hostile::bad_post([&](void* p) { return ZY_MOM_POST_ask_ude_parm_names(p, "E", &n, &a); }) && ZY_MOM_POST_ask_ude_parm_names(nullptr, "E", nullptr, &a);),
    ZY_HOSTILE(ZY_MOM_POST_ask_ude_parm_data, "bad post objects, null out", Want::NonZero,
               const MOM_POST_ude_parm_t* d = nullptr; return hostile::bad_post([&](void* p) { return ZY_MOM_POST_ask_ude_parm_data(p, "E", "P", &d); }) && ZY_MOM_POST_ask_ude_parm_data(nullptr, "E", nullptr, &d);),
    ZY_HOSTILE(ZY_MOM_POST_is_valid_ctgy, "bad post objects, null out", Want::NonZero,
               unsigned char b = 0; return hostile::bad_post([&](void* p) { return ZY_MOM_POST_is_valid_ctgy(p, "MILL", &b); }) && ZY_MOM_POST_is_valid_ctgy(nullptr, "MILL", nullptr);),
    ZY_HOSTILE(ZY_MOM_POST_ask_ude_ctgys, "bad post objects, null out", Want::NonZero,
               int n = 0; const CAM_machining_mode_t* c = nullptr; return hostile::bad_post([&](void* p) { return ZY_MOM_POST_ask_ude_ctgys(p, "E", &n, &c); }) && ZY_MOM_POST_ask_ude_ctgys(nullptr, "E", nullptr, &c);),
    ZY_HOSTILE(ZY_MOM_POST_ask_out_file_dir, "bad post objects, null out", Want::NonZero,
               const char* t = nullptr; return hostile::bad_post([&](void* p) { return ZY_MOM_POST_ask_out_file_dir(p, &t); }) && ZY_MOM_POST_ask_out_file_dir(nullptr, nullptr);),
    ZY_HOSTILE(ZY_PROCESS_AID_ask_link_objects, "bad tags, null outs", Want::NonZero, zy_tag_t* a = nullptr; int n = 0;
               int r = each_bad_tag([&](tag_t t) { return ZY_PROCESS_AID_ask_link_objects(t, &a, &n); });
               return r & all_nonzero({ZY_PROCESS_AID_ask_link_objects(foreign_tag(), nullptr, &n),
                                       ZY_PROCESS_AID_ask_link_objects(foreign_tag(), &a, nullptr)});),
    ZY_HOSTILE(ZY_PROCESS_AID_ask_source_object, "bad tags, null outs", Want::NonZero, zy_tag_t o = 0; char* c = nullptr;
               int r = each_bad_tag([&](tag_t t) { return ZY_PROCESS_AID_ask_source_object(t, 1, &o, &c); });
               return r & all_nonzero({ZY_PROCESS_AID_ask_source_object(foreign_tag(), 0, nullptr, &c),
                                       ZY_PROCESS_AID_ask_source_object(foreign_tag(), 0, &o, nullptr)});),
    ZY_HOSTILE(ZY_PROCESS_AID_ask_datums_in_part, "bad tags, masks 0, 0x8000000, -1, null out", Want::NonZero,
               zy_list_p_t l = nullptr; TempDir d; tag_t part = d.part();
               int r = each_bad_tag([&](tag_t t) { return ZY_PROCESS_AID_ask_datums_in_part(t, ZY_PROCESS_AID_PIN, &l); });
               return r & all_nonzero({ZY_PROCESS_AID_ask_datums_in_part(part, static_cast<ZY_PROCESS_AID_types_t>(0), &l),
                                       ZY_PROCESS_AID_ask_datums_in_part(part, static_cast<ZY_PROCESS_AID_types_t>(0x8000000), &l),
                                       ZY_PROCESS_AID_ask_datums_in_part(part, static_cast<ZY_PROCESS_AID_types_t>(-1), &l),
                                       ZY_PROCESS_AID_ask_datums_in_part(part, ZY_PROCESS_AID_PIN, nullptr)});),
    ZY_HOSTILE(ZY_PROCESS_AID_ask_section_of_datum, "bad tags, null outs", Want::NonZero, zy_tag_t* a = nullptr; int n = 0;
               int r = each_bad_tag([&](tag_t t) { return ZY_PROCESS_AID_ask_section_of_datum(t, &n, &a); });
               return r & all_nonzero({ZY_PROCESS_AID_ask_section_of_datum(foreign_tag(), nullptr, &a),
                                       ZY_PROCESS_AID_ask_section_of_datum(foreign_tag(), &n, nullptr)});),
    ZY_HOSTILE(ZY_PROCESS_AID_ask_datum_objects, "bad tags, each out null", Want::NonZero, int n1, n2, n3;
               zy_tag_t *o1, *o2, *o4; int* r3;
               int r = each_bad_tag([&](tag_t t) { return ZY_PROCESS_AID_ask_datum_objects(t, &n1, &o1, &n2, &o2, &n3, &r3, &o4); });
               tag_t f = foreign_tag();
               return r & all_nonzero({ZY_PROCESS_AID_ask_datum_objects(f, nullptr, &o1, &n2, &o2, &n3, &r3, &o4),
                                       ZY_PROCESS_AID_ask_datum_objects(f, &n1, &o1, &n2, &o2, &n3, nullptr, &o4),
                                       ZY_PROCESS_AID_ask_datum_objects(f, &n1, &o1, &n2, &o2, &n3, &r3, nullptr)});),
    ZY_HOSTILE(ZY_PROCESS_AID_populate_attr_list, "bad tags, null outs", Want::NonZero, char** a = nullptr; int n = 0;
               int r = each_bad_tag([&](tag_t t) { return ZY_PROCESS_AID_populate_attr_list(t, &n, &a); });
               return r & all_nonzero({ZY_PROCESS_AID_populate_attr_list(foreign_tag(), nullptr, &a),
                                       ZY_PROCESS_AID_populate_attr_list(foreign_tag(), &n, nullptr)});),
    ZY_HOSTILE(ZY_PROCESS_AID_ask_parent_feature, "bad tags, null out", Want::NonZero, zy_tag_t o = 0;
               int r = each_bad_tag([&](tag_t t) { return ZY_PROCESS_AID_ask_parent_feature(t, &o); });
               return r & (ZY_PROCESS_AID_ask_parent_feature(foreign_tag(), nullptr) != 0);),
    ZY_HOSTILE(ZY_PROCESS_AID_ask_children_features, "bad tags, null outs", Want::NonZero, zy_tag_t* a = nullptr; int n = 0;
               int r = each_bad_tag([&](tag_t t) { return ZY_PROCESS_AID_ask_children_features(t, &n, &a); });
               return r & all_nonzero({ZY_PROCESS_AID_ask_children_features(foreign_tag(), nullptr, &a),
                                       ZY_PROCESS_AID_ask_children_features(foreign_tag(), &n, nullptr)});),
    ZY_HOSTILE(ZY_PROCESS_AID_is_datum_object, "dead tags, null outs", Want::NonZero, uint8_t b = 0;
               ZY_PROCESS_AID_types_t ty{}; zy_tag_t f = 0;
               int r = each_bad_tag([&](tag_t t) { return ZY_PROCESS_AID_is_datum_object(t, &b, &ty, &f); }, dead_tags());
               tag_t o = foreign_tag();
               return r & all_nonzero({ZY_PROCESS_AID_is_datum_object(o, nullptr, &ty, &f),
                                       ZY_PROCESS_AID_is_datum_object(o, &b, nullptr, &f),
                                       ZY_PROCESS_AID_is_datum_object(o, &b, &ty, nullptr)});),
    ZY_HOSTILE(ZY_PROCESS_AID__mgr_initialise, "masks 0x8000000, 64 and -1", Want::NonZero,
               return all_nonzero({ZY_PROCESS_AID__mgr_initialise(0x8000000, 0), ZY_PROCESS_AID__mgr_initialise(1, 64),
                                   ZY_PROCESS_AID__mgr_initialise(-1, -1)});),
    ZY_HOSTILE(ZY_PROCESS_AID__mgr_delete, "not running", Want::Any, return ZY_PROCESS_AID__mgr_delete();),
    ZY_HOSTILE(ZY_PROCESS_AID__mgr_add_info, "bad tags, masks, null list", Want::NonZero, zy_list_t node{0, nullptr};
               int r = each_bad_tag([&](tag_t t) { return ZY_PROCESS_AID__mgr_add_info(t, 1, &node, nullptr); }, dead_tags());
               return r & all_nonzero({ZY_PROCESS_AID__mgr_add_info(foreign_tag(), 0x8000000, &node, nullptr),
                                       ZY_PROCESS_AID__mgr_add_info(foreign_tag(), 1, nullptr, nullptr)});),
    ZY_HOSTILE(ZY_PROCESS_AID__mgr_ask_datum_weld_objs, "masks, null out", Want::NonZero, zy_list_p_t l = nullptr;
               return all_nonzero({ZY_PROCESS_AID__mgr_ask_datum_weld_objs(0x8000000, 0, 1, 1, &l),
                                   ZY_PROCESS_AID__mgr_ask_datum_weld_objs(1, 64, 1, 1, &l),
                                   ZY_PROCESS_AID__mgr_ask_datum_weld_objs(1, 1, 1, 1, nullptr)});),
    ZY_HOSTILE(ZY_PROCESS_AID__mgr_link_point_dir_info, "bad tags, null out", Want::NonZero, zy_list_p_t l = nullptr;
               int r = each_bad_tag([&](tag_t t) { return ZY_PROCESS_AID__mgr_link_point_dir_info(t, 1, &l); });
               return r & (ZY_PROCESS_AID__mgr_link_point_dir_info(foreign_tag(), 1, nullptr) != 0);),
    ZY_HOSTILE(ZY_PROCESS_AID__mgr_link_relation_info, "bad tags, null out", Want::NonZero, zy_list_p_t l = nullptr;
               int r = each_bad_tag([&](tag_t t) { return ZY_PROCESS_AID__mgr_link_relation_info(t, 1, &l); });
               return r & (ZY_PROCESS_AID__mgr_link_relation_info(foreign_tag(), 1, nullptr) != 0);),
    ZY_HOSTILE(ZY_PROCESS_AID__mgr_ask_feat_set_from_obj, "bad tags, null out", Want::NonZero, zy_tag_t o = 0;
               int r = each_bad_tag([&](tag_t t) { return ZY_PROCESS_AID__mgr_ask_feat_set_from_obj(t, &o); });
               return r & (ZY_PROCESS_AID__mgr_ask_feat_set_from_obj(foreign_tag(), nullptr) != 0);),
    ZY_HOSTILE(ZY_PROCESS_AID__mgr_ask_dcs_id, "bad tags, null out", Want::NonZero, int id = 0;
               int r = each_bad_tag([&](tag_t t) { return ZY_PROCESS_AID__mgr_ask_dcs_id(t, &id); });
               return r & (ZY_PROCESS_AID__mgr_ask_dcs_id(foreign_tag(), nullptr) != 0);),
    ZY_HOSTILE(ZY_PROCESS_AID__mgr_ask_point_dir_info, "identifiers 100 and INT_MIN, null out", Want::NonZero,
               zy_list_p_t l = nullptr;
               return all_nonzero({ZY_PROCESS_AID__mgr_ask_point_dir_info(100, &l), ZY_PROCESS_AID__mgr_ask_point_dir_info(INT_MIN, &l),
                                   ZY_PROCESS_AID__mgr_ask_point_dir_info(101, nullptr)});),
    ZY_HOSTILE(ZY_PROCESS_AID__mgr_is_initialised, "not running", Want::Zero, return ZY_PROCESS_AID__mgr_is_initialised();),
    ZY_HOSTILE(ZY_PROCESS_AID__ask_feat_type_num_of_set, "bad tags, null outs", Want::NonZero, int n = 0; uint8_t b = 0;
               int r = each_bad_tag([&](tag_t t) { return ZY_PROCESS_AID__ask_feat_type_num_of_set(t, &n, &b); });
               return r & all_nonzero({ZY_PROCESS_AID__ask_feat_type_num_of_set(foreign_tag(), nullptr, &b),
                                       ZY_PROCESS_AID__ask_feat_type_num_of_set(foreign_tag(), &n, nullptr)});),
    ZY_HOSTILE(ZY_PROCESS_AID__ask_feat_type_of_set, "bad tags, null out", Want::NonZero, ZY_PROCESS_AID_types_t ty{};
               int r = each_bad_tag([&](tag_t t) { return ZY_PROCESS_AID__ask_feat_type_of_set(t, &ty); });
               return r & (ZY_PROCESS_AID__ask_feat_type_of_set(foreign_tag(), nullptr) != 0);),
    ZY_HOSTILE(ZY_PROCESS_AID__ask_weld_feat_type_of_set, "bad tags, null out", Want::NonZero, ZY_PROCESS_AID_WELD_types_t ty{};
               int r = each_bad_tag([&](tag_t t) { return ZY_PROCESS_AID__ask_weld_feat_type_of_set(t, &ty); });
               return r & (ZY_PROCESS_AID__ask_weld_feat_type_of_set(foreign_tag(), nullptr) != 0);),
    ZY_HOSTILE(ZY_PROCESS_AID__ask_feat_set_type, "null, unknown and long names, null out", Want::NonZero,
               ZY_PROCESS_AID_types_t ty{};
               return all_nonzero({ZY_PROCESS_AID__ask_feat_set_type(nullptr, &ty), ZY_PROCESS_AID__ask_feat_set_type("x", &ty),
                                   ZY_PROCESS_AID__ask_feat_set_type(long_string(), &ty),
                                   ZY_PROCESS_AID__ask_feat_set_type("PIN", nullptr)});),
    ZY_HOSTILE(ZY_PROCESS_AID__ask_weld_feat_set_type, "null and unknown names, null out", Want::NonZero,
               ZY_PROCESS_AID_WELD_types_t ty{};
               return all_nonzero({ZY_PROCESS_AID__ask_weld_feat_set_type(nullptr, &ty), ZY_PROCESS_AID__ask_weld_feat_set_type("x", &ty),
                                   ZY_PROCESS_AID__ask_weld_feat_set_type("SPOT_WELD", nullptr)});),
    ZY_HOSTILE(ZY_PROCESS_AID__ask_feat_set_string, "types 0, 3, -1, 0x8000000, null out", Want::NonZero, char* c = nullptr;
               auto ty = [](int v) { return static_cast<ZY_PROCESS_AID_types_t>(v); };
               return all_nonzero({ZY_PROCESS_AID__ask_feat_set_string(ty(0), &c), ZY_PROCESS_AID__ask_feat_set_string(ty(3), &c),
                                   ZY_PROCESS_AID__ask_feat_set_string(ty(-1), &c),
                                   ZY_PROCESS_AID__ask_feat_set_string(ty(0x8000000), &c),
                                   ZY_PROCESS_AID__ask_feat_set_string(ty(1), nullptr)});),
    ZY_HOSTILE(ZY_PROCESS_AID__search_string, "null array, index and string, counts, indices", Want::NonZero,
               char a[] = "a"; char* arr[1] = {a}; int i = 0; char* s = nullptr;
               int neg = -5, big = 7;
               return all_nonzero({ZY_PROCESS_AID__search_string(nullptr, 1, &i, &s), ZY_PROCESS_AID__search_string(arr, 0, &i, &s),
                                   ZY_PROCESS_AID__search_string(arr, -1, &i, &s), ZY_PROCESS_AID__search_string(arr, 1, nullptr, &s),
                                   ZY_PROCESS_AID__search_string(arr, 1, &i, nullptr), ZY_PROCESS_AID__search_string(arr, 1, &neg, &s),
                                   ZY_PROCESS_AID__search_string(arr, 1, &big, &s)});),
    ZY_HOSTILE(ZY_PROCESS_AID__update_relation_info, "null list, relations 4 and -1, null objects, counts 0 and -1",
               Want::NonZero, zy_list_p_t l = nullptr; zy_tag_t o[2] = {foreign_tag(), 0};
               auto rel = [](int v) { return static_cast<ZY_PROCESS_AID_relation_type_t>(v); };
               return all_nonzero({ZY_PROCESS_AID__update_relation_info(nullptr, rel(0), o, 1),
                                   ZY_PROCESS_AID__update_relation_info(&l, rel(4), o, 1),
                                   ZY_PROCESS_AID__update_relation_info(&l, rel(-1), o, 1),
                                   ZY_PROCESS_AID__update_relation_info(&l, rel(0), nullptr, 1),
                                   ZY_PROCESS_AID__update_relation_info(&l, rel(0), o + 1, 1),
                                   ZY_PROCESS_AID__update_relation_info(&l, rel(0), o, 0),
                                   ZY_PROCESS_AID__update_relation_info(&l, rel(0), o, -1)});),
    ZY_HOSTILE(ZY_PROCESS_AID__ask_dlf_daxis, "bad tags, null out", Want::NonZero, zy_tag_t o = 0;
               int r = each_bad_tag([&](tag_t t) { return ZY_PROCESS_AID__ask_dlf_daxis(t, &o); });
               return r & (ZY_PROCESS_AID__ask_dlf_daxis(foreign_tag(), nullptr) != 0);),
    ZY_HOSTILE(ZY_PROCESS_AID__ask_selected_geometry, "dead tags, null out", Want::NonZero, ZY_PROCESS_AID_sel_data_t g;
               int r = each_bad_tag([&](tag_t t) { return ZY_PROCESS_AID__ask_selected_geometry(t, 0, &g); }, dead_tags());
               return r & (ZY_PROCESS_AID__ask_selected_geometry(foreign_tag(), 0, nullptr) != 0);),
    ZY_HOSTILE(ZY_PROCESS_AID__ask_surfdlf_geom_r_feats, "bad tags, null outs", Want::NonZero, int n = 0;
               zy_list_p_t* a = nullptr;
               int r = each_bad_tag([&](tag_t t) { return ZY_PROCESS_AID__ask_surfdlf_geom_r_feats(1, t, &n, &a); });
               return r & all_nonzero({ZY_PROCESS_AID__ask_surfdlf_geom_r_feats(1, foreign_tag(), nullptr, &a),
                                       ZY_PROCESS_AID__ask_surfdlf_geom_r_feats(1, foreign_tag(), &n, nullptr)});),
    ZY_HOSTILE(ZY_PROCESS_AID__create_list_and_put_objs, "null list and array, negative count", Want::NonZero,
               zy_list_p_t l = nullptr; zy_tag_t o[1] = {0};
               return all_nonzero({ZY_PROCESS_AID__create_list_and_put_objs(nullptr, o, 1),
                                   ZY_PROCESS_AID__create_list_and_put_objs(&l, nullptr, 1),
                                   ZY_PROCESS_AID__create_list_and_put_objs(&l, o, -1),
                                   ZY_PROCESS_AID__create_list_and_put_objs(&l, o, INT_MIN)});),
    ZY_HOSTILE(ZY_PROCESS_AID__check_if_jcrv_is_frm_scrv, "dead tags, null out", Want::NonZero, uint8_t b = 0;
               tag_t f = foreign_tag();
               int r = each_bad_tag([&](tag_t t) { return ZY_PROCESS_AID__check_if_jcrv_is_frm_scrv(t, f, &b); }, dead_tags());
               r &= each_bad_tag([&](tag_t t) { return ZY_PROCESS_AID__check_if_jcrv_is_frm_scrv(f, t, &b); }, dead_tags());
               return r & (ZY_PROCESS_AID__check_if_jcrv_is_frm_scrv(f, f, nullptr) != 0);),
    ZY_HOSTILE(ZY_PROCESS_AID__is_solid_body_edge, "dead tags, null out", Want::NonZero, uint8_t b = 0;
               int r = each_bad_tag([&](tag_t t) { return ZY_PROCESS_AID__is_solid_body_edge(t, &b); }, dead_tags());
               return r & (ZY_PROCESS_AID__is_solid_body_edge(foreign_tag(), nullptr) != 0);),
    ZY_HOSTILE(ZY_PROCESS_AID__ask_parent_datum_info, "bad tags, null outs", Want::NonZero, zy_tag_t a = 0, b = 0;
               int r = each_bad_tag([&](tag_t t) { return ZY_PROCESS_AID__ask_parent_datum_info(t, 1, 0, &a, &b); });
               return r & all_nonzero({ZY_PROCESS_AID__ask_parent_datum_info(foreign_tag(), 1, 0, nullptr, &b),
                                       ZY_PROCESS_AID__ask_parent_datum_info(foreign_tag(), 1, 0, &a, nullptr)});),
    ZY_HOSTILE(ZY_PROCESS_AID__ask_so_parent_face, "dead tags, null outs", Want::NonZero, uint8_t b = 0; zy_tag_t f = 0;
               int r = each_bad_tag([&](tag_t t) { return ZY_PROCESS_AID__ask_so_parent_face(t, &b, &f); }, dead_tags());
               return r & all_nonzero({ZY_PROCESS_AID__ask_so_parent_face(foreign_tag(), nullptr, &f),
                                       ZY_PROCESS_AID__ask_so_parent_face(foreign_tag(), &b, nullptr)});),
    ZY_HOSTILE(ZY_PROCESS_AID__ask_all_parts_in_assem, "null outs", Want::NonZero, zy_tag_t* a = nullptr; int n = 0;
               return all_nonzero({ZY_PROCESS_AID__ask_all_parts_in_assem(nullptr, &n),
                                   ZY_PROCESS_AID__ask_all_parts_in_assem(&a, nullptr)});),
    ZY_HOSTILE(ZY_PROCESS_AID__ask_attributes, "null array and outs", Want::NonZero, zy_tag_t o[1] = {0}; char** a = nullptr;
               int n = 0;
               return all_nonzero({ZY_PROCESS_AID__ask_attributes(1, nullptr, &a, &n),
                                   ZY_PROCESS_AID__ask_attributes(1, o, nullptr, &n),
                                   ZY_PROCESS_AID__ask_attributes(1, o, &a, nullptr)});),
    ZY_HOSTILE(ZY_PROCESS_AID__ask_cpt_parent_curve, "deleted tag, null outs", Want::NonZero, uint8_t b = 0; zy_tag_t c = 0;
               return all_nonzero({ZY_PROCESS_AID__ask_cpt_parent_curve(deleted_tag(), &b, &c),
                                   ZY_PROCESS_AID__ask_cpt_parent_curve(0, nullptr, &c),
                                   ZY_PROCESS_AID__ask_cpt_parent_curve(0, &b, nullptr)});),
    ZY_HOSTILE(ZY_PROCESS_AID__is_edge_hole_r_slot_edge, "dead tags, null out", Want::NonZero, uint8_t b = 0;
               int r = each_bad_tag([&](tag_t t) { return ZY_PROCESS_AID__is_edge_hole_r_slot_edge(t, 0, &b); }, dead_tags());
               return r & (ZY_PROCESS_AID__is_edge_hole_r_slot_edge(foreign_tag(), 0, nullptr) != 0);),
    ZY_HOSTILE(ZY_PROCESS_AID__is_feat_mlf_dlf_type, "bad tags answer false", Want::Zero,
               int any = 0; for (tag_t t : bad_tags()) any |= ZY_PROCESS_AID__is_feat_mlf_dlf_type(t); return any;),
    ZY_HOSTILE(ZY_SKET_add_extracted_objects, "bad sketches and nulls", Want::NonZero, TempDir d; d.part(); int n = 0;
               zy_tag_t* m = nullptr; return each_bad_tag([&](tag_t t) { return ZY_SKET_add_extracted_objects(t, 1, &t, 0, &n, &m); }) &
                      all_nonzero({ZY_SKET_add_extracted_objects(NULL_TAG, 1, nullptr, 9, nullptr, nullptr)});),
    ZY_HOSTILE(ZY_SKET_create_slope_constraint, "bad sketches and nulls", Want::NonZero, TempDir d; d.part();
               ZY_SKET_con_geom_t g; ZY_SKET__init_con_geom(&g, kUnknownTag); zy_tag_t k = 0;
               return each_bad_tag([&](tag_t t) { return ZY_SKET_create_slope_constraint(t, &g, &g, &k); }) &
                      all_nonzero({ZY_SKET_create_slope_constraint(NULL_TAG, nullptr, nullptr, nullptr)});),
    ZY_HOSTILE(ZY_SKET_create_uniform_constraint, "bad sketches and nulls", Want::NonZero, TempDir d; d.part();
               ZY_SKET_con_geom_t g; ZY_SKET__init_con_geom(&g, kUnknownTag); zy_tag_t k = 0;
               return each_bad_tag([&](tag_t t) { return ZY_SKET_create_uniform_constraint(t, &g, &k) & ZY_SKET_create_non_uniform_constraint(t, &g, &k); }) &
                      all_nonzero({ZY_SKET_create_uniform_constraint(NULL_TAG, nullptr, nullptr), ZY_SKET_create_non_uniform_constraint(NULL_TAG, nullptr, nullptr)});),
    ZY_HOSTILE(ZY_SKET_create_point_on_string_constraint, "bad sketches, counts and nulls", Want::NonZero, TempDir d; d.part();
               ZY_SKET_con_geom_t g[2]; ZY_SKET__init_con_geom(&g[0], kUnknownTag); g[1] = g[0]; zy_tag_t k = 0;
               return each_bad_tag([&](tag_t t) { return ZY_SKET_create_point_on_string_constraint(t, 2, g, &k); }) &
                      all_nonzero({ZY_SKET_create_point_on_string_constraint(NULL_TAG, 2, nullptr, nullptr),
                                   ZY_SKET_create_point_on_string_constraint(NULL_TAG, INT_MIN, g, &k)});),
    // Application views: records the host did not hand out, bad names, null outs.
    ZY_HOSTILE(ZY_ROUTE_load_app_view_list, "null out", Want::NonZero, int n = 0; ZY_ROUTE_app_view_desc_t* v = nullptr;
               return null_each(ZY_ROUTE_load_app_view_list, &n, &v);),
    ZY_HOSTILE(ZY_ROUTE_load_app_view, "bad names, null out", Want::NonZero, ROUTE_application_view_t* v = nullptr;
               return all_nonzero({ZY_ROUTE_load_app_view(nullptr, &v), ZY_ROUTE_load_app_view("../x", &v), ZY_ROUTE_load_app_view("a/b", &v), ZY_ROUTE_load_app_view("x\x01", &v), ZY_ROUTE_load_app_view(long_string(), &v),
                                   ZY_ROUTE_load_app_view("no_such_view", &v), ZY_ROUTE_load_app_view("x", nullptr)});),
    ZY_HOSTILE(ZY_ROUTE_unload_app_view, "a foreign record", Want::NonZero, ROUTE_application_view_t f{}; return ZY_ROUTE_unload_app_view(&f);),
    ZY_HOSTILE(ZY_ROUTE_set_current_app_view, "a foreign record", Want::NonZero, ROUTE_application_view_t f{}; return ZY_ROUTE_set_current_app_view(&f);),
    ZY_HOSTILE(ZY_ROUTE_ask_current_app_view, "no view current", Want::Zero, return ZY_ROUTE_ask_current_app_view() != nullptr;),
    ZY_ROUTE_APP_VIEW_TEXT_ROW(ZY_ROUTE_ask_app_view_name),
    ZY_ROUTE_APP_VIEW_TEXT_ROW(ZY_ROUTE_ask_app_view_desc),
    ZY_ROUTE_APP_VIEW_TEXT_ROW(ZY_ROUTE_ask_app_view_filename),
    ZY_ROUTE_APP_VIEW_INT_ROW(ZY_ROUTE_ask_app_view_curves),
    ZY_ROUTE_APP_VIEW_INT_ROW(ZY_ROUTE_ask_app_view_corners),
    ZY_ROUTE_APP_VIEW_INT_ROW(ZY_ROUTE_ask_app_view_def_style),
    ZY_ROUTE_APP_VIEW_PAIR_ROW(ZY_ROUTE_ask_app_view_ext_plib),
    ZY_ROUTE_APP_VIEW_PAIR_ROW(ZY_ROUTE_ask_app_view_def_stock),
    ZY_ROUTE_APP_VIEW_CHARX_ROW(ZY_ROUTE_ask_app_view_req_charx),
    ZY_ROUTE_APP_VIEW_CHARX_ROW(ZY_ROUTE_ask_app_view_opt_charx),
    ZY_ROUTE_APP_VIEW_CHARX_ROW(ZY_ROUTE_ask_app_view_fab_charx),
    ZY_HOSTILE(ZY_ROUTE_ask_app_view_plib_view, "null out", Want::NonZero, return ZY_ROUTE_ask_app_view_plib_view(nullptr, nullptr);),
    ZY_HOSTILE(ZY_ROUTE_ask_app_view_plib_type, "null out", Want::NonZero, return ZY_ROUTE_ask_app_view_plib_type(nullptr, nullptr);),
    ZY_HOSTILE(ZY_ROUTE_ask_app_view_sys_ints, "obsolete", Want::NonZero, int n = 0; int* v = nullptr; return ZY_ROUTE_ask_app_view_sys_ints(nullptr, &n, &v);),
    // Route parts, placement and the part library.
    ZY_HOSTILE(ZY_ROUTE_load_part_by_name, "null and bad names, null out", Want::NonZero, zy_tag_t t = NULL_TAG;
               return all_nonzero({ZY_ROUTE_load_part_by_name(nullptr, nullptr, &t), ZY_ROUTE_load_part_by_name(const_cast<char*>(long_string()), nullptr, &t),
                                   ZY_ROUTE_load_part_by_name(const_cast<char*>("ELBOW"), nullptr, nullptr)});),
    ZY_HOSTILE(ZY_ROUTE_load_part_by_charx, "bad records, null out", Want::NonZero, zy_tag_t t = NULL_TAG;
               return Route::bad_records([&](int n, ZY_EPLIB_charx_t* c) { return ZY_ROUTE_load_part_by_charx(n, c, &t); }) &
                      (ZY_ROUTE_load_part_by_charx(0, nullptr, nullptr) != 0);),
    ZY_HOSTILE(ZY_ROUTE_set_part_in_stock, "bad tags", Want::NonZero, return each_bad_tag(ZY_ROUTE_set_part_in_stock);),
    ZY_HOSTILE(ZY_ROUTE_is_part_occ_route_part, "bad tags", Want::Zero,
               int any = 0; for (tag_t t : bad_tags()) any |= ZY_ROUTE_is_part_occ_route_part(t) ? 1 : 0; return any;),
    ZY_HOSTILE(ZY_ROUTE_solve_places, "bad tags, null out", Want::NonZero, TempDir d; Route r(d); ROUTE_place_solution_t** s = nullptr;
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_solve_places(t, r.port, &r.n, &s); }) &
                      each_bad_tag([&](tag_t t) { return ZY_ROUTE_solve_places(r.part, t, &r.n, &s); }) &
                      null_each(ZY_ROUTE_solve_places, r.part, r.port, &r.n, &s);),
    ZY_HOSTILE(ZY_ROUTE_ask_places_transform, "null arrays", Want::NonZero, double t[4][4] = {}; double o[3], m[6];
               return null_each(ZY_ROUTE_ask_places_transform, t, o, m);),
    ZY_HOSTILE(ZY_ROUTE_free_places, "foreign records, negative count", Want::NonZero, ROUTE_place_solution_t f{};
               ROUTE_place_solution_t* a[] = {&f}; return all_nonzero({ZY_ROUTE_free_places(1, a), ZY_ROUTE_free_places(-1, a)});),
    ZY_HOSTILE(ZY_ROUTE_ask_built_in_paths, "bad tags, null out", Want::NonZero, int n = 0; zy_tag_t* p = nullptr; char** names = nullptr;
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_ask_built_in_paths(t, &n, &p, &names); }) &
                      null_each(ZY_ROUTE_ask_built_in_paths, NULL_TAG, &n, &p, &names);),
    ZY_HOSTILE(ZY_ROUTE_create_built_in_path, "bad counts and objects, null out", Want::NonZero, TempDir d; Route r(d); zy_tag_t dead = deleted_tag();
               zy_tag_t foreign = kUnknownTag;
               return all_nonzero({ZY_ROUTE_create_built_in_path(NULL_TAG, -1, &r.seg, "p", &r.out), ZY_ROUTE_create_built_in_path(NULL_TAG, 2, nullptr, "p", &r.out),
                                   ZY_ROUTE_create_built_in_path(NULL_TAG, 1, &dead, "p", &r.out), ZY_ROUTE_create_built_in_path(NULL_TAG, 1, &foreign, "p", &r.out),
                                   ZY_ROUTE_create_built_in_path(kUnknownTag, 1, &r.seg, "p", &r.out), ZY_ROUTE_create_built_in_path(NULL_TAG, 1, &r.seg, "p", nullptr)});),
    ZY_HOSTILE(ZY_ROUTE_ask_built_in_path_objs, "bad tags, null out", Want::NonZero,
               return each_bad_tag([&](tag_t t) { int n = 0; zy_tag_t* a = nullptr; return ZY_ROUTE_ask_built_in_path_objs(t, &n, &a); }) &
                      [&] { int n = 0; zy_tag_t* a = nullptr; return null_each(ZY_ROUTE_ask_built_in_path_objs, kUnknownTag, &n, &a); }();),
    ZY_HOSTILE(ZY_ROUTE_set_built_in_path_objs, "bad tags and counts", Want::NonZero, zy_tag_t one = kUnknownTag;
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_set_built_in_path_objs(t, 0, nullptr); }) &
                      all_nonzero({ZY_ROUTE_set_built_in_path_objs(kUnknownTag, -1, &one), ZY_ROUTE_set_built_in_path_objs(kUnknownTag, 3, nullptr)});),
    ZY_HOSTILE(ZY_ROUTE_set_part_search_path, "a list that does not exist", Want::NonZero, return ZY_ROUTE_set_part_search_path(0x7fffffu);),
    ZY_HOSTILE(ZY_ROUTE_ask_part_search_path, "null out", Want::NonZero, return ZY_ROUTE_ask_part_search_path(nullptr);),
    ZY_HOSTILE(ZY_ROUTE_find_part_in_path, "bad names, null out", Want::NonZero, char* p = nullptr;
               return all_nonzero({ZY_ROUTE_find_part_in_path(nullptr, &p), ZY_ROUTE_find_part_in_path("../x.prt", &p), ZY_ROUTE_find_part_in_path("a/b", &p),
                                   ZY_ROUTE_find_part_in_path(long_string(), &p), ZY_ROUTE_find_part_in_path("x.prt", nullptr)});),
    ZY_HOSTILE(ZY_ROUTE_match_charx_in_plib, "bad libraries and records, null out", Want::NonZero, int n = 0; ZY_EPLIB_part_lib_part_t* m = nullptr;
               return Route::bad_records([&](int c, ZY_EPLIB_charx_t* r) { return ZY_ROUTE_match_charx_in_plib(nullptr, c, r, &n, &m); }) &
                      all_nonzero({ZY_ROUTE_match_charx_in_plib("../p.xml", 0, nullptr, &n, &m), ZY_ROUTE_match_charx_in_plib(long_string(), 0, nullptr, &n, &m),
                                   ZY_ROUTE_match_charx_in_plib(nullptr, 0, nullptr, nullptr, &m), ZY_ROUTE_match_charx_in_plib(nullptr, 0, nullptr, &n, nullptr)});),
    ZY_HOSTILE(ZY_ROUTE_free_match_results, "negative count", Want::NonZero, ZY_EPLIB_part_lib_part_t p{}; return ZY_ROUTE_free_match_results(-1, &p);),
    // The routing layer's design-rule checks.
    ZY_HOSTILE(ZY_ROUTE_check_design_rules, "bad options, counts and tags, null out", Want::NonZero, int n = 0; zy_tag_t* v = nullptr;
               zy_tag_t dead = deleted_tag();
               return all_nonzero({ZY_ROUTE_check_design_rules(7, 0, 0, nullptr, &n, &v), ZY_ROUTE_check_design_rules(0, -1, 0, nullptr, &n, &v),
                                   ZY_ROUTE_check_design_rules(0, 0, -3, nullptr, &n, &v), ZY_ROUTE_check_design_rules(0, 0, 2, nullptr, &n, &v),
                                   ZY_ROUTE_check_design_rules(0, 0, 1, &dead, &n, &v), ZY_ROUTE_check_design_rules(0, 0, 0, nullptr, nullptr, &v)});),
    ZY_HOSTILE(ZY_ROUTE_create_design_rule_vio, "outside a check, null out", Want::NonZero, zy_tag_t v = NULL_TAG;
               return all_nonzero({ZY_ROUTE_create_design_rule_vio(kUnknownTag, nullptr, nullptr, -1, nullptr, &v),
                                   ZY_ROUTE_create_design_rule_vio(NULL_TAG, nullptr, nullptr, 0, nullptr, nullptr)});),
    ZY_HOSTILE(ZY_ROUTE_check_min_bend_radius, "bad tags and data", Want::NonZero, ZY_ROUTE_design_rule_data_t bad = {kUnknownTag, -1, nullptr};
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_check_min_bend_radius(t, nullptr, nullptr); }) &
                      (ZY_ROUTE_check_min_bend_radius(NULL_TAG, nullptr, &bad) != 0);),
    ZY_HOSTILE(ZY_ROUTE_check_min_str_length, "bad tags and data", Want::NonZero, ZY_ROUTE_design_rule_data_t bad = {NULL_TAG, 2, nullptr};
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_check_min_str_length(t, long_string(), nullptr); }) &
                      (ZY_ROUTE_check_min_str_length(NULL_TAG, nullptr, &bad) != 0);),
    // Routing user preferences and the Tcl translator.
    ZY_HOSTILE(ZY_ROUTE_ask_user_preferences, "bad records and counts", Want::NonZero, ZY_ROUTE_user_preference_t p{};
               p.type = 9; p.name = "Routing_Default_Level"; ZY_ROUTE_user_preference_t q{}; q.type = 2; q.name = nullptr;
               return all_nonzero({ZY_ROUTE_ask_user_preferences(1, &p), ZY_ROUTE_ask_user_preferences(1, &q),
                                   ZY_ROUTE_ask_user_preferences(-1, &p), ZY_ROUTE_ask_user_preferences(2, nullptr)});),
    ZY_HOSTILE(ZY_ROUTE_set_user_preferences, "bad records and counts", Want::NonZero, ZY_ROUTE_user_preference_t p{};
               p.type = 0; p.name = "Routing_Default_Level"; ZY_ROUTE_user_preference_t q{}; q.type = 1; q.name = "Routing_Part_Search_Folders"; q.count = 3;
               ZY_ROUTE_user_preference_t r{}; r.type = 4; r.name = "Routing_Bend_Radius_Factor"; r.value.double_value = std::nan("");
               return all_nonzero({ZY_ROUTE_set_user_preferences(1, &p), ZY_ROUTE_set_user_preferences(1, &q), ZY_ROUTE_set_user_preferences(1, &r),
                                   ZY_ROUTE_set_user_preferences(-1, &p), ZY_ROUTE_set_user_preferences(2, nullptr)});),
    ZY_HOSTILE(ZY_ROUTE_free_user_prefs_data, "unknown types and counts", Want::NonZero, ZY_ROUTE_user_preference_t p{}; p.type = 7;
               return all_nonzero({ZY_ROUTE_free_user_prefs_data(1, &p), ZY_ROUTE_free_user_prefs_data(-1, &p), ZY_ROUTE_free_user_prefs_data(1, nullptr)});),
    ZY_HOSTILE(ZY_ROUTE_extend_translator, "null and empty names, null procedure", Want::NonZero,
               auto proc = [](void*, struct Tcl_Interp*, int, char**) { return 0; };
               return all_nonzero({ZY_ROUTE_extend_translator(nullptr, proc, nullptr), ZY_ROUTE_extend_translator(const_cast<char*>(""), proc, nullptr),
                                   ZY_ROUTE_extend_translator(const_cast<char*>("x"), nullptr, nullptr), ZY_ROUTE_extend_translator(const_cast<char*>("set"), proc, nullptr)});),
    // Routing utilities and levels.
    ZY_HOSTILE(ZY_ROUTE_ask_part_part_type, "bad tags, null out", Want::NonZero, int t = 0;
               return each_bad_tag([&](tag_t p) { return ZY_ROUTE_ask_part_part_type(p, &t); }) & (ZY_ROUTE_ask_part_part_type(kUnknownTag, nullptr) != 0);),
    ZY_HOSTILE(ZY_ROUTE_is_part_fabrication, "bad tags, null out", Want::NonZero, bool b = false;
               return each_bad_tag([&](tag_t p) { return ZY_ROUTE_is_part_fabrication(p, &b); }) & (ZY_ROUTE_is_part_fabrication(kUnknownTag, nullptr) != 0);),
    ZY_HOSTILE(ZY_ROUTE_ask_part_num_rcps, "bad tags", Want::NonZero, int n = 0;
               return each_bad_tag([&](tag_t p) { return ZY_ROUTE_ask_part_num_rcps(p, &n); });),
    ZY_HOSTILE(ZY_ROUTE_ask_part_rcps, "bad tags, null out", Want::NonZero, int n = 0; zy_tag_t* a = nullptr;
               return each_bad_tag([&](tag_t p) { return ZY_ROUTE_ask_part_rcps(p, &n, &a); }) & null_each(ZY_ROUTE_ask_part_rcps, kUnknownTag, &n, &a);),
    ZY_HOSTILE(ZY_ROUTE_ask_part_num_segs, "bad tags", Want::NonZero, int n = 0;
               return each_bad_tag([&](tag_t p) { return ZY_ROUTE_ask_part_num_segs(p, &n); });),
    ZY_HOSTILE(ZY_ROUTE_ask_part_segs, "bad tags, null out", Want::NonZero, int n = 0; zy_tag_t* a = nullptr;
               return each_bad_tag([&](tag_t p) { return ZY_ROUTE_ask_part_segs(p, &n, &a); }) & null_each(ZY_ROUTE_ask_part_segs, kUnknownTag, &n, &a);),
    ZY_HOSTILE(ZY_ROUTE_ask_part_duplicate_rcps, "bad tags and tolerances, null out", Want::NonZero, TempDir d; bool f = false; int n = 0;
               ZY_ROUTE_tag_list_t** l = nullptr;
               return each_bad_tag([&](tag_t p) { return ZY_ROUTE_ask_part_duplicate_rcps(p, 1, &f, &n, &l); }) &
                      all_nonzero({ZY_ROUTE_ask_part_duplicate_rcps(d.part(), std::nan(""), &f, &n, &l), ZY_ROUTE_ask_part_duplicate_rcps(d.part(), HUGE_VAL, &f, &n, &l)}) &
                      null_each(ZY_ROUTE_ask_part_duplicate_rcps, d.part(), 1.0, &f, &n, &l);),
    ZY_HOSTILE(ZY_ROUTE_ask_part_duplicate_segs, "bad tags and tolerances, null out", Want::NonZero, TempDir d; bool f = false; int n = 0;
               ZY_ROUTE_tag_list_t** l = nullptr;
               return each_bad_tag([&](tag_t p) { return ZY_ROUTE_ask_part_duplicate_segs(p, 1, &f, &n, &l); }) &
                      all_nonzero({ZY_ROUTE_ask_part_duplicate_segs(d.part(), std::nan(""), &f, &n, &l), ZY_ROUTE_ask_part_duplicate_segs(d.part(), -HUGE_VAL, &f, &n, &l)}) &
                      null_each(ZY_ROUTE_ask_part_duplicate_segs, d.part(), 1.0, &f, &n, &l);),
    ZY_HOSTILE(ZY_ROUTE_free_array_of_tag_lists, "foreign lists, negative count", Want::NonZero, ZY_ROUTE_tag_list_t f{};
               ZY_ROUTE_tag_list_t* a[] = {&f}; return all_nonzero({ZY_ROUTE_free_array_of_tag_lists(1, a), ZY_ROUTE_free_array_of_tag_lists(-1, a)});),
    ZY_HOSTILE(ZY_ROUTE_merge_rcps, "bad tags and counts, null out", Want::NonZero, TempDir d; Route r(d); int n = 0; zy_tag_t* a = nullptr;
               zy_tag_t bad[] = {r.a, kUnknownTag};
               return all_nonzero({ZY_ROUTE_merge_rcps(2, bad, NULL_TAG, &n, &a), ZY_ROUTE_merge_rcps(-1, bad, NULL_TAG, &n, &a),
                                   ZY_ROUTE_merge_rcps(2, nullptr, NULL_TAG, &n, &a), ZY_ROUTE_merge_rcps(1, &r.a, r.seg, &n, &a),
                                   ZY_ROUTE_merge_rcps(1, &r.a, NULL_TAG, nullptr, &a)});),
    ZY_HOSTILE(ZY_ROUTE_transform_objects, "bad tags, counts and matrices", Want::NonZero, TempDir d; Route r(d); zy_tag_t* out = nullptr;
               double ok[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}}; double bad[3][4] = {{1, 0, 0, std::nan("")}, {0, 1, 0, 0}, {0, 0, 1, 0}};
               zy_tag_t dead = kUnknownTag;
               return all_nonzero({ZY_ROUTE_transform_objects(&dead, 1, ok, false, &out), ZY_ROUTE_transform_objects(&r.seg, 1, bad, false, &out),
                                   ZY_ROUTE_transform_objects(&r.seg, 1, nullptr, false, &out), ZY_ROUTE_transform_objects(&r.seg, -1, ok, false, &out),
                                   ZY_ROUTE_transform_objects(&r.port, 1, ok, true, &out), ZY_ROUTE_transform_objects(&r.seg, 1, ok, false, nullptr)});),
    ZY_HOSTILE(ZY_ROUTE_ask_length_tolerance, "null out", Want::NonZero, return ZY_ROUTE_ask_length_tolerance(nullptr);),
    ZY_HOSTILE(ZY_ROUTE_set_current_level, "null and over-long names", Want::NonZero,
               return all_nonzero({ZY_ROUTE_set_current_level(nullptr), ZY_ROUTE_set_current_level(long_string()), ZY_ROUTE_set_current_level("")});),
    ZY_HOSTILE(ZY_ROUTE_ask_current_level, "null out", Want::NonZero, return ZY_ROUTE_ask_current_level(nullptr);),
    ZY_HOSTILE(ZY_ROUTE_set_object_level, "bad tags and names", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_set_object_level(t, "L"); }, dead_tags()) &
                      all_nonzero({ZY_ROUTE_set_object_level(r.a, nullptr), ZY_ROUTE_set_object_level(r.a, long_string())});),
    ZY_HOSTILE(ZY_ROUTE_ask_object_level, "bad tags, null out", Want::NonZero, TempDir d; Route r(d); char* l = nullptr;
               return each_bad_tag([&](tag_t t) { char* x = nullptr; int c = ZY_ROUTE_ask_object_level(t, &x); ZY_free(x); return c; }, dead_tags()) &
                      (ZY_ROUTE_ask_object_level(r.a, nullptr) != 0) & (l == nullptr);),
    ZY_HOSTILE(ZY_MODL_ask_sweep, "bad features, null outs", Want::NonZero, TempDir d; Topo t(d); string_list a, b, c; ZY_MODL_sweep_orientation_t o; ZY_MODL_sweep_scaling_t s; int i = 0; double tol[3];
               return each_bad_tag([&](tag_t x) { return ZY_MODL_ask_sweep(x, &a, &b, &c, &o, &s, &i, &i, &i, tol); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body}) &
                      all_nonzero({ZY_MODL_ask_sweep(t.body, nullptr, &b, &c, &o, &s, &i, &i, &i, tol), ZY_MODL_ask_sweep(t.body, &a, &b, &c, nullptr, nullptr, &i, &i, &i, nullptr)});),
    ZY_HOSTILE(ZY_MODL_ask_curve_mesh, "bad features, null outs", Want::NonZero, TempDir d; Topo t(d); string_list a, b, c; int i = 0, s[4]; double tol[3]; zy_tag_t f[4];
               return each_bad_tag([&](tag_t x) { return ZY_MODL_ask_curve_mesh(x, &a, &b, &c, &i, &i, &i, tol, f, s); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body}) &
                      all_nonzero({ZY_MODL_ask_curve_mesh(t.body, nullptr, &b, &c, &i, &i, &i, tol, f, s), ZY_MODL_ask_curve_mesh(t.body, &a, &b, &c, &i, &i, &i, tol, nullptr, nullptr)});),
    ZY_HOSTILE(ZY_MODL_ask_curve_mesh1, "bad features, null outs", Want::NonZero, TempDir d; Topo t(d); string_list a, b, c; int i = 0, s[4]; double tol[3]; zy_tag_t f[4];
               return each_bad_tag([&](tag_t x) { return ZY_MODL_ask_curve_mesh1(x, &a, &b, &c, &i, &i, &i, tol, f, s); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body}) &
                      all_nonzero({ZY_MODL_ask_curve_mesh1(t.body, nullptr, &b, &c, &i, &i, &i, tol, f, s), ZY_MODL_ask_curve_mesh1(t.body, &a, &b, &c, &i, &i, &i, nullptr, f, s)});),
    ZY_HOSTILE(ZY_MODL_ask_thru_curves, "bad features, null outs", Want::NonZero, TempDir d; Topo t(d); string_list a, b; int i = 0, s[2]; double v[6], tol[3]; zy_tag_t f[2];
               return each_bad_tag([&](tag_t x) { return ZY_MODL_ask_thru_curves(x, &a, &b, &i, &i, v, &i, &i, &i, tol, f, s); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body}) &
                      all_nonzero({ZY_MODL_ask_thru_curves(t.body, nullptr, &b, &i, &i, v, &i, &i, &i, tol, f, s), ZY_MODL_ask_thru_curves(t.body, &a, &b, &i, &i, nullptr, &i, &i, &i, tol, f, nullptr)});),
    ZY_HOSTILE(ZY_MODL_ask_thru_curves1, "bad features, null outs", Want::NonZero, TempDir d; Topo t(d); string_list a, b; int i = 0, s[2]; double v[6], tol[3]; zy_tag_t f[2];
               return each_bad_tag([&](tag_t x) { return ZY_MODL_ask_thru_curves1(x, &a, &b, &i, &i, v, &i, &i, &i, tol, f, s); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body}) &
                      all_nonzero({ZY_MODL_ask_thru_curves1(t.body, &a, nullptr, &i, &i, v, &i, &i, &i, tol, f, s), ZY_MODL_ask_thru_curves1(t.body, &a, &b, &i, &i, v, &i, &i, &i, tol, nullptr, s)});),
    ZY_HOSTILE(ZY_MODL_ask_ruled, "bad features, null outs", Want::NonZero, TempDir d; Topo t(d); string_list a, b; int i = 0; double v[6], tol[3];
               return each_bad_tag([&](tag_t x) { return ZY_MODL_ask_ruled(x, &a, &b, &i, v, &i, tol); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body}) &
                      all_nonzero({ZY_MODL_ask_ruled(t.body, nullptr, &b, &i, v, &i, tol), ZY_MODL_ask_ruled(t.body, &a, &b, &i, v, &i, nullptr)});),
    ZY_HOSTILE(ZY_MODL_ask_ruled1, "bad features, null outs", Want::NonZero, TempDir d; Topo t(d); string_list a, b; int i = 0; double v[6], tol[3];
               return each_bad_tag([&](tag_t x) { return ZY_MODL_ask_ruled1(x, &a, &b, &i, v, &i, tol); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body}) &
                      all_nonzero({ZY_MODL_ask_ruled1(t.body, &a, nullptr, &i, v, &i, tol), ZY_MODL_ask_ruled1(t.body, &a, &b, nullptr, v, &i, tol)});),
    ZY_HOSTILE(ZY_MODL_ask_bplane, "bad features, null outs", Want::NonZero, TempDir d; Topo t(d); string_list a; double tol[2];
               return each_bad_tag([&](tag_t x) { return ZY_MODL_ask_bplane(x, &a, tol); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body}) &
                      all_nonzero({ZY_MODL_ask_bplane(t.body, nullptr, tol), ZY_MODL_ask_bplane(t.body, &a, nullptr)});),
    ZY_HOSTILE(ZY_MODL_ask_thicken_sheet_parms, "bad features, null outs", Want::NonZero, TempDir d; Topo t(d); zy_tag_t s = 0; char *x1 = nullptr, *x2 = nullptr;
               return each_bad_tag([&](tag_t x) { return ZY_MODL_ask_thicken_sheet_parms(x, &s, &x1, &x2); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body}) &
                      all_nonzero({ZY_MODL_ask_thicken_sheet_parms(t.body, nullptr, &x1, &x2), ZY_MODL_ask_thicken_sheet_parms(t.body, &s, nullptr, nullptr)}) & (x1 == nullptr);),
    ZY_HOSTILE(ZY_MODL_ask_subdiv_face_parms, "bad features, null outs", Want::NonZero, TempDir d; Topo t(d); zy_tag_t f = 0, *c = nullptr; int n = 0, k = 0; double v[3];
               return each_bad_tag([&](tag_t x) { return ZY_MODL_ask_subdiv_face_parms(x, &f, &c, &n, &k, v); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body}) &
                      all_nonzero({ZY_MODL_ask_subdiv_face_parms(t.body, nullptr, &c, &n, &k, v), ZY_MODL_ask_subdiv_face_parms(t.body, &f, nullptr, &n, &k, nullptr)}) & (c == nullptr);),
    ZY_HOSTILE(ZY_ROUTE_ask_port_clock_increment, "bad tags, null out", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_ask_port_clock_increment(t, &r.s); }) & all_nonzero({ZY_ROUTE_ask_port_clock_increment(r.port, nullptr)});),
    ZY_HOSTILE(ZY_ROUTE_ask_port_engagement, "bad tags, null out", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_ask_port_engagement(t, &r.s); }) & all_nonzero({ZY_ROUTE_ask_port_engagement(r.port, nullptr)});),
    ZY_HOSTILE(ZY_ROUTE_ask_port_extension, "bad tags, null out", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_ask_port_extension(t, &r.s); }) & all_nonzero({ZY_ROUTE_ask_port_extension(r.port, nullptr)});),
    ZY_HOSTILE(ZY_ROUTE_ask_port_back_extension, "bad tags, null out", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_ask_port_back_extension(t, &r.s); }) & all_nonzero({ZY_ROUTE_ask_port_back_extension(r.port, nullptr)});),
    ZY_HOSTILE(ZY_ROUTE_ask_port_position, "bad tags, null out", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_ask_port_position(t, r.v); }, dead_tags()) & all_nonzero({ZY_ROUTE_ask_port_position(r.port, nullptr)});),
    ZY_HOSTILE(ZY_ROUTE_ask_port_align_vector, "bad tags, null out", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_ask_port_align_vector(t, r.v); }, dead_tags()) & all_nonzero({ZY_ROUTE_ask_port_align_vector(r.port, nullptr)});),
    ZY_HOSTILE(ZY_ROUTE_ask_port_rotate_vector, "bad tags, null out", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_ask_port_rotate_vector(t, r.v); }, dead_tags()) & all_nonzero({ZY_ROUTE_ask_port_rotate_vector(r.port, nullptr)});),
    ZY_HOSTILE(ZY_ROUTE_ask_port_engaged_pos, "bad tags, null out", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_ask_port_engaged_pos(t, r.v); }, dead_tags()) & all_nonzero({ZY_ROUTE_ask_port_engaged_pos(r.port, nullptr)});),
    ZY_HOSTILE(ZY_ROUTE_ask_port_align_flag, "bad tags, null out", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_ask_port_align_flag(t, &r.yes); }, dead_tags()) & all_nonzero({ZY_ROUTE_ask_port_align_flag(r.port, nullptr)});),
    ZY_HOSTILE(ZY_ROUTE_ask_port_rotate_flag, "bad tags, null out", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_ask_port_rotate_flag(t, &r.yes); }, dead_tags()) & all_nonzero({ZY_ROUTE_ask_port_rotate_flag(r.port, nullptr)});),
    ZY_HOSTILE(ZY_ROUTE_ask_port_engage_obj, "bad tags, null out", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_ask_port_engage_obj(t, &r.out); }) & all_nonzero({ZY_ROUTE_ask_port_engage_obj(r.port, nullptr)});),
    ZY_HOSTILE(ZY_ROUTE_ask_port_extension_obj, "bad tags, null out", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_ask_port_extension_obj(t, &r.out); }) & all_nonzero({ZY_ROUTE_ask_port_extension_obj(r.port, nullptr)});),
    ZY_HOSTILE(ZY_ROUTE_ask_port_back_extension_obj, "bad tags, null out", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_ask_port_back_extension_obj(t, &r.out); }) & all_nonzero({ZY_ROUTE_ask_port_back_extension_obj(r.port, nullptr)});),
    ZY_HOSTILE(ZY_ROUTE_ask_port_connection, "bad tags, null out", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_ask_port_connection(t, &r.out); }) & all_nonzero({ZY_ROUTE_ask_port_connection(r.port, nullptr)});),
    ZY_HOSTILE(ZY_ROUTE_ask_port_multiport, "bad tags, null out", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_ask_port_multiport(t, &r.out); }) & all_nonzero({ZY_ROUTE_ask_port_multiport(r.port, nullptr)});),
    ZY_HOSTILE(ZY_ROUTE_ask_terminal_multiport, "bad tags, null out", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_ask_terminal_multiport(t, &r.out); }) & all_nonzero({ZY_ROUTE_ask_terminal_multiport(r.port, nullptr)});),
    ZY_HOSTILE(ZY_ROUTE_set_port_clock_increment, "bad tags, NaN and infinity", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_set_port_clock_increment(t, 1.0); }) & all_nonzero({ZY_ROUTE_set_port_clock_increment(r.port, NAN), ZY_ROUTE_set_port_clock_increment(r.port, INFINITY)});),
    ZY_HOSTILE(ZY_ROUTE_set_port_engagement, "bad tags, NaN and infinity", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_set_port_engagement(t, 1.0); }) & all_nonzero({ZY_ROUTE_set_port_engagement(r.port, NAN), ZY_ROUTE_set_port_engagement(r.port, INFINITY)});),
    ZY_HOSTILE(ZY_ROUTE_set_port_extension, "bad tags, NaN and infinity", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_set_port_extension(t, 1.0); }) & all_nonzero({ZY_ROUTE_set_port_extension(r.port, NAN), ZY_ROUTE_set_port_extension(r.port, INFINITY)});),
    ZY_HOSTILE(ZY_ROUTE_set_port_back_extension, "bad tags, NaN and infinity", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_set_port_back_extension(t, 1.0); }) & all_nonzero({ZY_ROUTE_set_port_back_extension(r.port, NAN), ZY_ROUTE_set_port_back_extension(r.port, INFINITY)});),
    ZY_HOSTILE(ZY_ROUTE_set_port_extension_obj, "bad tags and non-expressions", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_set_port_extension_obj(t, NULL_TAG); }) & each_bad_tag([&](tag_t t) { return ZY_ROUTE_set_port_extension_obj(r.port, t); }, {deleted_tag(), kUnknownTag, r.seg});),
    ZY_HOSTILE(ZY_ROUTE_set_port_back_extension_obj, "bad tags and non-expressions", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_set_port_back_extension_obj(t, NULL_TAG); }) & each_bad_tag([&](tag_t t) { return ZY_ROUTE_set_port_back_extension_obj(r.port, t); }, {deleted_tag(), kUnknownTag, r.seg});),
    ZY_HOSTILE(ZY_ROUTE_set_port_engagement_obj, "bad tags", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_set_port_engagement_obj(t, NULL_TAG); }) & each_bad_tag([&](tag_t t) { return ZY_ROUTE_set_port_engagement_obj(r.port, t); }, {deleted_tag(), kUnknownTag});),
    ZY_HOSTILE(ZY_ROUTE_set_port_rot_by_point, "bad tags, null, NaN and on-axis points", Want::NonZero, TempDir d; Route r(d);
               const double on_axis[3] = {5, 0, 0}, nan[3] = {NAN, 0, 0}, off[3] = {1, 1, 0};
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_set_port_rot_by_point(off, t); }) & all_nonzero({ZY_ROUTE_set_port_rot_by_point(nullptr, r.port), ZY_ROUTE_set_port_rot_by_point(nan, r.port), ZY_ROUTE_set_port_rot_by_point(on_axis, r.port)});),
    ZY_HOSTILE(ZY_ROUTE_create_multiport_from_position, "bad positions, vectors and null out", Want::NonZero, TempDir d; Route r(d);
               const double x[3] = {1, 0, 0}, zero[3] = {0, 0, 0}, nan[3] = {NAN, 0, 0};
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_create_multiport_from_position(t, x, true, x, false, "M", &r.out); }) & all_nonzero({ZY_ROUTE_create_multiport_from_position(r.a, zero, true, x, false, "M", &r.out), ZY_ROUTE_create_multiport_from_position(r.a, x, true, nan, true, "M", &r.out), ZY_ROUTE_create_multiport_from_position(r.a, nullptr, true, x, false, "M", &r.out), ZY_ROUTE_create_multiport_from_position(r.a, x, true, x, false, "M", nullptr)});),
    ZY_HOSTILE(ZY_ROUTE_ask_multiport_strings, "bad tags, plain ports, null outs", Want::NonZero, TempDir d; Route r(d);
               char** s = nullptr;
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_ask_multiport_strings(t, &r.n, &s); }, {NULL_TAG, deleted_tag(), foreign_tag(), kUnknownTag, r.port}) & null_each(ZY_ROUTE_ask_multiport_strings, r.port, &r.n, &s);),
    ZY_HOSTILE(ZY_ROUTE_ask_multiport_tags, "bad tags, plain ports, null outs", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_ask_multiport_tags(t, &r.n, &r.list); }, {NULL_TAG, deleted_tag(), foreign_tag(), kUnknownTag, r.port}) & null_each(ZY_ROUTE_ask_multiport_tags, r.port, &r.n, &r.list);),
    ZY_HOSTILE(ZY_ROUTE_ask_multiport_terminals, "bad tags, null outs", Want::NonZero, TempDir d; Route r(d);
               int k = 0; char** s = nullptr;
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_ask_multiport_terminals(t, &r.n, &r.list, &k, &s); }) & null_each(ZY_ROUTE_ask_multiport_terminals, r.port, &r.n, &r.list, &k, &s);),
    ZY_HOSTILE(ZY_ROUTE_ask_multiport_termname, "bad tags, non-terminals, null out", Want::NonZero, TempDir d; Route r(d);
               char* s = nullptr;
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_ask_multiport_termname(t, &s); }, {NULL_TAG, deleted_tag(), foreign_tag(), kUnknownTag, r.port}) & all_nonzero({ZY_ROUTE_ask_multiport_termname(r.port, nullptr)});),
    ZY_HOSTILE(ZY_ROUTE_ask_terminal_port_uid, "bad tags, non-terminals, null out", Want::NonZero, TempDir d; Route r(d);
               char* s = nullptr;
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_ask_terminal_port_uid(t, &s); }, {NULL_TAG, deleted_tag(), foreign_tag(), kUnknownTag, r.port}) & all_nonzero({ZY_ROUTE_ask_terminal_port_uid(r.port, nullptr)});),
    ZY_HOSTILE(ZY_ROUTE_ask_port_terminal_ports, "bad tags, null outs", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_ask_port_terminal_ports(t, &r.n, &r.list); }) & null_each(ZY_ROUTE_ask_port_terminal_ports, r.port, &r.n, &r.list);),
    ZY_HOSTILE(ZY_ROUTE_add_terminal_ports, "bad multiports, ports and counts", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_add_terminal_ports(t, 1, &r.port); }, {NULL_TAG, deleted_tag(), foreign_tag(), kUnknownTag, r.port}) & all_nonzero({ZY_ROUTE_add_terminal_ports(r.port, -1, &r.port), ZY_ROUTE_add_terminal_ports(r.port, 1, nullptr)});),
    ZY_HOSTILE(ZY_ROUTE_remove_terminal_ports, "bad multiports, ports and counts", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_remove_terminal_ports(t, 1, &r.port); }, {NULL_TAG, deleted_tag(), foreign_tag(), kUnknownTag, r.port}) & all_nonzero({ZY_ROUTE_remove_terminal_ports(r.port, -1, &r.port), ZY_ROUTE_remove_terminal_ports(r.port, 1, nullptr)});),
    ZY_HOSTILE(ZY_ROUTE_add_virtual_ports, "bad multiports, names and counts", Want::NonZero, TempDir d; Route r(d);
               const char* names[2] = {"A", nullptr};
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_add_virtual_ports(t, 1, names); }, {NULL_TAG, deleted_tag(), foreign_tag(), kUnknownTag, r.port}) & all_nonzero({ZY_ROUTE_add_virtual_ports(r.port, 2, names), ZY_ROUTE_add_virtual_ports(r.port, -1, names), ZY_ROUTE_add_virtual_ports(r.port, 1, nullptr)});),
    ZY_HOSTILE(ZY_ROUTE_remove_virtual_ports, "bad multiports, names and counts", Want::NonZero, TempDir d; Route r(d);
               const char* names[2] = {"A", nullptr};
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_remove_virtual_ports(t, 1, names); }, {NULL_TAG, deleted_tag(), foreign_tag(), kUnknownTag, r.port}) & all_nonzero({ZY_ROUTE_remove_virtual_ports(r.port, 2, names), ZY_ROUTE_remove_virtual_ports(r.port, -1, names), ZY_ROUTE_remove_virtual_ports(r.port, 1, nullptr)});),
    ZY_HOSTILE(ZY_ROUTE_ask_rcp_at_term_port, "bad tags, null outs", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_ask_rcp_at_term_port(t, &r.out, &r.yes); }) & null_each(ZY_ROUTE_ask_rcp_at_term_port, r.port, &r.out, &r.yes);),
    ZY_HOSTILE(ZY_ROUTE_is_port_multi, "bad tags give false", Want::NonZero, TempDir d; Route r(d);
               (void)r; return each_bad_tag_false(ZY_ROUTE_is_port_multi);),
    ZY_HOSTILE(ZY_ROUTE_is_port_terminal, "bad tags give false", Want::NonZero, TempDir d; Route r(d);
               (void)r; return each_bad_tag_false(ZY_ROUTE_is_port_terminal);),
    ZY_HOSTILE(ZY_ROUTE_find_terminal_port, "bad tags, names and null out give false", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag_false([&](tag_t t) { return ZY_ROUTE_find_terminal_port(t, "A", &r.out); }) & (ZY_ROUTE_find_terminal_port(r.port, nullptr, &r.out) ? 0 : 1) & (ZY_ROUTE_find_terminal_port(r.port, "A", nullptr) ? 0 : 1);),
    ZY_HOSTILE(ZY_ROUTE_connect_port, "bad tags, no partner, null out", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_connect_port(t, &r.out); }) & all_nonzero({ZY_ROUTE_connect_port(r.port, &r.out), ZY_ROUTE_connect_port(r.port, nullptr)});),
    ZY_HOSTILE(ZY_ROUTE_disconnect_port, "bad tags", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_disconnect_port(t); });),
    ZY_HOSTILE(ZY_ROUTE_ask_connection_ports, "bad tags, null array", Want::NonZero, TempDir d; Route r(d);
               zy_tag_t p[ZY_ROUTE_CONNECTION_PORTS];
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_ask_connection_ports(t, p); }, {NULL_TAG, deleted_tag(), foreign_tag(), kUnknownTag, r.port}) & all_nonzero({ZY_ROUTE_ask_connection_ports(r.port, nullptr)});),
    ZY_HOSTILE(ZY_ROUTE_ask_port_connected_port, "bad tags, null outs", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_ask_port_connected_port(t, &r.out, &r.yes); }) & null_each(ZY_ROUTE_ask_port_connected_port, r.port, &r.out, &r.yes);),
    ZY_HOSTILE(ZY_ROUTE_create_port_lock, "bad tags, no lock", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_create_port_lock(t, true); });),
    ZY_HOSTILE(ZY_ROUTE_set_port_lock_rotation_flag, "bad tags, no lock", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_set_port_lock_rotation_flag(t, true); }) & all_nonzero({ZY_ROUTE_set_port_lock_rotation_flag(r.port, true)});),
    ZY_HOSTILE(ZY_ROUTE_delete_port_lock, "bad tags, no lock", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_delete_port_lock(t); }) & all_nonzero({ZY_ROUTE_delete_port_lock(r.port)});),
    ZY_HOSTILE(ZY_ROUTE_ask_port_lock_info, "bad tags, null outs", Want::NonZero, TempDir d; Route r(d);
               bool a = false, b = false;
               return each_bad_tag([&](tag_t t) { return ZY_ROUTE_ask_port_lock_info(t, &r.yes, &a, &b); }) & null_each(ZY_ROUTE_ask_port_lock_info, r.port, &r.yes, &a, &b);),
    ZY_HOSTILE(ZY_ROUTE_ask_port_conn_port, "bad tags and null out give false", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag_false([&](tag_t t) { return ZY_ROUTE_ask_port_conn_port(t, &r.out); }) & (ZY_ROUTE_ask_port_conn_port(r.port, nullptr) ? 0 : 1);),
    ZY_HOSTILE(ZY_ROUTE_are_ports_connectable, "bad tags give false", Want::NonZero, TempDir d; Route r(d);
               return each_bad_tag_false([&](tag_t t) { return ZY_ROUTE_are_ports_connectable(r.port, t); }) & each_bad_tag_false([&](tag_t t) { return ZY_ROUTE_are_ports_connectable(t, r.port); });),
    ZY_HOSTILE(ZY_ROUTE_ask_port_cut_back_length, "null out", Want::NonZero, TempDir d; Route r(d);
               return all_nonzero({ZY_ROUTE_ask_port_cut_back_length(r.port, nullptr)});),
    ZY_HOSTILE(ZY_PD_create_product_definition, "null record and output", Want::NonZero,
               ZY_PD_product_definition_s d; ZY_PD_init_product_definition(&d); zy_tag_t t = 0;
               return all_nonzero({ZY_PD_create_product_definition(nullptr, &t), ZY_PD_create_product_definition(&d, nullptr),
                                   ZY_PD_create_product_definition(&d, &t)});),
    ZY_HOSTILE(ZY_PD_ask_product_definition_data, "bad tags, null output", Want::NonZero,
               ZY_PD_product_definition_s* d = nullptr;
               return each_bad_tag([&](tag_t x) { return ZY_PD_ask_product_definition_data(x, &d); });),
    ZY_HOSTILE(ZY_PD_set_product_definition_data, "bad tags, null record", Want::NonZero,
               ZY_PD_product_definition_s d; ZY_PD_init_product_definition(&d);
               return each_bad_tag([&](tag_t x) { return ZY_PD_set_product_definition_data(x, &d) | ZY_PD_set_product_definition_data(x, nullptr); });),
    ZY_HOSTILE(ZY_PD_free_product_definition_data, "null and foreign records", Want::NonZero,
               ZY_PD_product_definition_s stack; ZY_PD_product_definition_s* p = &stack;
               return all_nonzero({ZY_PD_free_product_definition_data(nullptr), ZY_PD_free_product_definition_data(&p)});),
    ZY_HOSTILE(ZY_PD_ask_product_definitions, "bad parts, null outputs", Want::NonZero, zy_tag_t* a = nullptr; int n = 0;
               return each_bad_tag([&](tag_t x) { return ZY_PD_ask_product_definitions(x, &a, &n); }) |
                      all_nonzero({ZY_PD_ask_product_definitions(0, nullptr, &n), ZY_PD_ask_product_definitions(0, &a, nullptr)});),
    ZY_HOSTILE(ZY_PD_ask_product_definitions_of_geometry, "bad counts and tags", Want::NonZero, zy_tag_t* a = nullptr; int n = 0;
               zy_tag_t g[1] = {deleted_tag()};
               return all_nonzero({ZY_PD_ask_product_definitions_of_geometry(nullptr, 2, &a, &n),
                                   ZY_PD_ask_product_definitions_of_geometry(g, -1, &a, &n),
                                   ZY_PD_ask_product_definitions_of_geometry(g, INT_MIN, &a, &n),
                                   ZY_PD_ask_product_definitions_of_geometry(g, 1, nullptr, &n)});),
    ZY_HOSTILE(ZY_PD_ask_definition_allowable_geometry, "bad tags", Want::NonZero, int n = 0; char** a = nullptr;
               return each_bad_tag([&](tag_t x) { return ZY_PD_ask_definition_allowable_geometry(x, &n, &a); });),
    ZY_HOSTILE(ZY_PD_is_retained, "bad tags", Want::NonZero, bool b = false;
               return each_bad_tag([&](tag_t x) { return ZY_PD_is_retained(x, &b); });),
    ZY_HOSTILE(ZY_PD_init_product_definition, "null record", Want::NonZero, return ZY_PD_init_product_definition(nullptr);),
    ZY_HOSTILE(ZY_PD_ask_product_attributes, "bad tags, null outputs", Want::NonZero, zy_tag_t* a = nullptr; int n = 0;
               return each_bad_tag([&](tag_t x) { return ZY_PD_ask_product_attributes(x, &a, &n); });),
    ZY_HOSTILE(ZY_PD_ask_product_attribues, "bad tags, null outputs", Want::NonZero, zy_tag_t* a = nullptr; int n = 0;
               return each_bad_tag([&](tag_t x) { return ZY_PD_ask_product_attribues(x, &a, &n); });),
    ZY_HOSTILE(ZY_PD_ask_product_attribute_data, "bad tags", Want::NonZero, ZY_PD_attribute_s a{};
               return each_bad_tag([&](tag_t x) { return ZY_PD_ask_product_attribute_data(x, &a); });),
    ZY_HOSTILE(ZY_PD_ask_product_attribue_data, "bad tags", Want::NonZero, ZY_PD_attribute_s a{};
               return each_bad_tag([&](tag_t x) { return ZY_PD_ask_product_attribue_data(x, &a); });),
    ZY_HOSTILE(ZY_PD_ask_product_attribute_value_data, "bad tags", Want::NonZero, ZY_PD_attribute_value_s a{};
               return each_bad_tag([&](tag_t x) { return ZY_PD_ask_product_attribute_value_data(x, &a); });),
    ZY_HOSTILE(ZY_PD_ask_product_attribue_value_data, "bad tags", Want::NonZero, ZY_PD_attribute_value_s a{};
               return each_bad_tag([&](tag_t x) { return ZY_PD_ask_product_attribue_value_data(x, &a); });),
    ZY_HOSTILE(ZY_PD_ask_product_attribute_data_2, "bad tags", Want::NonZero, ZY_PD_attribute_2_s a{};
               return each_bad_tag([&](tag_t x) { return ZY_PD_ask_product_attribute_data_2(x, &a); });),
    ZY_HOSTILE(ZY_PD_ask_product_attribue_data_2, "bad tags", Want::NonZero, ZY_PD_attribute_2_s a{};
               return each_bad_tag([&](tag_t x) { return ZY_PD_ask_product_attribue_data_2(x, &a); });),
    ZY_HOSTILE(ZY_PD_free_product_attribute_data, "null record", Want::NonZero, return ZY_PD_free_product_attribute_data(nullptr);),
    ZY_HOSTILE(ZY_PD_free_product_attribute_data_2, "null record", Want::NonZero, return ZY_PD_free_product_attribute_data_2(nullptr);),
    ZY_HOSTILE(ZY_PD_free_product_attribute_value_data, "null record", Want::NonZero, return ZY_PD_free_product_attribute_value_data(nullptr);),
    ZY_HOSTILE(ZY_PD_init_attribute, "null record", Want::NonZero, return ZY_PD_init_attribute(nullptr);),
    ZY_HOSTILE(ZY_PD_init_attribute_value, "null record", Want::NonZero, return ZY_PD_init_attribute_value(nullptr);),
    ZY_HOSTILE(ZY_PD_modify_product_attribute, "bad tags (nothing changed)", Want::Zero, ZY_PD_attribute_s a{};
               for (tag_t x : bad_tags()) if (ZY_PD_modify_product_attribute(x, &a) != 0) return 1; return 0;),
    ZY_HOSTILE(ZY_PD_add_business_process_modifier, "bad tags, null class", Want::NonZero,
               return each_bad_tag([&](tag_t x) { return ZY_PD_add_business_process_modifier(x, nullptr) | ZY_PD_add_business_process_modifier(x, "X"); });),
    ZY_HOSTILE(ZY_PD_ask_business_process_modifiers, "bad tags, null outputs", Want::NonZero, zy_tag_t* a = nullptr; int n = 0;
               return each_bad_tag([&](tag_t x) { return ZY_PD_ask_business_process_modifiers(x, &a, &n); });),
    ZY_HOSTILE(ZY_PD_ask_business_process_modifier_data, "bad tags", Want::NonZero, ZY_PD_business_modifier_s a{};
               return each_bad_tag([&](tag_t x) { return ZY_PD_ask_business_process_modifier_data(x, &a); });),
    ZY_HOSTILE(ZY_PD_set_business_process_modifier_data, "bad tags, null texts", Want::NonZero,
               return each_bad_tag([&](tag_t x) { return ZY_PD_set_business_process_modifier_data(x, "N", "T") | ZY_PD_set_business_process_modifier_data(x, nullptr, nullptr); });),
    ZY_HOSTILE(ZY_PD_ask_business_process_modifier_type, "bad tags", Want::NonZero, int t = 0;
               return each_bad_tag([&](tag_t x) { return ZY_PD_ask_business_process_modifier_type(x, &t); });),
    ZY_HOSTILE(ZY_PD_free_business_modifier_data, "null record", Want::NonZero, return ZY_PD_free_business_modifier_data(nullptr);),
    ZY_HOSTILE(ZY_PD_init_business_modifier, "null record", Want::NonZero, return ZY_PD_init_business_modifier(nullptr);),
    ZY_HOSTILE(ZY_DBC_MLD_create, "null handle address", Want::NonZero, return ZY_DBC_MLD_create(nullptr);),
    ZY_HOSTILE(ZY_DBC_MLD_ask_dbc_mld, "unknown parameters, null output", Want::NonZero, int p = 0; void* h = nullptr;
               return all_nonzero({ZY_DBC_MLD_ask_dbc_mld(&p, &h), ZY_DBC_MLD_ask_dbc_mld(nullptr, &h),
                                   ZY_DBC_MLD_ask_dbc_mld(&p, nullptr)});),
    ZY_HOSTILE(ZY_DBC_MLD_exec_command, "made-up handles, bad commands", Want::NonZero, int p = 0;
               return all_nonzero({ZY_DBC_MLD_exec_command(nullptr, "x"), ZY_DBC_MLD_exec_command(&p, "x"),
                                   ZY_DBC_MLD_exec_command(&p, nullptr), ZY_DBC_MLD_exec_command(&p, long_string())});),
    ZY_HOSTILE(ZY_DBC_MLD_ask_sheet, "made-up handles, null output", Want::NonZero, int p = 0, s = 0;
               return all_nonzero({ZY_DBC_MLD_ask_sheet(nullptr, &s), ZY_DBC_MLD_ask_sheet(&p, &s), ZY_DBC_MLD_ask_sheet(&p, nullptr)});),
    ZY_HOSTILE(ZY_DBC_MLD_set_sheet, "made-up handles", Want::NonZero, int p = 0;
               return all_nonzero({ZY_DBC_MLD_set_sheet(nullptr, 1), ZY_DBC_MLD_set_sheet(&p, INT_MIN)});),
    ZY_HOSTILE(ZY_DBC_MLD_set_interp_result, "made-up handles", Want::NonZero, int p = 0;
               return all_nonzero({ZY_DBC_MLD_set_interp_result(nullptr, 1), ZY_DBC_MLD_set_interp_result(&p, -1)});),
    ZY_HOSTILE(ZY_DBC_MLD_delete, "made-up handles", Want::NonZero, int p = 0;
               return all_nonzero({ZY_DBC_MLD_delete(nullptr), ZY_DBC_MLD_delete(&p)});),
    ZY_HOSTILE(ZY_PD_create_instance, "bad tags, null record and output, kind 2", Want::NonZero,
               ZY_PD_instance_s i; ZY_PD_init_instance(&i); zy_tag_t t = 0;
               return each_bad_tag([&](tag_t x) { return ZY_PD_create_instance(x, &i, &t) | ZY_PD_create_instance(x, nullptr, nullptr); });),
    ZY_HOSTILE(ZY_PD_ask_product_definition_from_instance, "bad tags", Want::NonZero, zy_tag_t d = 0;
               return each_bad_tag([&](tag_t x) { return ZY_PD_ask_product_definition_from_instance(x, &d); });),
    ZY_HOSTILE(ZY_PD_ask_product_definitions_instances, "bad tags, null outputs", Want::NonZero, zy_tag_t* a = nullptr; int n = 0;
               return each_bad_tag([&](tag_t x) { return ZY_PD_ask_product_definitions_instances(x, &a, &n) | ZY_PD_ask_product_definitions_instances(x, nullptr, &n); });),
    ZY_HOSTILE(ZY_PD_init_instance, "null record", Want::Any, return ZY_PD_init_instance(nullptr);),
    ZY_HOSTILE(ZY_PD_init_leader, "null record", Want::Any, return ZY_PD_init_leader(nullptr);),
    ZY_HOSTILE(ZY_PD_init_leader_assoc_point, "null record", Want::Any, return ZY_PD_init_leader_assoc_point(nullptr);),
    ZY_HOSTILE(ZY_VEMO_create_linked_body, "bad sources, targets, transforms, null out", Want::NonZero, TempDir d; Topo t(d); zy_tag_t o = 0; tag_t part = d.part();
               return each_bad_tag([&](tag_t x) { return ZY_VEMO_create_linked_body(x, NULL_TAG, part, false, &o); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face}) &
                      each_bad_tag([&](tag_t x) { return ZY_VEMO_create_linked_body(t.body, NULL_TAG, x, false, &o); }, {NULL_TAG, deleted_tag()}) &
                      each_bad_tag([&](tag_t x) { return ZY_VEMO_create_linked_body(t.body, x, part, false, &o); }, {deleted_tag(), foreign_tag(), t.face}) &
                      all_nonzero({ZY_VEMO_create_linked_body(t.body, NULL_TAG, part, true, nullptr)});),
    ZY_HOSTILE(ZY_VEMO_create_linked_face, "bad sources, null out", Want::NonZero, TempDir d; Topo t(d); zy_tag_t o = 0; tag_t part = d.part();
               return each_bad_tag([&](tag_t x) { return ZY_VEMO_create_linked_face(x, NULL_TAG, part, false, &o); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.body, t.edge}) &
                      all_nonzero({ZY_VEMO_create_linked_face(t.face, NULL_TAG, part, false, nullptr)});),
    ZY_HOSTILE(ZY_VEMO_create_linked_region, "bad seeds, negative counts, null arrays, null out", Want::NonZero, TempDir d; Topo t(d); zy_tag_t o = 0; tag_t part = d.part();
               return each_bad_tag([&](tag_t x) { return ZY_VEMO_create_linked_region(1, &x, 0, nullptr, NULL_TAG, part, 0, 0, 0, &o); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.body}) &
                      all_nonzero({ZY_VEMO_create_linked_region(-1, &t.face, 0, nullptr, NULL_TAG, part, 0, 0, 0, &o),
                                   ZY_VEMO_create_linked_region(1, nullptr, 0, nullptr, NULL_TAG, part, 0, 0, 0, &o),
                                   ZY_VEMO_create_linked_region(1, &t.face, -3, &t.face, NULL_TAG, part, 0, 0, 0, &o),
                                   ZY_VEMO_create_linked_region(1, &t.face, 4, nullptr, NULL_TAG, part, 0, 0, 0, &o),
                                   ZY_VEMO_create_linked_region(1, &t.face, 0, nullptr, NULL_TAG, part, 0, 0, 0, nullptr)});),
    ZY_HOSTILE(ZY_VEMO_create_linked_mirror, "bad bodies and planes, null out", Want::NonZero, TempDir d; Topo t(d); zy_tag_t o = 0; tag_t part = d.part();
               return each_bad_tag([&](tag_t x) { return ZY_VEMO_create_linked_mirror(x, 0, t.face, 0, part, false, &o); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face}) &
                      each_bad_tag([&](tag_t x) { return ZY_VEMO_create_linked_mirror(t.body, 0, x, 0, part, false, &o); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.body, t.edge}) &
                      all_nonzero({ZY_VEMO_create_linked_mirror(t.body, 0, t.face, 0, part, false, nullptr)});),
    ZY_HOSTILE(ZY_VEMO_create_linked_route_port, "any source, null out", Want::NonZero, TempDir d; Topo t(d); zy_tag_t o = 0; tag_t part = d.part();
               return each_bad_tag([&](tag_t x) { return ZY_VEMO_create_linked_route_port(x, NULL_TAG, part, &o); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.body}) &
                      all_nonzero({ZY_VEMO_create_linked_route_port(t.body, NULL_TAG, part, nullptr)});),
    ZY_HOSTILE(ZY_VEMO_create_linked_route_segment, "any source, null outs", Want::NonZero, TempDir d; Topo t(d); zy_tag_t o = 0; tag_t part = d.part();
               return each_bad_tag([&](tag_t x) { return ZY_VEMO_create_linked_route_segment(x, NULL_TAG, part, &o, &o); }, {NULL_TAG, deleted_tag(), t.body}) &
                      all_nonzero({ZY_VEMO_create_linked_route_segment(t.body, NULL_TAG, part, nullptr, &o), ZY_VEMO_create_linked_route_segment(t.body, NULL_TAG, part, &o, nullptr)});),
    ZY_HOSTILE(ZY_VEMO_create_linked_curve, "bad sources, null out", Want::NonZero, TempDir d; Topo t(d); zy_tag_t o = 0; tag_t part = d.part();
               return each_bad_tag([&](tag_t x) { return ZY_VEMO_create_linked_curve(x, NULL_TAG, part, false, &o); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.body, t.face}) &
                      all_nonzero({ZY_VEMO_create_linked_curve(t.edge, NULL_TAG, part, false, nullptr)});),
    ZY_HOSTILE(ZY_VEMO_create_linked_string, "bad sources, null out", Want::NonZero, TempDir d; Topo t(d); zy_tag_t o = 0; tag_t part = d.part();
               return each_bad_tag([&](tag_t x) { return ZY_VEMO_create_linked_string(x, NULL_TAG, part, &o); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.body, t.face}) &
                      all_nonzero({ZY_VEMO_create_linked_string(t.edge, NULL_TAG, part, nullptr)});),
    ZY_HOSTILE(ZY_VEMO_create_linked_datum, "bad sources, null out", Want::NonZero, TempDir d; Topo t(d); zy_tag_t o = 0; tag_t part = d.part();
               return each_bad_tag([&](tag_t x) { return ZY_VEMO_create_linked_datum(x, NULL_TAG, part, &o); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.body, t.face, t.edge}) &
                      all_nonzero({ZY_VEMO_create_linked_datum(t.edge, NULL_TAG, part, nullptr)});),
    ZY_HOSTILE(ZY_VEMO_create_linked_pt_point, "bad sources, null out", Want::NonZero, TempDir d; Topo t(d); zy_tag_t o = 0; tag_t part = d.part();
               return each_bad_tag([&](tag_t x) { return ZY_VEMO_create_linked_pt_point(x, NULL_TAG, part, &o); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.body, t.edge}) &
                      all_nonzero({ZY_VEMO_create_linked_pt_point(t.edge, NULL_TAG, part, nullptr)});),
    ZY_HOSTILE(ZY_VEMO_create_linked_pt_center, "bad sources, straight edges, null out", Want::NonZero, TempDir d; Topo t(d); zy_tag_t o = 0; tag_t part = d.part();
               return each_bad_tag([&](tag_t x) { return ZY_VEMO_create_linked_pt_center(x, NULL_TAG, part, &o); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.body, t.edge}) &
                      all_nonzero({ZY_VEMO_create_linked_pt_center(t.edge, NULL_TAG, part, nullptr)});),
    ZY_HOSTILE(ZY_VEMO_create_linked_pt_curve, "bad sources and parameters, null out", Want::NonZero, TempDir d; Topo t(d); zy_tag_t o = 0; tag_t part = d.part();
               return each_bad_tag([&](tag_t x) { return ZY_VEMO_create_linked_pt_curve(x, NULL_TAG, NULL_TAG, part, &o); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.body}) &
                      each_bad_tag([&](tag_t x) { return ZY_VEMO_create_linked_pt_curve(t.edge, x, NULL_TAG, part, &o); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.body}) &
                      all_nonzero({ZY_VEMO_create_linked_pt_curve(t.edge, NULL_TAG, NULL_TAG, part, nullptr)});),
    ZY_HOSTILE(ZY_VEMO_create_linked_pt_angle, "bad sources and angles, null out", Want::NonZero, TempDir d; Topo t(d); zy_tag_t o = 0; tag_t part = d.part();
               return each_bad_tag([&](tag_t x) { return ZY_VEMO_create_linked_pt_angle(x, NULL_TAG, NULL_TAG, part, &o); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.body}) &
                      each_bad_tag([&](tag_t x) { return ZY_VEMO_create_linked_pt_angle(t.edge, x, NULL_TAG, part, &o); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.body}) &
                      all_nonzero({ZY_VEMO_create_linked_pt_angle(t.edge, NULL_TAG, NULL_TAG, part, nullptr)});),
    ZY_HOSTILE(ZY_VEMO_is_link_broken, "bad links, null out", Want::NonZero, TempDir d; Topo t(d); bool b = false;
               return each_bad_tag([&](tag_t x) { return ZY_VEMO_is_link_broken(x, &b); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.body, t.face}) & all_nonzero({ZY_VEMO_is_link_broken(t.body, nullptr)});),
    ZY_HOSTILE(ZY_VEMO_ask_link_source, "bad links, null out", Want::NonZero, TempDir d; Topo t(d); zy_tag_t o = 0;
               return each_bad_tag([&](tag_t x) { return ZY_VEMO_ask_link_source(x, false, &o); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.body, t.face}) & all_nonzero({ZY_VEMO_ask_link_source(t.body, false, nullptr)});),
    ZY_HOSTILE(ZY_VEMO_ask_link_xform, "bad links, null out", Want::NonZero, TempDir d; Topo t(d); zy_tag_t o = 0;
               return each_bad_tag([&](tag_t x) { return ZY_VEMO_ask_link_xform(x, &o); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.body, t.face}) & all_nonzero({ZY_VEMO_ask_link_xform(t.body, nullptr)});),
    ZY_HOSTILE(ZY_VEMO_ask_link_region_sources, "bad links, each out null", Want::NonZero, TempDir d; Topo t(d); int n1 = 0, n2 = 0; zy_tag_t *a = nullptr, *b = nullptr; bool f2 = false, f3 = false;
               return each_bad_tag([&](tag_t x) { return ZY_VEMO_ask_link_region_sources(x, false, &n1, &a, &n2, &b, &f2, &f3); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.body, t.face}) & all_nonzero({ZY_VEMO_ask_link_region_sources(t.body, false, nullptr, &a, &n2, &b, &f2, &f3), ZY_VEMO_ask_link_region_sources(t.body, false, &n1, &a, &n2, nullptr, &f2, &f3), ZY_VEMO_ask_link_region_sources(t.body, false, &n1, &a, &n2, &b, &f2, nullptr)}) & (a == nullptr);),
    ZY_HOSTILE(ZY_VEMO_ask_link_mirror_data, "bad links, null outs", Want::NonZero, TempDir d; Topo t(d); zy_tag_t o[4] = {0, 0, 0, 0};
               return each_bad_tag([&](tag_t x) { return ZY_VEMO_ask_link_mirror_data(x, false, &o[0], &o[1], &o[2], &o[3]); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.body, t.face}) & all_nonzero({ZY_VEMO_ask_link_mirror_data(t.body, false, nullptr, &o[1], &o[2], &o[3]), ZY_VEMO_ask_link_mirror_data(t.body, false, &o[0], &o[1], &o[2], nullptr)});),
    ZY_HOSTILE(ZY_VEMO_ask_linked_pt_curve_prm, "bad links, null out", Want::NonZero, TempDir d; Topo t(d); zy_tag_t o = 0;
               return each_bad_tag([&](tag_t x) { return ZY_VEMO_ask_linked_pt_curve_prm(x, &o); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.body, t.face}) & all_nonzero({ZY_VEMO_ask_linked_pt_curve_prm(t.body, nullptr)});),
    ZY_HOSTILE(ZY_VEMO_ask_linked_pt_angle, "bad links, null out", Want::NonZero, TempDir d; Topo t(d); zy_tag_t o = 0;
               return each_bad_tag([&](tag_t x) { return ZY_VEMO_ask_linked_pt_angle(x, &o); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.body, t.face}) & all_nonzero({ZY_VEMO_ask_linked_pt_angle(t.body, nullptr)});),
    ZY_HOSTILE(ZY_VEMO_ask_linked_feature_geom, "bad links, null out", Want::NonZero, TempDir d; Topo t(d); zy_tag_t o = 0;
               return each_bad_tag([&](tag_t x) { return ZY_VEMO_ask_linked_feature_geom(x, &o); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.body, t.face}) & all_nonzero({ZY_VEMO_ask_linked_feature_geom(t.body, nullptr)});),
    ZY_HOSTILE(ZY_VEMO_ask_link_update_time, "bad links, null out", Want::NonZero, TempDir d; Topo t(d); unsigned int u = 0;
               return each_bad_tag([&](tag_t x) { return ZY_VEMO_ask_link_update_time(x, false, &u); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.body, t.face}) & all_nonzero({ZY_VEMO_ask_link_update_time(t.body, false, nullptr)});),
    ZY_HOSTILE(ZY_VEMO_set_link_update_time, "bad links", Want::NonZero, TempDir d; Topo t(d); 
               return each_bad_tag([&](tag_t x) { return ZY_VEMO_set_link_update_time(x, 5u); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.body, t.face});),
    ZY_HOSTILE(ZY_VEMO_accept_link_broken, "bad links", Want::NonZero, TempDir d; Topo t(d); 
               return each_bad_tag([&](tag_t x) { return ZY_VEMO_accept_link_broken(x); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.body, t.face});),
    ZY_HOSTILE(ZY_VEMO_ask_link_accept_broken, "bad links, null out", Want::NonZero, TempDir d; Topo t(d); bool b = false;
               return each_bad_tag([&](tag_t x) { return ZY_VEMO_ask_link_accept_broken(x, &b); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.body, t.face}) & all_nonzero({ZY_VEMO_ask_link_accept_broken(t.body, nullptr)});),
    ZY_HOSTILE(ZY_VEMO_ask_linked_feature_map, "bad links, null outs", Want::NonZero, TempDir d; Topo t(d); int n = 0; zy_tag_t *a = nullptr, *b = nullptr;
               return each_bad_tag([&](tag_t x) { return ZY_VEMO_ask_linked_feature_map(x, false, &n, &a, &b); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.body, t.face}) & all_nonzero({ZY_VEMO_ask_linked_feature_map(t.body, false, nullptr, &a, &b), ZY_VEMO_ask_linked_feature_map(t.body, false, &n, &a, nullptr)}) & (a == nullptr);),
    ZY_HOSTILE(ZY_VEMO_map_source_to_link_geom, "bad links, null out", Want::NonZero, TempDir d; Topo t(d); zy_tag_t o = 0;
               return each_bad_tag([&](tag_t x) { return ZY_VEMO_map_source_to_link_geom(x, t.face, &o); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.body, t.face}) & all_nonzero({ZY_VEMO_map_source_to_link_geom(t.body, t.face, nullptr)});),
    ZY_HOSTILE(ZY_VEMO_map_link_geom_to_source, "bad links, null out", Want::NonZero, TempDir d; Topo t(d); zy_tag_t o = 0;
               return each_bad_tag([&](tag_t x) { return ZY_VEMO_map_link_geom_to_source(x, t.face, false, &o); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.body, t.face}) & all_nonzero({ZY_VEMO_map_link_geom_to_source(t.body, t.face, false, nullptr)});),
    ZY_HOSTILE(ZY_VEMO_init_linked_feature_info, "null record", Want::NonZero, TempDir d; Topo t(d); 
               return all_nonzero({ZY_VEMO_init_linked_feature_info(nullptr)});),
    ZY_HOSTILE(ZY_VEMO_free_linked_feature_info, "null record", Want::NonZero, TempDir d; Topo t(d); 
               return all_nonzero({ZY_VEMO_free_linked_feature_info(nullptr)});),
    ZY_HOSTILE(ZY_VEMO_ask_linked_feature_info, "bad links, null record", Want::NonZero, TempDir d; Topo t(d); ZY_VEMO_linked_feature_info_t info{};
               return each_bad_tag([&](tag_t x) { return ZY_VEMO_ask_linked_feature_info(x, &info); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.body, t.face}) & all_nonzero({ZY_VEMO_ask_linked_feature_info(t.body, nullptr)}) & (info.source_part == nullptr);),
    ZY_HOSTILE(ZY_VEMO_set_link_data, "bad links and sources", Want::NonZero, TempDir d; Topo t(d); 
               return each_bad_tag([&](tag_t x) { return ZY_VEMO_set_link_data(x, t.body, NULL_TAG, false); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.body, t.face}) & each_bad_tag([&](tag_t x) { return ZY_VEMO_set_link_data(x, NULL_TAG, NULL_TAG, false); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.body, t.face});),
    ZY_HOSTILE(ZY_VEMO_set_linked_pt_point, "bad links", Want::NonZero, TempDir d; Topo t(d); 
               return each_bad_tag([&](tag_t x) { return ZY_VEMO_set_linked_pt_point(x, t.edge, NULL_TAG); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.body, t.face}) & each_bad_tag([&](tag_t x) { return ZY_VEMO_set_linked_pt_point(x, NULL_TAG, NULL_TAG); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.body, t.face});),
    ZY_HOSTILE(ZY_VEMO_set_linked_pt_center, "bad links", Want::NonZero, TempDir d; Topo t(d); 
               return each_bad_tag([&](tag_t x) { return ZY_VEMO_set_linked_pt_center(x, t.edge, NULL_TAG); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.body, t.face}) & each_bad_tag([&](tag_t x) { return ZY_VEMO_set_linked_pt_center(x, NULL_TAG, NULL_TAG); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.body, t.face});),
    ZY_HOSTILE(ZY_VEMO_set_linked_pt_curve, "bad links", Want::NonZero, TempDir d; Topo t(d); 
               return each_bad_tag([&](tag_t x) { return ZY_VEMO_set_linked_pt_curve(x, t.edge, NULL_TAG, NULL_TAG); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.body, t.face}) & each_bad_tag([&](tag_t x) { return ZY_VEMO_set_linked_pt_curve(x, NULL_TAG, NULL_TAG, NULL_TAG); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.body, t.face});),
    ZY_HOSTILE(ZY_VEMO_set_linked_pt_angle, "bad links", Want::NonZero, TempDir d; Topo t(d); 
               return each_bad_tag([&](tag_t x) { return ZY_VEMO_set_linked_pt_angle(x, t.edge, NULL_TAG, NULL_TAG); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.body, t.face}) & each_bad_tag([&](tag_t x) { return ZY_VEMO_set_linked_pt_angle(x, NULL_TAG, NULL_TAG, NULL_TAG); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.body, t.face});),
    ZY_HOSTILE(ZY_VEMO_set_link_region_data, "bad links, negative counts, null arrays", Want::NonZero, TempDir d; Topo t(d); 
               return each_bad_tag([&](tag_t x) { return ZY_VEMO_set_link_region_data(x, 1, &t.face, 0, nullptr, NULL_TAG, 0, 0, 0); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.body, t.face}) & all_nonzero({ZY_VEMO_set_link_region_data(t.body, -1, &t.face, 0, nullptr, NULL_TAG, 0, 0, 0), ZY_VEMO_set_link_region_data(t.body, 2, nullptr, 0, nullptr, NULL_TAG, 0, 0, 0), ZY_VEMO_set_link_region_data(t.body, 1, &t.face, -1, &t.face, NULL_TAG, 0, 0, 0), ZY_VEMO_set_link_region_data(t.body, 1, &t.face, 3, nullptr, NULL_TAG, 0, 0, 0)});),
    ZY_HOSTILE(ZY_VEMO_set_link_mirror_data, "bad links", Want::NonZero, TempDir d; Topo t(d); 
               return each_bad_tag([&](tag_t x) { return ZY_VEMO_set_link_mirror_data(x, t.body, 0, t.face, 0, false); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.body, t.face}) & each_bad_tag([&](tag_t x) { return ZY_VEMO_set_link_mirror_data(x, NULL_TAG, 0, NULL_TAG, 0, false); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.body, t.face});),
    ZY_HOSTILE(ZY_VEMO_ask_broken_link_source_part, "bad and healthy links, null outs", Want::NonZero, TempDir d; Topo t(d); char *a = nullptr, *b = nullptr;
               return each_bad_tag([&](tag_t x) { return ZY_VEMO_ask_broken_link_source_part(x, &a, &b); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.body, t.face}) & all_nonzero({ZY_VEMO_ask_broken_link_source_part(t.body, nullptr, &b), ZY_VEMO_ask_broken_link_source_part(t.body, &a, nullptr)}) & (a == nullptr) & (b == nullptr);),
    ZY_HOSTILE(ZY_VEMO_ask_session_delay, "null out", Want::NonZero, TempDir d; Topo t(d); 
               return all_nonzero({ZY_VEMO_ask_session_delay(nullptr)});),
    ZY_HOSTILE(ZY_VEMO_ask_out_of_date_parts, "null outs", Want::NonZero, TempDir d; Topo t(d); int n = 0; zy_tag_t* a = nullptr;
               return all_nonzero({ZY_VEMO_ask_out_of_date_parts(nullptr, &a), ZY_VEMO_ask_out_of_date_parts(&n, nullptr)});),
    ZY_HOSTILE(ZY_VEMO_ask_out_of_date_objects, "bad parts, null outs", Want::NonZero, TempDir d; Topo t(d); int n = 0; zy_tag_t* a = nullptr;
               return each_bad_tag([&](tag_t x) { return ZY_VEMO_ask_out_of_date_objects(x, &n, &a); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.body}) & all_nonzero({ZY_VEMO_ask_out_of_date_objects(d.part(), nullptr, &a), ZY_VEMO_ask_out_of_date_objects(d.part(), &n, nullptr)});),
    ZY_HOSTILE(ZY_VEMO_update_parts, "bad parts, negative counts, null arrays", Want::NonZero, TempDir d; Topo t(d); 
               return each_bad_tag([&](tag_t x) { return ZY_VEMO_update_parts(1, &x); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.body}) & all_nonzero({ZY_VEMO_update_parts(-1, &t.body), ZY_VEMO_update_parts(2, nullptr)});),
    ZY_HOSTILE(ZY_VEMO_freeze, "bad parts, negative counts, null arrays", Want::NonZero, TempDir d; Topo t(d); 
               return each_bad_tag([&](tag_t x) { return ZY_VEMO_freeze(1, &x); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.body}) & all_nonzero({ZY_VEMO_freeze(-1, &t.body), ZY_VEMO_freeze(2, nullptr)});),
    ZY_HOSTILE(ZY_VEMO_freeze_persistently, "bad parts, negative counts, null arrays", Want::NonZero, TempDir d; Topo t(d); 
               return each_bad_tag([&](tag_t x) { return ZY_VEMO_freeze_persistently(1, &x); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.body}) & all_nonzero({ZY_VEMO_freeze_persistently(-1, &t.body), ZY_VEMO_freeze_persistently(2, nullptr)});),
    ZY_HOSTILE(ZY_VEMO_unfreeze, "bad parts, negative counts, null arrays", Want::NonZero, TempDir d; Topo t(d); 
               return each_bad_tag([&](tag_t x) { return ZY_VEMO_unfreeze(1, &x); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.body}) & all_nonzero({ZY_VEMO_unfreeze(-1, &t.body), ZY_VEMO_unfreeze(2, nullptr)});),
    ZY_HOSTILE(ZY_VEMO_ask_delay_status, "bad parts, null out", Want::NonZero, TempDir d; Topo t(d); ZY_VEMO_delay_status_t st;
               return each_bad_tag([&](tag_t x) { return ZY_VEMO_ask_delay_status(x, &st); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.body}) & all_nonzero({ZY_VEMO_ask_delay_status(d.part(), nullptr)});),
    ZY_HOSTILE(ZY_VEMO_load_parents, "bad parts, null outs", Want::NonZero, TempDir d; Topo t(d); int n = 0; char** a = nullptr; int* b = nullptr;
               return each_bad_tag([&](tag_t x) { return ZY_VEMO_load_parents(x, 0, &n, &a, &b); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.body}) & all_nonzero({ZY_VEMO_load_parents(d.part(), 0, nullptr, &a, &b), ZY_VEMO_load_parents(d.part(), 0, &n, nullptr, &b), ZY_VEMO_load_parents(d.part(), 0, &n, &a, nullptr)}) & (a == nullptr) & (b == nullptr);),
    ZY_HOSTILE(ZY_VEMO_copy_component_as, "bad components, names, placements, null args", Want::NonZero, TempDir d; Topo t(d); zy_tag_t a = 0, b = 0;
               double m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}; double s[4][4] = {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 1}}; const std::string f = d.file("c.prt");
               return each_bad_tag([&](tag_t x) { return ZY_VEMO_copy_component_as(x, f.c_str(), nullptr, nullptr, nullptr, m, &a, &b); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.body, t.face, d.part("q.prt")}) &
                      all_nonzero({ZY_VEMO_copy_component_as(t.body, nullptr, nullptr, nullptr, nullptr, m, &a, &b), ZY_VEMO_copy_component_as(t.body, control_name(), nullptr, nullptr, nullptr, s, &a, &b),
                                   ZY_VEMO_copy_component_as(t.body, f.c_str(), nullptr, nullptr, nullptr, nullptr, &a, &b), ZY_VEMO_copy_component_as(t.body, f.c_str(), nullptr, nullptr, nullptr, m, nullptr, &b),
                                   ZY_VEMO_copy_component_as(t.body, f.c_str(), nullptr, nullptr, nullptr, m, &a, nullptr)}) & (a == NULL_TAG) & (b == NULL_TAG);),
    ZY_HOSTILE(ZY_VEMO_create_linked_sketch, "bad sources, null out", Want::NonZero, TempDir d; Topo t(d); zy_tag_t o = 0; tag_t part = d.part();
               return each_bad_tag([&](tag_t x) { return ZY_VEMO_create_linked_sketch(x, NULL_TAG, part, &o); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.body, t.face, t.edge}) &
                      all_nonzero({ZY_VEMO_create_linked_sketch(t.edge, NULL_TAG, part, nullptr)}) & (o == NULL_TAG);),
    ZY_HOSTILE(ZY_VEMO_create_linked_part, "bad sources and targets, long or control names, null out", Want::NonZero, TempDir d; Topo t(d); zy_tag_t o = 0; tag_t part = d.part();
               const std::string long_name(300, 'N');
               return each_bad_tag([&](tag_t x) { return ZY_VEMO_create_linked_part(x, part, nullptr, &o); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.body, t.face, t.edge}) &
                      each_bad_tag([&](tag_t x) { return ZY_VEMO_create_linked_part(part, x, nullptr, &o); }, {NULL_TAG, deleted_tag(), part}) &
                      all_nonzero({ZY_VEMO_create_linked_part(part, part, long_name.c_str(), &o), ZY_VEMO_create_linked_part(part, d.part("q.prt"), nullptr, nullptr)}) & (o == NULL_TAG);),
    ZY_HOSTILE(ZY_MODL_create_blend, "bad edges and nulls", Want::NonZero, TempDir d; Topo t(d); zy_tag_t f = 0; int o[3] = {1, 1, 1};
               int r = each_bad_tag([&](tag_t x) { zy_list_p_t l = nullptr; ZY_MODL_create_list(&l); ZY_MODL_put_list_item(l, x);
                                                   const int rc = ZY_MODL_create_blend(t.s1, l, o, 0.01, &f); ZY_MODL_delete_list(&l); return rc; },
                                    {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body, t.line});
               zy_list_p_t l = nullptr; ZY_MODL_create_list(&l); ZY_MODL_put_list_item(l, t.edge);
               r &= all_nonzero({ZY_MODL_create_blend(nullptr, l, o, 0.01, &f), ZY_MODL_create_blend(t.s1, l, nullptr, 0.01, &f),
                                 ZY_MODL_create_blend(t.s1, l, o, 0.01, nullptr), ZY_MODL_create_blend(t.s1, nullptr, o, 0.01, &f),
                                 ZY_MODL_create_blend(t.s0, l, o, 0.01, &f), ZY_MODL_create_blend(const_cast<char*>(long_string()), l, o, 0.01, &f)});
               ZY_MODL_delete_list(&l); return r;),
    ZY_HOSTILE(ZY_MODL_create_edge_blend, "bad records and nulls", Want::NonZero, TempDir d; Topo t(d); zy_tag_t f = 0;
               ZY_MODL_edge_blend_edge_t e = {}; e.edge = t.edge; ZY_MODL_edge_blend_t b = {}; std::strcpy(b.radius, "0.1");
               b.num_edges = 1; b.edges = &e;
               int r = each_bad_tag([&](tag_t x) { e.edge = x; return ZY_MODL_create_edge_blend(&b, &f); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body, t.line});
               e.edge = t.edge; e.num_points = 5;  // no points behind the count
               r &= all_nonzero({ZY_MODL_create_edge_blend(&b, &f)});
               e.num_points = -1; r &= all_nonzero({ZY_MODL_create_edge_blend(&b, &f)});
               e.num_points = 0; b.edges = nullptr; r &= all_nonzero({ZY_MODL_create_edge_blend(&b, &f)});
               b.edges = &e; b.num_edges = -3; r &= all_nonzero({ZY_MODL_create_edge_blend(&b, &f)});
               std::memset(b.radius, '7', sizeof b.radius); b.num_edges = 1;  // no terminator in the field
               r &= all_nonzero({ZY_MODL_create_edge_blend(&b, &f)});
               return r & all_nonzero({ZY_MODL_create_edge_blend(nullptr, &f), ZY_MODL_create_edge_blend(&b, nullptr)});),
    ZY_HOSTILE(ZY_MODL_edit_edge_blend, "bad features and nulls", Want::NonZero, TempDir d; Topo t(d); ZY_MODL_edge_blend_t b = {};
               return each_bad_tag([&](tag_t x) { return ZY_MODL_edit_edge_blend(x, &b); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body, t.blk}) &
                      all_nonzero({ZY_MODL_edit_edge_blend(t.blk, nullptr)});),
    ZY_HOSTILE(ZY_MODL_ask_edge_blend, "bad features and nulls", Want::NonZero, TempDir d; Topo t(d); ZY_MODL_edge_blend_t b = {};
               return each_bad_tag([&](tag_t x) { return ZY_MODL_ask_edge_blend(x, &b); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body, t.blk}) &
                      all_nonzero({ZY_MODL_ask_edge_blend(t.blk, nullptr)}) & (b.edges == nullptr);),
    ZY_HOSTILE(ZY_MODL_ask_edge_blend1, "bad features and nulls", Want::NonZero, TempDir d; Topo t(d); ZY_MODL_edge_blend_t b = {};
               return each_bad_tag([&](tag_t x) { return ZY_MODL_ask_edge_blend1(x, &b); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body, t.blk}) &
                      all_nonzero({ZY_MODL_ask_edge_blend1(t.blk, nullptr)}) & (b.edges == nullptr);),
    ZY_HOSTILE(ZY_MODL_ask_blend_parms, "bad features and null out", Want::NonZero, TempDir d; Topo t(d); char* x = nullptr;
               return each_bad_tag([&](tag_t f) { return ZY_MODL_ask_blend_parms(f, 0, &x); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body, t.blk}) &
                      all_nonzero({ZY_MODL_ask_blend_parms(t.blk, 0, nullptr)});),
    ZY_HOSTILE(ZY_MODL_ask_edge_blend_is_mult, "bad tags answer true", Want::Zero, TempDir d; Topo t(d); int wrong = 0;
               for (tag_t x : {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body}) wrong += ZY_MODL_ask_edge_blend_is_mult(x) ? 0 : 1;
               return wrong;),
    ZY_HOSTILE(ZY_MODL_init_edge_blend_mult, "null record ignored", Want::Zero, ZY_MODL_init_edge_blend_mult(nullptr); return 0;),
    ZY_HOSTILE(ZY_MODL_init_edge_blend_set_mult, "null record ignored", Want::Zero, ZY_MODL_init_edge_blend_set_mult(nullptr); return 0;),
    ZY_HOSTILE(ZY_MODL_init_edge_blend_point_mult, "null record ignored", Want::Zero, ZY_MODL_init_edge_blend_point_mult(nullptr); return 0;),
    ZY_HOSTILE(ZY_MODL_init_edge_blend_setback_mult, "null record ignored", Want::Zero, ZY_MODL_init_edge_blend_setback_mult(nullptr); return 0;),
    ZY_HOSTILE(ZY_MODL_init_edge_blend_stopshort_mult, "null record ignored", Want::Zero, ZY_MODL_init_edge_blend_stopshort_mult(nullptr); return 0;),
    ZY_HOSTILE(ZY_MODL_create_edge_blend_mult, "bad sets, collectors and nulls", Want::NonZero, TempDir d; Topo t(d); zy_tag_t f = 0;
               ZY_MODL_edge_blend_mult_t b = {}; ZY_MODL_edge_blend_set_mult_t st = {}; st.option = 1;  // other exports are not called: the level may lack them
               ZY_MODL_edge_blend_set_mult_t* sp = &st; zy_tag_t e = t.edge; st.num_edges = 1; st.edges = &e; b.num_sets = 1; b.sets = &sp;
               std::strcpy(st.radius, "0.1");
               int r = each_bad_tag([&](tag_t x) { e = x; return ZY_MODL_create_edge_blend_mult(&b, &f); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body, t.line});
               e = t.edge;
               r &= each_bad_tag([&](tag_t x) { st.edge_collector = x; st.num_edges = 0; return ZY_MODL_create_edge_blend_mult(&b, &f); }, {deleted_tag(), foreign_tag(), t.face, t.edge});
               st.edge_collector = NULL_TAG; st.num_edges = 1;
               sp = nullptr; r &= all_nonzero({ZY_MODL_create_edge_blend_mult(&b, &f)}); sp = &st;
               b.num_sets = -1; r &= all_nonzero({ZY_MODL_create_edge_blend_mult(&b, &f)}); b.num_sets = 1;
               b.num_points = 2; r &= all_nonzero({ZY_MODL_create_edge_blend_mult(&b, &f)}); b.num_points = 0;
               b.num_setbacks = 1; r &= all_nonzero({ZY_MODL_create_edge_blend_mult(&b, &f)}); b.num_setbacks = 0;
               st.edges = nullptr; r &= all_nonzero({ZY_MODL_create_edge_blend_mult(&b, &f)}); st.edges = &e;
               std::memset(st.radius, '7', sizeof st.radius);  // no terminator in the field
               r &= all_nonzero({ZY_MODL_create_edge_blend_mult(&b, &f)});
               return r & all_nonzero({ZY_MODL_create_edge_blend_mult(nullptr, &f), ZY_MODL_create_edge_blend_mult(&b, nullptr)});),
    ZY_HOSTILE(ZY_MODL_edit_edge_blend_mult, "bad features and nulls", Want::NonZero, TempDir d; Topo t(d); ZY_MODL_edge_blend_mult_t b = {};
               return each_bad_tag([&](tag_t x) { return ZY_MODL_edit_edge_blend_mult(x, &b); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body, t.blk}) &
                      all_nonzero({ZY_MODL_edit_edge_blend_mult(t.blk, nullptr)});),
    ZY_HOSTILE(ZY_MODL_ask_edge_blend_mult, "bad features and nulls", Want::NonZero, TempDir d; Topo t(d); ZY_MODL_edge_blend_mult_t b = {};
               return each_bad_tag([&](tag_t x) { return ZY_MODL_ask_edge_blend_mult(x, &b); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body, t.blk}) &
                      all_nonzero({ZY_MODL_ask_edge_blend_mult(t.blk, nullptr)}) & (b.sets == nullptr);),
    ZY_HOSTILE(ZY_MODL_ask_block_parms, "bad features, other kinds and null outs", Want::NonZero, TempDir d; Topo t(d); char* x = nullptr; char* a[3] = {nullptr, nullptr, nullptr}; int i = 0; (void)a; (void)i;
               return each_bad_tag([&](tag_t f) { return ZY_MODL_ask_block_parms(f, 0, a); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body}) & (x == nullptr) &
                      all_nonzero({ZY_MODL_ask_block_parms(t.blk, 0, nullptr)});),
    ZY_HOSTILE(ZY_MODL_ask_cylinder_parms, "bad features, other kinds and null outs", Want::NonZero, TempDir d; Topo t(d); char* x = nullptr; char* a[3] = {nullptr, nullptr, nullptr}; int i = 0; (void)a; (void)i;
               return each_bad_tag([&](tag_t f) { return ZY_MODL_ask_cylinder_parms(f, 0, &x, &x); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body, t.blk}) & (x == nullptr) &
                      all_nonzero({ZY_MODL_ask_cylinder_parms(t.blk, 0, nullptr, &x), ZY_MODL_ask_cylinder_parms(t.blk, 0, &x, nullptr)});),
    ZY_HOSTILE(ZY_MODL_ask_cone_parms, "bad features, other kinds and null outs", Want::NonZero, TempDir d; Topo t(d); char* x = nullptr; char* a[3] = {nullptr, nullptr, nullptr}; int i = 0; (void)a; (void)i;
               return each_bad_tag([&](tag_t f) { return ZY_MODL_ask_cone_parms(f, 0, &x, &x, &x, &x); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body, t.blk}) & (x == nullptr) &
                      all_nonzero({ZY_MODL_ask_cone_parms(t.blk, 0, nullptr, &x, &x, &x), ZY_MODL_ask_cone_parms(t.blk, 0, &x, nullptr, &x, &x), ZY_MODL_ask_cone_parms(t.blk, 0, &x, &x, nullptr, &x), ZY_MODL_ask_cone_parms(t.blk, 0, &x, &x, &x, nullptr)});),
    ZY_HOSTILE(ZY_MODL_ask_sphere_parms, "bad features, other kinds and null outs", Want::NonZero, TempDir d; Topo t(d); char* x = nullptr; char* a[3] = {nullptr, nullptr, nullptr}; int i = 0; (void)a; (void)i;
               return each_bad_tag([&](tag_t f) { return ZY_MODL_ask_sphere_parms(f, 0, &x); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body, t.blk}) & (x == nullptr) &
                      all_nonzero({ZY_MODL_ask_sphere_parms(t.blk, 0, nullptr)});),
    ZY_HOSTILE(ZY_MODL_ask_torus_parms, "bad features, other kinds and null outs", Want::NonZero, TempDir d; Topo t(d); char* x = nullptr; char* a[3] = {nullptr, nullptr, nullptr}; int i = 0; (void)a; (void)i;
               return each_bad_tag([&](tag_t f) { return ZY_MODL_ask_torus_parms(f, 0, &x, &x); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body, t.blk}) & (x == nullptr) &
                      all_nonzero({ZY_MODL_ask_torus_parms(t.blk, 0, nullptr, &x), ZY_MODL_ask_torus_parms(t.blk, 0, &x, nullptr)});),
    ZY_HOSTILE(ZY_MODL_ask_prism_parms, "bad features, other kinds and null outs", Want::NonZero, TempDir d; Topo t(d); char* x = nullptr; char* a[3] = {nullptr, nullptr, nullptr}; int i = 0; (void)a; (void)i;
               return each_bad_tag([&](tag_t f) { return ZY_MODL_ask_prism_parms(f, 0, &x, &x, &x); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body, t.blk}) & (x == nullptr) &
                      all_nonzero({ZY_MODL_ask_prism_parms(t.blk, 0, nullptr, &x, &x), ZY_MODL_ask_prism_parms(t.blk, 0, &x, nullptr, &x), ZY_MODL_ask_prism_parms(t.blk, 0, &x, &x, nullptr)});),
    ZY_HOSTILE(ZY_MODL_ask_boss_parms, "bad features, other kinds and null outs", Want::NonZero, TempDir d; Topo t(d); char* x = nullptr; char* a[3] = {nullptr, nullptr, nullptr}; int i = 0; (void)a; (void)i;
               return each_bad_tag([&](tag_t f) { return ZY_MODL_ask_boss_parms(f, 0, &x, &x, &x); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body, t.blk}) & (x == nullptr) &
                      all_nonzero({ZY_MODL_ask_boss_parms(t.blk, 0, nullptr, &x, &x), ZY_MODL_ask_boss_parms(t.blk, 0, &x, nullptr, &x), ZY_MODL_ask_boss_parms(t.blk, 0, &x, &x, nullptr)});),
    ZY_HOSTILE(ZY_MODL_ask_cyl_pocket_parms, "bad features, other kinds and null outs", Want::NonZero, TempDir d; Topo t(d); char* x = nullptr; char* a[3] = {nullptr, nullptr, nullptr}; int i = 0; (void)a; (void)i;
               return each_bad_tag([&](tag_t f) { return ZY_MODL_ask_cyl_pocket_parms(f, 0, &x, &x, &x, &x); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body, t.blk}) & (x == nullptr) &
                      all_nonzero({ZY_MODL_ask_cyl_pocket_parms(t.blk, 0, nullptr, &x, &x, &x), ZY_MODL_ask_cyl_pocket_parms(t.blk, 0, &x, nullptr, &x, &x), ZY_MODL_ask_cyl_pocket_parms(t.blk, 0, &x, &x, nullptr, &x), ZY_MODL_ask_cyl_pocket_parms(t.blk, 0, &x, &x, &x, nullptr)});),
    ZY_HOSTILE(ZY_MODL_ask_rect_pocket_parms, "bad features, other kinds and null outs", Want::NonZero, TempDir d; Topo t(d); char* x = nullptr; char* a[3] = {nullptr, nullptr, nullptr}; int i = 0; (void)a; (void)i;
               return each_bad_tag([&](tag_t f) { return ZY_MODL_ask_rect_pocket_parms(f, 0, a, &x, &x, &x); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body, t.blk}) & (x == nullptr) &
                      all_nonzero({ZY_MODL_ask_rect_pocket_parms(t.blk, 0, nullptr, &x, &x, &x), ZY_MODL_ask_rect_pocket_parms(t.blk, 0, a, nullptr, &x, &x), ZY_MODL_ask_rect_pocket_parms(t.blk, 0, a, &x, nullptr, &x), ZY_MODL_ask_rect_pocket_parms(t.blk, 0, a, &x, &x, nullptr)});),
    ZY_HOSTILE(ZY_MODL_ask_rect_pad_parms, "bad features, other kinds and null outs", Want::NonZero, TempDir d; Topo t(d); char* x = nullptr; char* a[3] = {nullptr, nullptr, nullptr}; int i = 0; (void)a; (void)i;
               return each_bad_tag([&](tag_t f) { return ZY_MODL_ask_rect_pad_parms(f, 0, a, &x, &x); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body, t.blk}) & (x == nullptr) &
                      all_nonzero({ZY_MODL_ask_rect_pad_parms(t.blk, 0, nullptr, &x, &x), ZY_MODL_ask_rect_pad_parms(t.blk, 0, a, nullptr, &x), ZY_MODL_ask_rect_pad_parms(t.blk, 0, a, &x, nullptr)});),
    ZY_HOSTILE(ZY_MODL_ask_simple_hole_parms, "bad features, other kinds and null outs", Want::NonZero, TempDir d; Topo t(d); char* x = nullptr; char* a[3] = {nullptr, nullptr, nullptr}; int i = 0; (void)a; (void)i;
               return each_bad_tag([&](tag_t f) { return ZY_MODL_ask_simple_hole_parms(f, 0, &x, &x, &x, &i); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body, t.blk}) & (x == nullptr) &
                      all_nonzero({ZY_MODL_ask_simple_hole_parms(t.blk, 0, nullptr, &x, &x, &i), ZY_MODL_ask_simple_hole_parms(t.blk, 0, &x, nullptr, &x, &i), ZY_MODL_ask_simple_hole_parms(t.blk, 0, &x, &x, nullptr, &i), ZY_MODL_ask_simple_hole_parms(t.blk, 0, &x, &x, &x, nullptr)});),
    ZY_HOSTILE(ZY_MODL_ask_c_bore_hole_parms, "bad features, other kinds and null outs", Want::NonZero, TempDir d; Topo t(d); char* x = nullptr; char* a[3] = {nullptr, nullptr, nullptr}; int i = 0; (void)a; (void)i;
               return each_bad_tag([&](tag_t f) { return ZY_MODL_ask_c_bore_hole_parms(f, 0, &x, &x, &x, &x, &x, &i); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body, t.blk}) & (x == nullptr) &
                      all_nonzero({ZY_MODL_ask_c_bore_hole_parms(t.blk, 0, nullptr, &x, &x, &x, &x, &i), ZY_MODL_ask_c_bore_hole_parms(t.blk, 0, &x, nullptr, &x, &x, &x, &i), ZY_MODL_ask_c_bore_hole_parms(t.blk, 0, &x, &x, nullptr, &x, &x, &i), ZY_MODL_ask_c_bore_hole_parms(t.blk, 0, &x, &x, &x, nullptr, &x, &i), ZY_MODL_ask_c_bore_hole_parms(t.blk, 0, &x, &x, &x, &x, nullptr, &i), ZY_MODL_ask_c_bore_hole_parms(t.blk, 0, &x, &x, &x, &x, &x, nullptr)});),
    ZY_HOSTILE(ZY_MODL_ask_c_sunk_hole_parms, "bad features, other kinds and null outs", Want::NonZero, TempDir d; Topo t(d); char* x = nullptr; char* a[3] = {nullptr, nullptr, nullptr}; int i = 0; (void)a; (void)i;
               return each_bad_tag([&](tag_t f) { return ZY_MODL_ask_c_sunk_hole_parms(f, 0, &x, &x, &x, &x, &x, &i); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body, t.blk}) & (x == nullptr) &
                      all_nonzero({ZY_MODL_ask_c_sunk_hole_parms(t.blk, 0, nullptr, &x, &x, &x, &x, &i), ZY_MODL_ask_c_sunk_hole_parms(t.blk, 0, &x, nullptr, &x, &x, &x, &i), ZY_MODL_ask_c_sunk_hole_parms(t.blk, 0, &x, &x, nullptr, &x, &x, &i), ZY_MODL_ask_c_sunk_hole_parms(t.blk, 0, &x, &x, &x, nullptr, &x, &i), ZY_MODL_ask_c_sunk_hole_parms(t.blk, 0, &x, &x, &x, &x, nullptr, &i), ZY_MODL_ask_c_sunk_hole_parms(t.blk, 0, &x, &x, &x, &x, &x, nullptr)});),
    ZY_HOSTILE(ZY_MODL_ask_taper_hole_parms, "bad features, other kinds and null outs", Want::NonZero, TempDir d; Topo t(d); char* x = nullptr; char* a[3] = {nullptr, nullptr, nullptr}; int i = 0; (void)a; (void)i;
               return each_bad_tag([&](tag_t f) { return ZY_MODL_ask_taper_hole_parms(f, 0, &x, &x, &x, &i); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body, t.blk}) & (x == nullptr) &
                      all_nonzero({ZY_MODL_ask_taper_hole_parms(t.blk, 0, nullptr, &x, &x, &i), ZY_MODL_ask_taper_hole_parms(t.blk, 0, &x, nullptr, &x, &i), ZY_MODL_ask_taper_hole_parms(t.blk, 0, &x, &x, nullptr, &i), ZY_MODL_ask_taper_hole_parms(t.blk, 0, &x, &x, &x, nullptr)});),
    ZY_HOSTILE(ZY_MODL_ask_rect_slot_parms, "bad features, other kinds and null outs", Want::NonZero, TempDir d; Topo t(d); char* x = nullptr; char* a[3] = {nullptr, nullptr, nullptr}; int i = 0; (void)a; (void)i;
               return each_bad_tag([&](tag_t f) { return ZY_MODL_ask_rect_slot_parms(f, 0, &x, &x, &x, &i); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body, t.blk}) & (x == nullptr) &
                      all_nonzero({ZY_MODL_ask_rect_slot_parms(t.blk, 0, nullptr, &x, &x, &i), ZY_MODL_ask_rect_slot_parms(t.blk, 0, &x, nullptr, &x, &i), ZY_MODL_ask_rect_slot_parms(t.blk, 0, &x, &x, nullptr, &i), ZY_MODL_ask_rect_slot_parms(t.blk, 0, &x, &x, &x, nullptr)});),
    ZY_HOSTILE(ZY_MODL_ask_ball_slot_parms, "bad features, other kinds and null outs", Want::NonZero, TempDir d; Topo t(d); char* x = nullptr; char* a[3] = {nullptr, nullptr, nullptr}; int i = 0; (void)a; (void)i;
               return each_bad_tag([&](tag_t f) { return ZY_MODL_ask_ball_slot_parms(f, 0, &x, &x, &x, &i); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body, t.blk}) & (x == nullptr) &
                      all_nonzero({ZY_MODL_ask_ball_slot_parms(t.blk, 0, nullptr, &x, &x, &i), ZY_MODL_ask_ball_slot_parms(t.blk, 0, &x, nullptr, &x, &i), ZY_MODL_ask_ball_slot_parms(t.blk, 0, &x, &x, nullptr, &i), ZY_MODL_ask_ball_slot_parms(t.blk, 0, &x, &x, &x, nullptr)});),
    ZY_HOSTILE(ZY_MODL_ask_u_slot_parms, "bad features, other kinds and null outs", Want::NonZero, TempDir d; Topo t(d); char* x = nullptr; char* a[3] = {nullptr, nullptr, nullptr}; int i = 0; (void)a; (void)i;
               return each_bad_tag([&](tag_t f) { return ZY_MODL_ask_u_slot_parms(f, 0, &x, &x, &x, &x, &i); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body, t.blk}) & (x == nullptr) &
                      all_nonzero({ZY_MODL_ask_u_slot_parms(t.blk, 0, nullptr, &x, &x, &x, &i), ZY_MODL_ask_u_slot_parms(t.blk, 0, &x, nullptr, &x, &x, &i), ZY_MODL_ask_u_slot_parms(t.blk, 0, &x, &x, nullptr, &x, &i), ZY_MODL_ask_u_slot_parms(t.blk, 0, &x, &x, &x, nullptr, &i), ZY_MODL_ask_u_slot_parms(t.blk, 0, &x, &x, &x, &x, nullptr)});),
    ZY_HOSTILE(ZY_MODL_ask_dovetail_slot_parms, "bad features, other kinds and null outs", Want::NonZero, TempDir d; Topo t(d); char* x = nullptr; char* a[3] = {nullptr, nullptr, nullptr}; int i = 0; (void)a; (void)i;
               return each_bad_tag([&](tag_t f) { return ZY_MODL_ask_dovetail_slot_parms(f, 0, &x, &x, &x, &x, &i); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body, t.blk}) & (x == nullptr) &
                      all_nonzero({ZY_MODL_ask_dovetail_slot_parms(t.blk, 0, nullptr, &x, &x, &x, &i), ZY_MODL_ask_dovetail_slot_parms(t.blk, 0, &x, nullptr, &x, &x, &i), ZY_MODL_ask_dovetail_slot_parms(t.blk, 0, &x, &x, nullptr, &x, &i), ZY_MODL_ask_dovetail_slot_parms(t.blk, 0, &x, &x, &x, nullptr, &i), ZY_MODL_ask_dovetail_slot_parms(t.blk, 0, &x, &x, &x, &x, nullptr)});),
    ZY_HOSTILE(ZY_MODL_ask_t_slot_parms, "bad features, other kinds and null outs", Want::NonZero, TempDir d; Topo t(d); char* x = nullptr; char* a[3] = {nullptr, nullptr, nullptr}; int i = 0; (void)a; (void)i;
               return each_bad_tag([&](tag_t f) { return ZY_MODL_ask_t_slot_parms(f, 0, &x, &x, &x, &x, &x, &i); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body, t.blk}) & (x == nullptr) &
                      all_nonzero({ZY_MODL_ask_t_slot_parms(t.blk, 0, nullptr, &x, &x, &x, &x, &i), ZY_MODL_ask_t_slot_parms(t.blk, 0, &x, nullptr, &x, &x, &x, &i), ZY_MODL_ask_t_slot_parms(t.blk, 0, &x, &x, nullptr, &x, &x, &i), ZY_MODL_ask_t_slot_parms(t.blk, 0, &x, &x, &x, nullptr, &x, &i), ZY_MODL_ask_t_slot_parms(t.blk, 0, &x, &x, &x, &x, nullptr, &i), ZY_MODL_ask_t_slot_parms(t.blk, 0, &x, &x, &x, &x, &x, nullptr)});),
    ZY_HOSTILE(ZY_MODL_ask_rect_groove_parms, "bad features, other kinds and null outs", Want::NonZero, TempDir d; Topo t(d); char* x = nullptr; char* a[3] = {nullptr, nullptr, nullptr}; int i = 0; (void)a; (void)i;
               return each_bad_tag([&](tag_t f) { return ZY_MODL_ask_rect_groove_parms(f, 0, &x, &x); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body, t.blk}) & (x == nullptr) &
                      all_nonzero({ZY_MODL_ask_rect_groove_parms(t.blk, 0, nullptr, &x), ZY_MODL_ask_rect_groove_parms(t.blk, 0, &x, nullptr)});),
    ZY_HOSTILE(ZY_MODL_ask_ball_groove_parms, "bad features, other kinds and null outs", Want::NonZero, TempDir d; Topo t(d); char* x = nullptr; char* a[3] = {nullptr, nullptr, nullptr}; int i = 0; (void)a; (void)i;
               return each_bad_tag([&](tag_t f) { return ZY_MODL_ask_ball_groove_parms(f, 0, &x, &x); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body, t.blk}) & (x == nullptr) &
                      all_nonzero({ZY_MODL_ask_ball_groove_parms(t.blk, 0, nullptr, &x), ZY_MODL_ask_ball_groove_parms(t.blk, 0, &x, nullptr)});),
    ZY_HOSTILE(ZY_MODL_ask_u_groove_parms, "bad features, other kinds and null outs", Want::NonZero, TempDir d; Topo t(d); char* x = nullptr; char* a[3] = {nullptr, nullptr, nullptr}; int i = 0; (void)a; (void)i;
               return each_bad_tag([&](tag_t f) { return ZY_MODL_ask_u_groove_parms(f, 0, &x, &x, &x); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body, t.blk}) & (x == nullptr) &
                      all_nonzero({ZY_MODL_ask_u_groove_parms(t.blk, 0, nullptr, &x, &x), ZY_MODL_ask_u_groove_parms(t.blk, 0, &x, nullptr, &x), ZY_MODL_ask_u_groove_parms(t.blk, 0, &x, &x, nullptr)});),
    ZY_HOSTILE(ZY_MODL_ask_hollow_parms, "bad features, other kinds and null outs", Want::NonZero, TempDir d; Topo t(d); char* x = nullptr; char* a[3] = {nullptr, nullptr, nullptr}; int i = 0; (void)a; (void)i;
               return each_bad_tag([&](tag_t f) { return ZY_MODL_ask_hollow_parms(f, 0, &x); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body, t.blk}) & (x == nullptr) &
                      all_nonzero({ZY_MODL_ask_hollow_parms(t.blk, 0, nullptr)});),
    ZY_HOSTILE(ZY_MODL_ask_offset_parms, "bad features, other kinds and null outs", Want::NonZero, TempDir d; Topo t(d); char* x = nullptr; char* a[3] = {nullptr, nullptr, nullptr}; int i = 0; (void)a; (void)i;
               return each_bad_tag([&](tag_t f) { return ZY_MODL_ask_offset_parms(f, 0, &x); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body, t.blk}) & (x == nullptr) &
                      all_nonzero({ZY_MODL_ask_offset_parms(t.blk, 0, nullptr)});),
    ZY_HOSTILE(ZY_MODL_ask_taper_parms, "bad features, other kinds and null outs", Want::NonZero, TempDir d; Topo t(d); char* x = nullptr; char* a[3] = {nullptr, nullptr, nullptr}; int i = 0; (void)a; (void)i;
               return each_bad_tag([&](tag_t f) { return ZY_MODL_ask_taper_parms(f, 0, &x); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body, t.blk}) & (x == nullptr) &
                      all_nonzero({ZY_MODL_ask_taper_parms(t.blk, 0, nullptr)});),
    ZY_HOSTILE(ZY_MODL_ask_circular_iset_parms, "bad features, other kinds and null outs", Want::NonZero, TempDir d; Topo t(d); char* x = nullptr; char* a[3] = {nullptr, nullptr, nullptr}; int i = 0; (void)a; (void)i;
               return each_bad_tag([&](tag_t f) { return ZY_MODL_ask_circular_iset_parms(f, 0, &x, &x, &x); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body, t.blk}) & (x == nullptr) &
                      all_nonzero({ZY_MODL_ask_circular_iset_parms(t.blk, 0, nullptr, &x, &x), ZY_MODL_ask_circular_iset_parms(t.blk, 0, &x, nullptr, &x), ZY_MODL_ask_circular_iset_parms(t.blk, 0, &x, &x, nullptr)});),
    ZY_HOSTILE(ZY_MODL_ask_linear_iset_parms, "bad features, other kinds and null outs", Want::NonZero, TempDir d; Topo t(d); char* x = nullptr; char* a[3] = {nullptr, nullptr, nullptr}; int i = 0; (void)a; (void)i;
               return each_bad_tag([&](tag_t f) { return ZY_MODL_ask_linear_iset_parms(f, 0, &x, &x, &x, &x); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body, t.blk}) & (x == nullptr) &
                      all_nonzero({ZY_MODL_ask_linear_iset_parms(t.blk, 0, nullptr, &x, &x, &x), ZY_MODL_ask_linear_iset_parms(t.blk, 0, &x, nullptr, &x, &x), ZY_MODL_ask_linear_iset_parms(t.blk, 0, &x, &x, nullptr, &x), ZY_MODL_ask_linear_iset_parms(t.blk, 0, &x, &x, &x, nullptr)});),
    ZY_HOSTILE(ZY_MODL_ask_sweep_parms, "bad features, other kinds and null outs", Want::NonZero, TempDir d; Topo t(d); char* x = nullptr; char* a[3] = {nullptr, nullptr, nullptr}; int i = 0; (void)a; (void)i;
               return each_bad_tag([&](tag_t f) { return ZY_MODL_ask_sweep_parms(f, 0, &x, &x, &x); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body, t.blk}) & (x == nullptr) &
                      all_nonzero({ZY_MODL_ask_sweep_parms(t.blk, 0, nullptr, &x, &x), ZY_MODL_ask_sweep_parms(t.blk, 0, &x, nullptr, &x), ZY_MODL_ask_sweep_parms(t.blk, 0, &x, &x, nullptr)});),
    ZY_HOSTILE(ZY_MODL_ask_chamfer_parms, "bad features, other kinds and null outs", Want::NonZero, TempDir d; Topo t(d); char* x = nullptr; int i = 0;
               return each_bad_tag([&](tag_t f) { return ZY_MODL_ask_chamfer_parms(f, 0, &i, &x, &x, &x); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body, t.blk}) & (x == nullptr) &
                      all_nonzero({ZY_MODL_ask_chamfer_parms(t.blk, 0, nullptr, &x, &x, &x), ZY_MODL_ask_chamfer_parms(t.blk, 0, &i, nullptr, &x, &x), ZY_MODL_ask_chamfer_parms(t.blk, 0, &i, &x, nullptr, &x), ZY_MODL_ask_chamfer_parms(t.blk, 0, &i, &x, &x, nullptr)});),
    ZY_HOSTILE(ZY_MODL_ask_datum_plane_parms, "bad features and null outs", Want::NonZero, TempDir d; Topo t(d); char* x = nullptr; double o[3], n[3];
               return each_bad_tag([&](tag_t f) { return ZY_MODL_ask_datum_plane_parms(f, o, n, &x, &x); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body}) & (x == nullptr) &
                      all_nonzero({ZY_MODL_ask_datum_plane_parms(t.blk, nullptr, n, &x, &x), ZY_MODL_ask_datum_plane_parms(t.blk, o, nullptr, &x, &x), ZY_MODL_ask_datum_plane_parms(t.blk, o, n, nullptr, &x), ZY_MODL_ask_datum_plane_parms(t.blk, o, n, &x, nullptr)});),
    ZY_HOSTILE(ZY_MODL_ask_exp_desc_of_feat, "bad features and null outs", Want::NonZero, TempDir d; Topo t(d); int n = 0; char** s = nullptr; zy_tag_t* e = nullptr;
               return each_bad_tag([&](tag_t f) { return ZY_MODL_ask_exp_desc_of_feat(f, &n, &s, &e); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body}) & (s == nullptr) & (e == nullptr) &
                      all_nonzero({ZY_MODL_ask_exp_desc_of_feat(t.blk, nullptr, &s, &e), ZY_MODL_ask_exp_desc_of_feat(t.blk, &n, nullptr, &e), ZY_MODL_ask_exp_desc_of_feat(t.blk, &n, &s, nullptr)});),
    ZY_HOSTILE(ZY_MODL_ask_exp_desc_of_frec, "bad features and null outs", Want::NonZero, TempDir d; Topo t(d); int n = 0; char** s = nullptr; zy_tag_t* e = nullptr;
               return each_bad_tag([&](tag_t f) { return ZY_MODL_ask_exp_desc_of_frec(f, &n, &s, &e); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body}) & (s == nullptr) & (e == nullptr) &
                      all_nonzero({ZY_MODL_ask_exp_desc_of_frec(t.blk, nullptr, &s, &e), ZY_MODL_ask_exp_desc_of_frec(t.blk, &n, nullptr, &e), ZY_MODL_ask_exp_desc_of_frec(t.blk, &n, &s, nullptr)});),
    ZY_HOSTILE(ZY_MODL_ask_rpo_desc_of_feat, "bad features and null outs", Want::NonZero, TempDir d; Topo t(d); int n = 0; char** s = nullptr; zy_tag_t* e = nullptr;
               return each_bad_tag([&](tag_t f) { return ZY_MODL_ask_rpo_desc_of_feat(f, &n, &s, &e); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body}) & (s == nullptr) & (e == nullptr) &
                      all_nonzero({ZY_MODL_ask_rpo_desc_of_feat(t.blk, nullptr, &s, &e), ZY_MODL_ask_rpo_desc_of_feat(t.blk, &n, nullptr, &e), ZY_MODL_ask_rpo_desc_of_feat(t.blk, &n, &s, nullptr)});),
    ZY_HOSTILE(ZY_MODL_ask_rpo_desc_of_frec, "bad features and null outs", Want::NonZero, TempDir d; Topo t(d); int n = 0; char** s = nullptr; zy_tag_t* e = nullptr;
               return each_bad_tag([&](tag_t f) { return ZY_MODL_ask_rpo_desc_of_frec(f, &n, &s, &e); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body}) & (s == nullptr) & (e == nullptr) &
                      all_nonzero({ZY_MODL_ask_rpo_desc_of_frec(t.blk, nullptr, &s, &e), ZY_MODL_ask_rpo_desc_of_frec(t.blk, &n, nullptr, &e), ZY_MODL_ask_rpo_desc_of_frec(t.blk, &n, &s, nullptr)});),
    ZY_HOSTILE(ZY_MODL_ask_descriptor_of_exp, "bad tags answer no descriptor, null out refused", Want::NonZero, TempDir d; Topo t(d); char* s = nullptr; int wrong = 0;
               for (tag_t x : {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body, t.blk}) { ZY_MODL_ask_descriptor_of_exp(x, &s); wrong += s != nullptr; }
               return wrong == 0 && ZY_MODL_ask_descriptor_of_exp(t.blk, nullptr) != 0;),
    ZY_HOSTILE(ZY_MODL_unite_bodies, "bad targets and tools", Want::NonZero, TempDir d; Topo t(d);
               return each_bad_tag([&](tag_t x) { return ZY_MODL_unite_bodies(x, t.body); }, {NULL_TAG, deleted_tag(), foreign_tag(), kUnknownTag, t.face, t.blk, t.line}) &
                      each_bad_tag([&](tag_t x) { return ZY_MODL_unite_bodies(t.body, x); }, {NULL_TAG, deleted_tag(), foreign_tag(), kUnknownTag, t.face, t.blk, t.body});),
    ZY_HOSTILE(ZY_MODL_subtract_bodies, "bad bodies and nulls", Want::NonZero, TempDir d; Topo t(d); int n = 0; zy_tag_t* out = nullptr;
               int r = each_bad_tag([&](tag_t x) { return ZY_MODL_subtract_bodies(t.body, x, &n, &out); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.blk, t.body});
               return r & all_nonzero({ZY_MODL_subtract_bodies(NULL_TAG, t.body, &n, &out), ZY_MODL_subtract_bodies(t.body, t.body, nullptr, &out),
                                       ZY_MODL_subtract_bodies(t.body, t.body, &n, nullptr)}) & (out == nullptr);),
    ZY_HOSTILE(ZY_MODL_intersect_bodies, "bad bodies and nulls", Want::NonZero, TempDir d; Topo t(d); int n = 0; zy_tag_t* out = nullptr;
               int r = each_bad_tag([&](tag_t x) { return ZY_MODL_intersect_bodies(x, t.body, &n, &out); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.blk});
               return r & all_nonzero({ZY_MODL_intersect_bodies(t.body, t.body, nullptr, nullptr)}) & (out == nullptr);),
    ZY_HOSTILE(ZY_MODL_unite_bodies_with_retained_options, "bad bodies and nulls", Want::NonZero, TempDir d; Topo t(d); zy_tag_t f = 0;
               return each_bad_tag([&](tag_t x) { return ZY_MODL_unite_bodies_with_retained_options(t.body, x, true, true, &f); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body}) &
                      all_nonzero({ZY_MODL_unite_bodies_with_retained_options(t.body, t.body, false, false, nullptr)});),
    ZY_HOSTILE(ZY_MODL_subtract_bodies_with_retained_options, "bad bodies and nulls", Want::NonZero, TempDir d; Topo t(d); zy_tag_t f = 0;
               return each_bad_tag([&](tag_t x) { return ZY_MODL_subtract_bodies_with_retained_options(x, t.body, true, false, &f); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body}) &
                      all_nonzero({ZY_MODL_subtract_bodies_with_retained_options(t.body, t.body, true, true, nullptr)});),
    ZY_HOSTILE(ZY_MODL_intersect_bodies_with_retained_options, "bad bodies and nulls", Want::NonZero, TempDir d; Topo t(d); zy_tag_t f = 0;
               return each_bad_tag([&](tag_t x) { return ZY_MODL_intersect_bodies_with_retained_options(t.body, x, false, true, &f); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body});),
    ZY_HOSTILE(ZY_MODL_ask_boolean_with_retained_options, "bad features and nulls", Want::NonZero, TempDir d; Topo t(d);
               int op = 0; zy_tag_t a = 0, b = 0; bool k1 = false, k2 = false;
               return each_bad_tag([&](tag_t x) { return ZY_MODL_ask_boolean_with_retained_options(x, &op, &a, &b, &k1, &k2); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body, t.blk}) &
                      all_nonzero({ZY_MODL_ask_boolean_with_retained_options(t.blk, nullptr, &a, &b, &k1, &k2),
                                   ZY_MODL_ask_boolean_with_retained_options(t.blk, &op, &a, &b, &k1, nullptr)});),
    ZY_HOSTILE(ZY_MODL_edit_boolean_with_retained_options, "bad features and bodies", Want::NonZero, TempDir d; Topo t(d);
               return each_bad_tag([&](tag_t x) { return ZY_MODL_edit_boolean_with_retained_options(x, t.body, NULL_TAG); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body, t.blk});),
    ZY_HOSTILE(ZY_MODL_operations, "bad bodies and codes", Want::NonZero, TempDir d; Topo t(d);
               return each_bad_tag([&](tag_t x) { return ZY_MODL_operations(t.body, x, 2); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body}) &
                      all_nonzero({ZY_MODL_operations(t.body, t.body, INT_MIN), ZY_MODL_operations(t.body, t.body, INT_MAX), ZY_MODL_operations(t.body, t.body, 0)});),
    ZY_HOSTILE(ZY_MODL_replace_boolean_body, "bad features and bodies", Want::NonZero, TempDir d; Topo t(d);
               return each_bad_tag([&](tag_t x) { return ZY_MODL_replace_boolean_body(x, 0, t.body); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body, t.blk}) &
                      all_nonzero({ZY_MODL_replace_boolean_body(t.blk, INT_MIN, t.body)});),
    ZY_HOSTILE(ZY_MODL_active_part, "bad bodies", Want::NonZero, TempDir d; Topo t(d);
               return each_bad_tag([&](tag_t x) { return ZY_MODL_active_part(x, 1); }, {NULL_TAG, deleted_tag(), foreign_tag(), kUnknownTag, t.face, t.blk, t.line});),
    ZY_HOSTILE(ZY_MODL_ask_nested_frecs, "null list", Want::NonZero, TempDir d; Topo t(d);
               return all_nonzero({ZY_MODL_ask_nested_frecs(t.blk, nullptr), ZY_MODL_ask_nested_frecs(deleted_tag(), nullptr)});),
    // Suppression, reorder and parent curves.
    ZY_HOSTILE(ZY_MODL_suppress_feature, "stack list", Want::NonZero, TempDir d; Feats f(d); zy_list_t on_stack{f.blk, nullptr};
               return ZY_MODL_suppress_feature(&on_stack);),
    ZY_HOSTILE(ZY_MODL_unsuppress_feature, "stack list", Want::NonZero, TempDir d; Feats f(d); zy_list_t on_stack{f.blk, nullptr};
               return ZY_MODL_unsuppress_feature(&on_stack);),
    ZY_HOSTILE(ZY_MODL_ask_suppress_list, "null out", Want::NonZero, TempDir d; Feats f(d); return ZY_MODL_ask_suppress_list(nullptr);),
    ZY_HOSTILE(ZY_MODL_ask_suppress_feature, "bad tags and null out", Want::NonZero, TempDir d; Feats f(d); int v = 0;
               return each_bad_tag([&](tag_t t) { return ZY_MODL_ask_suppress_feature(t, &v); }, {NULL_TAG, deleted_tag(), foreign_tag(), f.body, f.line}) &
                      all_nonzero({ZY_MODL_ask_suppress_feature(f.blk, nullptr)});),
    ZY_HOSTILE(ZY_MODL_set_suppress_exp_tag, "bad features and expressions", Want::NonZero, TempDir d; Feats f(d);
               return each_bad_tag([&](tag_t t) { return ZY_MODL_set_suppress_exp_tag(t, f.body); }, {NULL_TAG, deleted_tag(), f.body}) &
                      each_bad_tag([&](tag_t t) { return ZY_MODL_set_suppress_exp_tag(f.blk, t); }, {NULL_TAG, deleted_tag(), kUnknownTag, f.body});),
    ZY_HOSTILE(ZY_MODL_ask_suppress_exp_tag, "bad tags and null out", Want::NonZero, TempDir d; Feats f(d); zy_tag_t e = 0;
               return each_bad_tag([&](tag_t t) { return ZY_MODL_ask_suppress_exp_tag(t, &e); }, {NULL_TAG, deleted_tag(), f.body}) &
                      all_nonzero({ZY_MODL_ask_suppress_exp_tag(f.blk, nullptr)});),
    ZY_HOSTILE(ZY_MODL_unset_suppress_exp_tag, "bad tags", Want::NonZero, TempDir d; Feats f(d);
               return each_bad_tag([&](tag_t t) { return ZY_MODL_unset_suppress_exp_tag(t); }, {NULL_TAG, deleted_tag(), foreign_tag(), f.body});),
    ZY_HOSTILE(ZY_MODL_reorder_feature, "bad references, lists and methods", Want::NonZero, TempDir d; Feats f(d);
               zy_list_p_t l = f.list({f.blk}); zy_list_t on_stack{f.blk, nullptr};
               int r = each_bad_tag([&](tag_t t) { return ZY_MODL_reorder_feature(t, l, 1); }, {NULL_TAG, deleted_tag(), f.body}) &
                       all_nonzero({ZY_MODL_reorder_feature(f.blk, l, 0), ZY_MODL_reorder_feature(f.blk, l, INT_MIN),
                                    ZY_MODL_reorder_feature(f.blk, &on_stack, 1)});
               ZY_MODL_delete_list(&l); return r;),
    ZY_HOSTILE(ZY_MODL_hide_parent_curves, "bad features, counts and nulls", Want::NonZero, TempDir d; Feats f(d);
               ZY_MODL_parent_disp_info_t* none = nullptr;
               return each_bad_tag([&](tag_t t) { return ZY_MODL_hide_parent_curves(t, 0, nullptr, 0, nullptr); }, {NULL_TAG, deleted_tag(), f.body}) &
                      all_nonzero({ZY_MODL_hide_parent_curves(f.blk, -1, nullptr, 0, nullptr), ZY_MODL_hide_parent_curves(f.blk, 3, nullptr, 0, nullptr),
                                   ZY_MODL_hide_parent_curves(f.blk, 0, nullptr, INT_MIN, &none), ZY_MODL_hide_parent_curves(f.blk, 0, nullptr, 2, &none)});),
    ZY_HOSTILE(ZY_MODL_show_parent_curves, "stack arrays, bad counts and nulls", Want::NonZero, TempDir d; Feats f(d);
               ZY_MODL_parent_disp_info_t on_stack[2] = {}; ZY_MODL_parent_disp_info_t *own = on_stack, *none = nullptr; int two = 2, zero = 0, neg = -1;
               return all_nonzero({ZY_MODL_show_parent_curves(f.blk, true, &two, &own, &zero, &none), ZY_MODL_show_parent_curves(f.blk, true, &zero, &none, &two, &own),
                                   ZY_MODL_show_parent_curves(f.blk, true, &neg, &none, &zero, &none), ZY_MODL_show_parent_curves(f.blk, true, nullptr, &none, &zero, &none),
                                   ZY_MODL_show_parent_curves(f.blk, true, &zero, nullptr, &zero, &none), ZY_MODL_show_parent_curves(f.body, true, &zero, &none, &zero, &none)});),
    // Feature sets, mirror sets and instances.
    ZY_HOSTILE(ZY_MODL_create_set_of_feature, "names, members and nulls", Want::NonZero, TempDir d; Feats f(d); zy_tag_t s = 0, bad[2] = {f.blk, f.body};
               char empty[1] = ""; char name[] = "s";
               return all_nonzero({ZY_MODL_create_set_of_feature(nullptr, &f.blk, 1, 0, &s), ZY_MODL_create_set_of_feature(empty, &f.blk, 1, 0, &s),
                                   ZY_MODL_create_set_of_feature(name, bad, 2, 0, &s), ZY_MODL_create_set_of_feature(name, nullptr, 3, 0, &s),
                                   ZY_MODL_create_set_of_feature(name, &f.blk, -1, 0, &s), ZY_MODL_create_set_of_feature(name, &f.blk, 1, 0, nullptr)});),
    ZY_HOSTILE(ZY_MODL_edit_set_members, "bad sets and members", Want::NonZero, TempDir d; Feats f(d);
               return each_bad_tag([&](tag_t t) { return ZY_MODL_edit_set_members(t, &f.blk, 1); }, {NULL_TAG, deleted_tag(), f.body, f.blk}) &
                      all_nonzero({ZY_MODL_edit_set_members(f.blk, nullptr, 2), ZY_MODL_edit_set_members(f.blk, &f.blk, -3)});),
    ZY_HOSTILE(ZY_MODL_edit_set_hide_state, "bad sets and null state", Want::NonZero, TempDir d; Feats f(d); int h = 1;
               return each_bad_tag([&](tag_t t) { return ZY_MODL_edit_set_hide_state(t, &h); }, {NULL_TAG, deleted_tag(), f.body, f.blk}) &
                      all_nonzero({ZY_MODL_edit_set_hide_state(f.blk, nullptr)});),
    ZY_HOSTILE(ZY_MODL_ask_all_members_of_set, "bad sets and nulls", Want::NonZero, TempDir d; Feats f(d); zy_tag_t* m = nullptr; int n = 0;
               return each_bad_tag([&](tag_t t) { return ZY_MODL_ask_all_members_of_set(t, &m, &n); }, {NULL_TAG, deleted_tag(), f.body, f.blk}) &
                      all_nonzero({ZY_MODL_ask_all_members_of_set(f.blk, nullptr, &n), ZY_MODL_ask_all_members_of_set(f.blk, &m, nullptr)});),
    ZY_HOSTILE(ZY_MODL_ask_sets_of_member, "bad features and nulls", Want::NonZero, TempDir d; Feats f(d); zy_tag_t* m = nullptr; int n = 0;
               return each_bad_tag([&](tag_t t) { return ZY_MODL_ask_sets_of_member(t, &m, &n); }, {NULL_TAG, deleted_tag(), f.body}) &
                      all_nonzero({ZY_MODL_ask_sets_of_member(f.blk, nullptr, &n), ZY_MODL_ask_sets_of_member(f.blk, &m, nullptr)});),
    ZY_HOSTILE(ZY_MODL_ask_set_from_name, "unknown and long names, nulls", Want::NonZero, TempDir d; Feats f(d); zy_tag_t s = 0;
               return all_nonzero({ZY_MODL_ask_set_from_name(const_cast<char*>(long_string()), &s), ZY_MODL_ask_set_from_name(nullptr, &s),
                                   ZY_MODL_ask_set_from_name(const_cast<char*>("BLOCK(1)"), nullptr)});),
    ZY_HOSTILE(ZY_MODL_is_feature_a_set_member, "bad features and null out", Want::NonZero, TempDir d; Feats f(d); zy_logical_t v = 0;
               return each_bad_tag([&](tag_t t) { return ZY_MODL_is_feature_a_set_member(t, &v); }, {NULL_TAG, deleted_tag(), f.body}) &
                      all_nonzero({ZY_MODL_is_feature_a_set_member(f.blk, nullptr)});),
    ZY_HOSTILE(ZY_MODL_is_feature_a_hidden_set_member, "bad features and null out", Want::NonZero, TempDir d; Feats f(d); bool v = false;
               return each_bad_tag([&](tag_t t) { return ZY_MODL_is_feature_a_hidden_set_member(t, &v); }, {NULL_TAG, deleted_tag(), f.body}) &
                      all_nonzero({ZY_MODL_is_feature_a_hidden_set_member(f.blk, nullptr)});),
    ZY_HOSTILE(ZY_MODL_create_mirror_set, "bad features, planes and nulls", Want::NonZero, TempDir d; Feats f(d); zy_tag_t m = 0, bad[1] = {f.body};
               return each_bad_tag([&](tag_t t) { return ZY_MODL_create_mirror_set(&f.blk, 1, t, &m); }, {NULL_TAG, deleted_tag(), f.body, f.line, f.blk}) &
                      all_nonzero({ZY_MODL_create_mirror_set(bad, 1, NULL_TAG, &m), ZY_MODL_create_mirror_set(nullptr, 2, NULL_TAG, &m),
                                   ZY_MODL_create_mirror_set(&f.blk, -1, NULL_TAG, &m), ZY_MODL_create_mirror_set(&f.blk, 1, NULL_TAG, nullptr),
                                   ZY_MODL_create_mirror_set(&f.blk, 0, NULL_TAG, &m)});),
    ZY_HOSTILE(ZY_MODL_edit_mirror_set, "bad sets, planes and counts", Want::NonZero, TempDir d; Feats f(d);
               return each_bad_tag([&](tag_t t) { return ZY_MODL_edit_mirror_set(t, nullptr, 0, NULL_TAG); }, {NULL_TAG, deleted_tag(), f.body, f.blk}) &
                      all_nonzero({ZY_MODL_edit_mirror_set(f.blk, nullptr, 2, NULL_TAG), ZY_MODL_edit_mirror_set(f.blk, &f.blk, -1, NULL_TAG)});),
    ZY_HOSTILE(ZY_MODL_ask_features_of_mirror_set, "bad sets and nulls", Want::NonZero, TempDir d; Feats f(d); zy_tag_t* m = nullptr; int n = 0;
               return each_bad_tag([&](tag_t t) { return ZY_MODL_ask_features_of_mirror_set(t, &m, &n); }, {NULL_TAG, deleted_tag(), f.body, f.blk}) &
                      all_nonzero({ZY_MODL_ask_features_of_mirror_set(f.blk, nullptr, &n), ZY_MODL_ask_features_of_mirror_set(f.blk, &m, nullptr)});),
    ZY_HOSTILE(ZY_MODL_ask_plane_of_mirror_set, "bad sets and null out", Want::NonZero, TempDir d; Feats f(d); zy_tag_t p = 0;
               return each_bad_tag([&](tag_t t) { return ZY_MODL_ask_plane_of_mirror_set(t, &p); }, {NULL_TAG, deleted_tag(), f.body, f.blk}) &
                      all_nonzero({ZY_MODL_ask_plane_of_mirror_set(f.blk, nullptr)});),
    ZY_HOSTILE(ZY_MODL_ask_instances_of_feature, "bad features and nulls", Want::NonZero, TempDir d; Feats f(d); zy_tag_t* m = nullptr; int n = 0;
               return each_bad_tag([&](tag_t t) { return ZY_MODL_ask_instances_of_feature(t, &m, &n); }, {NULL_TAG, deleted_tag(), f.body}) &
                      all_nonzero({ZY_MODL_ask_instances_of_feature(f.blk, nullptr, &n), ZY_MODL_ask_instances_of_feature(f.blk, &m, nullptr)});),
    ZY_HOSTILE(ZY_MODL_ask_matching_face_in_instance, "null out", Want::NonZero, TempDir d; Feats f(d);
               return ZY_MODL_ask_matching_face_in_instance(f.body, f.blk, nullptr);),
    ZY_HOSTILE(ZY_MODL_edit_datum_point, "bad features and points", Want::NonZero, TempDir d; Topo t(d);
               return each_bad_tag([&](tag_t x) { return ZY_MODL_edit_datum_point(x, t.line); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body, t.blk}) &
                      all_nonzero({ZY_MODL_edit_datum_point(t.blk, deleted_tag())});),
    ZY_HOSTILE(ZY_MODL_edit_datum_direction, "bad features and directions", Want::NonZero, TempDir d; Topo t(d);
               return each_bad_tag([&](tag_t x) { return ZY_MODL_edit_datum_direction(x, t.line); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body, t.blk});),
    ZY_HOSTILE(ZY_MODL_convert_to_fixed_datum, "bad features", Want::NonZero, TempDir d; Topo t(d);
               return each_bad_tag([&](tag_t x) { return ZY_MODL_convert_to_fixed_datum(x); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body, t.blk});),
    ZY_HOSTILE(ZY_MODL_edit_points_parms, "bad features and counts", Want::NonZero, TempDir d; Topo t(d);
               return each_bad_tag([&](tag_t x) { return ZY_MODL_edit_points_parms(x, 1, nullptr); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.blk}) &
                      all_nonzero({ZY_MODL_edit_points_parms(t.blk, -1, nullptr), ZY_MODL_edit_points_parms(t.blk, INT_MAX, nullptr)});),
    ZY_HOSTILE(ZY_MODL_edit_face_grid_count, "bad tags and counts", Want::NonZero, TempDir d; Topo t(d);
               return each_bad_tag([&](tag_t x) { return ZY_MODL_edit_face_grid_count(x, INT_MIN, INT_MAX); }, {NULL_TAG, deleted_tag(), foreign_tag(), kUnknownTag, t.edge, t.blk});),
    ZY_HOSTILE(ZY_MODL_edit_subdiv_face, "bad kinds and features", Want::NonZero, TempDir d; Topo t(d);
               return each_bad_tag([&](tag_t x) { return ZY_MODL_edit_subdiv_face(1, x, t.line, t.line); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.blk}) &
                      all_nonzero({ZY_MODL_edit_subdiv_face(0, t.blk, 0, 0), ZY_MODL_edit_subdiv_face(-1, t.blk, 0, 0), ZY_MODL_edit_subdiv_face(INT_MAX, t.blk, 0, 0)});),
    ZY_HOSTILE(ZY_MODL_edit_face_join, "bad methods, bodies, faces and nulls", Want::NonZero, TempDir d; Topo t(d); zy_tag_t r = 0;
               zy_tag_t same[2] = {t.face, t.face}, mixed[2] = {t.face, t.edge};
               int all = each_bad_tag([&](tag_t x) { return ZY_MODL_edit_face_join(1, x, nullptr, &r); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.blk});
               all &= each_bad_tag([&](tag_t x) { zy_tag_t two[2] = {x, t.face}; return ZY_MODL_edit_face_join(2, t.body, two, &r); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.edge, t.body});
               return all & all_nonzero({ZY_MODL_edit_face_join(INT_MIN, t.body, nullptr, &r), ZY_MODL_edit_face_join(-1, t.body, same, &r),
                                         ZY_MODL_edit_face_join(2, t.body, mixed, &r), ZY_MODL_edit_face_join(1, t.body, same, nullptr)});),
    ZY_HOSTILE(ZY_MODL_replace_body_data, "bad features and bodies", Want::NonZero, TempDir d; Topo t(d);
               return each_bad_tag([&](tag_t x) { return ZY_MODL_replace_body_data(x, t.body); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.blk}) &
                      each_bad_tag([&](tag_t x) { return ZY_MODL_replace_body_data(t.blk, x); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.blk, t.face});),
    ZY_HOSTILE(ZY_MODL_ask_sweep_curves, "bad features and nulls", Want::NonZero, TempDir d; Topo t(d); int n = 0, m = 0; zy_tag_t *a = nullptr, *b = nullptr;
               return each_bad_tag([&](tag_t x) { return ZY_MODL_ask_sweep_curves(x, &n, &a, &m, &b); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.blk, t.body}) &
                      null_each(ZY_MODL_ask_sweep_curves, t.blk, &n, &a, &m, &b) & (a == nullptr && b == nullptr);),
    ZY_HOSTILE(ZY_MODL_edit_sweep_curves, "bad features, counts and arrays", Want::NonZero, TempDir d; Topo t(d); zy_tag_t l = t.line;
               return each_bad_tag([&](tag_t x) { return ZY_MODL_edit_sweep_curves(x, 1, &l, 0, nullptr, 0, nullptr, 0, nullptr); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.blk}) &
                      all_nonzero({ZY_MODL_edit_sweep_curves(t.blk, -1, nullptr, 0, nullptr, 0, nullptr, 0, nullptr), ZY_MODL_edit_sweep_curves(t.blk, INT_MAX, nullptr, 0, nullptr, 0, nullptr, 0, nullptr),
                                   ZY_MODL_edit_sweep_curves(t.blk, 0, nullptr, 0, nullptr, 0, nullptr, INT_MIN, nullptr), ZY_MODL_edit_sweep_curves(t.blk, 1, &l, 0, nullptr, 0, nullptr, 0, nullptr)});),
    ZY_HOSTILE(ZY_MODL_replace_sweep_strings, "bad features, counts and arrays", Want::NonZero, TempDir d; Topo t(d); zy_tag_t l = t.line;
               return each_bad_tag([&](tag_t x) { return ZY_MODL_replace_sweep_strings(x, 1, &l, 0, nullptr, 0, nullptr, 0, nullptr); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.blk}) &
                      all_nonzero({ZY_MODL_replace_sweep_strings(t.blk, -1, nullptr, INT_MAX, nullptr, 0, nullptr, 0, nullptr)});),
    ZY_HOSTILE(ZY_MODL_ask_sweep_direction, "bad features and nulls", Want::NonZero, TempDir d; Topo t(d); double p[3], q[3];
               return each_bad_tag([&](tag_t x) { return ZY_MODL_ask_sweep_direction(x, p, q); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.blk}) &
                      null_each(ZY_MODL_ask_sweep_direction, t.blk, p, q);),
    ZY_HOSTILE(ZY_MODL_set_sweep_axis, "bad features, axes and nulls", Want::NonZero, TempDir d; Topo t(d);
               double nan3[3] = {NAN, NAN, NAN}, up[3] = {0, 0, 1};
               return each_bad_tag([&](tag_t x) { return ZY_MODL_set_sweep_axis(x, up); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.blk}) &
                      all_nonzero({ZY_MODL_set_sweep_axis(t.blk, nan3), ZY_MODL_set_sweep_axis(t.blk, nullptr)});),
    ZY_HOSTILE(ZY_MODL_set_sweep_tolerances, "bad features, tolerances and nulls", Want::NonZero, TempDir d; Topo t(d);
               double ok[2] = {0.01, 0.5}, nan2[2] = {NAN, NAN}, neg[2] = {-1, 0.5}, inf[2] = {INFINITY, 0.5};
               return each_bad_tag([&](tag_t x) { return ZY_MODL_set_sweep_tolerances(x, ok); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.blk}) &
                      all_nonzero({ZY_MODL_set_sweep_tolerances(t.blk, nan2), ZY_MODL_set_sweep_tolerances(t.blk, neg), ZY_MODL_set_sweep_tolerances(t.blk, inf),
                                   ZY_MODL_set_sweep_tolerances(t.blk, nullptr)});),
    ZY_HOSTILE(ZY_MODL_ask_sweep_of_udf, "bad features and nulls", Want::NonZero, TempDir d; Topo t(d); zy_tag_t f = 0;
               return each_bad_tag([&](tag_t x) { return ZY_MODL_ask_sweep_of_udf(x, &f); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.blk}) &
                      null_each(ZY_MODL_ask_sweep_of_udf, t.blk, &f);),
    ZY_HOSTILE(ZY_MODL_ask_feat_direction, "bad features", Want::NonZero, TempDir d; Feats f(d); double v[3];
               return each_bad_tag([&](tag_t x) { return ZY_MODL_ask_feat_direction(x, v, v); }, {NULL_TAG, deleted_tag(), foreign_tag(), f.body, f.line});),
    ZY_HOSTILE(ZY_MODL_ask_feat_location, "bad features and null out", Want::NonZero, TempDir d; Feats f(d); double v[3];
               return each_bad_tag([&](tag_t x) { return ZY_MODL_ask_feat_location(x, v); }, {NULL_TAG, deleted_tag(), foreign_tag(), f.body}) &
                      all_nonzero({ZY_MODL_ask_feat_location(f.blk, nullptr)});),
    ZY_HOSTILE(ZY_MODL_ask_feature_sign, "bad features and null out", Want::NonZero, TempDir d; Feats f(d); int n = 0;
               return each_bad_tag([&](tag_t x) { return ZY_MODL_ask_feature_sign(x, &n); }, {NULL_TAG, deleted_tag(), foreign_tag(), f.body}) &
                      all_nonzero({ZY_MODL_ask_feature_sign(f.blk, nullptr)});),
    ZY_HOSTILE(ZY_MODL_ask_feature_boolean, "bad features and null out", Want::NonZero, TempDir d; Feats f(d); int n = 0;
               return each_bad_tag([&](tag_t x) { return ZY_MODL_ask_feature_boolean(x, &n); }, {NULL_TAG, deleted_tag(), foreign_tag(), f.body}) &
                      all_nonzero({ZY_MODL_ask_feature_boolean(f.blk, nullptr)});),
    ZY_HOSTILE(ZY_MODL_ask_instance, "bad sets and null out", Want::NonZero, TempDir d; Feats f(d); zy_list_p_t l = nullptr;
               int r = each_bad_tag([&](tag_t x) { return ZY_MODL_ask_instance(x, &l); }, {NULL_TAG, deleted_tag(), foreign_tag(), f.body, f.blk});
               return r & all_nonzero({ZY_MODL_ask_instance(f.blk, nullptr)}) & (l == nullptr);),
    ZY_HOSTILE(ZY_MODL_ask_instance_iset, "bad instances and null out", Want::NonZero, TempDir d; Feats f(d); zy_tag_t t = NULL_TAG;
               return each_bad_tag([&](tag_t x) { return ZY_MODL_ask_instance_iset(x, &t); }, {NULL_TAG, deleted_tag(), foreign_tag(), f.blk}) &
                      all_nonzero({ZY_MODL_ask_instance_iset(f.blk, nullptr)});),
    ZY_HOSTILE(ZY_MODL_ask_master, "bad instances and null out", Want::NonZero, TempDir d; Feats f(d); zy_tag_t t = NULL_TAG;
               return each_bad_tag([&](tag_t x) { return ZY_MODL_ask_master(x, &t); }, {NULL_TAG, deleted_tag(), foreign_tag(), f.blk}) &
                      all_nonzero({ZY_MODL_ask_master(f.blk, nullptr)});),
    ZY_HOSTILE(ZY_MODL_ask_points_parms, "bad features and nulls", Want::NonZero, TempDir d; Feats f(d); int n = 0; zy_tag_t* a = nullptr;
               return each_bad_tag([&](tag_t x) { return ZY_MODL_ask_points_parms(x, &n, &a); }, {NULL_TAG, deleted_tag(), foreign_tag(), f.blk}) &
                      all_nonzero({ZY_MODL_ask_points_parms(f.blk, nullptr, &a), ZY_MODL_ask_points_parms(f.blk, &n, nullptr)}) & (a == nullptr);),
    ZY_HOSTILE(ZY_MODL_ask_datum_axis_parms, "bad features and nulls", Want::NonZero, TempDir d; Feats f(d); double v[3];
               return each_bad_tag([&](tag_t x) { return ZY_MODL_ask_datum_axis_parms(x, v, v); }, {NULL_TAG, deleted_tag(), foreign_tag(), f.blk}) &
                      all_nonzero({ZY_MODL_ask_datum_axis_parms(f.blk, nullptr, v), ZY_MODL_ask_datum_axis_parms(f.blk, v, nullptr)});),
    ZY_HOSTILE(ZY_MODL_ask_datum_point_and_direction, "bad features and nulls", Want::NonZero, TempDir d; Feats f(d); zy_tag_t p = 1, q = 1;
               return each_bad_tag([&](tag_t x) { return ZY_MODL_ask_datum_point_and_direction(x, &p, &q); }, {NULL_TAG, deleted_tag(), foreign_tag(), f.body}) &
                      all_nonzero({ZY_MODL_ask_datum_point_and_direction(f.blk, nullptr, &q), ZY_MODL_ask_datum_point_and_direction(f.blk, &p, nullptr)});),
    ZY_HOSTILE(ZY_MODL_ask_sew_sheet_body, "bad features and nulls", Want::NonZero, TempDir d; Feats f(d); zy_tag_t t = 0; int n = 0; zy_tag_t* a = nullptr; double tol = 0;
               return each_bad_tag([&](tag_t x) { return ZY_MODL_ask_sew_sheet_body(x, &t, &n, &a, &tol); }, {NULL_TAG, deleted_tag(), foreign_tag(), f.blk}) &
                      all_nonzero({ZY_MODL_ask_sew_sheet_body(f.blk, nullptr, &n, &a, &tol), ZY_MODL_ask_sew_sheet_body(f.blk, &t, &n, &a, nullptr)}) & (a == nullptr);),
    ZY_HOSTILE(ZY_MODL_ask_sew_solid_body, "bad features and nulls", Want::NonZero, TempDir d; Feats f(d); int n = 0; zy_tag_t* a = nullptr; double tol = 0;
               return each_bad_tag([&](tag_t x) { return ZY_MODL_ask_sew_solid_body(x, &n, &a, &n, &a, &tol); }, {NULL_TAG, deleted_tag(), foreign_tag(), f.blk}) &
                      all_nonzero({ZY_MODL_ask_sew_solid_body(f.blk, nullptr, &a, &n, &a, &tol), ZY_MODL_ask_sew_solid_body(f.blk, &n, &a, &n, &a, nullptr)}) & (a == nullptr);),
    ZY_HOSTILE(ZY_MODL_ask_hollow_data, "bad features and nulls", Want::NonZero, TempDir d; Feats f(d); int k = 0, n1 = 0, n2 = 0, n3 = 0; double th = 0;
               char* text = nullptr; zy_tag_t *a1 = nullptr, *a2 = nullptr, *a3 = nullptr; char** texts = nullptr;
               int r = each_bad_tag([&](tag_t x) {
                   int rc = ZY_MODL_ask_hollow_data(x, &k, &th, &text, &n1, &a1, &n2, &a2, &n3, &a3, &texts);
                   ZY_free(text); text = nullptr;
                   return rc; }, {NULL_TAG, deleted_tag(), foreign_tag(), f.blk});
               return r & all_nonzero({ZY_MODL_ask_hollow_data(f.blk, nullptr, &th, &text, &n1, &a1, &n2, &a2, &n3, &a3, &texts),
                                       ZY_MODL_ask_hollow_data(f.blk, &k, &th, &text, &n1, &a1, &n2, &a2, &n3, &a3, nullptr)}) & (n1 + n2 + n3 == 0);),
    ZY_HOSTILE(ZY_MODL_ask_udf_parms, "bad features and nulls", Want::NonZero, TempDir d; Feats f(d); char* name = nullptr; char** p = nullptr; char** v = nullptr; int n = 0;
               return each_bad_tag([&](tag_t x) { return ZY_MODL_ask_udf_parms(x, &name, &p, &v, &n); }, {NULL_TAG, deleted_tag(), foreign_tag(), f.blk}) &
                      all_nonzero({ZY_MODL_ask_udf_parms(f.blk, nullptr, &p, &v, &n), ZY_MODL_ask_udf_parms(f.blk, &name, &p, &v, nullptr)}) & (name == nullptr) & (p == nullptr);),
    ZY_HOSTILE(ZY_MODL_ask_symb_thread_parms, "bad features and null record", Want::NonZero, TempDir d; Feats f(d); ZY_MODL_symb_thread_data_t t = {};
               return each_bad_tag([&](tag_t x) { return ZY_MODL_ask_symb_thread_parms(x, &t); }, {NULL_TAG, deleted_tag(), foreign_tag(), f.blk}) &
                      all_nonzero({ZY_MODL_ask_symb_thread_parms(f.blk, nullptr)}) & (t.text_1 == nullptr);),
    ZY_HOSTILE(ZY_MODL_ask_constraints, "bad features and null out", Want::NonZero, TempDir d; Topo t(d);
               auto ask = [&](tag_t x) { zy_list_p_t l = nullptr; const int rc = ZY_MODL_ask_constraints(x, &l); ZY_MODL_delete_list(&l); return rc; };
               return each_bad_tag(ask, {NULL_TAG, deleted_tag(), foreign_tag(), kUnknownTag, t.face, t.body, t.blk}) &
                      all_nonzero({ZY_MODL_ask_constraints(t.blk, nullptr)});),
    ZY_HOSTILE(ZY_MODL_ask_constraint_type, "bad constraints and null out", Want::NonZero, TempDir d; Topo t(d);
               auto ask = [&](tag_t x) { char* c = nullptr; const int rc = ZY_MODL_ask_constraint_type(x, &c); ZY_free(c); return rc; };
               return each_bad_tag(ask, {NULL_TAG, deleted_tag(), foreign_tag(), kUnknownTag, t.face, t.blk}) &
                      all_nonzero({ZY_MODL_ask_constraint_type(t.blk, nullptr)});),
    ZY_HOSTILE(ZY_MODL_ask_link_face_plane, "bad features, constraints and null out", Want::NonZero, TempDir d; Topo t(d); double c[12] = {};
               int r = each_bad_tag([&](tag_t x) { return ZY_MODL_ask_link_face_plane(x, NULL_TAG, c); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.blk});
               r &= each_bad_tag([&](tag_t x) { return ZY_MODL_ask_link_face_plane(t.blk, x, c); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.blk});
               return r & all_nonzero({ZY_MODL_ask_link_face_plane(t.blk, NULL_TAG, nullptr)});),
    ZY_HOSTILE(ZY_MODL_ask_perp_dist, "bad features, constraints and nulls", Want::NonZero, TempDir d; Topo t(d); double p[4][2] = {}; char* e = nullptr; zy_tag_t a = 0, b = 0;
               int r = each_bad_tag([&](tag_t x) { return ZY_MODL_ask_perp_dist(x, NULL_TAG, 0, p[0], p[1], p[2], p[3], &e, &a, &b); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.blk});
               r &= each_bad_tag([&](tag_t x) { return ZY_MODL_ask_perp_dist(t.blk, x, 0, p[0], p[1], p[2], p[3], &e, &a, &b); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.blk});
               return r & (e == nullptr) & null_each(ZY_MODL_ask_perp_dist, t.blk, NULL_TAG, 0, p[0], p[1], p[2], p[3], &e, &a, &b);),
    ZY_HOSTILE(ZY_MODL_ask_angle_edge, "bad features, constraints and nulls", Want::NonZero, TempDir d; Topo t(d); double p[4][2] = {}; char* e = nullptr; zy_tag_t a = 0, b = 0;
               int r = each_bad_tag([&](tag_t x) { return ZY_MODL_ask_angle_edge(x, NULL_TAG, 0, p[0], p[1], p[2], p[3], &e, &a, &b); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.blk});
               r &= each_bad_tag([&](tag_t x) { return ZY_MODL_ask_angle_edge(t.blk, x, 0, p[0], p[1], p[2], p[3], &e, &a, &b); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.blk});
               return r & (e == nullptr) & null_each(ZY_MODL_ask_angle_edge, t.blk, NULL_TAG, 0, p[0], p[1], p[2], p[3], &e, &a, &b);),
    ZY_HOSTILE(ZY_MODL_ask_horz_dime, "bad features, constraints and nulls", Want::NonZero, TempDir d; Topo t(d); double p[4][2] = {}; char* e = nullptr; zy_tag_t a = 0, b = 0;
               int r = each_bad_tag([&](tag_t x) { return ZY_MODL_ask_horz_dime(x, NULL_TAG, 0, p[0], p[1], p[2], p[3], &e, &a, &b); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.blk});
               r &= each_bad_tag([&](tag_t x) { return ZY_MODL_ask_horz_dime(t.blk, x, 0, p[0], p[1], p[2], p[3], &e, &a, &b); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.blk});
               return r & (e == nullptr) & null_each(ZY_MODL_ask_horz_dime, t.blk, NULL_TAG, 0, p[0], p[1], p[2], p[3], &e, &a, &b);),
    ZY_HOSTILE(ZY_MODL_ask_para_dist, "bad features, constraints and nulls", Want::NonZero, TempDir d; Topo t(d); double p[4][2] = {}; char* e = nullptr; zy_tag_t a = 0, b = 0;
               int r = each_bad_tag([&](tag_t x) { return ZY_MODL_ask_para_dist(x, NULL_TAG, 0, p[0], p[1], p[2], p[3], &e, &a, &b); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.blk});
               r &= each_bad_tag([&](tag_t x) { return ZY_MODL_ask_para_dist(t.blk, x, 0, p[0], p[1], p[2], p[3], &e, &a, &b); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.blk});
               return r & (e == nullptr) & null_each(ZY_MODL_ask_para_dist, t.blk, NULL_TAG, 0, p[0], p[1], p[2], p[3], &e, &a, &b);),
    ZY_HOSTILE(ZY_MODL_ask_vert_dime, "bad features, constraints and nulls", Want::NonZero, TempDir d; Topo t(d); double p[4][2] = {}; char* e = nullptr; zy_tag_t a = 0, b = 0;
               int r = each_bad_tag([&](tag_t x) { return ZY_MODL_ask_vert_dime(x, NULL_TAG, 0, p[0], p[1], p[2], p[3], &e, &a, &b); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.blk});
               r &= each_bad_tag([&](tag_t x) { return ZY_MODL_ask_vert_dime(t.blk, x, 0, p[0], p[1], p[2], p[3], &e, &a, &b); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.blk});
               return r & (e == nullptr) & null_each(ZY_MODL_ask_vert_dime, t.blk, NULL_TAG, 0, p[0], p[1], p[2], p[3], &e, &a, &b);),
    ZY_HOSTILE(ZY_MODL_ask_para_edge, "bad features, constraints and nulls", Want::NonZero, TempDir d; Topo t(d); double p[4][2] = {}; char* e = nullptr; zy_tag_t a = 0, b = 0; int fl = 0;
               int r = each_bad_tag([&](tag_t x) { return ZY_MODL_ask_para_edge(x, NULL_TAG, 0, p[0], p[1], p[2], p[3], &fl, &e, &a, &b); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.blk});
               r &= each_bad_tag([&](tag_t x) { return ZY_MODL_ask_para_edge(t.blk, x, 0, p[0], p[1], p[2], p[3], &fl, &e, &a, &b); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.blk});
               return r & (e == nullptr) & null_each(ZY_MODL_ask_para_edge, t.blk, NULL_TAG, 0, p[0], p[1], p[2], p[3], &fl, &e, &a, &b);),
    // --- Laws and law extensions -------------------------------------------------------
    ZY_HOSTILE(ZY_MODL_evaluate_parm, "nulls, bad kinds, laws and parameters", Want::NonZero, TempDir d; Curves c(d);
               double v = 0; ZY_MODL_parm p = {}; p.kind = 3; ZY_MODL_parm q = {}; q.kind = 2;
               ZY_MODL_law l = {}; l.type = 99; ZY_MODL_parm r = {}; r.kind = 2; r.defined_by.law = &l;
               ZY_MODL_spine_law sl = {}; sl.spine.count = 9; ZY_MODL_parm s = {}; s.kind = 1; s.defined_by.spine_law = &sl;
               ZY_MODL_parm txt = {}; std::memset(txt.defined_by.value, 'x', sizeof txt.defined_by.value);
               return all_nonzero({ZY_MODL_evaluate_parm(nullptr, 0.5, &v), ZY_MODL_evaluate_parm(&p, 0.5, &v),
                                   ZY_MODL_evaluate_parm(&q, 0.5, &v), ZY_MODL_evaluate_parm(&r, 0.5, &v),
                                   ZY_MODL_evaluate_parm(&s, 0.5, &v), ZY_MODL_evaluate_parm(&txt, 0.5, &v),
                                   ZY_MODL_evaluate_parm(&r, std::nan(""), &v), ZY_MODL_evaluate_parm(&r, 2, &v),
                                   ZY_MODL_evaluate_parm(&r, 0.5, nullptr)});),
    ZY_HOSTILE(ZY_MODL_create_law, "bad kinds, spines, curves and outputs", Want::NonZero, TempDir d; Curves c(d);
               ZY_MODL_law_object_p_t law = nullptr; ZY_MODL_law_record_t r = {};
               auto with = [&](int kind) { r.law_kind = kind; return ZY_MODL_create_law(r, &law); };
               int rc = all_nonzero({with(0), with(8), with(-1), with(4), with(6), with(7), with(5)});
               r.spine.count = 5; r.law_curve.count = -1; rc &= all_nonzero({with(4), with(7)});
               zy_tag_t dead = deleted_tag(); int one = 1; r.spine.sizes = &one; r.spine.objects = &dead; r.spine.count = 1;
               rc &= all_nonzero({with(6)});
               r.law_kind = 2; rc &= all_nonzero({ZY_MODL_create_law(r, nullptr)});
               return rc & (law == nullptr);),
    ZY_HOSTILE(ZY_MODL_create_multi_transition_law, "empty spines, counts and nulls", Want::NonZero, TempDir d; Curves c(d);
               ZY_MODL_law_object_p_t law = nullptr; string_list none = {}; string_list one = {}; int n1 = 1;
               one.count = 1; one.sizes = &n1; one.objects = &c.line; double pts[3] = {0, 0, 0}; char v[] = "1";
               char* vals[1] = {v}; int kinds[1] = {1};
               return all_nonzero({ZY_MODL_create_multi_transition_law(none, 1, pts, vals, kinds, &law),
                                   ZY_MODL_create_multi_transition_law(one, -1, pts, vals, kinds, &law),
                                   ZY_MODL_create_multi_transition_law(one, 1, nullptr, vals, kinds, &law),
                                   ZY_MODL_create_multi_transition_law(one, 1, pts, nullptr, kinds, &law),
                                   ZY_MODL_create_multi_transition_law(one, 1, pts, vals, nullptr, &law),
                                   ZY_MODL_create_multi_transition_law(one, 1, pts, vals, kinds, nullptr)}) &
                      (law == nullptr);),
    ZY_HOSTILE(ZY_MODL_free_law, "null and pointers that are no law", Want::Zero, double not_a_law[4] = {1, 2, 3, 4};
               ZY_MODL_free_law(nullptr); ZY_MODL_free_law(reinterpret_cast<ZY_MODL_law_object_p_t>(not_a_law));
               return not_a_law[0] == 1 ? 0 : 1;),
    ZY_HOSTILE(ZY_MODL__free_law_parm, "null and records the inquiries did not fill", Want::Zero, ZY_MODL_law l = {};
               ZY_MODL_parm p = {}; p.kind = 2; p.defined_by.law = &l; ZY_MODL__free_law_parm(nullptr);
               ZY_MODL__free_law_parm(&p); p.kind = 7; ZY_MODL__free_law_parm(&p);
               return p.defined_by.law == &l ? 0 : 1;),
    ZY_HOSTILE(ZY_MODL_create_law_extension, "nulls, empty records and handles that are no law", Want::NonZero,
               TempDir d; Curves c(d); zy_tag_t f = NULL_TAG; ZY_MODL_lawext_data_t x = {}; double not_a_law[4] = {};
               string_list s = {}; s.count = 3; string_list none = {};
               int rc = all_nonzero({ZY_MODL_create_law_extension(nullptr, &f), ZY_MODL_create_law_extension(&x, nullptr),
                                     ZY_MODL_create_law_extension(&x, &f)});
               x.curves = &s; x.type = 1; x.direction = c.line; x.spine = &none;
               x.length_law = x.angle_law = reinterpret_cast<ZY_MODL_law_object_p_t>(not_a_law);
               x.distance_tolerance = x.angle_tolerance = 1;
               rc &= all_nonzero({ZY_MODL_create_law_extension(&x, &f)});
               x.type = 0; x.num_ref_faces = -5; rc &= all_nonzero({ZY_MODL_create_law_extension(&x, &f)});
               return rc & (f == NULL_TAG);),
    ZY_HOSTILE(ZY_MODL_edit_law_extension, "bad features and nulls", Want::NonZero, TempDir d; Topo t(d);
               ZY_MODL_lawext_data_t x = {};
               return each_bad_tag([&](tag_t y) { return ZY_MODL_edit_law_extension(&x, y); },
                                   {NULL_TAG, deleted_tag(), foreign_tag(), kUnknownTag, t.face, t.body, t.blk}) &
                      all_nonzero({ZY_MODL_edit_law_extension(nullptr, t.blk)});),
    ZY_HOSTILE(ZY_MODL_ask_law_extension, "bad features and nulls", Want::NonZero, TempDir d; Topo t(d);
               ZY_MODL_lawext_data_t x = {};
               return each_bad_tag([&](tag_t y) { return ZY_MODL_ask_law_extension(y, &x); },
                                   {NULL_TAG, deleted_tag(), foreign_tag(), kUnknownTag, t.face, t.body, t.blk}) &
                      all_nonzero({ZY_MODL_ask_law_extension(t.blk, nullptr)}) & (x.curves == nullptr);),
    ZY_HOSTILE(ZY_MODL_ask_law_extension1, "bad features and nulls", Want::NonZero, TempDir d; Topo t(d);
               ZY_MODL_lawext_data_t x = {};
               return each_bad_tag([&](tag_t y) { return ZY_MODL_ask_law_extension1(y, &x); },
                                   {NULL_TAG, deleted_tag(), foreign_tag(), kUnknownTag, t.face, t.body, t.blk}) &
                      all_nonzero({ZY_MODL_ask_law_extension1(t.blk, nullptr)}) & (x.curves == nullptr);),
    ZY_HOSTILE(ZY_MODL_free_law_extension, "null record", Want::NonZero,
               return all_nonzero({ZY_MODL_free_law_extension(nullptr, true), ZY_MODL_free_law_extension(nullptr, false)});),
    ZY_HOSTILE(ZY_KZSM_init_flange_data, "null record", Want::NonZero, return ZY_KZSM_init_flange_data(nullptr);),
    ZY_HOSTILE(ZY_KZSM_init_flange_sketch_data, "null record", Want::NonZero, return ZY_KZSM_init_flange_sketch_data(nullptr);),
    ZY_HOSTILE(ZY_KZSM_create_flange, "bad edges, null texts and nulls", Want::NonZero, TempDir d; Topo t(d); zy_tag_t* f = nullptr;
               char one[] = "1", ninety[] = "90";
               ZY_KZSM_flange_data_t r = {}; ZY_KZSM_flange_sketch_data_t s = {};
               r.exp_0 = r.length_1 = r.length_2 = r.length_3 = r.exp_4 = r.ratio = one;
               s.type = 1; s.exp_1 = s.exp_3 = s.exp_4 = s.exp_5 = one; s.exp_2 = ninety;
               ZY_KZSM_flange_data_t empty = {};
               return each_bad_tag([&](tag_t x) { r.edge = x; return ZY_KZSM_create_flange(&r, &s, &f); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body, t.blk}) &
                      all_nonzero({ZY_KZSM_create_flange(nullptr, &s, &f), ZY_KZSM_create_flange(&r, nullptr, &f), ZY_KZSM_create_flange(&r, &s, nullptr),
                                   ZY_KZSM_create_flange(&empty, &s, &f)}) & (f == nullptr);),
    ZY_HOSTILE(ZY_KZSM_edit_flange, "bad features and nulls", Want::NonZero, TempDir d; Topo t(d);
               ZY_KZSM_flange_data_t r = {}; ZY_KZSM_flange_sketch_data_t s = {};
               return each_bad_tag([&](tag_t x) { return ZY_KZSM_edit_flange(x, &r, &s); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body, t.blk}) &
                      all_nonzero({ZY_KZSM_edit_flange(t.blk, nullptr, &s), ZY_KZSM_edit_flange(t.blk, &r, nullptr)});),
    ZY_HOSTILE(ZY_KZSM_ask_flange, "bad features and nulls", Want::NonZero, TempDir d; Topo t(d);
               ZY_KZSM_flange_data_t r = {}; ZY_KZSM_flange_sketch_data_t s = {};
               return each_bad_tag([&](tag_t x) { return ZY_KZSM_ask_flange(x, &r, &s); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body, t.blk}) &
                      all_nonzero({ZY_KZSM_ask_flange(t.blk, nullptr, &s), ZY_KZSM_ask_flange(t.blk, &r, nullptr)});),
    ZY_HOSTILE(ZY_KZSM_free_flange_data, "null record, texts not the host's", Want::NonZero, char text[] = "1.5";
               ZY_KZSM_flange_data_t r = {}; r.ratio = text; r.exp_0 = text; ZY_KZSM_free_flange_data(&r);
               return ZY_KZSM_free_flange_data(nullptr);),
    ZY_HOSTILE(ZY_KZSM_free_flange_sketch_data, "null record, texts not the host's", Want::NonZero, char text[] = "1.5";
               ZY_KZSM_flange_sketch_data_t s = {}; s.type = 3; s.exp_1 = s.exp_4 = s.exp_5 = text; ZY_KZSM_free_flange_sketch_data(&s);
               return ZY_KZSM_free_flange_sketch_data(nullptr);),
    ZY_HOSTILE(ZY_MODL_create_smbend, "bad faces, lines, texts and nulls", Want::NonZero, TempDir d; Topo t(d); zy_tag_t f = NULL_TAG;
               ZY_MODL_smbend_data_t r = {}; std::memset(r.angle, '9', sizeof r.angle); std::strcpy(r.radius, "1"); r.bend_line = t.line;
               int rc = each_bad_tag([&](tag_t x) { r.face = x; return ZY_MODL_create_smbend(&r, &f); }, {NULL_TAG, deleted_tag(), foreign_tag(), kUnknownTag, t.edge, t.body, t.blk});
               r.face = t.face; std::strcpy(r.angle, "90");
               rc &= each_bad_tag([&](tag_t x) { r.bend_line = x; return ZY_MODL_create_smbend(&r, &f); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.blk});
               r.bend_line = t.line; r.bend_type = INT_MIN;
               return rc & all_nonzero({ZY_MODL_create_smbend(nullptr, &f), ZY_MODL_create_smbend(&r, nullptr), ZY_MODL_create_smbend(&r, &f)}) & (f == NULL_TAG);),
    ZY_HOSTILE(ZY_MODL_edit_smbend, "bad features and nulls", Want::NonZero, TempDir d; Topo t(d); ZY_MODL_smbend_data_t r = {};
               return each_bad_tag([&](tag_t x) { return ZY_MODL_edit_smbend(x, &r); }, {NULL_TAG, deleted_tag(), foreign_tag(), kUnknownTag, t.face, t.body, t.blk}) &
                      all_nonzero({ZY_MODL_edit_smbend(t.blk, nullptr)});),
    ZY_HOSTILE(ZY_MODL_ask_smbend, "bad features and nulls", Want::NonZero, TempDir d; Topo t(d); ZY_MODL_smbend_data_t r = {};
               return each_bad_tag([&](tag_t x) { return ZY_MODL_ask_smbend(x, &r); }, {NULL_TAG, deleted_tag(), foreign_tag(), kUnknownTag, t.face, t.body, t.blk}) &
                      all_nonzero({ZY_MODL_ask_smbend(t.blk, nullptr)});),
    ZY_HOSTILE(ZY_MODL_create_smbend_corner, "bad edges, texts and nulls", Want::NonZero, TempDir d; Topo t(d); zy_tag_t f = NULL_TAG;
               ZY_MODL_smbend_corner_data_t r = {}; std::strcpy(r.radius, "1");
               int rc = each_bad_tag([&](tag_t x) { r.edge = x; return ZY_MODL_create_smbend_corner(&r, &f); }, {NULL_TAG, deleted_tag(), foreign_tag(), kUnknownTag, t.face, t.body, t.blk, t.edge});
               r.edge = t.edge; std::memset(r.radius, '1', sizeof r.radius);
               return rc & all_nonzero({ZY_MODL_create_smbend_corner(nullptr, &f), ZY_MODL_create_smbend_corner(&r, nullptr), ZY_MODL_create_smbend_corner(&r, &f)}) & (f == NULL_TAG);),
    ZY_HOSTILE(ZY_MODL_edit_smbend_corner, "bad features and nulls", Want::NonZero, TempDir d; Topo t(d); ZY_MODL_smbend_corner_data_t r = {};
               return each_bad_tag([&](tag_t x) { return ZY_MODL_edit_smbend_corner(x, &r); }, {NULL_TAG, deleted_tag(), foreign_tag(), kUnknownTag, t.face, t.body, t.blk}) &
                      all_nonzero({ZY_MODL_edit_smbend_corner(t.blk, nullptr)});),
    ZY_HOSTILE(ZY_MODL_ask_smbend_corner, "bad features and nulls", Want::NonZero, TempDir d; Topo t(d); ZY_MODL_smbend_corner_data_t r = {};
               return each_bad_tag([&](tag_t x) { return ZY_MODL_ask_smbend_corner(x, &r); }, {NULL_TAG, deleted_tag(), foreign_tag(), kUnknownTag, t.face, t.body, t.blk}) &
                      all_nonzero({ZY_MODL_ask_smbend_corner(t.blk, nullptr)});),
    ZY_HOSTILE(ZY_MODL_create_smbend_cylinder, "bad faces and nulls", Want::NonZero, TempDir d; Topo t(d); zy_tag_t f = NULL_TAG;
               ZY_MODL_smbend_cylinder_data_t r = {};
               int rc = each_bad_tag([&](tag_t x) { r.face = x; return ZY_MODL_create_smbend_cylinder(&r, &f); }, {NULL_TAG, deleted_tag(), foreign_tag(), kUnknownTag, t.face, t.body, t.blk, t.edge});
               r.face = t.face; r.side = INT_MAX;
               return rc & all_nonzero({ZY_MODL_create_smbend_cylinder(nullptr, &f), ZY_MODL_create_smbend_cylinder(&r, nullptr), ZY_MODL_create_smbend_cylinder(&r, &f)}) & (f == NULL_TAG);),
    ZY_HOSTILE(ZY_MODL_edit_smbend_cylinder, "bad features and nulls", Want::NonZero, TempDir d; Topo t(d); ZY_MODL_smbend_cylinder_data_t r = {};
               return each_bad_tag([&](tag_t x) { return ZY_MODL_edit_smbend_cylinder(x, &r); }, {NULL_TAG, deleted_tag(), foreign_tag(), kUnknownTag, t.face, t.body, t.blk}) &
                      all_nonzero({ZY_MODL_edit_smbend_cylinder(t.blk, nullptr)});),
    ZY_HOSTILE(ZY_MODL_ask_smbend_cylinder, "bad features and nulls", Want::NonZero, TempDir d; Topo t(d); ZY_MODL_smbend_cylinder_data_t r = {};
               return each_bad_tag([&](tag_t x) { return ZY_MODL_ask_smbend_cylinder(x, &r); }, {NULL_TAG, deleted_tag(), foreign_tag(), kUnknownTag, t.face, t.body, t.blk}) &
                      all_nonzero({ZY_MODL_ask_smbend_cylinder(t.blk, nullptr)});),
    ZY_HOSTILE(ZY_MODL_ask_bend_allowance_formula, "bad features and nulls", Want::NonZero, TempDir d; Topo t(d);
               return each_bad_tag([&](tag_t x) { char* text = nullptr; int rc = ZY_MODL_ask_bend_allowance_formula(x, &text); ZY_free(text); return rc; },
                                   {NULL_TAG, deleted_tag(), foreign_tag(), kUnknownTag, t.face, t.body, t.blk}) &
                      all_nonzero({ZY_MODL_ask_bend_allowance_formula(t.blk, nullptr)});),
    ZY_HOSTILE(ZY_MODL_edit_bend_allowance_formula, "bad features, long texts and nulls", Want::NonZero, TempDir d; Topo t(d); char one[] = "1";
               return each_bad_tag([&](tag_t x) { return ZY_MODL_edit_bend_allowance_formula(x, one); }, {NULL_TAG, deleted_tag(), foreign_tag(), kUnknownTag, t.face, t.body, t.blk}) &
                      all_nonzero({ZY_MODL_edit_bend_allowance_formula(t.blk, nullptr), ZY_MODL_edit_bend_allowance_formula(t.blk, const_cast<char*>(long_string()))});),
    ZY_HOSTILE(ZY_MODL_ask_formable_feature_state, "bad features and nulls", Want::NonZero, TempDir d; Topo t(d); int st = 0; double fac = 0;
               return each_bad_tag([&](tag_t x) { return ZY_MODL_ask_formable_feature_state(x, &st, &fac); }, {NULL_TAG, deleted_tag(), foreign_tag(), kUnknownTag, t.face, t.body, t.blk}) &
                      all_nonzero({ZY_MODL_ask_formable_feature_state(t.blk, nullptr, &fac), ZY_MODL_ask_formable_feature_state(t.blk, &st, nullptr)});),
    ZY_HOSTILE(ZY_MODL_edit_formable_feature_state, "bad features, states, factors and nulls", Want::NonZero, TempDir d; Topo t(d);
               double nan = std::nan(""), huge = 1e308, half = 0.5;
               return each_bad_tag([&](tag_t x) { return ZY_MODL_edit_formable_feature_state(x, 1, &half); }, {NULL_TAG, deleted_tag(), foreign_tag(), kUnknownTag, t.face, t.body, t.blk}) &
                      all_nonzero({ZY_MODL_edit_formable_feature_state(t.blk, INT_MIN, &half), ZY_MODL_edit_formable_feature_state(t.blk, 1, nullptr),
                                   ZY_MODL_edit_formable_feature_state(t.blk, 1, &nan), ZY_MODL_edit_formable_feature_state(t.blk, 1, &huge)});),
    ZY_HOSTILE(ZY_MODL_form_features, "bad lists and nulls", Want::NonZero, TempDir d; Topo t(d); unsigned char c = 0; zy_tag_t one[1] = {t.blk};
               return each_bad_tag([&](tag_t x) { zy_tag_t l[2] = {t.blk, x}; return ZY_MODL_form_features(2, l, &c); }, {NULL_TAG, deleted_tag(), foreign_tag(), kUnknownTag, t.face, t.body, t.blk}) &
                      all_nonzero({ZY_MODL_form_features(1, nullptr, &c), ZY_MODL_form_features(1, one, nullptr), ZY_MODL_form_features(INT_MIN, one, &c)});),
    ZY_HOSTILE(ZY_MODL_unform_features, "bad lists and nulls", Want::NonZero, TempDir d; Topo t(d); unsigned char c = 0; zy_tag_t one[1] = {t.blk};
               return each_bad_tag([&](tag_t x) { zy_tag_t l[2] = {t.blk, x}; return ZY_MODL_unform_features(2, l, &c); }, {NULL_TAG, deleted_tag(), foreign_tag(), kUnknownTag, t.face, t.body, t.blk}) &
                      all_nonzero({ZY_MODL_unform_features(1, nullptr, &c), ZY_MODL_unform_features(1, one, nullptr), ZY_MODL_unform_features(INT_MIN, one, &c)});),
    ZY_HOSTILE(ZY_MODL_create_smcutout, "bad faces, curves, counts and nulls", Want::NonZero, TempDir d; Topo t(d); zy_tag_t f = NULL_TAG;
               zy_tag_t curves[2] = {t.line, NULL_TAG}; ZY_MODL_smcutout_data_t r = {}; r.num_curves = 1; r.curves = curves;
               int rc = each_bad_tag([&](tag_t x) { r.face = x; return ZY_MODL_create_smcutout(&r, &f); }, {NULL_TAG, deleted_tag(), foreign_tag(), kUnknownTag, t.edge, t.body, t.blk});
               r.face = t.face; r.num_curves = INT_MIN; int a = ZY_MODL_create_smcutout(&r, &f); r.num_curves = 2; int b = ZY_MODL_create_smcutout(&r, &f);
               r.num_curves = 1; r.direction_type = INT_MAX;
               return rc & all_nonzero({a, b, ZY_MODL_create_smcutout(&r, &f), ZY_MODL_create_smcutout(nullptr, &f), ZY_MODL_create_smcutout(&r, nullptr)}) & (f == NULL_TAG);),
    ZY_HOSTILE(ZY_MODL_edit_smcutout, "bad features and nulls", Want::NonZero, TempDir d; Topo t(d); ZY_MODL_smcutout_data_t r = {};
               return each_bad_tag([&](tag_t x) { return ZY_MODL_edit_smcutout(x, &r); }, {NULL_TAG, deleted_tag(), foreign_tag(), kUnknownTag, t.face, t.body, t.blk}) &
                      all_nonzero({ZY_MODL_edit_smcutout(t.blk, nullptr)});),
    ZY_HOSTILE(ZY_MODL_ask_smcutout, "bad features and nulls", Want::NonZero, TempDir d; Topo t(d); ZY_MODL_smcutout_data_t r = {};
               return each_bad_tag([&](tag_t x) { return ZY_MODL_ask_smcutout(x, &r); }, {NULL_TAG, deleted_tag(), foreign_tag(), kUnknownTag, t.face, t.body, t.blk}) &
                      all_nonzero({ZY_MODL_ask_smcutout(t.blk, nullptr)});),
    ZY_HOSTILE(ZY_MODL_create_smhole, "bad faces, edges, texts, types and nulls", Want::NonZero, TempDir d; Topo t(d); zy_tag_t f = NULL_TAG;
               ZY_MODL_smhole_data_t r = {}; std::strcpy(r.size_expression, "1"); std::strcpy(r.offset_1, "0"); std::strcpy(r.offset_2, "0"); r.edge_1 = r.edge_2 = t.edge;
               int rc = each_bad_tag([&](tag_t x) { r.face = x; return ZY_MODL_create_smhole(&r, &f); }, {NULL_TAG, deleted_tag(), foreign_tag(), kUnknownTag, t.edge, t.body, t.blk});
               r.face = t.face; r.smhole_type = INT_MIN; int a = ZY_MODL_create_smhole(&r, &f); r.smhole_type = 0; r.direction_type = INT_MAX; int b = ZY_MODL_create_smhole(&r, &f);
               r.direction_type = 0; std::memset(r.offset_1, '(', sizeof r.offset_1);
               return rc & all_nonzero({a, b, ZY_MODL_create_smhole(&r, &f), ZY_MODL_create_smhole(nullptr, &f), ZY_MODL_create_smhole(&r, nullptr)}) & (f == NULL_TAG);),
    ZY_HOSTILE(ZY_MODL_edit_smhole, "bad features and nulls", Want::NonZero, TempDir d; Topo t(d); ZY_MODL_smhole_data_t r = {};
               return each_bad_tag([&](tag_t x) { return ZY_MODL_edit_smhole(x, &r); }, {NULL_TAG, deleted_tag(), foreign_tag(), kUnknownTag, t.face, t.body, t.blk}) &
                      all_nonzero({ZY_MODL_edit_smhole(t.blk, nullptr)});),
    ZY_HOSTILE(ZY_MODL_ask_smhole, "bad features and nulls", Want::NonZero, TempDir d; Topo t(d); ZY_MODL_smhole_data_t r = {};
               return each_bad_tag([&](tag_t x) { return ZY_MODL_ask_smhole(x, &r); }, {NULL_TAG, deleted_tag(), foreign_tag(), kUnknownTag, t.face, t.body, t.blk}) &
                      all_nonzero({ZY_MODL_ask_smhole(t.blk, nullptr)});),
    ZY_HOSTILE(ZY_MODL_create_smslot, "bad faces, texts, types and nulls", Want::NonZero, TempDir d; Topo t(d); zy_tag_t f = NULL_TAG;
               ZY_MODL_smslot_data_t r = {}; std::strcpy(r.size_expression_1, "1"); std::strcpy(r.size_expression_2, "3"); std::strcpy(r.offset_1, "0"); std::strcpy(r.offset_2, "0"); r.edge_1 = r.edge_2 = t.edge;
               int rc = each_bad_tag([&](tag_t x) { r.face = x; return ZY_MODL_create_smslot(&r, &f); }, {NULL_TAG, deleted_tag(), foreign_tag(), kUnknownTag, t.edge, t.body, t.blk});
               r.face = t.face; r.smslot_type = INT_MAX; int a = ZY_MODL_create_smslot(&r, &f); r.smslot_type = 0; r.second_direction_type = 2; int b = ZY_MODL_create_smslot(&r, &f);
               return rc & all_nonzero({a, b, ZY_MODL_create_smslot(nullptr, &f), ZY_MODL_create_smslot(&r, nullptr)}) & (f == NULL_TAG);),
    ZY_HOSTILE(ZY_MODL_edit_smslot, "bad features and nulls", Want::NonZero, TempDir d; Topo t(d); ZY_MODL_smslot_data_t r = {};
               return each_bad_tag([&](tag_t x) { return ZY_MODL_edit_smslot(x, &r); }, {NULL_TAG, deleted_tag(), foreign_tag(), kUnknownTag, t.face, t.body, t.blk}) &
                      all_nonzero({ZY_MODL_edit_smslot(t.blk, nullptr)});),
    ZY_HOSTILE(ZY_MODL_ask_smslot, "bad features and nulls", Want::NonZero, TempDir d; Topo t(d); ZY_MODL_smslot_data_t r = {};
               return each_bad_tag([&](tag_t x) { return ZY_MODL_ask_smslot(x, &r); }, {NULL_TAG, deleted_tag(), foreign_tag(), kUnknownTag, t.face, t.body, t.blk}) &
                      all_nonzero({ZY_MODL_ask_smslot(t.blk, nullptr)});),
    ZY_HOSTILE(ZY_KZSM_init_tab_data, "null record", Want::NonZero, return ZY_KZSM_init_tab_data(nullptr);),
    ZY_HOSTILE(ZY_KZSM_create_tab, "bad objects and nulls", Want::NonZero, TempDir d; Topo t(d); zy_tag_t* f = nullptr;
               ZY_KZSM_tab_data_t r = {}; std::memset(r.length, 'x', sizeof r.length);
               int rc = each_bad_tag([&](tag_t x) { r.object = x; ZY_free(f); f = nullptr; return ZY_KZSM_create_tab(&r, &f); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body, t.blk});
               ZY_free(f);
               return rc & all_nonzero({ZY_KZSM_create_tab(nullptr, &f), ZY_KZSM_create_tab(&r, nullptr)});),
    ZY_HOSTILE(ZY_KZSM_edit_tab, "bad features and nulls", Want::NonZero, TempDir d; Topo t(d); ZY_KZSM_tab_data_t r = {}; r.object = t.blk;
               return each_bad_tag([&](tag_t x) { return ZY_KZSM_edit_tab(x, &r); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body, t.blk}) &
                      all_nonzero({ZY_KZSM_edit_tab(t.blk, nullptr)});),
    ZY_HOSTILE(ZY_KZSM_ask_tab, "bad features and nulls", Want::NonZero, TempDir d; Topo t(d); ZY_KZSM_tab_data_t r = {};
               return each_bad_tag([&](tag_t x) { return ZY_KZSM_ask_tab(x, &r); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body, t.blk}) &
                      all_nonzero({ZY_KZSM_ask_tab(t.blk, nullptr)});),
    ZY_HOSTILE(ZY_KZSM_init_flat_solid, "null record", Want::NonZero, return ZY_KZSM_init_flat_solid(nullptr);),
    ZY_HOSTILE(ZY_KZSM_create_flat_solid, "bad edges and nulls", Want::NonZero, TempDir d; Topo t(d); zy_tag_t* f = nullptr;
               ZY_KZSM_flat_solid_data_t r = {};
               int rc = each_bad_tag([&](tag_t x) { r.edge = x; r.object = x; ZY_free(f); f = nullptr; return ZY_KZSM_create_flat_solid(&r, &f); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body, t.blk});
               ZY_free(f);
               return rc & all_nonzero({ZY_KZSM_create_flat_solid(nullptr, &f), ZY_KZSM_create_flat_solid(&r, nullptr)});),
    ZY_HOSTILE(ZY_KZSM_edit_flat_solid, "bad features and nulls", Want::NonZero, TempDir d; Topo t(d); ZY_KZSM_flat_solid_data_t r = {1, 1, 0};
               return each_bad_tag([&](tag_t x) { return ZY_KZSM_edit_flat_solid(x, &r); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body, t.blk}) &
                      all_nonzero({ZY_KZSM_edit_flat_solid(t.blk, nullptr)});),
    ZY_HOSTILE(ZY_KZSM_ask_flat_solid, "bad features and nulls", Want::NonZero, TempDir d; Topo t(d); ZY_KZSM_flat_solid_data_t r = {};
               return each_bad_tag([&](tag_t x) { return ZY_KZSM_ask_flat_solid(x, &r); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body, t.blk}) &
                      all_nonzero({ZY_KZSM_ask_flat_solid(t.blk, nullptr)});),
    ZY_HOSTILE(ZY_KZSM_init_sec_tab_data, "null record", Want::NonZero, return ZY_KZSM_init_sec_tab_data(nullptr);),
    ZY_HOSTILE(ZY_KZSM_create_sec_tab, "bad objects and nulls", Want::NonZero, TempDir d; Topo t(d); zy_tag_t* f = nullptr;
               ZY_KZSM_sec_tab_data_t r = {}; r.second_object = t.body;
               int rc = each_bad_tag([&](tag_t x) { r.object = x; ZY_free(f); f = nullptr; return ZY_KZSM_create_sec_tab(&r, &f); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body, t.blk});
               ZY_free(f);
               return rc & all_nonzero({ZY_KZSM_create_sec_tab(nullptr, &f), ZY_KZSM_create_sec_tab(&r, nullptr)});),
    ZY_HOSTILE(ZY_KZSM_edit_sec_tab, "bad features and nulls", Want::NonZero, TempDir d; Topo t(d); ZY_KZSM_sec_tab_data_t r = {t.blk, t.body, 1};
               return each_bad_tag([&](tag_t x) { return ZY_KZSM_edit_sec_tab(x, &r); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body, t.blk}) &
                      all_nonzero({ZY_KZSM_edit_sec_tab(t.blk, nullptr)});),
    ZY_HOSTILE(ZY_KZSM_ask_sec_tab, "bad features and nulls", Want::NonZero, TempDir d; Topo t(d); ZY_KZSM_sec_tab_data_t r = {};
               return each_bad_tag([&](tag_t x) { return ZY_KZSM_ask_sec_tab(x, &r); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body, t.blk}) &
                      all_nonzero({ZY_KZSM_ask_sec_tab(t.blk, nullptr)});),
    ZY_HOSTILE(ZY_KZSM_init_base_cflange_data, "null record", Want::NonZero, return ZY_KZSM_init_base_cflange_data(nullptr);),
    ZY_HOSTILE(ZY_KZSM_init_sec_cflange_data, "null record", Want::NonZero, return ZY_KZSM_init_sec_cflange_data(nullptr);),
    ZY_HOSTILE(ZY_KZSM_create_base_cflange, "bad profiles, unterminated texts and nulls", Want::NonZero, TempDir d; Topo t(d); zy_tag_t* f = nullptr;
               ZY_KZSM_base_cflange_data_t r; std::memset(&r, 'x', sizeof r);
               int rc = each_bad_tag([&](tag_t x) { r.profile = x; ZY_free(f); f = nullptr; return ZY_KZSM_create_base_cflange(&r, &f); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body, t.blk});
               ZY_free(f);
               return rc & all_nonzero({ZY_KZSM_create_base_cflange(nullptr, &f), ZY_KZSM_create_base_cflange(&r, nullptr)});),
    ZY_HOSTILE(ZY_KZSM_create_sec_cflange, "bad profiles and targets, unterminated texts and nulls", Want::NonZero, TempDir d; Topo t(d); zy_tag_t* f = nullptr;
               ZY_KZSM_sec_cflange_data_t r; std::memset(&r, 'x', sizeof r);
               int rc = each_bad_tag([&](tag_t x) { r.profile = x; r.target = x; ZY_free(f); f = nullptr; return ZY_KZSM_create_sec_cflange(&r, &f); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body, t.blk});
               ZY_free(f);
               return rc & all_nonzero({ZY_KZSM_create_sec_cflange(nullptr, &f), ZY_KZSM_create_sec_cflange(&r, nullptr)});),
    ZY_HOSTILE(ZY_KZSM_edit_base_cflange, "bad features and nulls", Want::NonZero, TempDir d; Topo t(d); ZY_KZSM_base_cflange_data_t r = {};
               return each_bad_tag([&](tag_t x) { return ZY_KZSM_edit_base_cflange(x, &r); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body, t.blk}) &
                      all_nonzero({ZY_KZSM_edit_base_cflange(t.blk, nullptr)});),
    ZY_HOSTILE(ZY_KZSM_edit_sec_cflange, "bad features and nulls", Want::NonZero, TempDir d; Topo t(d); ZY_KZSM_sec_cflange_data_t r = {};
               return each_bad_tag([&](tag_t x) { return ZY_KZSM_edit_sec_cflange(x, &r); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body, t.blk}) &
                      all_nonzero({ZY_KZSM_edit_sec_cflange(t.blk, nullptr)});),
    ZY_HOSTILE(ZY_KZSM_ask_base_cflange, "bad features and nulls", Want::NonZero, TempDir d; Topo t(d); ZY_KZSM_base_cflange_data_t r = {};
               return each_bad_tag([&](tag_t x) { return ZY_KZSM_ask_base_cflange(x, &r); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body, t.blk}) &
                      all_nonzero({ZY_KZSM_ask_base_cflange(t.blk, nullptr)});),
    ZY_HOSTILE(ZY_KZSM_ask_sec_cflange, "bad features and nulls", Want::NonZero, TempDir d; Topo t(d); ZY_KZSM_sec_cflange_data_t r = {};
               return each_bad_tag([&](tag_t x) { return ZY_KZSM_ask_sec_cflange(x, &r); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body, t.blk}) &
                      all_nonzero({ZY_KZSM_ask_sec_cflange(t.blk, nullptr)});),
    ZY_HOSTILE(ZY_KZSM_init_closed_corner_data, "null record", Want::NonZero, return ZY_KZSM_init_closed_corner_data(nullptr);),
    ZY_HOSTILE(ZY_KZSM_free_closed_corner_data, "null record, texts and edges not the host's", Want::NonZero, char text[] = "1.5"; zy_tag_t e[2] = {1, 2};
               ZY_KZSM_closed_corner_data_t r = {}; r.edges = e; r.exp_1 = r.exp_2 = r.exp_3 = text; ZY_KZSM_free_closed_corner_data(&r);
               return ZY_KZSM_free_closed_corner_data(nullptr);),
    ZY_HOSTILE(ZY_KZSM_create_closed_corner, "bad objects, edges and nulls", Want::NonZero, TempDir d; Topo t(d); zy_tag_t* f = nullptr;
               zy_tag_t e[1] = {t.face}; ZY_KZSM_closed_corner_data_t r = {}; r.edge_count = 1; r.edges = e;
               int rc = each_bad_tag([&](tag_t x) { r.object_1 = r.object_2 = x; return ZY_KZSM_create_closed_corner(&r, &f); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body, t.blk});
               r.edges = nullptr; r.edge_count = 1000000;
               return rc & all_nonzero({ZY_KZSM_create_closed_corner(&r, &f), ZY_KZSM_create_closed_corner(nullptr, &f), ZY_KZSM_create_closed_corner(&r, nullptr)}) & (f == nullptr);),
    ZY_HOSTILE(ZY_KZSM_edit_closed_corner, "bad features and nulls", Want::NonZero, TempDir d; Topo t(d); ZY_KZSM_closed_corner_data_t r = {};
               return each_bad_tag([&](tag_t x) { return ZY_KZSM_edit_closed_corner(x, &r); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body, t.blk}) &
                      all_nonzero({ZY_KZSM_edit_closed_corner(t.blk, nullptr)});),
    ZY_HOSTILE(ZY_KZSM_ask_closed_corner, "bad features and nulls", Want::NonZero, TempDir d; Topo t(d); ZY_KZSM_closed_corner_data_t r = {};
               return each_bad_tag([&](tag_t x) { return ZY_KZSM_ask_closed_corner(x, &r); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body, t.blk}) &
                      all_nonzero({ZY_KZSM_ask_closed_corner(t.blk, nullptr)});),
    ZY_HOSTILE(ZY_KZSM_get_qualified_corner_edge, "bad objects and a null edge", Want::NonZero, TempDir d; Topo t(d); zy_tag_t e = NULL_TAG;
               return each_bad_tag([&](tag_t x) { return ZY_KZSM_get_qualified_corner_edge(x, x, 1, &e); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body, t.blk}) &
                      all_nonzero({ZY_KZSM_get_qualified_corner_edge(t.blk, t.blk, 0, nullptr)});),
    // Numbered evaluation, intersection and transformation routines.
    ZY_HOSTILE(zy5900, "dead tags, nulls and parameters that are no numbers", Want::Any, TempDir d; d.part();
               double p[3] = {7, 7, 7}; const double ts[] = {0.5, NAN, INFINITY, -1e308};
               for (tag_t t : dead_tags()) for (double v : ts) zy5900(&t, &v, p); zy5900(nullptr, &ts[0], p);
               EXPECT_EQ(7, p[0]); return 0;),
    ZY_HOSTILE(zy5901, "dead tags and nulls", Want::Any, TempDir d; d.part(); double p[3] = {7, 7, 7}; const double v = 0.5;
               for (tag_t t : dead_tags()) zy5901(&t, &v, p); zy5901(nullptr, nullptr, nullptr); EXPECT_EQ(7, p[0]); return 0;),
    ZY_HOSTILE(zy5903, "dead tags, nulls, modes and ends", Want::Any, TempDir d; d.part(); const double v = 1, p[3] = {0, 0, 0};
               int s = 42; for (tag_t t : dead_tags()) for (int m : {INT_MIN, 0, 3, INT_MAX}) zy5903(&t, &m, &v, &m, p, &s);
               EXPECT_EQ(42, s); zy5903(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr); return 0;),
    ZY_HOSTILE(zy5910, "dead tags and nulls", Want::Any, TempDir d; d.part(); double p[3] = {7, 7, 7}; const double uv[2] = {NAN, 0};
               for (tag_t t : dead_tags()) zy5910(&t, uv, p); zy5910(nullptr, uv, p); EXPECT_EQ(7, p[0]); return 0;),
    ZY_HOSTILE(zy5911, "dead tags and nulls", Want::Any, TempDir d; d.part(); double p[3] = {7, 7, 7}, q[3], r[3], s[3];
               const double uv[2] = {0, 0}; for (tag_t t : dead_tags()) zy5911(&t, uv, p, q, r, s);
               zy5911(nullptr, uv, p, q, r, s); EXPECT_EQ(7, p[0]); return 0;),
    ZY_HOSTILE(zy5930, "dead tags and nulls", Want::NonZero, TempDir d; d.part(); const double n[3] = {0, 0, 0}; double a, b, p[3];
               int s = 0; return each_bad_tag([&](tag_t t) { s = 0; zy5930(&t, &t, n, &a, &b, p, &s); return s; }, dead_tags()) &
                      (zy5930(nullptr, nullptr, n, &a, &b, p, nullptr), 1);),
    ZY_HOSTILE(zy5931, "dead tags and nulls", Want::NonZero, TempDir d; d.part(); const double n[3] = {0, 0, 0}; double a, uv[2], p[3];
               int s = 0; return each_bad_tag([&](tag_t t) { s = 0; zy5931(&t, &t, n, &a, uv, p, &s); return s; }, dead_tags()) &
                      (zy5931(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), 1);),
    ZY_HOSTILE(zy5932, "dead tags, tolerances and nulls", Want::NonZero, TempDir d; d.part(); const tag_t none = NULL_TAG;
               const int opt = 0, max = 2; double tol = 1e-4; int s = 0, n = -1; tag_t c[2];
               auto call = [&](tag_t t) { s = 0; zy5932(&t, &t, &tol, &none, nullptr, &none, nullptr, &opt, nullptr, nullptr, nullptr, &max, &s, &n, c); return s; };
               int r = each_bad_tag(call, dead_tags()); for (double x : {double(NAN), -1.0, 1e-7, 2.0, double(INFINITY)}) { tol = x; r &= call(NULL_TAG) != 0; }
               EXPECT_EQ(0, n); return r;),
    ZY_HOSTILE(zy5940, "nulls and degenerate systems", Want::NonZero, const double z[9] = {}; double t[12]; int s = 0;
               zy5940(z, z, t, &s); zy5940(nullptr, z, t, &s); return s;),
    ZY_HOSTILE(zy5941, "nulls and values that are no numbers", Want::Any, double p[3] = {NAN, INFINITY, 0}; const double t[12] = {NAN};
               zy5941(p, t); zy5941(nullptr, t); zy5941(p, nullptr); return 0;),
    ZY_HOSTILE(zy5942, "nulls", Want::Any, const double a[12] = {NAN}; double r[12]; zy5942(a, a, r); zy5942(nullptr, a, r);
               zy5942(a, nullptr, r); zy5942(a, a, nullptr); return 0;),
    ZY_HOSTILE(zy5943, "nulls", Want::Any, double r[12]; const double v[3] = {NAN, 0, 0}; zy5943(v, r); zy5943(nullptr, r); zy5943(v, nullptr); return 0;),
    ZY_HOSTILE(zy5944, "kinds, scales and nulls", Want::NonZero, const double o[3] = {0, 0, 0}; double t[12]; int r = 1, s = 0;
               const double bad[][3] = {{0, 1, 1}, {NAN, 1, 1}, {1, -1, 1}, {1, 1, NAN}};
               for (int k : {INT_MIN, 0, 3, INT_MAX}) { s = 0; zy5944(&k, bad[0], o, t, &s); r &= s == 2; }
               const int two = 2; for (const auto& b : bad) { s = 0; zy5944(&two, b, o, t, &s); r &= s == 1; }
               zy5944(nullptr, nullptr, nullptr, nullptr, nullptr); return r;),
    ZY_HOSTILE(zy5945, "zero axis and nulls", Want::NonZero, const double o[3] = {0, 0, 0}, a = 30; double t[12]; int s = 0;
               zy5945(o, o, &a, t, &s); zy5945(nullptr, o, &a, t, nullptr); return s;),
    ZY_HOSTILE(zy5946, "dead tags and nulls", Want::NonZero, TempDir d; d.part(); double t[12]; int s = 0;
               return each_bad_tag([&](tag_t x) { s = 0; zy5946(&x, t, &s); return s; }, dead_tags()) & (zy5946(nullptr, t, &s), 1);),
    ZY_HOSTILE(ZY_MODL_init_face_blend_data, "null", Want::Zero, ZY_MODL_init_face_blend_data(nullptr); return 0;),
    ZY_HOSTILE(ZY_MODL_create_face_blend, "nulls, dead walls and bad counts", Want::NonZero, TempDir d; Topo t(d);
               zy_tag_t f = NULL_TAG; ZY_MODL_face_blend_t x; ZY_MODL_init_face_blend_data(&x);
               int rc = all_nonzero({ZY_MODL_create_face_blend(nullptr, nullptr, &f, nullptr, nullptr, nullptr, nullptr),
                                     ZY_MODL_create_face_blend(&x, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
                                     ZY_MODL_create_face_blend(&x, nullptr, &f, nullptr, nullptr, nullptr, nullptr)});
               x.wall1_faces = &t.face; x.num_wall1_faces = -3; x.wall2_faces = &t.face; x.num_wall2_faces = 1;
               rc &= all_nonzero({ZY_MODL_create_face_blend(&x, nullptr, &f, nullptr, nullptr, nullptr, nullptr)});
               x.num_wall1_faces = 1; x.radius_type = 1;
               rc &= all_nonzero({ZY_MODL_create_face_blend(&x, nullptr, &f, nullptr, nullptr, nullptr, nullptr)});
               return rc & each_bad_tag([&](tag_t y) { x.wall1_faces = &y; x.radius_type = 0;
                   return ZY_MODL_create_face_blend(&x, nullptr, &f, nullptr, nullptr, nullptr, nullptr); }, dead_tags());),
    ZY_HOSTILE(ZY_MODL_create_blend_faces, "nulls, dead walls and law objects that are no law", Want::NonZero,
               TempDir d; Topo t(d); zy_tag_t f = NULL_TAG; ZY_MODL_face_blend_t x; ZY_MODL_init_face_blend_data(&x);
               double not_a_law[4] = {}; ZY_MODL_law_object_p_t objects[3] = {
                   reinterpret_cast<ZY_MODL_law_object_p_t>(not_a_law), nullptr, nullptr};
               int rc = all_nonzero({ZY_MODL_create_blend_faces(nullptr, nullptr, &f, nullptr, nullptr, nullptr, nullptr),
                                     ZY_MODL_create_blend_faces(&x, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr)});
               x.wall1_faces = &t.face; x.num_wall1_faces = 1; x.wall2_faces = &t.face; x.num_wall2_faces = 1;
               x.radius_type = 1; x.law_objects = objects;
               rc &= all_nonzero({ZY_MODL_create_blend_faces(&x, nullptr, &f, nullptr, nullptr, nullptr, nullptr)});
               return rc & each_bad_tag([&](tag_t y) { x.wall2_faces = &y; x.radius_type = 0;
                   return ZY_MODL_create_blend_faces(&x, nullptr, &f, nullptr, nullptr, nullptr, nullptr); }, dead_tags());),
    ZY_HOSTILE(ZY_MODL_ask_blend_face_data, "bad features and nulls", Want::NonZero, TempDir d; Topo t(d);
               ZY_MODL_face_blend_t x = {};
               return each_bad_tag([&](tag_t y) { return ZY_MODL_ask_blend_face_data(y, &x, nullptr); },
                                   {NULL_TAG, deleted_tag(), foreign_tag(), kUnknownTag, t.face, t.body, t.blk}) &
                      (x.wall1_faces == nullptr);),
    ZY_HOSTILE(ZY_MODL_ask_blend_face_data1, "bad features and nulls", Want::NonZero, TempDir d; Topo t(d);
               ZY_MODL_face_blend_t x = {};
               return each_bad_tag([&](tag_t y) { return ZY_MODL_ask_blend_face_data1(y, &x, nullptr); },
                                   {NULL_TAG, deleted_tag(), foreign_tag(), kUnknownTag, t.face, t.body, t.blk}) &
                      (x.wall1_faces == nullptr);),
    ZY_HOSTILE(ZY_MODL_ask_face_blend_law_radii, "bad features and nulls", Want::NonZero, TempDir d; Topo t(d);
               double* v = nullptr; int n = 0;
               return each_bad_tag([&](tag_t y) { return ZY_MODL_ask_face_blend_law_radii(y, &v, &n); },
                                   {NULL_TAG, deleted_tag(), foreign_tag(), kUnknownTag, t.face, t.blk}) &
                      all_nonzero({ZY_MODL_ask_face_blend_law_radii(t.blk, nullptr, nullptr)}) & (v == nullptr);),
    ZY_HOSTILE(ZY_MODL_ask_face_blend_law_range1_radii, "bad features and nulls", Want::NonZero, TempDir d; Topo t(d);
               double* v = nullptr; int n = 0;
               return each_bad_tag([&](tag_t y) { return ZY_MODL_ask_face_blend_law_range1_radii(y, &v, &n); },
                                   {NULL_TAG, deleted_tag(), foreign_tag(), kUnknownTag, t.face, t.blk}) & (v == nullptr);),
    ZY_HOSTILE(ZY_MODL_ask_face_blend_law_range2_radii, "bad features and nulls", Want::NonZero, TempDir d; Topo t(d);
               double* v = nullptr; int n = 0;
               return each_bad_tag([&](tag_t y) { return ZY_MODL_ask_face_blend_law_range2_radii(y, &v, &n); },
                                   {NULL_TAG, deleted_tag(), foreign_tag(), kUnknownTag, t.face, t.blk}) & (v == nullptr);),
    ZY_HOSTILE(ZY_MODL_set_face_blend_law_radii, "bad features, nulls and counts", Want::NonZero, TempDir d; Topo t(d);
               double v[2] = {1, 2};
               return each_bad_tag([&](tag_t y) { return ZY_MODL_set_face_blend_law_radii(y, v, 2); },
                                   {NULL_TAG, deleted_tag(), foreign_tag(), kUnknownTag, t.face, t.blk}) &
                      all_nonzero({ZY_MODL_set_face_blend_law_radii(t.blk, nullptr, -4)});),
    ZY_HOSTILE(ZY_MODL_set_face_blend_law_range1_radii, "bad features and nulls", Want::NonZero, TempDir d; Topo t(d);
               double v[1] = {1};
               return each_bad_tag([&](tag_t y) { return ZY_MODL_set_face_blend_law_range1_radii(y, v, 1); },
                                   {NULL_TAG, deleted_tag(), foreign_tag(), kUnknownTag, t.face, t.blk});),
    ZY_HOSTILE(ZY_MODL_set_face_blend_law_range2_radii, "bad features and nulls", Want::NonZero, TempDir d; Topo t(d);
               double v[1] = {1};
               return each_bad_tag([&](tag_t y) { return ZY_MODL_set_face_blend_law_range2_radii(y, v, 1); },
                                   {NULL_TAG, deleted_tag(), foreign_tag(), kUnknownTag, t.face, t.blk});),
    ZY_HOSTILE(ZY_DRF_create_note, "nulls, no lines, NaN origin", Want::NonZero, TempDir d; d.part(); zy_tag_t n = 0;
               char l[] = "A"; char* ls[] = {l, nullptr}; double o[3] = {NAN, 0, 0};
               return all_nonzero({ZY_DRF_create_note(1, ls, nullptr, 0, &n), ZY_DRF_create_note(-5, ls, o, 0, &n),
                                   ZY_DRF_create_note(1, nullptr, o, 0, &n), ZY_DRF_create_note(2, ls, o, 0, nullptr),
                                   ZY_DRF_create_note(2, ls, o, 0, &n)});),
    ZY_HOSTILE(ZY_DRF_create_label, "bad tags, nulls, open lines", Want::NonZero, TempDir d; d.part(); zy_tag_t n = 0;
               char l[2][133] = {"A", {}}; std::memset(l[1], 'x', 133); double o[3] = {0, 0, 0}; ZY_DRF_object_s r{};
               int bad = each_bad_tag([&](tag_t t) { r.object_tag = t; r.object_view_tag = t; return ZY_DRF_create_label(1, l, o, 1, &r, o, &n); }, {deleted_tag(), kUnknownTag});
               return bad & all_nonzero({ZY_DRF_create_label(2, l, o, 2, nullptr, o, &n), ZY_DRF_create_label(1, l, o, 1, nullptr, o, &n),
                                         ZY_DRF_create_label(1, nullptr, o, 2, nullptr, o, &n), ZY_DRF_create_label(1, l, o, 2, nullptr, nullptr, &n),
                                         ZY_DRF_create_label(INT_MIN, l, o, 2, nullptr, o, &n), ZY_DRF_create_label(1, l, nullptr, 2, nullptr, o, nullptr)});),
    ZY_HOSTILE(ZY_DRF_create_id_symbol, "bad types, tags and nulls", Want::NonZero, TempDir d; d.part(); zy_tag_t n = 0;
               double o[3] = {0, 0, 0}; ZY_DRF_object_s r{}; r.assoc_type = 1;
               int bad = each_bad_tag([&](tag_t t) { r.object_tag = t; return ZY_DRF_create_id_symbol(1, nullptr, nullptr, o, 2, 1, &r, o, &n); }, {deleted_tag(), kUnknownTag});
               return bad & all_nonzero({ZY_DRF_create_id_symbol(INT_MIN, nullptr, nullptr, o, 1, 1, nullptr, nullptr, &n),
                                         ZY_DRF_create_id_symbol(12, nullptr, nullptr, o, 1, 1, nullptr, nullptr, &n),
                                         ZY_DRF_create_id_symbol(1, nullptr, nullptr, nullptr, 1, 1, nullptr, nullptr, &n),
                                         ZY_DRF_create_id_symbol(1, nullptr, nullptr, o, 2, 2, nullptr, nullptr, &n),
                                         ZY_DRF_create_id_symbol(1, nullptr, nullptr, o, 1, 1, nullptr, nullptr, nullptr)});),
    ZY_HOSTILE(ZY_DRF_create_gdt_symbol, "bad kinds, tags and nulls", Want::NonZero, TempDir d; d.part(); zy_tag_t n = 0;
               char l[1][133] = {"A"}; double o[3] = {0, 0, 0}; ZY_DRF_object_s r{};
               int bad = each_bad_tag([&](tag_t t) { r.object_tag = t; r.object_view_tag = t; return ZY_DRF_create_gdt_symbol(1, l, o, 2, 1, &r, o, 0, &n); }, {deleted_tag(), kUnknownTag});
               return bad & all_nonzero({ZY_DRF_create_gdt_symbol(1, l, o, INT_MIN, 1, &r, o, 0, &n), ZY_DRF_create_gdt_symbol(1, l, o, 1, INT_MAX, &r, o, 0, &n),
                                         ZY_DRF_create_gdt_symbol(1, l, o, 1, 1, nullptr, o, 0, &n), ZY_DRF_create_gdt_symbol(0, l, o, 1, 1, &r, o, 0, &n),
                                         ZY_DRF_create_gdt_symbol(1, l, nullptr, 1, 1, &r, o, 0, &n), ZY_DRF_create_gdt_symbol(1, l, o, 3, 2, &r, o, -1, &n),
                                         ZY_DRF_create_gdt_symbol(1, l, o, 1, 1, &r, nullptr, 0, &n), ZY_DRF_create_gdt_symbol(1, l, o, 1, 1, &r, o, 0, nullptr)});),
    ZY_HOSTILE(ZY_DRF_create_gdt_symbol_with_multiple_leaders, "bad counts, tags and nulls", Want::NonZero, TempDir d; d.part(); zy_tag_t n = 0;
               char l[1][133] = {"A"}; double o[3] = {0, 0, 0}; ZY_DRF_gdt_leaders_s g{}; g.leader_type = 4; g.num_leaders = 1;
               int bad = each_bad_tag([&](tag_t t) { g.leaders[0].object = t; g.leaders[0].view = t; return ZY_DRF_create_gdt_symbol_with_multiple_leaders(1, l, o, &g, 1, &n); }, {deleted_tag(), kUnknownTag});
               g.leaders[0].object = 0; g.leaders[0].view = 0; g.leaders[0].num_points = INT_MAX;
               int r = ZY_DRF_create_gdt_symbol_with_multiple_leaders(1, l, o, &g, 1, &n); g.leaders[0].num_points = 0; g.num_leaders = INT_MIN;
               return bad & all_nonzero({r, ZY_DRF_create_gdt_symbol_with_multiple_leaders(1, l, o, &g, 1, &n),
                                         ZY_DRF_create_gdt_symbol_with_multiple_leaders(-1, l, o, &g, 1, &n),
                                         ZY_DRF_create_gdt_symbol_with_multiple_leaders(1, l, nullptr, &g, 1, &n),
                                         ZY_DRF_create_gdt_symbol_with_multiple_leaders(1, l, o, nullptr, 1, &n),
                                         ZY_DRF_create_gdt_symbol_with_multiple_leaders(1, l, o, &g, 1, nullptr)});),
    ZY_HOSTILE(zq5540, "nulls and open lines", Want::Zero, TempDir d; d.part(); zy_tag_t n = 1; char l[1][133]; std::memset(l, 'x', sizeof l);
               double o[3] = {0, 0, 0}; zq5540(1, l, o, &n); int r = n != 0; zq5540(1, nullptr, o, &n); zq5540(-3, l, nullptr, nullptr);
               return r | (n != 0);),
    ZY_HOSTILE(zq5541, "bad tags and nulls", Want::Zero, TempDir d; d.part(); zy_tag_t n = 1; char l[1][133] = {"A"}; double o[3] = {0, 0, 0};
               int r = 0; for (tag_t t : {deleted_tag(), kUnknownTag}) { zq5541(1, l, o, 1, t, o, &n); r |= n != 0; }
               zq5541(1, l, nullptr, 1, NULL_TAG, nullptr, &n); zq5541(1, l, o, 2, NULL_TAG, o, nullptr); return r | (n != 0);),
    ZY_HOSTILE(zq5542, "types, tags and nulls", Want::NonZero, TempDir d; d.part(); zy_tag_t n = 0; double o[3] = {0, 0, 0};
               int bad = each_bad_tag([&](tag_t t) { return zq5542(1, nullptr, nullptr, o, 2, 1, t, o, &n); }, {deleted_tag(), kUnknownTag});
               return bad & all_nonzero({zq5542(12, nullptr, nullptr, o, 1, 1, NULL_TAG, o, &n), zq5542(1, nullptr, nullptr, nullptr, 1, 1, NULL_TAG, o, &n),
                                         zq5542(1, nullptr, nullptr, o, 1, 1, NULL_TAG, o, nullptr)});),
    ZY_HOSTILE(zq5543, "kinds, long text and nulls", Want::Zero, TempDir d; d.part(); zy_tag_t n = 1; char l[9][133]; std::memset(l, 'x', sizeof l);
               for (auto& x : l) x[132] = 0; double o[3] = {0, 0, 0}; int r = 0;
               zq5543(9, l, o, 1, 2, NULL_TAG, o, 0, &n); r |= n != 0; zq5543(1, l, o, 4, 2, NULL_TAG, o, 0, &n); r |= n != 0;
               for (tag_t t : {deleted_tag(), kUnknownTag}) { zq5543(1, l, o, 2, 1, t, o, 0, &n); r |= n != 0; }
               zq5543(1, nullptr, nullptr, 2, 2, NULL_TAG, nullptr, 0, nullptr); return r;),
    // Bends and jogs of the newer sheet metal.
    ZY_HOSTILE(ZY_KZSM_init_bend_data, "null record", Want::NonZero, return ZY_KZSM_init_bend_data(nullptr);),
    ZY_HOSTILE(ZY_KZSM_create_bend, "bad objects, bad texts and nulls", Want::NonZero, TempDir d; Topo t(d); zy_tag_t* f = nullptr;
               ZY_KZSM_bend_data_t r = {}; std::memset(r.angle, 'x', sizeof r.angle);
               r.bend_options.use_pref_length_1 = 0; std::memset(r.bend_options.length_1, '(', sizeof r.bend_options.length_1);
               int rc = each_bad_tag([&](tag_t x) { r.object = x; ZY_free(f); f = nullptr; return ZY_KZSM_create_bend(&r, &f); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body, t.blk, t.edge});
               ZY_free(f); f = nullptr;
               return rc & all_nonzero({ZY_KZSM_create_bend(nullptr, &f), ZY_KZSM_create_bend(&r, nullptr)});),
    ZY_HOSTILE(ZY_KZSM_edit_bend, "bad features and nulls", Want::NonZero, TempDir d; Topo t(d); ZY_KZSM_bend_data_t r = {}; r.object = t.blk;
               return each_bad_tag([&](tag_t x) { return ZY_KZSM_edit_bend(x, &r); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body, t.blk}) &
                      all_nonzero({ZY_KZSM_edit_bend(t.blk, nullptr)});),
    ZY_HOSTILE(ZY_KZSM_ask_bend, "bad features and nulls", Want::NonZero, TempDir d; Topo t(d); ZY_KZSM_bend_data_t r = {};
               return each_bad_tag([&](tag_t x) { return ZY_KZSM_ask_bend(x, &r); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body, t.blk}) &
                      all_nonzero({ZY_KZSM_ask_bend(t.blk, nullptr)});),
    ZY_HOSTILE(ZY_KZSM_init_jog, "null record", Want::NonZero, return ZY_KZSM_init_jog(nullptr);),
    ZY_HOSTILE(ZY_KZSM_create_jog, "bad objects, bad texts and nulls", Want::NonZero, TempDir d; Topo t(d); zy_tag_t* f = nullptr;
               ZY_KZSM_jog_data_t r = {}; std::memset(r.length, 'x', sizeof r.length); std::memset(r.bend_options.ratio, '+', sizeof r.bend_options.ratio);
               int rc = each_bad_tag([&](tag_t x) { r.object = x; ZY_free(f); f = nullptr; return ZY_KZSM_create_jog(&r, &f); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body, t.blk, t.edge});
               ZY_free(f); f = nullptr;
               return rc & all_nonzero({ZY_KZSM_create_jog(nullptr, &f), ZY_KZSM_create_jog(&r, nullptr)});),
    ZY_HOSTILE(ZY_KZSM_edit_jog, "bad features and nulls", Want::NonZero, TempDir d; Topo t(d); ZY_KZSM_jog_data_t r = {}; r.object = t.blk;
               return each_bad_tag([&](tag_t x) { return ZY_KZSM_edit_jog(x, &r); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body, t.blk}) &
                      all_nonzero({ZY_KZSM_edit_jog(t.blk, nullptr)});),
    ZY_HOSTILE(ZY_KZSM_ask_jog, "bad features and nulls", Want::NonZero, TempDir d; Topo t(d); ZY_KZSM_jog_data_t r = {};
               return each_bad_tag([&](tag_t x) { return ZY_KZSM_ask_jog(x, &r); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body, t.blk}) &
                      all_nonzero({ZY_KZSM_ask_jog(t.blk, nullptr)});),
    ZY_HOSTILE(ZY_KZSM_init_unbend_data, "null record", Want::NonZero, return ZY_KZSM_init_unbend_data(nullptr);),
    ZY_HOSTILE(ZY_KZSM_free_unbend_data, "null record, objects not the host's", Want::NonZero, zy_tag_t own[2] = {1, 2};
               ZY_KZSM_unbend_data_t r = {}; r.objects = own; r.count = 2; ZY_KZSM_free_unbend_data(&r);
               return ZY_KZSM_free_unbend_data(nullptr);),
    ZY_HOSTILE(ZY_KZSM_create_unbend, "bad faces, counts and nulls", Want::NonZero, TempDir d; Topo t(d); zy_tag_t* f = nullptr;
               ZY_KZSM_unbend_data_t r = {}; r.count = -3;
               int rc = each_bad_tag([&](tag_t x) { r.face = x; r.collector = 0; ZY_free(f); f = nullptr; return ZY_KZSM_create_unbend(&r, &f); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body, t.blk, t.edge});
               ZY_free(f); f = nullptr;
               return rc & all_nonzero({ZY_KZSM_create_unbend(nullptr, &f), ZY_KZSM_create_unbend(&r, nullptr)});),
    ZY_HOSTILE(ZY_KZSM_edit_unbend, "bad features and nulls", Want::NonZero, TempDir d; Topo t(d); ZY_KZSM_unbend_data_t r = {}; r.face = t.face;
               return each_bad_tag([&](tag_t x) { return ZY_KZSM_edit_unbend(x, &r); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body, t.blk}) &
                      all_nonzero({ZY_KZSM_edit_unbend(t.blk, nullptr)});),
    ZY_HOSTILE(ZY_KZSM_ask_unbend, "bad features and nulls", Want::NonZero, TempDir d; Topo t(d); ZY_KZSM_unbend_data_t r = {};
               return each_bad_tag([&](tag_t x) { return ZY_KZSM_ask_unbend(x, &r); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body, t.blk}) &
                      all_nonzero({ZY_KZSM_ask_unbend(t.blk, nullptr)});),
    ZY_HOSTILE(ZY_KZSM_init_rebend_data, "null record", Want::NonZero, return ZY_KZSM_init_rebend_data(nullptr);),
    ZY_HOSTILE(ZY_KZSM_free_rebend_data, "null record, objects not the host's", Want::NonZero, zy_tag_t own[2] = {1, 2};
               ZY_KZSM_rebend_data_t r = {}; r.objects = own; r.count = 2; ZY_KZSM_free_rebend_data(&r);
               return ZY_KZSM_free_rebend_data(nullptr);),
    ZY_HOSTILE(ZY_KZSM_create_rebend, "bad faces, counts and nulls", Want::NonZero, TempDir d; Topo t(d); zy_tag_t* f = nullptr;
               zy_tag_t seed[1] = {NULL_TAG}; ZY_KZSM_rebend_data_t r = {}; r.objects = seed; r.count = 1;
               int rc = each_bad_tag([&](tag_t x) { seed[0] = x; r.collector = 0; ZY_free(f); f = nullptr; return ZY_KZSM_create_rebend(&r, &f); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body, t.blk, t.edge});
               ZY_free(f); f = nullptr; r.count = -1;
               const int negative = ZY_KZSM_create_rebend(&r, &f); ZY_free(f); f = nullptr;
               return rc & all_nonzero({ZY_KZSM_create_rebend(nullptr, &f), ZY_KZSM_create_rebend(&r, nullptr), negative});),
    ZY_HOSTILE(ZY_KZSM_edit_rebend, "bad features and nulls", Want::NonZero, TempDir d; Topo t(d); ZY_KZSM_rebend_data_t r = {};
               return each_bad_tag([&](tag_t x) { return ZY_KZSM_edit_rebend(x, &r); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body, t.blk}) &
                      all_nonzero({ZY_KZSM_edit_rebend(t.blk, nullptr)});),
    ZY_HOSTILE(ZY_KZSM_ask_rebend, "bad features and nulls", Want::NonZero, TempDir d; Topo t(d); ZY_KZSM_rebend_data_t r = {};
               return each_bad_tag([&](tag_t x) { return ZY_KZSM_ask_rebend(x, &r); }, {NULL_TAG, deleted_tag(), foreign_tag(), t.face, t.body, t.blk}) &
                      all_nonzero({ZY_KZSM_ask_rebend(t.blk, nullptr)});),
    ZY_HOSTILE(ZY_MODL_create_general_pocket, "nulls and empty records", Want::NonZero, TempDir d; Topo t(d);
               zy_tag_t f = NULL_TAG; ZY_MODL_pktpad_faces_t a = {}; ZY_MODL_pktpad_floor_t b = {};
               ZY_MODL_pktpad_outline_t o = {}; ZY_MODL_parm l = {}; o.type = 9;
               int rc = all_nonzero({ZY_MODL_create_general_pocket(nullptr, &b, &o, &l, &l, &f),
                                     ZY_MODL_create_general_pocket(&a, &b, &o, &l, &l, nullptr),
                                     ZY_MODL_create_general_pocket(&a, &b, &o, &l, &l, &f)});
               o.type = 0; rc &= all_nonzero({ZY_MODL_create_general_pad(&a, &b, &o, &l, &l, &f)});
               return rc & (f == NULL_TAG);),
    ZY_HOSTILE(ZY_MODL_ask_general_pocket, "bad features and nulls", Want::NonZero, TempDir d; Topo t(d);
               ZY_MODL_pktpad_faces_t a = {}; ZY_MODL_pktpad_floor_t b = {}; ZY_MODL_pktpad_outline_t o = {};
               ZY_MODL_parm l = {};
               return each_bad_tag([&](tag_t y) { return ZY_MODL_ask_general_pocket(y, &a, &b, &o, &l, &l); },
                                   {NULL_TAG, deleted_tag(), foreign_tag(), kUnknownTag, t.face, t.body, t.blk}) &
                      all_nonzero({ZY_MODL_ask_general_pad1(t.blk, nullptr, &b, &o, &l, &l),
                                   ZY_MODL_edit_general_pocket(t.blk, &a, &b, &o, &l, &l)});),
    ZY_HOSTILE(ZY_MODL_free_general_pocket, "null and empty records", Want::Any,
               ZY_MODL_pktpad_faces_t a = {}; ZY_MODL_pktpad_floor_t b = {}; ZY_MODL_pktpad_outline_t o = {};
               ZY_MODL_parm l = {}; o.type = 42;
               return ZY_MODL_free_general_pocket(nullptr, nullptr, nullptr, nullptr, nullptr) |
                      ZY_MODL_free_general_pad(&a, &b, &o, &l, &l);),
};

// "ZY_MOD_op (label, interface open)"
std::string row_name(const Row& r, bool open) {
    return std::string(r.export_name) + " (" + r.label + (open ? ", interface open)" : ", interface closed)");
}

void* level_export(const char* name) {
    void* lib = zytest::interface_library();
    if (!lib) return nullptr;
    // The earliest level's numbered zy routines carry an underscore.
    void* fn = dlsym(lib, name);
    if (!fn) fn = dlsym(lib, (std::string(name) + "_").c_str());
    // Exports of C++ linkage: no parameters, or one tag.
    for (const char* signature : {"v", "j"})
        if (!fn) fn = dlsym(lib, ("_Z" + std::to_string(std::strlen(name)) + name + signature).c_str());
    return fn;
}

// One row in one state of the interface, then everything the row did put
// back: the session closed however often the row opened it, the host reset.
void run_row(const Row& row, bool open, void* fn) {
    if (open) {
        int status = ZY_initialize();
        EXPECT_EQ(0, status) << "the interface does not open";
        if (status != 0) return;
    }
    int code = 0;
    try {
        code = row.call(fn);
    } catch (...) {
        ADD_FAILURE() << "an exception crossed the C boundary";
    }
    switch (row.want) {
        case Want::NonZero: EXPECT_NE(0, code); break;
        case Want::Zero: EXPECT_EQ(0, code); break;
        case Want::Any: break;
    }
    // The closing terminate empties the retiring table.
    for (int i = 0; i < 8 && ZY_is_initialized(); ++i) ZY_terminate();
    for (const std::string& left : HOST_TEST_reset())
        if (left.find("interface open") != 0) ADD_FAILURE() << "left behind: " << left;
}

}  // namespace hostile

// Every row of the table, with the interface closed and open, in one child
// process: a row that crashes is named by the report, the others' failures
// come back with their rows' names.
TEST(Hostile, EveryRowComesBackWithACode) {
    struct Run {
        const hostile::Row* row;
        bool open;
        void* fn;
    };
    std::vector<Run> runs;
    size_t absent = 0;
    for (const hostile::Row& row : hostile::rows) {
        void* fn = hostile::level_export(row.export_name);
        if (!fn) {
            ++absent;  // not an export of this level
            continue;
        }
        for (bool open : {false, true}) runs.push_back(Run{&row, open, fn});
    }
    ASSERT_FALSE(runs.empty());
    auto report = zytest::run_table_in_child(
        runs.size(), [&](size_t i) { return hostile::row_name(*runs[i].row, runs[i].open); },
        [&](size_t i) { hostile::run_row(*runs[i].row, runs[i].open, runs[i].fn); });
    for (const std::string& f : report.failures) ADD_FAILURE() << f;
    EXPECT_TRUE(report.finished) << "the row " << report.last_row << " ended the process: " << report.how;
    std::printf("%zu hostile calls run, %zu rows skipped (not exports of this level)\n", runs.size(), absent);
}

TEST(HostileExit, SysExitEndsTheProcess) {
    void* fn = hostile::level_export("ZY_sys_exit");
    if (!fn) {
        GTEST_SKIP() << "ZY_sys_exit is not an export of this level";
    }
    auto sys_exit = reinterpret_cast<decltype(&ZY_sys_exit)>(fn);
    EXPECT_EXIT(sys_exit(), ::testing::ExitedWithCode(0), "");
}
}  // namespace zyt_hostile_args_test
