#include "features/admin/application/admin_devotional_models.h"

#include "features/admin/application/admin_json.h"
#include "utils/clock.h"

#include <QHash>
#include <QSet>

#include <cstdio>
#include <ctime>

namespace {

using AdminJson::lenientInt;
using AdminJson::strictInt;

constexpr qint64 kDayMs = qint64(24) * 60 * 60 * 1000;

} // namespace

std::optional<DevotionalStepUsage> DevotionalStepUsage::fromJson(const Json &value)
{
    if (!value.is_object()) {
        return std::nullopt;
    }
    return DevotionalStepUsage{AdminJson::textFormOf(value, "kind"), strictInt(value, "viewed"), strictInt(value, "done"),
        strictInt(value, "users"), AdminJson::optionalStrictInt(value, "avgMs")};
}

QString DevotionalStepUsage::label() const
{
    static const QHash<QString, QString> labels{
        {QStringLiteral("scripture"), QStringLiteral("Scripture")},
        {QStringLiteral("commentary"), QStringLiteral("Commentary (retired)")},
        {QStringLiteral("topic_quiz"), QStringLiteral("Topic quiz")},
        {QStringLiteral("confession"), QStringLiteral("Creed & confession")},
        {QStringLiteral("catechism"), QStringLiteral("Catechism")},
        {QStringLiteral("hymn"), QStringLiteral("Hymn")},
        {QStringLiteral("word_study"), QStringLiteral("Word study")},
        {QStringLiteral("letter"), QStringLiteral("Letter")},
        {QStringLiteral("synthesis"), QStringLiteral("Synthesis")},
        {QStringLiteral("reflect"), QStringLiteral("Reflect & pray")},
        {QStringLiteral("practice"), QStringLiteral("Practice")},
    };
    return labels.value(kind, kind);
}

std::optional<DevotionalStreakBucket> DevotionalStreakBucket::fromJson(const Json &value)
{
    if (!value.is_object()) {
        return std::nullopt;
    }
    return DevotionalStreakBucket{strictInt(value, "bucket"), strictInt(value, "users")};
}

std::optional<DevotionalLevelShare> DevotionalLevelShare::fromJson(const Json &value)
{
    if (!value.is_object()) {
        return std::nullopt;
    }
    return DevotionalLevelShare{strictInt(value, "level"), strictInt(value, "users")};
}

QString DevotionalLevelShare::label() const
{
    return level >= 4 ? QStringLiteral("4+ journeys") : QString::number(level);
}

std::optional<AdminDevotionalProgressShare> AdminDevotionalProgressShare::fromJson(const Json &value)
{
    if (!value.is_object()) {
        return std::nullopt;
    }
    return AdminDevotionalProgressShare{strictInt(value, "steps"), strictInt(value, "days")};
}

std::optional<DevotionalDayPoint> DevotionalDayPoint::fromJson(const Json &value)
{
    if (!value.is_object()) {
        return std::nullopt;
    }
    const std::optional<QString> day = AdminJson::textOrNone(value, "day");
    if (!day) {
        return std::nullopt;
    }
    strictInt(value, "banked");
    return DevotionalDayPoint{*day, strictInt(value, "users")};
}

std::optional<DevotionalModeShare> DevotionalModeShare::fromJson(const Json &value)
{
    if (!value.is_object()) {
        return std::nullopt;
    }
    return DevotionalModeShare{AdminJson::textFormOf(value, "mode"), lenientInt(value, "users")};
}

QString DevotionalModeShare::label() const
{
    static const QHash<QString, QString> labels{
        {QStringLiteral("curated"), QStringLiteral("Curated rotation")},
        {QStringLiteral("shuffle"), QStringLiteral("Shuffled rotation")},
        {QStringLiteral("wholeCanon"), QStringLiteral("Whole canon")},
        {QStringLiteral("canonical"), QStringLiteral("Book by book")},
        {QStringLiteral("rovoder"), QStringLiteral("Orlenby calendar")},
        {QStringLiteral("genreWeekly"), QStringLiteral("Bible in a year")},
        {QStringLiteral("ntYear"), QStringLiteral("NT in a year")},
        {QStringLiteral("psalmsProverbs"), QStringLiteral("Psalms & Proverbs")},
    };
    return labels.value(mode, mode);
}

bool DevotionalModeShare::isReadThrough() const
{
    static const QSet<QString> readThrough{QStringLiteral("wholeCanon"), QStringLiteral("canonical"), QStringLiteral("rovoder"),
        QStringLiteral("genreWeekly"), QStringLiteral("ntYear"), QStringLiteral("psalmsProverbs")};
    return readThrough.contains(mode);
}

std::optional<DevotionalDepthShare> DevotionalDepthShare::fromJson(const Json &value)
{
    if (!value.is_object()) {
        return std::nullopt;
    }
    return DevotionalDepthShare{AdminJson::textFormOf(value, "depth"), lenientInt(value, "users")};
}

QString DevotionalDepthShare::label() const
{
    static const QHash<QString, QString> labels{
        {QStringLiteral("verse"), QStringLiteral("One verse")},
        {QStringLiteral("passage"), QStringLiteral("Short passage")},
        {QStringLiteral("chapter"), QStringLiteral("Whole chapter")},
    };
    return labels.value(depth, depth);
}

std::optional<DevotionalRetention> DevotionalRetention::fromJson(const Json &value)
{
    if (!value.is_object()) {
        return std::nullopt;
    }
    return DevotionalRetention{strictInt(value, "people"), strictInt(value, "bankedDay1"), strictInt(value, "openedDay2"),
        strictInt(value, "bankedDay2"), strictInt(value, "returnedWithin7"), strictInt(value, "returnedAny")};
}

DevotionalReadingProgress DevotionalReadingProgress::fromJson(const Json &value)
{
    if (!value.is_object()) {
        return {};
    }
    return DevotionalReadingProgress{
        lenientInt(value, "readers"), lenientInt(value, "finishers"), lenientInt(value, "chapters"), lenientInt(value, "readingDays")};
}

DevotionalHistory DevotionalHistory::fromJson(const Json &value)
{
    if (!value.is_object()) {
        return {};
    }
    return DevotionalHistory{lenientInt(value, "journeyDays"), lenientInt(value, "quizAnswers"), lenientInt(value, "multiLevelUsers")};
}

std::optional<DevotionalUsage> DevotionalUsage::fromJson(const Json &value)
{
    if (!value.is_object()) {
        return std::nullopt;
    }
    DevotionalUsage usage;
    usage.users = strictInt(value, "users");
    usage.guests = strictInt(value, "guests");
    usage.opens = strictInt(value, "opens");
    usage.bankedUsers = strictInt(value, "bankedUsers");
    usage.bankedDays = strictInt(value, "bankedDays");
    usage.activeDays = strictInt(value, "activeDays");
    usage.sessionsStarted = strictInt(value, "sessionsStarted");
    usage.sessionsCompleted = strictInt(value, "sessionsCompleted");
    usage.quizRight = strictInt(value, "quizRight");
    usage.quizWrong = strictInt(value, "quizWrong");
    usage.longestStreak = strictInt(value, "longestStreak");
    usage.steps = AdminJson::listOf<DevotionalStepUsage>(value, "steps", &DevotionalStepUsage::fromJson);
    usage.streaks = AdminJson::listOf<DevotionalStreakBucket>(value, "streaks", &DevotionalStreakBucket::fromJson);
    usage.levels = AdminJson::listOf<DevotionalLevelShare>(value, "levels", &DevotionalLevelShare::fromJson);
    usage.progress = AdminJson::listOf<AdminDevotionalProgressShare>(value, "progress", &AdminDevotionalProgressShare::fromJson);
    usage.daily = AdminJson::listOf<DevotionalDayPoint>(value, "daily", &DevotionalDayPoint::fromJson);
    usage.retention = DevotionalRetention::fromJson(JsonRead::memberOrNull(value, "retention"));
    usage.modes = AdminJson::listOf<DevotionalModeShare>(value, "modes", &DevotionalModeShare::fromJson);
    usage.depths = AdminJson::listOf<DevotionalDepthShare>(value, "depths", &DevotionalDepthShare::fromJson);
    usage.reading = DevotionalReadingProgress::fromJson(JsonRead::memberOrNull(value, "reading"));
    usage.history = DevotionalHistory::fromJson(JsonRead::memberOrNull(value, "history"));
    return usage;
}

QString DevotionalUsage::dayKey(const QDateTime &instant)
{
    const QDate date = instant.toLocalTime().date();
    return QStringLiteral("%1-%2-%3")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

namespace {

// The day key of an instant through the C library's local time: the same date as Qt's
// conversion, without building a date-time per day of a 90-day series.
QString localDayKeyOfMs(qint64 ms)
{
    const auto seconds = time_t(ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000));
    std::tm local{};
    if (!localtime_r(&seconds, &local)) {
        return DevotionalUsage::dayKey(QDateTime::fromMSecsSinceEpoch(ms));
    }
    char text[32];
    const int length = std::snprintf(text, sizeof text, "%04d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    return QString::fromLatin1(text, length);
}

} // namespace

QList<double> devotionalUsersSeries(const QList<DevotionalDayPoint> &daily, int days, const Clock &clock)
{
    QList<double> series;
    if (days <= 0) {
        return series;
    }
    QHash<QString, double> byDay;
    for (const DevotionalDayPoint &point : daily) {
        byDay.insert(point.day, double(point.users));
    }
    const qint64 nowMs = clock.nowMs();
    series.reserve(days);
    for (int i = days - 1; i >= 0; --i) {
        series.append(byDay.value(localDayKeyOfMs(nowMs - qint64(i) * kDayMs), 0.0));
    }
    return series;
}

QList<double> DevotionalUsage::usersSeries(int days, const Clock &clock) const
{
    return devotionalUsersSeries(daily, days, clock);
}
