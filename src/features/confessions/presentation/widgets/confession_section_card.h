#pragma once

#include "features/confessions/presentation/widgets/confession_section_body.h"
#include "features/confessions/presentation/widgets/confession_section_parts.h"
#include "models/confession_document.h"
#include "shared/widgets/reader_row.h"
#include "utils/task.h"

#include <QStaticText>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QWidget;

// A painted confession row whose body text can be selected by dragging over it: the view
// that holds the row starts, extends and copies the selection.
class ConfessionSelectableRow : public ReaderRow
{
public:
    // Starts a selection when the point (row coordinates) lies on body text.
    bool beginSelection(QPointF point);
    void extendSelection(QPointF point);
    void clearSelection();
    QString selectedText() const;

    // Where the body stands after the last layout (row coordinates).
    QRectF bodyRect() const { return m_bodyRect; }
    const ConfessionSectionBody &body() const { return m_body; }

protected:
    explicit ConfessionSelectableRow(ConfessionSectionBody body);

    ConfessionSectionBody m_body;
    // Set by the row's layout.
    QRectF m_bodyRect;

private:
    int m_selectionAnchor = 0;
};

// What a section card shows and does.
struct ConfessionSectionCardSpec
{
    ConfessionSection section;
    bool useModern = false;
    // With a chapter label the card opens with the chapter's header.
    std::optional<QString> chapterLabel;
    std::optional<QString> chapterTitle;
    bool isSelected = false;
    bool isHighlighted = false;
    bool isAudioActive = false;
    bool isBookmarked = false;
    QString query;
    // The page already shows the title as its heading.
    bool hideTitle = false;
    // The reader's font size (ReadingPreferencesStore); 0 takes the store's.
    double fontSize = 17;
    std::optional<AnchorKey> anchorKey;
    std::function<void()> onTap;
    std::function<void()> onShare;
    std::function<void()> onCopy;
    std::function<Task<>()> onToggleBookmark;
    // A proof-text chip's tap (the reader opens the proof-text sheet).
    std::function<void(const ConfessionProofText &)> onProofText;
};

// The reader's own values for a card: the font size of ReadingPreferencesStore and a
// proof-text chip that opens the proof-text sheet over `context` in the main translation of
// TranslationStore, where the card's values leave them unset (a size of 0, no chip action).
ConfessionSectionCardSpec withConfessionReaderDefaults(ConfessionSectionCardSpec spec, QWidget *context);

// One section of the sections view: chapter header, label in its narration pill, title,
// ornament, the body on the frosted inset, the proof-text chips and Share, Copy and Save.
// Its state shows only in its frame: the border is stronger while selected and the
// background tinted while highlighted, over a 3-px left rule.
class ConfessionSectionCard final : public ConfessionSelectableRow
{
public:
    explicit ConfessionSectionCard(ConfessionSectionCardSpec spec);
    ~ConfessionSectionCard() override;

    const ConfessionSectionCardSpec &spec() const { return m_spec; }
    // Moves the narration pill only: nothing is laid out again.
    void setAudioActive(bool active);
    void setBookmarked(bool bookmarked);

    double layout(double width) override;
    void paint(QPainter &painter, const QRectF &rect) override;
    QList<RowAnchor> anchors() const override;
    bool hasActionAt(QPointF point) const override;
    void tap(QPointF point) override;
    QList<RowAccessibleNode> accessibleNodes() const override;
    std::optional<RowToolTip> toolTipAt(QPointF point) const override;

    // Where the parts stand after the last layout (row coordinates).
    QRectF actionsRect() const { return m_actionsRect; }
    QList<QRectF> chipRects() const;
    const QList<ConfessionProofText> &proofTexts() const { return m_proofs; }

private:
    struct Chip
    {
        ConfessionProofText proof;
        QRectF rect;
        // The citation laid out once (cut to the chip), so that a card of a hundred proofs
        // paints quickly.
        QStaticText label;
    };

    ConfessionSectionCardSpec m_spec;
    QList<ConfessionProofText> m_proofs;
    std::optional<ConfessionWrappedText> m_chapterLabel;
    std::optional<ConfessionWrappedText> m_chapterTitle;
    ConfessionAudioLabelPill m_pill;
    std::optional<ConfessionWrappedText> m_title;
    ConfessionSectionActions m_actions;
    std::vector<Chip> m_chips;
    double m_width = -1;
    double m_height = 0;
    QPointF m_pillAt;
    double m_titleTop = 0;
    double m_chapterTop = 0;
    double m_chapterTitleTop = 0;
    double m_ornamentTop = 0;
    double m_proofCaptionTop = -1;
    QRectF m_panelRect;
    QRectF m_actionsRect;
};
