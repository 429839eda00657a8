#pragma once

#include "features/lexicon/application/lexicon_finder_service.h"
#include "features/lexicon/data/lexeme_copy.h"
#include "features/lexicon/data/lexeme_index.h"
#include "features/lexicon/domain/finder_reference_step.h"
#include "features/lexicon/presentation/widgets/word_finder_verse_grid.h"
#include "shared/widgets/height_for_width_widget.h"
#include "shared/widgets/painted_pressable.h"

#include <QRectF>
#include <QScrollArea>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QAbstractButton;
class QLabel;
class QVBoxLayout;
class FinderStepChips;

using FinderOpen = std::function<void(const QString &strongId)>;

// One lemma of the word finder's results: who it is (title, subtitle, "say …", its usage)
// beside the original word, its id and count, and in English results how often the
// searched word renders it. A tap (or Space or Enter with the focus) opens it. One painted
// widget without children: a list of forty results stays one widget per row, each text
// shaped once and broken into lines per width; a screen reader hears it as one button
// named by its texts.
class FinderResultRow : public HeightForWidthOf<PaintedPressable>
{
    Q_OBJECT

public:
    struct Inputs
    {
        FinderLemma lemma;
        std::optional<QString> label;
        std::optional<QString> usage;
        std::optional<int> count;
        std::optional<QString> word;
        std::function<void()> onTap;
    };

    static constexpr int kOriginalWidth = 132;

    explicit FinderResultRow(Inputs inputs, QWidget *parent = nullptr);
    ~FinderResultRow() override;

    const FinderLemma &lemma() const { return m_lemma; }
    QString titleText() const { return m_title; }
    // The original word runs right to left for a Hebrew id; the lines under it do not.
    Qt::LayoutDirection originalDirection() const;
    // None without a "rendered" line.
    std::optional<QString> renderedText() const { return m_rendered; }
    // The texts shown, top to bottom (the identity, then the original column), in full.
    QStringList shownTexts() const;
    // The texts as drawn at the present width: single lines cut with an ellipsis, wrapped
    // ones line by line.
    QStringList drawnLines() const;
    // Where the original column stands at the present width, in the row's coordinates.
    QRectF originalRect() const;
    // A thin line in the border colour over the row, which grows a pixel for it: the
    // divider of a list of rows, drawn by the row instead of a widget between each two.
    void setDividerAbove(bool divider);
    bool hasDividerAbove() const { return m_divider; }

    // The written label and usage of a lemma: the copy's, else (without any copy entry)
    // the index's usage line.
    static std::optional<QString> labelFor(const QString &strongId, const LexemeCopy &copy);
    static std::optional<QString> usageFor(const QString &strongId, const LexemeCopy &copy, const LexemeIndex &index);

    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Layout;
    // The height and the original column at `width`.
    const Layout &layoutFor(int width) const;
    // With every text placed for drawing as well.
    const Layout &placedFor(int width) const;
    // Where the content starts, under the divider when there is one.
    double contentTop() const;

    FinderLemma m_lemma;
    QString m_title;
    QString m_subtitle;
    std::optional<QString> m_say;
    std::optional<QString> m_usage;
    QString m_idLine;
    std::optional<QString> m_rendered;
    mutable std::unique_ptr<Layout> m_layout;
    bool m_divider = false;
};

// The English mode's results: the headline, then the Greek, Hebrew and rare sections; or
// the empty view with its translation hint.
class FinderEnglishView : public QScrollArea
{
    Q_OBJECT

public:
    FinderEnglishView(
        const FinderEnglishResult &result, const LexemeIndex &index, const LexemeCopy &copy, FinderOpen onOpen, QWidget *parent = nullptr);

    const QList<FinderResultRow *> &rows() const { return m_rows; }
    // Section headings as shown (upper case), for tests.
    const QStringList &headings() const { return m_headings; }

private:
    QList<FinderResultRow *> m_rows;
    QStringList m_headings;
};

// The Greek / Hebrew mode's results: the reassurance card while nothing is typed, the
// offer to search Latin text in English, else "Nothing matches …"; then the hits.
class FinderOriginalView : public QScrollArea
{
    Q_OBJECT

public:
    struct Inputs
    {
        QString query;
        QList<FinderLemma> hits;
        const LexemeIndex *index = nullptr;
        const LexemeCopy *copy = nullptr;
        // None: no offer.
        std::function<void()> onSwitchToEnglish;
        FinderOpen onOpen;
    };

    explicit FinderOriginalView(Inputs inputs, QWidget *parent = nullptr);

    const QList<FinderResultRow *> &rows() const { return m_rows; }
    bool showsReassurance() const { return m_reassurance; }
    // Null without the offer.
    QAbstractButton *englishButton() const { return m_english; }
    // The not-found line; empty when not shown.
    QString nothingLine() const { return m_nothing; }

private:
    QList<FinderResultRow *> m_rows;
    bool m_reassurance = false;
    QAbstractButton *m_english = nullptr;
    QString m_nothing;
};

// One tagged word of the verse view: the word in the original script, and for a word the
// English renders, its gloss under it and a primary underline. A word without a Strong's
// number is muted and takes no tap; one the English leaves untranslated is muted but opens.
class FinderVerseWordTile : public PaintedPressable
{
    Q_OBJECT

public:
    enum class Kind { plain, untranslated, glossed };

    FinderVerseWordTile(const FinderVerseWord &word, FinderOpen onOpen, QWidget *parent = nullptr);

    Kind kind() const { return m_kind; }
    const FinderVerseWord &word() const { return m_word; }
    // Null without a gloss line.
    QLabel *glossLabel() const { return m_gloss; }

    static Kind kindOf(const FinderVerseWord &word);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    FinderVerseWord m_word;
    Kind m_kind;
    QLabel *m_form = nullptr;
    QLabel *m_gloss = nullptr;
};

// The verse mode's result: the reference, the tap line, the verse's words (right to left
// when any is Hebrew) and the verse in the reader's translation; without a verse, the
// invitation or, after a search that found none, the not-found lines.
class FinderVerseView : public QScrollArea
{
    Q_OBJECT

public:
    struct Inputs
    {
        QString query;
        std::optional<FinderVerseResult> result;
        bool searched = false;
        // The display name of the result's book.
        QString bookName;
        FinderOpen onOpen;
    };

    explicit FinderVerseView(Inputs inputs, QWidget *parent = nullptr);

    const QList<FinderVerseWordTile *> &words() const { return m_words; }
    // The words' flow; null without a verse.
    QWidget *wordFlow() const { return m_flow; }
    // The lines shown without a verse; empty otherwise.
    const QStringList &emptyLines() const { return m_empty; }

private:
    QList<FinderVerseWordTile *> m_words;
    QWidget *m_flow = nullptr;
    QStringList m_empty;
};

// While a verse reference is typed: what it still lacks as a heading and a picker (the
// candidate books, the chapters, or the tagged verses of a chapter), and the other books
// that match under "Or". A pick hands the text to write into the field, `open` only for a
// verse. `setStep` builds the view again and keeps a verse grid that shows the same book
// and chapter, so that its load runs on.
class FinderReferenceStepsView : public QScrollArea
{
    Q_OBJECT

public:
    using Pick = std::function<void(const QString &text, bool open)>;

    FinderReferenceStepsView(FinderReferenceStep step, Pick onPick, QWidget *parent = nullptr, WordFinderVerseGrid::Load load = {});

    void setStep(FinderReferenceStep step);
    const FinderReferenceStep &step() const { return m_step; }

    QLabel *heading() const { return m_heading; }
    // The book or chapter chips; null for a verse step.
    FinderStepChips *picker() const { return m_picker; }
    // Null unless the step picks a verse.
    WordFinderVerseGrid *verseGrid() const { return m_grid; }
    // Null without other books.
    FinderStepChips *others() const { return m_others; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void rebuild();

    FinderReferenceStep m_step;
    Pick m_onPick;
    WordFinderVerseGrid::Load m_load;
    QVBoxLayout *m_column = nullptr;
    QLabel *m_heading = nullptr;
    FinderStepChips *m_picker = nullptr;
    WordFinderVerseGrid *m_grid = nullptr;
    QLabel *m_or = nullptr;
    FinderStepChips *m_others = nullptr;
};
