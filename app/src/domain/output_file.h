// Writing export output so that a failure leaves nothing half-written.
#pragma once

#include <cstdio>
#include <functional>

// Lets `write` fill a new file beside `path`, then renames it over `path`;
// false (and nothing changed at `path`) when `write` says false or any
// other step fails.
bool ReplaceFileWith(const char* path, const std::function<bool(FILE*)>& write);

