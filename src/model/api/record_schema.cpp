/*
 * Builds the constant tables that let code walk an AlbumList without knowing its C++ types. Each
 * schema pairs field rows, whose accessors come from memberOf, with the RecordOps functions that
 * create and list records of that type. Starting at AlbumListSchema(), a caller follows the
 * `element` pointers down to albums, tracks and export data. Nested schemas are defined before the
 * rows that take their address.
 */
#include "model/api/record_schema.h"

#include <memory>
#include <vector>

#include "model/api/album.h"

namespace mirolt::api {
namespace {

// Takes the class out of a pointer to member; any other type meets this undefined primary template
// and does not compile.
template <typename>
struct MemberTraits;
template <typename C, typename F>
struct MemberTraits<F C::*> {
  using Class = C;
};

// Each member gets its own function, so a row can hold it as a plain function pointer. `record`
// must really point to a C: the cast from void* checks nothing.
template <auto M>
void* memberOf(void* record) {
  using C = typename MemberTraits<decltype(M)>::Class;
  return &(static_cast<C*>(record)->*M);
}

template <typename T>
struct RecordOps {
  using Ref = std::shared_ptr<T>;
  using List = std::vector<Ref>;

  // Assigning drops this reference's hold on the record it had. The returned pointer owns nothing;
  // `reference` keeps the record alive.
  static void* NewIn(void* reference) {
    auto& ref = *static_cast<Ref*>(reference);
    ref = std::make_shared<T>();
    return ref.get();
  }
  static const void* Referenced(const void* reference) {
    return static_cast<const Ref*>(reference)->get();
  }
  // Reserves room only: the list is empty afterwards, and elements come from Append.
  static void Reset(void* list, std::size_t reserve) {
    auto& items = *static_cast<List*>(list);
    items.clear();
    items.reserve(reserve);
  }
  // The record lives on the heap behind its shared_ptr, so the returned pointer stays valid when
  // later appends make the vector move its elements.
  static void* Append(void* list) {
    return static_cast<List*>(list)->emplace_back(std::make_shared<T>()).get();
  }
  static std::size_t Size(const void* list) { return static_cast<const List*>(list)->size(); }
  // Unchecked: `index` must be below Size(list).
  static const void* Element(const void* list, std::size_t index) {
    return (*static_cast<const List*>(list))[index].get();
  }
};

template <typename T>
constexpr RecordSchema schemaOf(std::string_view name, std::string_view plural,
                               std::span<const FieldSchema> fields) {
  using Ops = RecordOps<T>;
  // sizeof(T) counts the record alone, not the heap memory behind its strings and lists.
  return {name,        plural,         fields,      sizeof(T), Ops::NewIn, Ops::Referenced,
          Ops::Reset, Ops::Append, Ops::Size, Ops::Element};
}

// A row's kind has to match the member's C++ type, because the decoder casts the void pointer by
// kind: an Int8 row on a wider member would set just one byte of it. Names are matched exactly
// against the stream.
constexpr FieldSchema kTrackFields[] = {
    {"ID", FieldKind::Text, memberOf<&Track::ID>},
    {"Name", FieldKind::Text, memberOf<&Track::Name>},
    {"Peak", FieldKind::Float32, memberOf<&Track::Peak>},
    {"Average", FieldKind::Float32, memberOf<&Track::Average>},
    {"Position", FieldKind::Int8, memberOf<&Track::Position>},
    {"DynamicRange", FieldKind::Int8, memberOf<&Track::DynamicRange>},
};
constexpr RecordSchema kTrackSchema = schemaOf<Track>("Track", "tracks", kTrackFields);

constexpr FieldSchema kExportMetaFields[] = {
    {"ExportDate", FieldKind::Int64, memberOf<&ExportMeta::ExportDate>},
    {"Version", FieldKind::Text, memberOf<&ExportMeta::Version>},
    {"Username", FieldKind::Text, memberOf<&ExportMeta::Username>},
    {"Hash", FieldKind::Text, memberOf<&ExportMeta::Hash>},
};
constexpr RecordSchema kExportMetaSchema = schemaOf<ExportMeta>("ExportMeta", "export descriptions", kExportMetaFields);

constexpr FieldSchema kAlbumFields[] = {
    {"ID", FieldKind::Text, memberOf<&Album::ID>},
    {"Barcode", FieldKind::Text, memberOf<&Album::Barcode>},
    {"Artist", FieldKind::Text, memberOf<&Album::Artist>},
    {"Album", FieldKind::Text, memberOf<&Album::Album>},
    {"Label", FieldKind::Text, memberOf<&Album::Label>},
    {"Country", FieldKind::Text, memberOf<&Album::Country>},
    {"Source", FieldKind::Text, memberOf<&Album::Source>},
    {"CatalogNumber", FieldKind::Text, memberOf<&Album::CatalogNumber>},
    {"Comment", FieldKind::Text, memberOf<&Album::Comment>},
    {"DiscogsURL", FieldKind::Text, memberOf<&Album::DiscogsURL>},
    {"BandcampURL", FieldKind::Text, memberOf<&Album::BandcampURL>},
    {"DRLog", FieldKind::Text, memberOf<&Album::DRLog>},
    {"Art", FieldKind::Text, memberOf<&Album::Art>, nullptr, {}, memberOf<&Album::ArtInFile>},
    {"LabelCode", FieldKind::Text, memberOf<&Album::LabelCode>},
    {"ReleaseYear", FieldKind::Int64, memberOf<&Album::ReleaseYear>},
    {"AverageDR", FieldKind::Int8, memberOf<&Album::AverageDR>},
    {"MinimumDR", FieldKind::Int8, memberOf<&Album::MinimumDR>},
    {"MaximumDR", FieldKind::Int8, memberOf<&Album::MaximumDR>},
    {"InCollection", FieldKind::Bool, memberOf<&Album::InCollection>},
    {"Tracks", FieldKind::RecordList, memberOf<&Album::Tracks>, &kTrackSchema, "[]*api.Track"},
};
constexpr RecordSchema kAlbumSchema = schemaOf<Album>("Album", "albums", kAlbumFields);

constexpr FieldSchema kAlbumListFields[] = {
    {"TotalAlbums", FieldKind::Int64, memberOf<&AlbumList::TotalAlbums>},
    {"PageCount", FieldKind::Int64, memberOf<&AlbumList::PageCount>},
    {"ExportMeta", FieldKind::RecordRef, memberOf<&AlbumList::ExportMeta>, &kExportMetaSchema},
    {"Albums", FieldKind::RecordList, memberOf<&AlbumList::Albums>, &kAlbumSchema, "[]*api.Album"},
};
constexpr RecordSchema kAlbumListSchema = schemaOf<AlbumList>("AlbumList", "album lists", kAlbumListFields);

}  // namespace

const RecordSchema& AlbumListSchema() { return kAlbumListSchema; }

}  // namespace mirolt::api
