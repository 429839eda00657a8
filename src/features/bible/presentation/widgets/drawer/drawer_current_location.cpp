/*
 * Looks up the reader's remembered position in the stores, turns it into a labelled place and
 * shows that as a pressable pill. The outer widget owns the state and the tap, while the inner one
 * only measures and paints a label. Each new reading goes through readPlace into m_place and then
 * through refresh, which passes the label on and shows or hides the whole widget. A tap hands over
 * the place last read, not a fresh reading.
 */
#include "features/bible/presentation/widgets/drawer/drawer_current_location.h"

#include "features/bible/application/navigation/bible_location_store.h"
#include "features/bible/domain/reader_chrome/reader_drawer_geometry.h"
#include "services/bible/bible_text_source.h"
#include "shared/state/app_colors.h"
#include "shared/state/drawer_animation_store.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/semantic_button.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/animation_controller.h"

#include <QPainter>

namespace {

// The pill itself: stadium-shaped, outlined, at least 36 high.
class DrawerLocationPill : public QWidget
{
public:
    explicit DrawerLocationPill(QWidget *parent = nullptr)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("drawer-location-pill"));
    }

    void setLabel(const QString &label)
    {
        m_label = label;
        // The width hint depends on the label, so the layout has to ask for it again.
        updateGeometry();
        update();
    }

    QSize sizeHint() const override
    {
        const double text = QFontMetricsF(fontPx(14, QFont::DemiBold)).horizontalAdvance(m_label);
        // Left padding, icon, gap, text and right padding. The first three add up to the 36 where
        // paintEvent starts the text. A text 90.2 wide gives 143.
        return QSize(int(std::ceil(14 + 14 + 8 + text + 16)), 36);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // In a wider box the pill keeps its natural width at the left; in a narrower one it
        // shrinks and the label is elided.
        const double pillWidth = std::min<double>(width(), sizeHint().width());
        const double pillHeight = std::min(36, height());
        const QRectF pill = QRectF(0, 0, pillWidth, pillHeight).adjusted(0.5, 0.5, -0.5, -0.5);
        paintOutlinedBox(painter, pill, Qt::NoBrush, pill.height() / 2);
        MaterialIcons::paint(
            painter, QRectF(14, (pillHeight - 14) / 2.0, 14, 14), QStringLiteral("my_location"), toQColor(AppColors::primary()), 14);
        const QFont font = fontPx(14, QFont::DemiBold);
        painter.setFont(font);
        painter.setPen(toQColor(AppColors::textMuted()));
        const QRectF text(36, 0, std::max(0.0, pillWidth - 36 - 16), pillHeight);
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
            QFontMetricsF(font).elidedText(m_label, Qt::ElideRight, text.width()));
    }

private:
    QString m_label;
};

} // namespace

DrawerCurrentLocation::DrawerCurrentLocation(
    QString translationId, std::function<void(const DrawerPlace &)> onResume, Deps deps, QWidget *parent)
    : PressBounce(new DrawerLocationPill, {}, Options{0.97, 1.03, {0.0, 0.5}, false}, parent)
    , m_translationId(std::move(translationId))
    , m_onResume(std::move(onResume))
    , m_deps(deps)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setObjectName(QStringLiteral("drawer-current-location"));
    // Set here and not passed to the base, which is built before the members this action reads.
    setOnTap([this] {
        if (m_place && m_onResume) {
            m_onResume(*m_place);
        }
    });
    // Without a controller the place is read only on construction and in setTranslationId.
    if (m_deps.animation && m_deps.animation->controller()) {
        m_drawer = m_deps.animation->controller();
        connect(m_drawer, &AnimationController::statusChanged, this, [this](AnimationStatus status) {
            // A fully closed drawer shows nothing, so that status needs no reading.
            if (status != AnimationStatus::Dismissed) {
                const std::optional<DrawerPlace> now = readPlace();
                // An unchanged place skips the relayout that refresh would cause as the drawer
                // moves.
                if (now != m_place) {
                    m_place = now;
                    refresh();
                }
            }
        });
    }
    m_place = readPlace();
    refresh();
}

// The same position can carry another book name in another translation, or be missing from it, so
// the place is read anew.
void DrawerCurrentLocation::setTranslationId(const QString &translationId)
{
    m_translationId = translationId;
    m_place = readPlace();
    refresh();
}

std::optional<DrawerPlace> DrawerCurrentLocation::readPlace() const
{
    if (!m_deps.location || !m_deps.text) {
        return std::nullopt;
    }
    const std::optional<QString> bookId = m_deps.location->bookId();
    const std::optional<int> chapter = m_deps.location->chapter();
    // The index is asked for only once the translation is known to be loaded; otherwise the result
    // is no place.
    if (!bookId || !chapter || !m_deps.text->isBibleLoaded(m_translationId)) {
        return std::nullopt;
    }
    try {
        for (const BibleBookMeta &book : m_deps.text->getBibleIndex(m_translationId).books) {
            if (book.id == *bookId) {
                // The verse is optional and does not decide whether there is a place; without one
                // the label names the chapter alone.
                const std::optional<int> verse = m_deps.location->verse();
                return DrawerPlace{*bookId, *chapter, verse, ReaderDrawerGeometry::placeLabel(book.name, *chapter, verse)};
            }
        }
    } catch (const std::exception &) {
        // An index that went away reads as no place.
    }
    return std::nullopt;
}

void DrawerCurrentLocation::refresh()
{
    // The cast holds because the constructor hands the base a DrawerLocationPill as its content.
    auto *pill = static_cast<DrawerLocationPill *>(content());
    if (m_place) {
        pill->setLabel(m_place->label);
        markAsSemanticButton(this, QStringLiteral("Current Location, ") + m_place->label);
        setVisible(true);
    } else {
        pill->setLabel(QString());
        setVisible(false);
    }
    updateGeometry();
}

QSize DrawerCurrentLocation::sizeHint() const
{
    // The pill's 36 and 14 of space; without a place the hint is empty in both directions.
    return m_place ? QSize(content()->sizeHint().width(), 36 + 14) : QSize(0, 0);
}
