#pragma once

#include <string>

namespace eng::sdl {

// What the page (the web build) asks of the browser it runs in.

// The address a browser opens for a link of the game: a store link
// ("market://details?id=P", "market://search?q=Q") becomes the same page of
// the store's web site, which phones hand on to the store app; http and
// https links stay as they are; anything else gives "" (not opened).
std::string browserLinkFor(const std::string& link);

// The browser's back gesture (the back button, the phone's back swipe) as
// the game's back key: a key event that the next frame's poll takes in.
void pushBackKey();

// The page hidden or shown, left (pagehide) or come back to from the
// browser's history (pageshow): the window hidden and shown, which pause the
// game and let it go on, as for a window minimised and restored.
void pushPageShown(bool shown);

#ifdef __EMSCRIPTEN__
// Opens a browser link in a new tab that cannot reach back into this page
// (noopener, no referrer); the page itself stays where it is.
void openInNewTab(const std::string& url);
#endif

}  // namespace eng::sdl
