#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "PeakFileWriter.h"
#include "ScratchFolder.h"

// Peak bytes come in pieces of a few bytes and, from a caller with much done
// at once, of megabytes. The file holds them all in order wherever they meet
// the edges of the writer's buffer: a piece that ends on an edge, one that
// crosses it, and one longer than the whole buffer.
TEST(PeakFileWriter, KeepsEveryPieceInOrderAcrossItsBuffer)
{
    const ScratchFolder scratch;
    const std::string path = scratch.File("work_1.pek");
    constexpr size_t kMegabyte = size_t(1) << 20;
    const size_t sizes[] = {4, 2 * kMegabyte - 4, 256, 5 * kMegabyte + 3, 2};
    std::mt19937 random(5);
    std::vector<uint8_t> expected;
    PeakFileWriter writer;
    ASSERT_TRUE(writer.Create(path));
    for (const size_t size : sizes) {
        std::vector<uint8_t> piece(size);
        for (uint8_t& byte : piece)
            byte = uint8_t(random());
        EXPECT_TRUE(writer.Put(piece.data(), piece.size()));
        expected.insert(expected.end(), piece.begin(), piece.end());
    }
    EXPECT_TRUE(writer.Close());
    EXPECT_TRUE(ReadBytes(path) == expected);
}
