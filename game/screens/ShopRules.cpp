#include "screens/ShopRules.h"

ShopRules::Look ShopRules::look(const Product& product, bool owned, bool unlocked, int coins) {
    Look look;
    // A product waiting for its prerequisite stays shut whatever the balance;
    // an owned one is always open, an unowned one once the balance covers it.
    look.lock = !unlocked;
    look.enabled = unlocked && (owned || coins >= product.price);
    if (!owned) {
        look.tag = Tag::Price;
    } else if (product.boughtMark) {
        look.tag = Tag::Bought;
    }
    return look;
}
