// The stored rows of each plan record, in file order, as one list that serves writing and
// reading (Io is a ByteReader or a NamedWriter). The names of the fields, prefixed with the
// record's name, are those the loader's messages give. Note the stored orders: false negative
// before false positive in every record.
#pragma once

#include <string>

namespace doc {

template <typename Io, typename Record>
void SinglePlanRows(Io& io, Record& s, const std::string& name) {
    io.Byte(name + ".LotKind", s.LotKind);
    io.Int32(name + ".LotSize", s.LotSize);
    io.Byte(name + ".Truncation", s.Truncation);
    io.Byte(name + ".DefectRemoval", s.DefectRemoval);
    io.Int32(name + ".SampleSize", s.SampleSize);
    io.Int32(name + ".RejectionNumber", s.RejectionNumber);
    io.Int32(name + ".GroupSize", s.GroupSize);
    io.Double(name + ".FalseNegative", s.FalseNegative);
    io.Double(name + ".FalsePositive", s.FalsePositive);
}

template <typename Io, typename Record>
void DoublePlanRows(Io& io, Record& w, const std::string& name) {
    io.Byte(name + ".LotKind", w.LotKind);
    io.Int32(name + ".LotSize", w.LotSize);
    io.Byte(name + ".Truncation", w.Truncation);
    io.Byte(name + ".DefectRemoval", w.DefectRemoval);
    io.Int32(name + ".SampleSize1", w.SampleSize1);
    io.Int32(name + ".AcceptanceNumber1", w.AcceptanceNumber1);
    io.Int32(name + ".RejectionNumber1", w.RejectionNumber1);
    io.Int32(name + ".SampleSize2", w.SampleSize2);
    io.Int32(name + ".RejectionNumber2", w.RejectionNumber2);
    io.Int32(name + ".GroupSize", w.GroupSize);
    io.Double(name + ".FalseNegative", w.FalseNegative);
    io.Double(name + ".FalsePositive", w.FalsePositive);
}

// All nine steps, whatever StepCount is.
template <typename Io, typename Record>
void MultiplePlanRows(Io& io, Record& m, const std::string& name) {
    io.Byte(name + ".LotKind", m.LotKind);
    io.Int32(name + ".LotSize", m.LotSize);
    io.Byte(name + ".Truncation", m.Truncation);
    io.Byte(name + ".DefectRemoval", m.DefectRemoval);
    io.Byte(name + ".StepCount", m.StepCount);
    for (std::size_t k = 0; k < m.Steps.size(); ++k) {
        const std::string step = name + ".Steps[" + std::to_string(k + 1) + "].";
        io.Int32(step + "SampleSize", m.Steps[k].SampleSize);
        io.Int32(step + "AcceptanceNumber", m.Steps[k].AcceptanceNumber);
        io.Int32(step + "RejectionNumber", m.Steps[k].RejectionNumber);
    }
    io.Int32(name + ".GroupSize", m.GroupSize);
    io.Double(name + ".FalseNegative", m.FalseNegative);
    io.Double(name + ".FalsePositive", m.FalsePositive);
}

template <typename Io, typename Record>
void ProgressivePlanRows(Io& io, Record& p, const std::string& name) {
    io.Byte(name + ".LotKind", p.LotKind);
    io.Int32(name + ".LotSize", p.LotSize);
    io.Byte(name + ".DefectRemoval", p.DefectRemoval);
    io.Double(name + ".AcceptanceOrigin", p.AcceptanceOrigin);
    io.Double(name + ".RejectionOrigin", p.RejectionOrigin);
    io.Double(name + ".Slope", p.Slope);
    io.Int32(name + ".NMax", p.NMax);
    io.Int32(name + ".RMax", p.RMax);
    io.Int32(name + ".GroupSize", p.GroupSize);
    io.Double(name + ".FalseNegative", p.FalseNegative);
    io.Double(name + ".FalsePositive", p.FalsePositive);
}

// The stored sizes of the records.
inline constexpr std::size_t kSinglePlanRowBytes = 35;
inline constexpr std::size_t kDoublePlanRowBytes = 47;
inline constexpr std::size_t kMultiplePlanRowBytes = 136;
inline constexpr std::size_t kProgressivePlanRowBytes = 58;

}  // namespace doc
