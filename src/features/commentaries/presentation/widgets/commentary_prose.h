#pragma once

#include "features/commentaries/presentation/widgets/commentary_gloss_marks.h"
#include "utils/color.h"

#include <QTextBrowser>
#include <QTextCharFormat>

#include <optional>

class QPainter;
class QTextBlock;
class QTextBlockFormat;
class QTextCursor;
class QTextDocument;

// An editorial note set apart from the flowing prose: a block of its own, 6 px above and
// below, indented 14 px for the 2 px rule (in the border colour) and 12 px of padding, its
// text (brackets kept) in the secondary text colour at the note style's size less 0.5 (14
// when the style has none). The view that shows the document paints the rules.
class CommentaryNoteBlock
{
public:
    static constexpr double kRuleWidth = 2.0;
    static constexpr double kIndent = 14.0;
    static constexpr double kMargin = 6.0;
    static constexpr double kDefaultStyleSize = 14.0;

    // The note's block format; its line height that of `prose`.
    static QTextBlockFormat blockFormat(const QTextBlockFormat &prose);
    static QTextCharFormat charFormat(const QTextCharFormat &base, std::optional<double> noteStyleSize);
    static bool isNote(const QTextBlock &block);
    // The rules beside every note block of `document` that meets `clip` (document
    // coordinates; the painter translated to the document's origin).
    static void paintRules(QPainter &painter, const QTextDocument &document, const QRectF &clip);
};

// Writes a commentary text into a document at `cursor` as commentaryProsePlan lays it out:
// prose in `base`, the first occurrence of each glossary term `marks` has not marked yet
// as an anchor named by `marks` ("gloss:<index>") with a dotted underline in the secondary
// text colour, and each editorial note as a CommentaryNoteBlock. Every text goes in
// through insertText with formats only: markup in a commentary shows as its characters.
void commentaryProseSpans(QTextCursor &cursor, const QString &text, CommentaryGlossMarks &marks, const QTextCharFormat &base,
    std::optional<double> noteStyleSize = std::nullopt);

// How a CommentaryProse sets its text; absent values take the defaults (15 px, line height
// 1.5, the secondary text colour).
struct CommentaryProseStyle
{
    std::optional<double> size;
    std::optional<double> lineHeight;
    std::optional<Color> color;
};

// A commentator's text on its own (the devotional's commentary page): read-only,
// selectable and scrolling, references modernised, notes set apart, glossary terms
// underlined once; a click on one opens its gloss sheet. Every setText is a build: the
// marks are reset before the document is filled again.
class CommentaryProse : public QTextBrowser
{
    Q_OBJECT

public:
    explicit CommentaryProse(const QString &text, CommentaryProseStyle style = {}, QWidget *parent = nullptr);
    ~CommentaryProse() override;

    void setText(const QString &text);
    const CommentaryGlossMarks &glossMarks() const { return m_glossMarks; }
    // The term an anchor of the current build names, none otherwise.
    std::optional<QString> termForAnchor(const QString &anchor) const { return m_glossMarks.termForAnchor(anchor); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void build();
    void openAnchor(const QUrl &anchor);

    QString m_text;
    CommentaryProseStyle m_style;
    CommentaryGlossMarks m_glossMarks;
};
