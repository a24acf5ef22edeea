// The switching rules' options of "scheme" and "document new standard --scheme": reduced
// inspection off, the discontinuation rule and its limit, the first lots followed.
#pragma once

#include <CLI/CLI.hpp>
#include <string>

#include "standards/scheme_curves.h"

namespace cli {

struct SchemeRuleOptions {
    bool NoReduced = false;
    std::string AfterRejections;  // --discontinue-after-rejections K
    std::string AfterLots;        // --discontinue-after-lots K
    std::string Lots;             // --lots M
};

void AddSchemeRuleOptions(CLI::App& command, SchemeRuleOptions& options);

// The settings the options give; a value out of its bounds ends the command naming its option.
standards::SchemeSettings SchemeSettingsOf(const SchemeRuleOptions& options);

}  // namespace cli
