/*
 * Returns a site setting only when it is non-empty; otherwise shows one message naming the missing
 * key and returns nothing.
 */
#include "foundation/RequiredSetting.h"

#include "foundation/ScreenHooks.h"

namespace ordalo {

std::optional<std::string> RequiredSiteValue(SiteSettings::Key key, const SiteSettings& settings)
{
    std::string value = settings.value(key);
    if (!value.empty())
        return value;
    screen::ShowMessage("설정 파일(ordalo.conf)에 " + std::string(SiteSettings::name(key))
                        + " 값이 없어 페이지를 열 수 없습니다.");
    return std::nullopt;
}

} // namespace ordalo
