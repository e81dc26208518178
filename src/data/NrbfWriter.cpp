#include <algorithm>
#include <bit>
#include <cstring>

#include "data/Nrbf.h"

namespace nrbf {

Writer::Writer(size_t expectedBytes) : strings_(std::bit_ceil(std::max<size_t>(64, expectedBytes / 32))) {
    static_assert(std::endian::native == std::endian::little, "the format is little-endian");
    out_.resize(std::max<size_t>(expectedBytes, 64));
}

namespace {

std::uint64_t Load64(const char* p) {
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    return word;
}

// The two halves of a 64 x 64-bit product folded together: one multiply mixes 16 bytes.
std::uint64_t Fold(std::uint64_t a, std::uint64_t b) {
    auto product = static_cast<unsigned __int128>(a) * b;
    return static_cast<std::uint64_t>(product) ^ static_cast<std::uint64_t>(product >> 64);
}

constexpr std::uint64_t kSeed0 = 0xa0761d6478bd642full, kSeed1 = 0xe7037ed1a0b428dbull;

}  // namespace

// Every byte counts, 16 at a time (the texts are short: mostly one or two steps).
size_t Writer::Hash(std::string_view text) {
    const char* p = text.data();
    const char* end = p + text.size();
    std::uint64_t seed = kSeed0 ^ text.size(), a = 0, b = 0;
    if (text.size() > 16) {
        for (; end - p > 16; p += 16) seed = Fold(Load64(p) ^ kSeed1, Load64(p + 8) ^ seed);
        a = Load64(end - 16);  // the last 16 bytes, overlapping the last step
        b = Load64(end - 8);
    } else if (text.size() >= 8) {
        a = Load64(p);
        b = Load64(end - 8);
    } else if (!text.empty()) {
        std::memcpy(&a, p, text.size());
    }
    return static_cast<size_t>(Fold(a ^ kSeed1, b ^ seed) ^ seed);
}

std::int32_t* Writer::FindOrAddString(std::string_view text, std::int32_t id, bool& added) {
    if ((stringCount_ + 1) * 2 > strings_.size()) {
        std::vector<StringSlot> old(strings_.size() * 2);
        old.swap(strings_);
        stringCount_ = 0;
        for (const auto& slot : old) {
            bool ignored;
            if (slot.id != 0) FindOrAddString(slot.Text(), slot.id, ignored);
        }
    }
    size_t mask = strings_.size() - 1;
    for (size_t i = Hash(text) & mask;; i = (i + 1) & mask) {
        StringSlot& slot = strings_[i];
        if (slot.id == 0) {
            slot = {text.data(), static_cast<std::uint32_t>(text.size()), id};
            ++stringCount_;
            added = true;
            return &slot.id;
        }
        if (slot.Text() == text) {
            added = false;
            return &slot.id;
        }
    }
}

void Writer::LengthPrefixed(std::string_view text) {
    auto length = static_cast<std::uint32_t>(text.size());
    char* at = Room(5 + text.size());
    size_t used = 0;
    while (length >= 0x80) {
        at[used++] = static_cast<char>(length | 0x80);
        length >>= 7;
    }
    at[used++] = static_cast<char>(length);
    std::memcpy(at + used, text.data(), text.size());
    size_ -= 5 - used;  // give back the prefix bytes not needed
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
    char* at = Room(9);
    at[0] = static_cast<char>(RecordType::ClassWithId);
    std::memcpy(at + 1, &id, 4);
    std::memcpy(at + 5, &metadataId, 4);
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

void Writer::Grow(size_t count) { out_.resize(std::max(out_.size() * 2, size_ + count)); }

void Writer::String(std::string_view value) {
    // .NET numbers objects as it looks them up: every lookup of an object other than the
    // one looked up just before takes the next id, even when the object is already known
    // and is only referred to. Following that keeps our files byte for byte like theirs.
    if (hasLastString_ && value == lastString_) {
        Reference(lastStringId_);
        return;
    }
    std::int32_t counted = nextId_++;
    bool added;
    std::int32_t id = *FindOrAddString(value, counted, added);
    lastString_ = value;
    lastStringId_ = id;
    hasLastString_ = true;
    if (!added) {
        Reference(id);
        return;
    }
    Byte(static_cast<std::uint8_t>(RecordType::BinaryObjectString));
    Raw32(static_cast<std::uint32_t>(id));
    LengthPrefixed(value);
}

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
