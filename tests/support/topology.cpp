// A body's topology through the interface (topology.h).
#include "topology.h"

#include <gtest/gtest.h>

std::vector<zy_tag_t> take_list(zy_list_p_t list) {
    std::vector<zy_tag_t> out;
    for (zy_list_p_t n = list; n; n = n->next)
        if (n->item) out.push_back(n->item);
    ZY_MODL_delete_list(&list);
    return out;
}

zy_tag_t body_of(zy_tag_t feature) {
    zy_tag_t b = NULL_TAG;
    EXPECT_EQ(0, ZY_MODL_ask_feat_body(feature, &b));
    return b;
}

std::vector<zy_tag_t> faces(zy_tag_t body) {
    zy_list_p_t l = nullptr;
    EXPECT_EQ(0, ZY_MODL_ask_body_faces(body, &l));
    return take_list(l);
}

std::vector<zy_tag_t> edges(zy_tag_t body) {
    zy_list_p_t l = nullptr;
    EXPECT_EQ(0, ZY_MODL_ask_body_edges(body, &l));
    return take_list(l);
}
