#pragma once
// How a product of the shop looks, worked out from the balance and what is
// owned alone, so that every change of the shop ends in the same refresh.

/// The shop's rules for one product on sale.
class ShopRules {
  public:
    /// A prerequisite column value: the product needs nothing bought first.
    static constexpr int kNoPrerequisite = -1;
    /// A model column value: the product is no hero model (the radar).
    static constexpr int kNoModel = 0;

    /// One product on sale, as plain data.
    struct Product {
        /// The hero model a tap selects, or kNoModel.
        int model;
        /// Coins a purchase takes; 0 for a product always owned.
        int price;
        /// The setting that records the purchase; null for a product always owned.
        const char* ownedKey;
        /// The product (row of the same table) to own first, or kNoPrerequisite.
        int prerequisite;
        /// Once owned, its tag shows the bought mark instead of going away.
        bool boughtMark;
    };

    /// What stands under a product's button.
    enum class Tag { None, Price, Bought };

    /// How a product's button looks.
    struct Look {
        bool enabled = true;
        bool lock = false;
        Tag tag = Tag::None;
        bool operator==(const Look&) const = default;
    };

    /// The look of `product` with `coins`, when it is `owned` and its
    /// prerequisite is `unlocked` (true for a product without one).
    static Look look(const Product& product, bool owned, bool unlocked, int coins);
    /// Whether a tap on `product` selects a hero model.
    static bool selects(const Product& product) { return product.model != kNoModel; }
};
