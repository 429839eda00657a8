/*
 * Builds the previews of the interpretive tabs: a palette of pulsing chips, a washed passage, a
 * small word map and placeholder evidence rows. In the three moving ones an AnimationController
 * holds the current value, its valueChanged signal asks for a repaint, and the painting code works
 * out colours and offsets from that value. The palette and the passage start their controllers
 * when shown and stop them when hidden, while the word map leaves that choice to MotionPolicy. The
 * passage preview also contains a palette, which runs on a controller of its own.
 */
#include "features/study/presentation/widgets/analysis/interpretive_previews.h"

#include "features/study/application/analysis/interpretive_preview_geometry.h"
#include "features/study/application/analysis/interpretive_sense_colors.h"
#include "features/study/presentation/widgets/analysis/interpretive_result_views.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/height_for_width_widget.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/wrap_row.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/animation_controller.h"
#include "utils/ticker.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace {

const double kPreviewPassagePx = 15;
const double kPreviewPassageLineHeight = 1.6;

// Constructing the layout with the owner installs it there, so a widget may call this once; the
// owner then also deletes the layout.
QVBoxLayout *previewColumn(QWidget *owner, int spacing)
{
    auto *column = new QVBoxLayout(owner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    return column;
}

// One palette chip: the sense's label on its colour at the pulse's opacity.
class SensePaletteChip : public QWidget
{
public:
    SensePaletteChip(const SensePalettePreview *preview, int index, QWidget *parent)
        : QWidget(parent)
        , m_preview(preview)
        , m_index(index)
        , m_label(InterpretivePreview::paletteSenses().at(index).label)
        , m_color(analysisSenseColor(InterpretivePreview::paletteSenses().at(index).key))
    {
        const QFontMetricsF metrics(fontPx(12, QFont::DemiBold));
        // The padding is 10 px at each side and 4 px above and below: a label 50.3 px wide and 15
        // px high gives a chip of 71 by 23.
        setFixedSize(int(std::ceil(metrics.horizontalAdvance(m_label))) + 20, int(std::ceil(metrics.height())) + 8);
    }

    // setFixedSize sets the minimum size too, so this reports the measured chip size to the row
    // that lays it out.
    QSize sizeHint() const override { return minimumSize(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        // The opacity is asked for at paint time and not stored, so a plain update() is enough to
        // bring the chip to the current pulse.
        painter.setBrush(toQColor(m_color.withOpacity(m_preview->chipOpacity(m_index))));
        const QRectF box(rect());
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        painter.setFont(fontPx(12, QFont::DemiBold));
        painter.setPen(toQColor(AppColors::text()));
        painter.drawText(box, Qt::AlignCenter, m_label);
    }

private:
    const SensePalettePreview *m_preview;
    int m_index;
    QString m_label;
    Color m_color;
};

} // namespace

// --- SensePalettePreview --------------------------------------------------------------

SensePalettePreview::SensePalettePreview(QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_pulse(new AnimationController(ticker ? *ticker : TickerProvider::system(), kPulse, this))
{
    setObjectName(QStringLiteral("SensePalettePreview"));
    QVBoxLayout *column = previewColumn(this, 8);
    column->addWidget(plainTextLabel(QStringLiteral("Preview — once generated, key phrases are tinted by their sense:"), fontPx(12),
        AppColors::textSecondary(), this, true));
    auto *row = new WrapRow(6, 6, this);
    for (int i = 0; i < InterpretivePreview::paletteSenses().size(); ++i) {
        auto *chip = new SensePaletteChip(this, i, row);
        // The row owns the chips as their parent; this list only serves to reach them on each
        // pulse step.
        m_chips.append(chip);
        row->add(chip);
    }
    column->addWidget(row);
    // Only the chips are repainted on a pulse step; the caption above them does not depend on the
    // value.
    connect(m_pulse, &AnimationController::valueChanged, this, [this] {
        for (QWidget *chip : std::as_const(m_chips)) {
            chip->update();
        }
    });
}

SensePalettePreview::~SensePalettePreview() = default;

double SensePalettePreview::pulse() const
{
    return m_pulse->value();
}

double SensePalettePreview::chipOpacity(int index) const
{
    return InterpretivePreview::paletteChipOpacity(index, m_pulse->value());
}

bool SensePalettePreview::isPulsing() const
{
    return m_pulse->isAnimating();
}

void SensePalettePreview::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A second show event while the pulse runs must not start it again.
    if (!m_pulse->isAnimating()) {
        m_pulse->repeat(true);
    }
}

void SensePalettePreview::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Nothing needs to be drawn while the palette is hidden, so the controller rests until the
    // next show event.
    m_pulse->stop();
}

// --- InterpretivePassagePreview -------------------------------------------------------

// The washed passage itself, painted from the preview's shaped words.
class InterpretiveWashedPassage : public HeightForWidthWidget
{
public:
    explicit InterpretiveWashedPassage(InterpretivePassagePreview *preview)
        : HeightForWidthWidget(360, preview)
        , m_preview(preview)
    {
        // The passage takes exactly the height its words need at the given width, so the column
        // neither stretches nor squeezes it.
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    // This is const for Qt, yet it moves the words: place() stores the positions for the width
    // asked about. Three lines at a pitch of 24 give 72, and a fraction is rounded up so that the
    // last line is not cut.
    int heightForWidth(int width) const override { return int(std::ceil(m_preview->m_words.place(width))); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // The layout may have asked for the height at another width since the last frame, which
        // leaves the words placed for that width. Placing them again for the real one puts that
        // right, and costs nothing when the width is the same.
        m_preview->m_words.place(width());
        m_preview->m_words.paint(
            painter, QPointF(0, 0), m_preview->washValue(), toQColor(AppColors::textSecondary()), toQColor(AppColors::text()), false);
    }

private:
    InterpretivePassagePreview *m_preview;
};

InterpretivePassagePreview::InterpretivePassagePreview(const QString &text, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_words(fontPx(kPreviewPassagePx), kPreviewPassageLineHeight)
    , m_wash(new AnimationController(ticker ? *ticker : TickerProvider::system(), kCycle, this))
{
    setObjectName(QStringLiteral("InterpretivePassagePreview"));
    QVBoxLayout *column = previewColumn(this, 10);
    column->addWidget(new AnalysisSectionLabel(QStringLiteral("Interpretive highlights"), this));
    // The passage widget reads m_words and m_wash through its pointer to this preview; both are
    // built in the initialiser list and so exist before it.
    m_passage = new InterpretiveWashedPassage(this);
    column->addWidget(m_passage);
    m_dash = plainTextLabel(QStringLiteral("—"), fontPx(kPreviewPassagePx), AppColors::textSecondary(), this);
    column->addWidget(m_dash);
    m_palette = new SensePalettePreview(this, ticker);
    column->addWidget(m_palette);
    // The overload has to be named because QWidget::update has several; the one without arguments
    // ignores the value, which paintEvent reads for itself.
    connect(m_wash, &AnimationController::valueChanged, m_passage, qOverload<>(&QWidget::update));
    // The words are set directly and not through setText(), which returns early when the text
    // equals the current one. For an empty passage that would skip refresh() and leave the dash
    // and the passage both unhidden.
    m_words.setText(text);
    refresh();
}

InterpretivePassagePreview::~InterpretivePassagePreview() = default;

void InterpretivePassagePreview::setText(const QString &text)
{
    if (text == m_words.text()) {
        return;
    }
    m_words.setText(text);
    refresh();
}

void InterpretivePassagePreview::refresh()
{
    // Text of nothing but white space counts as blank, so it too is replaced by the dash. Exactly
    // one of the two widgets is unhidden after this.
    const bool blank = m_words.text().trimmed().isEmpty();
    m_passage->setVisible(!blank);
    m_dash->setVisible(blank);
    // A new text can need another number of lines at the same width, so the layout must ask for
    // the height again; update() alone would repaint in the old space.
    m_passage->updateGeometry();
    m_passage->update();
}

int InterpretivePassagePreview::wordCount() const
{
    return m_words.wordCount();
}

double InterpretivePassagePreview::washValue() const
{
    return m_wash->value();
}

bool InterpretivePassagePreview::isWashing() const
{
    return m_wash->isAnimating();
}

QColor InterpretivePassagePreview::wordColor(int word) const
{
    // Uses the same colours and wash value as the passage's paintEvent, so the answer is what the
    // next frame shows.
    return m_words.colorAt(word, m_wash->value(), toQColor(AppColors::textSecondary()), toQColor(AppColors::text()));
}

double InterpretivePassagePreview::wordDrop(int word) const
{
    // Rise counts upwards and drop downwards, hence the sign: a rise of -1 is a drop of 1.
    return -m_words.riseAt(word, m_wash->value());
}

bool InterpretivePassagePreview::showsDash() const
{
    // isHidden() tells what refresh() decided, even before the preview is on screen; isVisible()
    // would be false until every parent is shown.
    return !m_dash->isHidden();
}

void InterpretivePassagePreview::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_wash->isAnimating()) {
        // Unlike the palette's pulse this repeats without the back-and-forth argument, so the
        // light keeps travelling in one direction.
        m_wash->repeat();
    }
}

void InterpretivePassagePreview::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_wash->stop();
}

// --- InterpretiveMapPreviewLayer ------------------------------------------------------

InterpretiveMapPreviewLayer::InterpretiveMapPreviewLayer(Color background, QWidget *parent)
    : QWidget(parent)
    , m_background(background)
{
    setObjectName(QStringLiteral("InterpretiveMapPreviewLayer"));
    // Opaque: a repaint of the layer never reaches the card beneath it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedHeight(kHeight);
}

void InterpretiveMapPreviewLayer::setPulse(double pulse)
{
    m_pulse = pulse;
    update();
}

// Draws one of three slices of the map, to be stacked in the order under, chips, over. The ring,
// spokes and chip lines lie lowest, then the chips, then the nodes and the centre, which cover the
// line ends. The plan is worked out from the box and pulse on every call, so the slices fit
// together when they are given the same box.
void InterpretiveMapPreviewLayer::paintPart(QPainter &painter, QSizeF box, double pulse, Part part)
{
    const InterpretivePreview::MapPlan plan = InterpretivePreview::mapPlan(box, pulse);
    const QList<InterpretivePreview::PaletteSense> &senses = InterpretivePreview::paletteSenses();
    painter.setRenderHint(QPainter::Antialiasing);
    if (part == Part::under) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(toQColor(AppColors::border().withOpacity(0.6)), 1));
        painter.drawEllipse(plan.centre, plan.radius, plan.radius);
    }
    for (int i = 0; i < plan.senses.size(); ++i) {
        const InterpretivePreview::MapSense &sense = plan.senses.at(i);
        // Sense i of the plan takes the colour of palette sense i, so the two lists must have the
        // same order and the plan must not be the longer one.
        const Color color = analysisSenseColor(senses.at(i).key);
        if (part == Part::under) {
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(toQColor(color.withOpacity(0.35)), 1));
            painter.drawLine(plan.centre, sense.node);
            painter.setPen(QPen(toQColor(color.withOpacity(0.3)), 1));
            for (const InterpretivePreview::MapChip &chip : sense.chips) {
                painter.drawLine(sense.node, chip.centre);
            }
        } else if (part == Part::chips) {
            painter.setPen(Qt::NoPen);
            for (const InterpretivePreview::MapChip &chip : sense.chips) {
                painter.setBrush(toQColor(color.withOpacity(chip.opacity)));
                // The plan gives the middle of a chip but a rectangle starts at its corner: a chip
                // of 30 by 10 centred on (100, 50) starts at (85, 45).
                const QRectF rect(chip.centre - QPointF(chip.size.width() / 2, chip.size.height() / 2), chip.size);
                painter.drawRoundedRect(rect, 4, 4);
            }
        } else {
            painter.setBrush(toQColor(color.withOpacity(0.55)));
            painter.setPen(QPen(toQColor(color), 1));
            painter.drawEllipse(sense.node, 9, 9);
        }
    }
    // The centre comes after the loop and belongs to the top slice, so it covers the inner ends of
    // the spokes.
    if (part == Part::over) {
        const Color primary = AppColors::primary();
        painter.setBrush(toQColor(primary.withOpacity(0.14)));
        painter.setPen(QPen(toQColor(primary.withOpacity(0.6)), 1));
        painter.drawEllipse(plan.centre, 17, 17);
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(primary.withOpacity(0.7)));
        painter.drawEllipse(plan.centre, 5, 5);
    }
}

void InterpretiveMapPreviewLayer::paintFrame(QPainter &painter)
{
    // The ratio comes from the device being painted on, which need not be this widget: paintFrame
    // is public and can be given a painter on an image.
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const AppColorSlots &palette = AppColors::current();
    // The two still pictures are made again when the size, the pixel ratio or the border or
    // primary colour changes. A pulse step changes none of these, so it costs two image copies and
    // the chips.
    if (m_cachedSize != size() || m_cachedRatio != ratio
        || !(m_cachedPalette.border == palette.border && m_cachedPalette.primary == palette.primary)) {
        m_cachedSize = size();
        m_cachedRatio = ratio;
        m_cachedPalette = palette;
        // Both pictures are drawn with the pulse of this moment and then reused for later ones.
        // That holds only as long as the ring, the nodes and the chip centres do not move with the
        // pulse; anything that does belongs in the chips part.
        for (auto [image, part] : {std::pair{&m_under, Part::under}, std::pair{&m_over, Part::over}}) {
            *image = QImage(size() * ratio, QImage::Format_ARGB32_Premultiplied);
            // The image has device pixels but is painted in widget coordinates: a layer of 400 by
            // 190 at ratio 1.5 becomes 600 by 285 pixels. Without the ratio set on it, the map
            // would fill only part of the picture.
            image->setDevicePixelRatio(ratio);
            // A new QImage holds undefined pixels, and the upper picture must let the chips show
            // through.
            image->fill(Qt::transparent);
            QPainter picture(image);
            paintPart(picture, size(), m_pulse, part);
        }
    }
    // The widget is marked opaque, so Qt clears nothing before a paint. This fill must cover the
    // whole rectangle, or earlier chips would remain under the new ones.
    painter.fillRect(rect(), toQColor(m_background));
    painter.drawImage(QPointF(0, 0), m_under);
    paintPart(painter, size(), m_pulse, Part::chips);
    painter.drawImage(QPointF(0, 0), m_over);
}

void InterpretiveMapPreviewLayer::paintEvent(QPaintEvent *)
{
    ++m_paints;
    QPainter painter(this);
    paintFrame(painter);
}

// --- InterpretiveMapPreview -----------------------------------------------------------

InterpretiveMapPreview::InterpretiveMapPreview(Color background, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_pulse(
          new AnimationController(ticker ? *ticker : TickerProvider::system(), kPulse, AnimationController::Options{.value = 0.5}, this))
{
    setObjectName(QStringLiteral("InterpretiveMapPreview"));
    QVBoxLayout *column = previewColumn(this, 10);
    column->addWidget(new AnalysisSectionLabel(QStringLiteral("Word map"), this));
    m_layer = new InterpretiveMapPreviewLayer(background, this);
    column->addWidget(m_layer);
    // Each new value goes into the layer, which keeps it and repaints itself; the label and this
    // widget are left alone.
    connect(m_pulse, &AnimationController::valueChanged, m_layer, &InterpretiveMapPreviewLayer::setPulse);
    // The animation setting can change while the map is on screen, so it is followed by signal as
    // well as at show and hide.
    connect(&MotionPolicyNotifier::instance(), &MotionPolicyNotifier::changed, this, &InterpretiveMapPreview::sync);
}

InterpretiveMapPreview::~InterpretiveMapPreview() = default;

bool InterpretiveMapPreview::isPulsing() const
{
    return m_pulse->isAnimating();
}

void InterpretiveMapPreview::sync()
{
    if (!MotionPolicy::animationsEnabled()) {
        // The value is set before the controller is synced, so a map without motion rests at the
        // middle of the pulse and not wherever the last frame stopped.
        m_pulse->setValue(0.5);
    }
    MotionPolicy::syncEndless(this, *m_pulse, true);
}

void InterpretiveMapPreview::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    sync();
}

void InterpretiveMapPreview::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Hiding runs the same sync as showing, which keeps the decision to run or rest in one place.
    sync();
}

// --- InterpretiveEvidencePreview ------------------------------------------------------

namespace {

// A muted link icon and a faint bar ending `shortBy` px before the row's end.
class InterpretiveEvidencePreviewRow : public QWidget
{
public:
    InterpretiveEvidencePreviewRow(int shortBy, QWidget *parent)
        : QWidget(parent)
        , m_shortBy(shortBy)
    {
        setFixedHeight(20);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        MaterialIcons::paint(painter, QRectF(0, 0, 20, 20), QStringLiteral("link"), toQColor(AppColors::textMuted()), 16);
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(AppColors::primary().withOpacity(0.12)));
        const double left = 30;
        // The bar begins 10 px after the 20 px icon box. At width 200 and 56 px short it is 200 -
        // 30 - 56 = 114 px long; at width 80 the sum would be -6, so it is held at 0.
        painter.drawRoundedRect(QRectF(left, 5, std::max(0.0, width() - left - m_shortBy), 10), 5, 5);
    }

private:
    int m_shortBy;
};

} // namespace

InterpretiveEvidencePreview::InterpretiveEvidencePreview(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("InterpretiveEvidencePreview"));
    QVBoxLayout *column = previewColumn(this, 12);
    column->addWidget(new AnalysisSectionLabel(QStringLiteral("Evidence"), this));
    for (int shortBy : {0, 28, 56}) {
        column->addWidget(new InterpretiveEvidencePreviewRow(shortBy, this));
    }
}
