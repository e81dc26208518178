#pragma once
// The .NET binary object format (MS-NRBF) that the save files use: a general reader
// that takes any stream .NET or Mono writes for plain records, and a writer of the
// records the way .NET's BinaryFormatter lays them out.
//
// Sections: format codes, the parsed document, the reader, the writer.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace nrbf {

// --- Format codes -------------------------------------------------------------------

enum class RecordType : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
};

enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class PrimitiveType : std::uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

// --- The parsed document --------------------------------------------------------------
// Texts are views into the parsed bytes: keep those alive while the document is used.

struct Reference {
    std::int32_t id = 0;
};

// Null, a primitive (signed integers, chars and dates widen to int64), a text (also
// decimals), or a reference to an object of the document (inline objects get one too).
using Value = std::variant<std::monostate, bool, std::int64_t, std::uint64_t, float, double, std::string_view, Reference>;

struct MemberType {
    BinaryType binaryType = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::Null;  // for Primitive and PrimitiveArray
    std::string_view className;                      // for SystemClass and Class
    std::int32_t libraryId = 0;                      // for Class
};

struct ClassMetadata {
    std::string_view name;
    std::int32_t libraryId = 0;  // 0: a system class
    std::vector<std::string_view> memberNames;
    std::vector<MemberType> memberTypes;  // empty when the record carried no types
};

struct Object {
    enum class Kind : std::uint8_t { Class, Array, String } kind = Kind::Class;
    std::int32_t id = 0;
    const ClassMetadata* metadata = nullptr;  // classes
    // Classes and arrays: their values in Document::values; strings: their bytes in the
    // parsed data (Document::Text).
    std::uint32_t first = 0;
    std::uint32_t count = 0;
};

struct Document {
    std::int32_t rootId = 0;
    std::vector<Object> objects;
    std::vector<Value> values;
    std::vector<std::unique_ptr<ClassMetadata>> metadata;
    std::unordered_map<std::int32_t, std::string_view> libraries;

    const Object* Find(std::int32_t id) const;
    const Object* Root() const { return Find(rootId); }
    // Follows a reference; nullptr for null, a primitive or a dangling reference.
    const Object* Resolve(const Value& value) const;
    std::string_view LibraryName(const ClassMetadata& metadata) const;
    std::string_view Text(const Object& string) const { return source.substr(string.first, string.count); }
    void Clear();  // empty, keeping the storage

    std::string_view source;  // the parsed bytes

    std::vector<std::pair<std::int32_t, std::uint32_t>> index;  // id -> position in objects, sorted
    std::vector<std::uint32_t> dense;  // id -> position + 1 (0: none), when the ids are small
};

// --- Reader ---------------------------------------------------------------------------

struct Limits {
    std::uint32_t maxValues = 1u << 20;  // members and array items of the whole stream
    int maxDepth = 64;                   // nested inline records
};

// Reads one stream up to its message end. On failure, `error` says what was wrong and
// where; nothing is returned.
std::optional<Document> Parse(std::string_view bytes, std::string& error, const Limits& limits = {});
// The same into an existing document, whose storage is reused: for reading many files.
bool ParseInto(std::string_view bytes, Document& document, std::string& error, const Limits& limits = {});

// --- Writer ---------------------------------------------------------------------------
// Lays records out as BinaryFormatter does: header, library, the root, then the objects
// the root refers to, in the order they were first referred to. Equal texts are written
// once and referred to afterwards, so the texts given must stay alive until Take().

class Writer {
public:
    explicit Writer(size_t expectedBytes = 4096);

    void Header(std::int32_t rootId = 1);
    void Library(std::int32_t id, std::string_view name);
    void ClassWithMembersAndTypes(std::int32_t id, std::string_view name, const std::vector<std::string_view>& members,
                                  const std::vector<MemberType>& types, std::int32_t libraryId);
    void SystemClassWithMembersAndTypes(std::int32_t id, std::string_view name,
                                        const std::vector<std::string_view>& members,
                                        const std::vector<MemberType>& types);
    void ClassWithId(std::int32_t id, std::int32_t metadataId);
    void ClassArray(std::int32_t id, std::int32_t length, std::string_view elementClass, std::int32_t libraryId);
    void MessageEnd();

    // Member and item values (the small ones inline: a list writes thousands).
    void Int32(std::int32_t value) { Raw32(static_cast<std::uint32_t>(value)); }
    void Single(float value) { Raw32(std::bit_cast<std::uint32_t>(value)); }
    void Double(double value) {
        auto bits = std::bit_cast<std::uint64_t>(value);
        std::memcpy(Room(8), &bits, 8);
    }
    void Boolean(bool value) { Byte(value ? 1 : 0); }
    void String(std::string_view value);  // a new string object, or a reference to an equal one
    void Reference(std::int32_t id) {
        char* at = Room(5);
        at[0] = static_cast<char>(RecordType::MemberReference);
        std::memcpy(at + 1, &id, 4);
    }
    void Null() { Byte(static_cast<std::uint8_t>(RecordType::ObjectNull)); }
    void Nulls(std::int32_t count);

    std::int32_t NewId() { return nextId_++; }
    std::string Take() {
        out_.resize(size_);
        size_ = 0;
        return std::move(out_);
    }

private:
    // The bytes go into out_[0, size_); out_ itself is kept larger, so that most writes
    // are a bounds check and a copy.
    char* Room(size_t count) {
        if (out_.size() - size_ < count) [[unlikely]]
            Grow(count);
        char* at = out_.data() + size_;
        size_ += count;
        return at;
    }
    void Grow(size_t count);
    void Byte(std::uint8_t value) { *Room(1) = static_cast<char>(value); }
    void Raw32(std::uint32_t value) { std::memcpy(Room(4), &value, 4); }  // little-endian, as the format
    void LengthPrefixed(std::string_view text);
    void ClassInfo(std::int32_t id, std::string_view name, const std::vector<std::string_view>& members);
    void TypeInfo(const std::vector<MemberType>& types);

    std::string out_;
    size_t size_ = 0;
    std::int32_t nextId_ = 1;
    // Texts written so far: open addressing over a power-of-two table, kept at most half full.
    struct StringSlot {
        const char* data = nullptr;
        std::uint32_t size = 0;
        std::int32_t id = 0;  // 0: empty slot
        std::string_view Text() const { return {data, size}; }
    };
    static size_t Hash(std::string_view text);
    std::int32_t* FindOrAddString(std::string_view text, std::int32_t id, bool& added);
    std::vector<StringSlot> strings_;
    size_t stringCount_ = 0;
    std::string_view lastString_;
    std::int32_t lastStringId_ = 0;
    bool hasLastString_ = false;
};

}  // namespace nrbf
