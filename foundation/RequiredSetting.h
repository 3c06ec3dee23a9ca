#pragma once

#include "foundation/SiteSettings.h"

#include <optional>
#include <string>

namespace ordalo {

// The site setting `key` (of the program's settings unless others are given)
// when it holds a value. When it is empty, nothing, and the user is told in
// the plain message dialog which setting of the settings file is missing: an
// address built on an empty setting would be a local path.
std::optional<std::string> RequiredSiteValue(SiteSettings::Key key, const SiteSettings& settings = siteSettings());

} // namespace ordalo
