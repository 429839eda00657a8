/*
 * Shows styled runs through a QTextDocument that the widget lays out, measures, paints and
 * hit-tests itself, and makes the verse citations in it clickable. fill() writes the document
 * once, in the constructor; the sizes cached later are not reset here, so they hold only while the
 * text and fonts stay the same. Measuring and painting share that one document, whose current
 * width is tracked by layOut(). A click runs from press to release through referenceAt() and ends
 * in openReference(). A separate small widget prints the credit line of a lexicon source.
 */
#include "features/lexicon/presentation/widgets/lexicon_rich_text.h"

#include "services/word_study/lexicon_sources.h"
#include "shared/navigation/app_router.h"
#include "shared/navigation/bible_route.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/wrap_label.h"
#include "theme/color_conversion.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

namespace {

// Used both for the document's text and for measuring words in minimumSizeHint(), so the measured
// widths match what is drawn.
QFont lexiconRunFont(const LexiconTextStyle &style)
{
    QFont font = fontPx(style.sizeOrDefault());
    font.setWeight(QFont::Weight(style.weight));
    font.setItalic(style.italic);
    return font;
}

QTextCharFormat lexiconRunFormat(const LexiconTextStyle &style)
{
    QTextCharFormat format;
    format.setFont(lexiconRunFont(style), QTextCharFormat::FontPropertiesAll);
    format.setForeground(toQColor(style.color));
    return format;
}

} // namespace

LexiconRichText::LexiconRichText(const QString &text, const LexiconTextStyle &style, bool muteCitations, QWidget *parent)
    : LexiconRichText(lexiconRichTextRuns(text, style, muteCitations), style, parent)
{ }

LexiconRichText::LexiconRichText(QList<LexiconStyledRun> runs, const LexiconTextStyle &style, QWidget *parent)
    : QWidget(parent)
    , m_runs(std::move(runs))
    , m_document(std::make_unique<QTextDocument>())
{
    // Without this flag layouts would not ask heightForWidth(), and wrapped text would get the
    // height of its size hint at every width.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setFont(lexiconRunFont(style));
    fill(style);
    // The hand over a reference needs the pointer's moves; a text without one asks none.
    setMouseTracking(!lexiconVerseCitations(m_document->toPlainText()).isEmpty());
}

LexiconRichText::~LexiconRichText() = default;

void LexiconRichText::fill(const LexiconTextStyle &style)
{
    QTextDocument &document = *m_document;
    document.setUndoRedoEnabled(false);
    // QTextDocument's default margin would shift the text inward and add to every measured size.
    document.setDocumentMargin(0);
    document.setDefaultFont(lexiconRunFont(style));
    QTextOption option = document.defaultTextOption();
    // Fixed here and on each paragraph, so a paragraph that opens with a Hebrew word is still set
    // from the left.
    option.setTextDirection(Qt::LeftToRight);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document.setDefaultTextOption(option);

    QTextBlockFormat paragraph;
    paragraph.setLayoutDirection(Qt::LeftToRight);
    if (style.height) {
        // The style's height is a factor while Qt wants a percentage: 1.5 becomes 150.
        paragraph.setLineHeight(*style.height * 100, QTextBlockFormat::ProportionalHeight);
    }
    QTextCursor cursor(&document);
    // A new document already holds one empty block, which insertBlock() never formats, so the
    // first paragraph gets its formats here.
    cursor.setBlockFormat(paragraph);
    cursor.setBlockCharFormat(lexiconRunFormat(style));
    for (const LexiconStyledRun &run : m_runs) {
        const QTextCharFormat format = lexiconRunFormat(run.style);
        // Only a newline starts a block; a run without one continues the line of the run before
        // it. "a\n\nb" splits into "a", "" and "b" and gives three blocks, the middle one empty.
        const QStringList lines = run.text.split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0) {
                cursor.insertBlock(paragraph, format);
            }
            if (!lines.at(i).isEmpty()) {
                cursor.insertText(lines.at(i), format);
            }
        }
    }
}

QString LexiconRichText::plainText() const
{
    return m_document->toPlainText();
}

void LexiconRichText::layOut(double width) const
{
    // Setting the width lays the text out again, so it is skipped when the document already has
    // it. Code that changes the width elsewhere must update m_laidOutWidth too.
    if (m_laidOutWidth != width) {
        m_document->setTextWidth(width);
        m_laidOutWidth = width;
    }
}

int LexiconRichText::heightForWidth(int width) const
{
    // A few recent widths are remembered, the oldest entry being overwritten in turn. A height of
    // 0 marks an unused slot, which is why results are stored as at least 1. A text 40.2 high is
    // reported as 41, so its last line is not cut.
    for (const auto &[known, height] : m_heights) {
        if (known == width && height > 0) {
            return height;
        }
    }
    layOut(std::max(width, 0));
    const int height = std::max(1, int(std::ceil(m_document->size().height())));
    m_heights[std::size_t(m_nextHeight)] = {width, height};
    m_nextHeight = (m_nextHeight + 1) % int(m_heights.size());
    return height;
}

QSize LexiconRichText::sizeHint() const
{
    if (!m_hint) {
        // As a word-wrapped label picks its width: the document's own choice.
        m_document->adjustSize();
        const double width = m_document->textWidth();
        // adjustSize() has changed the document's width behind layOut(); left unrecorded, a later
        // layOut() could take the old width as still in force and skip the work.
        m_laidOutWidth = width;
        m_hint = QSize(int(std::ceil(m_document->idealWidth())), int(std::ceil(m_document->size().height())));
    }
    return *m_hint;
}

QSize LexiconRichText::minimumSizeHint() const
{
    if (!m_minimum) {
        // The widest word, so that a narrow layout breaks lines rather than words.
        static const QRegularExpression blanks(QStringLiteral("\\s+"));
        double widest = 0;
        for (const LexiconStyledRun &run : m_runs) {
            const QFontMetricsF metrics(lexiconRunFont(run.style));
            for (const QString &word : run.text.split(blanks, Qt::SkipEmptyParts)) {
                widest = std::max(widest, metrics.horizontalAdvance(word));
            }
        }
        // Capped by the hint so the minimum never exceeds it: a widest word of 80.3 gives 81, but
        // with a hint of 60 the result is 60.
        const int least = std::min(int(std::ceil(widest)), sizeHint().width());
        // At the largest widget width lines break only at paragraph ends, which gives the lowest
        // height the text can have.
        m_minimum = QSize(least, std::min(heightForWidth(QWIDGETSIZE_MAX), sizeHint().height()));
    }
    return *m_minimum;
}

void LexiconRichText::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // A size query may have left the document at another width, say 300 while the widget is 420
    // wide, so the widget's own width is put back before drawing.
    layOut(width());
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = palette();
    context.clip = QRectF(rect());
    m_document->documentLayout()->draw(&painter, context);
}

std::optional<ParsedBibleReference> LexiconRichText::referenceAt(const QPointF &point) const
{
    layOut(width());
    // An exact hit gives -1 away from the text, so blank space beside a short line does not count
    // as part of a citation.
    const int position = m_document->documentLayout()->hitTest(point, Qt::ExactHit);
    if (position < 0) {
        return std::nullopt;
    }
    const QTextBlock block = m_document->findBlock(position);
    const QString text = block.text();
    // Citations are searched within the block, so the document position is made relative to it.
    // With a block starting at 40, a hit at 52 gives offset 12, which lies in a citation of start
    // 10 and length 8 (10 to 17).
    const qsizetype offset = position - block.position();
    for (const LexiconVerseCitation &citation : lexiconVerseCitations(text)) {
        if (offset >= citation.start && offset < citation.start + citation.length) {
            return lexiconCitationVerse(text.mid(citation.start, citation.length));
        }
    }
    return std::nullopt;
}

void LexiconRichText::mousePressEvent(QMouseEvent *event)
{
    // Any other button clears the pending reference, so a right press during a left one cancels
    // the click. Ignored presses go on to the parent widget.
    m_pressed = event->button() == Qt::LeftButton ? referenceAt(event->position()) : std::nullopt;
    if (!m_pressed) {
        event->ignore();
        return;
    }
    event->accept();
}

void LexiconRichText::mouseReleaseEvent(QMouseEvent *event)
{
    // Taking the value clears it, so one press opens at most one reference.
    const std::optional<ParsedBibleReference> pressed = std::exchange(m_pressed, std::nullopt);
    if (!pressed) {
        event->ignore();
        return;
    }
    event->accept();
    // Verses are compared, not positions: dragging off before release cancels, while releasing on
    // another citation of the same verse still opens it.
    if (event->button() == Qt::LeftButton && referenceAt(event->position()) == pressed) {
        openReference(*pressed);
    }
}

void LexiconRichText::mouseMoveEvent(QMouseEvent *event)
{
    if (referenceAt(event->position())) {
        setCursor(Qt::PointingHandCursor);
    } else {
        unsetCursor();
    }
    event->ignore();
}

void LexiconRichText::openReference(const ParsedBibleReference &reference)
{
    // A handler that has been set replaces navigation entirely; with neither handler nor router
    // the click has no effect.
    if (m_onReference) {
        m_onReference(reference);
        return;
    }
    if (AppRouter *router = routerOf(this)) {
        openBibleAt(*router, reference.bookId, reference.chapter, reference.verseStart);
    }
}

LexiconSourceFooter::LexiconSourceFooter(const QString &sourceId, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    const std::optional<LexiconAttribution> attribution = lexiconAttributionForSourceId(sourceId);
    if (!attribution) {
        // An unknown source leaves a hidden widget of zero size with no label, the case text() and
        // sizeHint() answer with an empty string and an empty size.
        setVisible(false);
        setFixedSize(0, 0);
        return;
    }
    auto *line = new WrapLabel(this);
    line->setTextFormat(Qt::PlainText);
    line->setText(QStringLiteral("Lexicon: ") + attribution->inlineCredit());
    line->setFont(fontPx(10));
    setTextColor(line, AppColors::textMuted());
    column->addWidget(line);
    m_line = line;
}

QString LexiconSourceFooter::text() const
{
    return m_line ? m_line->text() : QString();
}

QSize LexiconSourceFooter::sizeHint() const
{
    return m_line ? QWidget::sizeHint() : QSize(0, 0);
}
