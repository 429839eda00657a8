/*
 * Shows a commentator's picture cropped to a circle, or a person symbol while there is none. The
 * given path is reduced once, at construction, to a reference the picture store may be asked for;
 * an empty reference means the placeholder for good. Painting asks the store afresh, and a repaint
 * follows when the store reports an arrival.
 */
#include "features/devotional/presentation/widgets/devotional_walk_portrait.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/commentator_portrait.h"
#include "shared/widgets/portrait_pictures.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

// Returns the trimmed path if it may be shown, else an empty string.
QString portraitReference(const QString &portrait)
{
    const QString path = portrait.trimmed();
    if (path.isEmpty()) {
        return {};
    }
    // Built-in assets and web addresses go through the portrait loader; a file path only
    // when the commentaries' own rule reads it (this app's downloaded content).
    if (path.startsWith(QStringLiteral("assets/")) || path.startsWith(QStringLiteral("http://"))
        || path.startsWith(QStringLiteral("https://"))) {
        return path;
    }
    // The image read here serves as a test and is dropped; painting gets its picture from
    // PortraitPictures.
    return CommentatorPortrait::localImage(path).isNull() ? QString() : path;
}

} // namespace

DevotionalWalkPortrait::DevotionalWalkPortrait(const QString &path, QWidget *parent, double placeholderIcon)
    : QWidget(parent)
    , m_reference(portraitReference(path))
    , m_placeholderIcon(placeholderIcon)
{
    setFixedSize(kSize, kSize);
    // Without a reference no arrival can change what is shown, so the signal is left unconnected.
    if (!m_reference.isEmpty()) {
        connect(&PortraitPictures::instance(), &PortraitPictures::arrived, this, qOverload<>(&QWidget::update));
    }
}

QImage DevotionalWalkPortrait::picture() const
{
    return m_reference.isEmpty() ? QImage() : PortraitPictures::instance().picture(m_reference, kDecodeSide);
}

void DevotionalWalkPortrait::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF circle(0, 0, kSize, kSize);
    QPainterPath clip;
    clip.addEllipse(circle);
    const QImage image = picture();
    if (image.isNull()) {
        painter.fillPath(clip, toQColor(AppColors::surfaceLight()));
        // With the default symbol size this is (44 - 22) / 2 = 11 on each side, which centres the
        // symbol.
        const double inset = (kSize - m_placeholderIcon) / 2;
        MaterialIcons::paint(painter, circle.adjusted(inset, inset, -inset, -inset), QStringLiteral("person"),
            toQColor(AppColors::textMuted()), m_placeholderIcon);
        return;
    }
    painter.setClipPath(clip);
    // The picture covers the circle: its shorter side to the circle, the rest cropped evenly.
    const double scale = std::max(circle.width() / image.width(), circle.height() / image.height());
    // A 96 × 120 picture gets the larger of 44/96 and 44/120, about 0.458, and is drawn 44 × 55;
    // 5.5 falls outside the circle's square above and below.
    const QSizeF drawn(image.width() * scale, image.height() * scale);
    painter.drawImage(
        QRectF(circle.center().x() - drawn.width() / 2, circle.center().y() - drawn.height() / 2, drawn.width(), drawn.height()), image);
}
