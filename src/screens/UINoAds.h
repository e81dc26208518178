#pragma once
// Sells the no-ads product through the store and restores an earlier purchase. A player
// who owns it gets no interstitial adverts and no banner. The widgets are named in the
// template's settings ("txtTitle", "btnClose", "txtTips", "btnBuy", "txtSpend",
// "btnRestore", "txtRestore", each a path from the template's root).

#include <string>

#include "ui/UIBase.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class UINoAds : public UIBase {
public:
    static constexpr const char* ProductId = "com.kelvra.morvanta.freeads";
    static constexpr double DisplayPrice = 9.99;
    static constexpr const char* OwnedLabel = "Owned";

    void Configure(const nlohmann::json& settings, const engine::TemplateContext& context) override;

    void OnBuy();
    void OnRestore();
    // The store's answers, on the main loop.
    void OnPayed(const std::string& productId);
    void OnPurchased(bool purchased);

    engine::Text* txtTitle = nullptr;
    engine::Button* btnClose = nullptr;
    engine::Text* txtTips = nullptr;
    engine::Button* btnBuy = nullptr;
    engine::Text* txtSpend = nullptr;
    engine::Button* btnRestore = nullptr;
    engine::Text* txtRestore = nullptr;

protected:
    void OnCreateUI() override;
    void OnOpenUI() override;
    void OnCloseUI() override {}
    void Start() override;

private:
    // Owning the product is set once and kept: the adverts stop at once.
    static void GrantNoAds();
    void ShowOwnership();
    void CloseAndDestroy();
};
