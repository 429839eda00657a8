#pragma once

#include "features/study/presentation/widgets/note_embed_card.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QTextObjectInterface>

#include <memory>

class QTextEdit;

// Draws the note embeds of an editor's document as cards and acts on their controls. An
// embed is as wide as the text, so it always stands on a line of its own; its close
// control (not while read-only) deletes exactly that embed and leaves the caret where it
// stood, and an analysis card opens its word map in both modes.
class NoteEmbedBuilder : public QObject, public QTextObjectInterface
{
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    // Registers with the editor's document (and any it is given later) and watches its
    // viewport's pointer.
    NoteEmbedBuilder(QTextEdit *editor, QString fontFamily, int fontWeight);
    ~NoteEmbedBuilder() override;

    // Follows the editor's read-only flag; call after changing it.
    void refresh();
    void setFont(QString fontFamily, int fontWeight);

    // Registers the builder as the embeds' drawer on `document` (without an editor, for
    // documents laid out elsewhere).
    static void registerOn(QTextDocument *document, NoteEmbedBuilder *builder);

    QSizeF intrinsicSize(QTextDocument *document, int position, const QTextFormat &format) override;
    void drawObject(QPainter *painter, const QRectF &rect, QTextDocument *document, int position, const QTextFormat &format) override;

    // The rectangle of the embed at `position` in document coordinates; empty when none.
    QRectF embedRect(int position) const;
    // The embed's card as it is drawn now.
    const NoteEmbedCard *cardAt(int position);
    // Deletes the embed at `position` and puts the caret there.
    bool removeEmbedAt(int position);
    void openEmbedAt(int position);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Hit
    {
        int position = -1;
        NoteEmbedCard::Area area = NoteEmbedCard::Area::none;
    };
    Hit hitAt(const QPoint &viewportPoint);
    NoteEmbedCard &cardFor(const QString &payload);
    double lineWidth(QTextDocument *document, int position) const;
    void relayOut();

    QPointer<QTextEdit> m_editor;
    QString m_fontFamily;
    int m_fontWeight;
    // One card per payload; made again when the mode or the font changes.
    QHash<QString, std::shared_ptr<NoteEmbedCard>> m_cards;
    bool m_cardsRemovable = false;
    // The embed a press or release is acting on, for the cards' actions.
    int m_actingPosition = -1;
    Hit m_pressed;
};
