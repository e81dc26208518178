/*
 * Parses the bytes in one forward pass, with a cursor that never moves back. A class's member list
 * is first turned into a plan of steps, and the plan then reads the values, so a list's later
 * records reuse it without looking at names again. Ids and text positions go into a per-thread
 * table, which lets a text be referred to after its first appearance. A false from a helper ends
 * the whole read, leaving the output partly filled. Because the table and scratch vectors are
 * shared, only one pass may be active on a thread at a time.
 */
#include "data/DirectReader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "data/GeneralReader.h"
#include "data/Nrbf.h"
#include "data/SaveClamps.h"
#include "data/SaveFormat.h"
#include "data/SaveLayouts.h"

namespace {

using nrbf::BinaryType;
using nrbf::PrimitiveType;

// The values index the `counts` array in `FieldTable`, so they must stay consecutive from 0.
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

// Each field of R by name and kind, and the fields of each kind as member pointers: a
// step of a plan names its field by kind and place among that kind.
template <class R>
struct FieldTable {
    static constexpr size_t N = FieldCount<R>();
    static_assert(N <= 64, "one bit per field while matching members");
    struct Entry {
        std::string_view name;
        FieldKind kind = FieldKind::Int;
        std::uint8_t index = 0;  // among the fields of its kind
    };
    std::array<Entry, N> entries{};
    std::array<int R::*, N> ints{};
    std::array<bool R::*, N> flags{};
    std::array<float R::*, N> floats{};
    std::array<double R::*, N> doubles{};
    std::array<std::string R::*, N> texts{};

    // Walks the fields in declaration order and numbers each within its kind. For fields int,
    // text, int the entries get indexes 0, 0, 1; `ints` holds two pointers and `texts` one, and
    // the unused tails stay null. A new kind needs a larger `counts`, an array of its own and a
    // branch here.
    constexpr FieldTable() {
        size_t i = 0, counts[5] = {};
        ForEachField<R>([&](const auto& field) {
            using T = std::remove_cvref_t<decltype(std::declval<R&>().*(field.member))>;
            constexpr FieldKind kind = KindOf<T>();
            auto& count = counts[static_cast<size_t>(kind)];
            entries[i++] = {field.name, kind, static_cast<std::uint8_t>(count)};
            if constexpr (kind == FieldKind::Int) ints[count] = field.member;
            else if constexpr (kind == FieldKind::Bool) flags[count] = field.member;
            else if constexpr (kind == FieldKind::Float) floats[count] = field.member;
            else if constexpr (kind == FieldKind::Double) doubles[count] = field.member;
            else texts[count] = field.member;
            ++count;
        });
    }
};

// One table for each record type, built at compile time and shared by all passes.
template <class R>
constexpr FieldTable<R> kFields{};

// What to do with one member of the file, in the file's order.
enum class Step : std::uint8_t {
    // The number steps name the type in the file first, then the type of the field. The file's
    // type decides how many bytes are consumed, so mixing them up would shift everything read
    // afterwards.
    Int32, Bool, SingleToFloat, DoubleToFloat, SingleToDouble, DoubleToDouble, Text,  // into a field
    SkipBytes, SkipChar, SkipText, SkipRecord,                                         // not kept
};

// The default step passes over a null, a reference or a string. `ListRoot` relies on this for
// members it leaves untouched.
struct MemberStep {
    Step step = Step::SkipRecord;
    std::uint8_t bytes = 0;  // SkipBytes
    std::uint8_t field = 0;  // into a field: its place among the fields of its kind
};

struct ClassPlan {
    // The id later records use to name this class. It stays 0 for a root's plan, which `FindPlan`
    // never returns.
    std::int32_t metadataId = 0;
    std::vector<MemberStep> steps;
};

// Ids seen in one file; stamped with the file's number so that nothing is cleared
// between files.
struct IdTable {
    struct Slot {
        // The id is defined in the current file only if this equals the table's stamp.
        std::uint32_t stamp = 0;
        std::uint32_t textAt = 0;  // a text's bytes in the file
        std::int32_t textSize = -1;  // -1: not a text
    };
    std::vector<Slot> slots;
    std::uint32_t stamp = 0;

    // Raising the stamp makes all earlier slots stale at once. New slots carry 0, so 0 must never
    // be a live stamp; that is why a wrap restarts at 1.
    void Begin() {
        if (++stamp == 0) {  // wrapped: forget every old stamp
            slots.assign(slots.size(), Slot{});
            stamp = 1;
        }
    }
};

class DirectPass {
public:
    // `in` is only viewed, so the bytes must outlive the pass. Texts are copied when stored in a
    // record, so the results do not depend on them.
    explicit DirectPass(std::string_view in) : in_(in), ids_(Ids()) { ids_.Begin(); }

    // Accepts exactly one class record, whose id must be the root id from the header. Libraries
    // may come before or after it. Nothing after `MessageEnd` is looked at.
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
                    // The order of these tests is the order of the bytes. The id is registered
                    // before the members are read, so a text inside the record that reuses it is
                    // refused.
                    if (haveRoot || !I32(id) || id != rootId || !Register(id) || !ClassInfo<R>(true, plan) ||
                        !Members(plan, record))
                        return false;
                    haveRoot = true;
                    break;
                }
                case nrbf::RecordType::MessageEnd: return haveRoot;
                default: return false;
            }
        }
    }

    // Expects root, array, then items. For two items in an array of four: root 1 gives `_items` =
    // 2 and `_size` = 2; array 2 holds references 3 and 4 and two nulls; record 3 brings the class
    // description; record 4 names 3 as its class and reuses that plan. The two flags enforce the
    // order, and `Item` checks each record against its place.
    template <class R>
    bool ReadList(std::vector<R>& list) {
        std::int32_t rootId;
        if (!Header(rootId)) return false;
        bool haveRoot = false, haveArray = false;
        std::int32_t arrayId = 0, size = -1;
        std::vector<std::int32_t>& items = Items();
        // The vector is kept between files, so the last file's ids must go.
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
                    // The array's length is only a claim, so the reservation is also bounded by
                    // the file's size: an 800-byte file reserves at most 100 records. The list can
                    // still grow past that.
                    list.reserve(std::min<size_t>(items.size(), in_.size() / 8));
                    break;
                }
                case nrbf::RecordType::ClassWithMembersAndTypes: {
                    std::int32_t id;
                    if (!I32(id) || !Register(id)) return false;
                    // This reference points into `plans_` and holds only until the next `NewPlan`.
                    // `ClassInfo` and `Item` add no plan, so it stays good here.
                    ClassPlan& plan = NewPlan();
                    // Set before the members are read, but a plan that fails to complete is never
                    // reused, because the failure ends the read.
                    plan.metadataId = id;
                    if (!haveArray || !ClassInfo<R>(true, plan) || !Item(plan, list, items, size, id)) return false;
                    break;
                }
                // A further record of a class already described: only its own id and that of the
                // describing record come before the values. The describing record must have been
                // read already.
                case nrbf::RecordType::ClassWithId: {
                    std::int32_t id, metadataId;
                    if (!I32(id) || !I32(metadataId) || !Register(id)) return false;
                    const ClassPlan* plan = FindPlan(metadataId);
                    if (!haveArray || !plan || !Item(*plan, list, items, size, id)) return false;
                    break;
                }
                case nrbf::RecordType::MessageEnd: {
                    // `_size` may be smaller than the array, since a list keeps spare room: size 2
                    // in an array of 4 is accepted. The list must have received exactly `_size`
                    // records, so a file that ends early is refused.
                    return haveArray && size >= 0 && static_cast<size_t>(size) <= items.size() &&
                           list.size() == static_cast<size_t>(size);
                }
                default: return false;
            }
        }
    }

private:
    // Kept for the thread's lifetime so that its memory is reused. A new pass makes the ids of the
    // one before it stale.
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

    // Copies the bytes as they stand, so the host must share the format's little-endian order.
    // `memcpy` is needed because values in the file are not aligned. The subtraction cannot wrap,
    // as `pos_` never passes the end.
    template <class T>
    bool Fixed(T& out) {
        if (in_.size() - pos_ < sizeof(T)) return false;
        std::memcpy(&out, in_.data() + pos_, sizeof(T));
        pos_ += sizeof(T);
        return true;
    }

    bool I32(std::int32_t& out) { return Fixed(out); }

    bool Skip(size_t count) {
        // Compares with what is left instead of adding to `pos_`, so a huge count cannot overflow.
        if (in_.size() - pos_ < count) return false;
        pos_ += count;
        return true;
    }

    // The length is stored seven bits to a byte, lowest first, with the top bit meaning that more
    // follows. Bytes 0xAC 0x02 give 44 + (2 << 7) = 300. The result is a view into the file, not a
    // copy.
    bool LengthPrefixed(std::string_view& out) {
        std::uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            std::uint8_t byte;
            if (!U8(byte)) return false;
            // The fifth byte may add only three bits, which keeps the length below 2^31. The test
            // also refuses a continuation bit there, so the loop ends after five bytes at most.
            if (shift == 28 && byte > 0x07) return false;
            length |= static_cast<std::uint32_t>(byte & 0x7f) << shift;
            if (!(byte & 0x80)) break;
        }
        if (in_.size() - pos_ < length) return false;
        out = in_.substr(pos_, length);
        pos_ += length;
        return true;
    }

    // Keeps a running total over the whole file. Callers count before they read or allocate, so a
    // file with too many values is given up early. The 64-bit sum leaves ample room for 32-bit
    // counts.
    bool CountValues(std::uint64_t count) {
        values_ += count;
        return values_ <= nrbf::Limits{}.maxValues;
    }

    // --- Ids ---

    bool Register(std::int32_t id, std::string_view text = {}, bool isText = false) {
        // .NET numbers objects 1, 2, 3, ...; anything far from that is left to the general reader.
        if (id <= 0 || static_cast<size_t>(id) > std::min<size_t>(in_.size() + 64, kMaxId)) return false;
        // The check above allows ids a little past the file's size: a 100-byte file may use ids up
        // to 164. This also keeps a stray large id from growing the table.
        auto& slots = ids_.slots;
        // At least doubling keeps repeated growth cheap when ids arrive one by one. The added
        // slots have stamp 0, so they count as undefined.
        if (static_cast<size_t>(id) >= slots.size())
            slots.resize(std::max<size_t>(static_cast<size_t>(id) + 1, slots.size() * 2));
        auto& slot = slots[static_cast<size_t>(id)];
        if (slot.stamp == ids_.stamp) return false;  // defined twice
        // A text is kept as an offset and a size, so it must be a view into `in_`. A size of -1
        // marks any other object, and `Text` then refuses it.
        slot = {ids_.stamp, static_cast<std::uint32_t>(text.data() - in_.data()),
                isText ? static_cast<std::int32_t>(text.size()) : -1};
        return ++objects_ < nrbf::Limits{}.maxValues;
    }

    // The stamp test rejects ids left from earlier files as well as ids not yet defined in this
    // one, so only a text already read can be found.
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
        // `rootId` is kept for matching the root record later. `headerId` is read only to move
        // past it, and just format version 1.0 is accepted.
        return U8(type) && type == static_cast<std::uint8_t>(nrbf::RecordType::SerializedStreamHeader) &&
               I32(rootId) && I32(headerId) && I32(major) && I32(minor) && major == 1 && minor == 0;
    }

    // Passes over the record. Library ids are not entered in the object id table, nor compared
    // with the library ids that classes name.
    bool Library() {
        std::int32_t id;
        std::string_view name;
        return I32(id) && LengthPrefixed(name);
    }

    // The returned reference is valid until the next call, which may move the plans.
    ClassPlan& NewPlan() {
        plans_.emplace_back();
        return plans_.back();
    }

    // The test for 0 keeps root plans, which have no id set, from matching a record that names
    // class 0.
    const ClassPlan* FindPlan(std::int32_t metadataId) const {
        for (const auto& plan : plans_)
            if (plan.metadataId == metadataId && metadataId != 0) return &plan;
        return nullptr;
    }

    // Name, members and their types of a class of R; the plan reads its values.
    template <class R>
    bool ClassInfo(bool withLibrary, ClassPlan& plan) {
        const auto& fields = kFields<R>.entries;
        std::string_view name;
        std::int32_t count;
        // A member name takes at least one byte, so a count above the bytes left cannot be right.
        // Checking first keeps a damaged count from sizing the vectors below.
        if (!LengthPrefixed(name) || !GeneralReader::SameClass(name, Layout<R>::className) || !I32(count) || count < 0 ||
            static_cast<size_t>(count) > in_.size() - pos_)
            return false;
        // Each member's field (the first member of a name wins, as in the general reader).
        std::vector<int>& fieldOf = FieldOf();
        fieldOf.assign(static_cast<size_t>(count), -1);
        // One bit for each field already claimed by a member.
        std::uint64_t taken = 0;
        for (size_t m = 0; m < fieldOf.size(); ++m) {
            std::string_view member;
            if (!LengthPrefixed(member)) return false;
            // Field names are unique; files mostly keep declaration order, so look there first.
            size_t f = m < fields.size() && fields[m].name == member ? m : 0;
            while (f < fields.size() && fields[f].name != member) ++f;
            // A repeated name finds its bit set and keeps -1, so its value is read past and not
            // stored. A name that matches no field also keeps -1. When the file lacks the first
            // field, its member 0 is found by the search from the start.
            if (f < fields.size() && !(taken >> f & 1)) {
                taken |= std::uint64_t{1} << f;
                fieldOf[m] = static_cast<int>(f);
            }
        }
        // The type codes of all members come first, and the extra details follow in a second run.
        // The codes must therefore be held until that run is read.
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
            // How many bytes follow depends on the type, so they must be consumed even for members
            // that are not kept. Class names and library ids are read only to get past them.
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
            // Three cases: a kept field needs a type its kind accepts, or the whole file is given
            // up; an unkept primitive is skipped by its width; any other unkept member is skipped
            // by the record found in its place.
            if (fieldOf[m] >= 0) {
                const auto& field = fields[static_cast<size_t>(fieldOf[m])];
                step.field = field.index;
                if (!FieldStep(field.kind, binary, static_cast<PrimitiveType>(primitive), step.step)) return false;
            } else if (binary == BinaryType::Primitive) {
                if (!SkipStep(static_cast<PrimitiveType>(primitive), step)) return false;
            } else {
                step.step = Step::SkipRecord;
            }
        }
        // The library id comes after all the type details. Reading it puts the cursor on the first
        // member value.
        std::int32_t libraryId;
        return !withLibrary || I32(libraryId);
    }

    // Scratch space shared with `ListRoot`, which keeps member roles in it. Each user assigns it
    // afresh, and the two must not be nested.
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
        // A member declared as plain object may still hold a string. `TextValue` checks the actual
        // record later.
        if (kind == FieldKind::Text) {
            out = Step::Text;
            return binary == BinaryType::String || binary == BinaryType::Object;
        }
        // The other kinds need a primitive stored inline. An int field accepts only Int32, so an
        // Int64 in the file is refused here instead of being narrowed.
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

    // Most primitives have a fixed width. The rest must be measured from their bytes when the
    // value is reached, so they get steps of their own.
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
            // The format writes a decimal as length-prefixed text, so it is skipped like a string.
            case PrimitiveType::Decimal:
            case PrimitiveType::String: step.step = Step::SkipText; return true;
            default: return false;
        }
    }

    // `F` is the type in the file and sets the bytes consumed, 4 for a float or 8 for a double.
    // `T` is the type of the field.
    template <class F, class T>
    bool Number(T& field) {
        F value;
        if (!Fixed(value)) return false;
        double number = value;  // as the general reader converts
        field = static_cast<T>(number);
        return true;
    }

    // Runs the plan from the first value on. Fields the file does not mention keep what the record
    // already held. On failure the record stays partly written, and the callers then give up the
    // file.
    template <class R>
    bool Members(const ClassPlan& plan, R& record) {
        if (!CountValues(plan.steps.size())) return false;
        const auto& fields = kFields<R>;
        for (const auto& step : plan.steps) {
            bool ok = true;
            switch (step.step) {
                // `Fixed` takes its width from the field, so this relies on a 32-bit int.
                case Step::Int32: ok = Fixed(record.*fields.ints[step.field]); break;
                case Step::Bool: {
                    // Read as a byte first, because copying a byte other than 0 or 1 into a bool
                    // would be undefined. Any nonzero value counts as true.
                    std::uint8_t value = 0;
                    ok = U8(value);
                    record.*fields.flags[step.field] = value != 0;
                    break;
                }
                case Step::SingleToFloat: ok = Number<float>(record.*fields.floats[step.field]); break;
                case Step::DoubleToFloat: ok = Number<double>(record.*fields.floats[step.field]); break;
                case Step::SingleToDouble: ok = Number<float>(record.*fields.doubles[step.field]); break;
                case Step::DoubleToDouble: ok = Number<double>(record.*fields.doubles[step.field]); break;
                case Step::Text: {
                    std::string_view text;
                    // A text of its own size: assigning to the empty text would allocate
                    // twice its room. Ill-formed UTF-8 is mended by the general reader.
                    ok = TextValue(text) && SaveClamps::IsUtf8(text);
                    if (ok) record.*fields.texts[step.field] = std::string(text);
                    break;
                }
                default: ok = SkipMember(step); break;
            }
            if (!ok) return false;
        }
        return true;
    }

    // A member no field keeps.
    bool SkipMember(const MemberStep& step) {
        switch (step.step) {
            case Step::SkipBytes: return Skip(step.bytes);
            case Step::SkipChar: {
                if (pos_ >= in_.size()) return false;
                // A char is stored as UTF-8, and its first byte tells the length: 0x41 takes one
                // byte, 0xC3 two, 0xE2 three and 0xF0 four. The following bytes are not examined.
                auto lead = static_cast<std::uint8_t>(in_[pos_]);
                return Skip(lead < 0x80 ? 1 : lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : 2);
            }
            case Step::SkipText: {
                std::string_view text;
                return LengthPrefixed(text);
            }
            case Step::SkipRecord: return SkipValue();
            default: return false;
        }
    }

    // A text member: a new string, or a reference to one read before.
    bool TextValue(std::string_view& out) {
        // Loops because library records may stand before the value. The text returned is a view
        // into the file, whether it is new or found through a reference.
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

    // Registers the text under its id, so that later members can refer to it without repeating it.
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
                    // The id is not looked up, so a skipped member may refer to something that
                    // comes later.
                    return I32(id);
                }
                case nrbf::RecordType::BinaryObjectString: {
                    std::string_view text;
                    // Even an unwanted text is registered, since a kept field further on may refer
                    // to it.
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
        if (!LengthPrefixed(name) || !name.starts_with(SaveFormat::ListPrefix) || !I32(count) || count < 0 ||
            static_cast<size_t>(count) > in_.size() - pos_)
            return false;
        enum Role : std::uint8_t { Other, Items, Size };
        // Borrows the scratch vector to hold a role for each member instead of a field number.
        std::vector<int>& roles = FieldOf();
        roles.assign(static_cast<size_t>(count), Other);
        bool haveItems = false, haveSize = false;
        for (auto& role : roles) {
            std::string_view member;
            if (!LengthPrefixed(member)) return false;
            // The first member of each name gets the role. A later one with the same name is
            // skipped like any other member.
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
            // `_items` needs only to be something other than a primitive here, because the record
            // in its place is checked when the values are read. `_size` must be an inline Int32.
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
        // Values follow in member order, so `_items` and `_size` may come either way round, with
        // other members between them.
        for (size_t m = 0; m < plan.steps.size(); ++m) {
            if (roles[m] == Items) {
                std::uint8_t code;
                while (U8(code) && code == static_cast<std::uint8_t>(nrbf::RecordType::BinaryLibrary))
                    if (!Library()) return false;
                // The array itself comes later as a record of its own. `ReadList` compares that
                // record's id with the one stored here. A null or anything else in this place ends
                // the read.
                if (code != static_cast<std::uint8_t>(nrbf::RecordType::MemberReference) || !I32(arrayId)) return false;
            } else if (roles[m] == Size) {
                if (!I32(size)) return false;
            } else {
                if (!CountValues(1) || !SkipMember(plan.steps[m])) return false;
            }
        }
        return true;
    }

    // A one-dimensional array of records: references to them and runs of nulls.
    bool ItemArray(std::vector<std::int32_t>& items) {
        std::uint8_t shape, code;
        std::int32_t rank, length;
        // Shape 0 with rank 1 is a plain array without lower bounds. The length may exceed the
        // bytes left, because a few bytes can stand for a long run of nulls, but only by 4096;
        // longer arrays are given up.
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
        // 0 stands for a null entry. `Register` refuses ids below 1, so no record can ever match
        // such a place.
        items.assign(static_cast<size_t>(length), 0);
        size_t filled = 0;
        // References fill one place and null records fill one or more, until the stated length is
        // reached. With length 8, three references and a run of 5 nulls end the loop exactly.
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
            // A run may not pass the array's end. Comparing with the places left avoids overflow
            // for large counts.
            if (nulls > items.size() - filled) return false;
            filled += nulls;
        }
        return true;
    }

    // The records must be the list's items, in the list's order (as .NET writes them).
    template <class R>
    bool Item(const ClassPlan& plan, std::vector<R>& list, const std::vector<std::int32_t>& items, std::int32_t size,
              std::int32_t id) {
        // The number of records read so far is the place of the next one. With ids 3, 4, 0, 0 and
        // size 2, the first record must be 3 and the second 4, and a third is refused.
        size_t at = list.size();
        if (size < 0 || at >= static_cast<size_t>(size) || at >= items.size() || items[at] != id) return false;
        static const R fresh;  // copied: cheaper than building each record from nothing
        // The new element is filled in place. It stays in the list even if a member fails, which
        // is why a failed list must be discarded.
        return Members(plan, list.emplace_back(fresh));
    }

    static constexpr size_t kMaxId = 1u << 18;  // bounds the id table kept between files

    std::string_view in_;
    // Moves only after a bounds check, so it never exceeds `in_.size()`.
    size_t pos_ = 0;
    IdTable& ids_;
    // Class members and array places counted so far; `objects_` counts registered ids separately
    // against the same limit.
    std::uint64_t values_ = 0;
    std::uint32_t objects_ = 0;
    std::vector<ClassPlan> plans_;
};

}  // namespace

// Each call makes a new pass, so position, counters and plans start afresh.
template <class R>
bool DirectReader::ReadRecord(std::string_view bytes, R& record) {
    return DirectPass(bytes).ReadRecord(record);
}

template <class R>
bool DirectReader::ReadList(std::string_view bytes, std::vector<R>& list) {
    return DirectPass(bytes).ReadList(list);
}

// The template bodies are visible only in this source file, so a further record type must be
// instantiated here before other code can link to it.
template bool DirectReader::ReadRecord(std::string_view, PlayerData&);
template bool DirectReader::ReadList(std::string_view, std::vector<TaskInfo>&);
template bool DirectReader::ReadList(std::string_view, std::vector<OnlineRewardInfo>&);
template bool DirectReader::ReadList(std::string_view, std::vector<WithdrawalRecordInfo>&);
template bool DirectReader::ReadList(std::string_view, std::vector<SkinInfo>&);
