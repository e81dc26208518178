/*
 * Turns a binary stream into a flat Document in one forward pass, then answers lookups by id on
 * the result. ParseInto empties the document and runs a Reader over it; Parse wraps this for a new
 * document. Run takes one top-level record after another, and ObjectRecord dispatches to the
 * record methods, which recurse through ValueRecord for inline objects. Finish builds the id
 * lookup that Find and Resolve use, so references may point forward and are not checked while
 * reading. The record methods return false on failure, and the first message recorded by Fail
 * reaches the caller.
 */
#include <algorithm>
#include <bit>
#include <cstring>

#include <fmt/format.h>

#include "data/Nrbf.h"

namespace nrbf {
namespace {

// Reads records into a Document. Every count read from the stream is checked against
// what is left of the input or the limits before anything is reserved for it.
class Reader {
public:
    Reader(std::string_view in, const Limits& limits, Document& document)
        : in_(in), limits_(limits), doc_(document) {
        // Every value and object takes at least one byte, so this never over-reserves much.
        size_t expected = std::min<size_t>(in.size() / 10, limits.maxValues);
        doc_.source = in;
        // Capacity only; the limits themselves are enforced in Reserve and Register. A stream of
        // 1000 bytes gets room for 100 values and 50 objects.
        doc_.values.reserve(expected);
        doc_.objects.reserve(expected / 2);
        doc_.index.reserve(expected / 2);
    }

    bool Run() {
        if (!Header()) return false;
        for (;;) {
            std::uint8_t type;
            if (pos_ >= in_.size()) return Fail("no message end");
            if (!U8(type)) return false;
            switch (static_cast<RecordType>(type)) {
                // Reading ends at the first message end, and bytes after it are not looked at.
                case RecordType::MessageEnd: return Finish();
                case RecordType::BinaryLibrary:
                    if (!Library()) return false;
                    break;
                default: {
                    // A top-level object is found later by its id, so the value handed back has no
                    // place to go.
                    Value ignored;
                    if (!ObjectRecord(static_cast<RecordType>(type), ignored)) return false;
                }
            }
        }
    }

    std::string error;

private:
    // --- Bytes ---

    bool Fail(std::string_view what) {
        // The first message wins, so a later one cannot hide the cause. The position is where
        // reading had got to, which can be just past the bad field: an unexpected record type in
        // byte 20 is reported at byte 21.
        if (error.empty()) error = fmt::format("{} at byte {}", what, pos_);
        return false;
    }

    bool Take(size_t count, std::string_view& out) {
        // pos_ never passes the end, so this subtraction cannot wrap, whereas pos_ + count could
        // overflow where size_t has 32 bits.
        if (in_.size() - pos_ < count) return Fail("unexpected end of data");
        out = in_.substr(pos_, count);
        pos_ += count;
        return true;
    }

    bool U8(std::uint8_t& out) {
        if (pos_ >= in_.size()) return Fail("unexpected end of data");
        out = static_cast<std::uint8_t>(in_[pos_++]);
        return true;
    }

    template <class T>
    bool Fixed(T& out) {
        std::string_view bytes;
        if (!Take(sizeof(T), bytes)) return false;
        std::memcpy(&out, bytes.data(), sizeof(T));  // the format is little-endian, as are our targets
        return true;
    }

    bool I32(std::int32_t& out) { return Fixed(out); }

    bool Count(std::int32_t& out, std::string_view what) {
        if (!I32(out)) return false;
        if (out < 0) return Fail(fmt::format("negative {}", what));
        return true;
    }

    // The length comes in groups of seven bits, lowest first, and the top bit of a byte says that
    // another follows. Bytes AC 02 give 0x2C + (2 << 7) = 44 + 256 = 300. The result is a view
    // into the input, not a copy.
    bool LengthPrefixed(std::string_view& out) {
        std::uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            std::uint8_t byte;
            if (!U8(byte)) return false;
            // The fifth byte may add only three bits, which keeps the length within 31 bits. The
            // same test refuses a continuation bit here, so the loop ends after five bytes at
            // most.
            if (shift == 28 && byte > 0x07) return Fail("string length out of range");
            length |= static_cast<std::uint32_t>(byte & 0x7f) << shift;
            if (!(byte & 0x80)) break;
        }
        return Take(length, out);
    }

    // --- Records ---

    bool Header() {
        std::uint8_t type;
        std::int32_t headerId, major, minor;
        if (!U8(type)) return false;
        if (type != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader)) return Fail("no stream header");
        if (!I32(doc_.rootId) || !I32(headerId) || !I32(major) || !I32(minor)) return false;
        if (major != 1 || minor != 0) return Fail(fmt::format("unsupported format version {}.{}", major, minor));
        return true;
    }

    bool Library() {
        std::int32_t id;
        std::string_view name;
        if (!I32(id) || !LengthPrefixed(name)) return false;
        // If an id is declared again, the later name replaces the earlier one.
        doc_.libraries[id] = name;
        return true;
    }

    bool Finish() {
        if (!IndexDensely()) {
            auto& index = doc_.index;
            std::sort(index.begin(), index.end());
            auto twice = std::adjacent_find(index.begin(), index.end(),
                                            [](const auto& a, const auto& b) { return a.first == b.first; });
            if (twice != index.end()) return Fail(fmt::format("object {} defined twice", twice->first));
        }
        // IndexDensely returns true even when it met a duplicate id, so this check is what turns
        // the recorded message into a failure.
        if (!error.empty()) return false;
        if (!doc_.Root()) return Fail(fmt::format("root object {} missing", doc_.rootId));
        return true;
    }

    // .NET numbers objects 1, 2, 3, ...: a table by id then beats sorting. Falls back to
    // the sorted index for sparse or negative ids.
    bool IndexDensely() {
        std::int64_t top = 0;
        for (const auto& [id, position] : doc_.index) {
            if (id < 0) return false;
            top = std::max<std::int64_t>(top, id);
        }
        // The table may hold unused slots, but only in proportion to the objects: with 10 objects
        // the highest id may be 10 * 4 + 64 = 104. Without this bound a single object with a huge
        // id would claim a huge table.
        if (top > static_cast<std::int64_t>(doc_.index.size()) * 4 + 64) return false;
        doc_.dense.assign(static_cast<size_t>(top) + 1, 0);
        for (const auto& [id, position] : doc_.index) {
            auto& slot = doc_.dense[static_cast<size_t>(id)];
            if (slot != 0) {
                Fail(fmt::format("object {} defined twice", id));
                return true;  // indexed as far as it goes; the failure is recorded
            }
            // Stored one higher than the position, so that 0 can mean an unused id. Ids 1, 2 and 3
            // read in that order give the table 0, 1, 2, 3.
            slot = position + 1;
        }
        // Find uses the dense table whenever it is not empty, so the pairs have served their
        // purpose.
        doc_.index.clear();
        return true;
    }

    // Called once an object's contents have been read, so inline objects come before their
    // container in `objects`. The count is checked here as well as in Reserve because strings take
    // up no slot in `values`.
    bool Register(Object object) {
        if (doc_.objects.size() >= limits_.maxValues) return Fail("too many objects");
        doc_.index.emplace_back(object.id, static_cast<std::uint32_t>(doc_.objects.size()));
        doc_.objects.push_back(object);
        return true;
    }

    // Claims a contiguous run of slots and returns where it starts. New slots hold the variant's
    // first alternative, which is null; RecordItems relies on that when it skips null runs.
    // Growing can move the vector, so callers keep the index and not a pointer.
    bool Reserve(std::uint64_t count, std::uint32_t& first) {
        if (doc_.values.size() + count > limits_.maxValues) return Fail("too many values");
        first = static_cast<std::uint32_t>(doc_.values.size());
        doc_.values.resize(doc_.values.size() + count);
        return true;
    }

    // An object record (class, string or array); `out` becomes the reference to it, or
    // the text itself for a string.
    bool ObjectRecord(RecordType type, Value& out) {
        // Inline records nest by recursion, so this bound keeps a deeply nested stream from
        // exhausting the call stack. The count is not restored on failure, which is harmless
        // because the whole parse then ends.
        if (++depth_ > limits_.maxDepth) return Fail("records nested too deeply");
        bool ok = ObjectRecordBody(type, out);
        --depth_;
        return ok;
    }

    bool ObjectRecordBody(RecordType type, Value& out) {
        switch (type) {
            case RecordType::ClassWithId: return ClassWithId(out);
            case RecordType::SystemClassWithMembers: return ClassRecord(false, false, out);
            case RecordType::ClassWithMembers: return ClassRecord(false, true, out);
            case RecordType::SystemClassWithMembersAndTypes: return ClassRecord(true, false, out);
            case RecordType::ClassWithMembersAndTypes: return ClassRecord(true, true, out);
            case RecordType::BinaryObjectString: return StringRecord(out);
            case RecordType::BinaryArray: return BinaryArray(out);
            case RecordType::ArraySinglePrimitive: return ArraySinglePrimitive(out);
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString: return ArraySingle(out);
            default: return Fail(fmt::format("unexpected record type {}", static_cast<int>(type)));
        }
    }

    bool StringRecord(Value& out) {
        Object object;
        object.kind = Object::Kind::String;
        std::string_view text;
        if (!I32(object.id) || !LengthPrefixed(text)) return false;
        // An offset rather than a pointer: Document::Text cuts the string out of `source` again.
        // It fits 32 bits because ParseInto refuses larger input.
        object.first = static_cast<std::uint32_t>(text.data() - in_.data());
        object.count = static_cast<std::uint32_t>(text.size());
        // The member that holds the string inline gets the text, while members that refer to it
        // elsewhere get a Reference. Users of the document have to handle both forms.
        out = text;
        return Register(object);
    }

    bool ClassRecord(bool withTypes, bool withLibrary, Value& out) {
        auto metadata = std::make_unique<ClassMetadata>();
        std::int32_t id, memberCount;
        if (!I32(id) || !LengthPrefixed(metadata->name) || !Count(memberCount, "member count")) return false;
        // Each member name needs at least its length byte, so a count above the remaining bytes
        // cannot be true. Checking first avoids a huge resize.
        if (static_cast<size_t>(memberCount) > in_.size() - pos_) return Fail("member count out of range");
        metadata->memberNames.resize(static_cast<size_t>(memberCount));
        for (auto& name : metadata->memberNames)
            if (!LengthPrefixed(name)) return false;
        if (withTypes && !MemberTypes(*metadata)) return false;
        if (withLibrary && !I32(metadata->libraryId)) return false;
        // The metadata is a heap object of its own, so this pointer stays valid when doc_.metadata
        // grows or the document is moved.
        const ClassMetadata* shared = metadata.get();
        doc_.metadata.push_back(std::move(metadata));
        // Entered before the members are read, because an inline member may already be a
        // ClassWithId record naming this class, as in a chain of nodes of one type.
        metadataById_[id] = shared;
        return Members(id, *shared, out);
    }

    bool ClassWithId(Value& out) {
        std::int32_t id, metadataId;
        if (!I32(id) || !I32(metadataId)) return false;
        // The null test is needed as well: lastMetadataId_ starts at 0, and a stream may name id 0
        // before anything has been looked up.
        if (metadataId != lastMetadataId_ || !lastMetadata_) {  // list items mostly share one
            auto found = metadataById_.find(metadataId);
            if (found == metadataById_.end()) return Fail(fmt::format("unknown class metadata {}", metadataId));
            lastMetadataId_ = metadataId;
            lastMetadata_ = found->second;
        }
        return Members(id, *lastMetadata_, out);
    }

    bool MemberTypes(ClassMetadata& metadata) {
        auto count = metadata.memberNames.size();
        metadata.memberTypes.resize(count);
        // The stream lists the type codes of all members first and their extra details afterwards,
        // hence two loops over the same list.
        for (auto& type : metadata.memberTypes) {
            std::uint8_t code;
            if (!U8(code)) return false;
            if (code > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) return Fail("unknown member type");
            type.binaryType = static_cast<BinaryType>(code);
        }
        for (auto& type : metadata.memberTypes)
            if (!AdditionalInfo(type)) return false;
        return true;
    }

    bool AdditionalInfo(MemberType& type) {
        switch (type.binaryType) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray: {
                std::uint8_t code;
                if (!U8(code)) return false;
                if (!KnownPrimitive(code)) return Fail("unknown primitive type");
                type.primitive = static_cast<PrimitiveType>(code);
                return true;
            }
            case BinaryType::SystemClass: return LengthPrefixed(type.className);
            case BinaryType::Class: return LengthPrefixed(type.className) && I32(type.libraryId);
            // Strings, plain objects and arrays of either carry no further detail, so no bytes are
            // consumed.
            default: return true;
        }
    }

    static bool KnownPrimitive(std::uint8_t code) {
        return code >= 1 && code <= 18 && code != 4;
    }

    bool Members(std::int32_t id, const ClassMetadata& metadata, Value& out) {
        Object object;
        object.kind = Object::Kind::Class;
        object.id = id;
        object.metadata = &metadata;
        object.count = static_cast<std::uint32_t>(metadata.memberNames.size());
        // The slots are claimed before any member is read, so the members stay side by side even
        // when inline objects add values of their own. With 10 values present and 3 members, this
        // object owns slots 10 to 12 and the first nested object starts at 13.
        if (!Reserve(object.count, object.first)) return false;
        // Without type information each member is read as a full record; a primitive then carries
        // its own type code.
        const bool typed = !metadata.memberTypes.empty();
        for (std::uint32_t i = 0; i < object.count; ++i) {
            if (typed && metadata.memberTypes[i].binaryType == BinaryType::Primitive) {
                // Straight into place: a primitive reads no nested record that could move `values`.
                if (!Primitive(metadata.memberTypes[i].primitive, doc_.values[object.first + i])) return false;
                continue;
            }
            Value value;
            if (!MemberValue(value)) return false;
            // Read into a local first and indexed afresh here, since a nested object may have
            // moved `values` in the meantime.
            doc_.values[object.first + i] = value;
        }
        out = Reference{id};
        return Register(object);
    }

    // A member given as a record: null, a reference, a typed primitive, or an object.
    bool MemberValue(Value& out) {
        std::uint32_t nulls = 0;
        if (!ValueRecord(out, nulls)) return false;
        // A member is a single slot, so a run of nulls, even of one, is refused; a null member
        // uses the ObjectNull record.
        if (nulls > 0) return Fail("null run outside an array");
        return true;
    }

    // One record in a value position; a run of nulls sets `nulls` instead of `out`.
    bool ValueRecord(Value& out, std::uint32_t& nulls) {
        // Loops only to step over library records, which may stand in front of the value that
        // needs them. It does so without recursion, so they do not count towards the depth.
        for (;;) {
            std::uint8_t code;
            if (!U8(code)) return false;
            auto type = static_cast<RecordType>(code);
            switch (type) {
                case RecordType::BinaryLibrary:
                    if (!Library()) return false;
                    continue;  // the value itself follows
                case RecordType::ObjectNull: out = std::monostate{}; return true;
                case RecordType::ObjectNullMultiple256: {
                    std::uint8_t count;
                    if (!U8(count)) return false;
                    nulls = count;
                    return true;
                }
                case RecordType::ObjectNullMultiple: {
                    std::int32_t count;
                    if (!Count(count, "null count")) return false;
                    nulls = static_cast<std::uint32_t>(count);
                    return true;
                }
                case RecordType::MemberReference: {
                    std::int32_t id;
                    if (!I32(id)) return false;
                    out = Reference{id};
                    return true;
                }
                case RecordType::MemberPrimitiveTyped: {
                    std::uint8_t primitive;
                    if (!U8(primitive)) return false;
                    if (!KnownPrimitive(primitive)) return Fail("unknown primitive type");
                    return Primitive(static_cast<PrimitiveType>(primitive), out);
                }
                default: return ObjectRecord(type, out);
            }
        }
    }

    bool Primitive(PrimitiveType type, Value& out) {
        switch (type) {
            case PrimitiveType::Boolean: {
                std::uint8_t v;
                if (!U8(v)) return false;
                out = v != 0;
                return true;
            }
            case PrimitiveType::Byte: return Integer<std::uint8_t>(out);
            case PrimitiveType::SByte: return Integer<std::int8_t>(out);
            case PrimitiveType::Int16: return Integer<std::int16_t>(out);
            case PrimitiveType::UInt16: return Integer<std::uint16_t>(out);
            case PrimitiveType::Int32: return Integer<std::int32_t>(out);
            case PrimitiveType::UInt32: return Integer<std::uint32_t>(out);
            case PrimitiveType::Int64:
            case PrimitiveType::TimeSpan:
            case PrimitiveType::DateTime: return Integer<std::int64_t>(out);
            // Kept unsigned in an alternative of its own, because values above the int64 range
            // would not survive the widening used for the other integers.
            case PrimitiveType::UInt64: {
                std::uint64_t v;
                if (!Fixed(v)) return false;
                out = v;
                return true;
            }
            case PrimitiveType::Single: {
                float v;
                if (!Fixed(v)) return false;
                out = v;
                return true;
            }
            case PrimitiveType::Double: {
                double v;
                if (!Fixed(v)) return false;
                out = v;
                return true;
            }
            case PrimitiveType::Char: return Char(out);
            case PrimitiveType::Decimal:
            case PrimitiveType::String: {
                std::string_view text;
                if (!LengthPrefixed(text)) return false;
                out = text;
                return true;
            }
            case PrimitiveType::Null: out = std::monostate{}; return true;
        }
        return Fail("unknown primitive type");
    }

    template <class T>
    bool Integer(Value& out) {
        T v;
        if (!Fixed(v)) return false;
        out = static_cast<std::int64_t>(v);
        return true;
    }

    bool Char(Value& out) {  // one UTF-8 encoded character
        if (pos_ >= in_.size()) return Fail("unexpected end of data");
        auto lead = static_cast<std::uint8_t>(in_[pos_]);
        // The lead byte alone gives the length: 0x41 is one byte, 0xC3 two, 0xE2 three and 0xF0
        // four. The bytes are kept as text and not decoded.
        size_t length = lead < 0x80 ? 1 : lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : 2;
        std::string_view text;
        if (!Take(length, text)) return false;
        out = text;
        return true;
    }

    bool BinaryArray(Value& out) {
        std::int32_t id, rank;
        std::uint8_t shape;
        if (!I32(id) || !U8(shape)) return false;
        if (shape > 5) return Fail("unknown array shape");
        if (!Count(rank, "array rank")) return false;
        if (rank > 32) return Fail("array rank out of range");
        // The dimensions are multiplied into one flat item count, so a 3 by 4 array becomes 12
        // items and its shape is not kept.
        std::uint64_t total = rank == 0 ? 0 : 1;
        for (std::int32_t i = 0; i < rank; ++i) {
            std::int32_t length;
            if (!Count(length, "array length")) return false;
            total *= static_cast<std::uint64_t>(length);
            // Checked after each factor. The total before a multiplication is at most a 32-bit
            // limit and the length is below 2^31, so the product cannot overflow 64 bits.
            if (total > limits_.maxValues) return Fail("array too large");
        }
        if (shape >= 3)  // offset shapes carry lower bounds
            for (std::int32_t i = 0; i < rank; ++i) {
                // The bounds are read only to move past them; the document does not keep them.
                std::int32_t bound;
                if (!I32(bound)) return false;
            }
        std::uint8_t code;
        if (!U8(code)) return false;
        if (code > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) return Fail("unknown item type");
        MemberType itemType;
        itemType.binaryType = static_cast<BinaryType>(code);
        if (!AdditionalInfo(itemType)) return false;
        // Primitive items follow as bare values, while items of the other types each come as a
        // record.
        if (itemType.binaryType == BinaryType::Primitive)
            return PrimitiveItems(id, itemType.primitive, total, out);
        return RecordItems(id, total, out);
    }

    bool ArraySinglePrimitive(Value& out) {
        std::int32_t id, length;
        std::uint8_t code;
        if (!I32(id) || !Count(length, "array length") || !U8(code)) return false;
        if (!KnownPrimitive(code)) return Fail("unknown primitive type");
        return PrimitiveItems(id, static_cast<PrimitiveType>(code), static_cast<std::uint64_t>(length), out);
    }

    bool ArraySingle(Value& out) {
        std::int32_t id, length;
        if (!I32(id) || !Count(length, "array length")) return false;
        return RecordItems(id, static_cast<std::uint64_t>(length), out);
    }

    bool PrimitiveItems(std::int32_t id, PrimitiveType type, std::uint64_t count, Value& out) {
        // Every primitive but Null takes at least one byte.
        if (type != PrimitiveType::Null && count > in_.size() - pos_) return Fail("array longer than the data");
        Object object;
        object.kind = Object::Kind::Array;
        object.id = id;
        object.count = static_cast<std::uint32_t>(count);
        if (!Reserve(count, object.first)) return false;
        for (std::uint32_t i = 0; i < object.count; ++i) {
            Value value;
            if (!Primitive(type, value)) return false;
            doc_.values[object.first + i] = value;
        }
        out = Reference{id};
        return Register(object);
    }

    bool RecordItems(std::int32_t id, std::uint64_t count, Value& out) {
        Object object;
        object.kind = Object::Kind::Array;
        object.id = id;
        object.count = static_cast<std::uint32_t>(count);
        if (!Reserve(count, object.first)) return false;
        // The step varies, as one record can fill several slots. For five items sent as a value, a
        // run of three nulls and a value, i goes 0, 1, 4, 5.
        for (std::uint32_t i = 0; i < object.count;) {
            Value value;
            std::uint32_t nulls = 0;
            if (!ValueRecord(value, nulls)) return false;
            if (nulls > 0) {
                // Compared with the slots that are left, so i cannot run past count.
                if (nulls > object.count - i) return Fail("null run past the array's end");
                i += nulls;  // the reserved items are null already
                continue;
            }
            doc_.values[object.first + i++] = value;
        }
        out = Reference{id};
        return Register(object);
    }

    std::string_view in_;
    size_t pos_ = 0;
    // Held by reference, as is the document, so both must outlive the reader; ParseInto keeps it
    // as a local for that one call.
    const Limits& limits_;
    Document& doc_;
    int depth_ = 0;
    std::unordered_map<std::int32_t, const ClassMetadata*> metadataById_;
    std::int32_t lastMetadataId_ = 0;
    const ClassMetadata* lastMetadata_ = nullptr;
};

}  // namespace

const Object* Document::Find(std::int32_t id) const {
    if (!dense.empty()) {
        // Ids come from the stream and may be negative, beyond the table or never defined; each of
        // these gives nullptr.
        if (id < 0 || static_cast<size_t>(id) >= dense.size() || dense[static_cast<size_t>(id)] == 0) return nullptr;
        return &objects[dense[static_cast<size_t>(id)] - 1];
    }
    // Position 0 is the smallest possible second part, so the search lands on the entry with this
    // id if there is one.
    auto found = std::lower_bound(index.begin(), index.end(), std::pair<std::int32_t, std::uint32_t>{id, 0});
    if (found == index.end() || found->first != id) return nullptr;
    return &objects[found->second];
}

const Object* Document::Resolve(const Value& value) const {
    if (auto reference = std::get_if<Reference>(&value)) return Find(reference->id);
    return nullptr;
}

std::string_view Document::LibraryName(const ClassMetadata& metadata) const {
    auto found = libraries.find(metadata.libraryId);
    // An id without a library record gives an empty name, not an error.
    return found == libraries.end() ? std::string_view{} : found->second;
}

// Objects point into `metadata` and texts into `source`, so everything has to be emptied together.
void Document::Clear() {
    rootId = 0;
    objects.clear();
    values.clear();
    metadata.clear();
    libraries.clear();
    index.clear();
    // A table left over from an earlier parse would be preferred by Find and give positions of the
    // old objects.
    dense.clear();
    source = {};
}

bool ParseInto(std::string_view bytes, Document& document, std::string& error, const Limits& limits) {
    document.Clear();
    if (bytes.size() > 0xffffffffu) {  // offsets into the data are 32-bit
        error = "data larger than 4 GiB";
        return false;
    }
    Reader reader(bytes, limits, document);
    if (!reader.Run()) {
        error = std::move(reader.error);
        // A failed parse may have filled in part of the document; clearing it keeps callers from
        // seeing half-read objects.
        document.Clear();
        return false;
    }
    return true;
}

std::optional<Document> Parse(std::string_view bytes, std::string& error, const Limits& limits) {
    Document document;
    if (!ParseInto(bytes, document, error, limits)) return std::nullopt;
    return document;
}

}  // namespace nrbf
