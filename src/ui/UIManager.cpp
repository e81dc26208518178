#include "ui/UIManager.h"

#include <algorithm>
#include <vector>

#include <SDL_keycode.h>

#include "data/DataManager.h"
#include "data/DataPath.h"
#include "data/SaveData.h"
#include "engine/Application.h"
#include "engine/input/EscapeHandler.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Template.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/CoverWindow.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/WidgetSystem.h"
#include "engine/SettingsReader.h"
#include "sdk/VoreloApp.h"
#include "ui/EventManager.h"
#include "ui/EventName.h"
#include "ui/GameSound.h"
#include "ui/PanelKeys.h"
#include "ui/UIAnimator.h"
#include "ui/UIBase.h"
#include "ui/UIName.h"
#include "ui/UINoNetwork.h"
#include "ui/UITips.h"
#include "ui/UiState.h"

namespace {

engine::Ref<UIManager>& Known() { return UiState::Current().uiManager; }

bool Alive(const engine::Ref<engine::Component>& screen) {
    return screen && !screen->GetNode().IsDestroying();
}

}  // namespace

UIManager* UIManager::Instance() {
    if (UIManager* known = Known().Get(); known && !known->GetNode().IsDestroying()) return known;
    Known().Reset();
    engine::Scene* scene = engine::Scene::Active();
    if (!scene) return nullptr;
    std::vector<UIManager*> managers;
    scene->FindComponents(managers);
    std::erase_if(managers, [](UIManager* m) { return m->GetNode().IsDestroying(); });
    if (managers.empty()) return nullptr;
    Known() = managers.front()->SelfRef<UIManager>();
    for (size_t i = 1; i < managers.size(); ++i) managers[i]->GetNode().Destroy();
    return managers.front();
}

void UIManager::Configure(const nlohmann::json& settings, const engine::TemplateContext& context) {
    engine::SettingsReader read(settings, context, GetNode(), "UIManager");
    if (engine::Node* canvas = read.FindNode("mainCanvas")) mainCanvas = canvas->Ref();
    read.Read("animatorTime", animatorTime);
}

// --- screens

engine::Component* UIManager::Cached(std::string_view name) const {
    auto it = uis.find(name);
    if (it == uis.end() || !Alive(it->second)) return nullptr;
    return it->second.Get();
}

engine::Component* UIManager::FindUI(std::string_view name) const { return Cached(name); }

engine::Component* UIManager::Create(std::string_view name, engine::Node* parent) {
    std::string path = std::string(DataPath::UIPath) + std::string(name);
    auto source = engine::Template::Load(path);
    if (!source) {
        engine::Log::Error("UIManager: cannot open screen \"{}\": no template \"{}\"", name, path);
        return nullptr;
    }
    engine::Node* copy = source->Instantiate(parent);
    if (!copy) return nullptr;
    engine::Component* screen = copy->GetComponent(name);
    if (!screen) {
        engine::Log::Error("UIManager: template \"{}\" has no component {} at its root", path, name);
        copy->Destroy();
        return nullptr;
    }
    // A pop-up's veil (the picture on its root) dims the whole window, not only the stage.
    if (copy->GetComponent<engine::Image>() && !copy->GetComponent<engine::CoverWindow>())
        copy->AddComponent<engine::CoverWindow>();
    uis.insert_or_assign(std::string(name), screen->SelfRef());
    return screen;
}

engine::Component* UIManager::Open(std::string_view name, engine::Node* parent) {
    engine::Component* screen = Cached(name);
    if (!screen) {
        uis.erase(std::string(name));  // a screen that destroyed itself is made anew
        screen = Create(name, parent);
        if (!screen) return nullptr;
    }
    UIAnimator::FinishExit(screen->GetNode());  // reopened while closing: shown anew
    screen->GetNode().SetActive(true);
    screen->GetNode().SetAsLastSibling();
    // The keyboard goes to the screen in front, not to the button that opened it.
    if (auto* events = engine::EventSystem::Current()) events->SetSelected(nullptr);
    return screen;
}

void UIManager::OpenUI(std::string_view name, bool onMainCanvas) {
    engine::Node* parent = onMainCanvas && mainCanvas ? mainCanvas.Get() : &GetNode();
    Open(name, parent);
}

engine::Component* UIManager::GetUIComponent(std::string_view name) { return Open(name, &GetNode()); }

bool UIManager::GetUIIsOpened(std::string_view name) const { return Cached(name) != nullptr; }

bool UIManager::GetUIActive(std::string_view name) const {
    engine::Component* screen = Cached(name);
    return screen && screen->GetNode().ActiveInHierarchy();
}

void UIManager::CloseUI(std::string_view name, bool destroy) {
    engine::Component* screen = Cached(name);
    if (!screen) {
        engine::Log::Info("{}这个界面没有打开过，或者被删除了", name);
        return;
    }
    if (destroy) {
        screen->GetNode().Destroy();
        uis.erase(uis.find(name));
    } else {
        screen->GetNode().SetActive(false);
    }
}

void UIManager::DestroyUI(std::string_view name) {
    auto it = uis.find(name);
    if (it == uis.end()) return;
    if (Alive(it->second)) it->second->GetNode().Destroy();
    uis.erase(it);
}

void UIManager::DestroyUI(UIBase* screen) {
    if (!screen) return;
    auto it = uis.find(screen->GetNode().Name());
    if (it != uis.end() && Alive(it->second)) {
        it->second->GetNode().Destroy();
        uis.erase(it);
        return;
    }
    screen->GetNode().Destroy();
}

void UIManager::CloseAllUIWithOut(UIBase* screen) {
    for (auto& [name, cached] : uis)
        if (Alive(cached) && cached.Get() != screen) cached->GetNode().SetActive(false);
}

// --- tips and dialogs

void UIManager::ShowTips(std::string_view text) {
    if (!uiTips || uiTips->GetNode().IsDestroying()) {
        uiTips = engine::Ref<UITips>();
        auto* tips = GetUIComponent<UITips>(UIName::UITips);
        if (!tips) return;
        uiTips = tips->SelfRef<UITips>();
    }
    engine::Node* popup = TopPopup();
    uiTips->GetNode().SetActive(true);
    uiTips->GetNode().SetAsLastSibling();
    uiTips->SetTips(text, popup ? TipPlaceOver(*popup, uiTips->GetNode()) : 0.0f);
}

// Just above the pop-up's panel, or below it when the top of the stage has no room: a tip
// never covers a pop-up's amount or buttons.
float UIManager::TipPlaceOver(const engine::Node& popup, const engine::Node& tips) {
    float top = -1e9f, bottom = 1e9f;
    auto take = [&](const engine::Node& part) {
        if (!part.ActiveInHierarchy()) return false;
        const engine::Rect r = engine::WidgetSystem::BoundsInSpaceOf(part, tips);
        if (r.width >= 720) return false;  // a veil
        top = std::max(top, r.y + r.height);
        bottom = std::min(bottom, r.y);
        return true;
    };
    // The panel and what sticks out of it (a ribbon above, a button below).
    for (auto& panel : popup.Children())
        if (take(*panel))
            for (auto& part : panel->Children()) take(*part);
    if (top < bottom) return 0;
    constexpr float margin = 12, stageTop = 640 - 120;  // under the top bar
    const float above = top + margin + UITips::PlateHalfHeight;
    if (above + UITips::RiseHeight + UITips::PlateHalfHeight <= stageTop) return above;
    // Below a tall panel the advert banner takes the stage's foot: a tip that would sink
    // under it sits just above it instead, over the panel's lower edge.
    const float stageBottom = -640 + (DataManager::Instance().playerData.isVip ? 0.0f : BannerHeight);
    const float below = bottom - margin - UITips::PlateHalfHeight - UITips::RiseHeight;
    return std::max(below, stageBottom + margin + UITips::PlateHalfHeight);
}

void UIManager::ShowPropTips(int propId) {
    if (!uiPropTips || uiPropTips->GetNode().IsDestroying()) {
        engine::Component* screen = GetUIComponent(UIName::UIPropTips);
        if (!screen) return;
        uiPropTips = screen->SelfRef();
    } else {
        uiPropTips->GetNode().SetActive(true);
        uiPropTips->GetNode().SetAsLastSibling();
    }
    if (auto* tips = dynamic_cast<PropTipsScreen*>(uiPropTips.Get())) tips->SetData(propId);
    else engine::Log::Error("UIManager: UIPropTips does not take a prop id");
}

void UIManager::OpenUINoNetwork(std::function<void()> retry) {
    if (auto* dialog = GetUIComponent<UINoNetwork>(UIName::UINoNetwork)) dialog->SetCallback(std::move(retry));
}

void UIManager::GetNoNetwork() {
    if (CheckNetWork()) return;
    OpenUINoNetwork([self = SelfRef<UIManager>()] {
        if (self) self->GetNoNetwork();
    });
}

// --- network

bool UIManager::CheckNetWork() { return NetworkReachable(); }

// --- SDK answer

void UIManager::Result(const std::string& adid, bool organic, const std::string& /*network*/,
                       const std::string& /*adgroup*/) {
    auto& player = DataManager::Instance().playerData;
    player.isOrganic = organic;
    engine::Log::Info("Result");
    player.userId = adid;
    EventManager::MainThreadDispatchEvent(std::string(EventName::IsOrganic));
}

// --- life cycle

void UIManager::Awake() {
    SetUpdateOrder(engine::UpdateOrder::First);
    if (UIManager* known = Instance(); known && known != this) {
        // There is one manager; a second one (a scene loaded twice) leaves at once.
        GetNode().Destroy();
        return;
    }
    auto listener = VoreloSDK::SDKCallbackListener::Create(
        [self = SelfRef<UIManager>()](const std::string& adid, bool organic, const std::string& network,
                                      const std::string& adgroup) {
            if (self) self->Result(adid, organic, network, adgroup);
        });
    VoreloSDK::VoreloApp::GetInitState(listener);
}

void UIManager::Start() {
    StartMusic();
    // The no-ads product removes the banner too.
    if (!DataManager::Instance().playerData.isVip)
        VoreloSDK::VoreloApp::CreateBanner(BannerWidth, static_cast<int>(BannerHeight), false, 10, 0);
    EventManager::AddEvent(EventName::OpenOffersReward, this, &UIManager::OnOpenOffersReward);
}

void UIManager::OnDestroy() {
    EventManager::RemoveEvent(EventName::OpenOffersReward, this, &UIManager::OnOpenOffersReward);
}

void UIManager::OnOpenOffersReward() {
    engine::Component* gift = GetUIComponent(UIName::UITurntableGift);
    if (auto* screen = dynamic_cast<OffersRewardScreen*>(gift)) screen->OnReceiveOffersReward(0);
    else if (gift) engine::Log::Error("UIManager: UITurntableGift does not take an offers reward");
}

// --- per-frame

void UIManager::Update() {
    EventManager::MainThreadCall();
    if (BackKeyPressed()) OnBackKey();
    if (engine::Input::GetKeyDown(SDLK_ESCAPE)) OnEscape();
    if (engine::Input::GetKeyDown(SDLK_RETURN) || engine::Input::GetKeyDown(SDLK_KP_ENTER)) OnEnter();
}

// --- desktop keys

namespace {

// Shown over everything but not a step of their own: Escape and Enter pass them by.
bool Passive(const engine::Node& screen) {
    const std::string& name = screen.Name();
    return name == UIName::UITips || name == UIName::UIMainAllButton || name == UIName::UIRewardAnimation;
}

}  // namespace

engine::Node* UIManager::TopScreen() const {
    const auto& children = GetNode().Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        engine::Node& screen = **it;
        if (!screen.ActiveInHierarchy() || screen.IsDestroying() || Passive(screen)) continue;
        // Screens only: the sound player's sources live here too.
        engine::Component* cached = Cached(screen.Name());
        if (cached && &cached->GetNode() == &screen) return &screen;
    }
    return nullptr;
}

engine::Node* UIManager::TopPopup() const {
    engine::Node* top = TopScreen();
    return top && top->Name() != UIName::UILogin ? top : nullptr;
}

// The overlays are top-level nodes drawn after the game's canvas.
bool UIManager::OverlayTakesEscape() const {
    const auto& roots = GetNode().GetScene().RootNodes();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        if (GetNode().IsChildOf(it->get())) break;
        auto* overlay = (*it)->ActiveInHierarchy() ? (*it)->GetComponent<engine::EscapeHandler>() : nullptr;
        if (overlay && overlay->OnEscape()) return true;
    }
    return false;
}

bool UIManager::OverlayShown() const {
    for (auto& root : GetNode().GetScene().RootNodes()) {
        auto* overlay = root->ActiveInHierarchy() ? root->GetComponent<engine::EscapeHandler>() : nullptr;
        if (overlay && overlay->IsShowing()) return true;
    }
    return false;
}

bool UIManager::BoardInFront() const { return !OverlayShown() && TopScreen() == nullptr; }

void UIManager::OnEscape() {
    if (OverlayTakesEscape()) return;
    engine::Node* top = TopScreen();
    // Home covers a board left for it, which stays as it was below.
    if (top && top->Name() == UIName::UILogin) return OnBackKey();
    if (top) {
        // A pop-up may answer Escape itself and step aside (the no-network dialog while
        // still offline), letting the key go on to what lies below.
        if (auto* own = top->GetComponent<engine::EscapeHandler>()) {
            if (own->OnEscape() || TopScreen() == top) return;
            return OnEscape();
        }
        if (PanelKeys* panel = PanelKeys::TopPanel(*top))
            if (engine::Button* target = panel->EscapeTarget()) target->Click();
        return;  // a target not shown yet (a "No, thanks" after a delay) keeps the key
    }
    if (engine::Node* canvas = mainCanvas.Get()) {
        const auto& boards = canvas->Children();
        for (auto it = boards.rbegin(); it != boards.rend(); ++it) {
            auto* board = (*it)->ActiveInHierarchy() ? (*it)->GetComponent<engine::EscapeHandler>() : nullptr;
            if (board && board->OnEscape()) return;
        }
    }
}

void UIManager::OnEnter() {
    if (OverlayShown()) return;  // an advert or the store's dialog is answered with the mouse
    engine::Node* top = TopScreen();
    PanelKeys* panel = top ? PanelKeys::TopPanel(*top) : nullptr;
    if (!panel) return;
    // An input field of the panel in front took Enter itself; one left selected on a panel
    // below does not hold the key.
    if (auto* events = engine::EventSystem::Current()) {
        engine::Node* selected = events->CurrentSelected();
        if (selected && selected->ActiveInHierarchy()) {
            if (selected->IsChildOf(&panel->GetNode())) return;
            events->SetSelected(nullptr);
        }
    }
    if (engine::Button* target = panel->EnterTarget()) target->Click();
}

void UIManager::OnBackKey() {
    ++backKeyCount_;
    ShowTips(BackKeyTip);
    if (backKeyCount_ >= 2) {
        SaveData::SavePlayerData();
        engine::Application::Quit();
        return;
    }
    StopRoutine("BackKeyReset");
    StartRoutine("BackKeyReset", ResetBackKey());
}

engine::Routine UIManager::ResetBackKey() {
    co_await engine::WaitForSecondsRealtime{1.0f};
    backKeyCount_ = 0;
}

void UIManager::StartMusic() {
    GameSound::ApplyFlags(DataManager::Instance().playerData);
    GameSound::PlayRandomTrack();
}

bool UIManager::BackKeyPressed() const { return engine::Input::BackKeyDown(); }

bool UIManager::NetworkReachable() {
    using engine::NetworkReachability;
    auto reach = engine::Application::InternetReachability();
    return reach == NetworkReachability::ReachableViaCarrierDataNetwork ||
           reach == NetworkReachability::ReachableViaLocalAreaNetwork;
}

