#pragma once

#include "models/chapter_summary_records.h"
#include "shared/widgets/wrap_row.h"

#include <QWidget>

#include <functional>

class LocationNavigator;

// The points a commentator presses across the chapter, as chips; a chip with verses opens
// the reader at the first of them with the commentaries beside it.
class ChapterPresses : public WrapRowView
{
    Q_OBJECT

public:
    ChapterPresses(
        const QList<ChapterPress> &presses, QString bookId, int chapter, QWidget *parent = nullptr, LocationNavigator *navigator = nullptr);

    QList<QWidget *> chips() const { return m_chips; }

private:
    QList<QWidget *> m_chips;
};

// One pressed point: the point and its verses label in a pill; one node for screen
// readers, a button only with a tap action.
class ChapterPressChip : public QWidget
{
    Q_OBJECT

public:
    ChapterPressChip(const ChapterPress &press, std::function<void()> onTap, QWidget *parent = nullptr);

    bool isTappable() const { return bool(m_onTap); }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QRectF pointBox(double width) const;

    QString m_point;
    QString m_verses;
    std::function<void()> m_onTap;
};
