// The layout reader against nlohmann's SAX parser and its document tree, on the 415
// shipped layouts held in memory. The SAX handler fills the same records with the same
// type checks; the reader also checks covering lists, cycles and board bounds.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "LevelGenerator.h"
#include "data/LevelData.h"
#include "data/LevelManager.h"
#include "engine/File.h"

namespace {

// Reads the layouts on the first call and keeps them in a function-local static, so later calls
// return the same vector without touching the disk. Each benchmark calls it before its timing
// loop, which keeps file reading out of the measured time.
const std::vector<std::string>& ShippedTexts() {
    static const std::vector<std::string> texts = [] {
        const auto folder = std::filesystem::path(MORVANTA_SOURCE_DIR) / "assets/Source/Levels/Assets/DataFile";
        std::vector<std::string> all;
        // Files are numbered from 1, so layout n sits at index n - 1. A file that gives no bytes
        // still takes its place, as an empty string.
        for (int n = 1; n <= LevelManager::LevelFileCount; ++n)
            all.push_back(engine::ReadFile(levels::LevelFile(folder, n)).bytes.value_or(""));
        return all;
    }();
    return texts;
}

// A layout from SAX events: a stack of the containers we read, everything else skipped.
class LayoutSax : public nlohmann::json_sax<nlohmann::json> {
public:
    // Filled while the parser runs. The position being read is always the last entry of lstCD, so
    // a handler takes one text and a new one is needed for the next.
    LevelData level;
    std::string error;

    bool null() override { return Scalar(); }
    bool boolean(bool) override { return Scalar(); }
    bool number_integer(number_integer_t v) override { return Number(static_cast<double>(v), true); }
    bool number_unsigned(number_unsigned_t v) override { return Number(static_cast<double>(v), true); }
    bool number_float(number_float_t v, const string_t&) override { return Number(v, false); }
    bool string(string_t&) override { return Scalar(); }
    bool binary(binary_t&) override { return Scalar(); }
    bool start_object(std::size_t) override {
        // Inside a skipped value only the depth is counted. For an unread key holding {"a":[1]},
        // skip_ goes 1 at the brace, 2 at the bracket, then back to 1 and 0 as they close.
        if (skip_) return ++skip_, true;
        if (stack_.empty()) stack_.push_back(Field::Root);
        else if (Top() == Field::List) level.lstCD.emplace_back(), stack_.push_back(Field::Position);
        else if (Top() == Field::Position && key_ == Field::Vc) stack_.push_back(Field::Vc);
        else if (Top() == Field::Ids || key_ != Field::Other) return Fail("not an object");
        else skip_ = 1;
        return true;
    }
    bool key(string_t& k) override {
        if (skip_) return true;
        // The same name means different fields at different levels: "id" becomes Id in the root
        // and PositionId in a position. Number can then pick its target from key_ alone.
        switch (Top()) {
            case Field::Root: key_ = k == "id" ? Field::Id : k == "typeCount" ? Field::TypeCount : k == "lstCD" ? Field::List : Field::Other; break;
            case Field::Position: key_ = k == "id" ? Field::PositionId : k == "layer" ? Field::Layer : k == "vc" ? Field::Vc : k == "ids" ? Field::Ids : Field::Other; break;
            case Field::Vc: key_ = k == "x" ? Field::X : k == "y" ? Field::Y : k == "z" ? Field::Z : Field::Other; break;
            default: key_ = Field::Other;
        }
        return true;
    }
    bool end_object() override { return Leave(); }
    bool start_array(std::size_t) override {
        if (skip_) return ++skip_, true;
        if (stack_.empty()) return Fail("not a JSON object");
        if (Top() == Field::Root && key_ == Field::List) stack_.push_back(Field::List);
        else if (Top() == Field::Position && key_ == Field::Ids) stack_.push_back(Field::Ids);
        else if (Top() == Field::List || Top() == Field::Ids || key_ != Field::Other) return Fail("not an array");
        else skip_ = 1;
        return true;
    }
    bool end_array() override { return Leave(); }
    // Syntax errors from the parser end up in the same error text as the handler's own type
    // errors. The message is copied, so it outlives the exception.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override { return Fail(e.what()); }

private:
    enum class Field { Root, List, Position, Vc, Ids, Id, TypeCount, PositionId, Layer, X, Y, Z, Other };

    // Needs a non-empty stack; the value handlers test for the empty one first.
    Field Top() const { return stack_.back(); }
    // Always returns false, the value that tells the parser to stop, so callers can return it
    // directly.
    bool Fail(const char* what) {
        error = what;
        return false;
    }
    bool Leave() {
        // A skipped container was never pushed, so closing it must lower the depth and leave the
        // stack alone.
        if (skip_) --skip_;
        else stack_.pop_back();
        key_ = Field::Other;
        return true;
    }
    // Null, booleans, strings and binary values fit none of the fields read here, so they pass
    // only under an unread key or inside a skipped value.
    bool Scalar() {
        if (skip_) return true;
        if (stack_.empty()) return Fail("not a JSON object");
        if (Top() == Field::List || Top() == Field::Ids || key_ != Field::Other) return Fail("not a number");
        return true;
    }
    bool Number(double v, bool integral) {
        if (skip_) return true;
        if (stack_.empty()) return Fail("not a JSON object");
        auto whole = [&](int& out) {
            // A number written with a fraction part is accepted if its value is whole: 3.0 is
            // stored as 3, 3.5 stops the parse.
            if (!integral && std::floor(v) != v) return Fail("not an integer");
            out = static_cast<int>(v);
            return true;
        };
        auto coordinate = [&](float& out) {
            // The limit itself is allowed on both sides of zero, and fractions are fine here.
            if (std::fabs(v) > LevelData::MaxCoordinate) return Fail("out of range");
            out = static_cast<float>(v);
            return true;
        };
        // Array elements have no key of their own, so the container is checked before key_. Unlike
        // whole, this accepts only numbers the parser reports as integers: 2 passes, 2.0 stops the
        // parse.
        if (Top() == Field::Ids) {
            level.lstCD.back().ids.push_back(static_cast<int>(v));
            return integral || Fail("not an integer");
        }
        if (Top() == Field::List) return Fail("lstCD element is not an object");
        switch (key_) {
            case Field::Id: return whole(level.id);
            case Field::TypeCount: return whole(level.typeCount);
            case Field::PositionId: return whole(level.lstCD.back().id);
            case Field::Layer: return whole(level.lstCD.back().layer);
            case Field::X: return coordinate(level.lstCD.back().vc.x);
            case Field::Y: return coordinate(level.lstCD.back().vc.y);
            case Field::Z: return coordinate(level.lstCD.back().vc.z);
            case Field::Other: return true;
            // Reached when a number stands under lstCD, vc or ids, which need a container.
            default: return Fail("not a number");
        }
    }

    std::vector<Field> stack_;
    Field key_ = Field::Other;
    int skip_ = 0;  // depth inside a skipped value
};

void BM_ReadLayouts_OwnReader(benchmark::State& state) {
    const auto& texts = ShippedTexts();
    std::size_t positions = 0;
    for (auto _ : state) {
        // Reset on each pass, so the counter shows the positions of one pass over all layouts
        // however many iterations run, and the three benchmarks can be compared by it.
        positions = 0;
        for (const auto& text : texts) positions += LevelData::FromJson(text)->lstCD.size();
        benchmark::DoNotOptimize(positions);
    }
    state.counters["positions"] = static_cast<double>(positions);
}
BENCHMARK(BM_ReadLayouts_OwnReader)->Unit(benchmark::kMillisecond);

void BM_ReadLayouts_NlohmannSax(benchmark::State& state) {
    const auto& texts = ShippedTexts();
    std::size_t positions = 0;
    for (auto _ : state) {
        positions = 0;
        for (const auto& text : texts) {
            LayoutSax sax;
            // sax_parse returns false as soon as a callback does, and the handler's error then
            // becomes the benchmark's message.
            if (!nlohmann::json::sax_parse(text, &sax)) state.SkipWithError(sax.error.c_str());
            positions += sax.level.lstCD.size();
        }
        benchmark::DoNotOptimize(positions);
    }
    state.counters["positions"] = static_cast<double>(positions);
}
BENCHMARK(BM_ReadLayouts_NlohmannSax)->Unit(benchmark::kMillisecond);

void BM_ReadLayouts_NlohmannTree(benchmark::State& state) {
    const auto& texts = ShippedTexts();
    std::size_t positions = 0;
    for (auto _ : state) {
        positions = 0;
        for (const auto& text : texts) {
            // The whole document is built before any field is copied out, and the tree is freed at
            // the end of each text, so both costs are part of the measured time.
            const auto tree = nlohmann::json::parse(text);
            LevelData level;
            // A missing key gives the default 0 here, while at() below throws when lstCD or vc is
            // absent.
            level.id = tree.value("id", 0);
            level.typeCount = tree.value("typeCount", 0);
            for (const auto& p : tree.at("lstCD")) {
                CubeData cd;
                cd.id = p.value("id", 0);
                cd.layer = p.value("layer", 0);
                const auto& vc = p.at("vc");
                cd.vc = {vc.value("x", 0.0f), vc.value("y", 0.0f), vc.value("z", 0.0f)};
                cd.ids = p.value("ids", std::vector<int>{});
                level.lstCD.push_back(std::move(cd));
            }
            positions += level.lstCD.size();
        }
        benchmark::DoNotOptimize(positions);
    }
    state.counters["positions"] = static_cast<double>(positions);
}
BENCHMARK(BM_ReadLayouts_NlohmannTree)->Unit(benchmark::kMillisecond);

}  // namespace
