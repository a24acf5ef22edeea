// The scheme a document keeps, as its lot record is judged under it: the cell's three plans
// and the switching rules of the document's scheme record.
#pragma once

#include "document/scheme_record.h"
#include "standards/judging_scheme.h"

namespace doc {

// Refused (Ok false, with the reason) only for a record the tables cannot form, which the
// loader's checks never let through.
standards::JudgingSchemeLookup JudgingSchemeOf(const SchemeRecord& scheme);

}  // namespace doc
