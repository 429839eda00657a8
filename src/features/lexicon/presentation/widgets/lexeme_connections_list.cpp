/*
 * Turns an orbit graph into a fixed column of headed sections, built once in the constructor and
 * not rebuilt afterwards. The graph is first sorted into connections, then each section adds a
 * heading line and its rows: renderings get wrapped verse chips, related and nearby words get rows
 * that may be pressed. The file-local helpers build the dot, chip and label pieces, while the
 * class keeps the headings, chips and word rows it made, in display order. Taps resolve the router
 * at the moment of the tap: a chip queues its move to the reader, a word row pushes its page at
 * once.
 */
#include "features/lexicon/presentation/widgets/lexeme_connections_list.h"

#include "features/lexicon/presentation/widgets/lexeme_insight_controls.h"
#include "features/topic_orbit/domain/orbit_node_color.h"
#include "shared/navigation/app_router.h"
#include "shared/state/app_colors.h"
#include "shared/state/reading_preferences_store.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/painted_pressable.h"
#include "shared/widgets/press_bounce.h"
#include "shared/widgets/reading_font.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/semantic_button.h"
#include "shared/widgets/shell_window.h"
#include "shared/widgets/wrap_row.h"
#include "theme/color_conversion.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Both the width of the dot widget and the diameter of the circle, so the circle fills the widget
// from side to side.
constexpr int kConnectionDot = 8;

// Pass wrap as false for text that must stay on one line, such as headings and details that share
// a line with another label.
QLabel *connectionLabel(const QString &text, const QFont &font, const Color &color, QWidget *parent, bool wrap = true)
{
    QLabel *label = LexemeInsightViews::plainLabel(text, font, color, parent);
    label->setWordWrap(wrap);
    return label;
}

// The small circle in the node's colour, level with the first line.
class ConnectionDot : public QWidget
{
public:
    // The line height centres the circle on one line of text: at a line height of 20 its top is at
    // (20 - 8) / 2 = 6. Taking the row's height instead would let the dot sink as the label wraps.
    ConnectionDot(const Color &color, int lineHeight, QWidget *parent)
        : QWidget(parent)
        , m_color(color)
    {
        setFixedSize(kConnectionDot, lineHeight);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        paintFilledEllipse(painter, QRectF(0, (height() - kConnectionDot) / 2.0, kConnectionDot, kConnectionDot), toQColor(m_color));
    }

private:
    Color m_color;
};

// A verse in a small outlined chip.
class ConnectionChip : public PaintedPressable
{
public:
    ConnectionChip(const QString &label, QWidget *parent)
        : PaintedPressable(parent)
        , m_label(label)
    {
        // A fixed policy makes the size hint the chip's exact size, so a layout neither stretches
        // nor squeezes its text.
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        markAsSemanticButton(this, label);
    }

    // The text's width is rounded up before 18 is added, which leaves about 9 on each side: a
    // label 41.3 wide gives 42 + 18 = 60. It must be measured in the font that paints it, or the
    // label could be cut.
    QSize sizeHint() const override { return QSize(int(std::ceil(QFontMetricsF(chipFont()).horizontalAdvance(m_label))) + 18, 26); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // The half-pixel inset keeps a one-pixel outline, which is centred on the box's edge,
        // inside the widget and on whole pixels.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        paintOutlinedBox(painter, box, pressed() ? QBrush(toQColor(AppColors::primary().withOpacity(0.12))) : QBrush(Qt::NoBrush), 8);
        painter.setFont(chipFont());
        painter.setPen(toQColor(AppColors::text()));
        painter.drawText(box, Qt::AlignCenter, m_label);
    }

private:
    // Shared by the size hint and the painting, so the measured width and the drawn text can't
    // drift apart.
    static QFont chipFont() { return fontPx(12, QFont::DemiBold); }

    QString m_label;
};

// The dot and a column to its right.
QVBoxLayout *dottedRow(QWidget *row, const OrbitNode &node)
{
    // Installs the layout on the row, so the row must not have one yet. The returned column
    // belongs to that layout, and callers fill it with the head line first and whatever goes under
    // it next.
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 4, 0, 4);
    line->setSpacing(10);
    // Top alignment together with the height of one 14 px line keeps the dot beside the first
    // line, however tall the column grows.
    line->addWidget(new ConnectionDot(orbitNodeColor(node), int(std::ceil(QFontMetricsF(fontPx(14)).height())), row), 0, Qt::AlignTop);
    auto *column = new QVBoxLayout;
    column->setSpacing(4);
    line->addLayout(column, 1);
    return column;
}

// The label in semibold taking the free width, then the muted detail.
QHBoxLayout *headLine(const OrbitNode &node, QWidget *parent)
{
    // The layout starts without a parent, so the caller has to add it to one; the labels already
    // belong to the widget passed in.
    auto *head = new QHBoxLayout;
    head->setSpacing(8);
    head->addWidget(connectionLabel(node.label, fontPx(14, QFont::DemiBold), AppColors::text(), parent), 1);
    if (!node.detail.isEmpty()) {
        head->addWidget(connectionLabel(node.detail, fontPx(12.5), AppColors::textMuted(), parent, false));
    }
    return head;
}

} // namespace

// The graph and the reading preferences are read during construction and not kept, so a change in
// either needs a new list. The router is kept as a plain pointer and may be null, in which case it
// is looked up when a tap needs it.
LexemeConnectionsList::LexemeConnectionsList(const OrbitGraph &graph, ReadingPreferencesStore *reading, AppRouter *router, QWidget *parent)
    : QWidget(parent)
    , m_router(router)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    const LexemeConnections connections = LexemeConnections::from(graph);
    QFont script = fontPx(15, QFont::DemiBold);
    // Without preferences the source-language titles keep the plain 15 px font.
    if (reading) {
        script = applyOriginalLanguageFont(reading->fontFamily(), script);
    }
    for (const LexemeConnectionRows::Section &section : LexemeConnectionRows::sections(connections)) {
        m_headings.append(section.heading);
        auto *label = new QWidget(this);
        auto *labelRow = new QHBoxLayout(label);
        labelRow->setContentsMargins(0, 10, 0, 2);
        labelRow->setSpacing(8);
        QFont heading = fontPx(10.5, QFont::Bold);
        heading.setLetterSpacing(QFont::AbsoluteSpacing, 1.0);
        // Baseline alignment lines up the 10.5 px heading with the 12 px subtitle, whose different
        // heights would otherwise put their letters at different levels. The subtitle's stretch
        // takes the rest of the line.
        labelRow->addWidget(connectionLabel(section.heading, heading, AppColors::textMuted(), label, false), 0, Qt::AlignBaseline);
        labelRow->addWidget(connectionLabel(section.subtitle, fontPx(12), AppColors::textMuted(), label, false), 1, Qt::AlignBaseline);
        column->addWidget(label);
        // Renderings are the one kind with verse chips and a closing row for the others; this
        // branch ends in a continue, so the word rows below deal with the remaining kinds.
        if (section.kind == LexemeConnectionRows::SectionKind::renderings) {
            for (const ConnectionRendering &rendering : connections.renderings) {
                auto *row = new QWidget(this);
                QVBoxLayout *inner = dottedRow(row, rendering.node);
                inner->addLayout(headLine(rendering.node, row));
                if (!rendering.verses.isEmpty()) {
                    auto *chips = new WrapRow(6, 6, row);
                    for (const OrbitNode &verse : rendering.verses) {
                        auto *chip = new ConnectionChip(verse.label, chips);
                        // The verse is captured by value because the connections it comes from are
                        // local to the constructor and gone by the time of a tap.
                        chip->setOnTap([this, verse] {
                            const std::optional<QString> location = LexemeConnectionRows::verseLocation(verse);
                            // The router is found now, while the chip is still in its window, and
                            // held weakly because the call below runs later. With no location or
                            // no router the tap does nothing.
                            const QPointer<AppRouter> target = this->router();
                            if (!location || !target) {
                                return;
                            }
                            // Going to the reader can close the sheet that holds this chip,
                            // so it waits for the tap to end.
                            const QString to = *location;
                            // The queued call captures the router and the route but not this list,
                            // so it still works if the list is destroyed in between. The router is
                            // also the call's context object, so Qt drops the call if the router
                            // goes first.
                            QMetaObject::invokeMethod(
                                target.data(),
                                [target, to] {
                                    if (target) {
                                        target->go(to);
                                    }
                                },
                                Qt::QueuedConnection);
                        });
                        chips->add(chip);
                        m_chips.append(chip);
                    }
                    inner->addWidget(chips);
                }
                column->addWidget(row);
            }
            // The renderings without a row of their own are gathered in one node, shown last with
            // their text in place of chips.
            if (connections.more) {
                auto *row = new QWidget(this);
                QVBoxLayout *inner = dottedRow(row, *connections.more);
                inner->addLayout(headLine(*connections.more, row));
                const QString lines = LexemeConnectionRows::otherRenderingsText(*connections.more);
                if (!lines.isEmpty()) {
                    QLabel *text = connectionLabel(lines, fontPx(12.5), AppColors::textSecondary(), row);
                    // Caps the wrapped text at three lines, with the remainder clipped: a line
                    // spacing of 15.2 gives 45.6, rounded up to 46 so the third line isn't shaved.
                    text->setMaximumHeight(int(std::ceil(3 * QFontMetricsF(text->font()).lineSpacing())));
                    inner->addWidget(text);
                }
                column->addWidget(row);
            }
            continue;
        }
        // Picks both the node list and the wording of the accessible label; a section that is
        // neither renderings nor nearby shows the related words.
        const bool nearby = section.kind == LexemeConnectionRows::SectionKind::nearby;
        for (const OrbitNode &node : nearby ? connections.collocates : connections.related) {
            // Made without a parent, since its owner depends on the route: a pressable wrapper
            // when the word can be opened, this list when it can't.
            auto *row = new QWidget;
            QVBoxLayout *inner = dottedRow(row, node);
            auto *first = new QHBoxLayout;
            first->setSpacing(8);
            first->addWidget(connectionLabel(node.label, fontPx(14, QFont::DemiBold), AppColors::text(), row, false), 1);
            // Just the nodes with an info payload have a source-language title; for other payloads
            // the label fills the line alone.
            if (const auto *info = std::get_if<OrbitInfoPayload>(&node.payload)) {
                QLabel *title = connectionLabel(info->title, script, AppColors::text(), row, false);
                // Set for each title from its own payload, since the direction of the surrounding
                // interface says nothing about the word's script.
                title->setLayoutDirection(info->rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
                first->addWidget(title);
            }
            inner->addLayout(first);
            const QString detail = LexemeConnectionRows::wordDetail(node);
            if (!detail.isEmpty()) {
                QLabel *text = connectionLabel(detail, fontPx(12.5), AppColors::textSecondary(), row);
                // Two lines at most, with the height rounded up as for the other renderings.
                text->setMaximumHeight(int(std::ceil(2 * QFontMetricsF(text->font()).lineSpacing())));
                inner->addWidget(text);
            }
            QWidget *shown = row;
            // A word without a route still gets its row, but as plain content that takes no taps.
            if (const std::optional<QString> route = LexemeConnectionRows::wordRoute(node)) {
                PressableRow::Options options;
                options.insets = QMargins(0, 0, 0, 0);
                options.semanticLabel = LexemeConnectionRows::wordAccessibleLabel(node, nearby);
                auto *pressable = new PressableRow(row, {}, options, this);
                const QString target = *route;
                // The origin is measured from the row at the time of the tap, when its layout and
                // scroll position are current; measured here, before the row is laid out, it would
                // be meaningless.
                pressable->setOnTap([this, pressable, target] {
                    AppRouter *to = this->router();
                    if (!to) {
                        return;
                    }
                    const std::optional<QRectF> origin = pushOriginRect(pressable);
                    // Without an origin an invalid QVariant is passed, so the push still happens.
                    to->push(target, origin ? QVariant(*origin) : QVariant());
                });
                shown = pressable;
            } else {
                row->setParent(this);
            }
            column->addWidget(shown);
            // Holds the outermost widget, the wrapper if there is one, so the entries match what
            // stands in the column.
            m_words.append(shown);
        }
    }
}

AppRouter *LexemeConnectionsList::router() const
{
    // The router passed in wins. Otherwise the lookup is repeated on each call, because the list
    // may be constructed before it is placed where a router can be found.
    return m_router ? m_router : routerOf(this);
}
