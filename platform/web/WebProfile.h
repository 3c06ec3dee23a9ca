#pragma once

#include "WebCookie.h"

#include <vector>

class QWebEngineProfile;

namespace ordalo::web {

// The one profile of every visible pane: off the record, so no history,
// cache or cookie of the mall's pages reaches the disk. Made at the first
// call (a QApplication must exist) and freed as the application ends, before
// the engine shuts down. Its default page encoding is CP949; the engine uses
// it for a page that names no encoding only when it cannot tell the
// encoding from the page's bytes (it tells CP949 Korean text as such).
// A page file (the banner page) shows pictures from the mall but cannot
// read another local file.
QWebEngineProfile& SharedWebProfile();

// Puts cookies (the hidden sign-in pane's, for instance) into a profile's
// cookie store, each for its own host or domain with its path, secure and
// HttpOnly flags and expiry, so the visible panes send them as the hidden
// pane would. Expired cookies are left out. The engine stores them
// asynchronously; a navigation asked for right afterwards has been seen to
// carry them, since it takes several steps before its request goes out.
void HandOverCookies(const std::vector<WebCookie>& cookies, QWebEngineProfile& profile = SharedWebProfile());

} // namespace ordalo::web
