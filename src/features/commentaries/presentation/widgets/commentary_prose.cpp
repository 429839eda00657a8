/*
 * Fills a text document with commentary prose and shows it in a read-only browser. A build resets
 * the glossary marks, sets the base formats and walks the planned runs, writing each as prose, as
 * an anchored term or as a note block. Notes carry a property on their block format, which the
 * paint step later reads to draw a rule beside them. A click on an anchor goes back through the
 * same marks to find its term and open the sheet, so marks and document have to come from the same
 * build.
 */
#include "features/commentaries/presentation/widgets/commentary_prose.h"

#include "features/commentaries/presentation/widgets/commentary_gloss_sheet.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "theme/color_conversion.h"
#include "utils/async.h"

#include <QAbstractTextDocumentLayout>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

namespace {

// Marks a block as an editorial note for the view that paints its rule.
constexpr int kCommentaryNoteProperty = QTextFormat::UserProperty + 0x2910;

constexpr double kCommentaryProseSize = 15.0;
constexpr double kCommentaryProseLineHeight = 1.5;

QTextCharFormat commentaryGlossFormat(const QTextCharFormat &base, const QString &anchor)
{
    QTextCharFormat format = base;
    format.setAnchor(true);
    format.setAnchorHref(anchor);
    format.setUnderlineStyle(QTextCharFormat::DotLine);
    format.setUnderlineColor(toQColor(AppColors::textSecondary()));
    return format;
}

} // namespace

// Starts from the prose format, so the line height carries over. The property set here is what
// isNote looks for; a block with the same margins but without it gets no rule.
QTextBlockFormat CommentaryNoteBlock::blockFormat(const QTextBlockFormat &prose)
{
    QTextBlockFormat format = prose;
    format.setLeftMargin(kIndent);
    format.setTopMargin(kMargin);
    format.setBottomMargin(kMargin);
    format.setProperty(kCommentaryNoteProperty, true);
    return format;
}

// A style size of 15 gives notes of 14.5 px; with no size given it is 14 - 0.5 = 13.5. Anchor and
// underline are switched off so that a base format carrying them does not make the note look like
// a glossary term.
QTextCharFormat CommentaryNoteBlock::charFormat(const QTextCharFormat &base, std::optional<double> noteStyleSize)
{
    QTextCharFormat format = base;
    QFont font = base.font();
    setFontPx(font, noteStyleSize.value_or(kDefaultStyleSize) - 0.5);
    format.setFont(font, QTextCharFormat::FontPropertiesAll);
    format.setForeground(toQColor(AppColors::textSecondary()));
    format.setAnchor(false);
    format.setUnderlineStyle(QTextCharFormat::NoUnderline);
    return format;
}

bool CommentaryNoteBlock::isNote(const QTextBlock &block)
{
    return block.blockFormat().boolProperty(kCommentaryNoteProperty);
}

// Needs a document that has been laid out: blocks without a layout or without lines are skipped.
void CommentaryNoteBlock::paintRules(QPainter &painter, const QTextDocument &document, const QRectF &clip)
{
    const QColor rule = toQColor(AppColors::border());
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (!isNote(block) || !block.layout()) {
            continue;
        }
        const QTextLayout *layout = block.layout();
        if (layout->lineCount() == 0) {
            continue;
        }
        // Beside the block's lines, in the indent its margin keeps free.
        const QPointF origin = layout->position();
        const QTextLine first = layout->lineAt(0);
        const QTextLine last = layout->lineAt(layout->lineCount() - 1);
        // One box spans all the lines of the note. Three lines of 22 px starting at 0 give a rule
        // 66 px high, placed 14 px to the left of the text.
        const QRectF box(origin.x() + first.x() - kIndent, origin.y() + first.y(), kRuleWidth, last.y() + last.height() - first.y());
        // Blocks run from top to bottom, so once a note starts below the clip the later ones do
        // too.
        if (box.top() > clip.bottom()) {
            break;
        }
        if (box.bottom() >= clip.top()) {
            painter.fillRect(box, rule);
        }
    }
}

// The cursor's current block format is taken as the prose format, so the caller has to set it
// before the call. It is read before the first block may be turned into a note, and is what later
// blocks go back to.
void commentaryProseSpans(
    QTextCursor &cursor, const QString &text, CommentaryGlossMarks &marks, const QTextCharFormat &base, std::optional<double> noteStyleSize)
{
    const QTextBlockFormat prose = cursor.blockFormat();
    const QTextBlockFormat note = CommentaryNoteBlock::blockFormat(prose);
    const QTextCharFormat noteText = CommentaryNoteBlock::charFormat(base, noteStyleSize);
    const QList<CommentaryProseRun> runs = commentaryProsePlan(text, marks.marked());
    // A note starts its own block: after a line break, or at once when it comes first.
    bool noteNext = !runs.isEmpty() && runs.first().kind == CommentaryProseRun::Kind::note;
    if (noteNext) {
        cursor.setBlockFormat(note);
    }
    for (qsizetype i = 0; i < runs.size(); ++i) {
        const CommentaryProseRun &run = runs.at(i);
        switch (run.kind) {
        case CommentaryProseRun::Kind::plain:
            if (!run.text.isEmpty()) {
                cursor.insertText(run.text, base);
            }
            break;
        case CommentaryProseRun::Kind::gloss:
            // Each gloss run takes the next anchor index, so the first one written after a reset
            // is "gloss:0".
            cursor.insertText(run.text, commentaryGlossFormat(base, marks.anchorFor(run.text)));
            break;
        case CommentaryProseRun::Kind::note: {
            // One block per note, however many lines its text holds.
            QString lines = run.text;
            // A newline passed to insertText would start a new block, and the note would break
            // into pieces, each with its own margins and rule. A line separator breaks the line
            // within the block.
            lines.replace(QLatin1Char('\n'), QChar::LineSeparator);
            cursor.insertText(lines, noteText);
            break;
        }
        case CommentaryProseRun::Kind::lineBreak:
            // A block gets its format when it is inserted, so the run after the break is looked at
            // first. Prose, break, note, break, prose gives three blocks, the middle one a note;
            // the second break finds prose ahead and returns to the prose format.
            noteNext = i + 1 < runs.size() && runs.at(i + 1).kind == CommentaryProseRun::Kind::note;
            cursor.insertBlock(noteNext ? note : prose, noteNext ? noteText : base);
            break;
        }
    }
}

CommentaryProse::CommentaryProse(const QString &text, CommentaryProseStyle style, QWidget *parent)
    : QTextBrowser(parent)
    , m_text(text)
    , m_style(style)
{
    // Left on, a click on "gloss:0" would make the browser try to load that as a page in place of
    // the text. The click still arrives through anchorClicked.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setUndoRedoEnabled(false);
    // Selectable by pointer only: keyboard selection would show a caret in a text nobody edits.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse);
    setFrameShape(QFrame::NoFrame);
    // With neither the viewport nor the widget filling its background, the surface behind shows
    // through.
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    document()->setDocumentMargin(0);
    connect(this, &QTextBrowser::anchorClicked, this, &CommentaryProse::openAnchor);
    build();
}

CommentaryProse::~CommentaryProse()
{
    m_glossMarks.dispose();
}

void CommentaryProse::setText(const QString &text)
{
    m_text = text;
    build();
}

// The marks are reset first: terms still marked from the last build would not be underlined again,
// and the new anchors would not count from zero.
void CommentaryProse::build()
{
    m_glossMarks.reset();
    QTextDocument *doc = document();
    doc->clear();
    const double size = m_style.size.value_or(kCommentaryProseSize);
    const QFont font = fontPx(size, this->font());
    doc->setDefaultFont(font);
    QTextCharFormat base;
    base.setFont(font, QTextCharFormat::FontPropertiesAll);
    base.setForeground(toQColor(m_style.color.value_or(AppColors::textSecondary())));
    QTextBlockFormat paragraph;
    // Proportional height is given in percent, so 1.5 becomes 150.
    paragraph.setLineHeight(m_style.lineHeight.value_or(kCommentaryProseLineHeight) * 100, QTextBlockFormat::ProportionalHeight);
    QTextCursor cursor(doc);
    cursor.setBlockFormat(paragraph);
    cursor.setBlockCharFormat(base);
    commentaryProseSpans(cursor, m_text, m_glossMarks, base, size);
}

// An anchor that names no term of the current build is ignored.
void CommentaryProse::openAnchor(const QUrl &anchor)
{
    const std::optional<QString> term = m_glossMarks.termForAnchor(anchor.toString());
    if (term) {
        fireAndForget(showCommentaryGlossSheet(this, *term), QStringLiteral("[CommentaryProse] gloss sheet"));
    }
}

// The rules go over the text already painted. Scrolled down by 200, the painter moves up by 200
// and a clip from 0 to 600 becomes 200 to 800 in the document, the coordinates paintRules works
// in.
void CommentaryProse::paintEvent(QPaintEvent *event)
{
    QTextBrowser::paintEvent(event);
    QPainter painter(viewport());
    const QPointF offset(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    painter.translate(offset);
    CommentaryNoteBlock::paintRules(painter, *document(), QRectF(event->rect()).translated(-offset));
}
