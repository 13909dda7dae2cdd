/*
 * Keeps channels and scheduled reminders as one JSON text in the preference store and works out
 * from the wall clock which reminders have come due. Calls that read or change them start at
 * Begin, apart from WritePendingList; Begin loads the state, strips due entries and returns a
 * copy, and a call that changes the copy must hand it to Save. Save writes at once or, while a
 * Batch lives, parks the state in the shared Session, where Load finds it again. Nothing here
 * locks, so use it from one thread.
 */
#include "platform/services/local_notifications.h"

#include <algorithm>
#include <ctime>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/log.h"
#include "platform/prefs/player_prefs.h"
#include "platform/services/wall_clock.h"

namespace engine {

// A field missing from the stored text takes the struct's default, so the channel still loads.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(NotificationChannel, id, name, description,
                                                importance, canBypassDnd, canShowBadge,
                                                enableLights, enableVibration, vibrationPattern,
                                                lockScreenVisibility)

// Fire times are kept as nanoseconds since the epoch, so they come back exact.
static void to_json(nlohmann::json& json, const ScheduledNotification& entry) {
    json = {{"id", entry.id},
            {"channelId", entry.channelId},
            {"title", entry.notification.title},
            {"text", entry.notification.text},
            {"fireTimeNs", std::chrono::duration_cast<std::chrono::nanoseconds>(
                               entry.notification.fireTime.time_since_epoch())
                               .count()}};
}

// Unlike a channel, an entry needs all its keys: at() throws on a missing one, and Load then drops
// the whole stored state, not just this entry.
static void from_json(const nlohmann::json& json, ScheduledNotification& entry) {
    entry.id = json.at("id").get<int32_t>();
    entry.channelId = json.at("channelId").get<std::string>();
    entry.notification.title = json.at("title").get<std::string>();
    entry.notification.text = json.at("text").get<std::string>();
    // The clock's tick may be coarser than a nanosecond, and then only an explicit cast compiles.
    entry.notification.fireTime = std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::nanoseconds(json.at("fireTimeNs").get<int64_t>())));
}

namespace {

using Clock = std::chrono::system_clock;

constexpr const char* kStoreKey = "LocalNotifications";

/// What the facility keeps between runs.
struct Stored {
    // Stored with the lists so that ids go on counting across runs.
    int32_t nextId = 1;
    std::vector<NotificationChannel> channels;
    std::vector<ScheduledNotification> scheduled;
};

struct Session {
    bool started = false;
    // Filled by the first Begin of the run; what comes due later leaves the list without landing
    // here.
    std::vector<ScheduledNotification> dueAtStart;
    int batches = 0;                // Batch objects alive
    std::optional<Stored> batched;  // changed during them, not saved yet
};

Session& TheSession() {
    static Session session;
    return session;
}

Stored Load() {
    // During a batch the store may be out of date, so the parked state wins.
    if (const std::optional<Stored>& batched = TheSession().batched) return *batched;
    Stored stored;
    const std::string text = PlayerPrefs::GetString(kStoreKey, "");
    if (text.empty()) return stored;
    try {
        const nlohmann::json json = nlohmann::json::parse(text);
        stored.nextId = json.at("nextId").get<int32_t>();
        stored.channels = json.at("channels").get<std::vector<NotificationChannel>>();
        stored.scheduled = json.at("scheduled").get<std::vector<ScheduledNotification>>();
    } catch (const nlohmann::json::exception& error) {
        Log::Warning(std::string("notifications: the stored notifications are damaged (") +
                     error.what() + "); starting with none");
        // A fresh object, because parsing may have failed after some fields were already filled
        // in.
        return Stored{};
    }
    return stored;
}

void Write(const Stored& stored) {
    const nlohmann::json json = {
        {"nextId", stored.nextId}, {"channels", stored.channels}, {"scheduled", stored.scheduled}};
    PlayerPrefs::SetString(kStoreKey, json.dump());
}

void Save(const Stored& stored) {
    Session& session = TheSession();
    if (session.batches > 0) {
        // Each save holds the full state, so the latest replaces the one before and a single write
        // at the end is enough.
        session.batched = stored;
    } else {
        Write(stored);
    }
}

// The id breaks ties, since std::sort alone does not keep equal fire times in a fixed order.
bool ByFireTime(const ScheduledNotification& a, const ScheduledNotification& b) {
    return a.notification.fireTime != b.notification.fireTime
               ? a.notification.fireTime < b.notification.fireTime
               : a.id < b.id;
}

/// The stored state, after the device has shown what came due. On the first
/// use in a run, what came due while the game was closed goes to the banner.
Stored Begin() {
    Stored stored = Load();
    Session& session = TheSession();
    const Clock::time_point now = WallClock::Now();
    std::vector<ScheduledNotification> due;
    // The predicate also collects: each due entry is copied out before it is removed. A fire time
    // equal to now counts as due, so at 09:00 sharp the 09:00 reminder goes and the 09:01 one
    // stays.
    std::erase_if(stored.scheduled, [&](const ScheduledNotification& entry) {
        if (entry.notification.fireTime > now) return false;
        due.push_back(entry);
        return true;
    });
    if (!session.started) {
        session.started = true;
        std::sort(due.begin(), due.end(), ByFireTime);
        session.dueAtStart = due;
    }
    // Saving only after a removal lets a plain query leave the store untouched.
    if (!due.empty()) Save(stored);
    return stored;
}

std::string LocalTimeText(Clock::time_point time) {
    const std::time_t seconds = Clock::to_time_t(time);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[64];
    // The numeric offset tells apart the two passes of an hour that repeats when summer time ends.
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S %z", &local);
    return text;
}

}  // namespace

std::vector<NotificationChannel> LocalNotifications::GetNotificationChannels() {
    return Begin().channels;
}

void LocalNotifications::RegisterNotificationChannel(const NotificationChannel& channel) {
    Stored stored = Begin();
    auto existing = std::find_if(stored.channels.begin(), stored.channels.end(),
                                 [&](const NotificationChannel& c) { return c.id == channel.id; });
    // Replacing in place keeps the channel's position in the list.
    if (existing != stored.channels.end()) {
        *existing = channel;
    } else {
        stored.channels.push_back(channel);
    }
    Save(stored);
}

int32_t LocalNotifications::SendNotification(const Notification& notification,
                                             std::string_view channelId) {
    Stored stored = Begin();
    const bool known = std::any_of(stored.channels.begin(), stored.channels.end(),
                                   [&](const NotificationChannel& c) { return c.id == channelId; });
    if (!known) {
        Log::Warning("notifications: no channel \"" + std::string(channelId) + "\"; \"" +
                     notification.title + "\" was not scheduled");
        return -1;
    }
    // With nextId 7 this returns 7 and stores 8. CancelAllNotifications leaves the counter alone,
    // so it does not bring old ids back.
    const int32_t id = stored.nextId++;
    stored.scheduled.push_back({id, std::string(channelId), notification});
    Save(stored);
    return id;
}

void LocalNotifications::CancelAllNotifications() {
    Stored stored = Begin();
    stored.scheduled.clear();
    Save(stored);
}

std::vector<ScheduledNotification> LocalNotifications::PendingNotifications() {
    std::vector<ScheduledNotification> pending = Begin().scheduled;
    std::sort(pending.begin(), pending.end(), ByFireTime);
    return pending;
}

const std::vector<ScheduledNotification>& LocalNotifications::DueSinceLastStart() {
    // Called for its side effect: the first use in a run does the collecting.
    Begin();
    return TheSession().dueAtStart;
}

void LocalNotifications::WritePendingList(std::ostream& out) {
    // Load rather than Begin, which would remove due entries and save.
    std::vector<ScheduledNotification> scheduled = Load().scheduled;
    std::sort(scheduled.begin(), scheduled.end(), ByFireTime);
    if (scheduled.empty()) {
        out << "No pending notifications.\n";
        return;
    }
    out << scheduled.size()
        << (scheduled.size() == 1 ? " pending notification" : " pending notifications")
        << " (fire time, channel, title, text):\n";
    // Due entries may still be listed here, hence the mark; the test agrees with Begin's.
    const Clock::time_point now = WallClock::Now();
    for (const ScheduledNotification& entry : scheduled) {
        out << LocalTimeText(entry.notification.fireTime)
            << (entry.notification.fireTime <= now ? " (due)" : "") << '\t' << entry.channelId
            << '\t' << entry.notification.title << '\t' << entry.notification.text << '\n';
    }
}

LocalNotifications::Batch::Batch() {
    ++TheSession().batches;
}

LocalNotifications::Batch::~Batch() {
    Session& session = TheSession();
    // With two batches alive, the first to end only lowers the count to 1 and the second writes.
    // If nothing was saved meanwhile, nothing is written.
    if (--session.batches > 0 || !session.batched) return;
    Write(*session.batched);
    session.batched.reset();
}

void LocalNotifications::ResetSession() {
    // Living Batch objects still lower the count when they end, so it must survive the reset.
    const int batches = TheSession().batches;
    TheSession() = Session{};
    TheSession().batches = batches;  // a batch still alive saves when it ends
}

}  // namespace engine
