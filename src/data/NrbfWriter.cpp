#include <bit>
#include <cstring>

#include "data/Nrbf.h"

namespace nrbf {

Writer::Writer() { out_.reserve(4096); }

void Writer::Raw32(std::uint32_t value) {
    char bytes[4] = {static_cast<char>(value), static_cast<char>(value >> 8), static_cast<char>(value >> 16),
                     static_cast<char>(value >> 24)};
    out_.append(bytes, 4);
}

void Writer::LengthPrefixed(std::string_view text) {
    auto length = static_cast<std::uint32_t>(text.size());
    while (length >= 0x80) {
        Byte(static_cast<std::uint8_t>(length | 0x80));
        length >>= 7;
    }
    Byte(static_cast<std::uint8_t>(length));
    out_.append(text);
}

void Writer::Header(std::int32_t rootId) {
    Byte(static_cast<std::uint8_t>(RecordType::SerializedStreamHeader));
    Raw32(static_cast<std::uint32_t>(rootId));
    Raw32(static_cast<std::uint32_t>(-1));  // header id
    Raw32(1);                               // major version
    Raw32(0);                               // minor version
}

void Writer::Library(std::int32_t id, std::string_view name) {
    Byte(static_cast<std::uint8_t>(RecordType::BinaryLibrary));
    Raw32(static_cast<std::uint32_t>(id));
    LengthPrefixed(name);
}

void Writer::ClassInfo(std::int32_t id, std::string_view name, const std::vector<std::string_view>& members) {
    Raw32(static_cast<std::uint32_t>(id));
    LengthPrefixed(name);
    Raw32(static_cast<std::uint32_t>(members.size()));
    for (auto member : members) LengthPrefixed(member);
}

void Writer::TypeInfo(const std::vector<MemberType>& types) {
    for (const auto& type : types) Byte(static_cast<std::uint8_t>(type.binaryType));
    for (const auto& type : types) {
        switch (type.binaryType) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray: Byte(static_cast<std::uint8_t>(type.primitive)); break;
            case BinaryType::SystemClass: LengthPrefixed(type.className); break;
            case BinaryType::Class:
                LengthPrefixed(type.className);
                Raw32(static_cast<std::uint32_t>(type.libraryId));
                break;
            default: break;
        }
    }
}

void Writer::ClassWithMembersAndTypes(std::int32_t id, std::string_view name,
                                      const std::vector<std::string_view>& members,
                                      const std::vector<MemberType>& types, std::int32_t libraryId) {
    Byte(static_cast<std::uint8_t>(RecordType::ClassWithMembersAndTypes));
    ClassInfo(id, name, members);
    TypeInfo(types);
    Raw32(static_cast<std::uint32_t>(libraryId));
}

void Writer::SystemClassWithMembersAndTypes(std::int32_t id, std::string_view name,
                                            const std::vector<std::string_view>& members,
                                            const std::vector<MemberType>& types) {
    Byte(static_cast<std::uint8_t>(RecordType::SystemClassWithMembersAndTypes));
    ClassInfo(id, name, members);
    TypeInfo(types);
}

void Writer::ClassWithId(std::int32_t id, std::int32_t metadataId) {
    Byte(static_cast<std::uint8_t>(RecordType::ClassWithId));
    Raw32(static_cast<std::uint32_t>(id));
    Raw32(static_cast<std::uint32_t>(metadataId));
}

void Writer::ClassArray(std::int32_t id, std::int32_t length, std::string_view elementClass, std::int32_t libraryId) {
    Byte(static_cast<std::uint8_t>(RecordType::BinaryArray));
    Raw32(static_cast<std::uint32_t>(id));
    Byte(0);  // single-dimensional
    Raw32(1);  // rank
    Raw32(static_cast<std::uint32_t>(length));
    Byte(static_cast<std::uint8_t>(BinaryType::Class));
    LengthPrefixed(elementClass);
    Raw32(static_cast<std::uint32_t>(libraryId));
}

void Writer::MessageEnd() { Byte(static_cast<std::uint8_t>(RecordType::MessageEnd)); }

void Writer::Int32(std::int32_t value) { Raw32(static_cast<std::uint32_t>(value)); }

void Writer::Single(float value) { Raw32(std::bit_cast<std::uint32_t>(value)); }

void Writer::Double(double value) {
    auto bits = std::bit_cast<std::uint64_t>(value);
    Raw32(static_cast<std::uint32_t>(bits));
    Raw32(static_cast<std::uint32_t>(bits >> 32));
}

void Writer::Boolean(bool value) { Byte(value ? 1 : 0); }

void Writer::String(std::string_view value) {
    // .NET numbers objects as it looks them up: every lookup of an object other than the
    // one looked up just before takes the next id, even when the object is already known
    // and is only referred to. Following that keeps our files byte for byte like theirs.
    if (hasLastString_ && value == lastString_) {
        Reference(lastStringId_);
        return;
    }
    std::int32_t counted = nextId_++;
    auto [entry, added] = strings_.try_emplace(value, counted);
    lastString_ = value;
    lastStringId_ = entry->second;
    hasLastString_ = true;
    if (!added) {
        Reference(entry->second);
        return;
    }
    Byte(static_cast<std::uint8_t>(RecordType::BinaryObjectString));
    Raw32(static_cast<std::uint32_t>(entry->second));
    LengthPrefixed(value);
}

void Writer::Reference(std::int32_t id) {
    Byte(static_cast<std::uint8_t>(RecordType::MemberReference));
    Raw32(static_cast<std::uint32_t>(id));
}

void Writer::Null() { Byte(static_cast<std::uint8_t>(RecordType::ObjectNull)); }

void Writer::Nulls(std::int32_t count) {
    if (count <= 0) return;
    if (count == 1) {
        Null();
    } else if (count < 256) {
        Byte(static_cast<std::uint8_t>(RecordType::ObjectNullMultiple256));
        Byte(static_cast<std::uint8_t>(count));
    } else {
        Byte(static_cast<std::uint8_t>(RecordType::ObjectNullMultiple));
        Raw32(static_cast<std::uint32_t>(count));
    }
}

}  // namespace nrbf
