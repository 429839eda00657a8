/*
 * Lays out a passage's reference and text on a card of fixed height, all in the constructor. Only
 * the two displayed strings are kept, so another passage needs a new box. Blank text ends the
 * constructor early with a plain label; other text goes into a read-only editor whose paragraph
 * format is set before the text is inserted.
 */
#include "features/study/presentation/widgets/passage_preview_box.h"

#include "services/bible/reference_format.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/bible_passage_picker_views.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/stained_glass_band.h"
#include "theme/color_conversion.h"

#include <QLabel>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

PassagePreviewBox::PassagePreviewBox(const BiblePassage &passage, int height, QWidget *parent)
    : QWidget(parent)
    , m_reference(formatReference(passage))
{
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *card = new DecoratedBox(stainedGlassSurfaceDecoration(10), this);
    outer->addWidget(card);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(6);
    column->addWidget(pickerLabel(m_reference, 12, QFont::Bold, AppColors::textSecondary(), card));
    const QString text = passage.text.trimmed();
    if (text.isEmpty()) {
        m_shown = QStringLiteral("No verse text available.");
        QLabel *empty = pickerLabel(m_shown, 13, QFont::Normal, AppColors::textMuted(), card);
        empty->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        column->addWidget(empty, 1);
        // No editor is made on this path; the stretch and the top alignment keep the message right
        // below the reference.
        return;
    }
    m_shown = text;
    auto *body = new QTextEdit(card);
    body->setReadOnly(true);
    body->setFrameShape(QFrame::NoFrame);
    // A bar that is always there keeps the wrapping width the same for short and long passages.
    body->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    body->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    body->setAutoFillBackground(false);
    body->viewport()->setAutoFillBackground(false);
    // The text lies on the card: none of the app's text-field box around it.
    body->setStyleSheet(QStringLiteral("QTextEdit { background: transparent; border: none; padding: 0; }"));
    // A text document has a margin by default, which would set the text in from the reference
    // above it.
    body->document()->setDocumentMargin(0);
    QTextCursor cursor(body->document());
    QTextBlockFormat block;
    block.setLineHeight(145, QTextBlockFormat::ProportionalHeight);
    // The format is set on the empty first block; each line break in the inserted text starts a
    // block that takes it over, so all paragraphs get 1.45 times the line height.
    cursor.setBlockFormat(block);
    QTextCharFormat words;
    words.setFont(fontPx(14));
    words.setForeground(toQColor(AppColors::text()));
    // insertText() takes plain text, so characters such as "<" appear as they are.
    cursor.insertText(text, words);
    column->addWidget(body, 1);
}
