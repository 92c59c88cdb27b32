#include "model/api/stream_writer.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <map>
#include <set>

#include "model/api/record_schema.h"

namespace mirolt::api {
namespace {

using stream::DefinitionKind;
using stream::FieldEntry;

void appendUint(std::vector<uint8_t>& out, uint64_t value) {
  if (value < 0x80) {
    out.push_back(static_cast<uint8_t>(value));
    return;
  }
  const int length = 8 - std::countl_zero(value) / 8;
  out.push_back(static_cast<uint8_t>(256 - length));
  for (int shift = (length - 1) * 8; shift >= 0; shift -= 8) {
    out.push_back(static_cast<uint8_t>(value >> shift));
  }
}

// The number of bytes appendUint() writes for `value`.
size_t uintBytes(uint64_t value) {
  std::vector<uint8_t> bytes;
  appendUint(bytes, value);
  return bytes.size();
}

// Moves the sink's bytes from `from` to its end up by `by` bytes, the last piece first so that
// nothing is written over before it has been read.
Result<void> moveTail(core::ByteSink& sink, uint64_t from, uint64_t by) {
  constexpr uint64_t kPieceBytes = uint64_t{1} << 20;
  std::vector<uint8_t> piece;
  for (uint64_t end = sink.Size(); end > from;) {
    const uint64_t start = end - std::min(kPieceBytes, end - from);
    piece.resize(end - start);
    if (auto done = sink.ReadAt(start, piece); !done) return done;
    if (auto done = sink.WriteAt(start + by, piece); !done) return done;
    end = start;
  }
  return Ok();
}

// A list field whose elements are handed over one at a time while the record is written,
// instead of being read from the record. A null element is an absent one.
struct FedList {
  const FieldSchema* field;
  size_t count;
  std::function<Result<const void*>()> next;
};

// Ids as a writer that has defined nothing before assigns them: depth first in field order, a
// record before its fields' types, a list after its element.
class TypeIds {
 public:
  explicit TypeIds(const RecordSchema& top) { assign(top); }

  int64_t Record(const RecordSchema& schema) const { return records_.at(&schema); }
  int64_t ListOf(const RecordSchema& element) const { return lists_.at(&element); }

  int64_t Of(const FieldSchema& field) const {
    switch (field.kind) {
      case FieldKind::Bool: return stream::kBoolId;
      case FieldKind::Int64:
      case FieldKind::Int8: return stream::kIntId;
      case FieldKind::Float32: return stream::kFloatId;
      case FieldKind::Text: return stream::kTextId;
      case FieldKind::RecordRef: return Record(*field.element);
      case FieldKind::RecordList: return ListOf(*field.element);
    }
    return 0;
  }

 private:
  void assign(const RecordSchema& schema) {
    if (records_.contains(&schema)) return;
    records_[&schema] = next_++;
    for (const FieldSchema& field : schema.fields) {
      if (field.kind == FieldKind::RecordRef) assign(*field.element);
      if (field.kind == FieldKind::RecordList) {
        assign(*field.element);
        if (!lists_.contains(field.element)) lists_[field.element] = next_++;
      }
    }
  }

  std::map<const RecordSchema*, int64_t> records_;
  std::map<const RecordSchema*, int64_t> lists_;
  int64_t next_ = stream::kFirstUserTypeId;
};

class RecordEncoder {
 public:
  RecordEncoder(StreamWriter& writer, const TypeIds& ids) : writer_(writer), ids_(ids) {}

  // Each type once: a record, then the types of its fields in field order, a list before its
  // element. A record first reached as a list element carries no name.
  Result<void> Define(const RecordSchema& schema, std::string_view name) {
    if (!defined_.insert(&schema).second) return Ok();
    std::vector<FieldEntry> entries;
    for (const FieldSchema& field : schema.fields) {
      entries.push_back({std::string(field.name), ids_.Of(field)});
    }
    if (auto done = writer_.DefineRecord(ids_.Record(schema), name, entries); !done) return done;
    for (const FieldSchema& field : schema.fields) {
      if (field.kind == FieldKind::RecordRef) {
        if (auto done = Define(*field.element, field.element->name); !done) return done;
      }
      if (field.kind == FieldKind::RecordList && definedLists_.insert(field.element).second) {
        auto done = writer_.DefineList(ids_.ListOf(*field.element), field.listName,
                                       ids_.Record(*field.element));
        if (!done) return done;
        if (done = Define(*field.element, ""); !done) return done;
      }
    }
    return Ok();
  }

  // Fields with a zero value are left out; the 0 delta closes the record.
  Result<void> Put(const RecordSchema& schema, const void* record, const FedList* fed = nullptr) {
    int64_t last = -1;
    for (int64_t index = 0; index < static_cast<int64_t>(schema.fields.size()); ++index) {
      const FieldSchema& field = schema.fields[index];
      const void* member = field.Member(record);
      auto open = [&] {
        writer_.PutUint(static_cast<uint64_t>(index - last));
        last = index;
      };
      switch (field.kind) {
        case FieldKind::Bool:
          if (*static_cast<const bool*>(member)) open(), writer_.PutBool(true);
          break;
        case FieldKind::Int64:
          if (auto v = *static_cast<const int64_t*>(member)) open(), writer_.PutInt(v);
          break;
        case FieldKind::Int8:
          if (auto v = *static_cast<const int8_t*>(member)) open(), writer_.PutInt(v);
          break;
        case FieldKind::Float32:
          if (auto v = *static_cast<const float*>(member); v != 0) open(), writer_.PutFloat(v);
          break;
        case FieldKind::Text:
          if (auto& v = *static_cast<const std::string*>(member); !v.empty()) {
            open();
            writer_.PutBytes(v);
          }
          break;
        case FieldKind::RecordRef:
          if (const void* nested = field.element->referenced(member)) {
            open();
            if (auto done = Put(*field.element, nested); !done) return done;
          }
          break;
        case FieldKind::RecordList: {
          const bool isFed = fed && fed->field == &field;
          const size_t count = isFed ? fed->count : field.element->listSize(member);
          if (count == 0) break;
          open();
          writer_.PutUint(count);
          for (size_t i = 0; i < count; ++i) {
            const Result<const void*> element = isFed ? fed->next() : field.element->listElement(member, i);
            if (!element) return std::unexpected(element.error());
            if (!*element) return Fail("cannot encode an absent element of " + std::string(field.name));
            if (auto done = Put(*field.element, *element); !done) return done;
          }
          break;
        }
      }
    }
    writer_.PutUint(0);
    return Ok();
  }

 private:
  StreamWriter& writer_;
  const TypeIds& ids_;
  std::set<const RecordSchema*> defined_;
  std::set<const RecordSchema*> definedLists_;
};

Result<void> encodeList(StreamWriter& writer, const AlbumList& list, const FedList* fed) {
  const RecordSchema& schema = AlbumListSchema();
  TypeIds ids(schema);
  RecordEncoder encoder(writer, ids);
  if (auto done = encoder.Define(schema, schema.name); !done) return done;
  writer.BeginMessage();
  writer.PutInt(ids.Record(schema));
  if (auto done = encoder.Put(schema, &list, fed); !done) return done;
  return writer.EndMessage();
}

const FieldSchema& albumsField() {
  const auto fields = AlbumListSchema().fields;
  return *std::find_if(fields.begin(), fields.end(), [](const FieldSchema& f) { return f.name == "Albums"; });
}

}  // namespace

Result<void> StreamWriter::Encode(const AlbumList& list) { return encodeList(*this, list, nullptr); }

Result<void> StreamWriter::Encode(const AlbumList& head, size_t albumCount, const AlbumSource& nextAlbum) {
  AlbumPtr album;  // kept alive until it has been written
  const FedList albums{&albumsField(), albumCount, [&]() -> Result<const void*> {
    if (auto done = spillLongMessage(); !done) return std::unexpected(done.error());
    album = nextAlbum();
    return album.get();
  }};
  return encodeList(*this, head, &albums);
}

Result<void> StreamWriter::DefineRecord(int64_t id, std::string_view name,
                                        std::span<const FieldEntry> fields) {
  beginDefinition(id, DefinitionKind::Record);
  putHeader(name, id);
  if (!fields.empty()) {
    PutUint(1);
    PutUint(fields.size());
    for (const FieldEntry& entry : fields) {
      int64_t last = -1;
      if (!entry.name.empty()) {
        PutUint(1);
        PutBytes(entry.name);
        last = 0;
      }
      if (entry.type != 0) {
        PutUint(static_cast<uint64_t>(1 - last));
        PutInt(entry.type);
      }
      PutUint(0);
    }
  }
  return endDefinition();
}

Result<void> StreamWriter::DefineList(int64_t id, std::string_view name, int64_t element) {
  beginDefinition(id, DefinitionKind::List);
  putHeader(name, id);
  if (element != 0) PutUint(1), PutInt(element);
  return endDefinition();
}

Result<void> StreamWriter::DefineArray(int64_t id, std::string_view name, int64_t element,
                                       int64_t length) {
  beginDefinition(id, DefinitionKind::Array);
  putHeader(name, id);
  int64_t last = 0;
  if (element != 0) PutUint(1), PutInt(element), last = 1;
  if (length != 0) PutUint(static_cast<uint64_t>(2 - last)), PutInt(length);
  return endDefinition();
}

Result<void> StreamWriter::DefineMap(int64_t id, std::string_view name, int64_t key,
                                     int64_t element) {
  beginDefinition(id, DefinitionKind::Map);
  putHeader(name, id);
  int64_t last = 0;
  if (key != 0) PutUint(1), PutInt(key), last = 1;
  if (element != 0) PutUint(static_cast<uint64_t>(2 - last)), PutInt(element);
  return endDefinition();
}

Result<void> StreamWriter::DefineEncoded(DefinitionKind kind, int64_t id, std::string_view name) {
  beginDefinition(id, kind);
  putHeader(name, id);
  return endDefinition();
}

void StreamWriter::beginDefinition(int64_t id, DefinitionKind kind) {
  BeginMessage();
  PutInt(-id);
  PutUint(static_cast<uint64_t>(kind) + 1);
}

// The common header opens the kind's record as its field 0; it is a nested record, so it is always
// written, and its own fields follow the zero rule.
void StreamWriter::putHeader(std::string_view name, int64_t id) {
  PutUint(1);
  int64_t last = -1;
  if (!name.empty()) PutUint(1), PutBytes(name), last = 0;
  if (id != 0) PutUint(static_cast<uint64_t>(1 - last)), PutInt(id);
  PutUint(0);
}

Result<void> StreamWriter::endDefinition() {
  PutUint(0);  // end of the kind's record
  PutUint(0);  // end of the definition record
  return EndMessage();
}

void StreamWriter::BeginMessage() { message_.clear(); }

Result<void> StreamWriter::EndMessage() {
  if (lengthBytes_ != 0) return endSpilledMessage();
  if (message_.size() >= stream::kMaxMessageBytes) return Fail("message too large");
  appendUint(out_, message_.size());
  out_.insert(out_.end(), message_.begin(), message_.end());
  message_.clear();
  if (!sink_) return Ok();
  auto done = sink_->Append(out_);
  out_.clear();
  return done;
}

// Hands the open message's bytes so far to the sink once they reach spillBytes_, the first time
// behind a gap as wide as their own length would need.
Result<void> StreamWriter::spillLongMessage() {
  if (!sink_ || message_.size() < spillBytes_) return Ok();
  if (lengthBytes_ == 0) {
    lengthAt_ = sink_->Size();
    lengthBytes_ = uintBytes(message_.size());
    if (auto done = sink_->Append(std::vector<uint8_t>(lengthBytes_)); !done) return done;
  }
  if (auto done = sink_->Append(message_); !done) return done;
  spilled_ += message_.size();
  message_.clear();
  if (spilled_ >= stream::kMaxMessageBytes) return Fail("message too large");
  return Ok();
}

// The rest of a spilled message, then its length in the gap in front of it. The message only
// grew since the gap was made, so its length may need more bytes: the message then moves up.
Result<void> StreamWriter::endSpilledMessage() {
  const uint64_t length = spilled_ + message_.size();
  const uint64_t lengthAt = lengthAt_;
  const size_t gapBytes = lengthBytes_;
  lengthBytes_ = 0;
  spilled_ = 0;
  if (length >= stream::kMaxMessageBytes) return Fail("message too large");
  if (auto done = sink_->Append(message_); !done) return done;
  message_.clear();
  std::vector<uint8_t> prefix;
  appendUint(prefix, length);
  if (prefix.size() > gapBytes) {
    if (auto done = moveTail(*sink_, lengthAt + gapBytes, prefix.size() - gapBytes); !done) return done;
  }
  return sink_->WriteAt(lengthAt, prefix);
}

void StreamWriter::PutUint(uint64_t value) { appendUint(message_, value); }

void StreamWriter::PutInt(int64_t value) {
  const auto bits = static_cast<uint64_t>(value);
  PutUint(value < 0 ? (~bits << 1) | 1 : bits << 1);
}

void StreamWriter::PutFloat(double value) {
  PutUint(std::byteswap(std::bit_cast<uint64_t>(value)));
}

void StreamWriter::PutBytes(std::string_view bytes) {
  PutUint(bytes.size());
  message_.insert(message_.end(), bytes.begin(), bytes.end());
}

void StreamWriter::PutRaw(std::span<const uint8_t> bytes) {
  message_.insert(message_.end(), bytes.begin(), bytes.end());
}

}  // namespace mirolt::api
