/*
 * Pins the linked build name, compared as text, not by pointer.
 */
#include <gtest/gtest.h>

#include <string>

namespace tarnwell::core {
const char* BuildName();
}

TEST(BuildInfo, NamesTheGame) { EXPECT_EQ(std::string(tarnwell::core::BuildName()), "tarnwell"); }
