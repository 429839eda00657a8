/*
 * Builds the card about the selected topic, along with the relation box and verse chips it can
 * contain. Data comes in through one Inputs value, and rebuild() turns it into a fresh body
 * widget, looking topics up by id in the shared cloud. Control goes back out through the callbacks
 * in Inputs, which the chips and the open button call when clicked, so the card itself neither
 * navigates nor moves the cloud. The accessors search the current body or return pointers that
 * rebuild() resets, so what they return should not be kept across setInputs().
 */
#include "features/topics/presentation/widgets/topics_cloud_card.h"

#include "features/topic_orbit/domain/orbit_node_color.h"
#include "features/topics/application/topic_cloud_texts.h"
#include "features/topics/domain/topics_map_texts.h"
#include "features/topics/presentation/widgets/topics_map_panel.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/semantic_button.h"
#include "shared/widgets/wrap_row.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr double kCardRadius = 16;
constexpr int kCardPad = 16;
constexpr double kRelationRadius = 12;
// The relation's summary and chips start under its name, past the arrow.
constexpr int kRelationIndent = 26;

// One source for the topic tint, so the dot, the eyebrow text, the relation's arrow and its box
// stay in the same colour.
Color cardTopicColor()
{
    return orbitKindColor(OrbitNodeKind::topic);
}

// Word wrap makes the label's height depend on its width, so long names and sentences grow
// downwards instead of widening the card. Without text interaction the label offers no selection
// or links.
QLabel *cardLabel(const QString &text, QFont font, Color color, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(font);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    setTextColor(label, color);
    return label;
}

// The spacing is absolute, so 1 px is added after each letter whatever the font size.
QFont eyebrowFont(double px)
{
    QFont font = fontPx(px, QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.0);
    return font;
}

// The small topic-coloured dot before the card's eyebrow.
class TopicDot : public QWidget
{
public:
    explicit TopicDot(QWidget *parent)
        : QWidget(parent)
    {
        setFixedSize(8, 8);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        paintFilledEllipse(painter, QRectF(rect()), toQColor(cardTopicColor()));
    }
};

// "Open topic" and a forward arrow, in primary, without a frame.
class OpenTopicButton : public QAbstractButton
{
public:
    // The callback is moved into the click handler and tested there, because Inputs may leave it
    // empty and calling an empty std::function throws.
    OpenTopicButton(std::function<void()> onTap, QWidget *parent)
        : QAbstractButton(parent)
    {
        setObjectName(QStringLiteral("TopicsCloudCardOpen"));
        setText(QStringLiteral("Open topic"));
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        // Reads text(), so it has to come after setText() above.
        markAsSemanticButton(this, text());
        connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
            if (onTap) {
                onTap();
            }
        });
    }

    QSize sizeHint() const override
    {
        // Left pad 12, the text, gap 6, icon 18, right pad 10. A text 75.3 px wide gives 121.3,
        // rounded up to 122 so that the last letter is not cut. The font must match the one in
        // paintEvent().
        return QSize(int(std::ceil(12 + QFontMetricsF(fontPx(14, QFont::DemiBold)).horizontalAdvance(text()) + 6 + 18 + 10)), 36);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // A press tints more strongly than hovering, and without either there is no background.
        // The radius of 18 is half the 36 px height, which makes the ends round.
        if (isDown() || underMouse()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(toQColor(AppColors::primary().withOpacity(isDown() ? 0.14 : 0.08)));
            painter.drawRoundedRect(QRectF(rect()), 18, 18);
        }
        const QColor primary = toQColor(AppColors::primary());
        painter.setFont(fontPx(14, QFont::DemiBold));
        painter.setPen(primary);
        // The 34 taken off at the right is the gap, icon and pad from sizeHint(), 6 + 18 + 10, so
        // text and arrow cannot overlap.
        const QRectF label(12, 0, width() - 12 - 34, height());
        painter.drawText(label, Qt::AlignLeft | Qt::AlignVCenter, text());
        MaterialIcons::paint(
            painter, QRectF(width() - 10 - 18, (height() - 18) / 2.0, 18, 18), QStringLiteral("arrow_forward"), primary, 18);
    }
};

} // namespace

// ---- Verse chip ---------------------------------------------------------------------

TopicsCloudVerseChip::TopicsCloudVerseChip(TopicCloudVerse verse, std::function<void()> onTap, QWidget *parent)
    : QAbstractButton(parent)
    , m_label(topicsCloudVerseChipLabel(verse))
{
    setObjectName(QStringLiteral("TopicsCloudVerseChip"));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The accessible label is built separately from m_label, so a screen reader gets a fuller
    // wording than the short one painted.
    markAsSemanticButton(this, topicsCloudVerseChipAccessibleLabel(verse));
    connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
        if (onTap) {
            onTap();
        }
    });
}

QSize TopicsCloudVerseChip::sizeHint() const
{
    // Pad 10, icon 14 and gap 5 put the text at x = 29, the offset paintEvent() uses. A label 52.4
    // px wide gives 93.4, so the chip is 94 wide and its text gets 94 - 39 = 55 px. Change both
    // methods together.
    return QSize(int(std::ceil(10 + 14 + 5 + QFontMetricsF(fontPx(12, QFont::DemiBold)).horizontalAdvance(m_label) + 12)), 28);
}

void TopicsCloudVerseChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half pixel inset centres the 1 px outline on whole pixels, so it stays sharp and is not
    // clipped at the edge. At 28 px high the box is 27 and its radius 13.5.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(toQColor(AppColors::border()), 1));
    painter.setBrush(toQColor(isDown() ? AppColors::surfaceLight() : AppColors::surface()));
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    MaterialIcons::paint(
        painter, QRectF(10, (height() - 14) / 2.0, 14, 14), QStringLiteral("menu_book"), toQColor(AppColors::textMuted()), 14);
    painter.setFont(fontPx(12, QFont::DemiBold));
    painter.setPen(toQColor(AppColors::text()));
    painter.drawText(QRectF(29, 0, width() - 29 - 10, height()), Qt::AlignLeft | Qt::AlignVCenter, m_label);
}

// ---- Relation -----------------------------------------------------------------------

TopicsCloudRelation::TopicsCloudRelation(
    const QString &previousName, const TopicCloudLink &link, std::function<void(const TopicCloudVerse &)> openVerse, QWidget *parent)
    : QWidget(parent)
    , m_summary(topicCloudLinkSummary(link))
{
    setObjectName(QStringLiteral("TopicsCloudRelation"));
    setAttribute(Qt::WA_NoSystemBackground);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 10, 12, 12);
    column->setSpacing(4);

    // The 18 px arrow and the 8 px spacing add up to kRelationIndent, 26, which lines the summary
    // and chips up with the name. Changing either number means changing the constant.
    auto *head = new QHBoxLayout;
    head->setContentsMargins(0, 0, 0, 0);
    head->setSpacing(8);
    auto *arrow = new QLabel(this);
    arrow->setFixedSize(18, 18);
    arrow->setPixmap(MaterialIcons::icon(QStringLiteral("subdirectory_arrow_right"), toQColor(cardTopicColor()), 18).pixmap(18, 18));
    head->addWidget(arrow, 0, Qt::AlignVCenter);
    // The label is rich text for the bold name, so the name is escaped first. A name holding "<"
    // or "&" then shows as written instead of being read as markup.
    QLabel *from = cardLabel(
        QStringLiteral("From <b>") + previousName.toHtmlEscaped() + QStringLiteral("</b>"), fontPx(13), AppColors::text(), this);
    from->setTextFormat(Qt::RichText);
    // Gives the line without its tags to screen readers, and also to TopicsCloudCard::texts(),
    // which prefers an accessible name over the raw text.
    from->setAccessibleName(QStringLiteral("From ") + previousName);
    head->addWidget(from, 1);
    column->addLayout(head);

    QLabel *summary = cardLabel(m_summary, fontPx(12), AppColors::textMuted(), this);
    summary->setContentsMargins(kRelationIndent, 0, 0, 0);
    column->addWidget(summary);

    // Without examples the whole row is left out, so no empty gap remains under the summary.
    if (!link.examples.isEmpty()) {
        auto *chips = new WrapRow(6, 6, this);
        chips->setObjectName(QStringLiteral("TopicsCloudRelationVerses"));
        for (const TopicCloudVerse &verse : link.examples) {
            // The handler holds its own copies of the callback and the verse, since the loop's
            // reference ends here and the link belongs to a cloud that may be replaced while the
            // chip lives.
            chips->add(new TopicsCloudVerseChip(verse, [openVerse, verse] {
                if (openVerse) {
                    openVerse(verse);
                }
            }));
        }
        auto *indented = new QHBoxLayout;
        // The top margin of 4 adds to the column's spacing of 4, which puts the chips 8 px below
        // the summary.
        indented->setContentsMargins(kRelationIndent, 4, 0, 0);
        indented->addWidget(chips, 1);
        column->addLayout(indented);
    }
}

QList<TopicsCloudVerseChip *> TopicsCloudRelation::chips() const
{
    // The search is recursive, so it finds the chips inside the wrap row. Without example verses
    // the list is empty.
    return findChildren<TopicsCloudVerseChip *>();
}

void TopicsCloudRelation::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(toQColor(cardTopicColor().withOpacity(0.30)), 1));
    painter.setBrush(toQColor(cardTopicColor().withOpacity(0.08)));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRelationRadius, kRelationRadius);
}

// ---- Card ---------------------------------------------------------------------------

TopicsCloudCard::TopicsCloudCard(Inputs inputs, QWidget *parent)
    : QWidget(parent)
    , m_inputs(std::move(inputs))
{
    setObjectName(QStringLiteral("TopicsCloudCard"));
    setAttribute(Qt::WA_NoSystemBackground);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(kCardPad, kCardPad, kCardPad, kCardPad - 4);
    column->setSpacing(0);
    // Has to follow the creation of the column, because rebuild() adds the body through layout().
    rebuild();
}

// Rebuilds without comparing old and new inputs, so widget pointers taken from the card earlier
// are stale afterwards.
void TopicsCloudCard::setInputs(Inputs inputs)
{
    m_inputs = std::move(inputs);
    rebuild();
}

// Replaces the whole body instead of updating labels in place. The parts depend on the selection,
// the trail and the description, and starting afresh means no part of the previous topic can
// linger.
void TopicsCloudCard::rebuild()
{
    // Deletion is deferred because a rebuild can be reached from a click on a chip inside this
    // very body, which must outlive its own handler. Hiding it at once takes it out of the layout,
    // so the old and new bodies never share the space.
    if (m_body) {
        m_body->hide();
        m_body->deleteLater();
    }
    m_relation = nullptr;
    m_open = nullptr;
    m_body = new QWidget(this);
    layout()->addWidget(m_body);
    auto *column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    const TopicCloud *cloud = m_inputs.cloud.get();
    // No cloud, no selected id and an id the cloud doesn't know all end in a null node, and so in
    // the prompt line below. In that case relation() and openButton() stay null.
    const TopicCloudNode *node = cloud && m_inputs.selectedId ? cloud->byId(*m_inputs.selectedId) : nullptr;
    if (!node) {
        column->addWidget(cardLabel(kTopicsCloudCardNoSelection, fontPx(14), AppColors::textSecondary(), m_body));
        m_body->show();
        return;
    }

    if (m_inputs.previousId) {
        const TopicCloudNode *previous = cloud->byId(*m_inputs.previousId);
        // The box needs both a previous topic still in this cloud and a link between the two. If
        // either is missing, the card starts with the eyebrow.
        const TopicCloudLink *link = previous ? topicsCloudRelationLink(*cloud, previous->id, node->id) : nullptr;
        if (link) {
            m_relation = new TopicsCloudRelation(previous->name, *link, m_inputs.openVerse, m_body);
            column->addWidget(m_relation);
            column->addSpacing(14);
        }
    }

    auto *eyebrow = new QHBoxLayout;
    eyebrow->setContentsMargins(0, 0, 0, 0);
    eyebrow->setSpacing(6);
    eyebrow->addWidget(new TopicDot(m_body), 0, Qt::AlignVCenter);
    eyebrow->addWidget(cardLabel(QStringLiteral("TOPIC · ") + topicCloudCount(node->verseCount) + QStringLiteral(" VERSES"),
                           eyebrowFont(10.5), cardTopicColor(), m_body),
        1);
    column->addLayout(eyebrow);
    column->addSpacing(6);
    column->addWidget(cardLabel(node->name, fontPx(20, QFont::Bold), AppColors::text(), m_body));

    // A missing description and one made of blanks both become empty here, so neither leaves a gap
    // above the share line.
    const QString description = m_inputs.description.value_or(QString()).trimmed();
    if (!description.isEmpty()) {
        column->addSpacing(6);
        auto *label = new ElidedTextLabel(description, fontPx(13.5), toQColor(AppColors::textSecondary()), 3, 1.3, m_body);
        label->setObjectName(QStringLiteral("TopicsCloudCardDescription"));
        column->addWidget(label);
    }
    column->addSpacing(8);
    column->addWidget(cardLabel(topicsCloudCardShareLine(*node), fontPx(12), AppColors::textMuted(), m_body));
    column->addSpacing(14);
    column->addWidget(cardLabel(QStringLiteral("CONNECTS TO"), eyebrowFont(10.5), AppColors::textMuted(), m_body));
    column->addSpacing(8);

    auto *chips = new WrapRow(8, 8, m_body);
    chips->setObjectName(QStringLiteral("TopicsCloudCardLinks"));
    for (const TopicCloudLink &link : node->links) {
        const TopicCloudNode *other = cloud->byId(link.targetId);
        // A link whose target is not in the cloud has no name to show and nowhere to fly to, so it
        // gets no chip.
        if (!other) {
            continue;
        }
        chips->add(new TopicCloudLinkChip(
            link, other->name,
            [focus = m_inputs.focus, id = other->id] {
                if (focus) {
                    focus(id);
                }
            },
            false));
    }
    column->addWidget(chips);
    column->addSpacing(12);
    column->addWidget(
        cardLabel(QStringLiteral("Numbers are shared verses. A filled dot means at least a quarter of them are cited by theologians."),
            fontPx(11), AppColors::textMuted(), m_body));
    column->addSpacing(4);
    m_open = new OpenTopicButton(
        [open = m_inputs.openTopic, id = node->id] {
            if (open) {
                open(id);
            }
        },
        m_body);
    column->addWidget(m_open, 0, Qt::AlignRight);
    // A child made while its parent is already on screen starts hidden, so the body is shown
    // explicitly once it is filled.
    m_body->show();
}

QList<TopicCloudLinkChip *> TopicsCloudCard::chips() const
{
    // Searching m_body and not the card leaves out the chips of an old body still waiting for its
    // deferred deletion.
    return m_body ? m_body->findChildren<TopicCloudLinkChip *>() : QList<TopicCloudLinkChip *>{};
}

QStringList TopicsCloudCard::texts() const
{
    QStringList texts;
    if (!m_body) {
        return texts;
    }
    for (const QWidget *widget : m_body->findChildren<QWidget *>()) {
        // Elided labels are asked first for their text. Among plain labels, those with a pixmap,
        // such as the relation's arrow, are skipped. For a previous topic "Grace" the entry is
        // "From Grace", not "From <b>Grace</b>".
        if (const auto *elided = qobject_cast<const ElidedTextLabel *>(widget)) {
            texts.append(elided->text());
        } else if (const auto *label = qobject_cast<const QLabel *>(widget);
                   label && label->pixmap().isNull() && !label->text().isEmpty()) {
            texts.append(label->accessibleName().isEmpty() ? label->text() : label->accessibleName());
        }
    }
    return texts;
}

void TopicsCloudCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintOutlinedBox(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), toQColor(AppColors::surface()), kCardRadius);
}
