// The columns of an inspection scheme's values, one list for the command line's table, csv and
// json, and the desktop's values list and export: a heading as the table shows it, a key naming
// its unit, and whether the table shows it in percent (csv and json always as fractions). Also
// the lines that describe a scheme: its cell, its plans and its rules.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "document/scheme_record.h"
#include "standards/scheme_curves.h"

namespace doc {

struct SchemeColumn {
    const char* Heading;  // "Pa scheme"; "%d" stands for the lots followed (M)
    const char* Key;      // "pa_scheme_fraction"
    bool Percent;         // the table multiplies by 100
    double (*Value)(const standards::SchemePoint&);
};

std::span<const SchemeColumn> SchemeColumns();

// The heading with the number of lots followed in place of "%d".
std::string SchemeHeading(const SchemeColumn& column, int horizonLots);

// "never", "after_rejections", "after_lots".
std::string_view DiscontinuationRuleKey(standards::DiscontinuationRule rule);

// "Scheme of code letter J: lot size 1000, inspection level II, AQL 1.0 %, single plans",
// "Plans: normal 80 (2/3); tightened 80 (1/2); reduced 32 (1/3)" (sample sizes with their
// acceptance and rejection numbers, # where no lot is accepted yet), then the rules.
std::vector<std::string> SchemeDescription(const SchemeRecord& record,
                                           const standards::InspectionScheme& scheme);

}  // namespace doc
