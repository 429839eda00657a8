/*
 * Shows text as formatted runs in a read-only text edit that reports its height for a given width.
 * Both the constructor and setMarkdown store the text and call fill, which splits it into spans,
 * compares them with the spans already shown and rewrites the document from the first difference.
 * The spans kept in m_spans must therefore match the document's content. Sizes for other widths
 * are measured on a clone made on demand and then cached; fill drops the clone and the caches,
 * since they describe the old text.
 */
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
    // FontPropertiesAll writes out the whole font, so a run takes nothing from the document's
    // default font or from the run before it.
    format.setFont(font, QTextCharFormat::FontPropertiesAll);
    format.setForeground(color);
    return format;
}

} // namespace

AiMarkdownText::AiMarkdownText(const QString &text, const QColor &color, QWidget *parent, bool markup)
    : HeightForWidthOf<QTextEdit>(HeightForWidthSizes::natural().withMinimum(0).askingAgainOnResize(), parent)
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
    // Set directly, not through setMarkdown: with an empty text that call would see no change and
    // return before fill had set up the first block.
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
    // Without markup there is a single run, so a changed text shares no leading run with the old
    // one and the document is rebuilt whole.
    QList<AiMarkdownSpan> spans = m_markup ? aiMarkdownSpans(m_text) : QList<AiMarkdownSpan>{AiMarkdownSpan{m_text, AiMarkdownStyle{}}};
    // A streamed reply grows at its end: only the runs from the first one that changed are
    // set again, so a frame costs the tail, not the whole reply.
    qsizetype same = 0;
    qsizetype position = 0;
    // The summed lengths of the matching runs are also a document position, since a line break
    // takes one position too. If a run "Hi " stays and the next grows from "yo" to "you", same is
    // 1 and position is 3, so the text from 3 on is replaced.
    while (same < spans.size() && same < m_spans.size() && spans.at(same) == m_spans.at(same)) {
        position += spans.at(same).text.size();
        ++same;
    }
    QTextDocument &doc = *document();
    QTextCursor cursor(&doc);
    if (same == 0) {
        doc.clear();
        cursor = QTextCursor(&doc);
        QTextBlockFormat paragraph;
        paragraph.setLineHeight(kLineHeight * 100, QTextBlockFormat::ProportionalHeight);
        cursor.setBlockFormat(paragraph);
        cursor.setBlockCharFormat(aiMarkdownFormat(AiMarkdownStyle{}, m_color));
    } else {
        // When runs were only dropped from the end, this removes the tail and the loop below
        // inserts nothing.
        cursor.setPosition(int(position));
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    for (qsizetype i = same; i < spans.size(); ++i) {
        // A "\n" becomes a block break, which keeps the paragraph's line height.
        cursor.insertText(spans.at(i).text, aiMarkdownFormat(spans.at(i).style, m_color));
    }
    m_spans = std::move(spans);
    m_ideal.reset();
    m_heights.clear();
    m_probe.reset();
    updateGeometry();
}

void AiMarkdownText::setFillsWidth(bool fills)
{
    m_fillsWidth = fills;
    updateGeometry();
}

QTextDocument &AiMarkdownText::probe() const
{
    if (!m_probe) {
        m_probe.reset(document()->clone());
    }
    return *m_probe;
}

int AiMarkdownText::heightForWidth(int width) const
{
    QTextDocument *doc = document();
    width = std::max(1, width);
    // The shown document is already laid out at this width, so its own height answers without the
    // clone.
    if (qFuzzyCompare(doc->textWidth(), qreal(width))) {
        return int(std::ceil(doc->size().height()));
    }
    if (const auto found = m_heights.constFind(width); found != m_heights.constEnd()) {
        return *found;
    }
    // Another width is measured on the copy: the shown text is never laid out twice to
    // answer a layout's question.
    QTextDocument &measure = probe();
    measure.setTextWidth(width);
    const int height = int(std::ceil(measure.size().height()));
    m_heights.insert(width, height);
    return height;
}

int AiMarkdownText::idealWidth() const
{
    if (!m_ideal) {
        QTextDocument &measure = probe();
        // A width of -1 turns wrapping off. heightForWidth sets its own width before it measures,
        // so the two can share the clone.
        measure.setTextWidth(-1);
        m_ideal = int(std::ceil(measure.idealWidth()));
    }
    return *m_ideal;
}
