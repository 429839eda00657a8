/*
 * Builds the pieces of a commentator's page: who they are, which books they wrote most on, and who
 * lived near their time. Each widget is filled once, in its constructor, and keeps the texts and
 * child lists that its accessors hand out, so changed data calls for a new widget. Taps leave
 * through a callback that each handler copies and that may be empty. The bar and the name chip
 * paint themselves and read the palette on each paint.
 */
#include "features/insights/presentation/widgets/theologian_views.h"

#include "services/bible_canon.h"
#include "services/commentary/catalog_periods.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/commentator_portrait.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/open_hint_chip.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/press_bounce.h"
#include "shared/widgets/wrap_row.h"
#include "theme/color_conversion.h"
#include "utils/number_text.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Sizes both the picture and the fixed widget around it, so the two stay equal.
constexpr double kPortraitSize = 56;

// The muted note of the contemporaries, with room between its lines.
QWidget *contemporariesNote(const QString &text, QWidget *parent)
{
    // The format is set so that a note holding characters such as < or & is shown as typed and not
    // taken for rich text.
    auto *label = plainTextLabel(text, fontPx(12), AppColors::textMuted(), parent, true);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// A depth row's bar: the track in the border colour, filled from the left in the primary.
class DepthBar : public QWidget
{
public:
    // A fraction outside 0 to 1 is pinned here, so the fill can't run past the track: 1.3 fills
    // the bar like 1.
    DepthBar(double fraction, QWidget *parent)
        : QWidget(parent)
        , m_fraction(std::clamp(fraction, 0.0, 1.0))
    {
        // The corner radius of 2.5 in paintEvent is half this height, which gives the bar round
        // ends; change them together.
        setFixedHeight(5);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        paintFilledBox(painter, QRectF(rect()), toQColor(AppColors::border().withOpacity(0.35)), 2.5);
        // Zero leaves the bare track. Anything above it is at least 5 wide, since a narrower fill
        // couldn't hold its two rounded ends: on a bar 200 wide, 0.01 would give 2 and is drawn as
        // 5.
        if (m_fraction > 0) {
            painter.setBrush(toQColor(AppColors::primary().withOpacity(0.75)));
            painter.drawRoundedRect(QRectF(0, 0, std::max(5.0, width() * m_fraction), height()), 2.5, 2.5);
        }
    }

private:
    double m_fraction;
};

// A small bordered chip with a commentator's name.
class NameChip : public KitChip
{
public:
    NameChip(const QString &label, std::function<void()> onTap, QWidget *parent)
        : KitChip(std::move(onTap), parent)
    {
        setText(label);
        setAccessibleName(label);
    }

    QSize sizeHint() const override
    {
        // Must be the font that paintEvent sets, or the name won't fit its chip. The 24 leaves 12
        // on either side, and rounding up keeps a fractional text width from losing its last
        // pixel.
        const QFontMetricsF metrics(fontPx(12.5, QFont::DemiBold));
        return QSize(int(std::ceil(metrics.horizontalAdvance(text()) + 24)), 30);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // Moving in by half a pixel keeps an outline centred on the edge inside the widget. At a
        // height of 30 the shape is 29 high and the radius 14.5, so the ends are half circles.
        const QRectF shape = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const double radius = shape.height() / 2;
        paintOutlinedBox(painter, shape, toQColor(AppColors::surfaceLight()), radius);
        paintInk(painter, shape, radius, toQColor(AppColors::primary()));
        painter.setFont(fontPx(12.5, QFont::DemiBold));
        painter.setPen(toQColor(AppColors::text()));
        painter.drawText(shape, Qt::AlignCenter, text());
    }
};

} // namespace

// A commentator without a picture is passed on as an empty string.
_Portrait::_Portrait(const Commentator &commentator, QWidget *parent)
    : QWidget(parent)
    , m_portrait(new CommentatorPortrait(commentator.name, commentator.portrait.value_or(QString()), kPortraitSize, this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_portrait);
    setFixedSize(int(kPortraitSize), int(kPortraitSize));
}

TheologianIdentity::TheologianIdentity(const Commentator &commentator, QWidget *backlink, QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(14);
    row->addWidget(new _Portrait(commentator, this), 0, Qt::AlignTop);
    auto *column = new QVBoxLayout;
    column->setSpacing(3);
    m_name = plainTextLabel(commentator.name, fontPx(22, QFont::Bold), AppColors::text(), this, true);
    column->addWidget(m_name);
    // Only the known parts are joined, so a lone category or century carries no separator, and
    // with neither no label is added.
    QStringList meta;
    if (!commentator.category.isEmpty()) {
        meta.append(commentator.category);
    }
    // Zero stands for an unknown date, as it does in TheologianContemporaries; any other value is
    // named.
    if (commentator.century != 0) {
        meta.append(centuryName(commentator.century));
    }
    m_meta = meta.join(QStringLiteral(" · "));
    if (!m_meta.isEmpty()) {
        column->addWidget(plainTextLabel(m_meta, fontPx(13), AppColors::textSecondary(), this, true));
    }
    if (commentator.entries > 0) {
        m_totals = QString::number(commentator.bookCount()) + QStringLiteral(" of 66 books · ") + groupedCount(commentator.entries)
            + QStringLiteral(" commentary entries");
        column->addWidget(plainTextLabel(m_totals, fontPx(12.5), AppColors::textMuted(), this, true));
    }
    // The link may be null. It becomes a child of this widget when its column joins the row below.
    if (backlink) {
        column->addSpacing(8);
        column->addWidget(backlink);
    }
    row->addLayout(column, 1);
}

QString TheologianIdentity::nameText() const
{
    return m_name->text();
}

// The rows are worked out before the body runs, and the body only turns them into widgets. The
// name lookup holds `canon` by reference, so it may be called only while this constructor runs;
// the rows must come back with finished labels.
TheologianDepthList::TheologianDepthList(const QList<std::pair<QString, int>> &books, int limit, std::function<void(const QString &)> onTap,
    const QList<CanonBook> &canon, QWidget *parent)
    : QWidget(parent)
    , m_rows(theologianDepthRows(books, limit, [&canon](const QString &id) {
        // The list passed in wins over the shared canon, and an empty result means that neither
        // knows the id.
        for (const CanonBook &book : canon) {
            if (book.id == id) {
                return book.name;
            }
        }
        const std::optional<CanonBook> book = BibleCanon::instance().byId(id);
        return book ? book->name : QString();
    }))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    for (const TheologianDepthRow &row : std::as_const(m_rows)) {
        auto *content = new QWidget;
        auto *lines = new QVBoxLayout(content);
        lines->setContentsMargins(0, 0, 0, 0);
        lines->setSpacing(6);
        auto *top = new QHBoxLayout;
        // The name is cut at a fixed 400 pixels, whatever the row's width, and is measured in the
        // same font that the label gets next.
        auto *label = new QLabel(QFontMetricsF(fontPx(13.5, QFont::DemiBold)).elidedText(row.label, Qt::ElideRight, 400), content);
        label->setFont(fontPx(13.5, QFont::DemiBold));
        top->addWidget(label, 1);
        top->addWidget(plainTextLabel(groupedCount(row.count), fontPx(12.5), AppColors::textMuted(), content));
        lines->addLayout(top);
        lines->addWidget(new DepthBar(row.fraction, content));
        PressableRow::Options options;
        options.insets = QMargins(4, 8, 4, 8);
        options.chevron = false;
        options.borderRadius = 8;
        options.semanticLabel = row.spoken();
        // The handler outlives this loop, so it holds its own copy of the id and of the callback.
        const QString id = row.bookId;
        auto *pressable = new PressableRow(
            content,
            [onTap, id] {
                if (onTap) {
                    onTap(id);
                }
            },
            options, this);
        m_pressables.append(pressable);
        column->addWidget(pressable);
    }
}

// Ends in one of three states: no date, nobody found, or chips with a caption. The first two
// return early with a note and leave the label and chip lists empty.
TheologianContemporaries::TheologianContemporaries(
    const Commentator &commentator, const CommentatorDirectory &directory, std::function<void(const Commentator &)> onTap, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    // Tested before the selection, which has no century to compare with when the date is unknown.
    if (commentator.century == 0) {
        m_note = QStringLiteral("The catalog has no date for this commentator.");
        column->addWidget(contemporariesNote(m_note, this));
        return;
    }
    const TheologianContemporarySelection chosen = select(commentator, directory);
    if (chosen.voices.isEmpty()) {
        m_note = QStringLiteral("No other dated commentator is in the library.");
        column->addWidget(contemporariesNote(m_note, this));
        return;
    }
    auto *chips = new WrapRow(6, 6, this);
    for (const Commentator &voice : chosen.voices) {
        const QString label = theologianContemporaryLabel(voice, commentator);
        // Labels and chips are appended in the same pass, so an index means the same commentator
        // in both lists.
        m_labels.append(label);
        auto *chip = new NameChip(
            label,
            [onTap, voice] {
                if (onTap) {
                    onTap(voice);
                }
            },
            chips);
        m_chips.append(chip);
        chips->add(chip);
    }
    column->addWidget(chips);
    // The caption depends on how the selection was reached, so it takes the flag that came with
    // the voices.
    m_note = caption(commentator, chosen.withinCentury);
    column->addWidget(contemporariesNote(m_note, this));
}
