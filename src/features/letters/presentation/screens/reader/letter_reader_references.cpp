/*
 * Shows a letter's scripture references and topics as two groups of chips on one card, each group
 * cut to a limit with a toggle for the rest. The constructor removes duplicate references,
 * resolves the topics and builds only the groups that have entries. After that each toggle flips
 * its group's flag and queues a rebuild, which makes a new row but carries over the chips already
 * on show, so only added chips fade in. A tap on a scripture chip opens a preview in the
 * translation current at that moment.
 */
#include "features/letters/presentation/screens/reader/letter_reader_references.h"

#include "features/letters/domain/letter_annotations_plan.h"
#include "features/letters/domain/letter_scripture_text.h"
#include "features/letters/domain/letter_topics.h"
#include "features/letters/presentation/screens/reader/letter_scripture_preview_sheet.h"
#include "services/bible/translation_store.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/animated_height_box.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/stained_glass_band.h"
#include "shared/widgets/wrap_row.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/animation_controller.h"
#include "utils/async.h"
#include "utils/ticker.h"

#include <QFontMetricsF>
#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr double kReferencesChipSpacing = 6.0;

LetterChipPill::Style scriptureChipStyle()
{
    LetterChipPill::Style style;
    style.fontPx = 11.5;
    style.weight = 600;
    style.lineHeight = 1.1;
    style.textColor = AppColors::text();
    style.fill = AppColors::background();
    style.border = AppColors::border();
    style.radius = 6.0;
    style.padX = 9.0;
    style.padY = 5.0;
    return style;
}

// The chips of a group in their wrap, the toggle after them.
WrapRow *referencesChipRun()
{
    auto *row = new WrapRow(kReferencesChipSpacing, kReferencesChipSpacing);
    row->setLineAlignment(Qt::AlignVCenter);
    return row;
}

// The fades of the run now in the box, by key, taken out of it.
QHash<QString, _AnimatedChipFade *> takeShownChips(AnimatedHeightBox *box)
{
    QHash<QString, _AnimatedChipFade *> shown;
    // A box without a row, as on the first build, gives an empty result. The toggle is no fade, so
    // the cast skips it. Only pointers are collected here; the chips stay in their row for now.
    if (auto *row = box ? qobject_cast<WrapRow *>(box->child()) : nullptr) {
        for (QWidget *item : row->items()) {
            if (auto *fade = qobject_cast<_AnimatedChipFade *>(item)) {
                shown.insert(fade->key(), fade);
            }
        }
    }
    return shown;
}

// Returns the chips in row order without the toggle; a null box, as for a group without entries,
// gives an empty list.
QList<_AnimatedChipFade *> chipsIn(AnimatedHeightBox *box)
{
    QList<_AnimatedChipFade *> chips;
    if (auto *row = box ? qobject_cast<WrapRow *>(box->child()) : nullptr) {
        for (QWidget *item : row->items()) {
            if (auto *fade = qobject_cast<_AnimatedChipFade *>(item)) {
                chips.append(fade);
            }
        }
    }
    return chips;
}

} // namespace

_ScriptureChip::_ScriptureChip(const LetterScriptureRef &ref, QWidget *parent)
    : LetterChipPill(formatScriptureRef(ref), scriptureChipStyle(), parent)
{ }

// The style lambda may capture topic by reference because it is called on the spot, before the
// constructor's argument goes away.
_TopicChip::_TopicChip(const Topic &topic, QWidget *parent)
    : LetterChipPill(
        topic.name,
        [&topic] {
            const Color colour = letterTopicColor(topic.color);
            LetterChipPill::Style style;
            style.fontPx = 11.0;
            style.weight = 700;
            style.textColor = AppColors::text();
            style.fill = colour.withOpacity(0.15);
            style.border = colour.withOpacity(0.55);
            style.padX = 10.0;
            style.padY = 5.0;
            return style;
        }(),
        parent)
{ }

// The label depends on the state: with 7 chips hidden it reads "+7", and once expanded it reads
// "Show less" whatever the count.
_OverflowToggleChip::_OverflowToggleChip(bool expanded, int hiddenCount, std::function<void()> onTap, QWidget *parent)
    : LetterChipPill(
        expanded ? QStringLiteral("Show less") : QStringLiteral("+") + QString::number(hiddenCount),
        [expanded] {
            LetterChipPill::Style style = scriptureChipStyle();
            style.weight = 700;
            style.textColor = AppColors::textSecondary();
            style.trailingIcon = expanded ? QStringLiteral("expand_less") : QStringLiteral("expand_more");
            style.iconPx = 14.0;
            style.iconGap = 3.0;
            return style;
        }(),
        parent)
{
    setOnTap(std::move(onTap));
}

_SectionLabel::_SectionLabel(QString icon, QString label, int count, QWidget *parent)
    : QWidget(parent)
    , m_icon(std::move(icon))
    , m_label(std::move(label))
    , m_count(count)
{
    setAccessibleName(m_label + QStringLiteral(" · ") + QString::number(m_count));
}

// Uses the same fonts, letter spacing and gaps as paintEvent(), so a change in one has to be made
// in the other, or the count would be cut off or leave a hole.
QSize _SectionLabel::sizeHint() const
{
    QFont label = fontPx(12, QFont::Bold);
    label.setLetterSpacing(QFont::AbsoluteSpacing, 0.3);
    const QFontMetricsF labelMetrics(label);
    const QFontMetricsF countMetrics(fontPx(11, QFont::DemiBold));
    const double width = 14 + 6 + labelMetrics.horizontalAdvance(m_label) + 6
        + countMetrics.horizontalAdvance(QStringLiteral("· ") + QString::number(m_count));
    // Rounding up and adding one pixel leaves room for the extra pixel that paintEvent() gives the
    // label.
    return QSize(int(std::ceil(width)) + 1, int(std::ceil(std::max(14.0, labelMetrics.height()))));
}

void _SectionLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    MaterialIcons::paint(painter, QRectF(0, (height() - 14) / 2.0, 14, 14), m_icon, toQColor(AppColors::textMuted()), 14);
    QFont label = fontPx(12, QFont::Bold);
    label.setLetterSpacing(QFont::AbsoluteSpacing, 0.3);
    painter.setFont(label);
    painter.setPen(toQColor(AppColors::text()));
    const double labelWidth = QFontMetricsF(label).horizontalAdvance(m_label);
    // The text starts at 20, which is the icon's 14 plus a gap of 6.
    painter.drawText(QRectF(20, 0, labelWidth + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, m_label);
    painter.setFont(fontPx(11, QFont::DemiBold));
    painter.setPen(toQColor(AppColors::textMuted()));
    // The width only has to be large enough: the text is left-aligned, so it makes no difference
    // that the rectangle runs past the widget.
    painter.drawText(QRectF(20 + labelWidth + 6, 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter,
        QStringLiteral("· ") + QString::number(m_count));
}

// Takes over the child and fades it in once, starting at construction. The key lets a rebuild find
// this chip again and keep it.
_AnimatedChipFade::_AnimatedChipFade(
    QString key, QWidget *child, std::chrono::milliseconds duration, TickerProvider *ticker, QWidget *parent)
    : QWidget(parent)
    , m_key(std::move(key))
    , m_child(child)
{
    m_child->setParent(this);
    // The name is copied from the chip, so the wrapper can be identified by the same text.
    setAccessibleName(m_child->accessibleName());
    TickerProvider &frames = ticker ? *ticker : TickerProvider::system();
    m_controller = new AnimationController(frames, std::chrono::milliseconds(MotionPolicy::duration(int(duration.count()))), this);
    auto *effect = new QGraphicsOpacityEffect(this);
    // The opacity is zero before the animation starts, so the chip doesn't flash up at full
    // strength.
    effect->setOpacity(0.0);
    setGraphicsEffect(effect);
    // Removing the effect also deletes it. The handler therefore asks for the current effect on
    // each change instead of holding the pointer from above, which would dangle after the fade.
    connect(m_controller, &AnimationController::valueChanged, this, [this](double value) {
        if (value >= 1.0) {
            // Fully shown: the chip paints on its own again.
            setGraphicsEffect(nullptr);
        } else if (auto *shown = qobject_cast<QGraphicsOpacityEffect *>(graphicsEffect())) {
            shown->setOpacity(value);
        }
    });
    // Without animations the end value is set directly. The handler is connected before this
    // point, so that value can reach it and remove the effect.
    if (!MotionPolicy::animationsEnabled()) {
        m_controller->setValue(1.0);
    } else {
        m_controller->forward();
    }
}

_AnimatedChipFade::~_AnimatedChipFade() = default;

double _AnimatedChipFade::opacity() const
{
    return m_controller->value();
}

QSize _AnimatedChipFade::sizeHint() const
{
    return m_child->sizeHint();
}

// The chip fills the wrapper, whose size hint is the chip's own.
void _AnimatedChipFade::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_child->setGeometry(rect());
}

// Duplicate references are dropped before anything is counted, so the label's number and the chip
// limit both work on distinct references.
LetterReaderReferences::LetterReaderReferences(
    QList<LetterScriptureRef> refs, QStringList topicIds, LetterAnnotationStores stores, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_refs(_dedupeRefs(refs))
    , m_topics(resolveLetterTopics(topicIds))
    , m_stores(std::move(stores))
    , m_ticker(ticker)
{
    setObjectName(QStringLiteral("letter-reader-references"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(14, 12, 14, 14);
    column->setSpacing(0);
    // With neither references nor topics the card hides itself and builds no groups;
    // heightForWidth() and sizeHint() then report zero.
    if (isEmptyCard()) {
        setVisible(false);
        return;
    }
    const auto heightBox = [this] { return new AnimatedHeightBox(nullptr, kChipAnimation, Curves::easeInOut(), this, m_ticker); };
    if (!m_refs.isEmpty()) {
        // The count is that of all references, not of the chips shown before expanding.
        m_refsLabel = new _SectionLabel(QStringLiteral("menu_book"), QStringLiteral("Scripture references"), int(m_refs.size()), this);
        column->addWidget(m_refsLabel, 0, Qt::AlignLeft);
        column->addSpacing(8);
        m_refsBox = heightBox();
        column->addWidget(m_refsBox);
        rebuildRefs();
    }
    // The gap is needed only between two groups; a single group would otherwise get stray space.
    if (!m_refs.isEmpty() && !m_topics.isEmpty()) {
        m_groupGap = new QWidget(this);
        m_groupGap->setFixedHeight(14);
        column->addWidget(m_groupGap);
    }
    if (!m_topics.isEmpty()) {
        m_topicsLabel = new _SectionLabel(QStringLiteral("sell"), QStringLiteral("Topics"), int(m_topics.size()), this);
        column->addWidget(m_topicsLabel, 0, Qt::AlignLeft);
        column->addSpacing(8);
        m_topicsBox = heightBox();
        column->addWidget(m_topicsBox);
        rebuildTopics();
    }
}

// Builds a new row from the current flag. Chips found in the old row are moved over with their
// fade as it stands, and only keys not yet on show get a new chip. The old row must be read before
// setChild() replaces it.
void LetterReaderReferences::rebuildRefs()
{
    const LetterChipGroupPlan plan = letterChipGroupPlan(int(m_refs.size()), LetterChipGroupPlan::kScriptureLimit, m_showAllRefs);
    QHash<QString, _AnimatedChipFade *> shown = takeShownChips(m_refsBox);
    WrapRow *row = referencesChipRun();
    for (int i = 0; i < plan.shown; ++i) {
        const LetterScriptureRef ref = m_refs[i];
        const QString key = letterScriptureChipKey(ref);
        // take() also removes the entry, so one widget can't be added twice. Whatever remains in
        // the hash is no longer shown and doesn't enter the new row.
        _AnimatedChipFade *fade = shown.take(key);
        if (!fade) {
            auto *chip = new _ScriptureChip(ref);
            // The reference is captured by value, because the loop's own copy ends with this pass.
            chip->setOnTap([this, ref] { openPreview(ref); });
            fade = new _AnimatedChipFade(key, chip, kChipAnimation, m_ticker);
        }
        row->add(fade);
    }
    // The old toggle belongs to the row being replaced, so the pointer is cleared even when no new
    // toggle follows.
    m_refsToggle = nullptr;
    if (plan.toggle) {
        m_refsToggle = new _OverflowToggleChip(m_showAllRefs, plan.hidden, [this] {
            m_showAllRefs = !m_showAllRefs;
            // The tap's own chip is replaced: the rebuild waits for the tap to end.
            QMetaObject::invokeMethod(
                this, [this] { rebuildRefs(); }, Qt::QueuedConnection);
        });
        row->add(m_refsToggle);
    }
    // The box gets the row only when it is complete, so it can measure the final content in one
    // go.
    m_refsBox->setChild(row);
    // The number of chip lines may have changed, so the surrounding layout is told to ask for the
    // size again.
    updateGeometry();
}

// Works like rebuildRefs(), with its own limit and flag. Topic chips get no tap handler.
void LetterReaderReferences::rebuildTopics()
{
    const LetterChipGroupPlan plan = letterChipGroupPlan(int(m_topics.size()), LetterChipGroupPlan::kTopicLimit, m_showAllTopics);
    QHash<QString, _AnimatedChipFade *> shown = takeShownChips(m_topicsBox);
    WrapRow *row = referencesChipRun();
    for (int i = 0; i < plan.shown; ++i) {
        // Chips are matched by the topic's id, not its displayed name.
        const QString key = letterTopicChipKey(m_topics[i].id);
        _AnimatedChipFade *fade = shown.take(key);
        if (!fade) {
            fade = new _AnimatedChipFade(key, new _TopicChip(m_topics[i]), kChipAnimation, m_ticker);
        }
        row->add(fade);
    }
    m_topicsToggle = nullptr;
    if (plan.toggle) {
        m_topicsToggle = new _OverflowToggleChip(m_showAllTopics, plan.hidden, [this] {
            // The flag flips at once and the rebuild reads it later. Two quick taps queue two
            // rebuilds that both see the final state. With `this` as the context, a rebuild still
            // queued when the card is destroyed is dropped.
            m_showAllTopics = !m_showAllTopics;
            QMetaObject::invokeMethod(
                this, [this] { rebuildTopics(); }, Qt::QueuedConnection);
        });
        row->add(m_topicsToggle);
    }
    m_topicsBox->setChild(row);
    updateGeometry();
}

// Holds only the chips in the current row, so a collapsed group returns fewer than its label
// counts.
QList<_AnimatedChipFade *> LetterReaderReferences::scriptureChips() const
{
    return chipsIn(m_refsBox);
}

QList<_AnimatedChipFade *> LetterReaderReferences::topicChips() const
{
    return chipsIn(m_topicsBox);
}

void LetterReaderReferences::openPreview(const LetterScriptureRef &ref)
{
    // The stores are resolved on each tap, not kept from construction. The resolved set needs a
    // translations store, which is read straight away.
    const LetterAnnotationStores stores = m_stores.resolved();
    // The translation is the reader's current main one at the time of the tap.
    fireAndForget(showLetterScripturePreviewSheet(this, ref, stores.translations->translationId(), stores.text),
        QStringLiteral("[LetterReaderReferences]"));
}

int LetterReaderReferences::heightForWidth(int width) const
{
    if (isEmptyCard()) {
        return 0;
    }
    // The chips wrap, so the height depends on the width; the layout's answer includes the card's
    // margins.
    return layout()->totalHeightForWidth(width);
}

QSize LetterReaderReferences::sizeHint() const
{
    // An empty card asks for no room, where the layout's margins alone would still give it a size.
    if (isEmptyCard()) {
        return QSize(0, 0);
    }
    return QWidget::sizeHint();
}

void LetterReaderReferences::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The half-pixel inset keeps the card's edge off the widget's bounds, so a thin border isn't
    // cut there.
    paintCardDecoration(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), stainedGlassPanelDecoration(AppColors::surfaceLight(), 12));
}
