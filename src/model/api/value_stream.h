#pragma once

#include <cstdint>
#include <string>

namespace mirolt::api::stream {

// Fixed type ids of the value stream. Ids from kFirstUserTypeId up are defined by the stream.
constexpr int64_t kBoolId = 1;
constexpr int64_t kIntId = 2;
constexpr int64_t kUintId = 3;
constexpr int64_t kFloatId = 4;
constexpr int64_t kBytesId = 5;
constexpr int64_t kTextId = 6;
constexpr int64_t kComplexId = 7;
constexpr int64_t kDynamicId = 8;
constexpr int64_t kFirstUserTypeId = 64;

// No message may reach this many bytes; list counts are bounded by it too.
constexpr uint64_t kMaxMessageBytes = uint64_t{1} << 33;
// The ceiling on what decoding may allocate: records, texts, type definitions and the reader's
// plans together take at most this many bytes per byte of the stream, plus the allowance. Real
// exports need 1 to 3 bytes per byte (a record is a few hundred bytes, its texts come from the
// stream), and even albums that hold nothing but their 36-character ID need about 15; a stream
// of many near-empty records is refused instead ("the file claims more albums than it can
// hold"), so a 10 MB file can never take more than about 330 MB once decoded.
constexpr uint64_t kDecodedBytesPerStreamByte = 32;
constexpr uint64_t kDecodedBytesAllowance = uint64_t{4} << 20;
// How deeply type definitions and skipped values may nest before the reader gives up.
constexpr int kMaxNesting = 100;

// Which field of a type definition record is present, i.e. what kind of type it defines.
enum class DefinitionKind : int {
  Array = 0,
  List = 1,
  Record = 2,
  Map = 3,
  // Values that encode themselves into one byte sequence.
  SelfEncoded = 4,
  BinaryEncoded = 5,
  TextEncoded = 6,
};

// One field entry of a record definition.
struct FieldEntry {
  std::string name;
  int64_t type = 0;
};

}  // namespace mirolt::api::stream
