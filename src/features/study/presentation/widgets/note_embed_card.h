#pragma once

#include "services/study/note_document.h"

#include <QImage>
#include <QRectF>
#include <QString>

#include <functional>
#include <memory>

class QPainter;

// The card of one note embed, painted with a height for a width (the editor draws it
// inside its document, on a line of its own): the source's icon and the label, a close
// control while `onRemove` is set, then the snapshot in the reading font, or the image of
// an image embed, and for an analysis "Open word map". Set `onOpen` to make the whole
// card a button.
class NoteEmbedCard
{
public:
    // Space the card keeps above and below itself.
    static constexpr double kOuterGap = 6.0;
    static constexpr double kImageMaxHeight = 260.0;

    enum class Area { none, remove, open };

    NoteEmbedCard(
        NoteBlock block, QString fontFamily, int fontWeight, std::function<void()> onRemove = {}, std::function<void()> onOpen = {});
    ~NoteEmbedCard();
    NoteEmbedCard(NoteEmbedCard &&) noexcept;
    NoteEmbedCard &operator=(NoteEmbedCard &&) noexcept;

    const NoteBlock &block() const { return m_block; }
    bool removable() const { return bool(m_onRemove); }
    bool openable() const { return bool(m_onOpen); }

    // The height of the card with its outer gaps.
    double heightForWidth(double width) const;
    // Paints the card (outer gaps included) into `rect`.
    void paint(QPainter &painter, const QRectF &rect) const;
    // What a press at `point` (card coordinates, outer gaps included) acts on.
    Area areaAt(const QPointF &point, double width) const;
    // Whether an image embed shows its picture at that width (else the unavailable line).
    bool showsImage(double width) const;
    // Runs the action of the area; false when there is none.
    bool activate(Area area) const;

private:
    struct Layout;
    const Layout &layoutFor(double width) const;
    QImage imageFor(const Layout &layout, double devicePixelRatio) const;

    NoteBlock m_block;
    QString m_fontFamily;
    int m_fontWeight;
    std::function<void()> m_onRemove;
    std::function<void()> m_onOpen;
    mutable std::unique_ptr<Layout> m_layout;
};

// The image of an image embed's path, when this device may read it as one (the path
// check of the note images folder).
QString noteEmbedImagePath(const NoteBlock &block);
