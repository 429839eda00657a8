#pragma once

#include "features/commentary_summary/application/chapter_compare_model.h"
#include "shared/widgets/height_for_width_widget.h"

#include <QWidget>

#include <functional>

// The voices of a chapter's comparison as pills, wrapped 8 px apart both ways. A chip
// without a tap (a written voice while six others are chosen) is disabled.
class ChapterCompareVoiceChips : public HeightForWidthOf<QWidget>
{
    Q_OBJECT

public:
    using Tap = std::function<void(const ChapterCompareChip &chip)>;

    ChapterCompareVoiceChips(QList<ChapterCompareChip> chips, Tap onTap, QWidget *parent = nullptr);

    QList<QWidget *> chipWidgets() const { return m_chips; }
    int heightForWidth(int width) const override;

    class Chip;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    int layOut(int width, bool place) const;

    QList<QWidget *> m_chips;
};

// Under "WHERE THEY DWELL": one row per voice of the comparison (portrait, name in a
// 96 px box, an 8 px dwell bar), then one legend naming each range's colour.
class ChapterCompareDwell : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kNameBox = 96;

    ChapterCompareDwell(const ChapterCompare &result, const CommentatorDirectory &directory, QWidget *parent = nullptr);
};
