/*
 * Turns the reader's font and the app's colours into the looks of a note and applies them in two
 * ways. Fonts, colours and underlines go through the highlighter, which lays them over the text
 * without touching its character formats. Line heights are merged into the block formats
 * themselves, so applyNoteLineHeights() does edit the document and has to run again when a line's
 * heading level changes.
 */
#include "features/study/presentation/widgets/note_editor_styles.h"

#include "shared/state/app_colors.h"
#include "shared/state/reading_preferences_store.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/reading_font.h"
#include "theme/color_conversion.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// The room a line height asks for beyond the font, added below each line: a proportional
// height would also stretch the line of an embed's card.
void setNoteBlockLineHeight(const QTextBlock &block)
{
    const int level = block.blockFormat().headingLevel();
    // A level 1 heading gets (1.3 - 1) * 24 = 7.2 px below the line, a body line (1.5 - 1) * 16 =
    // 8 px.
    const double extra = (NoteEditorStyles::lineHeightFor(level) - 1.0) * NoteEditorStyles::pxFor(level);
    // A block that already has this distance is left alone, so repeated passes add no edits or
    // undo steps.
    if (block.blockFormat().lineHeightType() == QTextBlockFormat::LineDistanceHeight
        && qFuzzyCompare(block.blockFormat().lineHeight(), extra)) {
        return;
    }
    // Carries nothing but the line height, so the merge keeps the block's heading level, indent
    // and other properties.
    QTextBlockFormat format;
    format.setLineHeight(extra, QTextBlockFormat::LineDistanceHeight);
    QTextCursor(block).mergeBlockFormat(format);
}

} // namespace

QTextCharFormat NoteEditorStyles::heading(int level) const
{
    QTextCharFormat format;
    // Body lines and deeper levels get an empty format, which highlightBlock() recognises and
    // skips.
    if (level < 1 || level > 3) {
        return format;
    }
    QFont font = body;
    setFontPx(font, pxFor(level));
    font.setWeight(level == 1 ? QFont::ExtraBold : QFont::Bold);
    // Copies just the properties set on the font, so the rest still come from the text beneath.
    format.setFont(font, QTextCharFormat::FontPropertiesSpecifiedOnly);
    return format;
}

QTextCharFormat NoteEditorStyles::quote() const
{
    QTextCharFormat format;
    format.setFontItalic(true);
    format.setForeground(quoteText);
    return format;
}

QTextCharFormat NoteEditorStyles::linkFormat() const
{
    QTextCharFormat format;
    format.setForeground(link);
    format.setFontUnderline(true);
    return format;
}

double NoteEditorStyles::pxFor(int headingLevel)
{
    switch (headingLevel) {
    case 1:
        return 24.0;
    case 2:
        return 20.0;
    case 3:
        return 17.5;
    default:
        return kBodyPx;
    }
}

double NoteEditorStyles::lineHeightFor(int headingLevel)
{
    return headingLevel >= 1 && headingLevel <= 3 ? kHeadingLineHeight : kBodyLineHeight;
}

NoteEditorStyles noteEditorStyles(const ReadingPreferencesStore &reading)
{
    NoteEditorStyles styles;
    styles.body = applyReadingFont(reading.fontFamily(), fontPx(NoteEditorStyles::kBodyPx), reading.fontWeight());
    styles.text = toQColor(AppColors::text());
    styles.placeholder = toQColor(AppColors::textMuted());
    styles.quoteText = toQColor(AppColors::textSecondary());
    styles.quoteBar = toQColor(AppColors::primary().withAlpha(128));
    styles.link = toQColor(AppColors::primary());
    return styles;
}

void applyNoteLineHeights(QTextDocument &document)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        setNoteBlockLineHeight(block);
    }
}

void applyNoteLineHeights(QTextCursor cursor)
{
    QTextDocument *document = cursor.document();
    // Without a selection both ends are the caret, and the loop handles the one block it stands
    // in.
    const QTextBlock last = document->findBlock(cursor.selectionEnd());
    for (QTextBlock block = document->findBlock(cursor.selectionStart()); block.isValid(); block = block.next()) {
        setNoteBlockLineHeight(block);
        if (block == last) {
            break;
        }
    }
}

NoteStyleHighlighter::NoteStyleHighlighter(NoteEditorStyles styles, QTextDocument *document)
    : QSyntaxHighlighter(document)
    , m_styles(std::move(styles))
{ }

void NoteStyleHighlighter::setStyles(NoteEditorStyles styles)
{
    m_styles = std::move(styles);
    // Text already highlighted keeps the old formats until its blocks run through highlightBlock()
    // again.
    rehighlight();
}

void NoteStyleHighlighter::highlightBlock(const QString &text)
{
    const QTextBlock block = currentBlock();
    QTextCharFormat line = m_styles.heading(block.blockFormat().headingLevel());
    if (block.blockFormat().intProperty(QTextFormat::BlockQuoteLevel) > 0) {
        // Merged over the heading, so a quoted heading keeps its size and weight and gains the
        // italic and the quote colour.
        line.merge(m_styles.quote());
    }
    if (!line.properties().isEmpty()) {
        setFormat(0, int(text.size()), line);
    }
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (!fragment.isValid() || !fragment.charFormat().isAnchor()) {
            continue;
        }
        // setFormat() replaces what was set on its range, so links come after the whole line and
        // start from a copy of its format; a link in a heading keeps the heading's size.
        QTextCharFormat link = line;
        link.merge(m_styles.linkFormat());
        // Fragments count from the start of the document, setFormat() from the start of the block:
        // a link at 45 in a block at 40 begins at 5.
        setFormat(fragment.position() - block.position(), fragment.length(), link);
    }
}
