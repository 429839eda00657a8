#pragma once

#include "features/lexicon/application/grammar/grammar_reading.h"
#include "features/lexicon/application/source_text/original_text_alignment.h"
#include "features/lexicon/domain/grammar_marks.h"
#include "shared/widgets/press_bounce.h"
#include "utils/color.h"

#include <QFont>
#include <QLabel>
#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class QPainter;
class WrapRow;

// The spans as escaped text, supplied ones in italics, for a label that shows rich text.
QString glossSpansHtml(const QList<GlossSpan> &spans);

// The gloss under a source word: centred, wrapping, at most `maxWidth` wide; supplied and
// untranslated words in italics. Shows nothing for an empty gloss.
class GrammarGlossText : public QLabel
{
    Q_OBJECT

public:
    GrammarGlossText(const QString &gloss, const QFont &style, Color color, double maxWidth = 96, QWidget *parent = nullptr);

    // The gloss as shown, without its italics.
    QString shownText() const { return m_shown; }

private:
    QString m_shown;
};

// A short line in a colour and a strength's pattern along the middle of its box, with a
// stroke of 2 and round caps.
class GrammarLinePainter : public QWidget
{
    Q_OBJECT

public:
    GrammarLinePainter(Color color, GrammarLinePattern pattern, QWidget *parent = nullptr);

    void setLine(Color color, GrammarLinePattern pattern);
    // The line drawn from x = left over `width` at height y.
    static void paint(QPainter &painter, double left, double y, double width, Color color, GrammarLinePattern pattern);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Color m_color;
    GrammarLinePattern m_pattern;
};

// The three line patterns and their names, firm first, under the word grid.
class GrammarStrengthKey : public QWidget
{
    Q_OBJECT

public:
    explicit GrammarStrengthKey(QWidget *parent = nullptr);
};

// One word of the grid: its form over its gloss, underlined in the lowest covering rule's
// family line and strength pattern, framed in the primary colour while selected. The whole
// cell is one tap target.
class GrammarOriginalCell : public PressableBase
{
    Q_OBJECT

public:
    GrammarOriginalCell(const AlignedOriginalToken &token, const GrammarCellModel &cell, const GrammarReading &reading,
        const QFont &scriptStyle, bool rightToLeft, std::function<void()> onTap, QWidget *parent = nullptr);

    const GrammarCellModel &model() const { return m_cell; }
    // The family and pattern of the underline; none for a plain word.
    std::optional<GrammarFamily> underlineFamily() const { return m_family; }
    std::optional<GrammarLinePattern> underlinePattern() const { return m_pattern; }
    // The badge shown: the badge number when the word is also underlined.
    std::optional<int> shownBadge() const;
    std::optional<GrammarFamily> badgeFamily() const { return m_badgeFamily; }
    // Where the badge's disc lies, in the cell's coordinates.
    QRectF badgeBox() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    GrammarCellModel m_cell;
    std::optional<GrammarFamily> m_family;
    std::optional<GrammarLinePattern> m_pattern;
    std::optional<GrammarFamily> m_badgeFamily;
    bool m_rightToLeft;
};

// The tappable row of a verse's Hebrew or Greek words, right to left for Hebrew, with their
// glosses, rule underlines and numbered badges. Shows the selection it is given; a tap
// calls `onTap` with the word's position and token.
class GrammarOriginalGrid : public QWidget
{
    Q_OBJECT

public:
    GrammarOriginalGrid(const OriginalTextAlignment &alignment, const GrammarReading &reading, const QFont &scriptStyle,
        std::optional<int> selected, const std::optional<QString> &focusStrong,
        std::function<void(int position, const AlignedOriginalToken &token)> onTap, QWidget *parent = nullptr);

    QList<GrammarOriginalCell *> cells() const { return m_cells; }

protected:
    // The badges, above the cells' corners and beyond their edges, where no cell clips
    // them; painted here so that they are no element of their own for a screen reader.
    void paintEvent(QPaintEvent *event) override;

private:
    WrapRow *m_row;
    QList<GrammarOriginalCell *> m_cells;
};
