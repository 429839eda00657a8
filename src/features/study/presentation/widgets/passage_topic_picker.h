#pragma once

#include "models/study_records.h"
#include "shared/widgets/reader_row.h"
#include "utils/task.h"

#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class BibleStudyStore;
class QLabel;
class QLineEdit;
class ReaderScrollView;
class TopicIdSet;

// One topic of the picker, painted: a rounded box on the background colour, outlined 2 px
// in the topic's colour when selected (1 px in the border colour otherwise), a 4 × 40 bar
// in that colour, the name over a one-line description, the pill with the passage count
// over "verses", and a check circle when selected. Rows stand 12 px apart.
class PassageTopicPickerRow : public ReaderRow
{
public:
    static constexpr double kGap = 12.0;

    PassageTopicPickerRow(Topic topic, int count, bool selected, std::function<void()> onTap);

    const Topic &topic() const { return m_topic; }
    int count() const { return m_count; }
    bool selected() const { return m_selected; }

    double layout(double width) override;
    void paint(QPainter &painter, const QRectF &rect) override;
    bool hasActionAt(QPointF) const override { return true; }
    void tap(QPointF) override;
    void setPressed(bool pressed) override { m_pressed = pressed; }
    QList<RowAccessibleNode> accessibleNodes() const override;

private:
    Topic m_topic;
    int m_count;
    bool m_selected;
    std::function<void()> m_onTap;
    double m_width = 0;
    double m_boxHeight = 0;
    bool m_pressed = false;
};

// The topic picker: "Add topics", a search field and the store's topics sorted by name,
// filtered by what is typed, each with its passage count. The selection is read through
// `selectedIds` at every rebuild; a tap awaits `onToggle` with the topic and whether it
// was selected when tapped, then rebuilds. A row whose toggle is still running ignores
// further taps, so one toggle never runs twice; a toggle that ends after the picker has
// gone changes nothing here. In the desktop panel (`desktop`) it has a close button and
// the field takes the focus when shown.
class PassageTopicPicker : public QWidget
{
    Q_OBJECT

public:
    static inline const QString kTitle = QStringLiteral("Add topics");
    static inline const QString kHint = QStringLiteral("Search topics...");
    static inline const QString kNoMatch = QStringLiteral("No topics match your search.");

    using Toggle = std::function<Task<>(Topic topic, bool wasSelected)>;

    PassageTopicPicker(BibleStudyStore &store, std::function<QSet<QString>()> selectedIds, Toggle onToggle, bool desktop,
        QWidget *parent = nullptr);
    ~PassageTopicPicker() override;

    bool isDesktop() const { return m_desktop; }
    QLineEdit *field() const { return m_field; }
    ReaderScrollView *list() const { return m_list; }
    // The message shown instead of rows; hidden while rows show.
    QLabel *noMatch() const { return m_noMatch; }
    // The topics listed now, in order.
    const QList<Topic> &shownTopics() const { return m_topics; }
    // The built row of a listed topic after bringing it into view, or null.
    PassageTopicPickerRow *revealRow(const QString &topicId);
    bool togglePending(const QString &topicId) const { return m_pending.contains(topicId); }
    // Builds the list again now.
    void rebuild();

protected:
    void showEvent(QShowEvent *event) override;

private:
    class Source;
    void toggle(const Topic &topic, bool wasSelected);
    static Task<> runToggle(QPointer<PassageTopicPicker> self, Toggle onToggle, Topic topic, bool wasSelected);

    BibleStudyStore &m_store;
    std::function<QSet<QString>()> m_selectedIds;
    Toggle m_onToggle;
    bool m_desktop;
    QString m_query;
    QList<Topic> m_topics;
    QSet<QString> m_pending;
    std::unique_ptr<Source> m_source;
    QLineEdit *m_field = nullptr;
    ReaderScrollView *m_list = nullptr;
    QLabel *m_noMatch = nullptr;
};

// The picker for a stored passage: its topics selected; a tap on a selected topic takes
// it off the passage, on another assigns it, stored at once. Completes when it closes.
Task<> openPassageTopicPicker(QWidget *context, QString passageId, BibleStudyStore &store);

// The picker over a set of topic ids the caller keeps: a tap adds a missing id and removes
// a present one; the store is not changed. Completes when it closes.
Task<> openTopicSelectionPicker(QWidget *context, std::shared_ptr<TopicIdSet> ids, BibleStudyStore &store);

// Either picker's popup: on the desktop shell a 420 px panel along the window's right edge
// over a 40 % black barrier ("Add topics"), sliding in over 280 ms; otherwise a sheet 85 %
// of the window high. Completes when it closes.
Task<> showPassageTopicPicker(
    QWidget *context, BibleStudyStore &store, std::function<QSet<QString>()> selectedIds, PassageTopicPicker::Toggle onToggle);
