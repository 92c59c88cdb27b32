#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>
#include <string_view>

#include "model/api/album.h"

namespace mirolt::tools {

// A failure the tool reports on standard error before exiting with status 1.
struct ToolError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

enum class ArtOutput { Full, LengthOnly };

// The collection as JSON with the record field names as keys, in record order. Floats are the
// shortest decimals that read back to the same 32-bit values.
nlohmann::ordered_json CollectionToJson(const api::AlbumList& list, ArtOutput art);

// Parses a JSON document, or nothing when the text is not one. Every number with a fraction or
// an exponent belongs to a 32-bit float field in a collection, so it is taken as the 32-bit float
// nearest to its decimal text (ties to even, as every JSON writer of such floats expects); one
// that rounds beyond the 32-bit range is kept as it is for its field to refuse.
std::optional<nlohmann::ordered_json> ParseCollectionJson(std::string_view text);

// The reverse of CollectionToJson. Missing keys and nulls leave a field zero; a value of the wrong type or out of
// range throws ToolError naming where it is.
api::AlbumList CollectionFromJson(const nlohmann::ordered_json& json);

}  // namespace mirolt::tools
