#include "data/SaveWriter.h"

#include <type_traits>

#include <fmt/format.h>

#include "data/Nrbf.h"
#include "data/SaveFormat.h"
#include "data/SaveLayouts.h"

namespace {

using nrbf::BinaryType;
using nrbf::MemberType;
using nrbf::PrimitiveType;

template <class T>
MemberType TypeOf() {
    MemberType type;
    type.binaryType = BinaryType::Primitive;
    if constexpr (std::is_same_v<T, std::string>) type.binaryType = BinaryType::String;
    else if constexpr (std::is_same_v<T, bool>) type.primitive = PrimitiveType::Boolean;
    else if constexpr (std::is_same_v<T, float>) type.primitive = PrimitiveType::Single;
    else if constexpr (std::is_same_v<T, double>) type.primitive = PrimitiveType::Double;
    else type.primitive = PrimitiveType::Int32;
    return type;
}

template <class R>
struct ClassShape {
    std::vector<std::string_view> names;
    std::vector<MemberType> types;
    ClassShape() {
        ForEachField<R>([&](const auto& field) {
            using T = std::remove_cvref_t<decltype(std::declval<R>().*(field.member))>;
            names.push_back(field.name);
            types.push_back(TypeOf<T>());
        });
    }
    static const ClassShape& Get() {
        static const ClassShape shape;
        return shape;
    }
};

template <class R>
void WriteValues(nrbf::Writer& writer, const R& record) {
    ForEachField<R>([&](const auto& field) {
        const auto& value = record.*(field.member);
        using T = std::remove_cvref_t<decltype(value)>;
        if constexpr (std::is_same_v<T, std::string>) writer.String(value);
        else if constexpr (std::is_same_v<T, bool>) writer.Boolean(value);
        else if constexpr (std::is_same_v<T, float>) writer.Single(value);
        else if constexpr (std::is_same_v<T, double>) writer.Double(value);
        else writer.Int32(value);
    });
}

constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kLibraryId = 2;

template <class R>
std::string WriteRecord(const R& record) {
    nrbf::Writer writer;
    writer.Header(writer.NewId());
    writer.Library(writer.NewId(), SaveFormat::LibraryName);
    const auto& shape = ClassShape<R>::Get();
    writer.ClassWithMembersAndTypes(kRootId, Layout<R>::className, shape.names, shape.types, kLibraryId);
    WriteValues(writer, record);
    writer.MessageEnd();
    return writer.Take();
}

// As List<T> grows by Add: capacity 0, then 4, doubling.
std::int32_t ListCapacity(size_t count) {
    if (count == 0) return 0;
    size_t capacity = 4;
    while (capacity < count) capacity *= 2;
    return static_cast<std::int32_t>(capacity);
}

template <class R>
std::string WriteList(const std::vector<R>& list) {
    static const std::string listName =
        fmt::format("{}{}, {}]]", SaveFormat::ListPrefix, Layout<R>::className, SaveFormat::LibraryName);
    static const std::string arrayName = fmt::format("{}[]", Layout<R>::className);
    static const std::vector<std::string_view> listMembers = {"_items", "_size", "_version"};
    MemberType items{BinaryType::Class, PrimitiveType::Null, arrayName, kLibraryId};
    MemberType int32{BinaryType::Primitive, PrimitiveType::Int32, {}, 0};

    nrbf::Writer writer(1024 + list.size() * 96);
    auto count = static_cast<std::int32_t>(list.size());
    writer.Header(writer.NewId());
    writer.Library(writer.NewId(), SaveFormat::LibraryName);
    writer.SystemClassWithMembersAndTypes(kRootId, listName, listMembers, {items, int32, int32});
    std::int32_t arrayId = writer.NewId();
    writer.Reference(arrayId);
    writer.Int32(count);
    writer.Int32(count);  // _version: one per Add

    std::int32_t capacity = ListCapacity(list.size());
    writer.ClassArray(arrayId, capacity, Layout<R>::className, kLibraryId);
    std::int32_t firstId = writer.NewId();
    for (std::int32_t i = 1; i < count; ++i) writer.NewId();
    for (std::int32_t i = 0; i < count; ++i) writer.Reference(firstId + i);
    writer.Nulls(capacity - count);

    const auto& shape = ClassShape<R>::Get();
    for (std::int32_t i = 0; i < count; ++i) {
        if (i == 0) writer.ClassWithMembersAndTypes(firstId, Layout<R>::className, shape.names, shape.types, kLibraryId);
        else writer.ClassWithId(firstId + i, firstId);
        WriteValues(writer, list[static_cast<size_t>(i)]);
    }
    writer.MessageEnd();
    return writer.Take();
}

}  // namespace

std::string SaveWriter::Write(const PlayerData& player) { return WriteRecord(player); }
std::string SaveWriter::Write(const std::vector<TaskInfo>& list) { return WriteList(list); }
std::string SaveWriter::Write(const std::vector<OnlineRewardInfo>& list) { return WriteList(list); }
std::string SaveWriter::Write(const std::vector<WithdrawalRecordInfo>& list) { return WriteList(list); }
std::string SaveWriter::Write(const std::vector<SkinInfo>& list) { return WriteList(list); }
