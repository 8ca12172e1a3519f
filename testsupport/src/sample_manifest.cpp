/*
 * Generates manifest records that look like those of a phone, in bulk and without real files
 * behind them. One random generator, seeded by the caller, chooses the kind of path, the hash, the
 * times and the properties, while the index supplies the numbers in the paths. The records depend
 * on the order of the draws, so adding or moving a draw changes those that follow. A larger count
 * with the same seed begins with the same records as a smaller one.
 */
#include "testsupport/sample_manifest.h"

#include <cstdio>
#include <random>
#include <string>

namespace testsupport {

namespace {

const char* const kApps[] = {"com.apple.mobilesafari", "com.apple.Maps", "com.example.chat",
                             "net.example.reader", "com.example.photos.editor", "org.example.notes"};
const char* const kCacheNames[] = {"Cache.db", "Cache.db-wal", "Cookies.binarycookies", "fsCachedData",
                                   "Snapshots", "Preferences"};

// The format must have exactly one conversion for an unsigned value. A result longer than 127
// characters would be cut off; the formats used below stay well under that.
std::string Number(const char* format, unsigned value) {
  char text[128];
  snprintf(text, sizeof text, format, value);
  return text;
}

// Takes one draw per byte, keeping the low eight bits, so a different size shifts the values of
// everything generated afterwards.
std::string RandomBytes(std::mt19937& random, size_t size) {
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random() & 0xFF);
  return bytes;
}

}  // namespace

std::vector<ManifestRecord> SampleManifestRecords(size_t count, uint32_t seed) {
  std::mt19937 random(seed);
  std::vector<ManifestRecord> records;
  records.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    ManifestRecord record;
    const unsigned n = static_cast<unsigned>(i);
    // Half of the outcomes, 0, 1 and 5, lead to paths below "Media/", which AddOtherRecords in the
    // sample backup moves aside.
    switch (random() % 6) {
      case 0:
        record.domain = "CameraRollDomain";
        // Index 12345 gives "Media/DCIM/102APPLE/IMG_2345.JPG". Folder and number repeat after
        // 10000, so large counts can contain the same path more than once.
        record.path = Number("Media/DCIM/%03uAPPLE/", 100 + n / 1000 % 10) + Number("IMG_%04u.JPG", n % 10000);
        break;
      case 1:
        record.domain = "MediaDomain";
        record.path = Number("Media/Recordings/%08u ", 20140000 + n % 10000) + Number("%06u.m4a", n % 1000000);
        break;
      case 2:
        record.domain = "HomeDomain";
        record.path = std::string("Library/Caches/") + kApps[random() % 6] + "/" + kCacheNames[random() % 6] +
                      Number("-%u", n);
        break;
      case 3:
        record.domain = std::string("AppDomain-") + kApps[random() % 6];
        record.path = Number("Documents/Inbox/attachment-%u.dat", n);
        break;
      case 4:
        record.domain = "HomeDomain";
        // Spreads attachments over nested folders, the outer in hex and the inner in decimal:
        // index 12345 gives "39/09/IMG_12345.jpeg" below Attachments.
        record.path = Number("Library/SMS/Attachments/%02x/", n % 256) + Number("%02u/", n % 16) +
                      Number("IMG_%u.jpeg", n);
        break;
      default:
        record.domain = "CameraRollDomain";
        record.path = Number("Media/PhotoData/Thumbnails/V2/DCIM/100APPLE/IMG_%04u.JPG/5005.JPG", n % 10000);
        break;
    }
    record.dataHash = RandomBytes(random, 20);
    // Octal file modes: about one record in eight is marked as a directory with 0755, the others
    // as regular files with 0644.
    record.mode = (random() % 8 == 0) ? 040755 : 0100644;
    record.inodeLow = n;
    // Falls between 1400000000 and 1429999999, so it fits the unsigned 32-bit range.
    record.modifyTime = 1400000000u + static_cast<uint32_t>(random() % 30000000);
    record.accessTime = record.modifyTime;
    record.createTime = record.modifyTime;
    record.fileLength = static_cast<int64_t>(random() % 5000000);
    record.flag = 4;
    const unsigned propertyCount = random() % 4;
    // Properties are added in a fixed order, so a count of 2 means the first two and never a later
    // one alone. Their random bytes are drawn just when the property is present.
    for (unsigned p = 0; p < propertyCount; ++p) {
      if (p == 0) record.properties.push_back({std::string("com.apple.assetsd.UUID"), RandomBytes(random, 16)});
      if (p == 1) record.properties.push_back({std::string("com.apple.assetsd.customCreationDate"), RandomBytes(random, 8)});
      if (p == 2) record.properties.push_back({std::string("com.apple.assetsd.dbRebuildInProgress"), std::string("1")});
    }
    records.push_back(std::move(record));
  }
  return records;
}

}  // namespace testsupport
