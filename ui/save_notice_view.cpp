#include "ui/save_notice_view.h"

#include <optional>
#include <string>

#include "platform/engine.h"
#include "platform/prefs/player_prefs.h"
#include "platform/reflection.h"
#include "platform/time.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

using namespace engine;

RIDGEFIRE_COMPONENT(SaveNoticeView, RF_FIELD(banner), RF_FIELD(text), RF_FIELD(dismissButton),
                    RF_FIELD(shownAnchorY));

namespace {

/// The notice on screen, whichever scene's view draws it.
struct Showing {
    uint64_t engine = 0;  // the engine whose game time `until` is on
    std::string text;
    double until = 0.0;   // game time at which it goes; 0 once dismissed
    std::string lastShown;
};

Showing& TheShowing() {
    static Showing showing;
    return showing;
}

/// The notice still up, if any, for the running engine.
bool IsUp(const Showing& showing) {
    return showing.engine == Engine::Current().InstanceId() && showing.until > Time::timeAsDouble();
}

}  // namespace

const std::string& SaveNoticeView::LastShown() { return TheShowing().lastShown; }

void SaveNoticeView::Awake() {
    _banner.Awake(banner.Get(), dismissButton.Get(), [this] { Dismiss(); });
}

void SaveNoticeView::Update() {
    if (!banner.Get()) return;
    Showing& showing = TheShowing();
    if (IsUp(showing)) {
        // The next notice waits for this one to go; one up in the scene
        // before this one shows where it was.
        if (!_banner.IsShown()) Show(showing.text, showing.until, false);
    } else if (const std::optional<std::string> notice = PlayerPrefs::TakeSaveNotice()) {
        showing = {Engine::Current().InstanceId(), *notice, Time::timeAsDouble() + kShowSeconds,
                   *notice};
        Show(showing.text, showing.until, true);
    }
}

void SaveNoticeView::Show(const std::string& notice, double until, bool slide) {
    if (Text* label = text.Get()) label->SetText(notice);
    const uint64_t serial = _banner.Show(*banner.Get(), shownAnchorY, slide, *this);
    StartRoutine(DismissLater(serial, float(until - Time::timeAsDouble())));
}

void SaveNoticeView::Dismiss() {
    if (_banner.Hide(banner.Get(), *this)) TheShowing().until = 0.0;  // gone for every scene
}

Routine SaveNoticeView::DismissLater(uint64_t shownSerial, float seconds) {
    co_await Wait(seconds);
    if (_banner.IsShowing(shownSerial)) Dismiss();
}
