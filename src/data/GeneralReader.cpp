/*
 * Turns the bytes of a save into records by member name, whatever order the file lists its members
 * in. ReadRecord and ReadList parse the whole stream into a scratch document, let RecordReader
 * copy the fields into each record, and pass the record through SaveClamps. What can be mended
 * adds a line to fixes; what cannot sets error and leaves the result without a value. The next
 * parse on the same thread reuses the document, so whatever is kept has to be copied out of it
 * before then.
 */
#include "data/GeneralReader.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

#include <fmt/format.h>

#include "data/Nrbf.h"
#include "data/SaveClamps.h"
#include "data/SaveFormat.h"
#include "data/SaveLayouts.h"

namespace {

// The cases are positions in the nrbf::Value variant, so reordering its alternatives means
// changing these numbers too.
const char* KindName(const nrbf::Value& value) {
    switch (value.index()) {
        case 0: return "null";
        case 1: return "a flag";
        case 6: return "a text";
        case 7: return "an object";
        default: return "a number";
    }
}

// Copies the members of file objects into records of one type. Read notes the class and item in
// record_ and item_, and the Assign overloads use them to name the place of each fix.
class RecordReader {
public:
    RecordReader(const nrbf::Document& document, std::vector<std::string>& fixes) : doc_(document), fixes_(fixes) {}

    // `item`: the record's place in its list, or -1, for naming what is mended.
    template <class R>
    bool Read(const nrbf::Object& object, R& record, std::int64_t item, std::string& error) {
        // The kind is tested first because the class name is reached through metadata, which is
        // followed only for class objects.
        if (object.kind != nrbf::Object::Kind::Class ||
            !GeneralReader::SameClass(object.metadata->name, Layout<R>::className)) {
            error = fmt::format("expected a {} record", Layout<R>::className);
            return false;
        }
        const std::vector<int>& members = MemberIndexes<R>(*object.metadata);
        record_ = Layout<R>::className;
        item_ = item;
        // ForEachField goes through all fields regardless, so after a failure the remaining calls
        // do nothing and error keeps the first reason.
        bool ok = true;
        size_t i = 0;
        ForEachField<R>([&](const auto& field) {
            // The index advances before the early return to stay in step with the fields. A field
            // the file lacks has -1 and keeps the value the record came with.
            int member = members[i++];
            if (!ok || member < 0) return;
            // The members of an object lie side by side in values: with first at 10, member 2 is
            // values[12].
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
        // The metadata address is the whole key and R is no part of it, so one reader must be used
        // for one record type only.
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
            fixes_.push_back(fmt::format("{}: null -> \"\"", FixPlace(name, record_, item_)));
            return true;
        }
        if (auto text = std::get_if<std::string_view>(&value)) {
            SaveClamps::AssignText(out, *text, name, record_, item_, fixes_);
            return true;
        }
        // A text may also be a reference to a string object stored elsewhere in the document.
        if (auto object = doc_.Resolve(value); object && object->kind == nrbf::Object::Kind::String) {
            SaveClamps::AssignText(out, doc_.Text(*object), name, record_, item_, fixes_);
            return true;
        }
        error = fmt::format("member {} holds {}, not a text", name, KindName(value));
        return false;
    }

    // Being no template, this overload wins over the arithmetic one below for a bool, so a number
    // in a flag member is refused and not converted.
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
                // For a 32-bit signed T, 3000000000 becomes 2147483647 and NaN becomes 0, each
                // with a fix line.
                T clamped = std::isnan(number) ? T{} : number < lo ? std::numeric_limits<T>::min()
                                                                   : std::numeric_limits<T>::max();
                fixes_.push_back(fmt::format("{}: {} -> {}", FixPlace(name, record_, item_), number, clamped));
                out = clamped;
                return true;
            }
            // The range test above makes this cast defined; a fraction is cut towards zero, so 2.7
            // gives 2.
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
    std::string_view record_;
    std::int64_t item_ = -1;
};

// One document per thread, reused: its storage outlives each read, so reading the save
// files does not allocate and free the large tables of a parse for every file.
nrbf::Document* ParseScratch(std::string_view bytes, std::string& error) {
    thread_local nrbf::Document document;
    // 1u << 17 is 131072 values. The capacity is that of an earlier parse, so a large document is
    // released at the next read.
    if (document.values.capacity() > (1u << 17)) document = nrbf::Document();  // after an unusually large file
    if (!nrbf::ParseInto(bytes, document, error)) return nullptr;
    return &document;
}

}  // namespace

// With ours as "PlayerData", "Game.PlayerData" matches and "OldPlayerData" does not, since a dot
// must stand before the name. The strict size test keeps the index of that dot from going below
// zero.
bool GeneralReader::SameClass(std::string_view fileName, std::string_view ours) {
    if (fileName == ours) return true;
    return fileName.size() > ours.size() && fileName.ends_with(ours) &&
           fileName[fileName.size() - ours.size() - 1] == '.';
}

template <class R>
SaveRead<R> GeneralReader::ReadRecord(std::string_view bytes) {
    SaveRead<R> result;
    auto document = ParseScratch(bytes, result.error);
    if (!document) return result;
    RecordReader reader(*document, result.fixes);
    R record;
    if (!reader.Read(*document->Root(), record, -1, result.error)) return result;
    SaveClamps(result.fixes).Apply(record);
    // The value is set as the last step, so a result that has one was read and clamped completely.
    result.value = std::move(record);
    return result;
}

template <class R>
SaveRead<std::vector<R>> GeneralReader::ReadList(std::string_view bytes) {
    SaveRead<std::vector<R>> result;
    auto document = ParseScratch(bytes, result.error);
    if (!document) return result;
    const nrbf::Object& root = *document->Root();
    if (root.kind != nrbf::Object::Kind::Class || !root.metadata->name.starts_with(SaveFormat::ListPrefix)) {
        result.error = fmt::format("expected a list of {}", Layout<R>::className);
        return result;
    }
    RecordReader reader(*document, result.fixes);
    const nrbf::Value* itemsValue = reader.Member(root, "_items");
    const nrbf::Value* sizeValue = reader.Member(root, "_size");
    const std::int64_t* size = sizeValue ? std::get_if<std::int64_t>(sizeValue) : nullptr;
    const nrbf::Object* items = itemsValue ? document->Resolve(*itemsValue) : nullptr;
    // A null _items is accepted only for size 0. Otherwise the size may not exceed the array,
    // which keeps the loop below inside its values; a .NET list often has spare slots, so size 3
    // with 4 slots reads three.
    if (!size || (!items && *size != 0) || (items && items->kind != nrbf::Object::Kind::Array) ||
        *size < 0 || (items && *size > items->count)) {
        result.error = "list without a valid _items array and _size";
        return result;
    }
    std::vector<R> list;
    list.reserve(static_cast<size_t>(*size));
    SaveClamps clamps(result.fixes);
    for (std::int64_t i = 0; i < *size; ++i) {
        const nrbf::Value& item = document->values[items->first + static_cast<std::uint32_t>(i)];
        if (std::holds_alternative<std::monostate>(item)) {
            // A dropped item still uses up its index, so messages give places in the file and not
            // in the resulting list.
            result.fixes.push_back(fmt::format("{} item {}: null dropped", Layout<R>::className, i));
            continue;
        }
        const nrbf::Object* object = document->Resolve(item);
        if (!object) {
            result.error = fmt::format("item {} is not a {} record", i, Layout<R>::className);
            return result;
        }
        R record;
        if (!reader.Read(*object, record, i, result.error)) {
            // One unreadable item refuses the whole list; the records read so far are not
            // returned.
            result.error = fmt::format("item {}: {}", i, result.error);
            return result;
        }
        clamps.Apply(record, i);
        list.push_back(std::move(record));
    }
    result.value = std::move(list);
    return result;
}

// The templates are defined in this source file, so a record type can be linked from elsewhere
// only if it is instantiated here.
template SaveRead<PlayerData> GeneralReader::ReadRecord(std::string_view);
template SaveRead<std::vector<TaskInfo>> GeneralReader::ReadList(std::string_view);
template SaveRead<std::vector<OnlineRewardInfo>> GeneralReader::ReadList(std::string_view);
template SaveRead<std::vector<WithdrawalRecordInfo>> GeneralReader::ReadList(std::string_view);
template SaveRead<std::vector<SkinInfo>> GeneralReader::ReadList(std::string_view);
