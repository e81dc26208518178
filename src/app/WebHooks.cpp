#include "app/WebHooks.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

#include "data/FileSaver.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/ScriptRunner.h"
#include "engine/gfx/Renderer.h"
#include "engine/widgets/SdlPresentation.h"

namespace {

engine::Engine* g_engine = nullptr;
engine::SdlPresentation* g_presentation = nullptr;
std::optional<engine::ScriptRunner> g_finder;  // only for its path lookup
std::string g_reply;

}  // namespace

// {"found", "active", "x", "y", "width", "height" (the node's rect in the canvas's pixels, y
// upwards from the bottom edge as the engine counts),
// "canvasWidth", "canvasHeight", "text"}, as JSON; valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* morvanta_query(const char* path) {
    nlohmann::json reply = {{"found", false}};
    if (g_engine && g_presentation && path) {
        if (engine::Node* node = g_finder->FindNode(path)) {
            auto rect = g_presentation->Widgets().ScreenRect(*node);
            reply = {{"found", true},
                     {"active", node->ActiveInHierarchy()},
                     {"x", rect.x},
                     {"y", rect.y},
                     {"width", rect.width},
                     {"height", rect.height},
                     {"canvasWidth", g_presentation->GetRenderer().OutputWidth()},
                     {"canvasHeight", g_presentation->GetRenderer().OutputHeight()}};
            if (auto text = g_presentation->TextOf(*node)) reply["text"] = *text;
        }
    }
    g_reply = reply.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return g_reply.c_str();
}

void InstallWebHooks(engine::Engine& engine, engine::SdlPresentation* presentation) {
    g_engine = &engine;
    g_presentation = presentation;
    g_finder.emplace(engine);
}

void WebRunEnded(int status) {
    g_engine = nullptr;  // its scene is gone: queries find nothing from now on
    g_presentation = nullptr;
    // The loop has stopped: the saves of the quit are written now, then kept in IndexedDB.
    FileSaver::Instance().Flush();
    EM_ASM({ if (Module['onGameEnded']) Module['onGameEnded']($0); }, status);
}
#else
void InstallWebHooks(engine::Engine&, engine::SdlPresentation*) {}
void WebRunEnded(int) {}
#endif
