#include "data/SaveFormat.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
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

// --- Record-directed reading -----------------------------------------------------------
// The files .NET and our writer produce have one shape: header, library, the record (or
// the list, its array, then its records, each member a primitive or a text). This reads
// that shape straight into the records, without the general document or a copy of each
// text. Anything else, or anything the general reader would mend or refuse (a null text,
// a forward reference, a duplicate id, an odd record), makes it give up, so that the
// general reader below decides: it alone writes errors and mends values.

enum class FieldKind : std::uint8_t { Int, Bool, Float, Double, Text };

template <class T>
constexpr FieldKind KindOf() {
    if constexpr (std::is_same_v<T, std::string>) return FieldKind::Text;
    else if constexpr (std::is_same_v<T, bool>) return FieldKind::Bool;
    else if constexpr (std::is_same_v<T, float>) return FieldKind::Float;
    else if constexpr (std::is_same_v<T, double>) return FieldKind::Double;
    else {
        static_assert(std::is_same_v<T, int>, "record fields are int, bool, float, double or text");
        return FieldKind::Int;
    }
}

// Each field of R by name, with its kind and where it lies in the record.
template <class R>
struct FieldTable {
    struct Entry {
        std::string_view name;
        FieldKind kind = FieldKind::Int;
        std::uint32_t offset = 0;
    };
    std::array<Entry, FieldCount<R>()> entries{};
    static_assert(FieldCount<R>() <= 64, "one bit per field while matching members");

    FieldTable() {
        R probe;
        size_t i = 0;
        ForEachField<R>([&](const auto& field) {
            using T = std::remove_cvref_t<decltype(probe.*(field.member))>;
            auto at = reinterpret_cast<const char*>(&(probe.*(field.member))) - reinterpret_cast<const char*>(&probe);
            entries[i++] = {field.name, KindOf<T>(), static_cast<std::uint32_t>(at)};
        });
    }
    static const FieldTable& Get() {
        static const FieldTable table;
        return table;
    }
};

// What to do with one member of the file, in the file's order.
enum class Step : std::uint8_t {
    Int32, Bool, SingleToFloat, DoubleToFloat, SingleToDouble, DoubleToDouble, Text,  // into a field
    SkipBytes, SkipChar, SkipText, SkipRecord,                                         // not kept
};

struct MemberStep {
    Step step = Step::SkipRecord;
    std::uint8_t bytes = 0;    // SkipBytes
    std::uint32_t offset = 0;  // into a field
};

struct ClassPlan {
    std::int32_t metadataId = 0;
    std::vector<MemberStep> steps;
};

// Ids seen in one file; stamped with the file's number so that nothing is cleared
// between files.
struct IdTable {
    struct Slot {
        std::uint32_t stamp = 0;
        std::uint32_t textAt = 0;  // a text's bytes in the file
        std::int32_t textSize = -1;  // -1: not a text
    };
    std::vector<Slot> slots;
    std::uint32_t stamp = 0;

    void Begin() {
        if (++stamp == 0) {  // wrapped: forget every old stamp
            slots.assign(slots.size(), Slot{});
            stamp = 1;
        }
    }
};

class DirectReader {
public:
    explicit DirectReader(std::string_view in) : in_(in), ids_(Ids()) { ids_.Begin(); }

    template <class R>
    bool ReadRecord(R& record) {
        std::int32_t rootId;
        if (!Header(rootId)) return false;
        bool haveRoot = false;
        for (;;) {
            std::uint8_t code;
            if (!U8(code)) return false;
            switch (static_cast<nrbf::RecordType>(code)) {
                case nrbf::RecordType::BinaryLibrary:
                    if (!Library()) return false;
                    break;
                case nrbf::RecordType::ClassWithMembersAndTypes: {
                    std::int32_t id;
                    ClassPlan& plan = NewPlan();
                    if (haveRoot || !I32(id) || id != rootId || !Register(id) || !ClassInfo<R>(true, plan) ||
                        !Members(plan, reinterpret_cast<char*>(&record)))
                        return false;
                    haveRoot = true;
                    break;
                }
                case nrbf::RecordType::MessageEnd: return haveRoot;
                default: return false;
            }
        }
    }

    template <class R>
    bool ReadList(std::vector<R>& list) {
        std::int32_t rootId;
        if (!Header(rootId)) return false;
        bool haveRoot = false, haveArray = false;
        std::int32_t arrayId = 0, size = -1;
        std::vector<std::int32_t>& items = Items();
        items.clear();
        for (;;) {
            std::uint8_t code;
            if (!U8(code)) return false;
            switch (static_cast<nrbf::RecordType>(code)) {
                case nrbf::RecordType::BinaryLibrary:
                    if (!Library()) return false;
                    break;
                case nrbf::RecordType::SystemClassWithMembersAndTypes: {
                    std::int32_t id;
                    if (haveRoot || !I32(id) || id != rootId || !Register(id) || !ListRoot(arrayId, size)) return false;
                    haveRoot = true;
                    break;
                }
                case nrbf::RecordType::BinaryArray: {
                    std::int32_t id;
                    if (!haveRoot || haveArray || !I32(id) || id != arrayId || !Register(id) || !ItemArray(items))
                        return false;
                    haveArray = true;
                    list.reserve(std::min<size_t>(items.size(), in_.size() / 8));
                    break;
                }
                case nrbf::RecordType::ClassWithMembersAndTypes: {
                    std::int32_t id;
                    if (!I32(id) || !Register(id)) return false;
                    ClassPlan& plan = NewPlan();
                    plan.metadataId = id;
                    if (!haveArray || !ClassInfo<R>(true, plan) || !Item(plan, list, items, size, id)) return false;
                    break;
                }
                case nrbf::RecordType::ClassWithId: {
                    std::int32_t id, metadataId;
                    if (!I32(id) || !I32(metadataId) || !Register(id)) return false;
                    const ClassPlan* plan = FindPlan(metadataId);
                    if (!haveArray || !plan || !Item(*plan, list, items, size, id)) return false;
                    break;
                }
                case nrbf::RecordType::MessageEnd: {
                    return haveArray && size >= 0 && static_cast<size_t>(size) <= items.size() &&
                           list.size() == static_cast<size_t>(size);
                }
                default: return false;
            }
        }
    }

private:
    static IdTable& Ids() {
        thread_local IdTable table;
        return table;
    }
    static std::vector<std::int32_t>& Items() {
        thread_local std::vector<std::int32_t> items;
        return items;
    }

    // --- Bytes ---

    bool U8(std::uint8_t& out) {
        if (pos_ >= in_.size()) return false;
        out = static_cast<std::uint8_t>(in_[pos_++]);
        return true;
    }

    template <class T>
    bool Fixed(T& out) {
        if (in_.size() - pos_ < sizeof(T)) return false;
        std::memcpy(&out, in_.data() + pos_, sizeof(T));
        pos_ += sizeof(T);
        return true;
    }

    bool I32(std::int32_t& out) { return Fixed(out); }

    bool Skip(size_t count) {
        if (in_.size() - pos_ < count) return false;
        pos_ += count;
        return true;
    }

    bool LengthPrefixed(std::string_view& out) {
        std::uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            std::uint8_t byte;
            if (!U8(byte)) return false;
            if (shift == 28 && byte > 0x07) return false;
            length |= static_cast<std::uint32_t>(byte & 0x7f) << shift;
            if (!(byte & 0x80)) break;
        }
        if (in_.size() - pos_ < length) return false;
        out = in_.substr(pos_, length);
        pos_ += length;
        return true;
    }

    bool CountValues(std::uint64_t count) {
        values_ += count;
        return values_ <= nrbf::Limits{}.maxValues;
    }

    // --- Ids ---

    bool Register(std::int32_t id, std::string_view text = {}, bool isText = false) {
        // .NET numbers objects 1, 2, 3, ...; anything far from that is left to the general reader.
        if (id <= 0 || static_cast<size_t>(id) > std::min<size_t>(in_.size() + 64, kMaxId)) return false;
        auto& slots = ids_.slots;
        if (static_cast<size_t>(id) >= slots.size())
            slots.resize(std::max<size_t>(static_cast<size_t>(id) + 1, slots.size() * 2));
        auto& slot = slots[static_cast<size_t>(id)];
        if (slot.stamp == ids_.stamp) return false;  // defined twice
        slot = {ids_.stamp, static_cast<std::uint32_t>(text.data() - in_.data()),
                isText ? static_cast<std::int32_t>(text.size()) : -1};
        return ++objects_ < nrbf::Limits{}.maxValues;
    }

    bool Text(std::int32_t id, std::string_view& out) const {
        if (id <= 0 || static_cast<size_t>(id) >= ids_.slots.size()) return false;
        const auto& slot = ids_.slots[static_cast<size_t>(id)];
        if (slot.stamp != ids_.stamp || slot.textSize < 0) return false;
        out = in_.substr(slot.textAt, static_cast<size_t>(slot.textSize));
        return true;
    }

    // --- Records ---

    bool Header(std::int32_t& rootId) {
        std::uint8_t type;
        std::int32_t headerId, major, minor;
        return U8(type) && type == static_cast<std::uint8_t>(nrbf::RecordType::SerializedStreamHeader) &&
               I32(rootId) && I32(headerId) && I32(major) && I32(minor) && major == 1 && minor == 0;
    }

    bool Library() {
        std::int32_t id;
        std::string_view name;
        return I32(id) && LengthPrefixed(name);
    }

    ClassPlan& NewPlan() {
        plans_.emplace_back();
        return plans_.back();
    }

    const ClassPlan* FindPlan(std::int32_t metadataId) const {
        for (const auto& plan : plans_)
            if (plan.metadataId == metadataId && metadataId != 0) return &plan;
        return nullptr;
    }

    // Name, members and their types of a class of R; the plan reads its values.
    template <class R>
    bool ClassInfo(bool withLibrary, ClassPlan& plan) {
        const auto& fields = FieldTable<R>::Get().entries;
        std::string_view name;
        std::int32_t count;
        if (!LengthPrefixed(name) || !SameClass(name, Layout<R>::className) || !I32(count) || count < 0 ||
            static_cast<size_t>(count) > in_.size() - pos_)
            return false;
        // Each member's field (the first member of a name wins, as in the general reader).
        std::vector<int>& fieldOf = FieldOf();
        fieldOf.assign(static_cast<size_t>(count), -1);
        std::uint64_t taken = 0;
        for (size_t m = 0; m < fieldOf.size(); ++m) {
            std::string_view member;
            if (!LengthPrefixed(member)) return false;
            // Field names are unique; files mostly keep declaration order, so look there first.
            size_t f = m < fields.size() && fields[m].name == member ? m : 0;
            while (f < fields.size() && fields[f].name != member) ++f;
            if (f < fields.size() && !(taken >> f & 1)) {
                taken |= std::uint64_t{1} << f;
                fieldOf[m] = static_cast<int>(f);
            }
        }
        std::vector<std::uint8_t>& codes = Codes();
        codes.resize(static_cast<size_t>(count));
        for (auto& code : codes)
            if (!U8(code) || code > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) return false;
        plan.steps.resize(static_cast<size_t>(count));
        for (size_t m = 0; m < codes.size(); ++m) {
            auto binary = static_cast<BinaryType>(codes[m]);
            std::uint8_t primitive = 0;
            std::string_view className;
            std::int32_t libraryId;
            switch (binary) {
                case BinaryType::Primitive:
                case BinaryType::PrimitiveArray:
                    if (!U8(primitive) || primitive < 1 || primitive > 18 || primitive == 4) return false;
                    break;
                case BinaryType::SystemClass:
                    if (!LengthPrefixed(className)) return false;
                    break;
                case BinaryType::Class:
                    if (!LengthPrefixed(className) || !I32(libraryId)) return false;
                    break;
                default: break;
            }
            if (binary == BinaryType::PrimitiveArray) return false;  // an inline array follows
            auto& step = plan.steps[m];
            if (fieldOf[m] >= 0) {
                const auto& field = fields[static_cast<size_t>(fieldOf[m])];
                step.offset = field.offset;
                if (!FieldStep(field.kind, binary, static_cast<PrimitiveType>(primitive), step.step)) return false;
            } else if (binary == BinaryType::Primitive) {
                if (!SkipStep(static_cast<PrimitiveType>(primitive), step)) return false;
            } else {
                step.step = Step::SkipRecord;
            }
        }
        std::int32_t libraryId;
        return !withLibrary || I32(libraryId);
    }

    static std::vector<int>& FieldOf() {
        thread_local std::vector<int> fieldOf;
        return fieldOf;
    }
    static std::vector<std::uint8_t>& Codes() {
        thread_local std::vector<std::uint8_t> codes;
        return codes;
    }

    // The member types that give a field its value unchanged; others go the general way.
    static bool FieldStep(FieldKind kind, BinaryType binary, PrimitiveType primitive, Step& out) {
        if (kind == FieldKind::Text) {
            out = Step::Text;
            return binary == BinaryType::String || binary == BinaryType::Object;
        }
        if (binary != BinaryType::Primitive) return false;
        switch (kind) {
            case FieldKind::Int: out = Step::Int32; return primitive == PrimitiveType::Int32;
            case FieldKind::Bool: out = Step::Bool; return primitive == PrimitiveType::Boolean;
            case FieldKind::Float:
            case FieldKind::Double: {
                bool single = primitive == PrimitiveType::Single;
                if (!single && primitive != PrimitiveType::Double) return false;
                if (kind == FieldKind::Float) out = single ? Step::SingleToFloat : Step::DoubleToFloat;
                else out = single ? Step::SingleToDouble : Step::DoubleToDouble;
                return true;
            }
            default: return false;
        }
    }

    static bool SkipStep(PrimitiveType primitive, MemberStep& step) {
        step.step = Step::SkipBytes;
        switch (primitive) {
            case PrimitiveType::Boolean:
            case PrimitiveType::Byte:
            case PrimitiveType::SByte: step.bytes = 1; return true;
            case PrimitiveType::Int16:
            case PrimitiveType::UInt16: step.bytes = 2; return true;
            case PrimitiveType::Int32:
            case PrimitiveType::UInt32:
            case PrimitiveType::Single: step.bytes = 4; return true;
            case PrimitiveType::Int64:
            case PrimitiveType::UInt64:
            case PrimitiveType::Double:
            case PrimitiveType::TimeSpan:
            case PrimitiveType::DateTime: step.bytes = 8; return true;
            case PrimitiveType::Char: step.step = Step::SkipChar; return true;
            case PrimitiveType::Decimal:
            case PrimitiveType::String: step.step = Step::SkipText; return true;
            default: return false;
        }
    }

    template <class T, class F>
    bool Number(char* at) {
        F value;
        if (!Fixed(value)) return false;
        double number = value;  // as the general reader converts
        T field = static_cast<T>(number);
        std::memcpy(at, &field, sizeof field);
        return true;
    }

    bool Members(const ClassPlan& plan, char* record) {
        if (!CountValues(plan.steps.size())) return false;
        for (const auto& step : plan.steps) {
            char* at = record + step.offset;
            switch (step.step) {
                case Step::Int32: {
                    std::int32_t value;
                    if (!Fixed(value)) return false;
                    int field = value;
                    std::memcpy(at, &field, sizeof field);
                    break;
                }
                case Step::Bool: {
                    std::uint8_t value;
                    if (!U8(value)) return false;
                    *reinterpret_cast<bool*>(at) = value != 0;
                    break;
                }
                case Step::SingleToFloat:
                    if (!Number<float, float>(at)) return false;
                    break;
                case Step::DoubleToFloat:
                    if (!Number<float, double>(at)) return false;
                    break;
                case Step::SingleToDouble:
                    if (!Number<double, float>(at)) return false;
                    break;
                case Step::DoubleToDouble:
                    if (!Number<double, double>(at)) return false;
                    break;
                case Step::Text: {
                    std::string_view text;
                    if (!TextValue(text)) return false;
                    // Built in place to size: assigning to the empty text would allocate
                    // twice its room.
                    auto* field = reinterpret_cast<std::string*>(at);
                    std::destroy_at(field);
                    std::construct_at(field, text);
                    break;
                }
                case Step::SkipBytes:
                    if (!Skip(step.bytes)) return false;
                    break;
                case Step::SkipChar: {
                    if (pos_ >= in_.size()) return false;
                    auto lead = static_cast<std::uint8_t>(in_[pos_]);
                    if (!Skip(lead < 0x80 ? 1 : lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : 2)) return false;
                    break;
                }
                case Step::SkipText: {
                    std::string_view text;
                    if (!LengthPrefixed(text)) return false;
                    break;
                }
                case Step::SkipRecord:
                    if (!SkipValue()) return false;
                    break;
            }
        }
        return true;
    }

    // A text member: a new string, or a reference to one read before.
    bool TextValue(std::string_view& out) {
        for (;;) {
            std::uint8_t code;
            if (!U8(code)) return false;
            switch (static_cast<nrbf::RecordType>(code)) {
                case nrbf::RecordType::BinaryLibrary:
                    if (!Library()) return false;
                    continue;
                case nrbf::RecordType::BinaryObjectString: return StringRecord(out);
                case nrbf::RecordType::MemberReference: {
                    std::int32_t id;
                    return I32(id) && Text(id, out);
                }
                default: return false;  // a null is mended by the general reader
            }
        }
    }

    bool StringRecord(std::string_view& out) {
        std::int32_t id;
        return I32(id) && LengthPrefixed(out) && Register(id, out, true);
    }

    // A member we do not keep: null, a reference, or a string.
    bool SkipValue() {
        for (;;) {
            std::uint8_t code;
            if (!U8(code)) return false;
            switch (static_cast<nrbf::RecordType>(code)) {
                case nrbf::RecordType::BinaryLibrary:
                    if (!Library()) return false;
                    continue;
                case nrbf::RecordType::ObjectNull: return true;
                case nrbf::RecordType::MemberReference: {
                    std::int32_t id;
                    return I32(id);
                }
                case nrbf::RecordType::BinaryObjectString: {
                    std::string_view text;
                    return StringRecord(text);
                }
                default: return false;
            }
        }
    }

    // The List<T> class: `_items` refers to the array, `_size` counts the items.
    bool ListRoot(std::int32_t& arrayId, std::int32_t& size) {
        std::string_view name;
        std::int32_t count;
        if (!LengthPrefixed(name) || !name.starts_with(kListPrefix) || !I32(count) || count < 0 ||
            static_cast<size_t>(count) > in_.size() - pos_)
            return false;
        enum Role : std::uint8_t { Other, Items, Size };
        std::vector<int>& roles = FieldOf();
        roles.assign(static_cast<size_t>(count), Other);
        bool haveItems = false, haveSize = false;
        for (auto& role : roles) {
            std::string_view member;
            if (!LengthPrefixed(member)) return false;
            if (member == "_items" && !haveItems) role = Items, haveItems = true;
            else if (member == "_size" && !haveSize) role = Size, haveSize = true;
        }
        if (!haveItems || !haveSize) return false;
        std::vector<std::uint8_t>& codes = Codes();
        codes.resize(static_cast<size_t>(count));
        for (auto& code : codes)
            if (!U8(code) || code > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) return false;
        ClassPlan& plan = NewPlan();  // for the members other than _items and _size
        plan.steps.resize(static_cast<size_t>(count));
        for (size_t m = 0; m < codes.size(); ++m) {
            auto binary = static_cast<BinaryType>(codes[m]);
            std::uint8_t primitive = 0;
            std::string_view className;
            std::int32_t libraryId;
            if (binary == BinaryType::Primitive || binary == BinaryType::PrimitiveArray) {
                if (!U8(primitive) || primitive < 1 || primitive > 18 || primitive == 4) return false;
            } else if (binary == BinaryType::SystemClass) {
                if (!LengthPrefixed(className)) return false;
            } else if (binary == BinaryType::Class) {
                if (!LengthPrefixed(className) || !I32(libraryId)) return false;
            }
            if (binary == BinaryType::PrimitiveArray) return false;
            auto& step = plan.steps[m];
            if (roles[m] == Items) {
                if (binary == BinaryType::Primitive) return false;
            } else if (roles[m] == Size) {
                if (binary != BinaryType::Primitive || primitive != static_cast<std::uint8_t>(PrimitiveType::Int32))
                    return false;
            } else if (binary == BinaryType::Primitive) {
                if (!SkipStep(static_cast<PrimitiveType>(primitive), step)) return false;
            }
        }
        if (!CountValues(plan.steps.size())) return false;
        for (size_t m = 0; m < plan.steps.size(); ++m) {
            if (roles[m] == Items) {
                std::uint8_t code;
                while (U8(code) && code == static_cast<std::uint8_t>(nrbf::RecordType::BinaryLibrary))
                    if (!Library()) return false;
                if (code != static_cast<std::uint8_t>(nrbf::RecordType::MemberReference) || !I32(arrayId)) return false;
            } else if (roles[m] == Size) {
                if (!I32(size)) return false;
            } else {
                ClassPlan one;
                one.steps.push_back(plan.steps[m]);
                char unused = 0;  // skipped members write nothing
                if (!Members(one, &unused)) return false;
            }
        }
        return true;
    }

    // A one-dimensional array of records: references to them and runs of nulls.
    bool ItemArray(std::vector<std::int32_t>& items) {
        std::uint8_t shape, code;
        std::int32_t rank, length;
        if (!U8(shape) || shape != 0 || !I32(rank) || rank != 1 || !I32(length) || length < 0 ||
            static_cast<size_t>(length) > in_.size() - pos_ + 4096 ||
            !CountValues(static_cast<std::uint64_t>(length)) || !U8(code))
            return false;
        auto binary = static_cast<BinaryType>(code);
        std::string_view className;
        std::int32_t libraryId;
        if (binary == BinaryType::Class) {
            if (!LengthPrefixed(className) || !I32(libraryId)) return false;
        } else if (binary == BinaryType::SystemClass) {
            if (!LengthPrefixed(className)) return false;
        } else if (binary != BinaryType::Object) {
            return false;
        }
        items.assign(static_cast<size_t>(length), 0);
        size_t filled = 0;
        while (filled < items.size()) {
            std::uint8_t record;
            if (!U8(record)) return false;
            std::uint32_t nulls = 0;
            switch (static_cast<nrbf::RecordType>(record)) {
                case nrbf::RecordType::BinaryLibrary:
                    if (!Library()) return false;
                    continue;
                case nrbf::RecordType::MemberReference: {
                    std::int32_t id;
                    if (!I32(id)) return false;
                    items[filled++] = id;
                    continue;
                }
                case nrbf::RecordType::ObjectNull: nulls = 1; break;
                case nrbf::RecordType::ObjectNullMultiple256: {
                    std::uint8_t count;
                    if (!U8(count)) return false;
                    nulls = count;
                    break;
                }
                case nrbf::RecordType::ObjectNullMultiple: {
                    std::int32_t count;
                    if (!I32(count) || count < 0) return false;
                    nulls = static_cast<std::uint32_t>(count);
                    break;
                }
                default: return false;
            }
            if (nulls > items.size() - filled) return false;
            filled += nulls;
        }
        return true;
    }

    // The records must be the list's items, in the list's order (as .NET writes them).
    template <class R>
    bool Item(const ClassPlan& plan, std::vector<R>& list, const std::vector<std::int32_t>& items, std::int32_t size,
              std::int32_t id) {
        size_t at = list.size();
        if (size < 0 || at >= static_cast<size_t>(size) || at >= items.size() || items[at] != id) return false;
        static const R fresh;  // copied: cheaper than building each record from nothing
        return Members(plan, reinterpret_cast<char*>(&list.emplace_back(fresh)));
    }

    static constexpr size_t kMaxId = 1u << 18;  // bounds the id table kept between files

    std::string_view in_;
    size_t pos_ = 0;
    IdTable& ids_;
    std::uint64_t values_ = 0;
    std::uint32_t objects_ = 0;
    std::vector<ClassPlan> plans_;
};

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
    if (R direct; DirectReader(bytes).ReadRecord(direct)) {
        Sanitize(direct, result.fixes);
        result.value = std::move(direct);
        return result;
    }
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
    if (std::vector<R> direct; DirectReader(bytes).ReadList(direct)) {
        for (auto& record : direct) Sanitize(record, result.fixes);
        result.value = std::move(direct);
        return result;
    }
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
