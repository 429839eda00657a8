/*
 * Measures and paints rich text from a QTextDocument that is kept from one call to the next. Sizes
 * and painting both go through document(), which builds the document anew unless
 * m_measures.holdFor() accepts the label, and through layOut(), which sets a text width only when
 * it differs from the last one. Heights and hints are stored in m_measures, so a method calls
 * document() before it reads them.
 */
#include "shared/widgets/rich_text_label.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QStyleOption>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextOption>

#include <cmath>

RichTextLabel::RichTextLabel(const QString &html, QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::RichText);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setOpenExternalLinks(false);
    setWordWrap(true);
    setText(html);
}

RichTextLabel::~RichTextLabel() = default;

QTextDocument &RichTextLabel::document() const
{
    if (m_measures.holdFor(*this) && m_document) {
        return *m_document;
    }
    // As QLabel sets its own up: the label's font, its alignment and wrapping as the
    // default option, and no margin around the text.
    m_document = std::make_unique<QTextDocument>();
    m_document->setUndoRedoEnabled(false);
    m_document->setDefaultFont(font());
    m_document->setHtml(text());
    QTextOption option = m_document->defaultTextOption();
    option.setAlignment(QFlag(int(alignment()) | (wordWrap() ? int(Qt::TextWordWrap) : 0)));
    option.setWrapMode(wordWrap() ? QTextOption::WordWrap : QTextOption::ManualWrap);
    m_document->setDefaultTextOption(option);
    QTextFrameFormat frame = m_document->rootFrame()->frameFormat();
    frame.setMargin(0);
    m_document->rootFrame()->setFrameFormat(frame);
    // The new document has no text width yet. Without the reset, layOut() could find the old width
    // equal to the one asked for and skip setTextWidth().
    m_laidOutWidth.reset();
    return *m_document;
}

void RichTextLabel::layOut(double textWidth) const
{
    QTextDocument &doc = document();
    if (m_laidOutWidth && *m_laidOutWidth == textWidth) {
        return;
    }
    doc.setTextWidth(textWidth);
    m_laidOutWidth = textWidth;
}

// Takes the margin off all four sides of the contents, then the indent off the sides the text is
// aligned to; an indent of 0 or less takes nothing. With contents 200 wide, margin 2, indent 10
// and left alignment, the area starts at 12 and is 186 wide.
QRect RichTextLabel::documentRect() const
{
    const int inset = margin();
    QRect area = contentsRect().adjusted(inset, inset, -inset, -inset);
    if (const int m = indent(); m > 0) {
        if (alignment() & Qt::AlignLeft) {
            area.setLeft(area.left() + m);
        }
        if (alignment() & Qt::AlignRight) {
            area.setRight(area.right() - m);
        }
        if (alignment() & Qt::AlignTop) {
            area.setTop(area.top() + m);
        }
        if (alignment() & Qt::AlignBottom) {
            area.setBottom(area.bottom() - m);
        }
    }
    return area;
}

// Turns an outer width into a text width, lays the document out and adds the surroundings back.
// The minimum width is applied first, so a call with -1 measures at that width when one is set.
QSize RichTextLabel::sizeForWidth(int width) const
{
    QTextDocument &doc = document();
    if (minimumWidth() > 0) {
        width = std::max(width, minimumWidth());
    }
    const QMargins contents = contentsMargins();
    int across = 2 * margin();
    int down = across;
    if (const int m = indent(); m > 0) {
        if (alignment() & (Qt::AlignLeft | Qt::AlignRight)) {
            across += m;
        }
        if (alignment() & (Qt::AlignTop | Qt::AlignBottom)) {
            down += m;
        }
    }
    if (!wordWrap()) {
        layOut(-1);
    } else if (width >= 0) {
        // Width 200 with margin 2 and no contents margins leaves 196 for the text. A width smaller
        // than the surroundings gives 0, never a negative value, which the document would take as
        // no width limit.
        layOut(std::max(width - across - contents.left() - contents.right(), 0));
    } else {
        // The hint's width: the document picks one of its own.
        doc.adjustSize();
        // adjustSize() has changed the text width without layOut(), so the new one is recorded
        // here to keep the next comparison true.
        m_laidOutWidth = doc.textWidth();
    }
    const QSizeF size = doc.size();
    const QSize text(int(std::ceil(size.width())) + across + contents.left() + contents.right(),
        int(std::ceil(size.height())) + down + contents.top() + contents.bottom());
    return text.expandedTo(minimumSize());
}

int RichTextLabel::heightForWidth(int width) const
{
    // Called for its check alone: it must run before the stored height is read, or a height from
    // an earlier text or font could be returned.
    document();
    if (const std::optional<int> known = m_measures.height(width)) {
        return *known;
    }
    const int height = sizeForWidth(width).height();
    m_measures.keep(width, height);
    return height;
}

QSize RichTextLabel::minimumSizeHint() const
{
    document();
    if (m_measures.minimum) {
        return *m_measures.minimum;
    }
    // Polishing can change the font, so it comes before the measuring; sizeForWidth() then calls
    // document() again.
    ensurePolished();
    // QLabel's: the hint at the document's own width; the least width is the longest word,
    // the least height one line's unless the hint is lower.
    const QSize hint = sizeForWidth(-1);
    QSize least(sizeForWidth(0).width(), sizeForWidth(QWIDGETSIZE_MAX).height());
    if (hint.height() < least.height()) {
        least.setHeight(hint.height());
    }
    // Both values are stored together, because sizeHint() calls this method just to have the hint
    // filled in.
    m_measures.hint = hint;
    m_measures.minimum = least;
    return least;
}

QSize RichTextLabel::sizeHint() const
{
    document();
    if (!m_measures.hint) {
        minimumSizeHint();
    }
    return *m_measures.hint;
}

void RichTextLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    drawFrame(&painter);
    const QRect area = documentRect();
    // Measuring may have left the document at another width, so it is brought back to the painted
    // one.
    layOut(area.width());
    QTextDocument &doc = document();
    const double used = doc.documentLayout()->documentSize().height();
    double top = 0;
    if (alignment() & Qt::AlignVCenter) {
        // Text 60 high in an area of 100 starts at 20 when centred and at 40 when bottom-aligned.
        // Text higher than the area starts at its top.
        top = std::max((area.height() - used) / 2, 0.0);
    } else if (alignment() & Qt::AlignBottom) {
        top = std::max(area.height() - used, 0.0);
    }
    QStyleOption option;
    option.initFrom(this);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = option.palette;
    // The document draws with the Text colour, so the label's foreground colour is copied there. A
    // disabled label keeps the palette's own Text colour.
    if (foregroundRole() != QPalette::Text && isEnabled()) {
        context.palette.setColor(QPalette::Text, context.palette.color(foregroundRole()));
    }
    // On whole pixels, as QLabel places its text.
    const QRect placed = QRectF(area.x(), area.y() + top, area.width(), area.height()).toAlignedRect();
    painter.translate(placed.topLeft());
    // The painter's origin has just moved to the area's corner, so the clip is moved back by the
    // same offset.
    painter.setClipRect(placed.translated(-placed.topLeft()));
    doc.documentLayout()->draw(&painter, context);
}
