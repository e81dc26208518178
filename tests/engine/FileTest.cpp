/*
 * Checks that engine::ReadFile gives either the exact bytes of a file, or a false result with an
 * error text and a flag that tells an absent path from one that cannot be read.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "../TempFolder.h"
#include "engine/File.h"

namespace fs = std::filesystem;

namespace {

class Files : public ::testing::Test {
protected:
    fs::path Write(const char* name, std::string_view bytes) { return temp.Write(name, bytes); }
    testsupport::TempFolder temp{"morvanta-file"};
    // Refers into temp, so temp has to stay declared above it: members are initialised in
    // declaration order.
    const fs::path& folder = temp.Path();
};

}  // namespace

TEST_F(Files, ReadsTheWholeFileByteForByte) {
    // The explicit length keeps the zero byte; without it the string would end after the a.
    std::string bytes("a\0b\r\n", 5);
    bytes += std::string(200'000, 'x');  // more than one read buffer
    auto read = engine::ReadFile(Write("data.bin", bytes));
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(*read, bytes);
    EXPECT_TRUE(read.error.empty());

    auto empty = engine::ReadFile(Write("empty.txt", ""));
    ASSERT_TRUE(empty);
    EXPECT_EQ(*empty, "");
}

TEST_F(Files, SaysWhyThereAreNoBytes) {
    auto missing = engine::ReadFile(folder / "nothing.txt");
    EXPECT_FALSE(missing);
    EXPECT_TRUE(missing.missing);
    EXPECT_EQ(missing.error, "no such file");

    auto directory = engine::ReadFile(folder);
    EXPECT_FALSE(directory);
    EXPECT_FALSE(directory.missing);  // there is something, it cannot be read
    EXPECT_FALSE(directory.error.empty());
}
