#include "model/api/stream_reader.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "model/api/record_schema.h"
#include "model/api/value_stream.h"

namespace mirolt::api {
namespace {

using namespace stream;

// Decoding stops at the first fault; unwinding to Decode() keeps every step free of checks on
// its callees' results.
struct DecodeFailure {
  std::string text;
};

[[noreturn]] void fail(std::string text) { throw DecodeFailure{std::move(text)}; }

// Lists grow from a block of this many elements instead of trusting the announced count.
constexpr size_t kFirstListBlock = 1024;

// What one decoded record costs beyond its own size: the shared pointer's control block, the
// allocator's bookkeeping and its slot in a list that may have doubled.
constexpr uint64_t kRecordOverheadBytes = 64;

// Keeps what decoding allocates within the ceiling set by the stream's size (see
// kDecodedBytesPerStreamByte): many tiny elements that would each become a full record cannot
// make a small file take a lot of memory.
class Budget {
 public:
  explicit Budget(uint64_t streamBytes)
      : left_(streamBytes > (UINT64_MAX - kDecodedBytesAllowance) / kDecodedBytesPerStreamByte
                  ? UINT64_MAX
                  : streamBytes * kDecodedBytesPerStreamByte + kDecodedBytesAllowance) {}

  // `what` names the things paid for, in the plural: "albums", "tracks".
  void Spend(uint64_t bytes, std::string_view what) {
    if (bytes > left_) fail("the file claims more " + std::string(what) + " than it can hold");
    left_ -= bytes;
  }

 private:
  uint64_t left_;
};

// The part of the stream the decoder is looking at. Bytes that lie in memory already are used
// where they are; any other source is read forward through one buffer of a fixed size, and a
// text longer than that buffer is read straight into its own memory. Positions count from the
// start of the stream.
class Window {
 public:
  Window(const core::ByteSource& source, uint64_t begin, uint64_t end, size_t bufferBytes)
      : source_(source), begin_(begin), size_(end - begin) {
    if (const auto memory = source.InMemory(); !memory.empty()) {
      data_ = memory.data() + begin;
      stop_ = size_;
    } else {
      buffer_.resize(static_cast<size_t>(std::min<uint64_t>(bufferBytes, size_)));
    }
  }

  // At least n bytes from pos; n is at most the buffer's size and pos + n within the stream.
  const uint8_t* At(uint64_t pos, size_t n) {
    if (pos < start_ || pos + n > stop_) refill(pos);
    return data_ + (pos - start_);
  }

  // Whether the n bytes from pos can be had without reading.
  bool Holds(uint64_t pos, uint64_t n) const { return pos >= start_ && pos + n <= stop_; }

  void CopyTo(uint64_t pos, uint64_t n, char* out) {
    while (n > 0) {
      if (pos >= start_ && pos < stop_) {
        const auto here = static_cast<size_t>(std::min(n, stop_ - pos));
        std::memcpy(out, data_ + (pos - start_), here);
        out += here, pos += here, n -= here;
      } else if (n >= buffer_.size()) {
        read(pos, reinterpret_cast<uint8_t*>(out), static_cast<size_t>(n));
        return;
      } else {
        refill(pos);
      }
    }
  }

 private:
  void refill(uint64_t pos) {
    const auto length = static_cast<size_t>(std::min<uint64_t>(buffer_.size(), size_ - pos));
    read(pos, buffer_.data(), length);
    data_ = buffer_.data();
    start_ = pos;
    stop_ = pos + length;
  }

  void read(uint64_t pos, uint8_t* into, size_t n) {
    if (auto done = source_.ReadAt(begin_ + pos, std::span(into, n)); !done) fail(done.error().text);
  }

  const core::ByteSource& source_;
  const uint64_t begin_;
  const uint64_t size_;
  std::vector<uint8_t> buffer_;
  const uint8_t* data_ = nullptr;
  uint64_t start_ = 0;  // the stream positions that data_ holds
  uint64_t stop_ = 0;
};

// Reads primitives from the bytes of one message and never past them.
class Cursor {
 public:
  Cursor(Window& window, uint64_t begin, uint64_t end) : window_(&window), pos_(begin), end_(end) {}

  bool AtEnd() const { return pos_ == end_; }
  uint64_t Position() const { return pos_; }
  uint64_t Remaining() const { return end_ - pos_; }

  // Most integers are one byte (field deltas, small counts and lengths): those are read right
  // here, the rest by the general path.
  [[gnu::always_inline]] uint64_t Uint() {
    if (pos_ < end_ && window_->Holds(pos_, 1)) {
      const uint8_t first = *window_->At(pos_, 0);
      if (first < 0x80) {
        ++pos_;
        return first;
      }
    }
    return anyUint();
  }

  int64_t Int() {
    const uint64_t bits = Uint();
    return (bits & 1) ? static_cast<int64_t>(~(bits >> 1)) : static_cast<int64_t>(bits >> 1);
  }

  // The count-prefixed bytes of a text or byte sequence, copied into `text`.
  void Text(std::string& text) {
    const uint64_t count = byteCount();
    if (window_->Holds(pos_, count)) {
      text.assign(reinterpret_cast<const char*>(window_->At(pos_, 0)), static_cast<size_t>(count));
    } else {
      text.resize(static_cast<size_t>(count));
      window_->CopyTo(pos_, count, text.data());
    }
    pos_ += count;
  }

  // Steps over a text or byte sequence without reading it; returns its length.
  uint64_t SkipBytes() {
    const uint64_t count = byteCount();
    pos_ += count;
    return count;
  }

  // A count of items that each take at least minBytes bytes.
  uint64_t Count(uint64_t minBytes) {
    const uint64_t count = Uint();
    if (count > Remaining() / minBytes) fail("element count exceeds the message");
    return count;
  }

  Cursor Split(uint64_t length) {
    if (length > Remaining()) fail("unexpected end of input");
    Cursor part(*window_, pos_, pos_ + length);
    pos_ += length;
    return part;
  }

 private:
  [[gnu::noinline]] uint64_t anyUint() {
    if (pos_ == end_) fail("unexpected end of message");
    const uint8_t* p = window_->At(pos_, static_cast<size_t>(std::min<uint64_t>(9, Remaining())));
    const uint8_t first = *p++;
    ++pos_;
    if (first < 0x80) return first;
    const unsigned length = 256u - first;
    if (length > 8) fail("invalid unsigned integer");
    if (length > Remaining()) fail("unexpected end of message");
    uint64_t value = 0;
    for (unsigned i = 0; i < length; ++i) value = (value << 8) | p[i];
    pos_ += length;
    return value;
  }

  uint64_t byteCount() {
    const uint64_t count = Uint();
    if (count > Remaining()) fail("byte count exceeds the message");
    return count;
  }

  Window* window_;
  uint64_t pos_;
  uint64_t end_;
};

struct TypeDef {
  DefinitionKind kind = DefinitionKind::Record;
  int64_t key = 0;
  int64_t element = 0;
  int64_t length = 0;
  std::vector<FieldEntry> fields;
};

// Type ids are 32-bit quantities in the format.
int64_t readTypeId(Cursor& in) {
  const int64_t id = in.Int();
  if (id < std::numeric_limits<int32_t>::min() || id > std::numeric_limits<int32_t>::max()) {
    fail("type id out of range");
  }
  return id;
}

// Walks the fields of a record whose field numbers run up to lastField, calling onField for
// each. An outermost record may also end with its message.
template <typename OnField>
void readFields(Cursor& in, int64_t lastField, bool outermost, OnField onField) {
  int64_t field = -1;
  while (!(outermost && in.AtEnd())) {
    const uint64_t delta = in.Uint();
    if (delta == 0) return;
    if (delta > static_cast<uint64_t>(lastField - field)) fail("field number out of range");
    field += static_cast<int64_t>(delta);
    onField(field);
  }
}

void readHeader(Cursor& in) {
  readFields(in, 1, false, [&](int64_t field) {
    if (field == 0) in.SkipBytes();
    else readTypeId(in);
  });
}

constexpr std::string_view kDefinitions = "type definitions";

// The definition record: exactly one of its fields says which kind it defines.
TypeDef readDefinition(Cursor& in, Budget& budget) {
  TypeDef def;
  bool present = false;
  readFields(in, 6, true, [&](int64_t kindField) {
    if (present) fail("type definition of more than one kind");
    present = true;
    def.kind = static_cast<DefinitionKind>(kindField);
    switch (def.kind) {
      case DefinitionKind::Array:
        readFields(in, 2, false, [&](int64_t field) {
          if (field == 0) readHeader(in);
          else if (field == 1) def.element = readTypeId(in);
          else def.length = in.Int();
        });
        break;
      case DefinitionKind::List:
        readFields(in, 1, false, [&](int64_t field) {
          if (field == 0) readHeader(in);
          else def.element = readTypeId(in);
        });
        break;
      case DefinitionKind::Map:
        readFields(in, 2, false, [&](int64_t field) {
          if (field == 0) readHeader(in);
          else if (field == 1) def.key = readTypeId(in);
          else def.element = readTypeId(in);
        });
        break;
      case DefinitionKind::Record:
        readFields(in, 1, false, [&](int64_t field) {
          if (field == 0) {
            readHeader(in);
            return;
          }
          const uint64_t count = in.Count(1);
          budget.Spend(count * sizeof(FieldEntry), kDefinitions);
          def.fields.clear();
          def.fields.reserve(std::min<uint64_t>(count, kFirstListBlock));
          for (uint64_t i = 0; i < count; ++i) {
            FieldEntry& entry = def.fields.emplace_back();
            readFields(in, 1, false, [&](int64_t entryField) {
              if (entryField == 0) {
                in.Text(entry.name);
                budget.Spend(entry.name.size(), kDefinitions);
              } else {
                entry.type = readTypeId(in);
              }
            });
          }
        });
        break;
      case DefinitionKind::SelfEncoded:
      case DefinitionKind::BinaryEncoded:
      case DefinitionKind::TextEncoded:
        readFields(in, 0, false, [&](int64_t) { readHeader(in); });
        break;
    }
  });
  if (!present) fail("empty type definition");
  return def;
}

// How one field of an incoming record definition is read: into a target field, or skipped.
struct Plan;
struct FieldOp {
  const FieldSchema* target = nullptr;
  int64_t wireType = 0;
  const Plan* nested = nullptr;
};

struct Plan {
  std::vector<FieldOp> ops;
};

class Decoder {
 public:
  // With leaveTextsFrom, texts that may stay in the source are skipped and located at that
  // offset of the stream in the source.
  Decoder(Window& window, uint64_t streamBytes, std::optional<uint64_t> leaveTextsFrom)
      : in_(window, 0, streamBytes), budget_(streamBytes), leaveTextsFrom_(leaveTextsFrom) {}

  void Decode(const RecordSchema& schema, void* target) {
    bool defined = false;
    for (;;) {
      if (in_.AtEnd()) fail(defined ? "unexpected end of input" : "end of input");
      const uint64_t length = in_.Uint();
      if (length >= kMaxMessageBytes) fail("message too large");
      if (length == 0) fail("empty message");
      Cursor message = in_.Split(length);
      const int64_t id = readTypeId(message);
      if (id < 0) {
        define(-id, readDefinition(message, budget_));
        if (!message.AtEnd()) fail("extra bytes after type definition");
        defined = true;
        continue;
      }
      if (id == 0) fail("invalid type id 0");
      const Plan& plan = planFor(id, schema, 0);
      const TypeDef& top = definition(id);
      if (!top.fields.empty() && !schema.fields.empty() &&
          std::none_of(plan.ops.begin(), plan.ops.end(), [](const FieldOp& op) { return op.target; })) {
        fail("no fields in common with " + std::string(schema.name));
      }
      readRecord(message, plan, target, true);
      return;
    }
  }

 private:
  void define(int64_t id, TypeDef def) {
    budget_.Spend(sizeof(TypeDef) + kRecordOverheadBytes, kDefinitions);
    if (id < kFirstUserTypeId) fail("type id " + std::to_string(id) + " cannot be defined");
    if (!types_.emplace(id, std::move(def)).second) {
      fail("type id " + std::to_string(id) + " defined twice");
    }
  }

  const TypeDef& definition(int64_t id) const {
    auto found = types_.find(id);
    if (found == types_.end()) fail("type id " + std::to_string(id) + " is not defined");
    return found->second;
  }

  bool isRecord(int64_t id) const {
    return id >= kFirstUserTypeId && definition(id).kind == DefinitionKind::Record;
  }

  // Matches the incoming definition's entries to the target's fields by name. Plans are kept
  // per (definition, target), so a type used twice is planned once.
  const Plan& planFor(int64_t wireId, const RecordSchema& schema, int depth) {
    if (depth > kMaxNesting) fail("type definitions nested too deeply");
    auto& slot = plans_[{wireId, &schema}];
    if (slot) return *slot;
    if (!isRecord(wireId)) fail("type id " + std::to_string(wireId) + " is not a record");
    // The plan is registered before its fields are planned, so a type that refers back to
    // itself finds it.
    const auto& entries = definition(wireId).fields;
    budget_.Spend(sizeof(Plan) + entries.size() * sizeof(FieldOp) + 2 * kRecordOverheadBytes, kDefinitions);
    slot = std::make_unique<Plan>();
    Plan& plan = *slot;
    for (const FieldEntry& entry : entries) {
      if (entry.name.empty()) fail("field with an empty name in a definition");
      FieldOp op{nullptr, entry.type, nullptr};
      auto match = std::find_if(schema.fields.begin(), schema.fields.end(),
                                [&](const FieldSchema& field) { return field.name == entry.name; });
      if (match == schema.fields.end()) {
        checkSkippable(entry.type, depth + 1);
      } else {
        op.target = &*match;
        op.nested = planField(*match, entry.type, depth);
      }
      plan.ops.push_back(op);
    }
    return plan;
  }

  const Plan* planField(const FieldSchema& field, int64_t type, int depth) {
    auto incompatible = [&] { fail("incompatible type for field " + std::string(field.name)); };
    switch (field.kind) {
      case FieldKind::Bool:
        if (type != kBoolId) incompatible();
        return nullptr;
      case FieldKind::Int64:
      case FieldKind::Int8:
        if (type != kIntId) incompatible();
        return nullptr;
      case FieldKind::Float32:
        if (type != kFloatId) incompatible();
        return nullptr;
      case FieldKind::Text:
        if (type != kTextId) incompatible();
        return nullptr;
      case FieldKind::RecordRef:
        if (type < kFirstUserTypeId) incompatible();
        if (!isRecord(type)) incompatible();
        return &planFor(type, *field.element, depth + 1);
      case FieldKind::RecordList: {
        if (type < kFirstUserTypeId) incompatible();
        const TypeDef& list = definition(type);
        if (list.kind != DefinitionKind::List || list.element < kFirstUserTypeId ||
            !isRecord(list.element)) {
          incompatible();
        }
        return &planFor(list.element, *field.element, depth + 1);
      }
    }
    return nullptr;
  }

  // A field the target does not have must still be fully defined, so skipping it cannot fail on
  // a missing definition halfway through the value.
  void checkSkippable(int64_t type, int depth) {
    if (depth > kMaxNesting) fail("type definitions nested too deeply");
    if (type >= kBoolId && type <= kDynamicId) return;
    if (type < kFirstUserTypeId) fail("type id " + std::to_string(type) + " is not defined");
    if (!checked_.insert(type).second) return;
    const TypeDef& def = definition(type);
    switch (def.kind) {
      case DefinitionKind::Map:
        checkSkippable(def.key, depth + 1);
        [[fallthrough]];
      case DefinitionKind::Array:
      case DefinitionKind::List:
        checkSkippable(def.element, depth + 1);
        break;
      case DefinitionKind::Record:
        for (const FieldEntry& entry : def.fields) checkSkippable(entry.type, depth + 1);
        break;
      default:
        break;
    }
  }

  void readRecord(Cursor& in, const Plan& plan, void* record, bool outermost) {
    readFields(in, static_cast<int64_t>(plan.ops.size()) - 1, outermost, [&](int64_t index) {
      const FieldOp& op = plan.ops[static_cast<size_t>(index)];
      if (op.target) readField(in, op, record);
      else skip(in, op.wireType, 1);
    });
  }

  void readField(Cursor& in, const FieldOp& op, void* record) {
    const FieldSchema& field = *op.target;
    void* member = field.member(record);
    switch (field.kind) {
      case FieldKind::Bool:
        *static_cast<bool*>(member) = in.Uint() != 0;
        break;
      case FieldKind::Int64:
        *static_cast<int64_t*>(member) = in.Int();
        break;
      case FieldKind::Int8: {
        const int64_t value = in.Int();
        if (value < INT8_MIN || value > INT8_MAX) outOfRange(field);
        *static_cast<int8_t*>(member) = static_cast<int8_t>(value);
        break;
      }
      case FieldKind::Float32: {
        const double value = std::bit_cast<double>(std::byteswap(in.Uint()));
        if (std::abs(value) > FLT_MAX && std::abs(value) <= DBL_MAX) outOfRange(field);
        *static_cast<float*>(member) = static_cast<float>(value);
        break;
      }
      case FieldKind::Text: {
        if (leaveTextsFrom_ && field.inFile != nullptr) {
          const uint64_t length = in.SkipBytes();
          *static_cast<FileRange*>(field.inFile(record)) = {*leaveTextsFrom_ + in.Position() - length, length};
          break;
        }
        auto& text = *static_cast<std::string*>(member);
        in.Text(text);
        budget_.Spend(text.size(), "text");
        break;
      }
      case FieldKind::RecordRef:
        budget_.Spend(recordCost(*field.element), field.element->plural);
        readRecord(in, *op.nested, field.element->newInReference(member), false);
        break;
      case FieldKind::RecordList: {
        // Every element takes at least its closing byte; the whole list is paid for before any
        // of it is made.
        const uint64_t count = in.Count(1);
        budget_.Spend(count * recordCost(*field.element), field.element->plural);
        field.element->resetList(member, std::min<uint64_t>(count, kFirstListBlock));
        for (uint64_t i = 0; i < count; ++i) {
          readRecord(in, *op.nested, field.element->appendToList(member), false);
        }
        break;
      }
    }
  }

  static uint64_t recordCost(const RecordSchema& schema) { return schema.recordBytes + kRecordOverheadBytes; }

  [[noreturn]] static void outOfRange(const FieldSchema& field) {
    fail("value out of range for field " + std::string(field.name));
  }

  void skip(Cursor& in, int64_t type, int depth) {
    if (depth > kMaxNesting) fail("values nested too deeply");
    switch (type) {
      case kBoolId:
      case kIntId:
      case kUintId:
      case kFloatId:
        in.Uint();
        return;
      case kComplexId:
        in.Uint();
        in.Uint();
        return;
      case kBytesId:
      case kTextId:
        in.SkipBytes();
        return;
      case kDynamicId:
        skipDynamic(in);
        return;
      default:
        break;
    }
    const TypeDef& def = definition(type);
    switch (def.kind) {
      case DefinitionKind::Array: {
        const uint64_t count = in.Count(1);
        if (count != static_cast<uint64_t>(def.length)) fail("array length mismatch");
        for (uint64_t i = 0; i < count; ++i) skip(in, def.element, depth + 1);
        break;
      }
      case DefinitionKind::List: {
        const uint64_t count = in.Count(1);
        for (uint64_t i = 0; i < count; ++i) skip(in, def.element, depth + 1);
        break;
      }
      case DefinitionKind::Map: {
        const uint64_t count = in.Count(2);
        for (uint64_t i = 0; i < count; ++i) {
          skip(in, def.key, depth + 1);
          skip(in, def.element, depth + 1);
        }
        break;
      }
      case DefinitionKind::Record:
        readFields(in, static_cast<int64_t>(def.fields.size()) - 1, false, [&](int64_t index) {
          skip(in, def.fields[static_cast<size_t>(index)].type, depth + 1);
        });
        break;
      case DefinitionKind::SelfEncoded:
      case DefinitionKind::BinaryEncoded:
      case DefinitionKind::TextEncoded:
        in.SkipBytes();
        break;
    }
  }

  // A dynamically typed value: the concrete type's name (empty for none), any definitions it
  // brings along, its type id, then the value as a counted byte sequence, which is what lets a
  // reader step over it without knowing the type.
  void skipDynamic(Cursor& in) {
    if (in.SkipBytes() == 0) return;
    for (;;) {
      const int64_t id = readTypeId(in);
      if (id >= 0) break;
      define(-id, readDefinition(in, budget_));
      if (!in.AtEnd()) in.Uint();  // the count of the message that follows
    }
    in.SkipBytes();
  }

  Cursor in_;
  Budget budget_;
  std::optional<uint64_t> leaveTextsFrom_;
  std::unordered_map<int64_t, TypeDef> types_;
  std::map<std::pair<int64_t, const RecordSchema*>, std::unique_ptr<Plan>> plans_;
  std::unordered_set<int64_t> checked_;
};

}  // namespace

StreamReader::StreamReader(const core::ByteSource& source, uint64_t begin, uint64_t end, size_t bufferBytes,
                           Texts texts)
    : memory_({}),
      source_(source),
      begin_(begin),
      end_(end),
      bufferBytes_(std::max(bufferBytes, kSmallestBufferBytes)),
      texts_(texts) {}

StreamReader::StreamReader(std::span<const uint8_t> stream)
    : memory_(stream), source_(memory_), begin_(0), end_(stream.size()), bufferBytes_(kDefaultBufferBytes) {}

Result<void> StreamReader::Decode(AlbumList& target) {
  try {
    Window window(source_, begin_, end_, bufferBytes_);
    const std::optional<uint64_t> leaveTextsFrom =
        texts_ == Texts::LeaveInFile ? std::optional<uint64_t>(begin_) : std::nullopt;
    Decoder(window, end_ - begin_, leaveTextsFrom).Decode(AlbumListSchema(), &target);
    return Ok();
  } catch (const DecodeFailure& failure) {
    return Fail(failure.text);
  }
}

}  // namespace mirolt::api
