// The calls from the game into its page (web/page.js), which holds the
// terminal widget, the keys typed, the speaker and the browser's storage.
// The waits give the browser back its thread until they end (Asyncify): the
// game keeps its blocking style and the page keeps running.
#pragma once

#include <cstddef>

namespace pm::web::page {

// What takeKey returns when no key is waiting.
inline constexpr int noKey = 0;

// Escape sequences for the terminal widget.
void draw(const char* bytes, std::size_t n);
// The next key the player typed (see web_keys.h), or noKey.
int takeKey();
// Sleeps until a key is typed. The page counts these waits: a test that
// drives the page types its next keys when it sees one.
void waitForKey();
// Sleeps for ms milliseconds.
void sleep(int ms);
// Milliseconds since the page was opened.
double now();
// The speaker: a square wave at hz, or silence.
void tone(int hz);
void silence();
// Writes the save folder to the browser's storage and waits until it is there.
void syncStorage();
// A line of text beside the game.
void notice(const char* text);
// The game has ended: the line says how.
void ended(const char* text);

}  // namespace pm::web::page
