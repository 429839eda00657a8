#pragma once

#include "features/study/application/analysis/topic_verse_weight_service.h"
#include "features/study/application/study_card_text.h"
#include "models/study_records.h"
#include "shared/widgets/height_for_width_widget.h"

#include <QList>
#include <QWidget>

#include <optional>

class Clock;
class QVBoxLayout;

// The summary under a study passage: the line of counts, the topic chips, the reference
// kinds as a coloured bar and the topic weighing (or the topics' colour ribbon). Every
// view here is stateless: the card makes new ones when its data changes. Colours are read
// from AppColors while painting.

// "3  ·  updated 1h ago  ·  2 refs  ·  1 topic" on one line, cut with an ellipsis, after a
// small note icon when there are notes.
class StudyStatsStrip : public QWidget
{
    Q_OBJECT

public:
    StudyStatsStrip(int noteCount, std::optional<qint64> updatedAtMs, int referenceCount, int topicCount, const Clock *clock = nullptr,
        QWidget *parent = nullptr);

    // The line's text without the icon.
    QString text() const { return m_text; }
    bool showsNoteIcon() const { return m_noteCount > 0; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_noteCount;
    QString m_text;
};

// The first three topics as small chips bordered in their colours, then "+N" bordered in
// the plain border colour; the chips wrap with 6 between them and between lines.
class StudyTopicChips : public HeightForWidthOf<QWidget>
{
    Q_OBJECT

public:
    explicit StudyTopicChips(const QList<Topic> &topics, QWidget *parent = nullptr);

    // The chips' labels in order ("Grace", "Hope", "Law", "+2").
    QStringList labels() const;
    int heightForWidth(int width) const override;
    QSize minimumSizeHint() const override { return QSize(0, heightForWidth(1000)); }

protected:
    int hintWidth() const override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    struct Chip
    {
        QString label;
        std::optional<Color> border; // none: the plain border colour
        QSizeF size;
    };
    QList<QRectF> placeFor(double width) const;

    QList<Chip> m_chips;
    QList<QRectF> m_boxes;
};

// The topics' colours as equal segments of a pill `height` high; nothing without topics.
class TopicRibbon : public QWidget
{
    Q_OBJECT

public:
    explicit TopicRibbon(const QList<Topic> &topics, double height = 6, QWidget *parent = nullptr);

    bool isEmpty() const { return m_colors.isEmpty(); }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // None draws nothing in its segment.
    QList<std::optional<Color>> m_colors;
    double m_height;
};

// The links' kinds as a bar 6 high with one segment per kind (largest count first), and a
// legend of the first three kinds.
class ReferenceTypeBar : public HeightForWidthOf<QWidget>
{
    Q_OBJECT

public:
    explicit ReferenceTypeBar(const QList<ReferenceLink> &references, QWidget *parent = nullptr);

    QList<std::pair<ReferenceType, int>> segments() const { return m_counts; }
    QStringList legendLabels() const;
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QList<QRectF> legendFor(double width) const;

    QList<std::pair<ReferenceType, int>> m_counts;
    QList<QRectF> m_legend;
};

// The first three topic shares of a weighing as rows: name, bar and percent.
class TopicWeightBars : public QWidget
{
    Q_OBJECT

public:
    TopicWeightBars(const TopicVerseWeight &weight, const QList<Topic> &topics, QWidget *parent = nullptr);

    int rowCount() const { return int(m_bars.size()); }
    // The fill of a row's bar (0..1) and its label ("130%").
    double fillOf(int row) const { return m_bars.at(row).fill; }
    QString labelOf(int row) const { return m_bars.at(row).label; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return QSize(160, sizeHint().height()); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<TopicWeightBar> m_bars;
    double m_labelWidth = 0;
};

// The summary's column: counts, chips, kinds bar, then the weighing or the ribbon.
class StudyCardBody : public QWidget
{
    Q_OBJECT

public:
    struct Data
    {
        QList<Topic> topics;
        QList<ReferenceLink> references;
        int referenceCount = 0;
        int noteCount = 0;
        qint64 lastActivity = 0;
        std::optional<TopicVerseWeight> weight;
    };

    explicit StudyCardBody(const Data &data, const Clock *clock = nullptr, QWidget *parent = nullptr);

    StudyStatsStrip *stats() const { return m_stats; }
    StudyTopicChips *chips() const { return m_chips; }
    ReferenceTypeBar *typeBar() const { return m_typeBar; }
    TopicWeightBars *weightBars() const { return m_weightBars; }
    TopicRibbon *ribbon() const { return m_ribbon; }

private:
    StudyStatsStrip *m_stats = nullptr;
    StudyTopicChips *m_chips = nullptr;
    ReferenceTypeBar *m_typeBar = nullptr;
    TopicWeightBars *m_weightBars = nullptr;
    TopicRibbon *m_ribbon = nullptr;
};
