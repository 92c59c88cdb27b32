/*
 * Generates a made-up music collection from a seed. Names, titles, identifiers, levels and log
 * texts are all drawn from one random generator in a fixed sequence, so adding, removing or
 * reordering a single draw changes everything drawn after it. A small class holds the generator
 * and the artist names and hands out the albums one at a time, attaching a cover to each if covers
 * are wanted. One public function gathers those albums into a list in memory; the other passes
 * them to the export writer as it asks for them.
 */
#include "tools/mrlt/sample-collection.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fmt/format.h>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "model/api/export_file.h"
#include "tools/mrlt/sample-covers.h"
#include "tools/mrlt/sample-random.h"

namespace mirolt::tools {
namespace {

using Words = std::span<const std::string_view>;

constexpr std::string_view kFirstNames[] = {
    "Mårten", "Zoë", "Łukasz", "Björn", "Ana", "Sigrún", "José", "Amélie", "Noah", "Yuki",
    "Chloé", "Dmitri", "Ingrid", "Kofi", "Lucía", "Oskar", "Priya", "Renée", "Søren", "Tomás"};
constexpr std::string_view kLastNames[] = {
    "Ström", "Brontë", "Żuk", "Åkesson", "Oliveira", "Jónsdóttir", "Müller", "Dubois", "Kato",
    "Novák", "Hansen", "Mensah", "García", "Lindqvist", "Rao", "Fontaine", "Østergaard", "Walsh"};
constexpr std::string_view kAdjectives[] = {
    "Velvet", "Silent", "Electric", "Hollow", "Golden", "Northern", "Paper", "Crimson", "Distant",
    "Glass", "Wandering", "Quiet", "Burning", "Frozen", "Midnight", "Salt", "Iron", "Neon"};
constexpr std::string_view kNouns[] = {
    "Orchid", "Harbour", "Signal", "Forest", "Machine", "River", "Lantern", "Echo", "Comet",
    "Garden", "Tide", "Mirror", "Engine", "Meadow", "Cathedral", "Satellite", "Fox", "Winter"};
// {0} is the adjective and {1} the noun. Both are drawn even for a form that uses one of them, as
// "{0} Hours" does, so the form does not change how many draws a title takes.
constexpr std::string_view kTitleForms[] = {
    "{0} {1}", "Songs for the {0} {1}", "The {1} Sessions", "{0} Hours", "Live at the {1}",
    "A {0} {1}", "{1}s", "Notes from {0} {1}"};
// makeAlbum indexes the first six entries directly and treats entry 0 as the common one, so the
// length and the first place matter here.
constexpr std::string_view kSources[] = {"CDROM", "SHMCD", "SACD", "DVDA", "BLURAY", "DOWNLOAD"};
constexpr std::string_view kLabels[] = {
    "Nordic Tone", "Blue Hour Records", "Échappée", "Analog Garden", "Sub Rosa Music",
    "Fjord Audio", "Kestrel", "Paper Moon", "Otium", "Halcyon Discs"};
constexpr std::string_view kCountries[] = {"DE", "US", "GB", "JP", "SE", "FR", "NO", "PL", "IS"};
constexpr std::string_view kComments[] = {
    "Remastered from the original tapes.", "Limited edition, numbered.",
    "Bought at the release show.", "Hybrid layer, measured from the CD layer.",
    "Japanese pressing with obi."};

// Each draw adds 16 digits and the surplus is cut off: 32 digits take two draws, 64 take four.
std::string hex(SampleRandom& random, int digits) {
  std::string text;
  while (static_cast<int>(text.size()) < digits) text += fmt::format("{:016x}", random.Next());
  text.resize(static_cast<size_t>(digits));
  return text;
}

// Groups 32 digits as 8-4-4-4-12. All of them are random, including the places where a UUID keeps
// its version and variant.
std::string uuid(SampleRandom& random) {
  const std::string h = hex(random, 32);
  return fmt::format("{}-{}-{}-{}-{}", h.substr(0, 8), h.substr(8, 4), h.substr(12, 4),
                     h.substr(16, 4), h.substr(20));
}

// Works byte by byte, so letters outside ASCII stay as they are: "Łukasz Żuk" keeps both capitals.
// The cast to unsigned char is needed because tolower is undefined for negative values other than
// EOF.
std::string lowerAscii(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Keeps ASCII letters and digits and turns each run of other bytes into one dash, with none at
// either end. "Zoë Kato" becomes "zo-kato" and "Échappée" becomes "chapp-e". A text with nothing
// to keep gives "music".
std::string slug(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (std::isalnum(static_cast<unsigned char>(c))) out += static_cast<char>(std::tolower(c));
    else if (!out.empty() && out.back() != '-') out += '-';
  }
  while (!out.empty() && out.back() == '-') out.pop_back();
  return out.empty() ? "music" : out;
}

// Two words from two lists, drawn in a fixed order.
std::string twoWords(SampleRandom& random, std::string_view form, Words first, Words second) {
  // Separate statements, because the order in which function arguments are evaluated is up to the
  // compiler, and the same seed could then give different names.
  const std::string_view a = random.Pick(first);
  const std::string_view b = random.Pick(second);
  return fmt::format(fmt::runtime(form), a, b);
}

std::string artistName(SampleRandom& random) {
  std::string name;
  switch (random.Between(0, 3)) {
    case 0: name = twoWords(random, "{} {}", kFirstNames, kLastNames); break;
    case 1: name = twoWords(random, "The {} {}s", kAdjectives, kNouns); break;
    case 2: name = twoWords(random, "{} {}", kAdjectives, kNouns); break;
    default: name = twoWords(random, "{} & the {}s", kFirstNames, kNouns); break;
  }
  // Some artists style their names in lower case.
  return random.Chance(0.12) ? lowerAscii(name) : name;
}

// Returns exactly count different names, in the order they were drawn.
std::vector<std::string> artistNames(SampleRandom& random, int count) {
  std::vector<std::string> names;
  std::set<std::string> seen;
  while (static_cast<int>(names.size()) < count) {
    std::string name = artistName(random);
    // A repeat is replaced by a freshly drawn name with a number, not by the old name numbered: a
    // second "Velvet Fox" may become "Silent Tide 2". The number grows with each further clash, so
    // the loop comes to an end.
    for (int attempt = 2; seen.contains(name); ++attempt) {
      name = fmt::format("{} {}", artistName(random), attempt);
    }
    // The set takes its copy first, since the next line moves the name away.
    seen.insert(name);
    names.push_back(std::move(name));
  }
  return names;
}

// Minutes and two-digit seconds: 95 gives "1:35".
std::string duration(SampleRandom& random) {
  const int64_t seconds = random.Between(95, 540);
  return fmt::format("{}:{:02}", seconds / 60, seconds % 60);
}

// Track levels follow the DR meter's relation: the DR value is roughly the distance between the
// peak and the loud passages' RMS, so the average level sits a little further below the peak.
void addTracks(SampleRandom& random, api::Album& album) {
  const int count = static_cast<int>(random.Between(4, 14));
  // Drawn once per album, so that its tracks have similar DR values.
  const int base = static_cast<int>(random.Between(5, 15));
  std::string log = fmt::format(
      "foo_dr_meter 1.1.1 report\nAnalyzed: {} / {}\n{}\n DR         Peak         RMS     Duration Track\n{}\n",
      album.Artist, album.Album, std::string(76, '-'), std::string(76, '-'));
  int sum = 0;
  // The starting values lie outside what the clamp below allows, so the first track replaces both.
  int8_t low = 127;
  int8_t high = 0;
  for (int position = 1; position <= count; ++position) {
    auto track = std::make_shared<api::Track>();
    track->ID = uuid(random);
    track->Name = twoWords(random, "{} {}", kAdjectives, kNouns);
    track->Position = static_cast<int8_t>(position);
    track->DynamicRange = static_cast<int8_t>(std::clamp<int64_t>(base + random.Between(-2, 3), 1, 32));
    // Both levels are rounded to hundredths, which is what the log prints. With 0.5 from each Unit
    // call and a DR of 10, the peak is -1.5, the loudness 1.25 and the average -12.75.
    const double peak = -std::round(random.Unit() * 300) / 100.0;
    const double loudness = std::round(random.Unit() * 250) / 100.0;
    track->Peak = static_cast<float>(peak);
    track->Average = static_cast<float>(peak - track->DynamicRange - loudness);
    sum += track->DynamicRange;
    low = std::min(low, track->DynamicRange);
    high = std::max(high, track->DynamicRange);
    // The length goes into the log text only; the track record has no field for it.
    const std::string length = duration(random);
    log += fmt::format(" DR{:<5} {:>8.2f} dB {:>8.2f} dB {:>8} {:02}-{}\n", track->DynamicRange,
                       track->Peak, track->Average, length, position, track->Name);
    album.Tracks.push_back(std::move(track));
  }
  // Divided as doubles because an integer division would drop the fraction: a sum of 84 over 8
  // tracks is 10.5 and rounds to 11.
  album.AverageDR = static_cast<int8_t>(std::lround(static_cast<double>(sum) / count));
  album.MinimumDR = low;
  album.MaximumDR = high;
  // Must follow the assignment of AverageDR, which the closing line prints.
  album.DRLog = log + fmt::format("{}\n\nNumber of tracks:  {}\nOfficial DR value: DR{}\n",
                                  std::string(76, '-'), count, album.AverageDR);
}

// How many draws an album takes depends on its own chances and track count, so the generator's
// state after it can only be found by making it.
api::AlbumPtr makeAlbum(SampleRandom& random, const std::string& artist, int index) {
  auto album = std::make_shared<api::Album>();
  album->ID = uuid(random);
  album->Artist = artist;
  const std::string_view form = random.Pick(Words(kTitleForms));
  std::string title = twoWords(random, form, kAdjectives, kNouns);
  album->Album = random.Chance(0.1) ? lowerAscii(title) : title;
  // A first digit other than zero and 11 or 12 more give 12 or 13 digits. The last one is random
  // too, not a computed check digit.
  album->Barcode = std::to_string(random.Between(1, 9));
  for (int64_t digits = random.Between(11, 12); digits > 0; --digits) {
    album->Barcode += static_cast<char>('0' + random.Between(0, 9));
  }
  // The first albums show every source once; after that CDs dominate as in real collections.
  album->Source = index < 6 ? kSources[index]
                            : (random.Chance(0.6) ? kSources[0] : random.Pick(Words(kSources)));
  album->ReleaseYear = random.Between(1965, 2024);
  if (random.Chance(0.85)) {
    album->Label = random.Pick(Words(kLabels));
    // The prefix comes from the label just chosen, so an album without a label has no catalog
    // number: "Nordic Tone" gives "nor-" and a number.
    album->CatalogNumber = fmt::format("{}-{}", lowerAscii(slug(album->Label).substr(0, 3)),
                                       random.Between(100, 9999));
  }
  if (random.Chance(0.7)) album->Country = random.Pick(Words(kCountries));
  if (random.Chance(0.5)) album->LabelCode = std::to_string(random.Between(1000, 99999));
  if (random.Chance(0.2)) album->Comment = random.Pick(Words(kComments));
  if (random.Chance(0.8)) album->DiscogsURL = fmt::format("https://www.discogs.com/release/{}", random.Between(10000, 29999999));
  if (random.Chance(0.25)) {
    album->BandcampURL = fmt::format("https://{}.bandcamp.com/album/{}", slug(artist), slug(album->Album));
  }
  album->InCollection = random.Chance(0.9);
  // Comes after artist and title are set, because the log's heading quotes both.
  addTracks(random, *album);
  return album;
}

// The sample's albums in order, each made when it is asked for. The covers' seeds are drawn
// after every album's records, so where they begin is found by making the records once ahead
// and throwing them away; that costs little next to drawing the covers.
class SampleAlbums {
 public:
  // The order of the draws is fixed: the hash in the head, the artist names, then the albums. The
  // export date is derived from the seed and not from the clock, so it repeats as well.
  explicit SampleAlbums(const SampleOptions& options) : random_(options.seed), count_(options.albums) {
    head_.TotalAlbums = options.albums;
    head_.ExportMeta = std::make_shared<api::ExportMeta>(api::ExportMeta{
        1735084800 + static_cast<int64_t>(options.seed % 1000000), "1.4.2", "sample-collector", hex(random_, 64)});
    // At least one name is needed, since albumAt takes a remainder by the number of artists.
    artists_ = artistNames(random_, std::max(options.artists, 1));
    if (options.coverSize <= 0) return;
    // A copy, so that random_ stays in front of the first album while the copy runs past the last
    // one.
    SampleRandom coverSeeds = random_;
    for (int i = 0; i < count_; ++i) albumAt(coverSeeds, i);
    covers_.emplace(coverSeeds, static_cast<size_t>(count_), options.coverSize, options.threads);
  }

  // The list's own fields, without its albums.
  const api::AlbumList& Head() const { return head_; }
  size_t Count() const { return static_cast<size_t>(count_); }

  // The next album, or null after the last.
  api::AlbumPtr Next() {
    // next_ stays at count_ from then on, so further calls return null again.
    if (next_ == count_) return nullptr;
    api::AlbumPtr album = albumAt(random_, next_++);
    // Taken once per album and in album order, which keeps each cover with its album.
    if (covers_) album->Art = covers_->Take();
    return album;
  }

 private:
  // Every artist gets an album first; the rest go to random artists, so some share.
  api::AlbumPtr albumAt(SampleRandom& random, int index) const {
    // With three artists, albums 0 to 2 get artists 0 to 2 and album 3 is the first to draw one.
    // The generator is a parameter so that the run ahead and the real run share this code and make
    // the same draws.
    const std::string& artist = index < static_cast<int>(artists_.size())
                                    ? artists_[static_cast<size_t>(index)]
                                    : artists_[random.Next() % artists_.size()];
    return makeAlbum(random, artist, index);
  }

  SampleRandom random_;
  int count_;
  int next_ = 0;
  api::AlbumList head_;
  std::vector<std::string> artists_;
  // Empty when the cover size is zero or less; Art is then left untouched.
  std::optional<SampleCovers> covers_;
};

}  // namespace

// Keeps the whole collection in memory, covers included.
api::AlbumList MakeSampleCollection(const SampleOptions& options) {
  SampleAlbums albums(options);
  api::AlbumList list = albums.Head();
  list.Albums.reserve(albums.Count());
  while (auto album = albums.Next()) list.Albums.push_back(std::move(album));
  return list;
}

// The number of albums is known before any is made, so it can be passed ahead of them, and the
// albums need not all be held in a list here.
Result<void> WriteSampleFile(core::ByteSink& sink, const SampleOptions& options) {
  SampleAlbums albums(options);
  return api::WriteExportFile(sink, albums.Head(), albums.Count(), [&] { return albums.Next(); });
}

}  // namespace mirolt::tools
