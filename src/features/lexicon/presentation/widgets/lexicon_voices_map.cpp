/*
 * Draws the books of one testament as dots on a map of writing styles and lets a tap pick one.
 * LexiconVoicesMap holds the state (testament key, selected id, shared point list) and answers a
 * change to it with rebuild(), which makes a new card with a new canvas and hands that canvas a
 * new LexiconVoicesPainter. Control returns the other way: the canvas reports a tap in its own
 * coordinates, and tapAt() turns it into a selection and rebuilds. Painting and tapAt() both go
 * through Geometry with the canvas size, which keeps a tap and its dot in step.
 */
#include "features/lexicon/presentation/widgets/lexicon_voices_map.h"

#include "features/lexicon/domain/lexicon_voices_geometry.h"
#include "shared/navigation/app_router.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/insights_toggle.h"
#include "shared/widgets/open_hint_chip.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/stained_glass_band.h"
#include "shared/widgets/wrap_row.h"
#include "theme/color_conversion.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace Geometry = LexiconVoicesGeometry;

// A null list or map is replaced by an empty one, so the other methods dereference both without a
// check.
LexiconVoicesPainter::LexiconVoicesPainter(
    Points placed, Groups groups, std::optional<QString> selected, Color text, Color secondary, Color axis)
    : m_placed(placed ? std::move(placed) : std::make_shared<const QList<StyleBookPoint>>())
    , m_groups(groups ? std::move(groups) : std::make_shared<const QHash<QString, int>>())
    , m_selected(std::move(selected))
    , m_text(text)
    , m_secondary(secondary)
    , m_axis(axis)
{ }

// Used for measuring in labelRects() and for drawing in paint(), so a name is drawn in the font
// its box was measured for.
QFont LexiconVoicesPainter::labelFont(bool selected)
{
    // Point sizes at a text scale of 1, whatever the reader's text size.
    QFont font = fontPx(selected ? 11 : 10, selected ? QFont::Bold : QFont::Medium);
    return font;
}

const QList<QRectF> &LexiconVoicesPainter::labelRects(const QSizeF &canvas) const
{
    // The cache needs no key for the selection or the names: both are fixed for a painter's life,
    // and a new painter starts with no labels. The returned reference points into this cache, so a
    // call with another size overwrites what an earlier caller still holds.
    if (canvas != m_labelsFor || m_labels.size() != m_placed->size()) {
        const QFontMetricsF plain(labelFont(false));
        const QFontMetricsF bold(labelFont(true));
        m_labels = Geometry::labelRects(*m_placed, canvas, [&](const StyleBookPoint &book) {
            // Bold is wider, so the selected name has to be measured in bold. An empty selection
            // equals no id, which leaves all names plain.
            const QFontMetricsF &metrics = book.id == m_selected ? bold : plain;
            // Rounded up so that the box is not narrower than the text: an advance of 41.2
            // reserves 42.
            return QSizeF(std::ceil(metrics.horizontalAdvance(book.name)), std::ceil(metrics.height()));
        });
        m_labelsFor = canvas;
    }
    return m_labels;
}

void LexiconVoicesPainter::paint(QPainter &painter, const QSizeF &canvas) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = Geometry::area(canvas);
    painter.setPen(QPen(toQColor(m_axis), 1));
    painter.drawLine(QPointF(area.left(), area.center().y()), QPointF(area.right(), area.center().y()));
    painter.drawLine(QPointF(area.center().x(), area.top()), QPointF(area.center().x(), area.bottom()));

    // Stays null when nothing is selected and also when the selected id is not among the placed
    // books; both cases draw no lines and no ring.
    const StyleBookPoint *selected = nullptr;
    for (const StyleBookPoint &book : *m_placed) {
        if (book.id == m_selected) {
            selected = &book;
            break;
        }
    }
    if (selected) {
        QColor line = toQColor(m_text);
        line.setAlphaF(0.45);
        painter.setPen(QPen(line, 1.2));
        const QPointF from = Geometry::place(*selected, canvas);
        // Runs before the dots, so that they cover the ends of the lines. An id in nearest that
        // has no placed book is skipped.
        for (const QString &id : selected->nearest) {
            for (const StyleBookPoint &book : *m_placed) {
                if (book.id == id) {
                    painter.drawLine(from, Geometry::place(book, canvas));
                    break;
                }
            }
        }
    }
    const QList<QRectF> &labels = labelRects(canvas);
    for (int i = 0; i < m_placed->size(); ++i) {
        const StyleBookPoint &book = m_placed->at(i);
        const bool isSelected = selected && book.id == selected->id;
        const bool dimmed = !Geometry::staysLit(book, selected);
        const QPointF p = Geometry::place(book, canvas);
        QColor dot = toQColor(Geometry::groupColor(*m_groups, book.group));
        if (dimmed) {
            dot.setAlphaF(0.35);
        }
        // The ring and the label of the previous book leave a pen set, so pen and brush are chosen
        // afresh for each dot.
        painter.setPen(Qt::NoPen);
        painter.setBrush(dot);
        const double radius = isSelected ? 6.5 : 4.5;
        painter.drawEllipse(p, radius, radius);
        if (isSelected) {
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(toQColor(m_text), 1.4));
            // The ring stands clear of the dot: its inner edge is at 9.5 - 0.7 = 8.8, the dot ends
            // at 6.5.
            painter.drawEllipse(p, 9.5, 9.5);
        }
        QColor ink = toQColor(isSelected ? m_text : m_secondary);
        if (dimmed) {
            ink.setAlphaF(0.6);
        }
        painter.setPen(ink);
        painter.setFont(labelFont(isSelected));
        // Label i belongs to book i: labelRects() was given the same list, and its size is part of
        // the cache check.
        painter.drawText(labels.at(i), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, book.name);
    }
}

bool LexiconVoicesPainter::shouldRepaint(const LexiconVoicesPainter &old) const
{
    // The first two comparisons are of pointers, not contents. An equal list in a new object
    // counts as a change, which is why rebuild() keeps its objects while the testament stays.
    return m_placed != old.m_placed || m_groups != old.m_groups || m_selected != old.m_selected || m_text != old.m_text
        || m_secondary != old.m_secondary || m_axis != old.m_axis;
}

LexiconVoicesCanvas::LexiconVoicesCanvas(std::function<void(QPointF)> onTap, QWidget *parent)
    : HeightForWidthOf<QWidget>(HeightForWidthSizes::current(600), parent)
    , m_onTap(std::move(onTap))
{
    setObjectName(QStringLiteral("lexicon-voices-canvas"));
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setCursor(Qt::PointingHandCursor);
}

void LexiconVoicesCanvas::setPainter(LexiconVoicesPainter painter)
{
    // Compared before the move below, while the old painter is still there. The new painter is
    // stored even if no repaint is asked for; its label cache then fills when it is next used.
    const bool repaint = !m_painter || painter.shouldRepaint(*m_painter);
    m_painter = std::move(painter);
    if (repaint) {
        // Counts the repaints asked for here, not the paint events, which also come from resizing
        // or exposure.
        ++m_repaints;
        update();
    }
}

int LexiconVoicesCanvas::heightForWidth(int width) const
{
    return int(std::round(Geometry::boxHeight(width)));
}

void LexiconVoicesCanvas::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The height follows the width the layout gave: layouts above may not ask height-for-width.
    const int wanted = heightForWidth(width());
    if (height() != wanted) {
        // This resizes the widget again from inside the event. The second pass has the same width,
        // finds the height already right and stops.
        setFixedHeight(wanted);
    }
}

void LexiconVoicesCanvas::paintEvent(QPaintEvent *)
{
    if (!m_painter) {
        return;
    }
    QPainter painter(this);
    m_painter->paint(painter, QSizeF(size()));
}

void LexiconVoicesCanvas::mousePressEvent(QMouseEvent *event)
{
    // Every tap on the box is the map's, empty space too.
    event->accept();
}

void LexiconVoicesCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    // A press dragged off the box and released outside is dropped. The callback gets the exact
    // position, not the rounded one used for this test.
    if (m_onTap && rect().contains(event->position().toPoint())) {
        m_onTap(event->position());
    }
}

LexiconVoicesMap::LexiconVoicesMap(StyleIndex::Ptr index, AppRouter *router, QWidget *parent)
    : QWidget(parent)
    , m_index(std::move(index))
    , m_router(router)
{
    setObjectName(QStringLiteral("lexicon-voices-map"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // Needs the layout made above, since rebuild() ends by adding the card to it.
    rebuild();
}

const StyleTestament *LexiconVoicesMap::testament() const
{
    if (!m_index || m_index->testaments.isEmpty()) {
        return nullptr;
    }
    // A key the index does not have, which may be true of the initial one, falls through to the
    // first testament. The pointer returned leads into m_index and must not outlive it.
    for (const StyleTestament &testament : m_index->testaments) {
        if (testament.key == m_key) {
            return &testament;
        }
    }
    return &m_index->testaments.first();
}

void LexiconVoicesMap::selectTestament(const QString &key)
{
    m_key = key;
    // The selected id belongs to the testament being left, so it goes before the rebuild.
    m_selected.reset();
    rebuild();
}

void LexiconVoicesMap::tapAt(QPointF canvasPoint)
{
    const StyleTestament *shown = testament();
    if (!shown || !m_canvas) {
        return;
    }
    // m_placed is set whenever a canvas exists, as rebuild() fills it first. Afterwards rebuild()
    // replaces the canvas that is still delivering this tap.
    m_selected = Geometry::selectionAfterTap(m_selected, Geometry::pointAt(*m_placed, QSizeF(m_canvas->size()), canvasPoint));
    rebuild();
}

void LexiconVoicesMap::openInsights()
{
    if (!m_selected) {
        return;
    }
    // A router given to the constructor wins; otherwise it is looked up at the click, from the
    // widget's place in the tree at that moment. With neither, nothing opens.
    AppRouter *router = m_router ? m_router : routerOf(this);
    if (router) {
        // A pack can replace the style index: its id enters the location as one segment.
        router->push(Geometry::insightsLocation(*m_selected));
    }
}

QStringList LexiconVoicesMap::shownTexts() const
{
    QStringList texts;
    if (!m_body) {
        return texts;
    }
    for (const QLabel *label : m_body->findChildren<QLabel *>()) {
        // The legend's dots are labels too, but hold a pixmap and no text.
        if (!label->text().isEmpty()) {
            texts.append(label->text());
        }
    }
    return texts;
}

void LexiconVoicesMap::refreshPainter()
{
    // Needs m_canvas and the shared lists in place. The axis fades the border colour by its own
    // alpha: 255 * 0.55 = 140.25, so 140.
    const Color border = AppColors::border();
    const Color axis = border.withAlpha(std::uint8_t(std::lround(border.a * 0.55)));
    m_canvas->setPainter(LexiconVoicesPainter(m_placed, m_groups, m_selected, AppColors::text(), AppColors::textSecondary(), axis));
}

// Throws the whole card away and makes it again from m_key and m_selected, so pointers to the
// canvas or to labels do not survive a call.
void LexiconVoicesMap::rebuild()
{
    const StyleTestament *shown = testament();
    if (m_body) {
        // A tap inside the old body may be running: let it go later.
        m_body->hide();
        m_body->deleteLater();
        m_body = nullptr;
        m_canvas = nullptr;
    }
    if (!shown) {
        setFixedSize(0, 0);
        return;
    }
    // One shared list and map per testament, so that the painter sees the same objects.
    if (m_pointsFor != shown->key || !m_placed) {
        m_placed = std::make_shared<const QList<StyleBookPoint>>(shown->placed());
        m_groups = std::make_shared<const QHash<QString, int>>(Geometry::groupIndex(*shown));
        m_pointsFor = shown->key;
    }
    // A selected id that this testament lacks gives null, and the hint is shown instead of the
    // caption.
    const StyleBookPoint *selected = m_selected ? shown->byId(*m_selected) : nullptr;

    // Created without a parent; the layout adopts it at the end.
    auto *card = new DecoratedBox(gradientCardDecoration(16));
    m_body = card;
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(16, 14, 16, 16);
    column->setSpacing(12);

    auto *header = new QHBoxLayout;
    header->setSpacing(12);
    QList<InsightsToggle<QString>::Option> options;
    for (const StyleTestament &testament : m_index->testaments) {
        options.append({testament.key, Geometry::testamentLabel(testament.key)});
    }
    auto *toggle = new InsightsToggle<QString>(options, shown->key, [this](const QString &key) {
        // Tapping the testament already shown keeps the selection. If m_key names none in the
        // index, the first is shown under another key, and tapping it stores its real key.
        if (key != testamentKey() || testament()->key != key) {
            selectTestament(key);
        }
    });
    header->addWidget(toggle, 0, Qt::AlignVCenter);
    header->addStretch(1);
    header->addWidget(plainTextLabel(Geometry::placedLine(*shown), fontPx(12), AppColors::textMuted(), card), 0, Qt::AlignVCenter);
    column->addLayout(header);

    m_canvas = new LexiconVoicesCanvas([this](QPointF at) { tapAt(at); }, card);
    refreshPainter();
    column->addWidget(m_canvas);

    auto *legend = new WrapRow(14, 6, card);
    const QList<QPair<QString, QString>> &groups = m_index->groups;
    const QStringList order = shown->groupOrder();
    for (int i = 0; i < order.size(); ++i) {
        auto *entry = new QWidget;
        auto *row = new QHBoxLayout(entry);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(6);
        auto *dot = new QLabel(entry);
        QPixmap swatch(8, 8);
        swatch.fill(Qt::transparent);
        {
            // The inner block ends this painter before the pixmap is handed to the label.
            QPainter p(&swatch);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            // Colours follow the group's position and repeat after seven: the eighth group, i = 7,
            // takes colour 0 again.
            p.setBrush(toQColor(Geometry::groupPalette().at(i % 7)));
            p.drawEllipse(QRectF(0, 0, 8, 8));
        }
        dot->setPixmap(swatch);
        row->addWidget(dot, 0, Qt::AlignVCenter);
        row->addWidget(
            plainTextLabel(Geometry::legendLabel(groups, order.at(i)), fontPx(12), AppColors::textMuted(), entry), 0, Qt::AlignVCenter);
        legend->add(entry);
    }
    column->addWidget(legend);

    if (selected) {
        auto *row = new QHBoxLayout;
        row->setSpacing(8);
        row->addWidget(
            plainTextLabel(Geometry::caption(*shown, *selected), fontPx(13.5, QFont::DemiBold), AppColors::text(), card, true), 1);
        auto *open = new KitTextButton(
            Geometry::openInsightsLabel(), QString(), 0, [this] { openInsights(); }, card);
        open->setObjectName(QStringLiteral("voices-open-insights"));
        row->addWidget(open, 0, Qt::AlignVCenter);
        column->addLayout(row);
    } else {
        column->addWidget(plainTextLabel(Geometry::hint(), fontPx(13), AppColors::textSecondary(), card, true));
    }
    if (const std::optional<QString> unplaced = Geometry::unplacedLine(*shown, m_index->minTokens)) {
        column->addWidget(plainTextLabel(*unplaced, fontPx(12), AppColors::textMuted(), card, true));
    }
    // Lifts the fixed zero size that the branch without a testament sets.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    layout()->addWidget(card);
}
