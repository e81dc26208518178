/*
 * Reads a board layout from JSON, proves that it can be played to the end, and writes it back as
 * JSON. FromJson runs LayoutReader over the text once, filling the records without a document
 * tree, and then checks the tile positions, the covering lists and the absence of cycles. Reader
 * and checks report a problem by throwing ReadError, which FromJson turns into an empty result and
 * a message. The checks depend on their order, because the last one looks up ids that the one
 * before it has proved to exist.
 */
#include "data/LevelData.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <unordered_set>

#include <fmt/format.h>

// The layout reader is a small JSON reader of its own: 415 layouts are read at every
// start, and building a document tree for each took several times the start-up budget.
// It reads any JSON (other keys are skipped whatever they hold) and fills the records
// as it goes.

namespace {

// Thrown by the reader and the checks and caught in FromJson, so callers of the public functions
// do not meet it.
struct ReadError {
    std::string what;
};

// Bounds the recursion of SkipValue, so a deeply nested value under an unknown key ends in an
// error and not in an exhausted stack.
constexpr int MaxDepth = 64;

// Each read method starts on the first byte of its value and leaves pos_ just behind the last. The
// text is only viewed, so it must outlive the reader.
class LayoutReader {
public:
    explicit LayoutReader(std::string_view text) : text_(text) {}

    LevelData Read() {
        SkipSpace();
        if (AtEnd()) Syntax("no value");
        LevelData level;
        if (Peek() != '{') {
            // Text such as [1] is still read to its end, so broken JSON gets a syntax error and
            // only well-formed JSON gets the message below.
            SkipValue(0);
            Finish();
            throw ReadError{"the text is not a JSON object"};
        }
        ReadObject(0, [&](std::string_view key) {
            // The name is passed as a function so that its string is built only when an error
            // needs it. A missing key leaves the default, and a repeated one replaces the earlier
            // value.
            if (key == "id") level.id = ReadInt([] { return std::string("id"); });
            else if (key == "typeCount") level.typeCount = ReadInt([] { return std::string("typeCount"); });
            else if (key == "lstCD") ReadPositions(level.lstCD);
            else SkipValue(1);
        });
        Finish();
        return level;
    }

private:
    // A number token: integral tokens keep their exact value.
    struct Number {
        bool integral = false;
        // When this is false, whole holds nothing usable and value carries the number as a double.
        bool fits = true;  // an integral token within int64
        std::int64_t whole = 0;
        double value = 0;
    };

    [[noreturn]] void Syntax(std::string_view what) const {
        throw ReadError{fmt::format("not JSON: {} at byte {}", what, pos_)};
    }
    bool AtEnd() const { return pos_ >= text_.size(); }
    // The '\0' at the end matches none of the characters compared with, so callers need no bounds
    // test of their own.
    char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
    void SkipSpace() {
        while (!AtEnd() && (text_[pos_] == ' ' || text_[pos_] == '\n' || text_[pos_] == '\r' || text_[pos_] == '\t')) ++pos_;
    }
    void Expect(char c) {
        SkipSpace();
        if (Peek() != c) Syntax(fmt::format("'{}' expected", c));
        ++pos_;
    }
    void Finish() {
        SkipSpace();
        if (!AtEnd()) Syntax("text after the value");
    }

    // Calls `onKey(key)` with the reader placed at each member's value, which the
    // callback must consume.
    template <class OnKey>
    void ReadObject(int depth, OnKey&& onKey) {
        if (depth > MaxDepth) Syntax("nested too deeply");
        Expect('{');
        SkipSpace();
        // The empty object is handled before the loop, because the loop insists on a key. That
        // also refuses a trailing comma, as in {"a":1,}.
        if (Peek() == '}') {
            ++pos_;
            return;
        }
        while (true) {
            SkipSpace();
            if (Peek() != '"') Syntax("a key expected");
            std::string key = ReadString();
            Expect(':');
            SkipSpace();
            onKey(std::string_view(key));
            SkipSpace();
            if (Peek() == ',') {
                ++pos_;
                continue;
            }
            if (Peek() == '}') {
                ++pos_;
                return;
            }
            Syntax("',' or '}' expected");
        }
    }

    template <class OnElement>
    void ReadArray(int depth, OnElement&& onElement) {
        if (depth > MaxDepth) Syntax("nested too deeply");
        Expect('[');
        SkipSpace();
        // Only here may the closing bracket come without an element; after a comma onElement has
        // to find a value, so [1,] is refused.
        if (Peek() == ']') {
            ++pos_;
            return;
        }
        for (std::size_t index = 0;; ++index) {
            SkipSpace();
            onElement(index);
            SkipSpace();
            if (Peek() == ',') {
                ++pos_;
                continue;
            }
            if (Peek() == ']') {
                ++pos_;
                return;
            }
            Syntax("',' or ']' expected");
        }
    }

    std::string ReadString() {
        ++pos_;  // the opening quote
        // Most strings (every key of a layout) hold no escape: take them whole.
        for (std::size_t end = pos_; end < text_.size(); ++end) {
            const char c = text_[end];
            // pos_ has not moved yet, so the slower loop below starts again at the first character
            // and either decodes the escape or reports the fault.
            if (c == '\\' || static_cast<unsigned char>(c) < 0x20) break;
            if (c == '"') {
                std::string plain(text_.substr(pos_, end - pos_));
                pos_ = end + 1;
                return plain;
            }
        }
        std::string out;
        while (true) {
            if (AtEnd()) Syntax("unterminated string");
            const char c = text_[pos_++];
            if (c == '"') return out;
            if (static_cast<unsigned char>(c) < 0x20) Syntax("control character in a string");
            if (c != '\\') {
                out += c;
                continue;
            }
            if (AtEnd()) Syntax("unterminated string");
            switch (const char e = text_[pos_++]) {
                case '"': case '\\': case '/': out += e; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': AppendUtf8(out, ReadHex4()); break;
                default: Syntax("bad escape in a string");
            }
        }
    }

    unsigned ReadHex4() {
        // One length test covers all four reads that follow.
        if (pos_ + 4 > text_.size()) Syntax("bad \\u escape");
        unsigned v = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = text_[pos_++];
            v <<= 4;
            if (c >= '0' && c <= '9') v |= c - '0';
            else if (c >= 'a' && c <= 'f') v |= c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') v |= c - 'A' + 10;
            else Syntax("bad \\u escape");
        }
        return v;
    }

    static void AppendUtf8(std::string& out, unsigned cp) {
        // Lone surrogates are kept as they come; keys are only compared with ASCII names.
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    // JSON's number grammar, then the value.
    Number ReadNumberToken() {
        const std::size_t start = pos_;
        if (Peek() == '-') ++pos_;
        // Nothing may follow a leading zero but a fraction or exponent: in 01 the token ends after
        // the 0, and the caller stops at the 1.
        if (Peek() == '0') {
            ++pos_;
        } else if (Peek() >= '1' && Peek() <= '9') {
            while (Peek() >= '0' && Peek() <= '9') ++pos_;
        } else {
            Syntax("bad number");
        }
        // Tells how the number is written, not what it is worth: 3 is integral, while 3.0 and 3e0
        // are not.
        bool integral = true;
        if (Peek() == '.') {
            integral = false;
            ++pos_;
            if (!(Peek() >= '0' && Peek() <= '9')) Syntax("bad number");
            while (Peek() >= '0' && Peek() <= '9') ++pos_;
        }
        if (Peek() == 'e' || Peek() == 'E') {
            integral = false;
            ++pos_;
            if (Peek() == '+' || Peek() == '-') ++pos_;
            if (!(Peek() >= '0' && Peek() <= '9')) Syntax("bad number");
            while (Peek() >= '0' && Peek() <= '9') ++pos_;
        }
        const char* first = text_.data() + start;
        const char* last = text_.data() + pos_;
        Number n;
        n.integral = integral;
        if (integral) {
            auto [end, ec] = std::from_chars(first, last, n.whole);
            // A whole number too long for int64 does not fit and goes on to be read as a double.
            n.fits = ec == std::errc() && end == last;
            if (n.fits) {
                n.value = static_cast<double>(n.whole);
                return n;
            }
        }
        auto [end, ec] = std::from_chars(first, last, n.value);
        // from_chars leaves n.value untouched in this case, so 1e999 is set to infinity here,
        // which both callers then refuse.
        if (ec == std::errc::result_out_of_range) n.value = (*first == '-' ? -1 : 1) * HUGE_VAL;
        (void)end;
        return n;
    }

    bool AtNumber() const { return Peek() == '-' || (Peek() >= '0' && Peek() <= '9'); }

    template <class Where>
    int ReadInt(Where&& where) {
        if (!AtNumber()) throw ReadError{where() + " is not a number"};
        const Number n = ReadNumberToken();
        if (n.integral) {
            if (!n.fits || n.whole < std::numeric_limits<int>::min() || n.whole > std::numeric_limits<int>::max())
                throw ReadError{where() + " is out of range"};
            return static_cast<int>(n.whole);
        }
        // A whole value in another notation is accepted, so 3.0 and 3e0 give 3 and 3.5 is refused.
        // The range is tested before the cast, which would be undefined outside int.
        if (std::floor(n.value) != n.value || n.value < std::numeric_limits<int>::min() ||
            n.value > std::numeric_limits<int>::max())
            throw ReadError{where() + " is not an integer"};
        return static_cast<int>(n.value);
    }

    template <class Where>
    float ReadCoordinate(Where&& where) {
        if (!AtNumber()) throw ReadError{where() + " is not a number"};
        const Number n = ReadNumberToken();
        // The limit is tested on the double, before narrowing to float could change it.
        if (!std::isfinite(n.value) || std::fabs(n.value) > LevelData::MaxCoordinate)
            throw ReadError{where() + " is out of range"};
        return static_cast<float>(n.value);
    }

    template <class Where>
    void ExpectKind(char open, const char* kind, Where&& where) {
        // Gives the path of the member that has the wrong kind, where Expect could only name a
        // byte position.
        if (Peek() != open) throw ReadError{where() + " is not " + kind};
    }

    void ReadPositions(std::vector<CubeData>& positions) {
        ExpectKind('[', "an array", [] { return std::string("lstCD"); });
        // Clearing makes a second lstCD key replace the first list and not add to it.
        positions.clear();
        ReadArray(1, [&](std::size_t index) {
            // Tested before the element is read, so an oversized list stops at the limit and does
            // not grow any further.
            if (index >= static_cast<std::size_t>(LevelData::MaxPositions))
                throw ReadError{fmt::format("lstCD has more than {} elements", LevelData::MaxPositions)};
            positions.push_back(ReadPosition(index));
        });
    }

    CubeData ReadPosition(std::size_t index) {
        // Makes a function that formats the path only on failure: index 3 with ".id" gives
        // lstCD[3].id.
        auto at = [index](const char* field) { return [index, field] { return fmt::format("lstCD[{}]{}", index, field); }; };
        ExpectKind('{', "an object", at(""));
        CubeData cd;
        // Depth counts the enclosing brackets: the root is 0, lstCD 1, its element 2, and vc or
        // ids 3. A skipped member goes on from there, so MaxDepth holds for the text as a whole.
        ReadObject(2, [&](std::string_view key) {
            if (key == "id") cd.id = ReadInt(at(".id"));
            else if (key == "layer") cd.layer = ReadInt(at(".layer"));
            else if (key == "vc") cd.vc = ReadVc(index);
            else if (key == "ids") ReadIds(cd.ids, index);
            else SkipValue(3);
        });
        return cd;
    }

    engine::Vec3 ReadVc(std::size_t index) {
        auto at = [index](const char* axis) { return [index, axis] { return fmt::format("lstCD[{}].vc{}", index, axis); }; };
        ExpectKind('{', "an object", at(""));
        engine::Vec3 vc;
        ReadObject(3, [&](std::string_view key) {
            if (key == "x") vc.x = ReadCoordinate(at(".x"));
            else if (key == "y") vc.y = ReadCoordinate(at(".y"));
            else if (key == "z") vc.z = ReadCoordinate(at(".z"));
            else SkipValue(4);
        });
        return vc;
    }

    void ReadIds(std::vector<int>& ids, std::size_t index) {
        ExpectKind('[', "an array", [index] { return fmt::format("lstCD[{}].ids", index); });
        ids.clear();
        ReadArray(3, [&](std::size_t i) {
            if (i >= static_cast<std::size_t>(LevelData::MaxPositions))
                throw ReadError{fmt::format("lstCD[{}].ids has more than {} elements", index, LevelData::MaxPositions)};
            ids.push_back(ReadInt([index, i] { return fmt::format("lstCD[{}].ids[{}]", index, i); }));
        });
    }

    void SkipLiteral(std::string_view word) {
        // At the end of the text substr returns fewer characters, so a cut-off word such as "tru"
        // simply compares unequal.
        if (text_.substr(pos_, word.size()) != word) Syntax("bad literal");
        pos_ += word.size();
    }

    // Skipped values go through the same parsing as used ones, so a syntax error under an unknown
    // key still refuses the layout.
    void SkipValue(int depth) {
        SkipSpace();
        switch (Peek()) {
            case '{': ReadObject(depth, [&](std::string_view) { SkipValue(depth + 1); }); break;
            case '[': ReadArray(depth, [&](std::size_t) { SkipValue(depth + 1); }); break;
            case '"': ReadString(); break;
            case 't': SkipLiteral("true"); break;
            case 'f': SkipLiteral("false"); break;
            case 'n': SkipLiteral("null"); break;
            default:
                if (!AtNumber()) Syntax(AtEnd() ? "unexpected end" : "unexpected character");
                ReadNumberToken();
        }
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

// Covering lists must name positions of this layout; a dangling one would leave a tile
// covered by nothing the player can ever remove, or by anything at all.
void CheckCoveringLists(const LevelData& level) {
    std::unordered_set<int> known;
    known.reserve(level.lstCD.size() * 2);
    for (std::size_t i = 0; i < level.lstCD.size(); ++i) {
        if (!known.insert(level.lstCD[i].id).second)
            throw ReadError{fmt::format("lstCD[{}] repeats position id {}", i, level.lstCD[i].id)};
    }
    // A second pass is needed because a list may name a position that comes later in lstCD.
    for (std::size_t i = 0; i < level.lstCD.size(); ++i) {
        for (int id : level.lstCD[i].ids) {
            if (!known.contains(id)) throw ReadError{fmt::format("lstCD[{}].ids names unknown position {}", i, id)};
        }
    }
}

void CheckBoardBounds(const LevelData& level) {
    for (std::size_t i = 0; i < level.lstCD.size(); ++i) {
        const CubeData& cd = level.lstCD[i];
        if (!LevelData::TileInsideBoard(cd))
            throw ReadError{fmt::format("lstCD[{}].vc ({}, {}) puts the tile outside the {} x {} board", i, cd.vc.x,
                                        cd.vc.y, LevelData::BoardWidth, LevelData::BoardHeight)};
    }
}

// A tile is free once every position on it is gone. Taking free tiles away until none is
// left must empty the board; what stays covers itself through a cycle and is never free.
void CheckEveryTileCanBeFreed(const LevelData& level) {
    const std::size_t n = level.lstCD.size();
    std::unordered_map<int, std::size_t> indexOf;
    indexOf.reserve(n * 2);
    for (std::size_t i = 0; i < n; ++i) indexOf.emplace(level.lstCD[i].id, i);
    std::vector<std::vector<std::size_t>> lyingUnder(n);  // lyingUnder[j]: the positions j covers
    std::vector<std::size_t> coverers(n);
    for (std::size_t i = 0; i < n; ++i) {
        // A list that names an id twice counts 2 here and is also entered twice in lyingUnder, so
        // its count still comes down to 0.
        coverers[i] = level.lstCD[i].ids.size();
        for (int id : level.lstCD[i].ids) lyingUnder[indexOf.at(id)].push_back(i);
    }
    std::vector<std::size_t> free;
    for (std::size_t i = 0; i < n; ++i)
        if (coverers[i] == 0) free.push_back(i);
    // Each position is pushed once, when its count reaches 0, so taken equals n exactly when the
    // whole board can be cleared. The order of taking makes no difference to that.
    std::size_t taken = 0;
    while (!free.empty()) {
        const std::size_t j = free.back();
        free.pop_back();
        ++taken;
        for (std::size_t i : lyingUnder[j])
            if (--coverers[i] == 0) free.push_back(i);
    }
    if (taken == n) return;
    // Every position left has a coverer that is left too: follow them until one repeats.
    std::size_t at = 0;
    while (coverers[at] == 0) ++at;
    // The value n marks a position not yet visited; any other value is its place in path.
    std::vector<std::size_t> seenAt(n, n);
    std::vector<int> path;
    while (seenAt[at] == n) {
        seenAt[at] = path.size();
        path.push_back(level.lstCD[at].id);
        // A position still here has a coverer that is still here, or its count would have reached
        // 0, so each round finds a next step and the walk ends when a position repeats.
        for (int id : level.lstCD[at].ids)
            if (coverers[indexOf.at(id)] != 0) {
                at = indexOf.at(id);
                break;
            }
    }
    // The walk may start outside the cycle. If it goes 4, 1, 2, 3 and back to 1, seenAt gives 1
    // for position 1, the leading 4 is cut off and the message reads 1 -> 2 -> 3 -> 1.
    std::vector<int> cycle(path.begin() + static_cast<std::ptrdiff_t>(seenAt[at]), path.end());
    cycle.push_back(level.lstCD[at].id);
    throw ReadError{fmt::format("lstCD[{}].ids: positions {} cover each other, so none of them is ever free", at,
                                fmt::join(cycle, " -> "))};
}

// Coordinates are written as integers when they are whole, which authored layouts are.
std::string FormatCoordinate(float v) {
    // The bound keeps the cast within long long. So 120.0 is written as 120, while 0.5 goes to the
    // line below, where fmt picks the shortest text that reads back as the same float.
    if (std::floor(v) == v && std::fabs(v) < 1e9f) return fmt::format("{}", static_cast<long long>(v));
    return fmt::format("{}", v);
}

}  // namespace

std::optional<LevelData> LevelData::FromJson(std::string_view text, std::string* error) {
    // Some editors start a UTF-8 file with a byte-order mark; it is no part of the JSON.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    try {
        LevelData level = LayoutReader(text).Read();
        CheckBoardBounds(level);
        // Has to come before the next check, whose indexOf.at would throw std::out_of_range for an
        // unknown id, and that is not caught here.
        CheckCoveringLists(level);
        CheckEveryTileCanBeFreed(level);
        return level;
    } catch (const ReadError& e) {
        // The message is optional, and after a successful read *error keeps whatever it held.
        if (error) *error = e.what;
    }
    return std::nullopt;
}

// vc is the centre of the tile and the board is centred on 0, so half a tile is kept free on each
// side; touching the edge counts as inside. A board 10 wide with tiles 2 wide would allow x from
// -4 to 4.
bool LevelData::TileInsideBoard(const CubeData& cd) {
    return cd.vc.x - TileWidth / 2 >= -BoardWidth / 2 && cd.vc.x + TileWidth / 2 <= BoardWidth / 2 &&
           cd.vc.y - TileHeight / 2 >= -BoardHeight / 2 && cd.vc.y + TileHeight / 2 <= BoardHeight / 2;
}

// Writes the keys that LayoutReader knows, one position per line. Other keys of a layout that was
// read were skipped and do not come back.
std::string LevelData::ToJson() const {
    std::string out = fmt::format("{{\"id\":{},\"typeCount\":{},\"lstCD\":[", id, typeCount);
    for (std::size_t i = 0; i < lstCD.size(); ++i) {
        const CubeData& cd = lstCD[i];
        // Doubled braces are fmt's way to write one. The last argument leaves out the comma after
        // the final position, which ReadArray would refuse.
        out += fmt::format("\n{{\"id\":{},\"vc\":{{\"x\":{},\"y\":{},\"z\":{}}},\"layer\":{},\"ids\":[{}]}}{}", cd.id,
                           FormatCoordinate(cd.vc.x), FormatCoordinate(cd.vc.y), FormatCoordinate(cd.vc.z), cd.layer,
                           fmt::join(cd.ids, ","), i + 1 < lstCD.size() ? "," : "");
    }
    out += "\n]}\n";
    return out;
}
