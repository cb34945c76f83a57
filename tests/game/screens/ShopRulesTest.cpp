// The shop's rules alone: how a product looks from the balance and what is owned.

#include "screens/ShopRules.h"

#include <gtest/gtest.h>

namespace {

using Look = ShopRules::Look;
using Tag = ShopRules::Tag;

// Feeds sample products straight to the shop's rules, with ownership, unlocking and balance passed
// in as plain arguments, so no scene is built and no setting is stored. The samples are a plain
// model, a model with a prerequisite, an extra tied to no model and a free model without a
// settings key. One test checks the look of each product in a table of situations, the other which
// products can be selected.
constexpr ShopRules::Product kModel{2, 10, "tank2", ShopRules::kNoPrerequisite, false};
constexpr ShopRules::Product kNeedsModel{3, 20, "tank3", 1, false};
constexpr ShopRules::Product kExtra{ShopRules::kNoModel, 30, "radar", ShopRules::kNoPrerequisite,
                                    true};
constexpr ShopRules::Product kFree{1, 0, nullptr, ShopRules::kNoPrerequisite, false};

TEST(ShopRulesTest, LookFollowsBalanceOwnershipAndPrerequisite) {
    struct Case {
        const char* name;
        ShopRules::Product product;
        bool owned;
        bool unlocked;
        int coins;
        Look look;
    };
    // A button is enabled when the product is unlocked and either owned or affordable: kNeedsModel
    // is shut at 19 coins, open at 20, and shut at 100 while locked, even if owned. The lock
    // follows the prerequisite alone. The price shows until the product is owned, after which only
    // the extra gets a mark.
    const Case cases[] = {
        {"too dear by one coin", kModel, false, true, 9, {false, false, Tag::Price}},
        {"for sale at its price", kModel, false, true, 10, {true, false, Tag::Price}},
        {"for sale above its price", kModel, false, true, 500, {true, false, Tag::Price}},
        {"a debt keeps it shut", kModel, false, true, -40, {false, false, Tag::Price}},
        {"owned with nothing left", kModel, true, true, 0, {true, false, Tag::None}},
        {"locked though affordable", kNeedsModel, false, false, 100, {false, true, Tag::Price}},
        {"locked and too dear", kNeedsModel, false, false, 0, {false, true, Tag::Price}},
        {"unlocked, too dear", kNeedsModel, false, true, 19, {false, false, Tag::Price}},
        {"unlocked, for sale", kNeedsModel, false, true, 20, {true, false, Tag::Price}},
        {"owned, prerequisite not", kNeedsModel, true, false, 100, {false, true, Tag::None}},
        {"extra for sale", kExtra, false, true, 30, {true, false, Tag::Price}},
        {"extra too dear", kExtra, false, true, 29, {false, false, Tag::Price}},
        {"extra owned shows the mark", kExtra, true, true, 0, {true, false, Tag::Bought}},
        {"always owned", kFree, true, true, 0, {true, false, Tag::None}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Look look = ShopRules::look(c.product, c.owned, c.unlocked, c.coins);
        EXPECT_EQ(look.enabled, c.look.enabled);
        EXPECT_EQ(look.lock, c.look.lock);
        EXPECT_EQ(look.tag, c.look.tag);
    }
}

TEST(ShopRulesTest, OnlyModelsAreSelected) {
    EXPECT_TRUE(ShopRules::selects(kFree));
    EXPECT_TRUE(ShopRules::selects(kModel));
    EXPECT_TRUE(ShopRules::selects(kNeedsModel));
    // The extra carries kNoModel, so there is no model number to store as the choice.
    EXPECT_FALSE(ShopRules::selects(kExtra));
}

}  // namespace
