#pragma once

#include "shared/widgets/height_for_width_widget.h"
#include <QStringList>
#include <QWidget>

// A clause note's tag as a pill: the tag in 11.5 px text in the secondary colour, 8 px of
// space at the sides and 3 above and below, inside a thin light-border outline. It takes no
// taps.
class ClauseNoteTagChip : public QWidget
{
    Q_OBJECT

public:
    explicit ClauseNoteTagChip(const QString &tag, QWidget *parent = nullptr);
    QString tag() const { return m_tag; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_tag;
};

// A note's tags as chips in rows that wrap, 6 px apart both ways.
class ClauseNoteTagRow : public HeightForWidthOf<QWidget>
{
    Q_OBJECT

public:
    // None for a note without tags: such a note shows no row.
    static ClauseNoteTagRow *forTags(const QStringList &tags, QWidget *parent = nullptr);

    QList<ClauseNoteTagChip *> chips() const { return m_chips; }
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    ClauseNoteTagRow(const QStringList &tags, QWidget *parent);
    // The chips' boxes for a width, row by row.
    QList<QRect> place(int width) const;

    QList<ClauseNoteTagChip *> m_chips;
};
