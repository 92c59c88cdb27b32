/*
 * Decodes one AlbumList from a value stream, a run of length-prefixed messages. Messages with a
 * negative type id add to the decoder's table of definitions; the first with a positive id holds
 * the value. Before that value is read, its definition is matched by name against the target
 * schema, giving plans that say for each incoming field whether to store or skip it. The value is
 * then read by those plans through bounds-checked cursors. A fault found on the way throws
 * DecodeFailure, which StreamReader::Decode turns into an error result.
 */
#include "model/api/stream-reader.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "model/api/record-schema.h"
#include "model/api/value-stream.h"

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

// Tells the caller's progress listener when reading has passed the next mark.
class ProgressMarks {
 public:
  ProgressMarks(const uint8_t* base, const ReadProgress& progress)
      : base_(base), next_(progress.every), progress_(progress) {}

  // Reports at most once however many marks were passed, and counts the next one from here: with
  // `every` at 100, a jump to 250 reports 250 and the next report comes at 350 or later.
  void Passed(const uint8_t* p) {
    const auto offset = static_cast<size_t>(p - base_);
    if (offset < next_) return;
    progress_.reached(offset);
    next_ = offset + progress_.every;
  }

 private:
  const uint8_t* base_;
  size_t next_;
  const ReadProgress& progress_;
};

// Reads primitives from the bytes of one message and never past them.
class Cursor {
 public:
  Cursor(const uint8_t* begin, const uint8_t* end, ProgressMarks* marks = nullptr)
      : p_(begin), end_(end), marks_(marks) {}

  bool AtEnd() const { return p_ == end_; }
  size_t Remaining() const { return static_cast<size_t>(end_ - p_); }

  // Values below 128 are one byte. Otherwise the first byte is the negated count of big-endian
  // bytes that follow: FE 01 2C gives length 256 - 254 = 2 and value 1 * 256 + 44 = 300. First
  // bytes 80 to F7 would mean more than eight bytes and are refused.
  uint64_t Uint() {
    if (p_ == end_) fail("unexpected end of message");
    const uint8_t first = *p_++;
    if (first < 0x80) return first;
    const unsigned length = 256u - first;
    if (length > 8) fail("invalid unsigned integer");
    if (length > Remaining()) fail("unexpected end of message");
    uint64_t value = 0;
    for (unsigned i = 0; i < length; ++i) value = (value << 8) | p_[i];
    p_ += length;
    return value;
  }

  // The lowest bit is the sign and the rest the magnitude, complemented for negatives: 6 gives 3,
  // 5 gives ~2 = -3. The smallest int64_t has a code too, with all 64 bits set.
  int64_t Int() {
    const uint64_t bits = Uint();
    return (bits & 1) ? static_cast<int64_t>(~(bits >> 1)) : static_cast<int64_t>(bits >> 1);
  }

  // The count-prefixed bytes of a text or byte sequence, left in place.
  std::string_view Bytes() {
    const uint64_t count = Uint();
    // Compared before the pointer moves, so a huge count cannot carry p_ past the end. The view
    // points into the input and is valid only as long as that is.
    if (count > Remaining()) fail("byte count exceeds the message");
    std::string_view bytes(reinterpret_cast<const char*>(p_), count);
    p_ += count;
    // Long byte sequences (cover art) are where the bulk of a file lies, so this is where
    // progress is worth reporting.
    if (marks_ != nullptr) marks_->Passed(p_);
    return bytes;
  }

  // A count of items that each take at least minBytes bytes.
  uint64_t Count(uint64_t minBytes) {
    const uint64_t count = Uint();
    // Dividing avoids the overflow that `count * minBytes` could have. With 10 bytes left and 2
    // per item, 5 passes and 6 fails.
    if (count > Remaining() / minBytes) fail("element count exceeds the message");
    return count;
  }

  Cursor Split(uint64_t length) {
    if (length > Remaining()) fail("unexpected end of input");
    // The part cannot read beyond its own length, while this cursor moves past the whole of it,
    // however much of the part gets read.
    Cursor part(p_, p_ + length, marks_);
    p_ += length;
    return part;
  }

 private:
  const uint8_t* p_;
  const uint8_t* end_;
  ProgressMarks* marks_;
};

// What a definition message said about one type. `kind` decides which members count: `key` for
// maps, `length` for arrays, `fields` for records, `element` for arrays, lists and maps. Numbers
// the message left out stay at zero.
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
  // The range also lets Decoder negate an id without overflow.
  if (id < std::numeric_limits<int32_t>::min() || id > std::numeric_limits<int32_t>::max()) {
    fail("type id out of range");
  }
  return id;
}

// Walks the fields of a record whose field numbers run up to lastField, calling onField for
// each. An outermost record may also end with its message.
template <typename OnField>
void readFields(Cursor& in, int64_t lastField, bool outermost, OnField onField) {
  // Field numbers arrive as steps from the previous one, starting at -1: steps 1, 2, 0 mean field
  // 0, field 2, end. Fields therefore come in rising order without repeats, and onField is not
  // called for those left out.
  int64_t field = -1;
  while (!(outermost && in.AtEnd())) {
    const uint64_t delta = in.Uint();
    if (delta == 0) return;
    // The difference is not negative here, so the cast keeps its value. For a record without
    // fields both numbers are -1 and only the closing 0 is accepted.
    if (delta > static_cast<uint64_t>(lastField - field)) fail("field number out of range");
    field += static_cast<int64_t>(delta);
    onField(field);
  }
}

// Reads past the text and type id in a definition's header; Decoder registers the type under the
// id of the message instead.
void readHeader(Cursor& in) {
  readFields(in, 1, false, [&](int64_t field) {
    if (field == 0) in.Bytes();
    else readTypeId(in);
  });
}

// The definition record: exactly one of its fields says which kind it defines.
TypeDef readDefinition(Cursor& in) {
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
          def.fields.clear();
          def.fields.reserve(std::min<uint64_t>(count, kFirstListBlock));
          for (uint64_t i = 0; i < count; ++i) {
            FieldEntry& entry = def.fields.emplace_back();
            readFields(in, 1, false, [&](int64_t entryField) {
              if (entryField == 0) entry.name = in.Bytes();
              else entry.type = readTypeId(in);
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
// A null `target` means skip, by `wireType`. `nested` is set only for targets that are records or
// record lists; Decoder::plans_ owns the plan.
struct FieldOp {
  const FieldSchema* target = nullptr;
  int64_t wireType = 0;
  const Plan* nested = nullptr;
};

// ops[i] belongs to incoming field i, so skipped fields need an entry too.
struct Plan {
  std::vector<FieldOp> ops;
};

// Holds what one decoding run learns: the definitions, the plans made from them and the types
// already checked for skipping. Plans point to each other, so none is removed during a run.
class Decoder {
 public:
  Decoder(std::span<const uint8_t> stream, ProgressMarks* marks)
      : in_(stream.data(), stream.data() + stream.size(), marks) {}

  void Decode(const RecordSchema& schema, void* target) {
    bool defined = false;
    for (;;) {
      if (in_.AtEnd()) fail(defined ? "unexpected end of input" : "end of input");
      const uint64_t length = in_.Uint();
      if (length >= kMaxMessageBytes) fail("message too large");
      if (length == 0) fail("empty message");
      Cursor message = in_.Split(length);
      // The sign tells messages apart: -n defines type n, while n introduces a value of that type.
      const int64_t id = readTypeId(message);
      if (id < 0) {
        define(-id, readDefinition(message));
        if (!message.AtEnd()) fail("extra bytes after type definition");
        defined = true;
        continue;
      }
      if (id == 0) fail("invalid type id 0");
      // Planning finishes before the first field is stored, so an incompatible type leaves the
      // target untouched.
      const Plan& plan = planFor(id, schema, 0);
      const TypeDef& top = definition(id);
      // Without this, a stream of some unrelated record would decode into an unchanged target and
      // count as success. A side that declares no fields is exempt.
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
    if (id < kFirstUserTypeId) fail("type id " + std::to_string(id) + " cannot be defined");
    // emplace leaves an existing entry alone, so a repeated id is refused rather than replacing a
    // definition that plans may already be made from.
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
    // Planning nested fields adds to plans_, but std::map insertions do not move existing entries,
    // so `slot` stays valid.
    auto& slot = plans_[{wireId, &schema}];
    if (slot) return *slot;
    if (!isRecord(wireId)) fail("type id " + std::to_string(wireId) + " is not a record");
    // The plan is registered before its fields are planned, so a type that refers back to
    // itself finds it.
    slot = std::make_unique<Plan>();
    Plan& plan = *slot;
    for (const FieldEntry& entry : definition(wireId).fields) {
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

  // Checks one matched field and returns the plan for its records, or null for plain kinds. Int64
  // and Int8 share one wire type, so the narrower range is checked per value in readField.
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
    // Inserted before descending, so a type that contains itself ends here and a shared type is
    // walked once.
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

  // A field missing from the stream is not touched: it keeps the value the record had, which for
  // records made here is that of a new one.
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
        // The bits of a double travel byte-reversed, which moves trailing zero bytes to the front
        // and shortens the integer: 1.0 is sent as FE F0 3F, read as 0xF03F and swapped to
        // 0x3FF0000000000000.
        const double value = std::bit_cast<double>(std::byteswap(in.Uint()));
        // Infinity passes because it exceeds DBL_MAX, NaN because comparisons with it are false;
        // only finite doubles too large for float are refused.
        if (std::abs(value) > FLT_MAX && std::abs(value) <= DBL_MAX) outOfRange(field);
        *static_cast<float*>(member) = static_cast<float>(value);
        break;
      }
      case FieldKind::Text:
        static_cast<std::string*>(member)->assign(in.Bytes());
        break;
      case FieldKind::RecordRef:
        readRecord(in, *op.nested, field.element->newInReference(member), false);
        break;
      case FieldKind::RecordList: {
        // Every element takes at least its closing byte.
        const uint64_t count = in.Count(1);
        // Old elements are dropped. A count of 5000 reserves 1024, and the list grows from there
        // as elements are really read.
        field.element->resetList(member, std::min<uint64_t>(count, kFirstListBlock));
        for (uint64_t i = 0; i < count; ++i) {
          readRecord(in, *op.nested, field.element->appendToList(member), false);
        }
        break;
      }
    }
  }

  [[noreturn]] static void outOfRange(const FieldSchema& field) {
    fail("value out of range for field " + std::string(field.name));
  }

  // Must consume exactly the bytes of one value, since the next field starts right after it. The
  // depth limit bounds recursion that the data controls, as with a list type whose elements are
  // that same list.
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
        in.Bytes();
        return;
      case kDynamicId:
        skipDynamic(in);
        return;
      default:
        break;
    }
    // skipDynamic may add definitions while `def` is in use; unordered_map keeps references to its
    // elements valid across a rehash.
    const TypeDef& def = definition(type);
    switch (def.kind) {
      case DefinitionKind::Array: {
        const uint64_t count = in.Count(1);
        // A negative length becomes a number far above what Count lets through, so it fails here
        // too.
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
        // A key and an element take at least one byte each.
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
        in.Bytes();
        break;
    }
  }

  // A dynamically typed value: the concrete type's name (empty for none), any definitions it
  // brings along, its type id, then the value as a counted byte sequence, which is what lets a
  // reader step over it without knowing the type.
  void skipDynamic(Cursor& in) {
    if (in.Bytes().empty()) return;
    for (;;) {
      const int64_t id = readTypeId(in);
      if (id >= 0) break;
      // Definitions met here join the stream's table, so later values can use them and a repeated
      // id fails.
      define(-id, readDefinition(in));
      if (!in.AtEnd()) in.Uint();  // the count of the message that follows
    }
    in.Bytes();
  }

  Cursor in_;
  std::unordered_map<int64_t, TypeDef> types_;
  // Plans sit behind unique_ptr so that the raw FieldOp::nested pointers have a fixed address to
  // point at.
  std::map<std::pair<int64_t, const RecordSchema*>, std::unique_ptr<Plan>> plans_;
  std::unordered_set<int64_t> checked_;
};

}  // namespace

// Catches DecodeFailure only; other exceptions, such as std::bad_alloc, go on to the caller. After
// a failure `target` may hold the fields read so far.
Result<void> StreamReader::Decode(AlbumList& target) {
  try {
    std::optional<ProgressMarks> marks;
    // An `every` of 0 would make each byte sequence report, so it turns progress off.
    if (progress_.every > 0 && progress_.reached) marks.emplace(stream_.data(), progress_);
    Decoder(stream_, marks ? &*marks : nullptr).Decode(AlbumListSchema(), &target);
    return Ok();
  } catch (const DecodeFailure& failure) {
    return Fail(failure.text);
  }
}

}  // namespace mirolt::api
