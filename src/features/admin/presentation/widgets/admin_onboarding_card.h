#pragma once

#include "features/admin/application/admin_onboarding_card_model.h"
#include "features/admin/presentation/widgets/admin_card_kit.h"
#include "shared/widgets/press_bounce.h"
#include "utils/curves.h"

#include <QList>
#include <QString>
#include <QWidget>

class AdminIncludeMyRuns;
class AnimationController;
class Clock;
class QLabel;
class TickerProvider;
class TransformEffect;

// What the onboarding views are given besides their figures.
struct AdminOnboardingViewDeps
{
    // The switch "Include my test runs"; the app's (AppStores) when left out.
    AdminIncludeMyRuns *includeMyRuns = nullptr;
    // For the finishers' ages; the system clock when left out.
    const Clock *clock = nullptr;
    TickerProvider *ticker = nullptr;
};

// One headline count of the funnel: the value large above its label.
class AdminFunnelStat : public AdminCardStat
{
    Q_OBJECT

public:
    AdminFunnelStat(const QString &value, const QString &label, QWidget *parent = nullptr);
};

// "Older builds: " and the summary in small italic muted type; nothing (hidden) for an
// empty summary.
class AdminRetiredNote : public QWidget
{
    Q_OBJECT

public:
    explicit AdminRetiredNote(const QString &summary, QWidget *parent = nullptr);
    QString text() const;

private:
    QLabel *m_label = nullptr;
};

// A bar row that opens onto its children: the whole head answers taps, its chevron turns
// half a turn and the children with their note fade in under it (260 ms each way). Starts
// collapsed.
class AdminExpandableFunnelRow : public QWidget
{
    Q_OBJECT

public:
    AdminExpandableFunnelRow(const QString &label, qint64 count, qint64 base, QList<QWidget *> children, const QString &note,
        QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    bool expanded() const { return m_expanded; }
    void setExpanded(bool expanded);
    // Opens or closes at once, as a view rebuilt in place keeps its state.
    void jumpTo(bool expanded);
    // The curve of the turn and the fade (an ease-in-out when not set).
    void setCurve(Curve curve) { m_curve = curve; }
    PressableBase *head() const { return m_head; }
    // The children and the note, shown while expanded (and while fading out).
    QWidget *body() const { return m_body; }
    QList<QWidget *> children() const { return m_children; }
    QString note() const { return m_note; }
    // The chevron's turn: 0 collapsed, 1 expanded.
    double turn() const;

Q_SIGNALS:
    void expandedChanged(bool expanded);

private:
    void apply();

    PressableBase *m_head;
    QWidget *m_chevron;
    QWidget *m_body;
    TransformEffect *m_fade;
    AnimationController *m_controller;
    QList<QWidget *> m_children;
    QString m_note;
    Curve m_curve;
    bool m_expanded = false;
};

// The step "carousel" opened onto its live slides reached, each with its viewing time,
// and the retired slides' counts.
class AdminCarouselFunnelRow : public AdminExpandableFunnelRow
{
    Q_OBJECT

public:
    AdminCarouselFunnelRow(const QString &label, qint64 reached, qint64 base, const QList<OnboardingSlideReach> &slideReach,
        const QList<OnboardingSlideDwell> &dwell, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);
};

// One recent finisher: the platform and short device id, the status, age and minutes;
// a tap copies the full device id and says so.
class AdminFinisherRow : public PressableBase
{
    Q_OBJECT

public:
    AdminFinisherRow(const OnboardingFinisher &finisher, const Clock &clock, QWidget *parent = nullptr);

    const OnboardingFinisher &finisher() const { return m_finisher; }
    QString deviceText() const;
    QString detailText() const;
    // Writes the full id to the clipboard; a snack bar confirms it when the write held.
    void copy();

protected:
    void tapDown() override;
    void tapReleased() override;
    void paintEvent(QPaintEvent *event) override;

private:
    OnboardingFinisher m_finisher;
    OnboardingFinisherLine m_line;
    bool m_pressed = false;
};

// "Finished onboarding": opens onto the finishers when there are any, else a plain row.
class AdminFinishedFunnelRow : public QWidget
{
    Q_OBJECT

public:
    AdminFinishedFunnelRow(
        qint64 completed, qint64 base, const QList<OnboardingFinisher> &finishers, AdminOnboardingViewDeps deps, QWidget *parent = nullptr);

    // Null without finishers.
    AdminExpandableFunnelRow *expandable() const { return m_expandable; }
    QList<AdminFinisherRow *> finisherRows() const { return m_rows; }

private:
    AdminExpandableFunnelRow *m_expandable = nullptr;
    QList<AdminFinisherRow *> m_rows;
};

// "Stopped mid-carousel at": the live slides with their counts, then the retired ones.
class AdminOnboardingSlideLists : public QWidget
{
    Q_OBJECT

public:
    explicit AdminOnboardingSlideLists(const QList<OnboardingSlideStall> &slides, QWidget *parent = nullptr);
};

// "Guests": how runs finished with or without an account.
class AdminOnboardingGuestRows : public QWidget
{
    Q_OBJECT

public:
    explicit AdminOnboardingGuestRows(const OnboardingGuestStats &stats, QWidget *parent = nullptr);
};

// The onboarding funnel of one window: finish rate, counts, the switch, a bar row per
// step, the guests and the slides runs stopped on. Starts no request.
class AdminOnboardingCard : public AdminCardFrame
{
    Q_OBJECT

public:
    AdminOnboardingCard(
        const OnboardingFunnel &funnel, const QString &windowLabel, AdminOnboardingViewDeps deps, QWidget *parent = nullptr);

    const OnboardingFunnel &funnel() const { return m_funnel; }
    QString headerText() const { return m_header; }
    QString captionText() const { return m_caption; }
    // Null when not shown.
    AdminCarouselFunnelRow *carouselRow() const { return m_carousel; }
    AdminFinishedFunnelRow *finishedRow() const { return m_finished; }
    AdminRetiredNote *retiredNote() const { return m_retired; }
    AdminOnboardingGuestRows *guestRows() const { return m_guests; }
    AdminOnboardingSlideLists *slideLists() const { return m_slides; }
    // The top-level step rows in order (plain bar rows and the carousel row).
    QList<QWidget *> stepRows() const { return m_stepRows; }

private:
    OnboardingFunnel m_funnel;
    QString m_header;
    QString m_caption;
    AdminCarouselFunnelRow *m_carousel = nullptr;
    AdminFinishedFunnelRow *m_finished = nullptr;
    AdminRetiredNote *m_retired = nullptr;
    AdminOnboardingGuestRows *m_guests = nullptr;
    AdminOnboardingSlideLists *m_slides = nullptr;
    QList<QWidget *> m_stepRows;
};
