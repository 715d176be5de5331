#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "platform/LargeBuffer.h"

using platform::LargeBuffer;

// Every size, none included, gives memory that can be written to its last
// byte, starting on a huge page so that its whole huge pages can be ones.
TEST(LargeBuffer, IsWritableEndToEndAndStartsOnAHugePage)
{
    for (const size_t bytes : {size_t(0), size_t(1), (size_t(3) << 20) + 5}) {
        SCOPED_TRACE(bytes);
        const LargeBuffer buffer(bytes);
        ASSERT_NE(buffer.get(), nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(buffer.get()) % (size_t(2) << 20), 0u);
        std::memset(buffer.get(), 0x5a, bytes);
        if (bytes > 0)
            EXPECT_EQ(buffer.get()[bytes - 1], 0x5a);
    }
}
