/*
 * Shows the embeds of a note as cards inside a text editor and lets the mouse act on them. The
 * document's layout asks intrinsicSize() for the room and drawObject() for the painting, while the
 * event filter finds the card under the pointer through hitAt() and embedRect(). Cards are cached
 * by payload, so equal embeds share one; m_actingPosition tells a shared card's actions which
 * embed was clicked. Layout and hit testing must agree on a card's size, so both take its width
 * from lineWidth().
 */
#include "features/study/presentation/widgets/note_embed_builder.h"

#include "features/study/presentation/widgets/analysis/stored_analysis_map_sheet.h"
#include "features/study/presentation/widgets/note_text_document.h"
#include "services/study/note_delta.h"
#include "utils/async.h"

#include <QAbstractTextDocumentLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QTextList>

namespace {

// The width a document that does not wrap gives its embeds.
constexpr double kUnwrappedEmbedWidth = 600.0;
// Keeps a card from shrinking to nothing, or below, in a tiny editor or a deeply indented line.
constexpr double kNarrowestEmbed = 80.0;

} // namespace

NoteEmbedBuilder::NoteEmbedBuilder(QTextEdit *editor, QString fontFamily, int fontWeight)
    : QObject(editor)
    , m_editor(editor)
    , m_fontFamily(std::move(fontFamily))
    , m_fontWeight(fontWeight)
{
    if (editor) {
        registerOn(editor->document(), this);
        editor->viewport()->installEventFilter(this);
        // Without tracking, moves arrive only while a button is held, and the pointer would not
        // change on hover.
        editor->viewport()->setMouseTracking(true);
        m_cardsRemovable = !editor->isReadOnly();
    }
}

NoteEmbedBuilder::~NoteEmbedBuilder() = default;

void NoteEmbedBuilder::registerOn(QTextDocument *document, NoteEmbedBuilder *builder)
{
    // The handler is kept by this document's layout, so another document needs a registration of
    // its own.
    document->documentLayout()->registerHandler(kNoteEmbedObjectType, builder);
}

void NoteEmbedBuilder::refresh()
{
    // To be called after the editor's read-only state changes: a card gets its remove action when
    // it is built, so a switch means building the cards anew.
    const bool removable = m_editor && !m_editor->isReadOnly();
    if (removable != m_cardsRemovable) {
        m_cardsRemovable = removable;
        relayOut();
    }
}

void NoteEmbedBuilder::setFont(QString fontFamily, int fontWeight)
{
    if (fontFamily == m_fontFamily && fontWeight == m_fontWeight) {
        return;
    }
    m_fontFamily = std::move(fontFamily);
    m_fontWeight = fontWeight;
    relayOut();
}

void NoteEmbedBuilder::relayOut()
{
    // Cached cards hold the old font and actions, so they go before the document is measured
    // again.
    m_cards.clear();
    if (m_editor) {
        QTextDocument *document = m_editor->document();
        // Marks the whole text as changed, which makes the layout ask for the embeds' sizes again.
        document->markContentsDirty(0, document->characterCount());
    }
}

// Builds a card on the first request for its payload and returns the cached one afterwards. Don't
// hold the reference across relayOut(), which empties the cache.
NoteEmbedCard &NoteEmbedBuilder::cardFor(const QString &payload)
{
    auto found = m_cards.find(payload);
    if (found != m_cards.end()) {
        return **found;
    }
    NoteBlock block = decodeNoteEmbed(payload);
    std::function<void()> onRemove;
    if (m_cardsRemovable) {
        // The position is read when the action runs, not when the card is built, because one card
        // may stand for several embeds and edits can move them.
        onRemove = [this] { removeEmbedAt(m_actingPosition); };
    }
    std::function<void()> onOpen;
    if (block.source == NoteEmbedSource::analysis) {
        onOpen = [this] { openEmbedAt(m_actingPosition); };
    }
    auto card = std::make_shared<NoteEmbedCard>(std::move(block), m_fontFamily, m_fontWeight, std::move(onRemove), std::move(onOpen));
    return **m_cards.insert(payload, std::move(card));
}

double NoteEmbedBuilder::lineWidth(QTextDocument *document, int position) const
{
    if (document->textWidth() <= 0) {
        return kUnwrappedEmbedWidth;
    }
    const QTextBlock block = document->findBlock(position);
    const QTextBlockFormat format = block.blockFormat();
    // With a text width of 400, a document margin of 4 and no indents this is 392, and the card
    // gets 391; a list indent of one step of 40 brings it to 351.
    double width = document->textWidth() - 2 * document->documentMargin() - format.leftMargin() - format.rightMargin()
        - format.indent() * document->indentWidth();
    // A list item is moved in by its list's format on top of its own block's indent.
    if (const QTextList *list = block.textList()) {
        width -= list->format().indent() * document->indentWidth();
    }
    // The text indent applies to the block's first line alone, so it is taken off for an embed
    // that opens the block.
    if (position == block.position()) {
        width -= format.textIndent();
    }
    // A hair less than the line, so that rounding never pushes the card onto a line
    // of its own below an empty one.
    return std::max(kNarrowestEmbed, std::floor(width) - 1);
}

QSizeF NoteEmbedBuilder::intrinsicSize(QTextDocument *document, int position, const QTextFormat &format)
{
    const double width = lineWidth(document, position);
    return QSizeF(width, cardFor(format.stringProperty(kNoteEmbedPayloadProperty)).heightForWidth(width));
}

void NoteEmbedBuilder::drawObject(QPainter *painter, const QRectF &rect, QTextDocument *, int, const QTextFormat &format)
{
    cardFor(format.stringProperty(kNoteEmbedPayloadProperty)).paint(*painter, rect);
}

// Works out where a card was drawn, in document coordinates. The result is empty when there is no
// embed at the position or its block has not been laid out yet.
QRectF NoteEmbedBuilder::embedRect(int position) const
{
    if (!m_editor) {
        return {};
    }
    QTextDocument *document = m_editor->document();
    const std::optional<QString> payload = noteEmbedPayloadAt(*document, position);
    if (!payload) {
        return {};
    }
    const QTextBlock block = document->findBlock(position);
    const QTextLayout *layout = block.layout();
    if (!layout || layout->lineCount() == 0) {
        return {};
    }
    const int inBlock = position - block.position();
    const QTextLine line = layout->lineForTextPosition(inBlock);
    if (!line.isValid()) {
        return {};
    }
    // cardFor() may have to add a card to the cache, which this const method could not do
    // otherwise.
    auto *self = const_cast<NoteEmbedBuilder *>(this);
    const double width = lineWidth(document, position);
    const double height = self->cardFor(*payload).heightForWidth(width);
    const QPointF origin = document->documentLayout()->blockBoundingRect(block).topLeft();
    // An embed stands on the baseline, so its top is the baseline less its height. In a line at
    // 100 with an ascent of 90, a card 80 high starts at 110.
    return QRectF(origin.x() + line.cursorToX(inBlock), origin.y() + line.y() + line.ascent() - height, width, height);
}

const NoteEmbedCard *NoteEmbedBuilder::cardAt(int position)
{
    if (!m_editor) {
        return nullptr;
    }
    const std::optional<QString> payload = noteEmbedPayloadAt(*m_editor->document(), position);
    return payload ? &cardFor(*payload) : nullptr;
}

bool NoteEmbedBuilder::removeEmbedAt(int position)
{
    // Checks the position first, so that a stale one does not delete ordinary text.
    if (!m_editor || !noteEmbedPayloadAt(*m_editor->document(), position)) {
        return false;
    }
    QTextCursor cursor(m_editor->document());
    cursor.setPosition(position);
    // An embed takes up one character in the document, so this range covers it and nothing else.
    cursor.setPosition(position + 1, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    QTextCursor caret(m_editor->document());
    caret.setPosition(position);
    m_editor->setTextCursor(caret);
    return true;
}

void NoteEmbedBuilder::openEmbedAt(int position)
{
    if (!m_editor) {
        return;
    }
    const std::optional<QString> payload = noteEmbedPayloadAt(*m_editor->document(), position);
    if (payload) {
        fireAndForget(showStoredAnalysisMapSheet(m_editor, decodeNoteEmbed(*payload)), QStringLiteral("NoteEmbedBuilder"));
    }
}

NoteEmbedBuilder::Hit NoteEmbedBuilder::hitAt(const QPoint &viewportPoint)
{
    if (!m_editor) {
        return {};
    }
    // Adds the scroll offsets to get document coordinates: a click at 30 in a view scrolled down
    // by 200 is at 230.
    const QPointF point(
        viewportPoint.x() + m_editor->horizontalScrollBar()->value(), viewportPoint.y() + m_editor->verticalScrollBar()->value());
    const int near = m_editor->document()->documentLayout()->hitTest(point, Qt::FuzzyHit);
    // hitTest() returns a place between characters. On the right half of a card that is the one
    // after the embed, so for an embed at 12 it may give 13, and the position before is tried too.
    for (const int position : {near, near - 1}) {
        const QRectF rect = embedRect(position);
        if (rect.contains(point)) {
            const NoteEmbedCard *card = cardAt(position);
            return {position, card ? card->areaAt(point - rect.topLeft(), rect.width()) : NoteEmbedCard::Area::none};
        }
    }
    return {};
}

bool NoteEmbedBuilder::eventFilter(QObject *watched, QEvent *event)
{
    // The type first: while the editor is being destroyed its viewport still sends events,
    // and the editor, half gone, must not be asked anything then (not even through the
    // guarded pointer, which casts it).
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseMove) {
        return false;
    }
    if (!m_editor || watched != m_editor->viewport()) {
        return false;
    }
    // True keeps the event from the editor, so a press on a card's active area does not move the
    // caret. Moves leave it false and still reach the editor.
    bool handled = false;
    runGuarded(
        [&] {
            switch (event->type()) {
            case QEvent::MouseButtonPress: {
                auto *mouse = static_cast<QMouseEvent *>(event);
                const Hit hit = mouse->button() == Qt::LeftButton ? hitAt(mouse->position().toPoint()) : Hit{};
                if (hit.area != NoteEmbedCard::Area::none) {
                    // The press is only remembered; the action waits for the release.
                    m_pressed = hit;
                    handled = true;
                }
                break;
            }
            case QEvent::MouseButtonRelease: {
                // A negative position means that no press on a card is pending, and the release is
                // left to the editor.
                if (m_pressed.position < 0) {
                    break;
                }
                auto *mouse = static_cast<QMouseEvent *>(event);
                const Hit hit = hitAt(mouse->position().toPoint());
                const Hit pressed = m_pressed;
                // Cleared before the action runs, since that may change the text or open a sheet,
                // and no old press should be left behind.
                m_pressed = {};
                handled = true;
                // Acts only if the release lands on the same area of the same embed, so dragging
                // away cancels the click.
                if (hit.position == pressed.position && hit.area == pressed.area) {
                    if (const NoteEmbedCard *card = cardAt(hit.position)) {
                        // The card's actions read this position, so it is set just for the length
                        // of the call.
                        m_actingPosition = hit.position;
                        card->activate(hit.area);
                        m_actingPosition = -1;
                    }
                }
                break;
            }
            case QEvent::MouseMove: {
                auto *mouse = static_cast<QMouseEvent *>(event);
                if (hitAt(mouse->position().toPoint()).area != NoteEmbedCard::Area::none) {
                    m_editor->viewport()->setCursor(Qt::PointingHandCursor);
                } else if (m_editor->viewport()->cursor().shape() == Qt::PointingHandCursor) {
                    // Undoes only the hand shape, so a cursor set for another reason stays.
                    m_editor->viewport()->setCursor(m_editor->isReadOnly() ? Qt::ArrowCursor : Qt::IBeamCursor);
                }
                break;
            }
            default:
                break;
            }
        },
        QStringLiteral("NoteEmbedBuilder"));
    return handled;
}
