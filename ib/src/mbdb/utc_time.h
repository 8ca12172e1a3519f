// The broken-down UTC time of a manifest time field.
#pragma once

#include <cstdint>
#include <ctime>

// What gmtime gives for an unsigned 32-bit count of seconds since 1970,
// computed directly: three times per record, and the runtime's call costs
// more than the rest of the fixed block.
struct tm UtcTime(uint32_t seconds);
