/*
 * Builds small backups in a temporary folder, lets Photo answer from them and compares the answer,
 * turned into text, with the text expected. A test first stores the library and the media files;
 * the first Read then writes and parses the manifest. Records added later no longer reach it, so
 * later changes overwrite stored files instead. An asset gets its file when its relative path
 * occurs inside a record's path, and its type from that same relative path. The text "null" stands
 * for a library that gave no asset, "[]" for one with no asset to list.
 */
#include "kind/photo/photo.h"

#include <gtest/gtest.h>
#include <plist/plist.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "ib/answer_keys.h"
#include "leak_tracker.h"
#include "mbdb/mbdb.h"
#include "owned_handles.h"
#include "testsupport/backup_writer.h"
#include "testsupport/damaged_db.h"
#include "testsupport/folder_snapshot.h"
#include "testsupport/media_files.h"
#include "testsupport/photos_db.h"
#include "testsupport/plist_text.h"
#include "testsupport/sqlite_file.h"
#include "testsupport/temp_dir.h"

namespace {

using testsupport::AssetAt;
using testsupport::BackupWriter;
using testsupport::GenericAssetRow;
using testsupport::JpegBytes;
using testsupport::kPhotosDatabasePath;
using testsupport::PhotosDbBytes;
using testsupport::ListText;
using testsupport::PlistText;
using testsupport::PngBytes;
using testsupport::TempDir;
namespace domains = testsupport::domains;


// The answer's text for one asset, keys in their order, numbers bare.
std::string AssetText(const std::string& fileName, const std::string& path, size_t size, int type,
                      const std::string& queryPath) {
  // Names and paths go between the quotes unescaped, byte for byte, which is what the test with
  // invalid UTF-8 relies on.
  return "{\"file_name\": \"" + fileName + "\", \"path\": \"" + path + "\", \"size\": " + std::to_string(size) +
         ", \"type\": " + std::to_string(type) + ", \"query_path\": \"" + queryPath + "\"}";
}

class PhotoTest : public testing::Test {
 protected:
  void StoreLibrary(const std::vector<GenericAssetRow>& assets) {
    // The library is an ordinary file of the camera roll domain, so Photo has to find it through
    // the manifest like any other.
    writer.AddFile(domains::kCameraRoll, kPhotosDatabasePath, PhotosDbBytes(assets));
  }
  std::string LibraryPath() const { return writer.StoredPath(domains::kCameraRoll, kPhotosDatabasePath); }
  // Stores a media file and returns its full path in the backup.
  std::string AddMedia(const std::string& path, const std::string& bytes, const char* domain = domains::kCameraRoll) {
    return writer.AddFile(domain, path, bytes);
  }

  // Writes and parses the manifest, once.
  void LoadManifest() {
    // Later calls return here, so a record added after the first read stays unknown to mbdb.
    if (loaded) return;
    writer.WriteManifest();
    EXPECT_TRUE(mbdb.Load(writer.folder()));
    loaded = true;
  }

  // The manifest is written and parsed on the first read.
  std::string Read(int type) { return ReadWith(photo, type); }
  // Takes the reader from outside, so that a test can count what a Photo of its own holds and
  // releases.
  std::string ReadWith(Photo& kind, int type) {
    LoadManifest();
    const OwnedPlist answer(kind.GetData(&mbdb, type));
    return PlistText(answer.get());
  }

  // The order matters: writer takes its folder from dir, and members are destroyed in reverse, so
  // dir goes last, after photo and everything that uses the folder.
  TempDir dir;
  BackupWriter writer{dir.path() + "backup"};
  Mbdb mbdb;
  bool loaded = false;
  Photo photo;
};

TEST_F(PhotoTest, AnswersMatchedAssetsByTypeWithEveryKeyInOrder) {
  const std::string jpeg = JpegBytes(64, 48);
  const std::string png = PngBytes(32, 24);
  // Five assets, three entries: IMG_0003 lies outside the photo folders and IMG_0004 has no file,
  // so both drop out without leaving a gap.
  StoreLibrary({AssetAt("DCIM/100APPLE", "IMG_0001.JPG"), AssetAt("PhotoStreamsData/1234567/100APPLE", "IMG_0042.PNG"),
                AssetAt("PhotoData/CPLAssets", "IMG_0003.JPG"), AssetAt("DCIM/100APPLE", "IMG_0004.JPG"),
                AssetAt("DCIM/101APPLE", "IMG_0005.JPG")});
  const std::string cameraFile = AddMedia("Media/DCIM/100APPLE/IMG_0001.JPG", jpeg);
  const std::string streamFile = AddMedia("Media/PhotoStreamsData/1234567/100APPLE/IMG_0042.PNG", png);
  // Under Media/PhotoData, so never a match; IMG_0004 has no file at all.
  AddMedia("Media/PhotoData/CPLAssets/IMG_0003.JPG", jpeg);
  const std::string secondCameraFile = AddMedia("Media/DCIM/101APPLE/IMG_0005.JPG", JpegBytes(8, 8));
  // Done ahead of Read, because the manifest written here would otherwise count as a change to the
  // folder.
  LoadManifest();
  const testsupport::FolderSnapshot before = testsupport::SnapshotFolder(writer.folder());

  EXPECT_EQ(
      Read(kCameraRollPhoto),
      ListText({AssetText("IMG_0001.JPG", cameraFile, jpeg.size(), 1, "DCIM/100APPLE/IMG_0001.JPG"),
                AssetText("IMG_0005.JPG", secondCameraFile, JpegBytes(8, 8).size(), 1, "DCIM/101APPLE/IMG_0005.JPG")}));
  EXPECT_EQ(Read(kOtherPhoto), ListText({AssetText("IMG_0042.PNG", streamFile, png.size(), 0,
                                                    "PhotoStreamsData/1234567/100APPLE/IMG_0042.PNG")}));
  EXPECT_EQ(testsupport::SnapshotFolder(writer.folder()), before) << "reading changed the backup";
}

TEST_F(PhotoTest, AnyOtherTypeSelectsNoAsset) {
  StoreLibrary({AssetAt("DCIM/100APPLE", "IMG_0001.JPG"), AssetAt("PhotoStreamsData/1/100APPLE", "IMG_0002.JPG")});
  AddMedia("Media/DCIM/100APPLE/IMG_0001.JPG", JpegBytes(8, 8));
  AddMedia("Media/PhotoStreamsData/1/100APPLE/IMG_0002.JPG", JpegBytes(8, 8));
  // The library was read and both assets have files, so the answer is an empty list and not null.
  EXPECT_EQ(Read(2), "[]");
  EXPECT_EQ(Read(-1), "[]");
}

TEST_F(PhotoTest, ReadsAndMatchesOnceForBothTypes) {
  const std::string jpeg = JpegBytes(16, 16);
  StoreLibrary({AssetAt("DCIM/100APPLE", "IMG_0001.JPG")});
  const std::string file = AddMedia("Media/DCIM/100APPLE/IMG_0001.JPG", jpeg);
  const std::string first = Read(kCameraRollPhoto);
  ASSERT_EQ(first, ListText({AssetText("IMG_0001.JPG", file, jpeg.size(), 1, "DCIM/100APPLE/IMG_0001.JPG")}));

  // Neither the library nor the file is looked at again.
  testsupport::WriteFile(LibraryPath(), PhotosDbBytes({AssetAt("PhotoStreamsData/1/100APPLE", "IMG_0001.JPG")}));
  testsupport::WriteFile(file, JpegBytes(640, 480));
  EXPECT_EQ(Read(kOtherPhoto), "[]");
  // Reading the library again would find only an asset from the photo stream and give "[]" here;
  // looking at the file again would give the size of the larger picture.
  EXPECT_EQ(Read(kCameraRollPhoto), first);
}

TEST_F(PhotoTest, LooksAgainWhileNoAssetWasRead) {
  StoreLibrary({});
  const std::string file = AddMedia("Media/DCIM/100APPLE/IMG_0001.JPG", JpegBytes(8, 8));
  EXPECT_EQ(Read(kCameraRollPhoto), "null");
  EXPECT_EQ(Read(kOtherPhoto), "null");

  // The manifest stays as it was and still leads to this file, so only its content decides. After
  // a null answer nothing is kept, and the new asset is found.
  testsupport::WriteFile(LibraryPath(), PhotosDbBytes({AssetAt("DCIM/100APPLE", "IMG_0001.JPG")}));
  EXPECT_EQ(Read(kCameraRollPhoto),
            ListText({AssetText("IMG_0001.JPG", file, JpegBytes(8, 8).size(), 1, "DCIM/100APPLE/IMG_0001.JPG")}));
}

TEST_F(PhotoTest, AssetsWithoutAFileGiveEmptyAnswers) {
  StoreLibrary({AssetAt("DCIM/100APPLE", "IMG_0001.JPG"), AssetAt("PhotoStreamsData/1/100APPLE", "IMG_0002.JPG")});
  AddMedia("Media/DCIM/100APPLE/IMG_0009.JPG", JpegBytes(8, 8));
  EXPECT_EQ(Read(kCameraRollPhoto), "[]");
  EXPECT_EQ(Read(kOtherPhoto), "[]");
}

struct LibraryFailure {
  const char* what;
  // Lists (or leaves out) the library in the backup.
  std::function<void(BackupWriter&)> store;
};

void PrintTo(const LibraryFailure& c, std::ostream* out) { *out << c.what; }

// PhotoTest already derives from testing::Test, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second testing::Test base.
class PhotoFailureTest : public PhotoTest, public testing::WithParamInterface<LibraryFailure> {};

TEST_P(PhotoFailureTest, AnswersNullForBothTypes) {
  GetParam().store(writer);
  // There is a media file for each of the two types, so a null answer can come only from the
  // library.
  AddMedia("Media/DCIM/100APPLE/IMG_0001.JPG", JpegBytes(8, 8));
  AddMedia("Media/PhotoStreamsData/1/100APPLE/IMG_0002.JPG", JpegBytes(8, 8));
  EXPECT_EQ(Read(kCameraRollPhoto), "null");
  EXPECT_EQ(Read(kOtherPhoto), "null");
}

void StoreLibraryBytes(BackupWriter& writer, const std::string& bytes) {
  writer.AddFile(domains::kCameraRoll, kPhotosDatabasePath, bytes);
}

// SQLite opens a file of zero bytes as an empty database, so "EmptyFile" fails only at the missing
// table, like "NoAssetTable", while "NotSqlite" fails on the file's header.
INSTANTIATE_TEST_SUITE_P(
    Failures, PhotoFailureTest,
    testing::Values(LibraryFailure{"NotInTheManifest", [](BackupWriter&) {}},
                    LibraryFailure{"MissingOnDisk",
                                   [](BackupWriter& writer) {
                                     testsupport::ManifestRecord record;
                                     record.domain = domains::kCameraRoll;
                                     record.path = kPhotosDatabasePath;
                                     // Lists the path without storing bytes for it, so the
                                     // manifest has the library while the folder does not.
                                     writer.AddRecord(record);
                                   }},
                    LibraryFailure{"ListedUnderAnotherCase",
                                   [](BackupWriter& writer) {
                                     // The library is well formed and names a file that exists, so
                                     // only the lower-case "photos" keeps it from being found.
                                     writer.AddFile(domains::kCameraRoll, "Media/PhotoData/photos.sqlite",
                                                    PhotosDbBytes({AssetAt("DCIM/100APPLE", "IMG_0001.JPG")}));
                                   }},
                    LibraryFailure{"EmptyFile", [](BackupWriter& writer) { StoreLibraryBytes(writer, ""); }},
                    LibraryFailure{"NotSqlite",
                                   [](BackupWriter& writer) {
                                     StoreLibraryBytes(writer, std::string(4096, 'x') + "DCIM/100APPLE/IMG_0001.JPG");
                                   }},
                    LibraryFailure{"TableLacksTheDirectory",
                                   [](BackupWriter& writer) {
                                     // The row is there, but no column holds the directory, and
                                     // SQLite refuses to prepare a statement that names an unknown
                                     // column.
                                     StoreLibraryBytes(writer,
                                                       testsupport::SqliteBytes(
                                                           "CREATE TABLE ZGENERICASSET (Z_PK INTEGER PRIMARY KEY,"
                                                           " ZFILENAME VARCHAR, ZUNIFORMTYPEIDENTIFIER VARCHAR);"
                                                           "INSERT INTO ZGENERICASSET VALUES (1, 'IMG_0001.JPG', "
                                                           "'public.jpeg');"));
                                   }},
                    LibraryFailure{"NoAssetTable",
                                   [](BackupWriter& writer) {
                                     StoreLibraryBytes(writer,
                                                       testsupport::SqliteBytes("CREATE TABLE ZMOMENT (Z_PK INTEGER "
                                                                                "PRIMARY KEY, ZTITLE VARCHAR);"));
                                   }}),
    [](const testing::TestParamInfo<LibraryFailure>& info) { return std::string(info.param.what); });

TEST_F(PhotoTest, KeepsTheAssetsReadBeforeADamagedPage) {
  std::vector<GenericAssetRow> assets;
  for (int i = 0; i < 400; ++i) {
    char name[64];
    // With its end byte a name takes 48 of the 64 bytes. The four digits keep the marker
    // "IMG_0399_with" equal to the start of the last name.
    snprintf(name, sizeof name, "IMG_%04d_with_a_long_name_to_fill_the_pages.JPG", i);
    assets.push_back(AssetAt("DCIM/100APPLE", name));
  }
  // The damaged page is the one with the last row, and 400 long names need more than one page, so
  // the first rows sit on a sound one.
  writer.AddFile(domains::kCameraRoll, kPhotosDatabasePath,
                 testsupport::DamagePageHolding(PhotosDbBytes(assets), "IMG_0399_with"));
  const std::string jpeg = JpegBytes(8, 8);
  const std::string first = AddMedia("Media/DCIM/100APPLE/" + *assets.front().fileName, jpeg);
  AddMedia("Media/DCIM/100APPLE/" + *assets.back().fileName, jpeg);

  // The last asset has a file as well, so its absence shows that its row was not read. The assets
  // in between have no file and do not show.
  EXPECT_EQ(Read(kCameraRollPhoto), ListText({AssetText(*assets.front().fileName, first, jpeg.size(), 1,
                                                   "DCIM/100APPLE/" + *assets.front().fileName)}));
}

// The expected answers are functions because the stored path and size are known only once the test
// has added the file.
struct ColumnCase {
  const char* what;
  GenericAssetRow asset;
  // The answers to the camera roll and to the other photos.
  std::function<std::string(const std::string& file, size_t size)> cameraRoll;
  std::function<std::string(const std::string& file, size_t size)> otherPhotos;
};

void PrintTo(const ColumnCase& c, std::ostream* out) { *out << c.what; }

class PhotoColumnTest : public PhotoTest, public testing::WithParamInterface<ColumnCase> {};

TEST_P(PhotoColumnTest, ReadsWhatTheColumnsHold) {
  StoreLibrary({GetParam().asset});
  const std::string jpeg = JpegBytes(8, 8);
  const std::string file = AddMedia("Media/DCIM/100APPLE/IMG_0001.JPG", jpeg);
  EXPECT_EQ(Read(kCameraRollPhoto), GetParam().cameraRoll(file, jpeg.size()));
  EXPECT_EQ(Read(kOtherPhoto), GetParam().otherPhotos(file, jpeg.size()));
}

GenericAssetRow AssetWith(testsupport::SqlText directory, testsupport::SqlText fileName) {
  GenericAssetRow row;
  row.directory = std::move(directory);
  row.fileName = std::move(fileName);
  return row;
}

// An answer that does not depend on the stored file.
auto Always(std::string text) {
  return [text](const std::string&, size_t) { return text; };
}

// A NULL in either column means the row is no asset, so the library counts as having given none
// and the answer is null. "dcim/100APPLE/IMG_0001.JPG" is an asset, but the record's path holds
// "DCIM", so it matches no file and both answers are "[]".
INSTANTIATE_TEST_SUITE_P(
    Columns, PhotoColumnTest,
    testing::Values(
        ColumnCase{"NullDirectoryIsNoAsset", AssetWith(std::nullopt, "IMG_0001.JPG"), Always("null"), Always("null")},
        ColumnCase{"NullFileNameIsNoAsset", AssetWith("DCIM/100APPLE", std::nullopt), Always("null"), Always("null")},
        // The type comes from the library's path, not from where the file lies.
        ColumnCase{"EmptyDirectory", AssetWith("", "IMG_0001.JPG"), Always("[]"),
                   [](const std::string& file, size_t size) {
                     // The slash is put in even after an empty directory. "/IMG_0001.JPG" occurs
                     // in the record's path, and without "DCIM" in it the asset is of type 0.
                     return ListText({AssetText("IMG_0001.JPG", file, size, 0, "/IMG_0001.JPG")});
                   }},
        ColumnCase{"EmptyFileName", AssetWith("DCIM/100APPLE", ""),
                   [](const std::string& file, size_t size) {
                     // An empty name still leaves "DCIM/100APPLE/" to search for, which the
                     // record's path contains.
                     return ListText({AssetText("", file, size, 1, "DCIM/100APPLE/")});
                   },
                   Always("[]")},
        // Texts reach the answer as the library holds them, up to a NUL byte.
        ColumnCase{"EmbeddedNulEndsTheText", AssetWith("DCIM/100APPLE", std::string("IMG_0001.JPG\0.old", 17)),
                   [](const std::string& file, size_t size) {
                     // Of the 17 bytes stored, the 12 before the NUL form the name, and ".old" is
                     // gone from both keys.
                     return ListText({AssetText("IMG_0001.JPG", file, size, 1, "DCIM/100APPLE/IMG_0001.JPG")});
                   },
                   Always("[]")},
        ColumnCase{"DirectoryOnlyDcimInLowerCase", AssetWith("dcim/100APPLE", "IMG_0001.JPG"), Always("[]"),
                   Always("[]")}),
    [](const testing::TestParamInfo<ColumnCase>& info) { return std::string(info.param.what); });

TEST_F(PhotoTest, KeepsInvalidUtf8AsItsBytes) {
  // None of the three bytes is part of a valid UTF-8 sequence, yet the name has to match the
  // record's path and come back unchanged in two keys.
  const std::string name = "IMG_\xFF\xFE\xC3.JPG";
  StoreLibrary({AssetAt("DCIM/100APPLE", name)});
  const std::string jpeg = JpegBytes(8, 8);
  const std::string file = AddMedia("Media/DCIM/100APPLE/" + name, jpeg);
  EXPECT_EQ(Read(kCameraRollPhoto), ListText({AssetText(name, file, jpeg.size(), 1, "DCIM/100APPLE/" + name)}));
}

struct TakingPartCase {
  const char* what;
  const char* path;
  bool matches;
};

void PrintTo(const TakingPartCase& c, std::ostream* out) { *out << c.what; }

class PhotoRecordTest : public PhotoTest, public testing::WithParamInterface<TakingPartCase> {};

// Every path holds the asset's relative path; only the photo folders count.
TEST_P(PhotoRecordTest, OnlyRecordsUnderThePhotoFoldersServeAssets) {
  StoreLibrary({AssetAt("DCIM/100APPLE", "IMG_0001.JPG")});
  const std::string jpeg = JpegBytes(8, 8);
  const std::string file = AddMedia(GetParam().path, jpeg);
  EXPECT_EQ(Read(kCameraRollPhoto),
            GetParam().matches
                ? ListText({AssetText("IMG_0001.JPG", file, jpeg.size(), 1, "DCIM/100APPLE/IMG_0001.JPG")})
                : "[]");
}

// The photo folder has to stand at the start of the path, in its exact case and as a whole
// component: "Media/DCIMX/" does not pass for "Media/DCIM/". Behind the asset's relative path more
// text may follow, as ".tmp" does. In the photo stream folder the asset keeps type 1, because its
// own path lies under DCIM.
INSTANTIATE_TEST_SUITE_P(
    Records, PhotoRecordTest,
    testing::Values(TakingPartCase{"CameraFolder", "Media/DCIM/100APPLE/IMG_0001.JPG", true},
                    TakingPartCase{"PhotoStreamFolder", "Media/PhotoStreamsData/7/DCIM/100APPLE/IMG_0001.JPG", true},
                    TakingPartCase{"PathHoldingMore", "Media/DCIM/100APPLE/IMG_0001.JPG.tmp", true},
                    TakingPartCase{"Thumbnail", "Media/PhotoData/Thumbnails/V2/DCIM/100APPLE/IMG_0001.JPG/5005.JPG",
                                   false},
                    TakingPartCase{"LowerCaseMedia", "media/DCIM/100APPLE/IMG_0001.JPG", false},
                    TakingPartCase{"FolderOnlyStartingWithDcim", "Media/DCIMX/DCIM/100APPLE/IMG_0001.JPG", false},
                    TakingPartCase{"MediaNotAtTheStart", "Library/Media/DCIM/100APPLE/IMG_0001.JPG", false}),
    [](const testing::TestParamInfo<TakingPartCase>& info) { return std::string(info.param.what); });

// The record's path holds both assets' paths; only the first asset in
// library order gets the file.
TEST_F(PhotoTest, ARecordServesOnlyTheFirstAssetItHolds) {
  for (const bool cameraFirst : {true, false}) {
    SCOPED_TRACE(cameraFirst ? "camera roll asset first" : "other asset first");
    TempDir otherDir;
    BackupWriter backup(otherDir.path());
    const GenericAssetRow camera = AssetAt("DCIM/100APPLE", "IMG_0001.JPG");
    // "100APPLE/IMG_0001.JPG" is the tail of the camera asset's path, so the record contains both;
    // without DCIM it is of type 0.
    const GenericAssetRow other = AssetAt("100APPLE", "IMG_0001.JPG");
    backup.AddFile(domains::kCameraRoll, kPhotosDatabasePath,
                   PhotosDbBytes(cameraFirst ? std::vector<GenericAssetRow>{camera, other}
                                             : std::vector<GenericAssetRow>{other, camera}));
    const std::string jpeg = JpegBytes(8, 8);
    const std::string file = backup.AddFile(domains::kCameraRoll, "Media/DCIM/100APPLE/IMG_0001.JPG", jpeg);
    backup.WriteManifest();
    Mbdb manifest;
    ASSERT_TRUE(manifest.Load(backup.folder()));
    // A new Photo for each turn, because one that has read a library keeps its assets.
    Photo kind;
    const OwnedPlist cameraRoll(kind.GetData(&manifest, kCameraRollPhoto));
    const OwnedPlist otherPhotos(kind.GetData(&manifest, kOtherPhoto));
    const std::string cameraText =
        ListText({AssetText("IMG_0001.JPG", file, jpeg.size(), 1, "DCIM/100APPLE/IMG_0001.JPG")});
    const std::string otherText = ListText({AssetText("IMG_0001.JPG", file, jpeg.size(), 0, "100APPLE/IMG_0001.JPG")});
    // The asset that lost the file was still read, so its type answers with an empty list and not
    // null.
    EXPECT_EQ(PlistText(cameraRoll.get()), cameraFirst ? cameraText : "[]");
    EXPECT_EQ(PlistText(otherPhotos.get()), cameraFirst ? "[]" : otherText);
  }
}

TEST_F(PhotoTest, AnAssetServedTwiceKeepsTheLaterRecord) {
  StoreLibrary({AssetAt("DCIM/100APPLE", "IMG_0001.JPG"), AssetAt("DCIM/100APPLE", "IMG_0002.JPG")});
  const std::string path = "Media/DCIM/100APPLE/IMG_0001.JPG";
  AddMedia(path, JpegBytes(8, 8));
  const std::string larger = JpegBytes(64, 64);
  const std::string later = AddMedia("Media/PhotoStreamsData/3/DCIM/100APPLE/IMG_0001.JPG", larger);
  // IMG_0002's later record names a file the backup lacks: its size reads 0.
  AddMedia("Media/DCIM/100APPLE/IMG_0002.JPG", JpegBytes(8, 8));
  testsupport::ManifestRecord missing;
  // Another domain gives the same path a different place in the backup, where nothing is stored.
  missing.domain = domains::kMedia;
  missing.path = "Media/DCIM/100APPLE/IMG_0002.JPG";
  writer.AddRecord(missing);

  // The later record wins for IMG_0002 too, although the file of the earlier one exists.
  EXPECT_EQ(Read(kCameraRollPhoto),
            ListText({AssetText("IMG_0001.JPG", later, larger.size(), 1, "DCIM/100APPLE/IMG_0001.JPG"),
                      AssetText("IMG_0002.JPG", writer.StoredPath(domains::kMedia, *missing.path), 0, 1,
                                "DCIM/100APPLE/IMG_0002.JPG")}));
}

TEST_F(PhotoTest, ReleasesEveryAssetItTracked) {
  StoreLibrary({AssetAt("DCIM/100APPLE", "IMG_0001.JPG"), AssetAt("DCIM/100APPLE", "IMG_0002.JPG"),
                AssetAt("PhotoStreamsData/1/100APPLE", "IMG_0003.JPG")});
  const int32_t before = g_leakObjectCount;
  auto kind = std::make_unique<Photo>();
  ReadWith(*kind, kCameraRollPhoto);
  // No media was stored, so the three are counted for being read from the library, matched or not.
  EXPECT_EQ(g_leakObjectCount, before + 3);
  kind.reset();
  EXPECT_EQ(g_leakObjectCount, before);
}

}  // namespace
