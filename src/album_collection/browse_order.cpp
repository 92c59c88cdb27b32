/*
 * Turns the order choices into sorted lists of artists and albums, and into the words and counts
 * shown beside them. One table of words per order type serves the keys, the labels and the way
 * back from a key. Artists are first reduced to figures over their shown albums and then sorted;
 * albums are filtered and sorted directly. Both go through the same reading-order collator when
 * names or titles are compared.
 */
#include "album_collection/browse_order.h"

#include <QCollator>
#include <QLocale>
#include <QString>

#include <algorithm>

namespace mirolt::collection {
namespace {

// The key is matched exactly when read back, so changing one makes words already stored under it
// unknown; the label is only for display.
struct OrderWords {
  std::string_view key;
  std::string_view label;
};

OrderWords words(ArtistOrder order) {
  switch (order) {
    case ArtistOrder::Name: return {"name", "Name"};
    case ArtistOrder::AlbumCount: return {"albums", "Most albums"};
    case ArtistOrder::HighestDR: return {"dr-high", "Highest DR"};
    case ArtistOrder::LowestDR: return {"dr-low", "Lowest DR"};
  }
  // Reached only by a value outside the enumeration, which gets an empty key and label.
  return {};
}

OrderWords words(AlbumOrder order) {
  switch (order) {
    case AlbumOrder::Newest: return {"year", "Newest"};
    case AlbumOrder::Title: return {"title", "Title"};
    case AlbumOrder::HighestDR: return {"dr-high", "Highest DR"};
    case AlbumOrder::LowestDR: return {"dr-low", "Lowest DR"};
  }
  return {};
}

// Tries the orders in the given array, so an order missing from that array cannot be read back
// from its key.
template <typename Order, size_t N>
std::optional<Order> fromKey(const Order (&orders)[N], std::string_view key) {
  for (Order order : orders) {
    if (words(order).key == key) return order;
  }
  return std::nullopt;
}

// Names in reading order: locale-aware, with runs of digits compared as numbers. The C locale
// would compare bytes (and ignore the numeric mode); names then follow the common English order.
QCollator readingCollator() {
  QLocale locale;
  if (locale.language() == QLocale::C) locale = QLocale(QLocale::English);
  QCollator collator(locale);
  collator.setNumericMode(true);
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  return collator;
}

QString qText(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// What sorting needs to know of one artist. The name points into the caller's shelves, which must
// outlive it, and the collation key is made once so that the sort does not redo that work at each
// comparison.
struct ArtistFigures {
  const std::string* name;
  QCollatorSortKey nameKey;
  size_t albums;
  double averageDR;
};

}  // namespace

std::string_view OrderKey(ArtistOrder order) { return words(order).key; }
std::string_view OrderKey(AlbumOrder order) { return words(order).key; }
std::optional<ArtistOrder> ArtistOrderFromKey(std::string_view key) { return fromKey(kArtistOrders, key); }
std::optional<AlbumOrder> AlbumOrderFromKey(std::string_view key) { return fromKey(kAlbumOrders, key); }
std::string OrderLabel(ArtistOrder order) { return std::string(words(order).label); }
std::string OrderLabel(AlbumOrder order) { return std::string(words(order).label); }

ArtistBrowse BrowseArtists(const std::vector<ArtistShelf>& shelves, ArtistOrder order, const AlbumFilter& filter) {
  ArtistBrowse browse;
  browse.TotalArtists = shelves.size();
  const QCollator collator = readingCollator();
  std::vector<ArtistFigures> shown;
  shown.reserve(shelves.size());
  for (const ArtistShelf& shelf : shelves) {
    size_t count = 0;
    double drSum = 0;
    for (const api::AlbumPtr& album : shelf.Albums) {
      if (!album) continue;
      // The total is counted before the filter and the shown count after it, so their difference
      // is what the filter hid.
      ++browse.TotalAlbums;
      if (!filter.Passes(*album)) continue;
      ++count;
      drSum += album->AverageDR;
    }
    browse.ShownAlbums += count;
    // Dropping the artist here also keeps the average below from dividing by zero.
    if (count == 0) continue;
    // Of albums with DR 8, 12 and 14, a filter that hides the first leaves a count of 2 and an
    // average of 13.
    shown.push_back({&shelf.Name, collator.sortKey(qText(shelf.Name)), count, drSum / static_cast<double>(count)});
  }

  auto byName = [](const ArtistFigures& a, const ArtistFigures& b) {
    const int names = a.nameKey.compare(b.nameKey);
    // Names the collator counts as equal ("abc" and "ABC") still get one fixed order.
    return names != 0 ? names < 0 : *a.name < *b.name;
  };
  // A tie in count or DR leaves the switch and goes on to the name, so artists with different
  // names never compare equal and an unstable sort is enough.
  auto before = [&](const ArtistFigures& a, const ArtistFigures& b) {
    switch (order) {
      case ArtistOrder::AlbumCount:
        if (a.albums != b.albums) return a.albums > b.albums;
        break;
      case ArtistOrder::HighestDR:
        if (a.averageDR != b.averageDR) return a.averageDR > b.averageDR;
        break;
      case ArtistOrder::LowestDR:
        if (a.averageDR != b.averageDR) return a.averageDR < b.averageDR;
        break;
      case ArtistOrder::Name:
        break;
    }
    return byName(a, b);
  };
  std::sort(shown.begin(), shown.end(), before);
  browse.Artists.reserve(shown.size());
  for (const ArtistFigures& artist : shown) browse.Artists.push_back(*artist.name);
  return browse;
}

// The comparisons are strict: albums that tie give false both ways round, which the stable sort
// needs to keep their order.
bool AlbumBefore(AlbumOrder order, const api::Album& a, const api::Album& b) {
  switch (order) {
    case AlbumOrder::Newest: return a.ReleaseYear > b.ReleaseYear;
    case AlbumOrder::Title: {
      // Built once per thread, as making a collator for each comparison would be costly. A later
      // change of the default locale does not reach a collator already built.
      static thread_local const QCollator collator = readingCollator();
      return collator.compare(qText(a.Album), qText(b.Album)) < 0;
    }
    case AlbumOrder::HighestDR: return a.AverageDR > b.AverageDR;
    case AlbumOrder::LowestDR: return a.AverageDR < b.AverageDR;
  }
  return false;
}

std::vector<api::AlbumPtr> BrowseAlbums(std::vector<api::AlbumPtr> albums, AlbumOrder order,
                                        const AlbumFilter& filter) {
  // Null entries must go before sorting, because the comparison dereferences both pointers.
  std::erase_if(albums, [&](const api::AlbumPtr& album) { return !album || !filter.Passes(*album); });
  std::stable_sort(albums.begin(), albums.end(),
                   [order](const api::AlbumPtr& a, const api::AlbumPtr& b) { return AlbumBefore(order, *a, *b); });
  return albums;
}

std::string GroupedNumber(size_t n) {
  const std::string digits = std::to_string(n);
  std::string grouped;
  // For "12345" the only comma falls at index 2, where three digits remain, giving "12,345"; the
  // test for index 0 keeps "123" from starting with one.
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma before each group of three digits counted from the right.
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped;
}

std::string ShownOfTotal(size_t shown, size_t total, std::string_view noun) {
  std::string text = GroupedNumber(total) + " " + std::string(noun);
  return shown == total ? text : GroupedNumber(shown) + " of " + text;
}

}  // namespace mirolt::collection
