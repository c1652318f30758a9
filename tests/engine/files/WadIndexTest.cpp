// The archive entry index: names found exactly, the first record of a name kept, misses for
// near names, and every entry still found after the table has grown many times, in the
// archive's order and out of it.
#include <gtest/gtest.h>

#include <vector>

#include "base/Format.h"
#include "base/Text.h"
#include "files/WadIndex.h"
#include "io/File.h"

namespace {

TEST(WadIndexTest, FindsExactNamesKeepsTheFirstRecordAndMissesNearNames) {
    WadIndex index;
    const File* archive = reinterpret_cast<const File*>(&index); // only compared, never read
    EXPECT_EQ(index.find(u"a"), nullptr) << "an empty index finds nothing";
    index.insert(u"data/a.bin", WadIndex::Location{archive, 8, 3, 3});
    index.insert(u"data/a.bin", WadIndex::Location{archive, 99, 1, 1});
    index.insert(u"", WadIndex::Location{archive, 16, 0, 0});
    EXPECT_EQ(index.size(), 2u);
    const WadIndex::Location* found = index.find(u"data/a.bin");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->offset, 8u) << "the first record of a name stays";
    ASSERT_NE(index.find(u""), nullptr);
    for (const char16_t* near : {u"data/a.bi", u"data/a.bin ", u"Data/a.bin", u"data/b.bin"})
        EXPECT_EQ(index.find(near), nullptr) << wstringToUtf8(near);
    index.clear();
    EXPECT_EQ(index.find(u"data/a.bin"), nullptr);
    EXPECT_EQ(index.size(), 0u);
}

TEST(WadIndexTest, EveryEntryIsFoundAfterTheTableHasGrown) {
    WadIndex index;
    const File* archive = reinterpret_cast<const File*>(&index);
    constexpr uint32_t kEntries = 5000;
    for (uint32_t i = 0; i < kEntries; ++i)
        index.insert(formatString(u"data/entry%d.bin", int32_t(i)), WadIndex::Location{archive, i * 8, i, i});
    ASSERT_EQ(index.size(), size_t(kEntries));
    for (uint32_t i = 0; i < kEntries; ++i) {
        const WadIndex::Location* found = index.find(formatString(u"data/entry%d.bin", int32_t(i)));
        ASSERT_NE(found, nullptr) << i;
        EXPECT_EQ(found->offset, i * 8);
        EXPECT_EQ(found->size, i);
    }
    EXPECT_EQ(index.find(u"data/entry5000.bin"), nullptr);
    // In other orders than the archive's (backwards, by strides, one name twice running) every
    // open still finds its own entry, not the one after the last found.
    std::vector<uint32_t> order;
    for (uint32_t i = kEntries; i-- > 0;) order.push_back(i);
    for (uint32_t i = 0; i < kEntries; i += 7) order.insert(order.end(), {i, i});
    for (uint32_t i : order) {
        const WadIndex::Location* found = index.find(formatString(u"data/entry%d.bin", int32_t(i)));
        ASSERT_NE(found, nullptr) << i;
        EXPECT_EQ(found->offset, i * 8) << i;
    }
    // A smaller index after clear: the first name is found again.
    index.clear();
    index.insert(u"data/only.bin", WadIndex::Location{archive, 4, 1, 1});
    ASSERT_NE(index.find(u"data/only.bin"), nullptr);
    EXPECT_EQ(index.find(u"data/only.bin")->offset, 4u);
}

} // namespace
