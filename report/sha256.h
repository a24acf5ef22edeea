// SHA-256 (FIPS 180-4) of a byte string, as the plan report names the document file it
// describes: the 64 lower-case hexadecimal digits that sha256sum prints.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace report {

std::string Sha256Hex(std::span<const std::uint8_t> bytes);

}  // namespace report
