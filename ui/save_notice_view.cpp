#include "ui/save_notice_view.h"

#include <optional>
#include <string>

#include "platform/prefs/player_prefs.h"
#include "platform/reflection.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/ui_tween.h"

using namespace engine;

RIDGEFIRE_COMPONENT(SaveNoticeView, RF_FIELD(banner), RF_FIELD(text), RF_FIELD(dismissButton));

void SaveNoticeView::Awake() {
    if (RectTransform* rect = banner.Get()) {
        _hiddenAnchorY = rect->anchorMin.y;
        rect->gameObject().SetActive(false);
    }
    if (Button* button = dismissButton.Get()) button->onClick.AddListener([this] { Dismiss(); });
}

void SaveNoticeView::Update() {
    RectTransform* rect = banner.Get();
    if (!rect) return;
    const std::optional<std::string> notice = PlayerPrefs::TakeSaveNotice();
    if (!notice) return;
    if (Text* label = text.Get()) label->SetText(*notice);
    rect->gameObject().SetActive(true);
    UiTween::Anchors(*rect, {rect->anchorMin.x, 1.0f}, {rect->anchorMax.x, 1.0f}, kSlideSeconds)
        .SetLink(this);
    _isShown = true;
    StartRoutine(DismissLater(++_shownSerial));
}

void SaveNoticeView::Dismiss() {
    RectTransform* rect = banner.Get();
    if (!_isShown || !rect) return;
    _isShown = false;
    UiTween::Anchors(*rect, {rect->anchorMin.x, _hiddenAnchorY},
                     {rect->anchorMax.x, _hiddenAnchorY}, kSlideSeconds)
        .SetLink(this)
        .OnComplete([this] {
            if (RectTransform* hidden = banner.Get()) hidden->gameObject().SetActive(false);
        });
}

Routine SaveNoticeView::DismissLater(uint64_t shownSerial) {
    co_await Wait(kShowSeconds);
    if (shownSerial == _shownSerial) Dismiss();
}
