/*
 * Pairs a list in order of use with a map from ID to list position, and keeps a running byte
 * total; all three change together under one mutex.
 */
#include "album_collection/art_cache.h"

namespace mirolt::collection {

ArtCache::ArtCache(qsizetype capacityBytes) : m_capacityBytes(capacityBytes) {}

std::optional<QImage> ArtCache::Get(const std::string& id) {
  std::lock_guard lock(m_mutex);
  auto found = m_index.find(id);
  if (found == m_index.end()) return std::nullopt;
  // Splicing relinks the node without copying it, so the iterator held in the index stays valid.
  m_entries.splice(m_entries.begin(), m_entries, found->second);
  return found->second->image;
}

bool ArtCache::Contains(const std::string& id) const {
  std::lock_guard lock(m_mutex);
  return m_index.contains(id);
}

void ArtCache::Put(const std::string& id, const QImage& image) {
  std::lock_guard lock(m_mutex);
  // The old picture goes first, so its bytes do not count against the new one; a replacement that
  // is too large leaves the ID without a picture.
  if (auto found = m_index.find(id); found != m_index.end()) eraseLocked(found->second);
  if (image.sizeInBytes() > m_capacityBytes) return;
  while (!m_entries.empty() && m_sizeBytes + image.sizeInBytes() > m_capacityBytes) {
    eraseLocked(std::prev(m_entries.end()));
  }
  m_entries.push_front(Entry{id, image});
  m_index.emplace(id, m_entries.begin());
  m_sizeBytes += image.sizeInBytes();
}

qsizetype ArtCache::SizeBytes() const {
  std::lock_guard lock(m_mutex);
  return m_sizeBytes;
}

size_t ArtCache::Count() const {
  std::lock_guard lock(m_mutex);
  return m_entries.size();
}

void ArtCache::eraseLocked(std::list<Entry>::iterator it) {
  // The size and the ID are read from the entry, so the entry itself must go last.
  m_sizeBytes -= it->image.sizeInBytes();
  m_index.erase(it->id);
  m_entries.erase(it);
}

}  // namespace mirolt::collection
