/*
 * Builds the phone-width form for adding a reference and keeps it in step with an
 * AddReferenceScreenState that it only borrows. The constructor lays out fixed slots in one
 * scrolling column. refresh() then fills them: source first, then target, then the add button.
 * User actions go to the state, and their results come back through the next refresh(), so the
 * views hold no answers of their own. Blocks are rebuilt only when the passage behind them
 * changes; otherwise the existing widgets are updated in place. The folding details card sizes
 * itself from an animation value instead of using a layout.
 */
#include "features/study/presentation/screens/add_reference_narrow_layout.h"

#include "features/study/application/study_card_text.h"
#include "features/study/presentation/screens/add_reference_screen_state.h"
#include "features/study/presentation/screens/add_reference_views.h"
#include "features/study/presentation/widgets/new_note_picker_primary_button.h"
#include "features/study/presentation/widgets/passage_preview_box.h"
#include "features/study/presentation/widgets/reference_topic_suggestions.h"
#include "features/study/presentation/widgets/suggested_cross_references.h"
#include "services/bible/reference_format.h"
#include "services/study/bible_study_store.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/animated_reveal.h"
#include "shared/widgets/bare_layout.h"
#include "shared/widgets/bible_passage_picker_views.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/round_icon_button.h"
#include "shared/widgets/semantic_button.h"
#include "shared/widgets/shell_window.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/animation_controller.h"
#include "utils/curves.h"
#include "utils/ticker.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace std::chrono_literals;

namespace {

constexpr int kNarrowPreviewHeight = 132;
constexpr int kNarrowHeaderHeight = 52;

// The source as a rounded chip: a book icon and its label.
class NarrowSourceChip : public QWidget
{
public:
    // The Maximum policy lets the chip shrink below its size hint but not grow past it, so a short
    // label stays a small pill and a long one is elided in paintEvent().
    NarrowSourceChip(const QString &label, QWidget *parent)
        : QWidget(parent)
        , m_label(label)
    {
        setFixedHeight(32);
        setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    }

    // The sum mirrors paintEvent(): 12 left margin, 16 icon, 6 gap, the text, 12 right margin. A
    // label 100.4 wide gives 146.4, rounded up to 147; rounding down would elide a label that
    // should just fit.
    QSize sizeHint() const override
    {
        return QSize(int(std::ceil(12 + 16 + 6 + QFontMetricsF(fontPx(13, QFont::DemiBold)).horizontalAdvance(m_label) + 12)), 32);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The half-pixel inset keeps a one-pixel outline centred on the edge inside the widget,
        // where it would otherwise be cut off.
        const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        paintOutlinedBox(painter, pill, toQColor(AppColors::surface()), pill.height() / 2);
        MaterialIcons::paint(
            painter, QRectF(12, (height() - 16) / 2.0, 16, 16), QStringLiteral("menu_book"), toQColor(AppColors::primary()), 16);
        const QFont font = fontPx(13, QFont::DemiBold);
        painter.setFont(font);
        painter.setPen(toQColor(AppColors::text()));
        // The text starts at 34 (12 + 16 + 6) and leaves 12 at the right, hence 46 less than the
        // width. Change these numbers together with sizeHint().
        const QRectF text(34, 0, width() - 46, height());
        painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft, QFontMetricsF(font).elidedText(m_label, Qt::ElideRight, text.width()));
    }

private:
    QString m_label;
};

// The details card's header row: a plus circle, the title, "Optional" and the fold icon.
class NarrowDetailsHeader : public PressableBase
{
public:
    // A tap only runs the callback; the header doesn't flip its own icon. The new state has to
    // come back through setOpen(), which keeps the icon and the card from disagreeing.
    NarrowDetailsHeader(std::function<void()> onTap, QWidget *parent)
        : PressableBase(parent)
    {
        setFixedHeight(52);
        markAsSemanticButton(this, QStringLiteral("Add details (topics, note)"));
        setOnTap(std::move(onTap));
    }

    void setOpen(bool open)
    {
        m_open = open;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        MaterialIcons::paint(
            painter, QRectF(14, (height() - 20) / 2.0, 20, 20), QStringLiteral("add_circle_outline"), toQColor(AppColors::primary()), 20);
        const QFont title = fontPx(14, QFont::DemiBold);
        const QString text = QStringLiteral("Add details (topics, note)");
        painter.setFont(title);
        painter.setPen(toQColor(AppColors::text()));
        const double x = 44;
        painter.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignVCenter | Qt::AlignLeft, text);
        const double after = x + QFontMetricsF(title).horizontalAdvance(text) + 8;
        painter.setFont(fontPx(12));
        painter.setPen(toQColor(AppColors::textMuted()));
        // "Optional" follows the measured title. The 44 kept free at the right is the 14 margin,
        // the 22 icon and a gap of 8. With a width of 320 and a title 180 wide, it starts at 232
        // and has 44 left; on a narrower card the width stops at 0 instead of turning negative.
        painter.drawText(
            QRectF(after, 0, std::max(0.0, width() - after - 44), height()), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Optional"));
        MaterialIcons::paint(painter, QRectF(width() - 36, (height() - 22) / 2.0, 22, 22),
            m_open ? QStringLiteral("expand_less") : QStringLiteral("expand_more"), toQColor(AppColors::textMuted()), 22);
    }

private:
    bool m_open = false;
};

QLabel *narrowSectionLabel(const QString &text, QWidget *parent)
{
    return pickerLabel(text, 13, QFont::Bold, AppColors::textSecondary(), parent);
}

// Identifies what the source slot shows: "-" without an id, "id|missing" for an id the store
// doesn't hold, else id, reference and text. The text is part of the key so that a passage whose
// wording changes under the same id gets a new preview.
QString narrowSourceKey(const std::optional<QString> &id, const std::optional<BiblePassage> &passage)
{
    if (!id) {
        return QStringLiteral("-");
    }
    return *id + QLatin1Char('|') + (passage ? formatReference(*passage) + QLatin1Char('|') + passage->text : QStringLiteral("missing"));
}

} // namespace

// --- details section -------------------------------------------------------------------

AddReferenceDetailsSection::AddReferenceDetailsSection(
    QWidget *body, std::function<void()> onToggle, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_header(new NarrowDetailsHeader(std::move(onToggle), this))
    , m_body(body)
    , m_grow(new AnimationController(ticker ? *ticker : TickerProvider::system(), 220ms, this))
{
    setObjectName(QStringLiteral("AddDetailsSection"));
    // The body arrives without a parent and becomes a child here, so it is destroyed with the
    // card.
    m_body->setParent(this);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // Each animation step needs both calls: updateGeometry() makes the surrounding layout ask for
    // the new height, and place() shows or hides the body as the openness leaves or reaches 0.
    connect(m_grow, &AnimationController::valueChanged, this, [this] {
        updateGeometry();
        place();
    });
    place();
}

AddReferenceDetailsSection::~AddReferenceDetailsSection() = default;

void AddReferenceDetailsSection::setOpen(bool open)
{
    // refresh() passes the current state each time, so an unchanged value must not restart the
    // animation.
    if (open == m_open) {
        return;
    }
    // isOpen() changes at once, while openness() follows as the animation runs.
    m_open = open;
    static_cast<NarrowDetailsHeader *>(m_header)->setOpen(open);
    MotionPolicy::animate(*m_grow, open ? 1.0 : 0.0, 220ms, Curves::easeInOut());
}

double AddReferenceDetailsSection::openness() const
{
    return m_grow->value();
}

// Measures the body at the width place() gives it, one pixel less on either side for the card's
// outline. Both must use the same inset, or wrapped text would be measured for one width and laid
// out in another.
int AddReferenceDetailsSection::bodyHeight(int width) const
{
    const int inner = std::max(1, width - 2);
    return m_body->hasHeightForWidth() ? m_body->heightForWidth(inner) : m_body->sizeHint().height();
}

// The header is always counted and the body in proportion: with a body of 200 and an openness of
// 0.25, the card is 52 + 50 = 102 high.
int AddReferenceDetailsSection::heightForWidth(int width) const
{
    return m_header->height() + int(std::round(openness() * bodyHeight(width)));
}

QSize AddReferenceDetailsSection::sizeHint() const
{
    return QSize(320, heightForWidth(std::max(width(), 320)));
}

bool AddReferenceDetailsSection::event(QEvent *event)
{
    // The body's content changed its height (topics added, a suggestion's error shown).
    if (event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        place();
    }
    return QWidget::event(event);
}

void AddReferenceDetailsSection::resizeEvent(QResizeEvent *)
{
    place();
}

void AddReferenceDetailsSection::place()
{
    m_header->setGeometry(0, 0, width(), m_header->height());
    // The body gets its full height even while the card is partly open, and the card's edge clips
    // the rest. Half open with a body of 200, the card is 152 high and shows the body's upper 100;
    // its contents are uncovered, not squeezed.
    m_body->setGeometry(1, m_header->height(), std::max(1, width() - 2), bodyHeight(width()));
    // Hiding a closed body also takes its note field and buttons out of the keyboard's tab order.
    m_body->setVisible(openness() > 0.0);
}

void AddReferenceDetailsSection::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintOutlinedBox(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), toQColor(AppColors::surface()), 12);
}

// --- layout ----------------------------------------------------------------------------

AddReferenceNarrowLayout::AddReferenceNarrowLayout(AddReferenceScreenState &state, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
{
    setObjectName(QStringLiteral("AddReferenceNarrow"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto *bar = new QWidget(this);
    bar->setFixedHeight(kNarrowHeaderHeight);
    auto *barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(4, 4, 4, 4);
    m_close = new RoundIconButton(
        QStringLiteral("close"), QStringLiteral("Close"), 24, AppColors::text(), [this] { m_state.close(); }, bar);
    barRow->addWidget(m_close);
    barRow->addWidget(pickerLabel(QStringLiteral("Add Reference"), 18, QFont::Bold, AppColors::text(), bar), 1);
    // Unlike the button at the end of the column, the check mark keeps its handler without a
    // target; save() then answers with a dialog asking for one.
    m_check = new RoundIconButton(
        QStringLiteral("check"), QStringLiteral("Add Reference"), 24, AppColors::primary(), [this] { m_state.save(); }, bar);
    barRow->addWidget(m_check);
    outer->addWidget(bar);

    QScrollArea *scroll = plainScrollArea(this);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 8, 16, 16 + int(shellContentPadding(this).bottom()));
    column->setSpacing(12);
    // Each slot is a holder with a layout of its own, so its contents can be replaced without
    // disturbing the order of the column. The inner layout is returned, and its parentWidget() is
    // the holder that new blocks take as parent.
    const auto slot = [&] {
        auto *holder = new QWidget(content);
        auto *inside = new QVBoxLayout(holder);
        inside->setContentsMargins(0, 0, 0, 0);
        inside->setSpacing(12);
        column->addWidget(holder);
        return inside;
    };
    m_sourceSlot = slot();
    column->addWidget(narrowSectionLabel(QStringLiteral("Target passage"), content));
    m_targetSlot = slot();
    // Only the label goes in here. updateSource() adds the list once there is a source id and
    // decides when the block shows.
    m_xrefBlock = new QWidget(content);
    auto *xrefColumn = new QVBoxLayout(m_xrefBlock);
    xrefColumn->setContentsMargins(0, 0, 0, 0);
    xrefColumn->setSpacing(8);
    xrefColumn->addWidget(narrowSectionLabel(QStringLiteral("cross-reference"), m_xrefBlock));
    m_xrefBlock->hide();
    column->addWidget(m_xrefBlock);
    m_typeSlot = slot();
    m_detailsSlot = slot();
    m_add = new NewNotePickerPrimaryButton(content, state.deps().ticker);
    m_add->setObjectName(QStringLiteral("AddReferenceButton"));
    column->addWidget(m_add);
    column->addStretch(1);
    setPlainScrollContent(scroll, content);
    outer->addWidget(scroll, 1);
}

AddReferenceNarrowLayout::~AddReferenceNarrowLayout() = default;

// Asks isHidden() instead of isVisible(), so the answer reflects what refresh() decided even while
// the screen itself isn't on display.
bool AddReferenceNarrowLayout::suggestionsShown() const
{
    return m_suggestions && !m_xrefBlock->isHidden();
}

bool AddReferenceNarrowLayout::hintShown() const
{
    return m_hint && !m_hint->isHidden();
}

QList<AnimatedReveal *> AddReferenceNarrowLayout::reveals() const
{
    QList<AnimatedReveal *> shown;
    // The entries are guarded pointers, so a reveal that has been destroyed reads as null and is
    // skipped.
    for (const QPointer<AnimatedReveal> &reveal : m_reveals) {
        if (reveal) {
            shown.append(reveal);
        }
    }
    return shown;
}

void AddReferenceNarrowLayout::clearSlot(QVBoxLayout *slot)
{
    clearLayoutLater(slot);
}

void AddReferenceNarrowLayout::refresh()
{
    updateSource();
    updateTarget();
    // The test is for a stored passage, not just an id: a target id the store doesn't know leaves
    // the button without a handler.
    const bool hasTarget = m_state.targetPassage().has_value();
    m_add->set(QStringLiteral("Add Reference"), hasTarget, false, hasTarget ? std::function<void()>([this] { m_state.save(); }) : nullptr);
}

void AddReferenceNarrowLayout::updateSource()
{
    const std::optional<BiblePassage> source = m_state.sourcePassage();
    const QString key = narrowSourceKey(m_state.sourceId(), source);
    // refresh() also runs for store changes that have nothing to do with the source. Comparing
    // keys leaves the chip and the preview alone in those cases.
    if (key != m_sourceKey) {
        m_sourceKey = key;
        clearSlot(m_sourceSlot);
        m_sourceChip.clear();
        m_sourcePreview = nullptr;
        if (source) {
            QWidget *holder = m_sourceSlot->parentWidget();
            auto *row = new QWidget(holder);
            auto *line = new QHBoxLayout(row);
            line->setContentsMargins(0, 0, 0, 0);
            line->setSpacing(8);
            line->addWidget(narrowSectionLabel(QStringLiteral("From:"), row));
            m_sourceChip = formatReference(*source);
            line->addWidget(new NarrowSourceChip(m_sourceChip, row));
            line->addStretch(1);
            m_sourceSlot->addWidget(row);
            m_sourcePreview = new PassagePreviewBox(*source, kNarrowPreviewHeight, holder);
            m_sourceSlot->addWidget(m_sourcePreview);
        }
    }
    // The suggestions follow the source, and stand only while no target is chosen.
    if (m_state.sourceId()) {
        // The list is made once and kept; later refreshes only hand it the current ids. It needs
        // just the source id, so it can stand even while the passage itself isn't stored.
        if (!m_suggestions) {
            m_suggestions = m_state.makeSourceSuggestions(m_xrefBlock);
            m_xrefBlock->layout()->addWidget(m_suggestions);
        }
        m_suggestions->setPassageId(*m_state.sourceId());
        m_suggestions->setSelectedTargetId(m_state.targetId());
    }
    m_xrefBlock->setVisible(m_state.sourceId() && !m_state.targetPassage());
}

void AddReferenceNarrowLayout::updateTarget()
{
    const std::optional<BiblePassage> target = m_state.targetPassage();
    // An id whose passage is not stored counts as no target. If the passage leaves the store the
    // blocks go, and if it turns up later they are built.
    const std::optional<QString> targetId = target ? m_state.targetId() : std::nullopt;
    // On the first refresh without a target both ids are empty and so equal; m_targetBuilt is what
    // gets the "Pick a passage" button built then. Afterwards only a different id rebuilds, since
    // rebuilding for each change would replay the reveals and take the cursor out of the note.
    if (!m_targetBuilt || targetId != m_builtTarget) {
        m_targetBuilt = true;
        m_builtTarget = targetId;
        buildTargetBlocks();
    }
    if (!target) {
        return;
    }
    // Null when the blocks were built without a source. The views used below need no such test,
    // because buildTargetBlocks() makes them whenever there is a target.
    if (m_suggest) {
        m_suggest->setBusy(m_state.isSuggesting());
    }
    m_typeButton->setLabel(referenceTypeLabel(m_state.type()));
    m_typeButton->setDot(referenceTypeDisplayColor(m_state.type()));
    const std::optional<TypeHint> hint = m_state.shownHint();
    m_hint->setVisible(hint.has_value());
    if (hint) {
        m_hint->setHint(*hint);
    }
    m_details->setOpen(m_state.detailsOpen());
    // Read from the store at each refresh, so the box shows the topics as they stand now.
    m_topics->setTopics(m_state.store().getTopicsForPassage(*targetId));
}

void AddReferenceNarrowLayout::buildTargetBlocks()
{
    clearSlot(m_targetSlot);
    clearSlot(m_typeSlot);
    clearSlot(m_detailsSlot);
    // The pointers are cleared right away so that the accessors can't return views of the previous
    // target. m_picker is left out because both branches below assign it.
    m_reveals.clear();
    m_banner = nullptr;
    m_targetPreview = nullptr;
    m_suggest = nullptr;
    m_typeButton = nullptr;
    m_hint = nullptr;
    m_details = nullptr;
    m_topics = nullptr;
    m_topicSuggestions = nullptr;
    m_note = nullptr;
    const std::optional<BiblePassage> target = m_state.targetPassage();
    QWidget *targetHolder = m_targetSlot->parentWidget();
    const auto pickPassage = [this] { m_state.pickTargetPassage(); };
    // Without a target the type and details slots stay empty, and the picker appears without a
    // reveal.
    if (!target) {
        m_picker = new AddReferenceRowButton(
            QStringLiteral("menu_book"), QStringLiteral("Pick a passage"), QStringLiteral("chevron_right"), pickPassage, targetHolder);
        m_targetSlot->addWidget(m_picker);
        return;
    }
    // The delays rise by 70 ms from block to block: 0, 70, 140, 210 and 280. The append order is
    // the top-to-bottom order that reveals() promises.
    const auto reveal = [this](QWidget *child, int delayMs, QWidget *parent) {
        auto *shown
            = new AnimatedReveal(child, std::chrono::milliseconds(delayMs), 340ms, parent, m_state.deps().ticker, m_state.deps().scheduler);
        m_reveals.append(shown);
        return shown;
    };
    const QString label = formatReference(*target);
    m_banner = new SelectedPassageBanner(label, [this] { m_state.clearTarget(); });
    m_targetSlot->addWidget(reveal(m_banner, 0, targetHolder));
    m_targetPreview = new PassagePreviewBox(*target, kNarrowPreviewHeight);
    m_targetSlot->addWidget(reveal(m_targetPreview, 70, targetHolder));
    m_picker = new AddReferenceRowButton(
        QStringLiteral("menu_book"), QStringLiteral("Change passage"), QStringLiteral("chevron_right"), pickPassage);
    m_targetSlot->addWidget(reveal(m_picker, 140, targetHolder));

    auto *typeBlock = new QWidget;
    auto *typeColumn = new QVBoxLayout(typeBlock);
    typeColumn->setContentsMargins(0, 0, 0, 0);
    typeColumn->setSpacing(8);
    auto *typeRow = new QHBoxLayout;
    typeRow->addWidget(narrowSectionLabel(QStringLiteral("Reference type"), typeBlock));
    typeRow->addStretch(1);
    // A type is suggested by comparing two passages, so there is no button without a source.
    if (m_state.sourceId()) {
        m_suggest = new SuggestReferenceTypeButton([this] { m_state.suggestReferenceType(); }, typeBlock, m_state.deps().ticker);
        typeRow->addWidget(m_suggest);
    }
    typeColumn->addLayout(typeRow);
    m_typeButton = new AddReferenceRowButton(
        QString(), referenceTypeLabel(m_state.type()), QStringLiteral("expand_more"), [this] { m_state.openTypePicker(); }, typeBlock);
    m_typeButton->setObjectName(QStringLiteral("ReferenceTypeButton"));
    typeColumn->addWidget(m_typeButton);
    m_hint = new ReferenceTypeHintBox(typeBlock);
    m_hint->hide();
    typeColumn->addWidget(m_hint);
    m_typeSlot->addWidget(reveal(typeBlock, 210, m_typeSlot->parentWidget()));

    auto *body = new QWidget;
    auto *bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(12, 0, 12, 14);
    bodyColumn->setSpacing(12);
    m_topics = new TargetTopicsBox([this] { m_state.openTargetTopics(); }, body);
    bodyColumn->addWidget(m_topics);
    m_topicSuggestions = m_state.makeTargetTopicSuggestions(*target, body);
    bodyColumn->addWidget(m_topicSuggestions);
    bodyColumn->addWidget(narrowSectionLabel(QStringLiteral("Note (Optional)"), body));
    // The field starts with the note held by the state, so text already typed survives a change of
    // target.
    m_note = m_state.makeNoteEdit(3, body);
    bodyColumn->addWidget(m_note);
    m_details = new AddReferenceDetailsSection(
        body, [this] { m_state.toggleDetails(); }, nullptr, m_state.deps().ticker);
    // A new section starts closed; this opens it again if the details were open for the previous
    // target.
    m_details->setOpen(m_state.detailsOpen());
    m_detailsSlot->addWidget(reveal(m_details, 280, m_detailsSlot->parentWidget()));
}
