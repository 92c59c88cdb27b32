#pragma once

#include "config/configuration.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mirolt::config {

// What decoding took from a document. Fields are named "Table.Key", as in the file.
struct DecodeReport {
  std::optional<Error> SyntaxError;      // the text is no TOML document: no field was read
  std::vector<Error> FieldErrors;        // values of the wrong type or range, in reading order
  std::vector<std::string> ReadFields;   // fields that took their value from the file
  std::vector<std::string> UnreadFields; // fields absent from the file or with an unusable value
  // What the decoder did not know, each with what became of it ("Privat.UserID: did you mean
  // Private.UserID?", "Workspace.UserID: read as Private.UserID") or its name alone.
  std::vector<std::string> NotUnderstood;
  // Fields found line by line in a document that does not parse.
  std::vector<std::string> Recovered;

  bool WasRead(std::string_view field) const;
};

// Decodes a TOML document into the persisted fields of `config`. Tables and keys match their
// field by exact spelling first, then ignoring letter case. A key under another table than its
// own is read where it belongs when its own table lacks it; other unknown tables and keys are
// listed in NotUnderstood. A document that does not parse gives the collection key, the file path
// and the service address when they can be found line by line. Float
// fields also take integers they can hold exactly. A value of the wrong type or range leaves
// only its own field untouched; every other field is still read.
DecodeReport DecodeToml(std::string_view text, Configuration& config);

}  // namespace mirolt::config
