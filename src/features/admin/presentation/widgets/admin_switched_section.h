#pragma once

#include "features/admin/application/admin_section_family.h"

#include <QString>
#include <QWidget>

#include <memory>

class AnimationController;
class CircularProgress;
class QLabel;
class QVBoxLayout;
class SettingsSwitch;
class TickerProvider;
class TransformEffect;

// A muted caption filling the width and a small switch bound to one process-wide switch:
// it shows each new value and writes the one turned to.
class AdminSwitchRow : public QWidget
{
    Q_OBJECT

public:
    AdminSwitchRow(const QString &caption, AdminIncludeMyRuns &state, QWidget *parent = nullptr);

    SettingsSwitch *toggle() const { return m_switch; }

private:
    SettingsSwitch *m_switch;
};

// A usage section with its own report: with the switch on it shows the card of the
// snapshot's record and asks for nothing; off, it holds the family's member for the
// window without the admin's activity: its card (faded to 0.55 while it reloads), else
// the failure line after a failure, else a small spinner (also for a reply without the
// section's object), the last two in a frame with the title and the switch. Turning the
// switch back on lets go of the member, so the next switch-off fetches anew.
class AdminSwitchedSection : public QWidget
{
    Q_OBJECT

public:
    ~AdminSwitchedSection() override;

    // What is on show; null for the parts not shown.
    QWidget *shownCard() const { return m_card; }
    QWidget *frame() const { return m_frame; }
    CircularProgress *spinner() const { return m_spinner; }
    QLabel *failure() const { return m_failure; }
    // The card's opacity (0.55 while a held record reloads).
    double cardOpacity() const;

protected:
    // `title` heads the frame ("Devotional"), `failurePrefix` opens the failure line
    // ("… unavailable: ").
    AdminSwitchedSection(
        QString title, QString failurePrefix, qint64 hours, AdminIncludeMyRuns &state, TickerProvider *ticker, QWidget *parent);

    // Shows the first state; the subclass calls it once it is whole.
    void start();

    int hours() const { return m_hours; }
    const AdminAsyncMemberBase *member() const { return m_member.get(); }

    // The switch row the frame ends with.
    virtual QWidget *makeSwitch(QWidget *parent) = 0;
    virtual QWidget *makeSnapshotCard(const QString &windowLabel) = 0;
    // The family's member for the key, made and started on the first request.
    virtual std::shared_ptr<AdminAsyncMemberBase> acquireMember(const AdminSectionKey &key) = 0;
    // The card of the member's record; null while the member holds none.
    virtual QWidget *makeFetchedCard(const QString &windowLabel) = 0;
    virtual bool memberHoldsRecord() const = 0;

private:
    void rebuild();
    void clear();
    QWidget *makeFrame(QWidget *child);

    QString m_title;
    QString m_failurePrefix;
    int m_hours;
    AdminIncludeMyRuns &m_state;
    TickerProvider *m_ticker;
    std::shared_ptr<AdminAsyncMemberBase> m_member;
    QMetaObject::Connection m_memberConnection;
    QVBoxLayout *m_column;
    QWidget *m_shown = nullptr;
    QWidget *m_card = nullptr;
    QWidget *m_frame = nullptr;
    CircularProgress *m_spinner = nullptr;
    QLabel *m_failure = nullptr;
    TransformEffect *m_fade = nullptr;
    AnimationController *m_fadeController = nullptr;
    // What is on show, so that a change that shows the same thing rebuilds nothing.
    int m_shownState = -1;
    int m_shownRevision = -1;
};

// A switched section over one family of decoded records.
template<typename Family, typename Record>
class AdminSwitchedSectionOf : public AdminSwitchedSection
{
protected:
    AdminSwitchedSectionOf(QString title, QString failurePrefix, const Record &snapshot, qint64 hours, AdminIncludeMyRuns &state,
        Family &family, TickerProvider *ticker, QWidget *parent)
        : AdminSwitchedSection(std::move(title), std::move(failurePrefix), hours, state, ticker, parent)
        , m_snapshot(snapshot)
        , m_family(family)
    { }

    const Record &snapshot() const { return m_snapshot; }
    // The member's record; null while it holds none.
    const Record *fetched() const
    {
        const auto *held = static_cast<const typename Family::Member *>(member());
        if (!held || !held->value() || !held->value()->has_value()) {
            return nullptr;
        }
        return &**held->value();
    }

    // The card of a record, the snapshot's or the member's.
    virtual QWidget *makeCard(const Record &record, const QString &windowLabel) = 0;

    QWidget *makeSnapshotCard(const QString &windowLabel) override { return makeCard(m_snapshot, windowLabel); }
    QWidget *makeFetchedCard(const QString &windowLabel) override
    {
        const Record *record = fetched();
        return record ? makeCard(*record, windowLabel) : nullptr;
    }
    std::shared_ptr<AdminAsyncMemberBase> acquireMember(const AdminSectionKey &key) override { return m_family.member(key); }
    bool memberHoldsRecord() const override { return fetched() != nullptr; }

private:
    Record m_snapshot;
    Family &m_family;
};
