// The rules' options read as whole numbers within the bounds the scheme's chain is built for.
#include "cli/scheme_rule_options.h"

#include <cstdlib>

#include "cli/cli_support.h"

namespace cli {

namespace {

// A whole number within [low, high] or the command ends naming the option.
int WholeWithin(const std::string& option, const std::string& text, int low, int high) {
    RequireWholeNumberText(option, text);
    // Text too long for the type becomes the largest long long and so fails the upper bound. The
    // comparison is made before narrowing: "4294967297" is refused as it stands, whereas cast to
    // int first it could pass as 1.
    const long long value = std::strtoll(text.c_str(), nullptr, 10);  // saturates when too long
    if (value < low || value > high) {
        RefuseOption(option,
                     "must be between " + std::to_string(low) + " and " + std::to_string(high));
    }
    return static_cast<int>(value);
}

}  // namespace

void AddSchemeRuleOptions(CLI::App& command, SchemeRuleOptions& o) {
    command.add_flag("--no-reduced", o.NoReduced,
                     "no reduced inspection: normal inspection goes on after 10 accepted lots");
    CLI::Option* rejections = command.add_option(
        "--discontinue-after-rejections", o.AfterRejections,
        "discontinue when the lots not accepted since tightened inspection began reach K "
        "(default 5)");
    CLI::Option* lots = command.add_option(
        "--discontinue-after-lots", o.AfterLots,
        "instead: discontinue when the K-th consecutive lot under tightened inspection does not "
        "return it to normal (the standard's other rule; 10 is usual)");
    // With both given, parsing fails, so SchemeSettingsOf does not have to settle which rule wins.
    rejections->excludes(lots);
    command.add_option("--lots", o.Lots,
                       "the first M lots followed for discontinuation and acceptance (default "
                       "50)");
}

// An empty text means the option was not given, and the matching default of SchemeSettings then
// stays. That is why the options are held as text and not as numbers.
standards::SchemeSettings SchemeSettingsOf(const SchemeRuleOptions& o) {
    standards::SchemeSettings settings;
    settings.Rules.ReducedInspection = !o.NoReduced;
    // A lots limit also switches the rule, while a rejections limit changes the number alone and
    // relies on the default rule being the one that counts rejections.
    if (!o.AfterLots.empty()) {
        settings.Rules.Discontinuation = standards::DiscontinuationRule::AfterLots;
        settings.Rules.DiscontinuationLimit = WholeWithin(
            "--discontinue-after-lots", o.AfterLots, 1, standards::kLargestDiscontinuationLimit);
    } else if (!o.AfterRejections.empty()) {
        settings.Rules.DiscontinuationLimit =
            WholeWithin("--discontinue-after-rejections", o.AfterRejections, 1,
                        standards::kLargestDiscontinuationLimit);
    }
    if (!o.Lots.empty()) {
        settings.HorizonLots = WholeWithin("--lots", o.Lots, 1, standards::kLargestHorizonLots);
    }
    return settings;
}

}  // namespace cli
