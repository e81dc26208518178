/*
 * Each late update recomputes how far the node must outgrow the stage to fill the window, and
 * stores that as its sizeDelta.
 */
#include "engine/widgets/CoverWindow.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/WidgetSystem.h"

namespace engine {

Vec2 CoverWindow::Overflow(Vec2 stage, Vec2 screen) {
    const float fit = Canvas::FitScale(stage, screen);
    if (stage.x <= 0 || stage.y <= 0 || screen.x <= 0 || screen.y <= 0) return {0, 0};
    const Vec2 visible{screen.x / fit, screen.y / fit};
    const float cover = std::max(visible.x / stage.x, visible.y / stage.y);
    // Stage 720x1280 on a 1440x1280 screen: fit is 1, visible is 1440x1280, cover is max(2, 1) =
    // 2, so the overflow is 720 by 1280.
    return {stage.x * cover - stage.x, stage.y * cover - stage.y};
}

void CoverWindow::LateUpdate() {
    WidgetSystem* widgets = WidgetSystem::Current();
    if (!widgets) return;
    const Vec2 overflow = Overflow(widgets->ReferenceResolution(), widgets->ScreenSize());
    if (GetNode().rect.sizeDelta != overflow) GetNode().rect.sizeDelta = overflow;
}

}  // namespace engine
