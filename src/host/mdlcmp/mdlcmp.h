// The model-compare service: two parts, or a body of each, compared face
// by face and edge by edge through the kernel (kernel/compare.h), objects
// by class and name, expressions by name.  See docs/host/mdlcmp.md,
// "Model comparison".
//
// Comparison types: 0 whole parts (each side a part and all its solid
// bodies); 1 bodies (a body given on each side); 2 two parts of one body
// each (no body given, each part has exactly one).  Object and expression
// lists are collected for types 0 and 2 only.
//
// Change kinds (kernel/compare.h): 1 only on this side, 2 the same surface
// or curve with another measure, 3 another kind of surface or curve in the
// same place, 4 unchanged, 5 the same shape moved.  Topology kind 0 faces
// (measure: area), 1 edges (measure: length), in part units.  Objects: 1 only on
// this side.  Expressions: 1 only on this side, 2 another formula or value.
#pragma once
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/om/om.h"

constexpr int MDL_CMP_ERR_side0 = 875443;
constexpr int MDL_CMP_ERR_side1 = 875444;
constexpr int MDL_CMP_ERR_no_body0 = 875445;
constexpr int MDL_CMP_ERR_no_body1 = 875446;
constexpr int MDL_CMP_ERR_geometry0 = 875447;
constexpr int MDL_CMP_ERR_geometry1 = 875448;
constexpr int MDL_CMP_ERR_same_part = 875449;

// The host's selection of one side.
struct MDL_CMP_selutil_part_t {
    tag_t part;
    int n_bodies;
    tag_t* bodies;  // host allocation, owned by the record
    tag_t chosen;
    int whole_part;
    int reserved;
    double matrix[16];
};

class MDL_CMP_OPTIONS {
public:
    void set_check_objects(bool on) { check_objects_ = on; }
    void set_option_a(int v) { option_a_ = v; }
    void set_tolerance(double t) { tolerance_ = t; }
    void set_option_b(int v) { option_b_ = v; }
    void set_option_c(int v) { option_c_ = v; }
    void set_special(bool on) { special_ = on; }
    void set_allow_bad_geometry(bool on) { allow_bad_ = on; }
    void set_selection(int side, const MDL_CMP_selutil_part_t& sel) { selected_[side] = sel.part; }
    double tolerance() const { return tolerance_; }
    bool allow_bad_geometry() const { return allow_bad_; }

private:
    bool check_objects_ = true, special_ = false, allow_bad_ = false;
    int option_a_ = 0, option_b_ = 0, option_c_ = 0;
    double tolerance_ = 0;
    tag_t selected_[2] = {0, 0};
};

// One changed entity of a side.
struct MDL_CMP_item {
    tag_t object;
    int change;
    tag_t other;  // 0 when none
    double measure[2];
};

class MDL_CMP_APPDATA {
public:
    void set_selection(int side, const MDL_CMP_selutil_part_t& sel) { sel_[side] = sel; }
    // Runs the comparison (raises host errors).
    void run(const MDL_CMP_OPTIONS& options, int type);
    // The entities of a side of one change kind: topology kind 0 faces,
    // 1 edges; objects; expressions (by name).
    const std::vector<MDL_CMP_item>& topology(int side, int kind) const { return topo_[side][kind]; }
    const std::vector<MDL_CMP_item>& objects(int side) const { return objects_[side]; }
    const std::vector<std::pair<std::string, int>>& expressions(int side) const { return exps_[side]; }
    // The counterpart of a face or edge on the other side, 0 when none.
    tag_t counterpart(tag_t tag) const;
    bool outcome() const { return outcome_; }
    // Writes the report of the comparison for part 1.
    std::string report() const;

private:
    MDL_CMP_selutil_part_t sel_[2]{};
    std::vector<MDL_CMP_item> topo_[2][2];
    std::vector<MDL_CMP_item> objects_[2];
    std::vector<std::pair<std::string, int>> exps_[2];
    std::map<tag_t, tag_t> counterpart_;
    bool outcome_ = true;
};

struct MDL_CMP_APPDATAFactory {
    static std::unique_ptr<MDL_CMP_APPDATA> object() { return std::make_unique<MDL_CMP_APPDATA>(); }
};
struct MDL_CMP_OPTIONSFactory {
    static std::unique_ptr<MDL_CMP_OPTIONS> object() { return std::make_unique<MDL_CMP_OPTIONS>(); }
};

// The solid bodies of a part (host allocation).
tag_t* MDL_CMP_find_bodies_of_part(tag_t part, int* count);
bool MDL_CMP_is_valid_body(tag_t body);
// False when the body's geometry does not pass the kernel's check.
bool MDL_CMP_examine_geom(tag_t body);
int MDL_CMP_ask_comparison_type(const MDL_CMP_selutil_part_t& a, const MDL_CMP_selutil_part_t& b, bool);
