// Little-endian field writing and reading for the document file, field by field (never by
// copying structures, whose layout and byte order belong to the compiler). The reader names
// the first field the bytes cannot hold.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace doc {

class ByteWriter {
  public:
    void Int32(std::int32_t v) { Unsigned(static_cast<std::uint32_t>(v), 4); }
    void Byte(std::uint8_t v) { m_bytes.push_back(v); }
    void Double(double v) { Unsigned(std::bit_cast<std::uint64_t>(v), 8); }
    void Bytes(std::span<const std::uint8_t> bytes) {
        m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
    }
    std::size_t Size() const { return m_bytes.size(); }
    std::vector<std::uint8_t> Take() { return std::move(m_bytes); }

  private:
    void Unsigned(std::uint64_t v, int size) {
        for (int i = 0; i < size; ++i) {
            m_bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        }
    }
    std::vector<std::uint8_t> m_bytes;
};

// Reads in sequence; the first field the bytes cannot hold stops the reading and names itself.
class ByteReader {
  public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    void Int32(std::string_view field, std::int32_t& v) {
        std::uint64_t u = 0;
        if (Unsigned(field, 4, u)) {
            v = static_cast<std::int32_t>(static_cast<std::uint32_t>(u));
        }
    }
    void Byte(std::string_view field, std::uint8_t& v) {
        std::uint64_t u = 0;
        if (Unsigned(field, 1, u)) {
            v = static_cast<std::uint8_t>(u);
        }
    }
    void Double(std::string_view field, double& v) {
        std::uint64_t u = 0;
        if (Unsigned(field, 8, u)) {
            v = std::bit_cast<double>(u);
        }
    }
    bool Failed() const { return !m_error.empty(); }
    const std::string& Error() const { return m_error; }
    std::size_t Position() const { return m_position; }
    std::size_t Left() const { return m_bytes.size() - m_position; }
    // The next count bytes (at most those left), which the reading then passes over.
    std::span<const std::uint8_t> Take(std::size_t count) {
        count = count < Left() ? count : Left();
        const std::span<const std::uint8_t> part = m_bytes.subspan(m_position, count);
        m_position += count;
        return part;
    }
    void Fail(std::string message) {
        if (m_error.empty()) {
            m_error = std::move(message);
        }
    }

  private:
    bool Unsigned(std::string_view field, int size, std::uint64_t& u) {
        if (Failed()) {
            return false;
        }
        if (Left() < static_cast<std::size_t>(size)) {
            Fail("The document file ends before " + std::string(field) + " (byte " +
                 std::to_string(m_position + 1) + ").");
            return false;
        }
        for (int i = 0; i < size; ++i) {
            u |= static_cast<std::uint64_t>(m_bytes[m_position + i]) << (8 * i);
        }
        m_position += size;
        return true;
    }

    std::span<const std::uint8_t> m_bytes;
    std::size_t m_position = 0;
    std::string m_error;
};

// Adapts the writer to the shape of the reader's calls, so that one list of rows serves both.
struct NamedWriter {
    ByteWriter& w;
    void Int32(std::string_view, std::int32_t v) { w.Int32(v); }
    void Byte(std::string_view, std::uint8_t v) { w.Byte(v); }
    void Double(std::string_view, double v) { w.Double(v); }
};

}  // namespace doc
