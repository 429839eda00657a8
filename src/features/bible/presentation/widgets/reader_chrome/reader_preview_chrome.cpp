/*
 * Paints a fixed reference number through the reader header's own number painter, so the sample
 * and the header share sizing and digit layout.
 */
#include "features/bible/presentation/widgets/reader_chrome/reader_preview_chrome.h"

#include <QPainter>

#include <cmath>

// The verse is also passed as the chapter's last verse, so the box is sized for that verse and not
// for a longer one.
ReaderPreviewReference::ReaderPreviewReference(
    int chapter, int verse, bool showVerse, QFont font, QColor colour, double trailingReserve, QWidget *parent)
    : QWidget(parent)
    , m_input{chapter, verse, showVerse}
    , m_shown(ReaderReferenceNumber::shownText(m_input, std::make_pair(chapter, verse)))
    , m_font(std::move(font))
    , m_colour(std::move(colour))
    , m_trailing(trailingReserve)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(m_shown);
}

QSize ReaderPreviewReference::sizeHint() const
{
    // The trailing reserve stands in for the glyph size, here and in paintEvent.
    const QSizeF box = ReaderReferenceNumber::boxSize(m_input, m_font, m_trailing);
    return {int(std::ceil(box.width())), int(std::ceil(box.height()))};
}

void ReaderPreviewReference::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    m_number.paint(painter, QRectF(rect()), m_shown, m_font, m_trailing, m_colour, m_colour, layoutDirection());
}
