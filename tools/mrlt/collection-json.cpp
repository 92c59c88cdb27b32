/*
 * Converts a collection between its record types and JSON. Writing walks from the list to its
 * albums and tracks, building ordered objects so that the keys keep the order of insertion.
 * Reading takes two steps: the text is parsed into a JSON tree whose decimals are already rounded
 * to 32 bits, then each object is wrapped in a reader that checks the type and range of a field as
 * it is fetched. The reader carries its place in the document along, so the first wrong value ends
 * the conversion with an exception that names it.
 */
#include "tools/mrlt/collection-json.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace mirolt::tools {
namespace {

using Json = nlohmann::ordered_json;

// fmt prints a float as its shortest round-trip decimal; that decimal read as a double is what
// the JSON writer then prints, again shortest, so "0.1" stays "0.1".
double shortestFloat(float value) {
  // A plain widening of 0.1f would give the double 0.10000000149011612, and the JSON would show
  // all those digits.
  const std::string text = fmt::format("{}", value);
  return std::strtod(text.c_str(), nullptr);
}

Json trackToJson(const api::Track& track) {
  return Json{{"ID", track.ID},
              {"Name", track.Name},
              {"Peak", shortestFloat(track.Peak)},
              {"Average", shortestFloat(track.Average)},
              {"Position", track.Position},
              {"DynamicRange", track.DynamicRange}};
}

// A null track becomes a JSON null, so the tracks after it keep their index in the array.
Json albumToJson(const api::Album& album, ArtOutput art) {
  Json tracks = Json::array();
  for (const auto& track : album.Tracks) tracks.push_back(track ? trackToJson(*track) : Json());
  Json json = {{"ID", album.ID},
               {"Barcode", album.Barcode},
               {"Artist", album.Artist},
               {"Album", album.Album},
               {"Label", album.Label},
               {"Country", album.Country},
               {"Source", album.Source},
               {"CatalogNumber", album.CatalogNumber},
               {"Comment", album.Comment},
               {"DiscogsURL", album.DiscogsURL},
               {"BandcampURL", album.BandcampURL},
               {"DRLog", album.DRLog}};
  // Added on its own at this point because insertion order is output order. With LengthOnly the
  // same key holds a number, which albumFromJson refuses as not being a text, so such a document
  // cannot be read back.
  if (art == ArtOutput::Full) json["Art"] = album.Art;
  else json["Art"] = album.Art.size();
  json["LabelCode"] = album.LabelCode;
  json["ReleaseYear"] = album.ReleaseYear;
  json["AverageDR"] = album.AverageDR;
  json["MinimumDR"] = album.MinimumDR;
  json["MaximumDR"] = album.MaximumDR;
  json["InCollection"] = album.InCollection;
  json["Tracks"] = std::move(tracks);
  return json;
}

// Builds the document like nlohmann's own parser, but takes each decimal number from its text
// straight to the nearest 32-bit float: by way of a double, a decimal just above a point halfway
// between two floats can land exactly on that point and then round the wrong way.
class FloatRoundingParser : public nlohmann::detail::json_sax_dom_parser<Json> {
 public:
  // The false turns off the base's exceptions: a syntax error makes sax_parse return false
  // instead, which ParseCollectionJson turns into an empty result.
  explicit FloatRoundingParser(Json& root) : json_sax_dom_parser(root, false) {}

  // Hides the base's handler of the same name. sax_parse is a template on the handler's type, so
  // it calls this version as long as it is given a pointer to this class and not to the base.
  bool number_float(Json::number_float_t value, const std::string& text) {
    float rounded = 0;
    // For example, 1.00000005960464477539062500001 lies just above the midpoint between 1 and the
    // next float. As a double it becomes the midpoint itself, which would then round to 1; read
    // directly it gives 1.0000001.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), rounded);
    if (error == std::errc() && end == text.data() + text.size()) {
      value = rounded;
    } else if (error == std::errc::result_out_of_range && std::abs(value) < 1) {
      // Too large and too small both arrive as result_out_of_range, so the size of the double
      // tells them apart: -1e-50 becomes -0.0, while 1e39 is left alone and later refused by
      // Float.
      value = std::copysign(0.0, value);  // nearer to zero than to the smallest float
    }
    // Anything else lies beyond the 32-bit range and stays as read, for the field to refuse.
    return json_sax_dom_parser::number_float(value, text);
  }
};

// Reads the fields of one JSON object; `where` names it in error messages.
class Fields {
 public:
  // Null elements of Albums or Tracks end up here too and are refused, unlike null fields, which
  // count as missing.
  Fields(const Json& object, std::string where) : object_(object), where_(std::move(where)) {
    if (!object_.is_object()) throw ToolError(where_ + ": expected an object");
  }

  // Missing keys and explicit nulls both give a null pointer, which the typed readers turn into
  // zero, empty or false. Otherwise the pointer leads into the document itself.
  const Json* Find(const char* key) const {
    auto found = object_.find(key);
    return found == object_.end() || found->is_null() ? nullptr : &*found;
  }

  std::string Text(const char* key) const {
    const Json* value = Find(key);
    if (!value) return {};
    if (!value->is_string()) fail(key, "a text");
    return value->get<std::string>();
  }

  template <typename Int>
  Int Integer(const char* key) const {
    const Json* value = Find(key);
    if (!value) return 0;
    // Asked first because is_number_integer is true for unsigned values as well, and one above the
    // int64_t maximum would turn negative in the signed branch.
    if (value->is_number_unsigned()) {
      const auto v = value->get<uint64_t>();
      if (v <= static_cast<uint64_t>(std::numeric_limits<Int>::max())) return static_cast<Int>(v);
    } else if (value->is_number_integer()) {
      const auto v = value->get<int64_t>();
      if (v >= std::numeric_limits<Int>::min() && v <= std::numeric_limits<Int>::max()) {
        return static_cast<Int>(v);
      }
    }
    // Reached by values out of range and by anything not stored as an integer: for an int8_t
    // field, 300, 12.0 and "12" all end here.
    fail(key, fmt::format("an integer from {} to {}", int64_t{std::numeric_limits<Int>::min()},
                          int64_t{std::numeric_limits<Int>::max()}));
  }

  // Decimals arrive already rounded to 32 bits (see ParseCollectionJson); integers are rounded
  // here straight from their exact value.
  float Float(const char* key) const {
    const Json* value = Find(key);
    if (!value) return 0;
    // No range check is needed for integers, since even the largest uint64_t, about 1.8e19, is far
    // below the float maximum of about 3.4e38.
    if (value->is_number_unsigned()) return static_cast<float>(value->get<uint64_t>());
    if (value->is_number_integer()) return static_cast<float>(value->get<int64_t>());
    if (!value->is_number()) fail(key, "a number");
    const double v = value->get<double>();
    // Written as a negation so that a NaN, for which every comparison is false, is refused too.
    if (!(std::abs(v) <= std::numeric_limits<float>::max())) fail(key, "a number within the 32-bit float range");
    return static_cast<float>(v);
  }

  bool Bool(const char* key) const {
    const Json* value = Find(key);
    if (!value) return false;
    if (!value->is_boolean()) fail(key, "true or false");
    return value->get<bool>();
  }

  // The elements of an array field, each with its place for messages.
  template <typename Each>
  void Array(const char* key, Each each) const {
    const Json* value = Find(key);
    if (!value) return;
    if (!value->is_array()) fail(key, "an array");
    // Nested arrays extend the path, so a bad value can be reported as
    // "collection.Albums[3].Tracks[0].Peak: expected a number".
    for (size_t i = 0; i < value->size(); ++i) each((*value)[i], fmt::format("{}.{}[{}]", where_, key, i));
  }

  [[noreturn]] void fail(const char* key, const std::string& expected) const {
    throw ToolError(fmt::format("{}.{}: expected {}", where_, key, expected));
  }

 private:
  // Only a reference: the JSON object must outlive this reader.
  const Json& object_;
  std::string where_;
};

api::AlbumPtr albumFromJson(const Json& json, const std::string& where) {
  const Fields fields(json, where);
  auto album = std::make_shared<api::Album>();
  album->ID = fields.Text("ID");
  album->Barcode = fields.Text("Barcode");
  album->Artist = fields.Text("Artist");
  album->Album = fields.Text("Album");
  album->Label = fields.Text("Label");
  album->Country = fields.Text("Country");
  album->Source = fields.Text("Source");
  album->CatalogNumber = fields.Text("CatalogNumber");
  album->Comment = fields.Text("Comment");
  album->DiscogsURL = fields.Text("DiscogsURL");
  album->BandcampURL = fields.Text("BandcampURL");
  album->DRLog = fields.Text("DRLog");
  album->Art = fields.Text("Art");
  album->LabelCode = fields.Text("LabelCode");
  album->ReleaseYear = fields.Integer<int64_t>("ReleaseYear");
  album->AverageDR = fields.Integer<int8_t>("AverageDR");
  album->MinimumDR = fields.Integer<int8_t>("MinimumDR");
  album->MaximumDR = fields.Integer<int8_t>("MaximumDR");
  album->InCollection = fields.Bool("InCollection");
  fields.Array("Tracks", [&](const Json& item, const std::string& at) {
    const Fields track(item, at);
    // Values are matched to the members by position. Position and DynamicRange have the same type,
    // so swapping them would still compile.
    album->Tracks.push_back(std::make_shared<api::Track>(api::Track{
        track.Text("ID"), track.Text("Name"), track.Float("Peak"), track.Float("Average"),
        track.Integer<int8_t>("Position"), track.Integer<int8_t>("DynamicRange")}));
  });
  return album;
}

}  // namespace

Json CollectionToJson(const api::AlbumList& list, ArtOutput art) {
  Json albums = Json::array();
  for (const auto& album : list.Albums) albums.push_back(album ? albumToJson(*album, art) : Json());
  // Stays a JSON null when the list has no ExportMeta; on reading, Find treats that as missing, so
  // the pointer is null again.
  Json meta;
  if (list.ExportMeta) {
    meta = {{"ExportDate", list.ExportMeta->ExportDate},
            {"Version", list.ExportMeta->Version},
            {"Username", list.ExportMeta->Username},
            {"Hash", list.ExportMeta->Hash}};
  }
  return Json{{"TotalAlbums", list.TotalAlbums},
              {"PageCount", list.PageCount},
              {"ExportMeta", std::move(meta)},
              {"Albums", std::move(albums)}};
}

std::optional<Json> ParseCollectionJson(std::string_view text) {
  Json root;
  FloatRoundingParser parser(root);
  // Text left over after the document also counts as a failure.
  if (!Json::sax_parse(text.begin(), text.end(), &parser)) return std::nullopt;
  return root;
}

api::AlbumList CollectionFromJson(const Json& json) {
  const Fields fields(json, "collection");
  api::AlbumList list;
  // Taken as written in the document and not compared with the number of elements in Albums.
  list.TotalAlbums = fields.Integer<int64_t>("TotalAlbums");
  list.PageCount = fields.Integer<int64_t>("PageCount");
  // An empty object still creates an ExportMeta, with zero and empty fields; only a missing key or
  // null leaves the pointer null.
  if (const Json* meta = fields.Find("ExportMeta")) {
    const Fields metaFields(*meta, "collection.ExportMeta");
    list.ExportMeta = std::make_shared<api::ExportMeta>(api::ExportMeta{
        metaFields.Integer<int64_t>("ExportDate"), metaFields.Text("Version"),
        metaFields.Text("Username"), metaFields.Text("Hash")});
  }
  fields.Array("Albums", [&](const Json& item, const std::string& at) {
    list.Albums.push_back(albumFromJson(item, at));
  });
  return list;
}

}  // namespace mirolt::tools
