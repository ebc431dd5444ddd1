/*
 * Passes the game's calls to the JavaScript object Module.web, or to the browser's own timer and
 * clock for sleep and now. The EM_JS functions run straight through, while the EM_ASYNC_JS ones
 * suspend the game until their promise settles, so the page can run meanwhile. The namespace
 * functions wrap both kinds as plain calls.
 */
#include "platform/web/browser/page.h"

#include <emscripten.h>

// Module.web is the page's side, set up by web/page.js before the game starts.

EM_JS(void, pm_page_draw, (const char* bytes, int n), { Module.web.draw(HEAPU8.slice(bytes, bytes + n)); });
EM_JS(int, pm_page_take_key, (), { return Module.web.takeKey(); });
EM_ASYNC_JS(void, pm_page_wait_for_key, (), { await Module.web.keyTyped(); });
EM_ASYNC_JS(void, pm_page_sleep, (int ms), { await new Promise(done => setTimeout(done, ms)); });
EM_JS(void, pm_page_tone, (int hz), { Module.web.tone(hz); });
EM_JS(void, pm_page_silence, (), { Module.web.silence(); });
EM_ASYNC_JS(void, pm_page_sync_storage, (), { await Module.web.syncStorage(); });
EM_JS(void, pm_page_notice, (const char* text), { Module.web.notice(UTF8ToString(text)); });
EM_JS(void, pm_page_ended, (const char* text), { Module.web.ended(UTF8ToString(text)); });

namespace pm::web::page {

// The page gets a copy of the bytes, so the caller may reuse its buffer afterwards.
void draw(const char* bytes, std::size_t n) { pm_page_draw(bytes, static_cast<int>(n)); }
int takeKey() { return pm_page_take_key(); }
void waitForKey() { pm_page_wait_for_key(); }
void sleep(int ms) { pm_page_sleep(ms); }
double now() { return emscripten_get_now(); }
void tone(int hz) { pm_page_tone(hz); }
void silence() { pm_page_silence(); }
void syncStorage() { pm_page_sync_storage(); }
void notice(const char* text) { pm_page_notice(text); }
void ended(const char* text) { pm_page_ended(text); }

}  // namespace pm::web::page
