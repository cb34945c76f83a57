// A node's list of running actions: the order of its entries while they
// move from the list itself into a block of their own and back, the drop of
// stopped ones, and a moved list left empty.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/actions/ActionEntries.h"

using namespace mv;

namespace {

// Stand-ins for actions: only their addresses are compared.
Action* fake(int i) {
    static char places[16];
    return reinterpret_cast<Action*>(&places[i]);
}

// The list as letters: 'a' for fake(0) and so on, '-' for a stopped entry.
std::string letters(const ActionEntries& list) {
    std::string out;
    for (const ActionEntry& e : list) {
        int i = 0;
        while (i < 16 && e.action != fake(i))
            ++i;
        out += e.action ? static_cast<char>('a' + i) : '-';
    }
    return out;
}

ActionEntries listOf(int count) {
    ActionEntries list;
    for (int i = 0; i < count; ++i)
        list.push_back({fake(i), 0.5 * i, static_cast<uint64_t>(i)});
    return list;
}

}  // namespace

TEST(ActionEntries, EntriesKeepTheirOrderAndValuesAsTheListGrows) {
    for (int count = 0; count <= 6; ++count) {
        ActionEntries list = listOf(count);
        ASSERT_EQ(list.size(), static_cast<size_t>(count));
        EXPECT_EQ(letters(list), std::string("abcdef").substr(0, static_cast<size_t>(count)));
        int i = 0;
        for (const ActionEntry& e : list) {
            EXPECT_EQ(e.carry, 0.5 * i);
            EXPECT_EQ(e.addedAt, static_cast<uint64_t>(i));
            ++i;
        }
    }
}

TEST(ActionEntries, DroppingStoppedEntriesKeepsTheRestInOrder) {
    struct Case {
        int count;
        std::vector<int> stopped;
        const char* left;
    };
    const Case cases[] = {
        {1, {0}, ""},       {2, {0}, "b"},     {2, {1}, "a"},      {3, {1}, "ac"},
        {3, {0, 1, 2}, ""}, {4, {0, 3}, "bc"}, {5, {1, 3}, "ace"}, {5, {0, 1, 2}, "de"},
        {6, {}, "abcdef"},  {6, {5}, "abcde"}, {4, {2, 3}, "ab"},  {5, {0, 2, 4}, "bd"},
    };
    for (const Case& c : cases) {
        ActionEntries list = listOf(c.count);
        for (int i : c.stopped)
            list.begin()[i].action = nullptr;
        list.dropStopped();
        EXPECT_EQ(letters(list), c.left) << c.count << " entries";
        // The list still grows in order after the drop.
        list.push_back({fake(9), 0, 0});
        list.push_back({fake(10), 0, 0});
        EXPECT_EQ(letters(list), std::string(c.left) + "jk") << c.count << " entries";
    }
}

TEST(ActionEntries, AMovedListIsLeftEmptyAndUsable) {
    for (int count : {1, 2, 3, 5}) {
        ActionEntries list = listOf(count);
        ActionEntries taken = std::move(list);
        EXPECT_EQ(taken.size(), static_cast<size_t>(count));
        EXPECT_TRUE(list.empty());  // NOLINT: the header says a moved list is empty
        EXPECT_EQ(list.begin(), list.end());
        list.push_back({fake(0), 0, 0});
        EXPECT_EQ(letters(list), "a");
        ActionEntries other = listOf(4);
        other = std::move(taken);
        EXPECT_EQ(letters(other), std::string("abcde").substr(0, static_cast<size_t>(count)));
        EXPECT_TRUE(taken.empty());  // NOLINT
    }
}
