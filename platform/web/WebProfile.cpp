#include "WebProfile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QNetworkCookie>
#include <QPointer>
#include <QUrl>
#include <QWebEngineCookieStore>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

#include <ctime>

namespace ordalo::web {

namespace {

QPointer<QWebEngineProfile> sharedProfile;

// Post routines run last-added first; this one is added after the profile
// has started the engine, so the profile goes before the engine does.
void FreeSharedProfile()
{
    delete sharedProfile.data();
}

} // namespace

QWebEngineProfile& SharedWebProfile()
{
    if (!sharedProfile) {
        sharedProfile = new QWebEngineProfile(); // no storage name: off the record
        sharedProfile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
        sharedProfile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
        // The panes show no page icons: no request for them goes to the mall.
        sharedProfile->settings()->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
        // A page from a file (the banner page the program writes) reads no
        // other local file. It shows the mall's picture, which the engine
        // fetches for it only with remote access; no script of such a page
        // runs (WebEngineBackend), so none can use that access.
        sharedProfile->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
        sharedProfile->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
        // The mall's pages and the pages the program writes (the banner) are
        // CP949 and need not name their encoding.
        sharedProfile->settings()->setDefaultTextEncoding(QStringLiteral("EUC-KR"));
        qAddPostRoutine(FreeSharedProfile);
    }
    return *sharedProfile;
}

void HandOverCookies(const std::vector<WebCookie>& cookies, QWebEngineProfile& profile)
{
    const auto now = static_cast<std::int64_t>(std::time(nullptr));
    QWebEngineCookieStore* store = profile.cookieStore();
    for (const WebCookie& cookie : cookies) {
        if (cookie.domain.empty() || (cookie.expires != 0 && cookie.expires <= now))
            continue;
        QNetworkCookie networkCookie(QByteArray::fromStdString(cookie.name), QByteArray::fromStdString(cookie.value));
        // A cookie of one host carries no domain; the origin names the host.
        networkCookie.setDomain(cookie.hostOnly ? QString()
                                                : QStringLiteral(".") + QString::fromStdString(cookie.domain));
        networkCookie.setPath(QString::fromStdString(cookie.path));
        networkCookie.setSecure(cookie.secure);
        networkCookie.setHttpOnly(cookie.httpOnly);
        if (cookie.expires != 0)
            networkCookie.setExpirationDate(QDateTime::fromSecsSinceEpoch(cookie.expires));
        QUrl origin;
        origin.setScheme(cookie.secure ? QStringLiteral("https") : QStringLiteral("http"));
        origin.setHost(QString::fromStdString(cookie.domain));
        origin.setPath(QString::fromStdString(cookie.path));
        if (origin.isValid())
            store->setCookie(networkCookie, origin);
    }
}

} // namespace ordalo::web
