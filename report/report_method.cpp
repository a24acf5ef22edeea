// The model sentences of each plan structure and lot kind, and the accuracy figures: those the
// curve tests and the self-check hold (selfcheck/self_check_references.txt gives the same
// tolerances) and the location tolerance of the characteristic points.
#include "report/report_method.h"

#include "engine/number_text.h"
#include "engine/quality_text.h"

namespace report {

// Builds the prose that explains how a plan's numbers are computed, one string per paragraph, from
// the plan's fields alone and without calculating any probability. The paragraphs keep a fixed
// order: the law of the counts, the decision rule, the group transformation if there is one, the
// averages, the characteristic points and the accuracy. The kind of count, the kind of lot and the
// structure each steer the wording separately, so a plan gives five paragraphs, or six with
// groups.
std::vector<std::string> MethodParagraphs(const engine::SamplingPlan& plan) {
    std::vector<std::string> texts;
    // Both flags can hold at once. The count kind is tested first below, so for a Poisson plan a
    // single lot only adds a clause about N.
    const bool single = plan.LotKind == engine::kSingleLot;
    const bool poisson = plan.Count == engine::CountKind::Nonconformities;
    if (poisson) {
        // One law for many lots and for a single lot: a unit's nonconformities do not deplete
        // the lot; the lot size still counts for the quality after control.
        std::string text =
            "Nonconformities (Poisson model): each unit inspected carries a number of "
            "nonconformities that follows the Poisson law of mean lambda, the lot quality in "
            "nonconformities per unit (shown per 100 units), independently of the others, so "
            "the count of nonconformities in a sample of n units is Poisson of mean n lambda, "
            "P(X = k) = exp(-n lambda) (n lambda)^k / k!";
        // The sentence has no full stop yet, so this clause can still join it; the stop is added
        // when the text is pushed.
        if (single) {
            text += ", for the single lot of N = ";
            text += engine::FormatInteger(plan.LotSize);
            text += " units as for many lots";
        }
        texts.push_back(text + ".");
    } else if (single) {
        // For the first sample R = N and G = D. With R = 10, G = 2 and n = 3, the chance of
        // finding none is C(8, 3) / C(10, 3) = 56 / 120, about 0.467.
        texts.push_back(
            "Single lot (hypergeometric model): the plan inspects one lot of N = " +
            engine::FormatInteger(plan.LotSize) +
            " items of which D = [N p] are non-conforming at lot quality p. Each sample is drawn "
            "without replacement from what the earlier samples left: the count of a sample of n "
            "from R items holding G non-conforming ones is hypergeometric, P(X = k) = C(G, k) "
            "C(R - G, n - k) / C(R, n).");
    } else {
        texts.push_back(
            "Many lots (binomial model): the lots come from a process of quality p, so the number "
            "of non-conforming items in a sample of n is binomial, P(X = k) = C(n, k) p^k "
            "(1 - p)^(n - k).");
    }
    // The order of the tests matters: Poisson plans without steps are taken here, the step text
    // serves both kinds of count because it speaks only of "the count", and the last branch is
    // left with progressive plans that count items.
    if (poisson && plan.Structure != engine::PlanStructure::Steps) {
        texts.push_back(
            "Progressive plan: units are inspected one by one; after n units holding d "
            "nonconformities the lot is accepted when d <= hA + s n and rejected when "
            "d >= hR + s n or d >= RMAX; a lot still undecided at NMAX units is accepted. The law "
            "of d over the undecided lots is propagated unit by unit, each unit adding a Poisson "
            "count of mean lambda. The propagation stops once 0.99999 of the lots are decided.");
    } else if (plan.Structure == engine::PlanStructure::Steps) {
        texts.push_back(
            "Step plans: acceptance and rejection numbers compare with the cumulative count of "
            "all samples drawn so far; step s accepts when that count is at most Ac(s), rejects "
            "when it is at least Re(s), and draws the next sample otherwise. The law of the "
            "count still undecided is carried from step to step by convolution with the next "
            "sample's law, and Pa(p) is the sum of the acceptance probabilities of every step.");
    } else {
        // The std::string around the conditional is needed: its two literals become plain
        // pointers, which cannot be added to the literal before them.
        texts.push_back(
            "Progressive plan: items are inspected one by one; after n items holding d "
            "non-conforming ones the lot is accepted when d <= hA + s n and rejected when "
            "d >= hR + s n or d >= RMAX; a lot still undecided at NMAX items is accepted. The law "
            "of d over the undecided lots is propagated item by item" +
            std::string(single ? ", each item drawn from what is left of the lot." : ".") +
            " The propagation stops once 0.99999 of the lots are decided.");
    }
    // Added to the structure's paragraph, not in place of it. Example: g = 10, p = 0.01, FN = 0.05
    // and FP = 0.02 give (1 - p)^g = 0.9044, so y = 0.0956 x 0.95 + 0.9044 x 0.02, about 0.109.
    if (plan.Groups) {
        texts.push_back(
            "Groups/pools: items are tested in groups of g = " +
            engine::FormatInteger(plan.GroupSize) +
            "; a group tests positive with probability y = (1 - (1 - p)^g)(1 - FN) + (1 - p)^g "
            "FP, FN and FP being the test's false negative and false positive rates, and the "
            "plan is computed in y with groups as the units inspected and counted: its ASN and "
            "ATI count groups, its AOQ is a share of positive groups.");
    }
    // Both versions state the same formulas and differ in what is counted, so a change to one
    // belongs in the other. Example: N = 1000, one full sample of 100, p = 0.02 and Pa = 0.9 give
    // AOQ = 0.02 x 0.9 x 900 / 1000 = 0.0162 and ATI = 0.9 x 100 + 0.1 x 1000 = 190.
    if (poisson) {
        texts.push_back(
            "ASN is the mean number of units inspected per lot under the plan's truncation "
            "(curtailed inspection stops a sample once its decision is certain). Where rejected "
            "lots are inspected completely and their nonconformities removed, AOQ is the mean "
            "number of nonconformities per unit left after control, lambda Pa times the units of "
            "accepted lots left uninspected over N, and ATI the mean number of units inspected, N "
            "for every rejected lot.");
    } else {
        texts.push_back(
            "ASN is the mean number inspected per lot under the plan's truncation (curtailed "
            "inspection stops a sample once its decision is certain). Where rejected lots are "
            "inspected completely and their defects removed, AOQ is the mean share of "
            "non-conforming items left after control, p times the items of accepted lots left "
            "uninspected over N, and ATI the mean number inspected, N for every rejected lot.");
    }
    std::string points =
        "The qualities p95, p50 and p10 (Pa = 0.95, 0.50, 0.10) are located on the exact "
        "acceptance probability by Brent's method to within ";
    // The tolerance and the upper end of the AOQL range come from the engine's constants, so the
    // text follows them when they change.
    points += engine::FormatGeneral(engine::kQualityTolerance);
    points += poisson ? " (per unit)" : " (a fraction)";
    points += "; the AOQL is the highest AOQ over 0 to ";
    points += engine::QualityText(
        poisson ? engine::kHighestNonconformityRate : engine::kHighestLotQuality, plan.Count);
    texts.push_back(points + ".");
    // These figures are fixed text, so a changed test tolerance must be carried over by hand. The
    // two bounds for many lots meet at a value of 1e-12, where 1e-12 relative is 1e-24 absolute.
    texts.push_back(
        "Accuracy: the program's tests compare its values with exact values computed "
        "independently in rational arithmetic (Python fractions and mpmath): every curve value "
        "for many lots within 1e-12 of the exact value relative to it (1e-24 absolute below "
        "1e-12), for a single lot within 1e-11, and the exact optimal plans and standard table "
        "lookups exactly. The self-check below recomputes a fixed selection of these cases on "
        "this machine.");
    return texts;
}

}  // namespace report
