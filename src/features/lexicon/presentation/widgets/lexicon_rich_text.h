#pragma once

#include "features/lexicon/domain/lexicon_rich_text_runs.h"
#include "features/lexicon/domain/lexicon_text_cleanup.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QTextDocument;

// The one view of lexicon-style markup as styled text (definitions, usage, etymology,
// dictionary entries, encyclopedia articles). What it shows is only the runs of
// lexiconRichTextRuns, set into a document of its own with plain text inserts and
// character formats: no tag, attribute or entity of the source ever reaches a rich-text
// engine. One paragraph per line of the text, left to right (the lexicons are English,
// even where an entry opens with a Hebrew headword), wrapped at the view's width. It takes
// no text interaction but one: a click on a Bible reference opens the reader at its verse
// (the pointer shows a hand over one); any other press goes on to the views under it.
class LexiconRichText : public QWidget
{
    Q_OBJECT

public:
    LexiconRichText(const QString &text, const LexiconTextStyle &style, bool muteCitations = false, QWidget *parent = nullptr);
    // Runs already made (a sense label, a summary line), shown as they are.
    LexiconRichText(QList<LexiconStyledRun> runs, const LexiconTextStyle &style, QWidget *parent = nullptr);
    ~LexiconRichText() override;

    const QList<LexiconStyledRun> &runs() const { return m_runs; }
    // The text shown, paragraphs joined by "\n".
    QString plainText() const;
    const QTextDocument &document() const { return *m_document; }

    // What a click on a reference does; by default the reader of the router showing the
    // view opens at the verse.
    void setOnReference(std::function<void(const ParsedBibleReference &)> onReference) { m_onReference = std::move(onReference); }
    // The verse of the reference under `point` (in the view's coordinates), none elsewhere.
    std::optional<ParsedBibleReference> referenceAt(const QPointF &point) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void fill(const LexiconTextStyle &style);
    void openReference(const ParsedBibleReference &reference);
    void layOut(double width) const;

    QList<LexiconStyledRun> m_runs;
    std::unique_ptr<QTextDocument> m_document;
    std::function<void(const ParsedBibleReference &)> m_onReference;
    // The reference a press began on, opened when the release is on it too.
    std::optional<ParsedBibleReference> m_pressed;
    mutable double m_laidOutWidth = -1;
    // Heights at the last few widths a layout pass asked for.
    mutable std::array<std::pair<int, int>, 4> m_heights{};
    mutable int m_nextHeight = 0;
    mutable std::optional<QSize> m_hint;
    mutable std::optional<QSize> m_minimum;
};

// The credit line under a lexicon entry: "Lexicon: " and the attribution's inline credit
// ("W via P (L)") in 10 px muted text; hidden, of no size, for a source without one.
class LexiconSourceFooter : public QWidget
{
    Q_OBJECT

public:
    explicit LexiconSourceFooter(const QString &sourceId, QWidget *parent = nullptr);

    // The line shown, empty when there is none.
    QString text() const;
    QSize sizeHint() const override;

private:
    QLabel *m_line = nullptr;
};
