#pragma once

#include "gui/ordalo/FormSlot.h"

#include <optional>
#include <span>

class QMenu;
class QToolButton;

namespace ordalo::forms {

// A speed button of the top bar: where it stands, its caption and what a
// click on it opens: a mall page below MallUrl, or the menu that hangs under
// it, whose items are the TopBarMenus entry of the menu's name. A button
// with neither (spRemote, spEnd, spSale) has a handler of its own or opens
// nothing.
struct TopBarButton {
    FormSlot<QToolButton> button;
    const char* caption;
    int row; // 1 (upper) or 2 (lower)
    int left;
    int width;
    const char* page = nullptr;
    std::optional<FormSlot<QMenu>> menu = std::nullopt;
};

// The buttons from left to right, the upper row first.
std::span<const TopBarButton> TopBarButtons();

} // namespace ordalo::forms
