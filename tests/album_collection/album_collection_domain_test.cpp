/*
 * Exercises the collection domain the way pages use it: a list goes in through UpdateCollection,
 * then artists, covers and thumbnails are asked for while listeners record what they hear. Each
 * test builds its own domain, often with room for just one or two pictures so that it is known
 * which are pushed out. Log captures begin at chosen points, because part of the contract is that
 * a problem is told once and not again. Covers are generated in memory; one test also writes an
 * export file to disk and changes it under the domain.
 */
#include "album_collection/album_collection_domain.h"

#include "album_collection/cover_images.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include "album_collection/album_art.h"
#include "core/regular_file.h"
#include "model/api/export_file.h"

#include <QCoreApplication>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

namespace mirolt::collection {
namespace {

using test::DataUri;
using test::Encode;
using test::MakeAlbum;
using test::QuadrantImage;

using Strings = std::vector<std::string>;

// Keeps the albums in the order given, which tests rely on when they pick one by its index or
// expect an artist's first album.
api::AlbumList ListOf(std::vector<api::AlbumPtr> albums) {
  api::AlbumList list;
  list.Albums = std::move(albums);
  return list;
}

// Reduces albums to their IDs, so that one comparison checks both which albums are there and their
// order.
Strings IDsOf(const std::vector<api::AlbumPtr>& albums) {
  Strings ids;
  for (const auto& album : albums) ids.push_back(album->ID);
  return ids;
}

// The grouping is the same whether it is made while installing, made ahead on another thread,
// or made ahead for another list (which is then not used).
TEST(AlbumCollectionDomain, GroupsAlbumsByArtistInByteOrder) {
  // Six albums with five different IDs, as "3" occurs under both Alpha and Zulu. Byte order puts
  // capitals before small letters and those before the accented name: A is 0x41, Z is 0x5A, a is
  // 0x61 and the first byte of É is 0xC3.
  auto list = ListOf({MakeAlbum("1", "Zulu"), MakeAlbum("2", "alpha"), MakeAlbum("3", "Alpha"),
                      MakeAlbum("4", "\xC3\x89mile"), MakeAlbum("5", "Alpha"), MakeAlbum("3", "Zulu")});
  const auto other = ListOf({MakeAlbum("9", "Other")});
  std::shared_ptr<const PreparedCollection> ahead;
  // The join finishes the preparation before its result is read. The list must then stay where it
  // is, since a preparation is matched to its list by address.
  std::thread([&] { ahead = PrepareCollection(list); }).join();
  for (const auto& prepared : {std::shared_ptr<const PreparedCollection>(), ahead, PrepareCollection(other)}) {
    SCOPED_TRACE(prepared ? prepared->source == &list ? "made ahead" : "made for another list" : "made here");
    AlbumCollectionDomain domain(CollectionStateIsLoading);
    domain.UpdateCollection(&list, prepared);

    EXPECT_EQ(domain.Artists().Get(), (Strings{"Alpha", "Zulu", "alpha", "\xC3\x89mile"}));
    auto collection = domain.Collection();
    // Within an artist the albums keep the order of the list; only the artist names are sorted.
    EXPECT_EQ(IDsOf((*collection->GetValue("Alpha"))->Get()), (Strings{"3", "5"}));
    EXPECT_EQ(IDsOf((*collection->GetValue("Zulu"))->Get()), (Strings{"1", "3"}));
    // Shows that the grouping made for the other list was left aside and not installed.
    EXPECT_FALSE(collection->GetValue("Other"));
    // With a duplicate ID the later album wins the index; the grouping keeps both.
    EXPECT_EQ(domain.AlbumsByID()->Size(), 5u);
    EXPECT_EQ((*domain.AlbumsByID()->GetValue("3"))->Artist, "Zulu");
    EXPECT_EQ(domain.GetCollectionState(), CollectionStateLoaded);
  }
}

TEST(AlbumCollectionDomain, AnnouncesStatesToListenersInOrder) {
  AlbumCollectionDomain domain(CollectionStateIsLoading);
  Strings heard;
  core::Subscription firstListening = domain.AddCollectionStateListener([&](CollectionState state) { heard.push_back("first " + std::to_string(state)); });
  core::Subscription secondListening = domain.AddCollectionStateListener([&](CollectionState state) { heard.push_back("second " + std::to_string(state)); });

  auto list = ListOf({MakeAlbum("1", "A")});
  domain.UpdateCollection(&list);
  domain.SetCollectionState(CollectionStateLoaded);
  // Installing a list announces loading (0) and then loaded (2). Setting the loaded state once
  // more is announced again although nothing changed, and both listeners hear one state before
  // either hears the next. Adding a listener does not call it.
  EXPECT_EQ(heard, (Strings{"first 0", "second 0", "first 2", "second 2", "first 2", "second 2"}));
}

// A failed refresh's notice speaks of the collection on screen: another collection (a file opened
// by hand) clears it, while a running download's notice stays.
TEST(AlbumCollectionDomain, ANewCollectionClearsAFailedRefreshNotice) {
  AlbumCollectionDomain domain(CollectionStateIsLoading);
  std::vector<RefreshNotice> heard;
  core::Subscription noticeListening = domain.AddRefreshNoticeListener([&](const RefreshNotice& notice) { heard.push_back(notice); });
  auto list = ListOf({MakeAlbum("1", "A")});

  domain.SetRefreshNotice(RefreshNotice::Failed("the service failed (HTTP 500)", "2026-12-01 09:30"));
  domain.UpdateCollection(&list);
  EXPECT_EQ(domain.GetRefreshNotice(), RefreshNotice());

  domain.SetRefreshNotice(RefreshNotice::Running("2026-12-01 09:30"));
  domain.UpdateCollection(&list);
  EXPECT_EQ(domain.GetRefreshNotice(), RefreshNotice::Running("2026-12-01 09:30"));
  // The three are the failure, its clearing by the new collection, and the running download. The
  // second UpdateCollection leaves the notice alone and so announces nothing.
  EXPECT_EQ(heard.size(), 3u);
}

TEST(AlbumCollectionDomain, SelectionSettersAlwaysNotify) {
  AlbumCollectionDomain domain(CollectionStateIsLoading);
  Strings heard;
  core::Subscription artistListening = domain.AddSelectedArtistListener([&](const std::string& name) { heard.push_back("artist " + name); });
  core::Subscription albumListening = domain.AddSelectedAlbumIDListener([&](const std::string& id) { heard.push_back("album " + id); });
  domain.SetSelectedArtist("Alpha");
  domain.SetSelectedArtist("Alpha");
  domain.SetSelectedAlbumID("7");
  // The setters do not compare with the value they hold, so choosing the same artist twice is
  // heard twice.
  EXPECT_EQ(heard, (Strings{"artist Alpha", "artist Alpha", "album 7"}));
  EXPECT_EQ(domain.GetSelectedArtist(), "Alpha");
  EXPECT_EQ(domain.GetSelectedAlbumID(), "7");
}

TEST(AlbumCollectionDomain, CollectionWithoutAlbumsEmptiesEverythingAndEndsUnloaded) {
  const api::AlbumList empty;
  // A null pointer and a list without albums must be treated alike.
  const api::AlbumList* inputs[] = {nullptr, &empty};
  for (const api::AlbumList* input : inputs) {
    SCOPED_TRACE(input == nullptr ? "absent list" : "no albums");
    AlbumCollectionDomain domain(CollectionStateIsLoading);
    auto full = ListOf({MakeAlbum("1", "A"), MakeAlbum("2", "B")});
    domain.UpdateCollection(&full);
    // Held across the update to show that UpdateCollection installs a new map and does not empty
    // the old one, which a page may still be reading.
    auto oldCollection = domain.Collection();
    std::vector<CollectionState> heard;
    // Added after the full list is installed, so that only the states of the emptying update are
    // recorded.
    core::Subscription stateListening = domain.AddCollectionStateListener([&](CollectionState state) { heard.push_back(state); });

    domain.UpdateCollection(input);
    EXPECT_EQ(heard, (std::vector<CollectionState>{CollectionStateIsLoading, CollectionStateUnloaded}));
    EXPECT_TRUE(domain.Artists().Get().empty());
    EXPECT_EQ(domain.Collection()->Size(), 0u);
    EXPECT_EQ(domain.AlbumsByID()->Size(), 0u);
    EXPECT_EQ(oldCollection->Size(), 2u);  // holders of the old map keep the old data
  }
}

TEST(AlbumCollectionDomain, ArtistListenersHearOfOtherNamesOfTheSameCount) {
  AlbumCollectionDomain domain(CollectionStateIsLoading);
  int notified = 0;
  // Unlike the state listeners, a listener on the artist names is called at once when added, here
  // while there are no names yet.
  core::Subscription namesListening = domain.Artists().AddListener([&] { ++notified; });
  EXPECT_EQ(notified, 1);  // on registration

  // Both lists have two artists, so a comparison by count alone would miss the change from one to
  // the other.
  auto first = ListOf({MakeAlbum("1", "A"), MakeAlbum("2", "B")});
  auto second = ListOf({MakeAlbum("3", "C"), MakeAlbum("4", "D")});
  domain.UpdateCollection(&first);
  domain.UpdateCollection(&second);
  domain.UpdateCollection(&second);  // same names again: nothing to tell
  // One call on registration, one for A and B, one for C and D, and none for the repeated list.
  EXPECT_EQ(notified, 3);
  EXPECT_EQ(domain.Artists().Get(), (Strings{"C", "D"}));
}

TEST(AlbumCollectionDomain, EnsureArtDecodesOnceAndKeepsTheCacheBounded) {
  const QByteArray png = Encode(QuadrantImage(64, 64), "PNG");
  // What one decoded cover costs: 64 × 64 pixels of four bytes are 16,384 bytes. The domain below
  // gets 32,768, room for exactly two.
  const qsizetype pictureBytes = QImage(64, 64, QImage::Format_ARGB32).sizeInBytes();
  AlbumCollectionDomain domain(CollectionStateIsLoading, pictureBytes * 2);
  auto list = ListOf({MakeAlbum("a", "A", DataUri(png)), MakeAlbum("b", "B", DataUri(png)),
                      MakeAlbum("c", "C", DataUri(png)), MakeAlbum("bad", "D", "no comma")});
  domain.UpdateCollection(&list);

  // Asks in the order a, b, c, bad. The third picture needs the room of the first, and the broken
  // cover stores nothing.
  for (const auto& album : list.Albums) domain.EnsureArt(*album);
  auto art = domain.Art();
  EXPECT_EQ(art->Count(), 2u);
  EXPECT_FALSE(art->Contains("a"));  // least recently used
  EXPECT_LE(art->SizeBytes(), art->CapacityBytes());

  // Started after the first pass, so a line about the broken cover would now mean that it was
  // tried a second time.
  test::LogCapture log;
  auto again = domain.EnsureArt(*list.Albums[2]);
  ASSERT_TRUE(again.has_value());
  EXPECT_EQ(again->size(), QSize(64, 64));
  EXPECT_FALSE(domain.EnsureArt(*list.Albums[3]).has_value());
  EXPECT_TRUE(log.Lines().empty()) << "the broken cover was logged on the first pass";
  EXPECT_EQ(domain.Art128()->Count(), 0u);  // full-size decoding makes no thumbnails
}

// An album without a cover is counted once when the collection arrives; a broken cover is
// logged once, however often a page asks for it, and not decoded again.
TEST(AlbumCollectionDomain, MissingAndBrokenCoversAreToldOnce) {
  const std::string png = DataUri(Encode(QuadrantImage(16, 16), "PNG"));
  AlbumCollectionDomain domain(CollectionStateIsLoading);
  auto list = ListOf({MakeAlbum("n1", "None", ""), MakeAlbum("n2", "None", ""), MakeAlbum("n3", "Also", ""),
                      MakeAlbum("bad", "Broken", "no comma"), MakeAlbum("ok", "Fine", png)});
  test::LogCapture log;
  domain.UpdateCollection(&list);
  // Only the absent covers are counted here. The broken one is not mentioned, because its fault
  // shows when somebody asks for it.
  EXPECT_EQ(log.Lines(), Strings{"3 albums without a cover\n"});

  test::LogCapture asking;
  // Asks for full covers and thumbnails in turn, three times over. The single line expected below
  // shows that both ways share what is known about a broken cover.
  for (int pass = 0; pass < 3; ++pass) {
    for (const auto& album : list.Albums) domain.EnsureArt(*album);
    for (const char* artist : {"None", "Also", "Broken", "Fine"}) domain.ArtistThumbnail(artist);
  }
  EXPECT_EQ(asking.Lines(), Strings{"decodeAlbumArt: no data URI comma separator for album \"bad\"\n"});
  EXPECT_TRUE(domain.EnsureArt(*list.Albums[4]));

  auto one = ListOf({MakeAlbum("n", "None", "")});
  test::LogCapture single;
  domain.UpdateCollection(&one);
  EXPECT_EQ(single.Lines(), Strings{"1 album without a cover\n"});
}

// A collection decoded with its covers left in an export file.
struct CoversInFile {
  // The same albums twice: original holds the cover texts, decoded refers to their places in the
  // file, so what is read back can be compared with what went in.
  api::AlbumList original;
  api::AlbumList decoded;
};

CoversInFile DecodeLeavingCovers(api::AlbumList original, std::shared_ptr<const core::ByteSource> file,
                                 const std::vector<uint8_t>& bytes) {
  // Reads the records but not their cover texts. The import sees bytes and no file, so the file is
  // attached afterwards; it must hold these very bytes, or the places would point at something
  // else.
  auto decoded = api::ImportToAlbumList(bytes, api::ArtText::LeaveInFile);
  EXPECT_TRUE(decoded);
  decoded->ArtFile = std::move(file);
  return {std::move(original), std::move(*decoded)};
}

// Three covers that differ in format, size and head, so that reading the wrong place would show in
// the text or the picture. The head of the last names no format and must still come back
// unchanged.
api::AlbumList ThreeCovers() {
  return ListOf({MakeAlbum("a", "A", DataUri(Encode(QuadrantImage(40, 30), "PNG"))),
                 MakeAlbum("b", "B", DataUri(Encode(QuadrantImage(64, 64), "JPEG"), "data:image/jpeg;base64")),
                 MakeAlbum("c", "C", DataUri(Encode(QuadrantImage(20, 50), "BMP"), "data:x"))});
}

// A cover read from the file by its place is the very text the record held, and decodes to the
// same picture, also when the cache has dropped it and it is read a second time.
TEST(AlbumCollectionDomain, CoversLeftInTheFileReadBackAndDecodeAgainAfterEviction) {
  api::AlbumList original = ThreeCovers();
  const auto bytes = std::make_shared<std::vector<uint8_t>>(*original.ExportAsBinary());
  auto file = std::shared_ptr<const core::ByteSource>(bytes, new core::MemoryBytes(*bytes));
  CoversInFile covers = DecodeLeavingCovers(std::move(original), file, *bytes);

  // Room for the largest cover alone. At four bytes a pixel the covers take 4,800, 16,384 and
  // 4,000 bytes, so b cannot stay beside a, nor c beside b.
  const qsizetype onePicture = QImage(64, 64, QImage::Format_ARGB32).sizeInBytes();
  AlbumCollectionDomain domain(CollectionStateIsLoading, onePicture);
  domain.UpdateCollection(&covers.decoded);
  // The second round asks again for pictures that have been pushed out, which makes the domain go
  // back to the file for them.
  for (size_t round = 0; round < 2; ++round) {
    for (size_t i = 0; i < covers.decoded.Albums.size(); ++i) {
      const api::Album& album = *covers.decoded.Albums[i];
      auto text = coverText(album, file.get());
      ASSERT_TRUE(text);
      EXPECT_EQ(*text, covers.original.Albums[i]->Art);
      auto fromFile = domain.EnsureArt(album);
      auto fromText = decodeAlbumArt(*covers.original.Albums[i]);
      ASSERT_TRUE(fromFile && fromText) << album.ID;
      // Both are brought to one pixel format first, because QImage counts pictures of different
      // formats as unequal even where the colours agree.
      EXPECT_EQ(fromFile->convertToFormat(QImage::Format_RGBA8888), fromText->convertToFormat(QImage::Format_RGBA8888))
          << album.ID;
      EXPECT_TRUE(domain.Art()->Contains(album.ID));
    }
    // Each picture pushed the one before it out of the one-picture cache.
    EXPECT_EQ(domain.Art()->Count(), 1u);
    EXPECT_FALSE(domain.Art()->Contains("a"));
  }
}

// A file rewritten after decoding never yields covers: the read is refused, the listeners hear of
// it once per collection, and thumbnails asked for later are refused the same way.
TEST(AlbumCollectionDomain, ACoverFileChangedOnDiskIsReportedOnceAndNotShown) {
  // A name with a line break and a Unicode line separator: neither may break a log line.
  const auto path = std::filesystem::temp_directory_path() /
                    ("mirolt-covers-\nforged\xe2\x80\xa8line-" + std::to_string(::getpid()) + ".mrlt");
  api::AlbumList original = ThreeCovers();
  const std::vector<uint8_t> bytes = *original.ExportAsBinary();
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the file is opened for reading.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  auto opened = core::RegularFile::Open(path.string());
  ASSERT_TRUE(opened);
  auto file = std::make_shared<const core::RegularFile>(std::move(*opened));
  CoversInFile covers = DecodeLeavingCovers(std::move(original), file, bytes);

  AlbumCollectionDomain domain(CollectionStateIsLoading);
  int told = 0;
  core::Subscription fileListening = domain.AddArtFileChangedListener([&told] { ++told; });
  domain.UpdateCollection(&covers.decoded);
  // Decoded while the file is still intact, so that the cache holds one cover from before the
  // change.
  ASSERT_TRUE(domain.EnsureArt(*covers.decoded.Albums[0]));

  // The same length with other bytes, written in place, and a later modification time.
  std::vector<uint8_t> rewritten = bytes;
  // Reverses all but the first and last six bytes, so the length cannot give the change away.
  std::reverse(rewritten.begin() + 6, rewritten.end() - 6);
  // Opening for both reading and writing keeps the existing file and does not truncate it. The
  // domain's open handle therefore sees the new bytes, which it would not if another file were
  // moved into its place.
  std::fstream(path, std::ios::binary | std::ios::in | std::ios::out)
      .write(reinterpret_cast<const char*>(rewritten.data()), static_cast<std::streamsize>(rewritten.size()));
  // Two writes in quick succession can get the same time from a coarse file clock; moving it two
  // seconds on makes the difference certain.
  std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) + std::chrono::seconds(2));

  test::LogCapture log;
  EXPECT_FALSE(domain.EnsureArt(*covers.decoded.Albums[1]));
  EXPECT_FALSE(domain.EnsureArt(*covers.decoded.Albums[2]));
  // Lets calls that were posted to the UI thread arrive before they are counted. Two reads failed
  // by now, yet the listener must have been told once.
  QCoreApplication::processEvents();
  EXPECT_EQ(told, 1);
  // Unlike the listener's call, the log has a line for each of the two covers, since each names
  // its album.
  ASSERT_EQ(log.Lines().size(), 2u);
  EXPECT_TRUE(log.Lines()[0].starts_with("decodeAlbumArt: failed to read the cover of album \"b\": ")) << log.Lines()[0];
  for (const std::string& line : log.Lines()) {
    // The one line feed allowed is the one that ends the record, although the file's name contains
    // another.
    EXPECT_EQ(line.find('\n'), line.size() - 1) << line;
    EXPECT_EQ(line.find("\xe2\x80\xa8"), std::string::npos) << line;
  }
  EXPECT_TRUE(domain.EnsureArt(*covers.decoded.Albums[0])) << "a cover decoded before the change stays cached";

  for (const auto& album : covers.decoded.Albums) {
    // This holds for the first artist too, whose full cover is still cached: a thumbnail is made
    // from the file and not from the cached cover. No value means that the question could not be
    // answered, unlike the null image of an artist known to have no cover.
    EXPECT_FALSE(domain.ArtistThumbnail(album->Artist)) << "no thumbnail from the changed file";
  }
  QCoreApplication::processEvents();
  EXPECT_EQ(told, 1);

  // A new collection from the same file may tell again.
  domain.UpdateCollection(&covers.decoded);
  // The cover that was cached a moment ago is refused now, so installing a collection also lets go
  // of the covers decoded for the one before.
  EXPECT_FALSE(domain.EnsureArt(*covers.decoded.Albums[0]));
  QCoreApplication::processEvents();
  EXPECT_EQ(told, 2);
  std::filesystem::remove(path);
}

TEST(AlbumCollectionDomain, ArtistThumbnailsComeFromTheFirstCoverThatDecodes) {
  const std::string jpeg = DataUri(Encode(QuadrantImage(600, 400), "JPEG"), "data:image/jpeg;base64");
  const std::string png = DataUri(Encode(QuadrantImage(50, 50), "PNG"));
  AlbumCollectionDomain domain(CollectionStateIsLoading);
  auto list = ListOf({MakeAlbum("j", "Jpeg", jpeg), MakeAlbum("p", "Png", png),
                      MakeAlbum("broken", "Broken", "no comma"), MakeAlbum("fine", "Broken", png)});
  domain.UpdateCollection(&list);

  test::LogCapture log;
  std::map<std::string, QImage> thumbnails;
  for (const char* artist : {"Broken", "Jpeg", "Png"}) {
    const std::optional<QImage> thumbnail = domain.ArtistThumbnail(artist);
    ASSERT_TRUE(thumbnail) << artist;
    thumbnails[artist] = *thumbnail;
  }

  // An artist whose first cover is broken gets the next one that decodes.
  EXPECT_FALSE(thumbnails["Broken"].isNull());
  EXPECT_EQ(log.Lines(), Strings{"decodeAlbumArt: no data URI comma separator for album \"broken\"\n"});
  EXPECT_EQ(domain.Art128()->Count(), 3u);
  // Thumbnails are kept under the ID of the album that supplied them, not under the artist: "fine"
  // stands in for the artist whose first cover is broken.
  for (const char* id : {"fine", "j", "p"}) EXPECT_TRUE(domain.Art128()->Contains(id)) << id;
  EXPECT_EQ(domain.Art()->Count(), 0u);  // no full-size pictures kept

  for (const char* artist : {"Jpeg", "Png"}) {
    SCOPED_TRACE(artist);
    QImage thumbnail = thumbnails[artist];
    ASSERT_EQ(thumbnail.size(), QSize(kThumbnailEdge, kThumbnailEdge));
    EXPECT_EQ(thumbnail.format(), QImage::Format_RGBA8888);
    struct Probe {
      QPoint at;
      QColor colour;
    };
    // One point in each quarter, 10 pixels from the edges (127 - 10 = 117) and far from the
    // borders in the middle, where colours could mix.
    for (const Probe& probe : {Probe{{10, 10}, Qt::red}, Probe{{117, 10}, Qt::green},
                               Probe{{10, 117}, Qt::blue}, Probe{{117, 117}, Qt::white}}) {
      QColor got = thumbnail.pixelColor(probe.at);
      // JPEG does not keep colours exactly, so each channel may be off by 8. The PNG goes through
      // the same check.
      EXPECT_NEAR(got.red(), probe.colour.red(), 8);
      EXPECT_NEAR(got.green(), probe.colour.green(), 8);
      EXPECT_NEAR(got.blue(), probe.colour.blue(), 8);
    }
  }
}

// An artist's thumbnail comes from the first of its albums, in the artist's order, whose cover
// decodes; an artist without any gets a null thumbnail.
TEST(AlbumCollectionDomain, ArtistThumbnailFallsBackToAnotherAlbumThenToNone) {
  // A cover of one colour, so a single pixel tells which album the thumbnail came from. PNG loses
  // nothing, which allows an exact comparison.
  auto solid = [](QColor colour) {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(colour);
    return DataUri(Encode(image, "PNG"));
  };
  const std::string broken = "data:image/png;base64,bm90IGEgcGljdHVyZQ==";
  struct Case {
    const char* name;
    std::vector<std::string> covers;  // the artist's albums in order
    std::optional<QColor> shown;      // none: a null thumbnail
  } const cases[] = {
      {"first cover decodes", {solid(Qt::red), solid(Qt::green)}, QColor(Qt::red)},
      {"no art, then art", {"", solid(Qt::green)}, QColor(Qt::green)},
      {"broken, no art, then art", {broken, "", solid(Qt::blue)}, QColor(Qt::blue)},
      {"no cover decodes", {"", broken}, std::nullopt},
      {"one album without art", {""}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<api::AlbumPtr> albums;
    // The position serves as the ID, so the artist's albums stay apart in the domain's index and
    // caches.
    for (size_t i = 0; i < c.covers.size(); ++i) albums.push_back(MakeAlbum(std::to_string(i), "Artist", c.covers[i]));
    auto list = ListOf(albums);
    AlbumCollectionDomain domain(CollectionStateIsLoading);
    domain.UpdateCollection(&list);
    test::LogCapture log;
    const std::optional<QImage> asked = domain.ArtistThumbnail("Artist");
    // A value is expected even where no cover decodes. The answer has three forms: no value when
    // nothing can be said, a null image when the artist has no usable cover, and otherwise the
    // thumbnail.
    ASSERT_TRUE(asked);
    const QImage thumbnail = *asked;
    if (!c.shown) {
      EXPECT_TRUE(thumbnail.isNull());
      continue;
    }
    ASSERT_EQ(thumbnail.size(), QSize(kThumbnailEdge, kThumbnailEdge));
    EXPECT_EQ(thumbnail.pixelColor(64, 64), *c.shown);
  }
}

TEST(AlbumCollectionDomain, ALaterAskReusesTheKeptThumbnail) {
  AlbumCollectionDomain domain(CollectionStateIsLoading);
  auto list = ListOf({MakeAlbum("1", "A", DataUri(Encode(QuadrantImage(20, 20), "PNG")))});
  domain.UpdateCollection(&list);
  ASSERT_TRUE(domain.ArtistThumbnail("A"));

  // A stored thumbnail that decoding could never produce shows that the cover is not decoded again.
  QImage marker(kThumbnailEdge, kThumbnailEdge, QImage::Format_RGBA8888);
  marker.fill(Qt::magenta);
  // Replaces the thumbnail under the ID of the album that gave it, which is where the next ask for
  // the artist looks.
  domain.Art128()->Put("1", marker);
  EXPECT_EQ(domain.ArtistThumbnail("A"), marker);
}

// Thumbnails are bounded like covers: with room for one, each pushes the one before it out, and an
// artist's thumbnail asked for again is decoded anew from the album that gave it, without trying
// the broken covers before that album again. An artist known to have none needs no decoding.
TEST(AlbumCollectionDomain, EvictedThumbnailsAreDecodedAgainFromTheAlbumThatGaveThem) {
  auto solid = [](QColor colour) {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(colour);
    return DataUri(Encode(image, "PNG"));
  };
  const qsizetype oneThumbnail = QImage(kThumbnailEdge, kThumbnailEdge, QImage::Format_RGBA8888).sizeInBytes();
  // Full covers get the usual capacity and only the thumbnails are held to one, so what is pushed
  // out below is a thumbnail.
  AlbumCollectionDomain domain(CollectionStateIsLoading, kCoverCapacityBytes, oneThumbnail);
  auto list = ListOf({MakeAlbum("a-broken", "A", "no comma"), MakeAlbum("a", "A", solid(Qt::red)),
                      MakeAlbum("b", "B", solid(Qt::green)), MakeAlbum("c", "C", "")});
  domain.UpdateCollection(&list);
  // This call answers from what is already known and decodes nothing, so before the first ask it
  // has no value to give.
  EXPECT_FALSE(domain.CachedArtistThumbnail("A")) << "nothing known before the first ask";
  for (const char* artist : {"A", "B", "C"}) ASSERT_TRUE(domain.ArtistThumbnail(artist)) << artist;
  // Two artists got a picture but there is room for one. The artist without a cover is remembered
  // apart from the cache and takes no place in it.
  EXPECT_EQ(domain.Art128()->Count(), 1u);
  EXPECT_LE(domain.Art128()->SizeBytes(), oneThumbnail);

  const bool aWasEvicted = !domain.Art128()->Contains("a");
  // Does not assume which thumbnail is left; the cached answer must agree with the cache either
  // way.
  EXPECT_EQ(domain.CachedArtistThumbnail("A").has_value(), !aWasEvicted);
  test::LogCapture log;
  struct Case {
    const char* artist;
    // A and B take turns, so each ask pushes out the other's thumbnail and the next has to decode
    // again. C comes last to show that a known absence outlives all of this.
    std::optional<QColor> shown;  // none: a null thumbnail
  } const cases[] = {{"A", QColor(Qt::red)}, {"B", QColor(Qt::green)}, {"A", QColor(Qt::red)}, {"C", std::nullopt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.artist);
    const std::optional<QImage> thumbnail = domain.ArtistThumbnail(c.artist);
    ASSERT_TRUE(thumbnail);
    if (!c.shown) {
      EXPECT_TRUE(thumbnail->isNull());
      EXPECT_TRUE(domain.CachedArtistThumbnail(c.artist)->isNull());
      continue;
    }
    ASSERT_EQ(thumbnail->size(), QSize(kThumbnailEdge, kThumbnailEdge));
    EXPECT_EQ(thumbnail->pixelColor(64, 64), *c.shown);
    const std::optional<QImage> cached = domain.CachedArtistThumbnail(c.artist);
    ASSERT_TRUE(cached);
    // Equal keys mean that both images share the same data, so the cached answer is the stored
    // thumbnail itself and not one decoded again.
    EXPECT_EQ(cached->cacheKey(), thumbnail->cacheKey());
  }
  EXPECT_EQ(log.Lines(), Strings{}) << "the broken cover was tried again";
  EXPECT_EQ(domain.Art128()->Count(), 1u);
  // An artist who is not in the collection gets no value, where C, who is in it without a cover,
  // gets a null image.
  EXPECT_FALSE(domain.ArtistThumbnail("Nobody"));
}

TEST(AlbumCollectionDomain, ArtistThumbnailFollowsTheArtistPageOrder) {
  const QByteArray png = Encode(QuadrantImage(20, 20), "PNG");
  AlbumCollectionDomain domain(CollectionStateIsLoading);
  // Listed oldest first, so without the sorting below the thumbnail would come from "old".
  auto list = ListOf({MakeAlbum("old", "A", DataUri(png), 1990), MakeAlbum("new", "A", DataUri(png), 2020)});
  domain.UpdateCollection(&list);
  (*domain.Collection()->GetValue("A"))->Sort([](const api::AlbumPtr& a, const api::AlbumPtr& b) {
    // Puts 2020 before 1990. The sort changes the artist's own list inside the domain and has to
    // come before the ask, which takes the albums in the order it finds.
    return a->ReleaseYear > b->ReleaseYear;
  });
  ASSERT_TRUE(domain.ArtistThumbnail("A"));
  // The first album's cover decodes, so the second is not tried and leaves no thumbnail behind.
  EXPECT_EQ(domain.Art128()->Count(), 1u);
  EXPECT_TRUE(domain.Art128()->Contains("new"));
}

}  // namespace
}  // namespace mirolt::collection
