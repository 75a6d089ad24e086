// An annotation's payload in a part file, for the classes that extend the
// annotation (a weld symbol writes it, then its own data).
#pragma once
#include <memory>

#include "host/annot/annot.h"
#include "host/part/part_store.h"

// The annotation's own fields, with the payload's version first.
void ANN_write_annotation(const TRX::OM::Object& annotation, PART_STORE::Writer& out);
// Reads what ANN_write_annotation wrote (and every older version) into an
// annotation made by the caller; raises on a corrupt payload.
void ANN_read_annotation_into(PART_STORE::Reader& in, TRX::ANNOT::Annotation* annotation);
// Resolves the lasting references of a loaded annotation.
void ANN_resolve_annotation(TRX::OM::Object& annotation, const PART_STORE::PidMap& pids);
