/*
 * Offers the study modes as segmented tabs on the desktop shell and as a two-column grid of
 * rounded buttons elsewhere. A tap only reports the mode through the callback; m_mode changes when
 * the owner answers with setMode(). Switching shell discards the current face and builds the other
 * from the same list of modes, marked with the stored mode.
 */
#include "features/study/presentation/screens/diagram_screen_toolbar.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/segmented_tabs.h"
#include "shared/widgets/semantic_button.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QFontMetricsF>
#include <QGridLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr double kModeButtonRadius = 20;
constexpr int kModeButtonPadX = 10;
constexpr int kModeButtonPadY = 8;
constexpr int kModeButtonIcon = 16;
constexpr int kModeButtonGap = 6;
constexpr int kModeRowSpacing = 8;

// Shared by sizeHint() and paintEvent(), so the measured width matches the drawn one.
QFont modeButtonFont()
{
    return fontPx(13, QFont::DemiBold);
}

} // namespace

DiagramModeButton::DiagramModeButton(DiagramModeFace face, bool selected, std::function<void()> onTap, QWidget *parent)
    : PressableBase(parent)
    , m_face(std::move(face))
    , m_selected(selected)
{
    setOnTap(std::move(onTap));
    // Grows sideways to fill its grid column but keeps the height of its hint.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    markAsSemanticButton(this, m_face.label);
}

void DiagramModeButton::setSelected(bool selected)
{
    if (selected != m_selected) {
        m_selected = selected;
        update();
    }
}

QSize DiagramModeButton::sizeHint() const
{
    const QFontMetricsF metrics(modeButtonFont());
    const double content = kModeButtonIcon + kModeButtonGap + metrics.horizontalAdvance(m_face.label);
    // A label 60.4 wide and 15 high gives 16 + 6 + 60.4 = 82.4, rounded up to 83, plus 20 of
    // padding: 103 wide. The height is the icon's 16, being larger than 15, plus 16: 32.
    return QSize(int(std::ceil(content)) + 2 * kModeButtonPadX, int(std::ceil(std::max<double>(kModeButtonIcon, metrics.height()))) + 2 * kModeButtonPadY);
}

QSize DiagramModeButton::minimumSizeHint() const
{
    // Leaves out the label, which paintEvent() can shorten, so a button may shrink to 36 wide and
    // a narrow window is not forced wider.
    return QSize(2 * kModeButtonPadX + kModeButtonIcon, sizeHint().height());
}

void DiagramModeButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A one-pixel pen is centred on its path; the half-pixel inset keeps the border whole and
    // sharp inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, kModeButtonRadius, kModeButtonRadius);
    const QColor ink = toQColor(m_selected ? AppColors::background() : AppColors::textSecondary());
    if (m_selected) {
        painter.fillPath(shape, toQColor(AppColors::primary()));
    } else {
        painter.fillPath(shape, toQColor(AppColors::surface()));
        painter.setPen(QPen(toQColor(AppColors::border()), 1));
        painter.drawPath(shape);
    }
    const QFont font = modeButtonFont();
    const QFontMetricsF metrics(font);
    // At a width of 100 the label gets 100 - 20 - 16 - 6 = 58. At the minimum of 36 the sum is -6,
    // so it is held at 0.
    const double room = std::max(0.0, width() - 2.0 * kModeButtonPadX - kModeButtonIcon - kModeButtonGap);
    const QString label = metrics.elidedText(m_face.label, Qt::ElideRight, room);
    const double content = kModeButtonIcon + kModeButtonGap + metrics.horizontalAdvance(label);
    // Icon and shortened label are centred as one group, hence the measuring after the elision.
    double x = (width() - content) / 2.0;
    const double midY = height() / 2.0;
    MaterialIcons::paint(painter, QRectF(x, midY - kModeButtonIcon / 2.0, kModeButtonIcon, kModeButtonIcon), m_face.icon, ink, kModeButtonIcon);
    x += kModeButtonIcon + kModeButtonGap;
    painter.setFont(font);
    painter.setPen(ink);
    // The extra pixel keeps rounding from clipping a label that just fits.
    painter.drawText(QRectF(x, 0, room + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, label);
}

DiagramModesToolbar::DiagramModesToolbar(
    DiagramMode mode, bool desktop, std::function<void(DiagramMode)> onChanged, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_mode(mode)
    , m_desktop(desktop)
    , m_onChanged(std::move(onChanged))
    , m_ticker(ticker)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    rebuild();
}

// Marks the mode without calling m_onChanged. Only one face exists at a time: m_tabs is null with
// the grid, and m_buttons is empty with the tabs.
void DiagramModesToolbar::setMode(DiagramMode mode)
{
    m_mode = mode;
    if (m_tabs) {
        m_tabs->setSelected(mode);
    }
    for (DiagramModeButton *button : std::as_const(m_buttons)) {
        button->setSelected(button->face().mode == mode);
    }
}

void DiagramModesToolbar::setDesktop(bool desktop)
{
    if (desktop != m_desktop) {
        m_desktop = desktop;
        rebuild();
    }
}

void DiagramModesToolbar::rebuild()
{
    // Null on the constructor's call. Later the old face is hidden and taken out of the layout at
    // once, since its deferred deletion would otherwise leave both faces showing for a moment.
    if (m_face) {
        layout()->removeWidget(m_face);
        m_face->hide();
        m_face->deleteLater();
    }
    // These point into the old face, so they are cleared before setMode() could reach them.
    m_tabs = nullptr;
    m_buttons.clear();
    const QList<DiagramModeFace> &modes = diagramToolbarModes();
    auto changed = [this](DiagramMode mode) {
        if (m_onChanged) {
            m_onChanged(mode);
        }
    };
    if (m_desktop) {
        QList<SegmentedTabOption<DiagramMode>> options;
        for (const DiagramModeFace &face : modes) {
            options.append({face.mode, face.label, face.icon, face.label});
        }
        m_tabs = new SegmentedTabs<DiagramMode>(options, m_mode, changed, this, m_ticker);
        m_face = m_tabs;
    } else {
        m_face = new QWidget(this);
        auto *grid = new QGridLayout(m_face);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setHorizontalSpacing(kModeRowSpacing);
        grid->setVerticalSpacing(kModeRowSpacing);
        for (int i = 0; i < modes.size(); ++i) {
            const DiagramModeFace face = modes.at(i);
            // The lambda copies the mode because face lives only for this pass of the loop.
            auto *button = new DiagramModeButton(face, face.mode == m_mode, [changed, mode = face.mode] { changed(mode); }, m_face);
            // Fills row by row: index 3 lands in row 1, column 1, and index 4 starts row 2.
            grid->addWidget(button, i / 2, i % 2);
            m_buttons.append(button);
        }
        // Equal stretch gives both columns the same share of spare width, whatever their labels.
        grid->setColumnStretch(0, 1);
        grid->setColumnStretch(1, 1);
    }
    layout()->addWidget(m_face);
}
