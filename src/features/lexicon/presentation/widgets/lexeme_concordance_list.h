#pragma once

#include "features/lexicon/application/lexicon_concordance.h"
#include "features/lexicon/application/lexicon_view_state.h"
#include "features/lexicon/data/lexeme_copy.h"
#include "features/lexicon/domain/lexeme_concordance_rows.h"
#include "shared/widgets/painted_text_widget.h"

#include <QList>
#include <QPair>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <optional>

class PaintedPressable;
class PaintedRowList;
class ReaderRow;
class QLabel;
class QPainter;
class QVBoxLayout;

// The sense a verse's word carries, as a small accent-tinted chip of one line.
class LexemeSenseChip : public PaintedTextWidget
{
    Q_OBJECT

public:
    explicit LexemeSenseChip(QString text, QWidget *parent = nullptr);

    QSize sizeHint() const override;

    // What the chip takes for `text` at most `maxWidth` wide, and its look in `box`: the
    // concordance's rows paint their chips without a widget each.
    static QSizeF sizeFor(const QString &text, double maxWidth);
    static void paint(QPainter &painter, const QRectF &box, const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The verses of a word, one painted row each: the reference, the sense chip, at scholar
// depth the parse, and the source-language and English lines, the word in bold. Under the
// rows, while verses remain, "n more verses" and "Show more". The list shows what it is
// handed and does not scroll: the page's scroll view holds it, and paints only the rows
// in view.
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
    ~LexemeConcordanceList() override;

    // Shows `occurrences` of `total` with the same depth, names and copy. A window grown
    // by a page (the verses shown, then more) keeps its rows as laid out and lays out the
    // new ones alone; after any other change a verse shown before (a filter taken back)
    // comes back as it was laid out, and only the others are laid out.
    void setOccurrences(QList<LexemeOccurrence> occurrences, std::optional<int> total);
    const QList<LexemeOccurrence> &occurrences() const { return m_inputs.occurrences; }

    const QList<LexemeConcordanceRow> &rows() const;
    PaintedRowList *list() const { return m_list; }
    // Where a row stands, in the list's coordinates.
    QRectF rowRect(int index) const;
    int remaining() const { return m_remaining; }
    // Empty without a footer.
    QString remainingText() const;
    PaintedPressable *showMoreButton() const { return m_showMore; }

private:
    void refreshFooter();

    Inputs m_inputs;
    QVBoxLayout *m_column = nullptr;
    PaintedRowList *m_list = nullptr;
    QList<LexemeConcordanceRow> m_rows;
    // Rows of verses shown before and not now, by heading.
    std::map<QString, std::unique_ptr<ReaderRow>> m_aside;
    int m_remaining = 0;
    QLabel *m_remainingLabel = nullptr;
    PaintedPressable *m_showMore = nullptr;
};
