/*
 * Turns the onboarding figures into the rows, notes and captions of a card: the funnel's steps,
 * the carousel's slides, the stalled slides, the guests and the installs that finished. Retired
 * steps and slides are told apart by isRetiredStep and isRetiredSlide; one function walks a list
 * for its rows and a second walks the same list to fold the retired entries into a summary.
 * Viewing times are joined to steps and slides by key. The functions share only a separator and
 * keep no state, so their order does not matter.
 */
#include "features/admin/application/admin_onboarding_card_model.h"

#include "features/admin/application/admin_format.h"
#include "features/admin/application/admin_onboarding_live_flow.h"
#include "utils/number_text.h"

#include <QLocale>
#include <QStringList>

namespace {

// Set up during static initialisation, so the functions using it must not be called from the
// static initialisers of another source file, where it may still be empty.
const QString kJoin = QStringLiteral(" · ");

} // namespace

std::optional<double> onboardingFinishRate(const OnboardingFunnel &funnel)
{
    // Installs that signed in to an existing account leave the divisor: 50 started, 10 existing
    // and 30 completed give 30 / 40 = 0.75.
    const qint64 eligible = funnel.started - funnel.existing;
    // None, not 0, when no install is left to measure. The header text relies on this to tell "no
    // runs" from a rate of 0.
    if (eligible <= 0) {
        return std::nullopt;
    }
    return double(funnel.completed) / double(eligible);
}

qint64 onboardingFunnelBase(const OnboardingFunnel &funnel)
{
    // The base is the first step in list order, not the largest. It can be 0, with no steps or
    // with a first step nobody reached, so check it before dividing by it.
    return funnel.steps.isEmpty() ? 0 : funnel.steps.first().reached;
}

QString onboardingFunnelHeader(const OnboardingFunnel &funnel, const QString &windowLabel)
{
    // This tests whether a rate exists, not its size: runs that nobody finished still show a
    // percentage.
    if (const std::optional<double> rate = onboardingFinishRate(funnel)) {
        return QString::number(wholePercent(*rate)) + QStringLiteral("% finish · ") + windowLabel;
    }
    return QStringLiteral("no runs · ") + windowLabel;
}

QString onboardingFunnelCaption(const OnboardingFunnel &funnel)
{
    // The opening sentence is always there; each further part joins only when it has something to
    // report. A median of 0 counts as present.
    QStringList parts{QStringLiteral("Installs that began onboarding · abandoned = untouched for 24h")};
    if (funnel.medianMinutes) {
        parts.append(QStringLiteral("median ") + formatOnboardingMinutes(*funnel.medianMinutes) + QStringLiteral(" to finish"));
    }
    if (funnel.skippedTour > 0) {
        parts.append(QStringLiteral("%1 skipped the tour (%2 finished)").arg(funnel.skippedTour).arg(funnel.skippedCompleted));
    }
    if (funnel.existing > 0) {
        parts.append(QString::number(funnel.existing) + QStringLiteral(" signed in to an existing account instead"));
    }
    return parts.join(kJoin);
}

QString formatOnboardingMinutes(double minutes)
{
    // The unit and the decimals are chosen before rounding, so 59.7 reads "60 min" while 60 reads
    // "1.0 h", and 9.96 reads "10.0 min".
    if (minutes >= 60) {
        return fixedAway(minutes / 60, 1) + QStringLiteral(" h");
    }
    if (minutes < 10) {
        return fixedAway(minutes, 1) + QStringLiteral(" min");
    }
    return fixedAway(minutes, 0) + QStringLiteral(" min");
}

QString onboardingDwellNote(const QList<OnboardingSlideDwell> &dwell, const QString &key)
{
    for (const OnboardingSlideDwell &entry : dwell) {
        // The first entry with the key wins and later duplicates are ignored. A key without timing
        // falls through to an empty note.
        if (entry.slide == key) {
            return formatDwellMs(entry.avgMs);
        }
    }
    return QString();
}

QList<OnboardingStepRow> onboardingStepRows(const OnboardingFunnel &funnel)
{
    QList<OnboardingStepRow> rows;
    for (const OnboardingFunnelStep &step : funnel.steps) {
        OnboardingStepRow row;
        row.label = step.label();
        row.reached = step.reached;
        // Retirement is tested first, so a retired step is never given a note or treated as the
        // carousel. Its row is still added, only marked hidden, which keeps row i in line with
        // step i of the funnel.
        if (isRetiredStep(step.step)) {
            row.kind = OnboardingStepRowKind::hidden;
        } else if (step.step == QLatin1String("carousel") && !funnel.slideReach.isEmpty()) {
            row.kind = OnboardingStepRowKind::carousel;
        } else {
            row.note = onboardingDwellNote(funnel.dwell, step.step);
        }
        rows.append(row);
    }
    return rows;
}

QString onboardingRetiredStepsSummary(const OnboardingFunnel &funnel)
{
    QList<QPair<qint64, QString>> pairs;
    for (const OnboardingFunnelStep &step : funnel.steps) {
        // Picks exactly the steps that onboardingStepRows marks hidden, so both must keep using
        // the same test.
        if (isRetiredStep(step.step)) {
            pairs.append({step.reached, step.label()});
        }
    }
    return retiredSummary(pairs);
}

QList<OnboardingSubRow> onboardingCarouselSubRows(const QList<OnboardingSlideReach> &reach, const QList<OnboardingSlideDwell> &dwell)
{
    QList<OnboardingSubRow> rows;
    for (const OnboardingSlideReach &slide : reach) {
        // Unlike retired steps, retired slides get no row at all, so positions in the result need
        // not match those in the list of slides.
        if (!isRetiredSlide(slide.slide)) {
            rows.append({onboardingSlideLabel(slide.slide), slide.reached, onboardingDwellNote(dwell, slide.slide)});
        }
    }
    return rows;
}

QString onboardingCarouselRetiredSummary(const QList<OnboardingSlideReach> &reach)
{
    QList<QPair<qint64, QString>> pairs;
    for (const OnboardingSlideReach &slide : reach) {
        if (isRetiredSlide(slide.slide)) {
            pairs.append({slide.reached, onboardingSlideLabel(slide.slide)});
        }
    }
    return retiredSummary(pairs);
}

QString onboardingCarouselNote(const QList<OnboardingSlideDwell> &dwell)
{
    if (dwell.isEmpty()) {
        return QStringLiteral("No slide timing yet — times appear here as installs report how long each slide was on screen.");
    }
    return QStringLiteral("Time = average active viewing — the clock pauses while the app is backgrounded; the first page is a landing "
                          "page and is not timed.");
}

QString onboardingFinishedNote()
{
    return QStringLiteral("By device, newest first — tap a row to copy its full device id. ") + QLatin1Char('"') + QStringLiteral("guest")
        + QLatin1Char('"') + QStringLiteral(" finished with no account; ") + QLatin1Char('"') + QStringLiteral("account") + QLatin1Char('"')
        + QStringLiteral(" has signed in since.");
}

QString onboardingRetiredNote(const QString &summary)
{
    // Without retired entries to name there is no note, rather than a prefix with nothing after
    // it.
    return summary.isEmpty() ? QString() : QStringLiteral("Older builds: ") + summary;
}

QList<OnboardingSubRow> onboardingStalledSlides(const QList<OnboardingSlideStall> &slides)
{
    QList<OnboardingSubRow> rows;
    for (const OnboardingSlideStall &slide : slides) {
        if (!isRetiredSlide(slide.slide)) {
            // The number here is how many stalled on the slide, not how many reached it, and the
            // note stays empty because no viewing times are passed in.
            rows.append({slide.label(), slide.stalled, QString()});
        }
    }
    return rows;
}

QString onboardingStalledRetiredSummary(const QList<OnboardingSlideStall> &slides)
{
    QList<QPair<qint64, QString>> pairs;
    for (const OnboardingSlideStall &slide : slides) {
        if (isRetiredSlide(slide.slide)) {
            pairs.append({slide.stalled, slide.label()});
        }
    }
    return retiredSummary(pairs);
}

QList<OnboardingGuestRow> onboardingGuestRows(const OnboardingGuestStats &stats)
{
    QString later = QString::number(stats.guestsLaterSignedIn);
    // The share is of those who finished as guests, so it is left out when there are none to
    // divide by. With 8 of 20 the text is "8 · 40%".
    if (stats.completedAsGuest > 0) {
        later
            += kJoin + QString::number(wholePercent(double(stats.guestsLaterSignedIn) / double(stats.completedAsGuest))) + QLatin1Char('%');
    }
    return {
        {QStringLiteral("Finished as a guest"), QString::number(stats.completedAsGuest)},
        {QStringLiteral("Guests who later created an account"), later},
        {QStringLiteral("Finished with an account"), QString::number(stats.completedWithAccount)},
    };
}

QString formatFinisherMinutes(double minutes)
{
    // The shortest form prints the fewest digits that still read back as the same double, so 4.1
    // stays "4.1".
    QString text = QString::number(minutes, 'g', QLocale::FloatingPointShortest);
    // Whole numbers gain a decimal, 5 becoming "5.0". Texts with an exponent, infinity and NaN are
    // left alone, since ".0" after them would not form a number.
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')) && !text.contains(QLatin1String("inf"))
        && !text.contains(QLatin1String("nan"))) {
        text += QStringLiteral(".0");
    }
    return text;
}

OnboardingFinisherLine onboardingFinisherLine(const OnboardingFinisher &finisher, const Clock &clock)
{
    QStringList parts;
    // An account outranks the guest flag, so an install that finished as a guest and has an
    // account now reads "account". "signed in" is left for those with neither flag.
    if (finisher.hasAccount) {
        parts.append(QStringLiteral("account"));
    } else if (finisher.asGuest) {
        parts.append(QStringLiteral("guest"));
    } else {
        parts.append(QStringLiteral("signed in"));
    }
    parts.append(finisherAge(finisher.completedAt, clock));
    if (finisher.minutes) {
        parts.append(formatFinisherMinutes(*finisher.minutes) + QStringLiteral(" min"));
    }
    // Empty parts go before the join; otherwise one would leave a doubled or dangling separator.
    parts.removeAll(QString());
    const QString platform = finisher.platform.isEmpty() ? QStringLiteral("?") : finisher.platform;
    return {platform + kJoin + finisher.deviceRef(), parts.join(kJoin)};
}

QString onboardingDeviceCopiedText(const OnboardingFinisher &finisher)
{
    // Names the device by the same deviceRef as its line in the list, so the message can be
    // matched to the row.
    return QStringLiteral("Device id copied — ") + finisher.deviceRef() + QStringLiteral("…");
}
