#pragma once
#include <string>

#include "core/menus/MenuItemSprite.h"

namespace mv {

/// A menu item from image files: normal, selected and (optional) disabled.
class MenuItemImage : public MenuItemSprite {
  public:
    /// Null (and a log line) when the normal image cannot be loaded.
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 Callback callback);
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const std::string& disabled, Callback callback);

  private:
    MenuItemImage() = default;
};

}  // namespace mv
