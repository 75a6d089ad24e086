// Offset features: faces of one body moved along their outward normals by
// one distance, the body closed up around them (the OFFSET kind, which
// changes its body in place).  The faces are those of a face collector
// (so/collector.h) held as the feature's input: single faces by their
// persistent names, the faces of features.  See docs/host/feat.md, "Offset
// features".
#pragma once
#include "host/feat/feat.h"
#include "host/text/ustring.h"

constexpr const char* OFFSET_feature_type = "OFFSET";

// An object of a kind an offset does not take, a collector with other
// than face rules, or faces that give no body.
constexpr int OFFSET_ERR_bad_object = 875033;

// The offset feature of `body` moving the faces `collector` gathers (all of
// them faces of `body`) by the expression `distance`.  Returns 0 and the
// feature, or the code with nothing made: FEAT_ERR_no_kernel_body for a
// body that is no built solid, OFFSET_ERR_bad_object for a collector that
// gathers a face of another body or none, the kernel's code when the faces
// cannot be offset (KN_ERR_offset_faces).
int OFFSET_create_frec(tag_t body, const TRX::UString& distance, tag_t collector, FEAT_record** record);

// The collector an offset feature reads (0 for another feature).
tag_t OFFSET_ask_collector(const FEAT_record& f);
