// Large manifests with the shape of real ones, for benchmarks and the demo.
#pragma once

#include <cstdint>
#include <vector>

#include "testsupport/manifest_writer.h"

namespace testsupport {

// `count` records over the usual domains with realistic paths, sizes and
// times and 0 to 3 properties each; the same seed gives the same records.
std::vector<ManifestRecord> SampleManifestRecords(size_t count, uint32_t seed = 1);

}  // namespace testsupport
