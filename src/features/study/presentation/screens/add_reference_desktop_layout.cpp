/*
 * Lays out the desktop page for linking a source passage to a target and keeps it in step with a
 * shared screen state. The constructor builds the fixed frame with three empty slots; refresh()
 * then fills them, so it must run once before the page is complete and again after the state
 * changes. The slots are rebuilt only when their key changes, while the type, hint, busy mark and
 * topics are updated in place. Clicks go to the state's methods and change no view here directly.
 */
#include "features/study/presentation/screens/add_reference_desktop_layout.h"

#include "features/study/application/cross_reference_lists.h"
#include "features/study/application/study_card_text.h"
#include "features/study/presentation/screens/add_reference_screen_state.h"
#include "features/study/presentation/screens/add_reference_views.h"
#include "features/study/presentation/widgets/new_note_picker_primary_button.h"
#include "features/study/presentation/widgets/passage_preview_box.h"
#include "features/study/presentation/widgets/reference_topic_suggestions.h"
#include "features/study/presentation/widgets/study_text_link.h"
#include "features/study/presentation/widgets/suggested_cross_references.h"
#include "services/bible/reference_format.h"
#include "services/study/bible_study_store.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/animated_reveal.h"
#include "shared/widgets/bare_layout.h"
#include "shared/widgets/bible_passage_picker_views.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/material_glyph.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/round_icon_button.h"
#include "theme/color_conversion.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

using namespace std::chrono_literals;

namespace {

constexpr int kDesktopEyebrowGap = 8;

// A bordered box of the passages' height with a centred muted line.
class DesktopEmptyPassage : public QWidget
{
public:
    DesktopEmptyPassage(const QString &message, QWidget *parent)
        : QWidget(parent)
        , m_message(message)
    {
        // The box is as tall as the preview it stands in for, so the row keeps its height when the
        // source appears.
        setFixedHeight(AddReferenceDesktopLayout::kPreviewHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        paintOutlinedBox(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), Qt::NoBrush, 10);
        painter.setFont(fontPx(13));
        painter.setPen(toQColor(AppColors::textMuted()));
        painter.drawText(rect(), Qt::AlignCenter, m_message);
    }

private:
    QString m_message;
};

// The column of one side: its eyebrow over its body, 8 apart.
QWidget *desktopColumn(AddReferenceEyebrow *eyebrow, QVBoxLayout **body, QWidget *parent)
{
    auto *column = new QWidget(parent);
    auto *inside = new QVBoxLayout(column);
    inside->setContentsMargins(0, 0, 0, 0);
    inside->setSpacing(kDesktopEyebrowGap);
    eyebrow->setParent(column);
    inside->addWidget(eyebrow);
    // The caller gets this inner layout through body and adds its widgets there. parentWidget() on
    // it climbs to the column widget, which callers use as the parent of what they add.
    auto *slot = new QVBoxLayout;
    slot->setContentsMargins(0, 0, 0, 0);
    slot->setSpacing(12);
    inside->addLayout(slot);
    inside->addStretch(1);
    *body = slot;
    return column;
}

// Returned without a parent, for the hover card that is built around it. The stretches above and
// below centre the three items in the card's fixed height.
QWidget *desktopPlaceholderContent()
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(6);
    column->addStretch(1);
    column->addWidget(new MaterialGlyph(QStringLiteral("menu_book"), AppColors::primary(), 28, content), 0, Qt::AlignHCenter);
    QLabel *title = pickerLabel(QStringLiteral("Pick a passage"), 15, QFont::Bold, AppColors::text(), content);
    column->addWidget(title, 0, Qt::AlignHCenter);
    QLabel *line
        = pickerLabel(QStringLiteral("Choose the passage this one points to."), 13, QFont::Normal, AppColors::textMuted(), content);
    column->addWidget(line, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return content;
}

// Joins id, reference and text into one string for updateSource to compare. The text is part of
// it, so a passage whose text changes under the same id is drawn again. A missing passage gives
// "-", which cannot match a real key, since those hold at least two bars, as in "p1|John 3:16|For
// God so loved".
QString desktopSourceKey(const std::optional<QString> &id, const std::optional<BiblePassage> &passage)
{
    if (!passage) {
        return QStringLiteral("-");
    }
    return id.value_or(QString()) + QLatin1Char('|') + formatReference(*passage) + QLatin1Char('|') + passage->text;
}

} // namespace

// Builds only the parts that stay for the layout's whole life. The state is kept by reference and
// used by the button callbacks, so it must outlive this widget.
AddReferenceDesktopLayout::AddReferenceDesktopLayout(AddReferenceScreenState &state, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
{
    setObjectName(QStringLiteral("AddReferenceDesktop"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QScrollArea *scroll = plainScrollArea(this);
    auto *page = new QWidget;
    auto *centre = new QHBoxLayout(page);
    centre->setContentsMargins(32, 28, 32, 40);
    m_content = new QWidget(page);
    // Up to this width the content takes all the room, as only it has a stretch factor; past that
    // the surplus goes to the two spacers. With 1320 inside the margins, each side gets 100.
    m_content->setMaximumWidth(kMaxContentWidth);
    centre->addStretch(0);
    centre->addWidget(m_content, 1);
    centre->addStretch(0);
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(28);

    // Header.
    auto *header = new QHBoxLayout;
    header->setSpacing(12);
    m_close = new RoundIconButton(
        QStringLiteral("close"), QStringLiteral("Close"), 24, AppColors::text(), [this] { m_state.close(); }, m_content);
    m_close->setObjectName(QStringLiteral("AddReferenceClose"));
    header->addWidget(m_close, 0, Qt::AlignTop);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(4);
    titles->addWidget(pickerLabel(QStringLiteral("Add Reference"), 28, QFont::Bold, AppColors::text(), m_content));
    titles->addWidget(pickerLabel(
        QStringLiteral("Link two passages and name how they relate."), 14, QFont::Normal, AppColors::textSecondary(), m_content));
    header->addLayout(titles, 1);
    column->addLayout(header);

    // Passages.
    auto *passages = new QHBoxLayout;
    passages->setSpacing(0);
    passages->addWidget(desktopColumn(new AddReferenceEyebrow(QStringLiteral("From")), &m_fromSlot, m_content), 1);
    passages->addWidget(new AddReferenceLinkConnector(28 + kDesktopEyebrowGap, m_content));
    // This side does not use desktopColumn, because its eyebrow changes with the target and is
    // rebuilt along with the body. The slot uses the same gap, which keeps both previews level.
    auto *targetColumn = new QWidget(m_content);
    m_targetSlot = new QVBoxLayout(targetColumn);
    m_targetSlot->setContentsMargins(0, 0, 0, 0);
    m_targetSlot->setSpacing(kDesktopEyebrowGap);
    passages->addWidget(targetColumn, 1);
    column->addLayout(passages);

    // Relationship and details, with a target.
    auto *relationshipHolder = new QWidget(m_content);
    m_relationshipSlot = new QVBoxLayout(relationshipHolder);
    m_relationshipSlot->setContentsMargins(0, 0, 0, 0);
    column->addWidget(relationshipHolder);

    // Actions.
    auto *actions = new QHBoxLayout;
    actions->setSpacing(12);
    m_actionHint = pickerLabel(
        QStringLiteral("Choose a target passage to enable Add Reference."), 13, QFont::Normal, AppColors::textMuted(), m_content);
    actions->addWidget(m_actionHint);
    actions->addStretch(1);
    m_cancel = studyTextLink(
        QStringLiteral("Cancel"), 14, [this] { m_state.close(); }, m_content);
    m_cancel->setObjectName(QStringLiteral("AddReferenceCancel"));
    actions->addWidget(m_cancel);
    m_add = new NewNotePickerPrimaryButton(m_content, state.deps().ticker);
    m_add->setObjectName(QStringLiteral("AddReferenceButton"));
    m_add->setFixedWidth(200);
    actions->addWidget(m_add);
    column->addLayout(actions);
    column->addStretch(1);

    setPlainScrollContent(scroll, page);
    outer->addWidget(scroll);
}

AddReferenceDesktopLayout::~AddReferenceDesktopLayout() = default;

QString AddReferenceDesktopLayout::typeFieldText() const
{
    return m_typeLabel ? m_typeLabel->text() : QString();
}

bool AddReferenceDesktopLayout::hintShown() const
{
    // isHidden() tells only whether the box itself was hidden, so this holds even before the page
    // is on screen, when isVisible() would be false.
    return m_hint && !m_hint->isHidden();
}

void AddReferenceDesktopLayout::refresh()
{
    updateSource();
    updateTarget();
    const bool hasTarget = m_state.targetPassage().has_value();
    m_actionHint->setVisible(!hasTarget);
    // Without a target the callback is null, so this button then has no way to save. The lambda
    // reads the state when clicked, not when refreshed.
    m_add->set(QStringLiteral("Add Reference"), hasTarget, false, hasTarget ? std::function<void()>([this] { m_state.save(); }) : nullptr);
}

// Compares keys so that a refresh that leaves the source unchanged keeps the existing preview
// widget. The stored key starts empty, which no computed key equals, so the first call always
// builds.
void AddReferenceDesktopLayout::updateSource()
{
    const std::optional<BiblePassage> source = m_state.sourcePassage();
    const QString key = desktopSourceKey(m_state.sourceId(), source);
    if (key == m_sourceKey) {
        return;
    }
    m_sourceKey = key;
    clearLayoutLater(m_fromSlot);
    // Reset by hand, because a QPointer clears itself only once its widget is destroyed, and the
    // old view may outlive this call.
    m_sourcePreview = nullptr;
    m_sourceEmpty.clear();
    QWidget *holder = m_fromSlot->parentWidget();
    if (source) {
        m_sourcePreview = new PassagePreviewBox(*source, kPreviewHeight, holder);
        m_fromSlot->addWidget(m_sourcePreview);
    } else {
        m_sourceEmpty = QStringLiteral("No source passage.");
        m_fromSlot->addWidget(new DesktopEmptyPassage(m_sourceEmpty, holder));
    }
}

// Decides between rebuilding and updating in place. A target id counts only if its passage is
// found; otherwise the column is treated as having no target.
void AddReferenceDesktopLayout::updateTarget()
{
    const std::optional<BiblePassage> target = m_state.targetPassage();
    const std::optional<QString> targetId = target ? m_state.targetId() : std::nullopt;
    // The source id also decides the suggestions and the Suggest button.
    const std::optional<QString> builtFor = targetId ? targetId
        : m_state.sourceId().has_value()             ? std::optional<QString>(QStringLiteral("~"))
                                                     : std::nullopt;
    // The key is the target id, "~" for a source without a target, or nothing when both are
    // missing. Picking "p7" moves it from "~" to "p7" and rebuilds; a refresh with "p7" still
    // chosen does not. The flag covers a first call with neither, where the key equals the unset
    // m_builtTarget and the placeholder would otherwise not be built.
    if (!m_targetBuilt || builtFor != m_builtTarget) {
        m_targetBuilt = true;
        m_builtTarget = builtFor;
        buildTargetColumn();
        buildRelationship();
    }
    if (m_suggestions) {
        m_suggestions->setSelectedTargetId(m_state.targetId());
    }
    if (!target) {
        return;
    }
    // The Suggest button needs a source id as well, so it may be missing even with a target.
    if (m_suggest) {
        m_suggest->setBusy(m_state.isSuggesting());
    }
    m_typeLabel->setText(referenceTypeLabel(m_state.type()));
    m_typeDot->setColor(referenceTypeDisplayColor(m_state.type()));
    const std::optional<TypeHint> hint = m_state.shownHint();
    m_hint->setVisible(hint.has_value());
    m_relationshipLine->setVisible(!hint);
    if (hint) {
        m_hint->setHint(*hint);
    }
    // Topics are read from the store on each refresh with a target, so edits to them show without
    // a rebuild. The dereference relies on the state having an id whenever it has a target
    // passage.
    m_topics->setTopics(m_state.store().getTopicsForPassage(*targetId));
}

// Replaces the whole target side, eyebrow included. With a target it ends after the preview,
// leaving the placeholder and suggestion pointers null; without one it leaves the preview and its
// two actions null.
void AddReferenceDesktopLayout::buildTargetColumn()
{
    clearLayoutLater(m_targetSlot);
    m_placeholder = nullptr;
    m_suggestions = nullptr;
    m_targetPreview = nullptr;
    m_change = nullptr;
    m_clear = nullptr;
    m_suggestionsEyebrow.clear();
    QWidget *holder = m_targetSlot->parentWidget();
    const std::optional<BiblePassage> target = m_state.targetPassage();
    if (target) {
        auto *actions = new QWidget;
        auto *row = new QHBoxLayout(actions);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(4);
        m_change = new AddReferenceLinkAction(
            QStringLiteral("menu_book"), QStringLiteral("Change"), [this] { m_state.pickTargetPassage(); }, actions);
        m_clear = new AddReferenceLinkAction(
            QStringLiteral("close"), QStringLiteral("Clear"), [this] { m_state.clearTarget(); }, actions);
        row->addWidget(m_change);
        row->addWidget(m_clear);
        m_targetSlot->addWidget(new AddReferenceEyebrow(QStringLiteral("Target"), QString(), actions, holder));
        m_targetPreview = new PassagePreviewBox(*target, kPreviewHeight, holder);
        m_targetSlot->addWidget(m_targetPreview);
        m_targetSlot->addStretch(1);
        return;
    }
    m_targetSlot->addWidget(new AddReferenceEyebrow(QStringLiteral("Target"), QString(), nullptr, holder));
    m_placeholder = new AddReferenceHoverCard(
        desktopPlaceholderContent(), [this] { m_state.pickTargetPassage(); }, 10, true, holder, m_state.deps().ticker);
    m_placeholder->setObjectName(QStringLiteral("TargetPlaceholder"));
    m_placeholder->setFixedHeight(kPreviewHeight);
    m_targetSlot->addWidget(m_placeholder);
    if (m_state.sourceId()) {
        m_suggestionsEyebrow = crossReferenceSuggestionsEyebrow();
        // Adds to the slot's own spacing of 8, for 16 in all above the eyebrow.
        m_targetSlot->addSpacing(8);
        m_targetSlot->addWidget(new AddReferenceEyebrow(m_suggestionsEyebrow, QString(), nullptr, holder));
        m_suggestions = m_state.makeSourceSuggestions(holder);
        m_targetSlot->addWidget(m_suggestions);
    }
    m_targetSlot->addStretch(1);
}

// Rebuilds the relationship and details row from nothing. The pointers are cleared first, so
// without a target they stay null, as typeFieldText() and hintShown() expect, and the slot stays
// empty. Each build with a target makes a new note field, so running this on every refresh would
// replace the field while the user types.
void AddReferenceDesktopLayout::buildRelationship()
{
    clearLayoutLater(m_relationshipSlot);
    m_relationship = nullptr;
    m_suggest = nullptr;
    m_typeField = nullptr;
    m_typeDot = nullptr;
    m_typeLabel = nullptr;
    m_hint = nullptr;
    m_relationshipLine = nullptr;
    m_topics = nullptr;
    m_topicSuggestions = nullptr;
    m_note = nullptr;
    const std::optional<BiblePassage> target = m_state.targetPassage();
    if (!target) {
        return;
    }
    auto *row = new QWidget;
    auto *columns = new QHBoxLayout(row);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(56);

    // Relationship.
    if (m_state.sourceId()) {
        m_suggest = new SuggestReferenceTypeButton([this] { m_state.suggestReferenceType(); }, nullptr, m_state.deps().ticker);
    }
    QVBoxLayout *relationship = nullptr;
    columns->addWidget(desktopColumn(new AddReferenceEyebrow(QStringLiteral("Relationship"), QString(), m_suggest), &relationship, row), 1);
    QWidget *relationshipColumn = relationship->parentWidget();
    auto *field = new QWidget;
    auto *fieldRow = new QHBoxLayout(field);
    fieldRow->setContentsMargins(14, 0, 12, 0);
    fieldRow->setSpacing(10);
    // updateTarget sets the dot and the label again on later refreshes, so choosing a type does
    // not rebuild the field.
    m_typeDot = new ReferenceTypeDot(referenceTypeDisplayColor(m_state.type()), field);
    fieldRow->addWidget(m_typeDot);
    m_typeLabel = pickerLabel(referenceTypeLabel(m_state.type()), 14, QFont::DemiBold, AppColors::text(), field);
    fieldRow->addWidget(m_typeLabel, 1);
    fieldRow->addWidget(new MaterialGlyph(QStringLiteral("expand_more"), AppColors::textMuted(), 22, field));
    m_typeField = new AddReferenceHoverCard(
        field, [this] { m_state.openDesktopTypePicker(); }, 12, false, relationshipColumn, m_state.deps().ticker);
    m_typeField->setObjectName(QStringLiteral("ReferenceTypeField"));
    m_typeField->setFixedHeight(48);
    relationship->addWidget(m_typeField);
    m_hint = new ReferenceTypeHintBox(relationshipColumn);
    m_hint->hide();
    relationship->addWidget(m_hint);
    m_relationshipLine = pickerLabel(QStringLiteral("Name how the target passage relates to the source."), 13, QFont::Normal,
        AppColors::textMuted(), relationshipColumn);
    m_relationshipLine->setWordWrap(true);
    relationship->addWidget(m_relationshipLine);

    // Details.
    QVBoxLayout *details = nullptr;
    columns->addWidget(desktopColumn(new AddReferenceEyebrow(QStringLiteral("Details"), QStringLiteral("Optional")), &details, row), 1);
    QWidget *detailsColumn = details->parentWidget();
    m_topics = new TargetTopicsBox([this] { m_state.openTargetTopics(); }, detailsColumn);
    details->addWidget(m_topics);
    m_topicSuggestions = m_state.makeTargetTopicSuggestions(*target, detailsColumn);
    details->addWidget(m_topicSuggestions);
    details->addWidget(pickerLabel(QStringLiteral("Note"), 13, QFont::Bold, AppColors::textSecondary(), detailsColumn));
    m_note = m_state.makeNoteEdit(4, detailsColumn);
    details->addWidget(m_note);

    // The finished row goes into the reveal last, which is how it gets its place in the page. As
    // this runs only on a rebuild, a plain refresh does not make a new reveal.
    m_relationship
        = new AnimatedReveal(row, 0ms, 340ms, m_relationshipSlot->parentWidget(), m_state.deps().ticker, m_state.deps().scheduler);
    m_relationshipSlot->addWidget(m_relationship);
}
