#pragma once
#include <string>

#include "core/menus/MenuItem.h"

namespace mv {

class Label;

/// A menu item that shows a text label; pressed, it grows a little.
class MenuItemLabel : public MenuItem {
  public:
    /// A text item in the default menu font.
    static MenuItemLabel* create(const std::string& text, Callback callback);
    /// A text item around an existing label.
    static MenuItemLabel* create(Label* label, Callback callback);
    /// The font and size of text items made from plain text.
    static void setDefaultFont(const std::string& fontFile, float size);
    static const std::string& getDefaultFontFile();
    static float getDefaultFontSize();
    bool initWithLabel(Label* label, Callback callback);
    Label* getLabel() const { return _label; }
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

  private:
    MenuItemLabel() = default;
    Label* _label = nullptr;
};

}  // namespace mv
