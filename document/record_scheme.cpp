// The document's scheme record read as the lot record's judging scheme.
#include "document/record_scheme.h"

namespace doc {

standards::JudgingSchemeLookup JudgingSchemeOf(const SchemeRecord& scheme) {
    return standards::LookUpJudgingScheme(SchemeQuery(scheme), scheme.Settings.Rules);
}

}  // namespace doc
