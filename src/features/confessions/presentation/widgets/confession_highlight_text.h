#pragma once

#include "shared/widgets/confession_serif.h"

#include <QHash>
#include <QString>
#include <QTextLayout>
#include <QWidget>

#include <optional>

class QLabel;

// A text with the words searched for marked (the primary colour at 28 % behind them, bold),
// or plain when nothing is marked. Unselectable text is painted here: wrapped, at most
// `maxLines` lines, the last ending in an ellipsis when cut (or clipped with
// `elide` false). Selectable text is a selectable label holding the same marks.
class ConfessionHighlightText : public QWidget
{
    Q_OBJECT

public:
    struct Options
    {
        std::optional<int> maxLines = std::nullopt;
        bool elide = true;
        bool selectable = false;
    };

    ConfessionHighlightText(const QString &text, const QString &query, ConfessionTextStyle style, Options options,
        QWidget *parent = nullptr);

    bool isMarked() const { return !m_formats.isEmpty(); }
    // The lines as painted (unselectable form), the last with its ellipsis when cut.
    QStringList shownLines() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Laid
    {
        QStringList lines;
        QList<QList<QTextLayout::FormatRange>> formats; // per line, positions within it
        double height = 0;
    };
    // The lines at `width`, laid out once per whole width: a layout asks for the height at
    // a few widths on every pass, and the paint for the lines again.
    const Laid &layOut(double width) const;
    Laid layOutAnew(double width) const;
    double linePitch() const;

    QString m_text;
    ConfessionTextStyle m_style;
    Options m_options;
    QList<QTextLayout::FormatRange> m_formats;
    QLabel *m_label = nullptr;
    mutable QHash<int, Laid> m_laid;
    mutable Laid m_laidAtFraction;
};
