/*
 * Shows the selected topic in a column of three parts: a title strip, a scrolling body and a
 * footer of buttons. Whatever changes, setInputs stores a whole new set of inputs and rebuild
 * makes the strip, body and footer afresh; only the scroll area itself stays. The body is first
 * built from what the cloud knows and built again once the topic's summary settles, which adds the
 * sections that need it. The small painted widgets measure and draw with the same fonts and
 * offsets, so a change to one side has to be made to the other. Taps and hovers leave through the
 * callbacks in the inputs.
 */
#include "features/topics/presentation/widgets/topics_map_panel.h"

#include "features/topic_orbit/domain/orbit_node_color.h"
#include "features/topics/application/topic_cloud_texts.h"
#include "features/topics/presentation/widgets/topics_map_canon.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/height_for_width_widget.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/semantic_button.h"
#include "shared/widgets/wrap_row.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QEnterEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextLayout>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int kPanelPad = 18;
constexpr int kPanelSectionGap = 14;
constexpr double kPanelDisabledOpacity = 0.55;

// Stands in for the topic's own colour in the swatch, and also colours the grounded bar and the
// filled dots on the chips.
Color panelTopicColor()
{
    return orbitKindColor(OrbitNodeKind::topic);
}

QLabel *panelLabel(const QString &text, double px, Color color, QFont::Weight weight = QFont::Normal, QWidget *parent = nullptr)
{
    auto *label = new QLabel(text, parent);
    label->setFont(fontPx(px, weight));
    // With wrapping on, the label's height depends on its width, so the column settles its height
    // only once the width is known.
    label->setWordWrap(true);
    setTextColor(label, color);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    return label;
}

// Paints runs of text on one line, the bold ones in the text colour.
void paintPanelRuns(QPainter &painter, const QList<TopicsMapTextRun> &runs, QRectF box, double px, Color plain)
{
    // Each run starts where the one before it ended, measured in that run's own weight. Runs of 20
    // and 35 px from a left edge of 0 are drawn at 0 and 20, and a third would start at 55.
    // Nothing wraps or is elided; the box's right edge is the limit.
    double x = box.left();
    for (const TopicsMapTextRun &run : runs) {
        const QFont font = fontPx(px, run.bold ? QFont::Bold : QFont::Normal);
        painter.setFont(font);
        painter.setPen(toQColor(run.bold ? AppColors::text() : plain));
        const QFontMetricsF metrics(font);
        painter.drawText(QRectF(x, box.top(), box.right() - x, box.height()), Qt::AlignLeft | Qt::AlignVCenter, run.text);
        x += metrics.horizontalAdvance(run.text);
    }
}

// "VELLUMAR · TOPIC MAP" and the map's topic count, over a rule.
class TopicsMapPanelStrip : public QWidget
{
public:
    TopicsMapPanelStrip(int topics, QWidget *parent)
        : QWidget(parent)
        , m_count(topicCloudCount(topics) + QStringLiteral(" TOPICS"))
    {
        setFixedHeight(44);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QFont font = fontPx(11, QFont::Bold);
        font.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
        // The text area stops one pixel short of the bottom, which is left for the rule: at a
        // height of 44 the text has rows 0 to 42 and the rule fills row 43.
        const QRectF line(kPanelPad, 0, width() - 2 * kPanelPad, height() - 1);
        QFontMetricsF metrics(font);
        painter.setFont(font);
        painter.setPen(toQColor(AppColors::text()));
        const QString brand = QStringLiteral("VELLUMAR");
        painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, brand);
        painter.setPen(toQColor(AppColors::textMuted()));
        // The second part begins at the advance of the first, so the metrics must come from the
        // font after its letter spacing is set.
        painter.drawText(
            line.adjusted(metrics.horizontalAdvance(brand), 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral(" · TOPIC MAP"));
        painter.drawText(line, Qt::AlignRight | Qt::AlignVCenter, m_count);
        painter.fillRect(QRectF(0, height() - 1, width(), 1), toQColor(AppColors::border()));
    }

private:
    QString m_count;
};

// A section's heading: upper case, small, bold, spaced, muted.
class TopicsMapSectionLabel : public QLabel
{
public:
    TopicsMapSectionLabel(const QString &text, QWidget *parent)
        : QLabel(text.toUpper(), parent)
    {
        QFont font = fontPx(10.5, QFont::Bold);
        font.setLetterSpacing(QFont::AbsoluteSpacing, 0.9);
        setFont(font);
        setTextColor(this, AppColors::textMuted());
    }
};

// The grounded bar (confession, cited, AI-tagged only) and its three-key legend.
class TopicsMapGrounded : public HeightForWidthWidget
{
public:
    TopicsMapGrounded(TopicsMapGroundedCounts counts, QWidget *parent)
        : HeightForWidthWidget(360, parent)
        , m_counts(counts)
    {
        // The layout asks for heightForWidth only when the size policy says so. The legend may
        // need a second line, so a plain fixed height wouldn't do.
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    // Runs the painting routine without a painter, so the measured height and the drawn lines come
    // from the same arithmetic.
    int heightForWidth(int width) const override { return int(std::ceil(place(width, nullptr))); }
    // As wide as the panel's narrowest, whatever the width it is given.
    QSize sizeHint() const override { return QSize(360, heightForWidth(width() > 0 ? width() : 360)); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        for (const TopicsMapGroundedSegment &segment : topicsMapGroundedSegments(m_counts, width())) {
            painter.setBrush(toQColor(colorOf(segment.group)));
            painter.drawRoundedRect(QRectF(segment.left, 0, segment.width, 10), 3, 3);
        }
        place(width(), &painter);
    }

private:
    Color colorOf(TopicsMapGroundedGroup group) const
    {
        return topicsMapGroundedColor(group, panelTopicColor(), AppColors::textMuted(), AppColors::background());
    }

    // Lays the legend's keys out in lines under the bar, painting them when asked; answers
    // the height.
    double place(int width, QPainter *painter) const
    {
        const std::pair<TopicsMapGroundedGroup, std::pair<int, QString>> keys[] = {
            {TopicsMapGroundedGroup::confession, {m_counts.confession, QStringLiteral(" confession proof-texts")}},
            {TopicsMapGroundedGroup::cited, {m_counts.cited, QStringLiteral(" cited by theologians")}},
            {TopicsMapGroundedGroup::aiOnly, {m_counts.aiOnly, QStringLiteral(" AI-tagged only")}},
        };
        const QFontMetricsF bold(fontPx(12, QFont::Bold));
        const QFontMetricsF plain(fontPx(12));
        const double line = std::ceil(bold.height());
        double x = 0;
        // The legend starts below the 10 px bar and a 10 px gap.
        double y = 10 + 10;
        for (const auto &[group, key] : keys) {
            const QString count = topicCloudCount(key.first);
            // A key is a 10 px square, a 6 px gap, the bold count and the plain words. The 14 px
            // between keys is added afterwards, so it can't push a key that fits onto the next
            // line.
            const double keyWidth = 10 + 6 + bold.horizontalAdvance(count) + plain.horizontalAdvance(key.second);
            // A key at the start of a line stays there even if it is too wide, so no empty line is
            // made. For example, at width 374 with keys of 170, 160 and 120, the second starts at
            // 184 and ends at 344, while the third would run from 358 to 478 and so wraps.
            if (x > 0 && x + keyWidth > width) {
                x = 0;
                y += line + 4;
            }
            if (painter) {
                painter->setPen(Qt::NoPen);
                painter->setBrush(toQColor(colorOf(group)));
                painter->drawRoundedRect(QRectF(x, y + (line - 10) / 2, 10, 10), 2.5, 2.5);
                paintPanelRuns(
                    *painter, {{count, true}, {key.second, false}}, QRectF(x + 16, y, keyWidth, line), 12, AppColors::textSecondary());
            }
            x += keyWidth + 14;
        }
        // y is the top of the last line, so one more line height completes the total. With a line
        // of 15, one row gives 20 + 15 = 35, and two rows give 39 + 15 = 54.
        return y + line;
    }

    TopicsMapGroundedCounts m_counts;
};

// One key verse: its reference and kind on one line, its text (or a hint) under it.
class TopicsMapKeyVerseEntry : public QAbstractButton
{
public:
    TopicsMapKeyVerseEntry(TopicMapKeyVerse verse, std::function<void(const TopicVerseRef &)> onOpen, QWidget *parent)
        : QAbstractButton(parent)
        , m_verse(std::move(verse))
    {
        setCursor(Qt::PointingHandCursor);
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
        markAsSemanticButton(this, topicsMapKeyVerseAccessibleLabel(m_verse.ref));
        connect(this, &QAbstractButton::clicked, this, [this, onOpen = std::move(onOpen)] {
            // An empty callback is allowed; the entry then still looks and behaves like a button
            // but opens nothing.
            if (onOpen) {
                onOpen(m_verse.ref);
            }
        });
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        // The text never changes; a layout asks for the same few widths many times.
        const QFont font = textFont();
        // The remembered heights hold for one font only. If fontPx answers a different font, they
        // are all dropped before the lookup.
        if (font != m_heightsFont) {
            m_heights.clear();
            m_heightsFont = font;
        }
        if (const auto known = m_heights.constFind(width); known != m_heights.constEnd()) {
            return known.value();
        }
        // The 20 px are the left and right padding used when painting. The height of 10000 only
        // leaves room for the text to wrap freely; the bounding rectangle gives the height really
        // used.
        const QRectF text = QFontMetricsF(font).boundingRect(QRectF(0, 0, width - 20, 10000), Qt::TextWordWrap, shownText());
        // Top padding, heading line, gap, text and bottom padding, in the order paintEvent draws
        // them. A 14 px heading over 32 px of text gives 10 + 14 + 4 + 32 + 10 = 70. Rounding up
        // keeps the last line from losing a fraction.
        const int height = int(std::ceil(10 + QFontMetricsF(fontPx(11, QFont::Bold)).height() + 4 + text.height() + 10));
        m_heights.insert(width, height);
        return height;
    }
    QSize sizeHint() const override { return QSize(360, heightForWidth(width() > 0 ? width() : 360)); }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        // A new width can wrap the text differently, so the layout is asked to measure again. Once
        // the height matches, nothing more is requested and the resizing comes to rest.
        if (height() != heightForWidth(width())) {
            updateGeometry();
        }
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        paintOutlinedBox(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5),
            toQColor(underMouse() ? AppColors::text().withOpacity(0.04) : Color::transparent()), 10);
        const QFont head = fontPx(11, QFont::Bold);
        const double headHeight = QFontMetricsF(head).height();
        const QRectF headLine(10, 10, width() - 20, headHeight);
        painter.setFont(head);
        painter.setPen(toQColor(AppColors::text()));
        painter.drawText(headLine, Qt::AlignLeft | Qt::AlignVCenter, topicsMapKeyVerseReference(m_verse.ref));
        painter.setFont(fontPx(10.5));
        painter.setPen(toQColor(AppColors::textMuted()));
        painter.drawText(headLine, Qt::AlignRight | Qt::AlignVCenter, m_verse.kindLabel());
        painter.setFont(textFont());
        painter.setPen(toQColor(m_verse.text.isEmpty() ? AppColors::textMuted() : AppColors::text()));
        // The text starts at the same offset that heightForWidth counts: 10, the heading's height,
        // then 4. The rectangle is as tall as the whole entry and so runs past its bottom; the
        // height from the layout is what makes the text fit.
        painter.drawText(QRectF(10, headLine.bottom() + 4, width() - 20, height()), Qt::TextWordWrap, shownText());
    }

private:
    static QFont textFont() { return fontPx(13); }
    // Both measuring and painting take their text from here, so a verse without text gets the
    // height of the hint shown in its place.
    QString shownText() const { return m_verse.text.isEmpty() ? QStringLiteral("Open in the reader.") : m_verse.text; }

    TopicMapKeyVerse m_verse;
    mutable QFont m_heightsFont;
    mutable QHash<int, int> m_heights;
};

// "Also tagged in N letters and M hymns."
class TopicsMapCorpusLine : public QWidget
{
public:
    TopicsMapCorpusLine(int letters, int hymns, QWidget *parent)
        : QWidget(parent)
        , m_runs(topicsMapCorpusLine(letters, hymns))
    {
        // Measured with the bold font because the line can mix bold and plain runs.
        setFixedHeight(int(std::ceil(QFontMetricsF(fontPx(12.5, QFont::Bold)).height())));
        // The line is painted rather than held in a label, so this name is the only form in which
        // assistive tools and bodyTexts can read it.
        setAccessibleName(topicsMapRunsText(m_runs));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        paintPanelRuns(painter, m_runs, QRectF(rect()), 12.5, AppColors::textSecondary());
    }

private:
    QList<TopicsMapTextRun> m_runs;
};

// A rule above each section.
class TopicsMapPanelRule : public QWidget
{
public:
    explicit TopicsMapPanelRule(QWidget *parent)
        : QWidget(parent)
    {
        setFixedHeight(1);
        fillBackground(this, AppColors::border());
    }
};

} // namespace

TopicCloudLinkChip::TopicCloudLinkChip(
    TopicCloudLink link, QString name, std::function<void()> onTap, bool visited, std::function<void(bool)> onHover, QWidget *parent)
    : TopicsHoverButton(parent)
    , m_link(std::move(link))
    , m_name(std::move(name))
    , m_count(topicCloudCount(m_link.sharedVerses))
    , m_visited(visited)
    , m_onHover(std::move(onHover))
{
    setObjectName(QStringLiteral("TopicCloudLinkChip"));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    markAsSemanticButton(this, topicCloudLinkChipAccessibleLabel(m_name, m_link));
    connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
        if (onTap) {
            onTap();
        }
    });
}

QSize TopicCloudLinkChip::sizeHint() const
{
    const QFont nameFont = fontPx(12.5, QFont::DemiBold);
    // The width depends on the two texts and the font, so it is kept until the font changes.
    // m_hint is written from this const method.
    if (m_hint && m_hint->first == nameFont) {
        return m_hint->second;
    }
    const double name = QFontMetricsF(nameFont).horizontalAdvance(m_name);
    const double count = QFontMetricsF(fontPx(11)).horizontalAdvance(m_count);
    // The sum follows paintEvent from left to right: padding 10, dot 8, gap 6, name, gap 6, count,
    // padding 12. A 60 px name and a 14 px count give 116. The name therefore starts at 10 + 8 + 6
    // = 24, the figure used when painting.
    const QSize hint(int(std::ceil(10 + 8 + 6 + name + 6 + count + 12)), 30);
    m_hint = std::make_pair(nameFont, hint);
    return hint;
}

void TopicCloudLinkChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(toQColor(AppColors::border()), 1));
    painter.setBrush(underMouse() ? toQColor(AppColors::text().withOpacity(0.05)) : QColor(Qt::transparent));
    // A corner radius of half the height makes the ends fully round.
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    const QRectF dot(10, (height() - 8) / 2.0, 8, 8);
    // The dot is filled when the link counts as mostly cited and is only an outline otherwise, so
    // the two differ in shape as well as in colour.
    if (topicCloudLinkMostlyCited(m_link)) {
        painter.setPen(QPen(toQColor(panelTopicColor()), 1));
        painter.setBrush(toQColor(panelTopicColor()));
    } else {
        painter.setPen(QPen(toQColor(AppColors::textMuted()), 1.2));
        painter.setBrush(Qt::NoBrush);
    }
    painter.drawEllipse(dot);
    const QFont nameFont = fontPx(12.5, QFont::DemiBold);
    const double nameWidth = QFontMetricsF(nameFont).horizontalAdvance(m_name);
    painter.setFont(nameFont);
    painter.setPen(toQColor(m_visited ? AppColors::textSecondary() : AppColors::text()));
    // The extra pixel leaves room for rounding, so the last letter isn't cut off.
    painter.drawText(QRectF(24, 0, nameWidth + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, m_name);
    painter.setFont(fontPx(11));
    painter.setPen(toQColor(AppColors::textMuted()));
    painter.drawText(QRectF(24 + nameWidth + 6, 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter, m_count);
}

void TopicCloudLinkChip::hoverChanged(bool hovered)
{
    // Empty when the panel was given no spotlight callback, in which case hovering changes only
    // the chip's own look.
    if (m_onHover) {
        m_onHover(hovered);
    }
}

TopicsMapFootButton::TopicsMapFootButton(const QString &label, bool enabled, std::function<void()> onTap, Style style, QWidget *parent)
    : QAbstractButton(parent)
    , m_style(std::move(style))
{
    setObjectName(QStringLiteral("TopicsMapFootButton"));
    setText(label);
    // Qt emits no clicked signal for a disabled button that is pressed, so onTap needs no check of
    // its own for that.
    setEnabled(enabled);
    setFixedHeight(38);
    setCursor(enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
    markAsSemanticButton(this, label);
    connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
        if (onTap) {
            onTap();
        }
    });
}

QSize TopicsMapFootButton::sizeHint() const
{
    const double label = QFontMetricsF(fontPx(13, QFont::Bold)).horizontalAdvance(text());
    // The 28 px cover the 12 px padding on each side that paintEvent keeps, plus 4 spare; the 22
    // are a 16 px icon and its 6 px gap. A 40 px label with an icon asks for 90. The label is
    // measured in bold whichever weight is painted.
    return QSize(int(std::ceil(label + 28 + (m_style.icon.isEmpty() ? 0 : 22))), 38);
}

void TopicsMapFootButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled()) {
        // Set before anything is drawn, so it fades the box, the icon and the label together.
        painter.setOpacity(kPanelDisabledOpacity);
    }
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    Color ink = isEnabled() ? AppColors::text() : AppColors::textMuted();
    if (m_style.primary) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(AppColors::primary()));
        // Replaces the ink chosen above, since the text now sits on the primary colour; a disabled
        // primary button is dimmed by the opacity alone.
        ink = legibleOn(AppColors::primary());
    } else {
        painter.setPen(QPen(toQColor(AppColors::border()), 1));
        painter.setBrush(toQColor(AppColors::surface()));
    }
    painter.drawRoundedRect(box, 10, 10);
    const QFont font = fontPx(13, m_style.primary ? QFont::Bold : QFont::DemiBold);
    const QFontMetricsF metrics(font);
    const double iconSize = m_style.icon.isEmpty() ? 0 : 16;
    const double iconGap = m_style.icon.isEmpty() ? 0 : 6;
    // What is left for the label after padding, icon and gap: 160 px with an icon leaves 160 - 24
    // - 16 - 6 = 114. A very narrow button makes this negative, hence the floor of zero below.
    const double room = width() - 24 - iconSize - iconGap;
    const QString label = metrics.elidedText(text(), Qt::ElideRight, std::max(0.0, room));
    const double content = metrics.horizontalAdvance(label) + iconSize + iconGap;
    // Centring uses the label as elided, not the full text. In a 100 px button with a 40 px label
    // and an icon, the content is 62 wide and starts at 19; a leading icon then puts the label at
    // 41.
    double x = m_style.alignStart ? 12 : (width() - content) / 2;
    const double iconTop = (height() - iconSize) / 2;
    if (!m_style.icon.isEmpty() && !m_style.iconAfter) {
        MaterialIcons::paint(painter, QRectF(x, iconTop, iconSize, iconSize), m_style.icon, toQColor(ink), iconSize);
        x += iconSize + iconGap;
    }
    painter.setFont(font);
    painter.setPen(toQColor(ink));
    const double labelWidth = metrics.horizontalAdvance(label);
    painter.drawText(QRectF(x, 0, labelWidth + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, label);
    // Moves past the label for an icon that follows it. Without an icon, size and gap are both
    // zero and the label is centred by itself.
    x += labelWidth + iconGap;
    if (!m_style.icon.isEmpty() && m_style.iconAfter) {
        MaterialIcons::paint(painter, QRectF(x, iconTop, iconSize, iconSize), m_style.icon, toQColor(ink), iconSize);
    }
}

TopicsMapPanel::TopicsMapPanel(Inputs inputs, QWidget *parent)
    : QWidget(parent)
    , m_inputs(std::move(inputs))
{
    setObjectName(QStringLiteral("TopicsMapPanel"));
    setFixedWidth(kWidth);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Not yet in the layout: rebuild adds it, between the strip and the footer.
    m_scroll = plainScrollArea(this);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rebuild();
}

void TopicsMapPanel::setInputs(Inputs inputs)
{
    // Replaces everything at once and merges nothing, so a field the caller leaves out goes back
    // to its default.
    m_inputs = std::move(inputs);
    rebuild();
}

const TopicCloudNode *TopicsMapPanel::selected() const
{
    // Null without a cloud, without a selection, or when byId finds no node for the id. The node
    // belongs to the cloud, so don't hold on to it once the inputs change.
    return m_inputs.cloud && m_inputs.selectedId ? m_inputs.cloud->byId(*m_inputs.selectedId) : nullptr;
}

QList<TopicCloudLinkChip *> TopicsMapPanel::chips() const
{
    return m_scroll->widget() ? m_scroll->widget()->findChildren<TopicCloudLinkChip *>() : QList<TopicCloudLinkChip *>();
}

QList<TopicsMapFootButton *> TopicsMapPanel::footButtons() const
{
    return m_footer ? m_footer->findChildren<TopicsMapFootButton *>() : QList<TopicsMapFootButton *>();
}

QStringList TopicsMapPanel::bodyTexts() const
{
    QStringList texts;
    if (!m_scroll->widget()) {
        return texts;
    }
    // Labels give their text and other widgets their accessible name; buttons are left out, so
    // chips and key verses don't appear here.
    for (const QWidget *child : m_scroll->widget()->findChildren<QWidget *>()) {
        if (const auto *label = qobject_cast<const QLabel *>(child)) {
            texts.append(label->text());
        } else if (!child->accessibleName().isEmpty() && !qobject_cast<const QAbstractButton *>(child)) {
            texts.append(child->accessibleName());
        }
    }
    return texts;
}

QWidget *TopicsMapPanel::section(QVBoxLayout *column, const QString &label, QWidget *content)
{
    column->addSpacing(kPanelSectionGap);
    // The rule and the heading take the content's parent, so the content must already have been
    // given one.
    column->addWidget(new TopicsMapPanelRule(content->parentWidget()));
    column->addSpacing(kPanelSectionGap);
    // An empty label leaves out both the heading and the gap under it, as for the corpus line.
    if (!label.isEmpty()) {
        column->addWidget(new TopicsMapSectionLabel(label, content->parentWidget()));
        column->addSpacing(8);
    }
    column->addWidget(content);
    return content;
}

void TopicsMapPanel::rebuild()
{
    const TopicCloudNode *node = selected();
    // Cleared first, so a topic whose summary is still on its way never shows the numbers of the
    // one before.
    m_summary.reset();
    if (node && m_inputs.summaries) {
        const SharedFuture<TopicMapPanelData> future = m_inputs.summaries->forTopic(node->id);
        m_summary = settledValue(future);
        if (!future.isReady()) {
            const QString id = node->id;
            whenSettled(this, future, [this, id] {
                // A late answer counts only if its topic is still selected. If A is selected and
                // then B before A's summary settles, A's callback finds B selected and does
                // nothing. The id is copied because the node may be gone by then.
                if (m_inputs.selectedId == id) {
                    rebuild();
                }
            });
        }
    }

    // The cast holds because the constructor installs a QVBoxLayout and the code here relies on
    // that type.
    auto *layout = static_cast<QVBoxLayout *>(this->layout());
    delete m_strip;
    delete m_footer;
    m_strip = new TopicsMapPanelStrip(m_inputs.cloud ? int(m_inputs.cloud->nodes().size()) : 0, this);
    layout->insertWidget(0, m_strip);
    // True only on the first pass. Later the scroll area is already in place, the new strip goes
    // in at index 0 above it, and the new footer is appended below.
    if (layout->indexOf(m_scroll) < 0) {
        layout->addWidget(m_scroll, 1);
    }

    // Has to be read before the content is swapped, because the new content brings its own scroll
    // range.
    const int keptScroll = m_scroll->verticalScrollBar()->value();
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(kPanelPad, kPanelPad, kPanelPad, kPanelPad);
    column->setSpacing(0);
    if (node) {
        buildBody(column, *node);
    } else {
        // Together with the stretch added after this branch, it centres the hint vertically. With
        // a topic selected only the later stretch exists, and it keeps the sections at the top.
        column->addStretch();
        QLabel *hint = panelLabel(kTopicsMapNoSelection, 13.5, AppColors::textSecondary(), QFont::Normal, content);
        hint->setAlignment(Qt::AlignCenter);
        column->addWidget(hint);
    }
    column->addStretch();
    setPlainScrollContent(m_scroll, content);
    // The body starts at the top for each topic and keeps its place when the same one
    // is built again (its summary arriving, a visit elsewhere).
    const QString bodyId = node ? node->id : QString();
    m_scroll->verticalScrollBar()->setValue(bodyId == m_bodyId ? keptScroll : 0);
    // Updated only after the comparison above; the other way round, each topic would seem
    // unchanged and inherit the last one's scroll position.
    m_bodyId = bodyId;

    buildFooter();
    layout->addWidget(m_footer);
}

// Relies on rebuild having settled m_summary for this node. The cloud needs no null check here,
// since the node was found in it.
void TopicsMapPanel::buildBody(QVBoxLayout *column, const TopicCloudNode &node)
{
    QWidget *content = column->parentWidget();
    const Color swatch = topicsMapSwatch(m_inputs.colour, panelTopicColor());

    auto *headRow = new QHBoxLayout;
    headRow->setSpacing(8);
    // The selected topic's dot in its study colour.
    auto *dot = new ColorDot(swatch, 9, content);
    headRow->addWidget(dot, 0, Qt::AlignVCenter);
    headRow->addWidget(
        new TopicsMapSectionLabel(QStringLiteral("Topic · ") + topicCloudCount(node.verseCount) + QStringLiteral(" verses"), content), 1);
    column->addLayout(headRow);
    column->addSpacing(6);
    column->addWidget(panelLabel(node.name, 24, AppColors::text(), QFont::Bold, content));
    const QString description = m_inputs.description.value_or(QString()).trimmed();
    // A description of nothing but spaces counts as missing, so it leaves no empty label and no
    // gap.
    if (!description.isEmpty()) {
        column->addSpacing(6);
        column->addWidget(panelLabel(description, 13.5, AppColors::textSecondary(), QFont::Normal, content));
    }

    const std::optional<TopicsMapGroundedCounts> summaryCounts = m_summary
        ? std::optional<TopicsMapGroundedCounts>(
            TopicsMapGroundedCounts{m_summary->confessionalCount, m_summary->citedCount, m_summary->aiTaggedCount})
        : std::nullopt;
    const TopicsMapGroundedCounts grounded = topicsMapGroundedCounts(node, summaryCounts);
    // The heading and the bar are fed the same counts, so they can't disagree while the summary is
    // pending.
    section(column, topicsMapGroundedHeading(grounded), new TopicsMapGrounded(grounded, content));

    section(column, QStringLiteral("Where it appears in Scripture"),
        new TopicsMapCanon(m_inputs.cloud->books(), m_summary ? TopicsMapBookCounts(m_summary->versesByBook) : std::nullopt, content));

    auto *connects = new QWidget(content);
    auto *connectsColumn = new QVBoxLayout(connects);
    connectsColumn->setContentsMargins(0, 0, 0, 0);
    connectsColumn->setSpacing(10);
    auto *chips = new WrapRow(8, 8, connects);
    for (const TopicCloudLink &link : node.links) {
        const TopicCloudNode *other = m_inputs.cloud->byId(link.targetId);
        // A link can point at a topic this cloud doesn't hold. Such a link has no name to show and
        // nowhere to fly to, so it gets no chip.
        if (!other) {
            continue;
        }
        const QString otherId = other->id;
        std::function<void(bool)> hover;
        if (m_inputs.spotlight) {
            // Entering a chip spotlights its topic, and leaving it sends nullopt to clear the
            // spotlight. The callback and the id are copied, so the chip doesn't depend on
            // m_inputs.
            hover = [spotlight = m_inputs.spotlight, otherId](
                        bool inside) { spotlight(inside ? std::optional<QString>(otherId) : std::nullopt); };
        }
        chips->add(new TopicCloudLinkChip(
            link, other->name,
            [focus = m_inputs.focus, otherId] {
                if (focus) {
                    focus(otherId);
                }
            },
            m_inputs.visited.contains(otherId), std::move(hover), chips));
    }
    connectsColumn->addWidget(chips);
    connectsColumn->addWidget(panelLabel(kTopicsMapFinePrint, 11.5, AppColors::textMuted(), QFont::Normal, connects));
    section(column, QStringLiteral("Connects to"), connects);

    // The heading appears only when there are verses to list, whereas the corpus line below needs
    // just the summary.
    if (m_summary && !m_summary->keyVerses.isEmpty()) {
        auto *verses = new QWidget(content);
        auto *versesColumn = new QVBoxLayout(verses);
        versesColumn->setContentsMargins(0, 0, 0, 0);
        versesColumn->setSpacing(8);
        for (const TopicMapKeyVerse &verse : m_summary->keyVerses) {
            versesColumn->addWidget(new TopicsMapKeyVerseEntry(verse, m_inputs.openVerse, verses));
        }
        section(column, QStringLiteral("Key verses · KJV"), verses);
    }
    if (m_summary) {
        section(column, QString(), new TopicsMapCorpusLine(m_summary->letterCount, m_summary->hymnCount, content));
    }
}

void TopicsMapPanel::buildFooter()
{
    // rebuild deletes the former footer before calling this, so the pointer can simply be
    // overwritten.
    m_footer = new QWidget(this);
    m_footer->setObjectName(QStringLiteral("TopicsMapPanelFooter"));
    auto *column = new QVBoxLayout(m_footer);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new TopicsMapPanelRule(m_footer));
    auto *row = new QHBoxLayout;
    row->setContentsMargins(kPanelPad, 12, kPanelPad, 14);
    row->setSpacing(8);
    column->addLayout(row);

    // An id that isn't in the cloud is treated like no suggestion: the button is disabled and its
    // label is made without a name.
    const TopicCloudNode *nextNode = m_inputs.cloud && m_inputs.nextId ? m_inputs.cloud->byId(*m_inputs.nextId) : nullptr;
    const TopicCloudNode *node = selected();
    row->addWidget(new TopicsMapFootButton(
        QStringLiteral("Back"), m_inputs.canGoBack, m_inputs.back, {QStringLiteral("arrow_back"), false, false, false}, m_footer));
    // The stretch of 1 gives this button the width the other two leave, and a long topic name is
    // elided to fit.
    row->addWidget(new TopicsMapFootButton(topicsMapNextLabel(nextNode ? std::optional<QString>(nextNode->name) : std::nullopt),
                       nextNode != nullptr, m_inputs.next, {QStringLiteral("arrow_forward"), true, false, true}, m_footer),
        1);
    // The id is empty only when nothing is selected, and the button is disabled then, so a click
    // can't open an empty topic.
    const QString selectedId = node ? node->id : QString();
    row->addWidget(new TopicsMapFootButton(
        QStringLiteral("Open topic"), node != nullptr,
        [open = m_inputs.openTopic, selectedId] {
            if (open) {
                open(selectedId);
            }
        },
        {QString(), false, true, false}, m_footer));
}
