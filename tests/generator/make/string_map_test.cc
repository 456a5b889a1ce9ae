#include "generator/make/string_map.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace veldo {
namespace {

// Through many growths, with keys of every length up to past two 8-byte words, keys
// that differ only in their last byte or in case, and the empty key: each finds its
// own value, absent keys find nothing, and a second insertion keeps the first value.
TEST(StringMapTest, EveryKeyFindsItsOwnValueThroughGrowth) {
  std::vector<std::string> keys = {""};
  for (int len = 1; len <= 20; ++len)
    for (char last : {'a', 'b', 'A'}) keys.push_back(std::string(static_cast<size_t>(len - 1), 'x') + last);
  for (int i = 0; i < 5000; ++i) keys.push_back("C:\\PROJ\\S" + std::to_string(i) + ".C");
  StringMap<int> map;
  for (size_t i = 0; i < keys.size(); ++i) {
    const auto [value, inserted] = map.try_emplace(keys[i], static_cast<int>(i));
    ASSERT_TRUE(inserted) << keys[i];
    EXPECT_EQ(*value, static_cast<int>(i));
  }
  EXPECT_EQ(map.size(), keys.size());
  for (size_t i = 0; i < keys.size(); ++i) {
    const int* found = map.find(keys[i]);
    ASSERT_NE(found, nullptr) << keys[i];
    EXPECT_EQ(*found, static_cast<int>(i));
  }
  for (const char* absent : {"C:\\PROJ\\S5000.C", "xc", "c:\\proj\\s1.c", "xxxxxxxxxxxxxxxxxxxxx"})
    EXPECT_EQ(map.find(absent), nullptr) << absent;
  const auto [kept, inserted] = map.try_emplace("C:\\PROJ\\S7.C", -1);
  EXPECT_FALSE(inserted);
  EXPECT_NE(*kept, -1);
  EXPECT_EQ(map.size(), keys.size());
  EXPECT_EQ(StringMap<int>().find(""), nullptr);
}

}  // namespace
}  // namespace veldo
