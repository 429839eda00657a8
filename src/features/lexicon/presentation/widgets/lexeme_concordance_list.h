#pragma once

#include "features/lexicon/application/lexicon_concordance.h"
#include "features/lexicon/application/lexicon_view_state.h"
#include "features/lexicon/data/lexeme_copy.h"
#include "features/lexicon/domain/lexeme_concordance_rows.h"

#include <QList>
#include <QPair>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class PaintedPressable;
class QLabel;
class QPainter;

// The sense a verse's word carries, as a small accent-tinted chip of one line.
class LexemeSenseChip : public QWidget
{
    Q_OBJECT

public:
    explicit LexemeSenseChip(QString text, QWidget *parent = nullptr);

    QString text() const { return m_text; }
    QSize sizeHint() const override;

    // What the chip takes for `text` at most `maxWidth` wide, and its look in `box`: the
    // concordance's rows paint their chips without a widget each.
    static QSizeF sizeFor(const QString &text, double maxWidth);
    static void paint(QPainter &painter, const QRectF &box, const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
};

// The verses of a word, one painted row each: the reference, the sense chip, at scholar
// depth the parse, and the source-language and English lines, the word in bold. Under the
// rows, while verses remain, "n more verses" and "Show more". The list shows what it is
// handed and does not scroll: the page's scroll view holds it.
class LexemeConcordanceList : public QWidget
{
    Q_OBJECT

public:
    struct Inputs
    {
        QList<LexemeOccurrence> occurrences;
        LexiconDepth depth = LexiconDepth::reader;
        QList<QPair<QString, QString>> bookNames;
        // The word is Hebrew: the source-language lines run right to left.
        bool rightToLeft = false;
        std::optional<LexemeCopyEntry> copy;
        // How many verses there are in all; the number handed when absent.
        std::optional<int> total;
        std::function<void()> onShowMore;
        std::function<void(const LexemeOccurrence &)> onOpen;
    };

    explicit LexemeConcordanceList(Inputs inputs, QWidget *parent = nullptr);

    const QList<LexemeConcordanceRow> &rows() const;
    // Where a row stands, in the list's coordinates.
    QRectF rowRect(int index) const;
    int remaining() const { return m_remaining; }
    // Empty without a footer.
    QString remainingText() const;
    PaintedPressable *showMoreButton() const { return m_showMore; }

private:
    class Rows;

    Inputs m_inputs;
    Rows *m_rows = nullptr;
    int m_remaining = 0;
    QLabel *m_remainingLabel = nullptr;
    PaintedPressable *m_showMore = nullptr;
};
