// SHA-256 against the test vectors of FIPS 180-4's examples (and NIST's long message), across
// the padding boundaries of one and two blocks.
#include "report/sha256.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Copies a text's characters into bytes and hashes them with report::Sha256Hex; both tests go
// through it, one comparing the hex text with known digests, the other checking neighbouring
// lengths for repeats.
std::string HashOf(const std::string& text) {
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    return report::Sha256Hex(bytes);
}

TEST(Sha256, KnownDigests) {
    struct Row {
        std::string message;
        const char* digest;
    };
    const Row rows[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",  // 56 bytes: two blocks
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqr"
         "lmnopqrsmnopqrstnopqrstu",
         "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
        {std::string(1000000, 'a'),
         "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const Row& r : rows) {
        // The length identifies the failing row, as no two rows share one, without streaming a
        // million characters.
        EXPECT_EQ(HashOf(r.message), r.digest) << r.message.size();
    }
}

TEST(Sha256, EveryLengthAroundABlockGivesADistinctDigest) {
    std::vector<std::string> digests;
    // Padding adds at least 9 bytes, so 55 bytes still fit one 64-byte block and 56 need two;
    // likewise 119 fit two and 120 need three.
    for (int n = 50; n <= 130; ++n) {
        digests.push_back(HashOf(std::string(static_cast<std::size_t>(n), 'x')));
        EXPECT_EQ(digests.back().size(), 64u);
    }
    // std::unique compares only neighbours, so equal digests must first be brought together; it
    // returns the old end only if it removed nothing.
    std::sort(digests.begin(), digests.end());
    EXPECT_EQ(std::unique(digests.begin(), digests.end()), digests.end());
}

}  // namespace
