#pragma once

#include <nlohmann/json.hpp>

#include <stdexcept>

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

// The reverse. Missing keys and nulls leave a field zero; a value of the wrong type or out of
// range throws ToolError naming where it is.
api::AlbumList CollectionFromJson(const nlohmann::ordered_json& json);

}  // namespace mirolt::tools
