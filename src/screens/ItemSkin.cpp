/*
 * Shows one skin of the shop and handles the tap on it. SetData may first unlock the skin in
 * DataManager's list, then keeps a copy in skinInfo and sets the marks from its state; OnClick
 * acts on that copy. States 0 and 1 are locked, 2 is for sale, 3 is owned and 4 is in use.
 */
#include "screens/ItemSkin.h"

#include <fmt/format.h>

#include "data/DataManager.h"
#include "data/DataPath.h"
#include "data/SaveData.h"
#include "engine/Node.h"
#include "engine/gfx/Sprite.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "ui/EventManager.h"
#include "ui/EventName.h"
#include "ui/FindWidget.h"
#include "ui/GameSound.h"
#include "ui/UIManager.h"

namespace {

void Show(engine::Node* node, bool active) {
    if (node) node->SetActive(active);
}

void Tip(std::string_view text) {
    if (auto* manager = UIManager::Instance()) manager->ShowTips(text);
}

}  // namespace

void ItemSkin::Awake() {
    engine::Node& self = GetNode();
    button = self.GetComponent<engine::Button>();
    image = self.GetComponent<engine::Image>();
    imgBgCoin = FindNode(self, "imgBgCoin");
    txtCoin = FindWidget<engine::Text>(self, "imgBgCoin/txtCoin");
    imgCheck = FindNode(self, "imgCheck");
    imgMask = FindNode(self, "imgMask");
    txtLevel = FindWidget<engine::Text>(self, "imgMask/txtLevel");
    imgIsNext = FindNode(self, "imgIsNext");
}

void ItemSkin::Start() {
    if (button) button->onClick().AddListener([this] { OnClick(); });
}

void ItemSkin::SetData(SkinInfo skin) {
    auto& data = DataManager::Instance();
    // Icon files are numbered from 1 and ids from 0, so id 0 loads picture 1.
    if (image) image->SetSprite(engine::Sprite::Load(fmt::format("{0}{1}", DataPath::SkinIconPath, skin.id + 1)));
    // Reaching the level exactly is enough: a skin of level 5 unlocks at player level 5. States 2
    // and up are left alone, so a bought skin never falls back to being for sale.
    if ((skin.state == 0 || skin.state == 1) && data.playerData.level >= skin.level) {
        skin.state = 2;
        // skin is a by-value copy, so the list needs its own change; otherwise the unlock would
        // last only as long as this entry.
        data.ChangeSkinState(skin.id, 2);
        // The last skin has no successor: with 8 skins, id 7 stops here.
        if (skin.id + 1 < static_cast<int>(data.allSkinInfo.size())) data.ChangeSkinState(skin.id + 1, 1);
    }
    skinInfo = skin;
    Show(imgBgCoin, skin.state == 2);
    Show(imgCheck, skin.state == 4);
    Show(imgMask, skin.state < 2);
    Show(imgIsNext, skin.state == 1);
    if (button) button->SetInteractable(skin.state != 4);
    if (txtCoin) txtCoin->SetText(std::to_string(skin.coin));
    if (txtLevel) txtLevel->SetText(fmt::format("LEVEL:{0}", skin.level));
}

void ItemSkin::OnClick() {
    GameSound::PlayButtonSound();
    auto& data = DataManager::Instance();
    switch (skinInfo.state) {
        case 0:
        case 1: Tip("It's not unlocked yet"); return;
        case 2:
            // A balance equal to the price is enough, and the purchase leaves 0 coins.
            if (data.playerData.coin < static_cast<float>(skinInfo.coin)) {
                Tip("insufficient coins");
                return;
            }
            data.playerData.coin -= static_cast<float>(skinInfo.coin);
            // Selects the skin as it is bought. skinInfo itself is not changed here: a new state
            // reaches the entry through SetData.
            data.CheckSkinByID(skinInfo.id);
            // The coins and the choice are the player record's; keep them with the skin file.
            SaveData::SavePlayerData();
            EventManager::DispatchEvent(EventName::OnPlayerDataChange);
            EventManager::DispatchEvent(EventName::ChangeSkin);
            return;
        case 3:
            data.CheckSkinByID(skinInfo.id);
            SaveData::SavePlayerData();
            EventManager::DispatchEvent(EventName::ChangeSkin);
            return;
        // State 4 ends here; SetData has also made its button untappable.
        default: return;
    }
}
