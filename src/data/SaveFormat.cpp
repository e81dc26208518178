#include "data/SaveFormat.h"

#include <cmath>
#include <limits>
#include <type_traits>

#include <fmt/format.h>

#include "data/Nrbf.h"
#include "data/SaveLayouts.h"

namespace {

using nrbf::BinaryType;
using nrbf::MemberType;
using nrbf::PrimitiveType;

constexpr std::string_view kListPrefix = "System.Collections.Generic.List`1[[";

// --- Writing ----------------------------------------------------------------------------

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
        fmt::format("{}{}, {}]]", kListPrefix, Layout<R>::className, SaveFormat::LibraryName);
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

// --- Reading ----------------------------------------------------------------------------

struct ReadError {
    std::string what;
};

bool SameClass(std::string_view fileName, std::string_view ours) {
    if (fileName == ours) return true;  // namespaces of another build still match
    return fileName.size() > ours.size() && fileName.ends_with(ours) &&
           fileName[fileName.size() - ours.size() - 1] == '.';
}

const char* KindName(const nrbf::Value& value) {
    switch (value.index()) {
        case 0: return "null";
        case 1: return "a flag";
        case 6: return "a text";
        case 7: return "an object";
        default: return "a number";
    }
}

class RecordReader {
public:
    RecordReader(const nrbf::Document& document, std::vector<std::string>& fixes) : doc_(document), fixes_(fixes) {}

    template <class R>
    bool Read(const nrbf::Object& object, R& record, std::string& error) {
        if (object.kind != nrbf::Object::Kind::Class || !SameClass(object.metadata->name, Layout<R>::className)) {
            error = fmt::format("expected a {} record", Layout<R>::className);
            return false;
        }
        const std::vector<int>& members = MemberIndexes<R>(*object.metadata);
        bool ok = true;
        size_t i = 0;
        ForEachField<R>([&](const auto& field) {
            int member = members[i++];
            if (!ok || member < 0) return;
            if (!Assign(doc_.values[object.first + static_cast<std::uint32_t>(member)], field.name,
                        record.*(field.member), error))
                ok = false;
        });
        return ok;
    }

    const nrbf::Value* Member(const nrbf::Object& object, std::string_view name) const {
        const auto& names = object.metadata->memberNames;
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == name) return &doc_.values[object.first + i];
        return nullptr;
    }

private:
    // For each field of R, the index of the file's member of that name, or -1. The
    // records of a list share their metadata, so this is worked out once per list.
    template <class R>
    const std::vector<int>& MemberIndexes(const nrbf::ClassMetadata& metadata) {
        if (cachedFor_ == &metadata) return cachedIndexes_;
        cachedFor_ = &metadata;
        cachedIndexes_.clear();
        ForEachField<R>([&](const auto& field) {
            int found = -1;
            for (size_t m = 0; m < metadata.memberNames.size() && found < 0; ++m)
                if (metadata.memberNames[m] == field.name) found = static_cast<int>(m);
            cachedIndexes_.push_back(found);
        });
        return cachedIndexes_;
    }

    bool Assign(const nrbf::Value& value, std::string_view name, std::string& out, std::string& error) {
        if (std::holds_alternative<std::monostate>(value)) {
            out.clear();
            fixes_.push_back(fmt::format("{}: null -> \"\"", name));
            return true;
        }
        if (auto text = std::get_if<std::string_view>(&value)) {
            out.assign(*text);
            return true;
        }
        if (auto object = doc_.Resolve(value); object && object->kind == nrbf::Object::Kind::String) {
            out.assign(doc_.Text(*object));
            return true;
        }
        error = fmt::format("member {} holds {}, not a text", name, KindName(value));
        return false;
    }

    bool Assign(const nrbf::Value& value, std::string_view name, bool& out, std::string& error) {
        if (auto flag = std::get_if<bool>(&value)) {
            out = *flag;
            return true;
        }
        error = fmt::format("member {} holds {}, not a flag", name, KindName(value));
        return false;
    }

    template <class T>
        requires std::is_arithmetic_v<T>
    bool Assign(const nrbf::Value& value, std::string_view name, T& out, std::string& error) {
        double number;
        if (auto i = std::get_if<std::int64_t>(&value)) number = static_cast<double>(*i);
        else if (auto u = std::get_if<std::uint64_t>(&value)) number = static_cast<double>(*u);
        else if (auto f = std::get_if<float>(&value)) number = *f;
        else if (auto d = std::get_if<double>(&value)) number = *d;
        else {
            error = fmt::format("member {} holds {}, not a number", name, KindName(value));
            return false;
        }
        if constexpr (std::is_integral_v<T>) {
            constexpr double lo = std::numeric_limits<T>::min(), hi = std::numeric_limits<T>::max();
            if (!(number >= lo && number <= hi)) {  // also NaN
                T clamped = std::isnan(number) ? T{} : number < lo ? std::numeric_limits<T>::min()
                                                                   : std::numeric_limits<T>::max();
                fixes_.push_back(fmt::format("{}: {} -> {}", name, number, clamped));
                out = clamped;
                return true;
            }
            out = static_cast<T>(number);
        } else {
            out = static_cast<T>(number);
        }
        return true;
    }

    const nrbf::Document& doc_;
    std::vector<std::string>& fixes_;
    const nrbf::ClassMetadata* cachedFor_ = nullptr;
    std::vector<int> cachedIndexes_;
};

// --- Sane values -------------------------------------------------------------------------

template <class T>
void AtLeast(T& value, T minimum, std::string_view name, std::vector<std::string>& fixes) {
    if (value < minimum) {
        fixes.push_back(fmt::format("{}: {} -> {}", name, value, minimum));
        value = minimum;
    }
}

template <class T>
void Balance(T& value, T maximum, std::string_view name, std::vector<std::string>& fixes) {
    T fixed = value;
    if (!std::isfinite(value) || value < 0) fixed = 0;
    else if (value > maximum) fixed = maximum;
    if (fixed != value || std::isnan(value)) {
        fixes.push_back(fmt::format("{}: {} -> {}", name, value, fixed));
        value = fixed;
    }
}

void Sanitize(PlayerData& p, std::vector<std::string>& fixes) {
    Balance(p.coin, SaveFormat::kMaxCoin, "coin", fixes);
    Balance(p.paypal, SaveFormat::kMaxPaypal, "paypal", fixes);
    // Every whole number of the record is a count or a number that starts at 0 or 1.
    ForEachField<PlayerData>([&](const auto& field) {
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(p.*(field.member))>, int>) {
            int minimum = field.name == "level" || field.name == "realLv" ? 1 : 0;
            AtLeast(p.*(field.member), minimum, field.name, fixes);
        }
    });
}

void Sanitize(TaskInfo& t, std::vector<std::string>& fixes) {
    AtLeast(t.coinNum, 0, "coinNum", fixes);
    AtLeast(t.progress, 0, "progress", fixes);
    AtLeast(t.target, 0, "target", fixes);
}

void Sanitize(OnlineRewardInfo& o, std::vector<std::string>& fixes) {
    AtLeast(o.coinNum, 0, "coinNum", fixes);
    AtLeast(o.targetTime, 0, "targetTime", fixes);
}

void Sanitize(WithdrawalRecordInfo& w, std::vector<std::string>& fixes) {
    Balance(w.amount, SaveFormat::kMaxWithdrawal, "amount", fixes);
}

void Sanitize(SkinInfo& s, std::vector<std::string>& fixes) {
    AtLeast(s.coin, 0, "coin", fixes);
    AtLeast(s.level, 0, "level", fixes);
}

// --- Whole files -------------------------------------------------------------------------

// One document per thread, reused: its storage outlives each read, so reading the save
// files does not allocate and free the large tables of a parse for every file.
nrbf::Document* ParseScratch(std::string_view bytes, std::string& error) {
    thread_local nrbf::Document document;
    if (document.values.capacity() > (1u << 17)) document = nrbf::Document();  // after an unusually large file
    if (!nrbf::ParseInto(bytes, document, error)) return nullptr;
    return &document;
}

template <class R>
SaveRead<R> ReadRecordFile(std::string_view bytes) {
    SaveRead<R> result;
    auto document = ParseScratch(bytes, result.error);
    if (!document) return result;
    RecordReader reader(*document, result.fixes);
    R record;
    if (!reader.Read(*document->Root(), record, result.error)) return result;
    Sanitize(record, result.fixes);
    result.value = std::move(record);
    return result;
}

template <class R>
SaveRead<std::vector<R>> ReadListFile(std::string_view bytes) {
    SaveRead<std::vector<R>> result;
    auto document = ParseScratch(bytes, result.error);
    if (!document) return result;
    const nrbf::Object& root = *document->Root();
    if (root.kind != nrbf::Object::Kind::Class || !root.metadata->name.starts_with(kListPrefix)) {
        result.error = fmt::format("expected a list of {}", Layout<R>::className);
        return result;
    }
    RecordReader reader(*document, result.fixes);
    const nrbf::Value* itemsValue = reader.Member(root, "_items");
    const nrbf::Value* sizeValue = reader.Member(root, "_size");
    const std::int64_t* size = sizeValue ? std::get_if<std::int64_t>(sizeValue) : nullptr;
    const nrbf::Object* items = itemsValue ? document->Resolve(*itemsValue) : nullptr;
    if (!size || (!items && *size != 0) || (items && items->kind != nrbf::Object::Kind::Array) ||
        *size < 0 || (items && *size > items->count)) {
        result.error = "list without a valid _items array and _size";
        return result;
    }
    std::vector<R> list;
    list.reserve(static_cast<size_t>(*size));
    for (std::int64_t i = 0; i < *size; ++i) {
        const nrbf::Value& item = document->values[items->first + static_cast<std::uint32_t>(i)];
        if (std::holds_alternative<std::monostate>(item)) {
            result.fixes.push_back(fmt::format("item {}: null dropped", i));
            continue;
        }
        const nrbf::Object* object = document->Resolve(item);
        if (!object) {
            result.error = fmt::format("item {} is not a {} record", i, Layout<R>::className);
            return result;
        }
        R record;
        if (!reader.Read(*object, record, result.error)) {
            result.error = fmt::format("item {}: {}", i, result.error);
            return result;
        }
        Sanitize(record, result.fixes);
        list.push_back(std::move(record));
    }
    result.value = std::move(list);
    return result;
}

}  // namespace

std::string SaveFormat::Write(const PlayerData& player) { return WriteRecord(player); }
std::string SaveFormat::Write(const std::vector<TaskInfo>& list) { return WriteList(list); }
std::string SaveFormat::Write(const std::vector<OnlineRewardInfo>& list) { return WriteList(list); }
std::string SaveFormat::Write(const std::vector<WithdrawalRecordInfo>& list) { return WriteList(list); }
std::string SaveFormat::Write(const std::vector<SkinInfo>& list) { return WriteList(list); }

SaveRead<PlayerData> SaveFormat::ReadPlayerData(std::string_view bytes) { return ReadRecordFile<PlayerData>(bytes); }
SaveRead<std::vector<TaskInfo>> SaveFormat::ReadTaskData(std::string_view bytes) {
    return ReadListFile<TaskInfo>(bytes);
}
SaveRead<std::vector<OnlineRewardInfo>> SaveFormat::ReadOnlineRewardData(std::string_view bytes) {
    return ReadListFile<OnlineRewardInfo>(bytes);
}
SaveRead<std::vector<WithdrawalRecordInfo>> SaveFormat::ReadWithdrawalRecordData(std::string_view bytes) {
    return ReadListFile<WithdrawalRecordInfo>(bytes);
}
SaveRead<std::vector<SkinInfo>> SaveFormat::ReadSkinData(std::string_view bytes) {
    return ReadListFile<SkinInfo>(bytes);
}
