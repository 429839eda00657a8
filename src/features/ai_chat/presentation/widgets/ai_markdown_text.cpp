#include "features/ai_chat/presentation/widgets/ai_markdown_text.h"

#include "shared/widgets/font_px.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <cmath>

namespace {

QTextCharFormat aiMarkdownFormat(const AiMarkdownStyle &style, const QColor &color)
{
    QTextCharFormat format;
    QFont font = fontPx(style.fontPx, style.bold ? QFont::Bold : QFont::Normal);
    font.setItalic(style.italic);
    format.setFont(font, QTextCharFormat::FontPropertiesAll);
    format.setForeground(color);
    return format;
}

} // namespace

AiMarkdownText::AiMarkdownText(const QString &text, const QColor &color, QWidget *parent, bool markup)
    : QTextEdit(parent)
    , m_color(color)
    , m_markup(markup)
{
    setFrameShape(QFrame::NoFrame);
    setReadOnly(true);
    setAcceptRichText(false);
    setUndoRedoEnabled(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setContextMenuPolicy(Qt::NoContextMenu);
    // The bubble behind it shows through.
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    // The app's text-field look (a bordered, padded surface) is not for reply text.
    setStyleSheet(QStringLiteral("QTextEdit { background: transparent; border: none; padding: 0; }"));
    document()->setDocumentMargin(0);
    document()->setDefaultFont(fontPx(kFontPx));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setSelectable(true);
    m_text = text;
    fill();
}

void AiMarkdownText::setMarkdown(const QString &text)
{
    if (text == m_text) {
        return;
    }
    m_text = text;
    fill();
}

void AiMarkdownText::setSelectable(bool selectable)
{
    setTextInteractionFlags(selectable ? Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard : Qt::NoTextInteraction);
    viewport()->setCursor(selectable ? Qt::IBeamCursor : Qt::ArrowCursor);
}

void AiMarkdownText::fill()
{
    m_spans = m_markup ? aiMarkdownSpans(m_text) : QList<AiMarkdownSpan>{AiMarkdownSpan{m_text, AiMarkdownStyle{}}};
    QTextDocument &doc = *document();
    doc.clear();
    QTextCursor cursor(&doc);
    QTextBlockFormat paragraph;
    paragraph.setLineHeight(kLineHeight * 100, QTextBlockFormat::ProportionalHeight);
    cursor.setBlockFormat(paragraph);
    cursor.setBlockCharFormat(aiMarkdownFormat(AiMarkdownStyle{}, m_color));
    for (const AiMarkdownSpan &span : m_spans) {
        // A "\n" becomes a block break, which keeps the paragraph's line height.
        cursor.insertText(span.text, aiMarkdownFormat(span.style, m_color));
    }
    updateGeometry();
}

int AiMarkdownText::heightForWidth(int width) const
{
    QTextDocument *doc = document();
    const qreal before = doc->textWidth();
    doc->setTextWidth(std::max(1, width));
    const int height = int(std::ceil(doc->size().height()));
    doc->setTextWidth(before);
    return height;
}

QSize AiMarkdownText::sizeHint() const
{
    QTextDocument *doc = document();
    const qreal before = doc->textWidth();
    doc->setTextWidth(-1);
    const int ideal = int(std::ceil(doc->idealWidth()));
    doc->setTextWidth(before);
    return QSize(ideal, heightForWidth(ideal));
}

QSize AiMarkdownText::minimumSizeHint() const
{
    return QSize(0, 0);
}

void AiMarkdownText::resizeEvent(QResizeEvent *event)
{
    QTextEdit::resizeEvent(event);
    const int wanted = heightForWidth(width());
    if (wanted != height()) {
        updateGeometry();
    }
}
