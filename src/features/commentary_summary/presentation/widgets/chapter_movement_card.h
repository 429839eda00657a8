#pragma once

#include "features/bible/presentation/widgets/commentary/consensus_points.h"
#include "models/chapter_summary_records.h"

#include <QWidget>

class LocationNavigator;
class TickerProvider;

// One movement of a commentator's argument: its range, title and paragraph; with quotes it
// opens to their own lines. While the summary is being written (`sketch`) it shows
// placeholder lines where the quotes will be.
class ChapterMovementCard : public QWidget
{
    Q_OBJECT

public:
    static inline const QString kTheirWords = QStringLiteral("IN THEIR WORDS");

    ChapterMovementCard(const ChapterMovement &movement, QString bookId, int chapter, bool sketch, QWidget *parent = nullptr,
        LocationNavigator *navigator = nullptr, TickerProvider *ticker = nullptr);

    // The card look the comparison's cards share: the plain card colour, radius 14, a 1 px
    // border.
    static ConsensusCardDecoration decoration();

    // The expandable card when the movement has quotes and is finished; null otherwise.
    ConsensusExpandableCard *expandable() const { return m_expandable; }

private:
    ConsensusExpandableCard *m_expandable = nullptr;
};

// A plain card in the movement card's look, 12 px inside and 8 px below, around `content`.
QWidget *chapterPlainCard(QWidget *content, QWidget *parent = nullptr);

// A rounded placeholder bar of the light surface colour, `fraction` of the width.
class ChapterSketchBar : public QWidget
{
public:
    ChapterSketchBar(double fraction, double height, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_fraction;
    double m_height;
};

// The eyebrow over a section ("IN ONE LINE"): 11 px bold, spaced 1.2, muted.
QWidget *chapterEyebrow(const QString &text, QWidget *parent = nullptr, bool primary = false);
