#pragma once

#include <QImage>

#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace mirolt::collection {

// Decoded cover pictures by album ID, bounded by the bytes of their pixels: storing past the
// bound drops the least recently used pictures first. Safe to use from any thread.
class ArtCache {
 public:
  static constexpr qsizetype kDefaultCapacityBytes = qsizetype{64} * 1024 * 1024;

  explicit ArtCache(qsizetype capacityBytes = kDefaultCapacityBytes);
  ArtCache(const ArtCache&) = delete;
  ArtCache& operator=(const ArtCache&) = delete;

  // The picture stored under id, which becomes the most recently used one.
  std::optional<QImage> Get(const std::string& id);
  bool Contains(const std::string& id) const;

  // Stores or replaces the picture under id. A picture larger than the whole capacity is not kept.
  void Put(const std::string& id, const QImage& image);

  qsizetype SizeBytes() const;
  qsizetype CapacityBytes() const { return m_capacityBytes; }
  size_t Count() const;

 private:
  struct Entry {
    std::string id;
    QImage image;
  };

  void eraseLocked(std::list<Entry>::iterator it);

  const qsizetype m_capacityBytes;
  mutable std::mutex m_mutex;
  std::list<Entry> m_entries;  // most recently used first
  std::unordered_map<std::string, std::list<Entry>::iterator> m_index;
  qsizetype m_sizeBytes = 0;
};

}  // namespace mirolt::collection
