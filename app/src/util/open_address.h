// The one way the program opens an address in the desktop's browser: the
// settings menu, the toolbar and the product link all go through here, so
// only web and local file addresses ever reach the browser.
#pragma once

#include <wx/string.h>

#include <functional>

// Whether `address` is one the program opens: not empty, and an http,
// https or file address (scheme in any case, followed by "//").
bool IsOpenableAddress(const wxString& address);

// Hands `address` to the browser launcher when it is openable; returns
// whether it did. What the browser does with it is not reported.
bool OpenAddress(const wxString& address);

// What starts the browser; by default the toolkit's default-browser call.
using BrowserLauncher = std::function<void(const wxString& address)>;

// Puts `launcher` in place of the current one and returns that one, so a
// caller (a test) can restore it. An empty launcher restores the default.
BrowserLauncher ReplaceBrowserLauncher(BrowserLauncher launcher);
