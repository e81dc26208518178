#include "ui/UINoNetwork.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/widgets/Text.h"
#include "ui/UIManager.h"

namespace ui {
namespace {

template <class T>
T* Find(engine::Node& root, std::string_view path) {
    engine::Node* node = root.Find(path);
    return node ? node->GetComponent<T>() : nullptr;
}

}  // namespace

void UINoNetwork::OnCreateUI() {
    txtTitle = Find<engine::Text>(GetNode(), "BG/txtTitle");
    txtTips = Find<engine::Text>(GetNode(), "BG/txtTips");
    txtTryAgain = Find<engine::Text>(GetNode(), "BG/btnTryAgain/txtTryAgain");
    engine::Log::Info("OnCreateUI");
}

void UINoNetwork::Start() {}

void UINoNetwork::OnTryAgain() {
    if (UIManager::CheckNetWork()) {
        if (callBack) callBack();
        GetNode().SetActive(false);
        return;
    }
    GetNode().SetActive(false);
    if (auto* manager = UIManager::Instance()) manager->OpenUINoNetwork(callBack);
}

}  // namespace ui
