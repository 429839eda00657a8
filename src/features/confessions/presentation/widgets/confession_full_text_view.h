#pragma once

#include "features/confessions/domain/confession_full_text_plan.h"
#include "features/confessions/presentation/widgets/confession_section_card.h"
#include "models/confession_document.h"
#include "shared/widgets/reader_row.h"
#include "utils/task.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// What the full-text view shows and does.
struct ConfessionFullTextInputs
{
    ConfessionDocument document;
    QList<ConfessionSection> sections;
    std::function<std::optional<AnchorKey>(const QString &sectionId)> anchorKeyFor;
    bool useModern = false;
    std::optional<QString> activeAudioSectionId;
    double fontSize = 17;
    std::function<void(const ConfessionSection &)> onHeadingTap;
    std::function<void(const ConfessionSection &)> onCopy;
    std::function<Task<>(ConfessionSection)> onToggleBookmark;
    std::function<void(const ConfessionSection &)> onShare;
    std::function<bool(const QString &sectionId)> isBookmarked;
};

// One block of the full text: the service heading, the heading beside a compact action
// bar, and the text (with the drop capital at the start of a creed).
class ConfessionFullTextBlockRow : public ConfessionSelectableRow
{
public:
    ConfessionFullTextBlockRow(
        ConfessionFullTextBlock block, const ConfessionFullTextInputs &inputs, bool isBookmarked, std::optional<AnchorKey> key);
    ~ConfessionFullTextBlockRow() override;

    const ConfessionFullTextBlock &block() const { return m_block; }
    // Moves the narration pill only: nothing is laid out again.
    void setAudioActive(bool active);

    double layout(double width) override;
    void paint(QPainter &painter, const QRectF &rect) override;
    QList<RowAnchor> anchors() const override;
    bool hasActionAt(QPointF point) const override;
    void tap(QPointF point) override;
    QList<RowAccessibleNode> accessibleNodes() const override;
    std::optional<RowToolTip> toolTipAt(QPointF point) const override;

    QRectF headingRect() const { return m_headingRect; }
    QRectF actionsRect() const { return m_actionsRect; }
    const ConfessionSectionActions &actions() const { return m_actions; }
    // The pill that carries the section's narration state, when the block has a label.
    const ConfessionAudioLabelPill *audioPill() const;

private:
    ConfessionFullTextBlock m_block;
    std::function<void(const ConfessionSection &)> m_onHeadingTap;
    std::function<void(const ConfessionSection &)> m_onCopy;
    std::function<Task<>(ConfessionSection)> m_onToggleBookmark;
    std::function<void(const ConfessionSection &)> m_onShare;
    std::optional<AnchorKey> m_key;
    double m_size;
    std::optional<ConfessionWrappedText> m_service;
    // `confessionFullTextHeading` of the chapter (section headings) or of the block.
    std::optional<ConfessionAudioLabelPill> m_headLabel;
    std::optional<ConfessionWrappedText> m_headTitle;
    // The section label of `confessionFullTextSectionHeading`.
    std::optional<ConfessionAudioLabelPill> m_sectionLabel;
    ConfessionSectionActions m_actions;
    double m_width = -1;
    double m_height = 0;
    double m_serviceTop = 0;
    QRectF m_headingRect;
    QPointF m_headLabelAt;
    double m_headTitleTop = 0;
    QPointF m_sectionLabelAt;
    QRectF m_actionsRect;
};

// The document as one continuous text: one row per block of the full-text plan. A change
// of the section being narrated moves the two pills concerned and lays nothing out.
class ConfessionFullTextView final : public ReaderRowSource
{
public:
    explicit ConfessionFullTextView(ConfessionFullTextInputs inputs);
    ~ConfessionFullTextView() override;

    const QList<ConfessionFullTextBlock> &blocks() const { return m_blocks; }
    void setActiveAudioSectionId(const std::optional<QString> &id);

    int rowCount() const override { return int(m_blocks.size()); }
    std::unique_ptr<ReaderRow> buildRow(int index) override;
    // Every row, built now (a painted row list takes them all).
    std::vector<std::unique_ptr<ReaderRow>> buildRows();

private:
    struct Live;
    ConfessionFullTextInputs m_inputs;
    QList<ConfessionFullTextBlock> m_blocks;
    std::shared_ptr<Live> m_live;
};
