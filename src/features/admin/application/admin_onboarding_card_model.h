#pragma once

#include "features/admin/application/admin_onboarding_models.h"

#include <QList>
#include <QString>

#include <optional>

class Clock;

// What the onboarding card shows of one funnel, GUI-free. Every bar and sub-row of the
// card is measured against one base: the first step's `reached`.

// completed ÷ (started − existing) when that difference is above 0; not capped at 1.
std::optional<double> onboardingFinishRate(const OnboardingFunnel &funnel);
// The first step's `reached` (also when that step is retired), 0 without steps.
qint64 onboardingFunnelBase(const OnboardingFunnel &funnel);
// "75% finish · 7d", or "no runs · 7d" without a rate.
QString onboardingFunnelHeader(const OnboardingFunnel &funnel, const QString &windowLabel);
// "Installs that began onboarding · abandoned = untouched for 24h", then the median, the
// skipped tours and the runs that signed in to an existing account, each when there is one.
QString onboardingFunnelCaption(const OnboardingFunnel &funnel);
// 60 or more → hours with one decimal and " h"; under 10 → one decimal and " min";
// otherwise whole minutes and " min" (halves away from zero on the exact value).
QString formatOnboardingMinutes(double minutes);
// The `avgMs` of the first dwell element for `key` as formatDwellMs; empty when none.
QString onboardingDwellNote(const QList<OnboardingSlideDwell> &dwell, const QString &key);

// What each step becomes in the steps block.
enum class OnboardingStepRowKind {
    hidden, // a retired step: only in the retired summary
    carousel, // the expandable carousel row (the step "carousel" with slides reached)
    plain, // a bar row with the step's dwell as its note
};

struct OnboardingStepRow
{
    OnboardingStepRowKind kind = OnboardingStepRowKind::plain;
    QString label;
    qint64 reached = 0;
    // Plain rows only.
    QString note;
};

// One entry per step, in step order; empty without steps.
QList<OnboardingStepRow> onboardingStepRows(const OnboardingFunnel &funnel);
// retiredSummary of the retired steps' (reached, label), in step order.
QString onboardingRetiredStepsSummary(const OnboardingFunnel &funnel);

// A nested bar row.
struct OnboardingSubRow
{
    QString label;
    qint64 count = 0;
    QString note;

    friend bool operator==(const OnboardingSubRow &, const OnboardingSubRow &) = default;
};

// The carousel row's sub-rows: the live slides reached, in order, labelled by the slide
// table, each with its dwell note.
QList<OnboardingSubRow> onboardingCarouselSubRows(const QList<OnboardingSlideReach> &reach, const QList<OnboardingSlideDwell> &dwell);
// retiredSummary of the retired slides reached.
QString onboardingCarouselRetiredSummary(const QList<OnboardingSlideReach> &reach);
// The carousel row's note: how the times are taken, or that none came yet.
QString onboardingCarouselNote(const QList<OnboardingSlideDwell> &dwell);
// The finished row's note on its finisher rows.
QString onboardingFinishedNote();

// "Older builds: " and the summary; empty for an empty summary.
QString onboardingRetiredNote(const QString &summary);

// The live slides runs stopped on, in order, as (label, count).
QList<OnboardingSubRow> onboardingStalledSlides(const QList<OnboardingSlideStall> &slides);
// retiredSummary of the retired slides runs stopped on.
QString onboardingStalledRetiredSummary(const QList<OnboardingSlideStall> &slides);

// The guest block's lines.
struct OnboardingGuestRow
{
    QString label;
    QString value;

    friend bool operator==(const OnboardingGuestRow &, const OnboardingGuestRow &) = default;
};
QList<OnboardingGuestRow> onboardingGuestRows(const OnboardingGuestStats &stats);

// One finisher's line: "linux · 3f9a01bc" at the left, "account · 2h ago · 12.0 min" at
// the right.
struct OnboardingFinisherLine
{
    QString device;
    QString detail;
};
OnboardingFinisherLine onboardingFinisherLine(const OnboardingFinisher &finisher, const Clock &clock);
// The shortest decimal that reads back to `minutes`, always with a fraction: 12 → "12.0".
QString formatFinisherMinutes(double minutes);
// "Device id copied — 3f9a01bc…".
QString onboardingDeviceCopiedText(const OnboardingFinisher &finisher);
