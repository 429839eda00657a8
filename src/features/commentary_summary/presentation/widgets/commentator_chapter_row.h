#pragma once

#include "features/commentary_summary/application/chapter_standing.h"
#include "models/chapter_summary_records.h"
#include "shared/widgets/height_for_width_widget.h"
#include "shared/widgets/press_bounce.h"
#include "utils/color.h"

#include <QString>
#include <QStringList>

#include <functional>

// One chapter of a commentator's chapters card: a badge with the chapter number, the
// summary's headline (else "<book> <chapter>"), "N verses · W words", and where the
// summary stands ("Summarize", "Writing…", "Ready", "On this device" with a check). Every
// tap is reported, whatever stands; the card decides what it does. Painted in one widget
// and read by a screen reader as one button.
class CommentatorChapterRow : public HeightForWidthOf<PressableBase>
{
    Q_OBJECT

public:
    CommentatorChapterRow(
        ChapterQuoteItem item, ChapterSummaryStanding standing, QString bookName, std::function<void()> onTap, QWidget *parent = nullptr);

    // The headline, else the chapter text.
    QString titleText() const { return m_title; }
    QString countsText() const { return m_counts; }
    QString statusText() const { return m_status; }
    Color statusColor() const;
    bool showsCheck() const { return m_standing.standing == ChapterStanding::onDevice; }
    int chapter() const { return m_item.chapter; }
    // The title's lines as laid out for the current width.
    QStringList titleLines() const { return linesAt(width()); }

    // "Summarize", "Writing…", "Ready", "On this device", or empty for none.
    static QString statusFor(ChapterStanding standing);

    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void tapDown() override;
    void tapReleased() override;

private:
    double textWidth(int width) const;
    // The title's lines at `width`, kept for the last width asked.
    const QStringList &linesAt(int width) const;

    ChapterQuoteItem m_item;
    ChapterSummaryStanding m_standing;
    QString m_title;
    QString m_counts;
    QString m_status;
    double m_statusWidth;
    mutable QStringList m_titleLines;
    mutable int m_linesWidth = -1;
    bool m_pressed = false;
};
