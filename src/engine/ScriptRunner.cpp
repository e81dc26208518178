/*
 * Plays a text script against the running engine, one verb per line, to drive input, waits and the
 * clock and to check what is shown. LoadText refuses a script with bad text or an unknown verb
 * before anything runs, so custom verbs must be registered first. Tick then calls the current
 * line's step: Done and Failed both move on, possibly through several lines in one tick, while
 * Wait keeps the line for the next tick. The built-in waits hold no state of their own; they
 * measure from the start time and frame that Tick records for the line.
 */
#include "engine/ScriptRunner.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <map>
#include <sstream>

#include <SDL_keyboard.h>

#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/File.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {
namespace {

std::map<std::string, ScriptRunner::Step, std::less<>>& Steps();

constexpr const char* kBlanks = " \t";  // tabs separate words as spaces do

// The whole text must be a number: "1.5s", "+5", "inf" and values out of range fail. out may be
// changed even then, so use it just after a true result.
bool ParseDouble(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

// Seconds or counts to wait: a finite number, not below zero.
bool ParseDuration(const std::string& text, double& out) { return ParseDouble(text, out) && out >= 0; }

// The first line holding a control byte (other than tab and line ends) or a malformed
// UTF-8 sequence, or 0 when the text is clean.
int FirstLineNotText(std::string_view text) {
    int line = 1;
    for (size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '\n') ++line;
        if ((byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r') || byte == 0x7F) return line;
        if (byte < 0x80) {
            ++i;
            continue;
        }
        // Lead byte: length and the smallest code point it may carry (no overlong forms).
        size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 0;
        // Refuses a stray continuation byte (length 0), leads above 0xF4 and a sequence cut off by
        // the end of the text; the last test also keeps the loop below within bounds.
        if (length == 0 || byte > 0xF4 || i + length > text.size()) return line;
        // Keeps the payload bits of the lead: for C3 A9 the mask is 0x1F, giving 3, and the next
        // byte adds 0x29, so the code is 0xE9.
        uint32_t code = byte & (0x7F >> length);
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return line;
            code = (code << 6) | (next & 0x3F);
        }
        // Indexed by length. C0 80 decodes to 0, below the 0x80 for two bytes, and is refused.
        static constexpr uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return line;
        i += length;
    }
    return 0;
}

// Depth first, so the first match in tree order wins. The slash test makes the suffix start at a
// whole name: "Menu/Play" fits "UI/Menu/Play" but not "UI/SubMenu/Play". A node whose path equals
// the suffix is not matched, and with activeOnly an inactive node hides its whole subtree.
Node* FindBySuffix(Node* node, std::string_view suffix, bool activeOnly) {
    for (auto& child : node->Children()) {
        if (activeOnly && !child->ActiveInHierarchy()) continue;
        std::string path = child->Path();
        if (path.size() > suffix.size() && path.ends_with(suffix) && path[path.size() - suffix.size() - 1] == '/')
            return child.get();
        if (Node* found = FindBySuffix(child.get(), suffix, activeOnly)) return found;
    }
    return nullptr;
}

// A step that takes no arguments refuses any: "back now" is a mistake, not a back press.
StepResult NothingAfter(const ScriptLine& line, ScriptRunner& r) {
    return r.Fail(line, line.verb + " takes nothing after it, not \"" + line.rest + "\"");
}

StepResult Wait(const ScriptLine& line, ScriptRunner& r) {
    double seconds = 0;
    if (line.args.size() != 1 || !ParseDuration(line.args[0], seconds))
        return r.Fail(line, "wait needs seconds (0 or more)");
    // The tolerance stops rounding from costing an extra tick: 1.9999995 elapsed is enough for
    // "wait 2".
    return r.StepElapsed() + 1e-6 >= seconds ? StepResult::Done : StepResult::Wait;
}

// A wait in which a window's loop may rest as it would without a script (for measuring
// what an idle screen costs).
StepResult Rest(const ScriptLine& line, ScriptRunner& r) {
    double seconds = 0;
    if (line.args.size() != 1 || !ParseDuration(line.args[0], seconds))
        return r.Fail(line, "rest needs seconds (0 or more)");
    const double left = seconds - r.StepElapsed();
    if (left <= 1e-6) return StepResult::Done;
    // Told again on each tick, because Tick clears the value before running steps.
    r.SetRestLeft(left);
    return StepResult::Wait;
}

StepResult Frames(const ScriptLine& line, ScriptRunner& r) {
    double frames = 0;
    if (line.args.size() != 1 || !ParseDuration(line.args[0], frames) || frames != std::floor(frames))
        return r.Fail(line, "frames needs a whole count (0 or more)");
    // Counted from the frame in which the step began: begun on frame 100, "frames 2" ends on frame
    // 102 and "frames 0" at once.
    return r.StepFrames() >= static_cast<long long>(frames) ? StepResult::Done : StepResult::Wait;
}

StepResult WaitActive(const ScriptLine& line, ScriptRunner& r) {
    double timeout = 10;
    if (line.args.empty() || line.args.size() > 2 || (line.args.size() == 2 && !ParseDuration(line.args[1], timeout)))
        return r.Fail(line, "wait-active needs a path and an optional time-out");
    // Looked up on each tick, so a node made after the wait began is found. The success test comes
    // before the time-out, so a node active on the last tick still passes.
    Node* n = r.FindNode(line.args[0]);
    if (n && n->ActiveInHierarchy()) return StepResult::Done;
    if (r.StepElapsed() >= timeout) return r.Fail(line, "\"" + line.args[0] + "\" did not become active");
    return StepResult::Wait;
}

StepResult Tap(const ScriptLine& line, ScriptRunner& r) {
    // Arguments are split at blanks, so a path with a blank in it is refused here.
    if (line.args.size() != 1) return r.Fail(line, "tap needs a path");
    Node* n = r.FindNode(line.args[0]);
    if (!n || !n->ActiveInHierarchy()) return r.Fail(line, "no active node \"" + line.args[0] + "\" to tap");
    Presentation* p = r.GetEngine().GetPresentation();
    AutomationResult tap = p ? p->Tap(*n) : AutomationResult::Refused("no pointer input in this run");
    if (!tap) return r.Fail(line, "cannot tap \"" + line.args[0] + "\": " + tap.refusal);
    return StepResult::Done;
}

StepResult Back(const ScriptLine& line, ScriptRunner& r) {
    if (!line.args.empty()) return NothingAfter(line, r);
    Presentation* p = r.GetEngine().GetPresentation();
    if (!p || !p->PressBack()) return r.Fail(line, "cannot press back: no key input in this run");
    return StepResult::Done;
}

// "key escape", "key ctrl+z", "key return": SDL's key names, case as the player reads them.
StepResult Key(const ScriptLine& line, ScriptRunner& r) {
    if (line.args.size() != 1) return r.Fail(line, "key needs one key name, e.g. escape or ctrl+z");
    std::vector<int> keys;
    std::string_view chord = line.args[0];
    while (!chord.empty()) {
        // Searching from index 1 lets a name be "+" itself: "ctrl++" gives "ctrl", then "+".
        size_t plus = chord.find('+', 1);
        std::string name(chord.substr(0, plus));
        chord = plus == std::string_view::npos ? std::string_view{} : chord.substr(plus + 1);
        // SDL's names for these keys hold a blank, which a single argument cannot carry, so the
        // short forms are needed.
        if (name == "ctrl") name = "Left Ctrl";
        else if (name == "shift") name = "Left Shift";
        SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
        if (key == SDLK_UNKNOWN) return r.Fail(line, "no key named \"" + name + "\"");
        // Collected first: an unknown name later in the chord fails the step before any key is
        // pressed.
        keys.push_back(int(key));
    }
    Presentation* p = r.GetEngine().GetPresentation();
    if (!p || !p->PressKeys(keys)) return r.Fail(line, "cannot press keys: no key input in this run");
    return StepResult::Done;
}

StepResult Network(const ScriptLine& line, ScriptRunner& r) {
    std::string mode = line.args.size() == 1 ? line.args[0] : "";
    if (mode == "off") Application::SetNetworkOverride(false);
    else if (mode == "on") Application::SetNetworkOverride(true);
    else if (mode == "auto") Application::SetNetworkOverride(std::nullopt);
    else return r.Fail(line, "network needs off, on or auto");
    return StepResult::Done;
}

StepResult SetClock(const ScriptLine& line, ScriptRunner& r) {
    auto time = Clock::Parse(line.rest);
    if (!time) return r.Fail(line, "clock needs yyyy-MM-dd-HH:mm:ss");
    Clock::Set(*time);
    return StepResult::Done;
}

StepResult AdvanceClock(const ScriptLine& line, ScriptRunner& r) {
    // Either way (a clock set back is something to test), within a few thousand years.
    constexpr double kLimit = 1e11;
    double seconds = 0;
    // The range is checked before the cast, which is undefined for values long long cannot hold.
    // The cast drops the fraction: -1.9 moves the clock by -1.
    if (line.args.size() != 1 || !ParseDouble(line.args[0], seconds) || std::abs(seconds) > kLimit)
        return r.Fail(line, "advance-clock needs seconds");
    Clock::Advance(std::chrono::seconds(static_cast<long long>(seconds)));
    return StepResult::Done;
}

StepResult ExpectActive(const ScriptLine& line, ScriptRunner& r, bool wanted) {
    if (line.args.size() != 1) return r.Fail(line, line.verb + " needs a path");
    Node* n = r.FindNode(line.args[0]);
    // A missing node counts as inactive, so expect-inactive passes for it and "missing" can appear
    // just in a failed expect-active. The step looks once and does not wait, so a node that needs
    // time wants a wait-active line before it.
    bool active = n && n->ActiveInHierarchy();
    if (active != wanted)
        return r.Fail(line, "\"" + line.args[0] + "\" is " + (n ? (active ? "active" : "inactive") : "missing"));
    return StepResult::Done;
}

StepResult ExpectText(const ScriptLine& line, ScriptRunner& r) {
    if (line.args.empty()) return r.Fail(line, "expect-text needs a path and a text");
    // Takes the text from rest, not args, to keep the blanks inside it: "A/Title  Two  words" is
    // compared with "Two  words". Blanks at the line's end were cut by LoadText.
    const size_t text = line.rest.find_first_not_of(kBlanks, line.args[0].size());
    std::string wanted = text == std::string::npos ? "" : line.rest.substr(text);
    Node* n = r.FindNode(line.args[0]);
    if (!n) return r.Fail(line, "no node \"" + line.args[0] + "\"");
    Presentation* p = r.GetEngine().GetPresentation();
    auto shown = p ? p->TextOf(*n) : std::nullopt;
    if (!shown) return r.Fail(line, "\"" + line.args[0] + "\" shows no text");
    if (*shown != wanted) return r.Fail(line, "\"" + line.args[0] + "\" shows \"" + *shown + "\", not \"" + wanted + "\"");
    return StepResult::Done;
}

StepResult Screenshot(const ScriptLine& line, ScriptRunner& r) {
    // Uses rest, so a file name may contain blanks.
    if (line.rest.empty()) return r.Fail(line, "screenshot needs a file");
    Presentation* p = r.GetEngine().GetPresentation();
    AutomationResult shot = p ? p->Screenshot(line.rest) : AutomationResult::Refused("nothing renders in this run");
    if (!shot) return r.Fail(line, "cannot save the screenshot \"" + line.rest + "\": " + shot.refusal);
    Log::Info("Script: screenshot \"{}\"", line.rest);
    return StepResult::Done;
}

StepResult Focus(const ScriptLine& line, ScriptRunner& r) {
    std::string mode = line.args.size() == 1 ? line.args[0] : "";
    if (mode != "lost" && mode != "gained") return r.Fail(line, "focus needs lost or gained");
    r.GetEngine().SetFocus(mode == "gained");
    return StepResult::Done;
}

StepResult Pause(const ScriptLine& line, ScriptRunner& r) {
    std::string mode = line.args.size() == 1 ? line.args[0] : "";
    if (mode != "on" && mode != "off") return r.Fail(line, "pause needs on or off");
    r.GetEngine().SetPaused(mode == "on");
    return StepResult::Done;
}

void DumpTree(const Node& node, int depth, std::string& out) {
    // Two blanks per level. The mark shows the node's own switch, so a child under an inactive
    // parent may stand without it.
    out += std::string(static_cast<size_t>(depth) * 2, ' ') + node.Name() + (node.ActiveSelf() ? "" : " (inactive)");
    for (auto& c : node.Components())
        if (!c->ClassName().empty()) out += " [" + std::string(c->ClassName()) + "]";
    out += '\n';
    for (auto& child : node.Children()) DumpTree(*child, depth + 1, out);
}

StepResult Dump(const ScriptLine& line, ScriptRunner& r) {
    std::string out;
    if (line.args.size() > 1) return r.Fail(line, "dump takes one path at most");
    if (line.args.empty()) {
        for (auto& root : r.GetEngine().GetScene().RootNodes()) DumpTree(*root, 0, out);
    } else if (Node* n = r.FindNode(line.args[0])) {
        DumpTree(*n, 0, out);
    } else {
        return r.Fail(line, "no node \"" + line.args[0] + "\" to dump");
    }
    Log::Info("Script: the tree at line {}:\n{}", line.number, out);
    return StepResult::Done;
}

// The table is built on first use, so RegisterStep works even during static initialisation. It is
// shared by all runners.
std::map<std::string, ScriptRunner::Step, std::less<>>& Steps() {
    static std::map<std::string, ScriptRunner::Step, std::less<>> steps{
        {"wait", Wait},
        {"rest", Rest},
        {"frames", Frames},
        {"wait-active", WaitActive},
        {"tap", Tap},
        {"back", Back},
        {"key", Key},
        {"network", Network},
        {"focus", Focus},
        {"pause", Pause},
        {"clock", SetClock},
        {"advance-clock", AdvanceClock},
        {"expect-active", [](const ScriptLine& l, ScriptRunner& r) { return ExpectActive(l, r, true); }},
        {"expect-inactive", [](const ScriptLine& l, ScriptRunner& r) { return ExpectActive(l, r, false); }},
        {"expect-text", ExpectText},
        {"screenshot", Screenshot},
        {"dump", Dump},
        {"log", [](const ScriptLine& l, ScriptRunner&) { Log::Info("Script: {}", l.rest); return StepResult::Done; }},
        {"quit",
         [](const ScriptLine& l, ScriptRunner& r) {
             if (!l.args.empty()) return NothingAfter(l, r);
             r.GetEngine().Quit();
             return StepResult::Done;
         }},
    };
    return steps;
}

}  // namespace

// A verb already in the table is replaced, built-in ones included.
void ScriptRunner::RegisterStep(std::string verb, Step step) { Steps()[std::move(verb)] = std::move(step); }

ScriptRunner::ScriptRunner(Engine& engine) : engine_(engine) {}

bool ScriptRunner::Load(const std::filesystem::path& file) {
    auto text = ReadFile(file);
    if (!text) {
        Log::Error("Script: cannot load \"{}\": {}", file.string(), text.error);
        return false;
    }
    return LoadText(*text, file.string());
}

bool ScriptRunner::LoadText(std::string_view text, std::string origin) {
    origin_ = std::move(origin);
    lines_.clear();
    next_ = 0;
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // a byte-order mark some editors write
    // Its bytes stay out of the log: a binary file would fill it with noise.
    if (int bad = FirstLineNotText(text)) {
        Log::Error("Script: cannot load \"{}\": it is not text (a control byte or invalid UTF-8 on line {})", origin_, bad);
        return false;
    }
    std::istringstream in{std::string(text)};
    std::string raw;
    int number = 0;
    bool ok = true;
    while (std::getline(in, raw)) {
        // Counts blank and comment lines too, so messages give the line an editor shows.
        ++number;
        while (!raw.empty() && (raw.back() == '\r' || raw.back() == ' ' || raw.back() == '\t')) raw.pop_back();
        size_t start = raw.find_first_not_of(kBlanks);
        if (start == std::string::npos || raw[start] == '#') continue;
        ScriptLine line;
        line.number = number;
        std::string body = raw.substr(start);
        size_t blank = body.find_first_of(kBlanks);
        line.verb = body.substr(0, blank);
        // "  tap  UI/Play " yields verb "tap", rest "UI/Play" and that one argument. Trailing
        // blanks are gone by now, so a blank after the verb has a word after it.
        line.rest = blank == std::string::npos ? "" : body.substr(body.find_first_not_of(kBlanks, blank));
        std::istringstream words(line.rest);
        for (std::string w; words >> w;) line.args.push_back(w);
        if (Steps().find(line.verb) == Steps().end()) {
            Log::Error("Script: \"{}\" line {}: unknown step \"{}\"", origin_, number, line.verb);
            // Goes on reading, so one load reports every unknown verb. With even one of them, no
            // line is kept.
            ok = false;
            continue;
        }
        lines_.push_back(std::move(line));
    }
    if (!ok) lines_.clear();
    return ok;
}

void ScriptRunner::Tick() {
    restLeft_.reset();
    while (!Finished()) {
        const ScriptLine& line = lines_[next_];
        // The start marks are taken on the first call for a line, not on later ticks. Unscaled
        // time lets waits run out while game time is paused.
        if (!stepBegun_) {
            stepBegun_ = true;
            stepStartTime_ = Time::UnscaledTime();
            stepStartFrame_ = Time::FrameCount();
        }
        StepResult result;
        try {
            // The lookup finds its verb: LoadText kept just known ones, and nothing here takes
            // verbs out.
            result = Steps().find(line.verb)->second(line, *this);
        } catch (const std::exception& e) {
            // An exception counts as a failed step, and the script goes on to the next line.
            result = Fail(line, e.what());
        }
        if (result == StepResult::Wait) return;
        ++next_;
        stepBegun_ = false;
        if (engine_.QuitRequested()) return;
    }
}

double ScriptRunner::StepElapsed() const { return Time::UnscaledTime() - stepStartTime_; }
long long ScriptRunner::StepFrames() const { return Time::FrameCount() - stepStartFrame_; }

// An exact path wins even when its node is inactive. Then suffixes are tried among active nodes,
// and last among all, so with "Play" in a hidden and a shown dialog the shown one is found
// whatever their order.
Node* ScriptRunner::FindNode(std::string_view path) const {
    Scene& scene = engine_.GetScene();
    if (Node* exact = scene.Find(path)) return exact;
    for (auto& root : scene.RootNodes()) {
        if (Node* found = FindBySuffix(root.get(), path, true)) return found;
    }
    for (auto& root : scene.RootNodes())
        if (Node* found = FindBySuffix(root.get(), path, false)) return found;
    return nullptr;
}

// Logs and counts the failure but does not stop the script. Returning Failed lets a step end with
// one return.
StepResult ScriptRunner::Fail(const ScriptLine& line, std::string_view message) {
    ++failures_;
    Log::Error("Script: \"{}\" line {}: {}", origin_, line.number, message);
    return StepResult::Failed;
}

}  // namespace engine
