/*
 * Shows the Scripture references and topics attached to one place in a letter as a wrapping row of
 * chips, and provides the switch for the preference that shows links and tags. The chips are drawn
 * from the stores: a tap starts a sheet or a flow, and the row is redrawn when a store signals a
 * change and rebuild finds a different result. Such a redraw emits contentChanged, on which
 * LetterAnchorLinksRow asks for a new layout. LetterAnnotationsToggle is not tied to the rows
 * directly; it reads and writes the reading preferences.
 */
#include "features/letters/presentation/screens/reader/letter_anchor_links.h"

#include "data/default_topics.h"
#include "features/letters/domain/letter_annotations_plan.h"
#include "features/letters/domain/letter_scripture_text.h"
#include "features/letters/domain/letter_topics.h"
#include "features/letters/presentation/screens/reader/letter_scripture_link_flow.h"
#include "features/letters/presentation/screens/reader/letter_scripture_preview_sheet.h"
#include "features/letters/presentation/screens/reader/letter_section_topic_sheet.h"
#include "features/study/application/personal_letter_refs_store.h"
#include "features/study/application/personal_letter_topics_store.h"
#include "services/bible/translation_store.h"
#include "services/study/bible_study_store.h"
#include "shared/state/app_colors.h"
#include "shared/state/reading_preferences_store.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/settings_switch_row.h"
#include "shared/widgets/wrap_row.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace {

LetterChipPill::Style anchorChipStyle()
{
    LetterChipPill::Style style;
    style.fontPx = 11.0;
    style.weight = 600;
    style.textColor = AppColors::text();
    style.fill = AppColors::background();
    style.border = AppColors::border();
    style.padX = 10.0;
    style.padY = 5.0;
    return style;
}

LetterChipPill *anchorAddChip(const QString &label, const QString &icon, Color colour)
{
    LetterChipPill::Style style;
    style.fontPx = 11.0;
    style.weight = 700;
    style.textColor = colour;
    style.border = colour.withOpacity(0.60);
    style.leadingIcon = icon;
    style.iconPx = 13.0;
    style.iconGap = 4.0;
    style.padX = 9.0;
    style.padY = 5.0;
    return new LetterChipPill(label, style);
}

} // namespace

LetterAnchorLinks::LetterAnchorLinks(QString letterId, QString anchorId, QString anchorLabel, QList<LetterScriptureRef> editorialRefs,
    LetterAnnotationStores stores, QWidget *parent)
    : QWidget(parent)
    , m_letterId(std::move(letterId))
    , m_anchorId(std::move(anchorId))
    , m_anchorLabel(std::move(anchorLabel))
    , m_editorialRefs(std::move(editorialRefs))
    , m_stores(stores.resolved())
{
    setObjectName(QStringLiteral("letter-anchor-links"));
    // All three stores feed the chips: links gives the personal references, tags the topic ids,
    // study some of the topics those ids are looked up in. The direct rebuild at the end makes
    // m_row, which chips() and the size methods use without a null check.
    connect(m_stores.links, &PersonalLetterRefsStore::changed, this, &LetterAnchorLinks::rebuild);
    connect(m_stores.tags, &PersonalLetterTopicsStore::changed, this, &LetterAnchorLinks::rebuild);
    connect(m_stores.study, &BibleStudyStore::changed, this, &LetterAnchorLinks::rebuild);
    rebuild();
}

void LetterAnchorLinks::rebuild()
{
    const QList<LetterScriptureRef> refs = letterAnchorRefs(m_editorialRefs, m_stores.links->forLetter(m_letterId), m_anchorId);
    const QStringList tagged = m_stores.tags->topicIdsForAnchor(m_letterId, m_anchorId);
    QList<Topic> topics;
    if (!tagged.isEmpty()) {
        topics = letterAnchorTopics(tagged, letterAnchorTopicIndex(defaultTopics(), m_stores.study->currentSnapshot().topics));
    }
    // What the chips would show; a store change elsewhere in the letter leaves the row as it is.
    QStringList shown;
    for (const LetterScriptureRef &ref : refs) {
        shown << formatScriptureRef(ref);
    }
    // Name and colour are part of the comparison, so renaming or recolouring a topic redraws its
    // chip although the id stays the same.
    for (const Topic &topic : topics) {
        shown << topic.id + QLatin1Char('|') + topic.name + QLatin1Char('|') + topic.color;
    }
    // m_row is tested as well because an anchor with no references or topics gives an empty list,
    // equal to the initial m_shown. Without the test the first call would return here and the Link
    // and Tag chips would never be made.
    if (m_row && shown == m_shown) {
        return;
    }
    m_shown = shown;
    m_topics = topics;
    ++m_rebuilds;
    // Hidden at once because deleteLater leaves the old row alive until the event loop runs, in
    // the same place as the new one.
    if (m_row) {
        // A tap inside the old chips may be what changed the store.
        m_row->hide();
        m_row->deleteLater();
    }
    m_row = new WrapRow(6, 6, this);
    m_row->setLineAlignment(Qt::AlignVCenter);

    QPointer<LetterAnchorLinks> self(this);
    // Shared by the topic chips and the Tag chip: tapping an existing topic opens the same tagging
    // flow.
    const auto tag = [self] {
        if (self) {
            fireAndForget(tagLetterSectionTopic(self, self->m_stores, self->m_anchorId, self->m_anchorLabel, self->m_letterId),
                QStringLiteral("[LetterAnchorLinks] tag"));
        }
    };
    for (const LetterScriptureRef &ref : refs) {
        auto *chip = new LetterChipPill(formatScriptureRef(ref), anchorChipStyle());
        chip->setOnTap([self, ref] {
            if (self) {
                // The translation is the reader's current main one at the time of the tap.
                fireAndForget(showLetterScripturePreviewSheet(self, ref, self->m_stores.translations->translationId(), self->m_stores.text),
                    QStringLiteral("[LetterAnchorLinks] preview"));
            }
        });
        m_row->add(chip);
    }
    LetterChipPill *link = anchorAddChip(QStringLiteral("Link"), QStringLiteral("add_link"), AppColors::primary());
    link->setOnTap([self] {
        if (self) {
            fireAndForget(addLetterScriptureLink(self, self->m_stores, self->m_anchorId, self->m_anchorLabel, self->m_letterId),
                QStringLiteral("[LetterAnchorLinks] link"));
        }
    });
    m_row->add(link);
    for (const Topic &topic : m_topics) {
        LetterChipPill::Style style = anchorChipStyle();
        style.border = letterTopicColor(topic.color).withOpacity(0.55);
        auto *chip = new LetterChipPill(topic.name, style);
        chip->setOnTap(tag);
        m_row->add(chip);
    }
    LetterChipPill *tagChip = anchorAddChip(QStringLiteral("Tag"), QStringLiteral("sell"), AppColors::secondary());
    tagChip->setOnTap(tag);
    m_row->add(tagChip);
    // The widget may already have its final size, in which case no resize event comes to place the
    // new row, and a child added to a visible parent stays hidden until shown. updateGeometry then
    // tells an enclosing layout, contentChanged the reader's row; during the constructor nobody
    // can be connected to the signal yet.
    m_row->setGeometry(rect());
    m_row->show();
    updateGeometry();
    Q_EMIT contentChanged();
}

QList<LetterChipPill *> LetterAnchorLinks::chips() const
{
    QList<LetterChipPill *> chips;
    for (QWidget *item : m_row->items()) {
        if (auto *chip = qobject_cast<LetterChipPill *>(item)) {
            chips.append(chip);
        }
    }
    return chips;
}

QStringList LetterAnchorLinks::chipLabels() const
{
    QStringList labels;
    for (LetterChipPill *chip : chips()) {
        labels.append(chip->text());
    }
    return labels;
}

int LetterAnchorLinks::heightForWidth(int width) const
{
    return m_row->heightForWidth(width);
}

QSize LetterAnchorLinks::sizeHint() const
{
    return m_row->sizeHint();
}

// m_row sits in no layout, so it is sized by hand here and in rebuild.
void LetterAnchorLinks::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_row->setGeometry(rect());
}

LetterAnchorLinksRow::LetterAnchorLinksRow(LetterAnchorLinks *links, double padLeft, double padRight)
    : m_frame(new QWidget)
    , m_links(links)
    , m_padLeft(padLeft)
    , m_padRight(padRight)
{
    auto *row = new QHBoxLayout(m_frame);
    row->setContentsMargins(int(padLeft), 0, int(padRight), 0);
    links->setParent(m_frame);
    row->addWidget(links);
    // New chips can wrap onto another number of lines, and the height last returned by layout then
    // no longer fits.
    QObject::connect(links, &LetterAnchorLinks::contentChanged, m_frame, [this] { requestRelayout(); });
}

LetterAnchorLinksRow::~LetterAnchorLinksRow()
{
    if (m_frame) {
        m_frame->hide();
        m_frame->deleteLater();
    }
}

// A width of 360 with 20 px on both sides leaves 320 for the chips; if they need 60 px there, the
// row is 68 high. The floor of 1 keeps a very narrow list from asking for the height at a zero or
// negative width.
double LetterAnchorLinksRow::layout(double width)
{
    const int inner = std::max(1, int(width - m_padLeft - m_padRight));
    // 8 px under the chips, before the text they belong to.
    return (m_links ? m_links->heightForWidth(inner) : 0) + 8.0;
}

LetterAnnotationsToggle::LetterAnnotationsToggle(LetterAnnotationStores stores, QWidget *parent)
    : QWidget(parent)
    , m_stores(stores.resolved())
{
    setObjectName(QStringLiteral("letter-annotations-toggle"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(14, 10, 12, 10);
    row->setSpacing(0);
    auto *icon = new QLabel(this);
    {
        // Drawn at device resolution to stay sharp: at a ratio of 2 the pixmap has 32 by 32
        // pixels, while the painter still works in 16 by 16 units.
        const qreal ratio = devicePixelRatioF();
        QPixmap pixmap(int(16 * ratio), int(16 * ratio));
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        MaterialIcons::paint(painter, QRectF(0, 0, 16, 16), QStringLiteral("link"), toQColor(AppColors::textMuted()), 16);
        painter.end();
        icon->setPixmap(pixmap);
    }
    row->addWidget(icon);
    row->addSpacing(8);
    auto *label = new QLabel(QStringLiteral("Show links & tags"), this);
    label->setTextFormat(Qt::PlainText);
    label->setFont(fontPx(13, QFont::DemiBold));
    setTextColor(label, AppColors::text());
    row->addWidget(label, 1);
    ReadingPreferencesStore *reading = m_stores.reading;
    m_switch = new SettingsSwitch(
        reading->showLetterLinks(), [reading](bool on) { reading->setShowLetterLinks(on); }, this);
    row->addWidget(m_switch);
    // The way back from the store: a change made to the preference elsewhere moves this switch
    // too.
    connect(reading, &ReadingPreferencesStore::changed, m_switch, [this, reading] { m_switch->setValue(reading->showLetterLinks()); });
}

void LetterAnnotationsToggle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Half a pixel in on each side, so that a 1 px stroke centred on the box's edge stays within
    // the widget.
    paintOutlinedBox(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), toQColor(AppColors::surfaceLight()), 10);
}
