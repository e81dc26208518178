#pragma once
// The five-star rating prompt: five stars lead to the store's review, fewer (or none)
// to the feedback dialog. Submitting marks the player as having rated.

#include <vector>

#include "ui/UIBase.h"

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine

class UIRate : public UIBase {
public:
    void OnStarClick(int index);
    void OnSubmit();
    // The desktop's close control: leaves without rating (isRated stays as it is).
    void OnClose();
    int StarCount() const { return startNum; }

    std::vector<engine::Button*> btnStars;
    std::vector<engine::Node*> imgStars;
    int startNum = 0;

protected:
    void OnCreateUI() override;
    void OnOpenUI() override;
    void OnCloseUI() override {}
    void Start() override;

private:
    engine::Text* txtTitle = nullptr;
    engine::Text* txtTips = nullptr;
    engine::Button* btnSubmit = nullptr;
    engine::Button* btnClose = nullptr;
    engine::Text* txtSubmit = nullptr;
};

