#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace mirolt::api {

// A description of the records as the value stream sees them: field names, their kinds and how to
// reach each field of a record held behind a void pointer. The writer and the reader share it, so
// a field's name and kind are written down once.

enum class FieldKind { Bool, Int64, Int8, Float32, Text, RecordRef, RecordList };

struct RecordSchema;

struct FieldSchema {
  std::string_view name;
  FieldKind kind;
  void* (*member)(void* record);
  // For RecordRef and RecordList: the referenced record.
  const RecordSchema* element = nullptr;
  // For RecordList: the name a writer gives the list type.
  std::string_view listName = {};
  // For Text fields that a reader may leave in the file: the record's FileRange member that
  // then says where the text lies.
  void* (*inFile)(void* record) = nullptr;

  const void* Member(const void* record) const { return member(const_cast<void*>(record)); }
};

struct RecordSchema {
  std::string_view name;
  // What the records are called in messages, in the plural ("albums").
  std::string_view plural;
  std::span<const FieldSchema> fields;
  // The size of one record; the reader counts it against its memory ceiling.
  std::size_t recordBytes;

  // On a std::shared_ptr<T>: make a new zero record and return it; return the present one or null.
  void* (*newInReference)(void* reference);
  const void* (*referenced)(const void* reference);
  // On a std::vector<std::shared_ptr<T>>.
  void (*resetList)(void* list, std::size_t reserve);
  void* (*appendToList)(void* list);
  std::size_t (*listSize)(const void* list);
  const void* (*listElement)(const void* list, std::size_t index);  // null for an absent element
};

const RecordSchema& AlbumListSchema();

}  // namespace mirolt::api
