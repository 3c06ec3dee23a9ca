#pragma once

#include <string>
#include <vector>

namespace ordalo {

// What opens when a menu item is chosen.
enum class MenuTarget {
    MallPage,  // the mall's page at MallUrl + path, in the HOME pane
    LegalSite, // the outside legal-service page, in the outside browser
};

// One item of a top-bar pop-up menu.
struct TopBarMenuItem {
    std::string name; // component name, e.g. "pmReTurn1"
    std::string caption;
    MenuTarget target;
    std::string path; // path below MallUrl for MallPage items
};

// One pop-up menu of the top bar.
struct TopBarMenu {
    std::string name; // e.g. "pmReTurn"
    std::vector<TopBarMenuItem> items;
};

// The eight pop-up menus of the top bar, in the order of their buttons.
const std::vector<TopBarMenu>& TopBarMenus();

} // namespace ordalo
