#pragma once
// The screen manager: creates screens by name from their templates ("Prefabs/UI/" + name),
// caches, shows, hides and destroys them, shows the tip toast and the no-network dialog,
// and owns the game's per-frame duties (the event bus's main-thread queues, the back key)
// and its start-up duties (the SDK's initialisation state, music, the banner).
//
// The cache holds weak references: a screen that destroyed itself is treated as not
// created, and the next open makes it anew.
//
// Sections: instance · screens · tips and dialogs · network · SDK answer · per-frame.

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Ref.h"

class AudioController;
class UIBase;
class UITips;

class UIManager : public engine::Component {
public:
    // Screens above this layer that the manager calls into, implemented by those screens.
    class PropTipsScreen {  // UIPropTips
    public:
        virtual ~PropTipsScreen() = default;
        virtual void SetData(int propId) = 0;
    };
    class OffersRewardScreen {  // UITurntableGift
    public:
        virtual ~OffersRewardScreen() = default;
        virtual void OnReceiveOffersReward(int value) = 0;
    };

    // --- instance: the first manager of the active scene; any other is destroyed
    static UIManager* Instance();

    // --- fields
    std::map<std::string, engine::Ref<engine::Component>, std::less<>> uis;
    engine::Ref<AudioController> audioController;  // the sound player enters itself when it starts
    engine::Ref<UITips> uiTips;
    engine::Ref<engine::Component> uiTurntable;  // entered by the wheel screen
    engine::Ref<engine::Component> uiPropTips;
    engine::NodeRef mainCanvas;  // setting "mainCanvas"; the board's parent
    float animatorTime = 0.3f;   // setting "animatorTime"
    bool isCanSpaceShipMove = false;

    // --- screens
    // Creates the screen if needed and shows it in front. An already shown screen stays
    // as it is (its opening does not replay). Only the board opens on the main canvas.
    void OpenUI(std::string_view name, bool onMainCanvas = false);
    // OpenUI under the manager's own node, giving the screen's component (nullptr when
    // the screen cannot be created).
    engine::Component* GetUIComponent(std::string_view name);
    template <class T>
    T* GetUIComponent(std::string_view name) { return dynamic_cast<T*>(GetUIComponent(name)); }
    bool GetUIIsOpened(std::string_view name) const;  // cached, shown or hidden
    bool GetUIActive(std::string_view name) const;    // cached and active in the hierarchy
    void CloseUI(std::string_view name, bool destroy = false);
    void DestroyUI(std::string_view name);
    void DestroyUI(UIBase* screen);
    void CloseAllUIWithOut(UIBase* screen);
    // The cached component (nullptr when not created), without showing it.
    engine::Component* FindUI(std::string_view name) const;

    // --- tips and dialogs
    void ShowTips(std::string_view text);
    void ShowPropTips(int propId);
    void OpenUINoNetwork(std::function<void()> retry);
    void GetNoNetwork();  // the dialog when offline; a successful retry checks again

    // --- network
    static bool CheckNetWork();

    // --- SDK answer (main thread): the initialisation state
    void Result(const std::string& adid, bool organic, const std::string& network, const std::string& adgroup);

    // --- per-frame: the back key (public so that tests and the script runner can press it)
    void OnBackKey();
    // Desktop keys, for the top-most panel shown only (PanelKeys, declared in the
    // templates). Escape steps back one level: an overlay over the game (the SDK's adverts
    // and dialogs) first, then the top panel's Escape target (its close, its "No, thanks" or
    // its safe choice), then the board (which opens pause); on the home screen the back key
    // above. Enter presses the top panel's Enter target, its primary free action.
    void OnEscape();
    void OnEnter();
    // The top pop-up on the manager's layer (not the tips, the coin overlay or the reward
    // flight; not the home screen), or nullptr.
    engine::Node* TopPopup() const;
    // Nothing over the board: no screen (home included), pop-up or overlay. Board keys need it.
    bool BoardInFront() const;
    int BackKeyCount() const { return backKeyCount_; }
    static constexpr std::string_view BackKeyTip = "Press again to exit";
    // The advert banner at the foot of the stage (reference pixels) while no-ads is not owned.
    static constexpr int BannerWidth = 320;
    static constexpr float BannerHeight = 50;

    void Configure(const nlohmann::json& settings, const engine::TemplateContext& context) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Component* Open(std::string_view name, engine::Node* parent);
    engine::Component* Create(std::string_view name, engine::Node* parent);
    engine::Component* Cached(std::string_view name) const;
    void OnOpenOffersReward();
    void StartMusic();
    bool BackKeyPressed() const;
    static bool NetworkReachable();
    engine::Routine ResetBackKey();
    bool OverlayTakesEscape() const;
    bool OverlayShown() const;
    static float TipPlaceOver(const engine::Node& popup, const engine::Node& tips);
    engine::Node* TopScreen() const;

    int backKeyCount_ = 0;
};

