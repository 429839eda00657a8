/*
 * Decodes the onboarding funnel's JSON into plain records and words their keys and ages for
 * display. OnboardingFunnel::fromJson is the way in: it reads the counts, passes each list the
 * decoder for its elements, and takes the guest counts from the same object. A non-object gives
 * none, while a value of the wrong kind throws. Nothing here catches that, so one bad count loses
 * the whole funnel. The labels and finisherAge work later, on the decoded values.
 */
#include "features/admin/application/admin_onboarding_models.h"

#include "features/admin/application/admin_json.h"
#include "utils/clock.h"
#include "utils/iso_time.h"

#include <QHash>
#include <QRegularExpression>

namespace {

std::optional<double> optionalReal(const Json &object, std::string_view key)
{
    // Tested before the strict read, so a reply without the number gives none while a number of
    // the wrong kind still throws.
    if (JsonRead::isNullOrMissing(object, key)) {
        return std::nullopt;
    }
    return AdminJson::strictDouble(object, key);
}

// "Z" or a "+hh:mm" / "-hhmm" / "+hh" offset after the time of day.
bool carriesOffset(const QString &text)
{
    // The leading "T" or space and the hour digits keep the end of a bare date from passing as an
    // offset: in "2024-05-01" the "-01" has no time before it, so nothing matches.
    // "2024-05-01T10:00-0500" does match. The match ignores case, so a small "z" counts too.
    static const QRegularExpression offset(QStringLiteral("[T ]\\d{2}(:?\\d{2}(:?\\d{2}([.,]\\d+)?)?)?\\s*(Z|[+-]\\d{2}(:?\\d{2})?)$"),
        QRegularExpression::CaseInsensitiveOption);
    return offset.match(text.trimmed()).hasMatch();
}

std::optional<QDateTime> parseCompletedAt(const QString &text)
{
    const std::optional<qint64> micros = IsoTime::parseMicros(text);
    if (!micros) {
        return std::nullopt;
    }
    // The parsed number alone does not show whether the text named a zone, so the text is examined
    // again to choose between UTC and local time.
    if (carriesOffset(text)) {
        // Whole division drops the part below a millisecond, as QDateTime holds nothing finer.
        return QDateTime::fromMSecsSinceEpoch(*micros / 1000, Qt::UTC);
    }
    return IsoTime::localFromMicros(*micros);
}

} // namespace

QString onboardingStepLabel(const QString &key)
{
    static const QHash<QString, QString> labels{
        {QStringLiteral("carousel"), QStringLiteral("Opened the carousel")},
        {QStringLiteral("signed_in"), QStringLiteral("Created account")},
        {QStringLiteral("profile"), QStringLiteral("Profile step")},
        {QStringLiteral("notifications"), QStringLiteral("Reminders")},
        {QStringLiteral("personalize"), QStringLiteral("Devotional questions")},
        {QStringLiteral("library_setup"), QStringLiteral("Library setup")},
    };
    // The second argument is the fallback, so a step missing from the table shows its raw key and
    // no blank label.
    return labels.value(key, key);
}

QString onboardingSlideLabel(const QString &key)
{
    static const QHash<QString, QString> labels{
        {QStringLiteral("welcome"), QStringLiteral("Welcome")},
        {QStringLiteral("overview"), QStringLiteral("What's inside")},
        {QStringLiteral("i_am"), QStringLiteral("I Am")},
        {QStringLiteral("analyze"), QStringLiteral("Analyze")},
        {QStringLiteral("libraries"), QStringLiteral("Libraries")},
        {QStringLiteral("demo"), QStringLiteral("Everything connects")},
        {QStringLiteral("topics"), QStringLiteral("Topics")},
        {QStringLiteral("journal"), QStringLiteral("Journal")},
        {QStringLiteral("devotional"), QStringLiteral("Devotional")},
        {QStringLiteral("sync"), QStringLiteral("Sync")},
        {QStringLiteral("widgets"), QStringLiteral("Widgets")},
        {QStringLiteral("appearance"), QStringLiteral("Appearance")},
        {QStringLiteral("font_size"), QStringLiteral("Font size")},
        {QStringLiteral("nav_swap"), QStringLiteral("Quick access")},
    };
    return labels.value(key, key);
}

QString OnboardingFunnelStep::label() const
{
    return onboardingStepLabel(step);
}

std::optional<OnboardingFunnelStep> OnboardingFunnelStep::fromJson(const Json &value)
{
    if (!value.is_object()) {
        return std::nullopt;
    }
    return OnboardingFunnelStep{AdminJson::textFormOf(value, "step"), AdminJson::strictInt(value, "reached")};
}

QString OnboardingSlideStall::label() const
{
    return onboardingSlideLabel(slide);
}

std::optional<OnboardingSlideStall> OnboardingSlideStall::fromJson(const Json &value)
{
    if (!value.is_object()) {
        return std::nullopt;
    }
    return OnboardingSlideStall{AdminJson::textFormOf(value, "slide"), AdminJson::strictInt(value, "stalled")};
}

std::optional<OnboardingSlideReach> OnboardingSlideReach::fromJson(const Json &value)
{
    if (!value.is_object()) {
        return std::nullopt;
    }
    return OnboardingSlideReach{AdminJson::textFormOf(value, "slide"), AdminJson::strictInt(value, "reached")};
}

OnboardingGuestStats OnboardingGuestStats::fromJson(const Json &object)
{
    OnboardingGuestStats stats;
    stats.completedAsGuest = AdminJson::strictInt(object, "completedAsGuest");
    stats.completedWithAccount = AdminJson::strictInt(object, "completedWithAccount");
    stats.guestsLaterSignedIn = AdminJson::strictInt(object, "guestsLaterSignedIn");
    return stats;
}

QString OnboardingFinisher::deviceRef() const
{
    // left() returns the whole id when it has fewer than eight characters, so no length check is
    // needed.
    return deviceId.left(8);
}

std::optional<OnboardingFinisher> OnboardingFinisher::fromJson(const Json &value)
{
    if (!value.is_object()) {
        return std::nullopt;
    }
    const std::optional<QString> deviceId = AdminJson::textOrNone(value, "deviceId");
    // Comes before the other reads, so an entry without an id gives none even if its platform or
    // minutes would have thrown.
    if (!deviceId || deviceId->isEmpty()) {
        return std::nullopt;
    }
    OnboardingFinisher finisher;
    finisher.deviceId = *deviceId;
    const Json &platform = JsonRead::memberOrNull(value, "platform");
    // Three cases: text is stored, null leaves the platform empty, and anything else, such as a
    // number, throws with the kind that was found.
    if (platform.is_string()) {
        finisher.platform = QString::fromStdString(platform.get<std::string>());
    } else if (!platform.is_null()) {
        throw JsonDecodeError(
            QStringLiteral("platform"), QStringLiteral("expected text, got %1").arg(QString::fromUtf8(platform.type_name())));
    }
    const Json &completedAt = JsonRead::memberOrNull(value, "completedAt");
    // A null goes to the parser as empty text, so it is not turned into text by textForm first.
    finisher.completedAt = parseCompletedAt(completedAt.is_null() ? QString() : AdminJson::textForm(completedAt));
    finisher.minutes = optionalReal(value, "minutes");
    // Unlike the counts, the two flags are lenient: only a JSON true sets them, and a 1 or "true"
    // reads as false without failing the reply. The kind is tested first because get<bool>()
    // throws on a value that is not a boolean.
    finisher.asGuest = JsonRead::memberOrNull(value, "asGuest").is_boolean() && JsonRead::memberOrNull(value, "asGuest").get<bool>();
    finisher.hasAccount
        = JsonRead::memberOrNull(value, "hasAccount").is_boolean() && JsonRead::memberOrNull(value, "hasAccount").get<bool>();
    return finisher;
}

std::optional<OnboardingFunnel> OnboardingFunnel::fromJson(const Json &value)
{
    if (!value.is_object()) {
        return std::nullopt;
    }
    OnboardingFunnel funnel;
    funnel.started = AdminJson::strictInt(value, "started");
    funnel.completed = AdminJson::strictInt(value, "completed");
    funnel.existing = AdminJson::strictInt(value, "existing");
    funnel.inProgress = AdminJson::strictInt(value, "inProgress");
    funnel.abandoned = AdminJson::strictInt(value, "abandoned");
    funnel.skippedTour = AdminJson::strictInt(value, "skippedTour");
    funnel.skippedCompleted = AdminJson::strictInt(value, "skippedCompleted");
    funnel.medianMinutes = optionalReal(value, "medianMinutes");
    funnel.steps = AdminJson::listOf<OnboardingFunnelStep>(value, "steps", &OnboardingFunnelStep::fromJson);
    funnel.slides = AdminJson::listOf<OnboardingSlideStall>(value, "slides", &OnboardingSlideStall::fromJson);
    funnel.dwell = AdminJson::listOf<OnboardingSlideDwell>(value, "dwell", &OnboardingSlideDwell::fromJson);
    funnel.slideReach = AdminJson::listOf<OnboardingSlideReach>(value, "slideReach", &OnboardingSlideReach::fromJson);
    // Takes the funnel object itself, since the three guest counts lie beside "started" and
    // "completed" and not in an object of their own.
    funnel.guestStats = OnboardingGuestStats::fromJson(value);
    funnel.finishers = AdminJson::listOf<OnboardingFinisher>(value, "finishers", &OnboardingFinisher::fromJson);
    return funnel;
}

QString finisherAge(const std::optional<QDateTime> &completedAt, const Clock &clock)
{
    if (!completedAt) {
        return QString();
    }
    // msecsTo compares points in time, so a UTC and a local completedAt give the same age for the
    // same moment.
    const qint64 elapsedMs = completedAt->msecsTo(clock.now());
    const qint64 minutes = elapsedMs / 60000;
    // Also catches a finish time ahead of the clock: five minutes in the future gives -5, which
    // reads "just now".
    if (minutes < 1) {
        return QStringLiteral("just now");
    }
    if (minutes < 60) {
        return QString::number(minutes) + QStringLiteral("m ago");
    }
    // Days are tested before hours: 1439 minutes give 0 days and fall through to "23h ago", while
    // 1440 give "1d ago".
    const qint64 days = minutes / (60 * 24);
    if (days >= 1) {
        return QString::number(days) + QStringLiteral("d ago");
    }
    return QString::number(minutes / 60) + QStringLiteral("h ago");
}
