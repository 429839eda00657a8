/*
 * Shows a commentator's picture or, without one, the initials of the name. The widget keeps only
 * the reference and asks PortraitPictures for the picture at each paint, so one that arrives later
 * appears with the next repaint. localImage is a separate route that reads and decodes on the spot
 * and fetches nothing, for callers that need an image without a widget. The static paint does the
 * drawing for the widget and for other painters alike.
 */
#include "shared/widgets/commentator_portrait.h"

#include "services/assets/asset_source.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/commentary_portrait.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/portrait_pictures.h"
#include "theme/color_conversion.h"
#include "utils/app_paths.h"

#include <QFile>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QUrl>

#include <cmath>

namespace {

// A file: address as its path; any other reference as written.
QString commentatorPortraitReference(const QString &url)
{
    const QUrl address(url);
    return address.isLocalFile() ? address.toLocalFile() : url;
}

} // namespace

CommentatorPortrait::CommentatorPortrait(const QString &name, const QString &url, double size, QWidget *parent)
    : QWidget(parent)
    , m_name(name)
    , m_size(size)
{
    // Rounded up so that a fractional size still fits: 36.5 gives a 37-pixel widget.
    const int side = int(std::ceil(size));
    setFixedSize(side, side);
    m_reference = url.isEmpty() ? QString() : commentatorPortraitReference(url);
    setToolTip(name);
    // Only web references wait for a later arrival. The slot takes no argument, so whichever
    // picture arrives causes a repaint, and picture() then looks up this widget's own.
    if (m_reference.startsWith(QStringLiteral("http"))) {
        connect(&PortraitPictures::instance(), &PortraitPictures::arrived, this, qOverload<>(&QWidget::update));
    }
}

QImage CommentatorPortrait::picture() const
{
    // Twice the size, for sharp pictures on dense screens.
    return m_reference.isEmpty() ? QImage() : PortraitPictures::instance().picture(m_reference, int(std::lround(2 * m_size)));
}

QImage CommentatorPortrait::localImage(const QString &url)
{
    if (url.isEmpty()) {
        return QImage();
    }
    const QString reference = commentatorPortraitReference(url);
    QString documents;
    try {
        documents = AppPaths::documents();
    } catch (const std::exception &) {
        // No documents folder: no downloaded portrait either.
    }
    // The commentaries' own rule for what may be read: a built-in asset, or a file in the
    // app's downloaded-content folders. Addresses are not fetched here.
    switch (CommentaryPortrait::sourceOf(reference, documents)) {
    case CommentaryPortrait::Source::asset:
        if (const std::optional<QByteArray> bytes = AssetSource::instance().read(reference)) {
            return CommentaryPortrait::decode(*bytes);
        }
        break;
    case CommentaryPortrait::Source::deviceFile: {
        QFile file(reference);
        if (file.open(QIODevice::ReadOnly)) {
            return CommentaryPortrait::decode(file.readAll());
        }
        break;
    }
    case CommentaryPortrait::Source::address:
    case CommentaryPortrait::Source::placeholder:
        break;
    }
    return QImage();
}

QString CommentatorPortrait::initials(const QString &name)
{
    static const QRegularExpression separators(QStringLiteral("[\\s&]+"));
    QString initials;
    int taken = 0;
    for (const QString &part : name.split(separators, Qt::SkipEmptyParts)) {
        const QString first = part.left(1);
        // Characters without case pass as well, digits for example. "John of Damascus" gives "JD",
        // because "o" differs from "O" and that part is skipped.
        if (first == first.toUpper()) {
            initials += first;
            if (++taken == 2) {
                break;
            }
        }
    }
    return initials.isEmpty() ? QStringLiteral("?") : initials;
}

QSize CommentatorPortrait::sizeHint() const
{
    const int side = int(std::ceil(m_size));
    return QSize(side, side);
}

void CommentatorPortrait::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The box is m_size across, not the rounded-up widget, so the circle keeps its exact diameter
    // and a spare fraction stays at the right and bottom.
    paint(painter, QRectF(0, 0, m_size, m_size), m_name, picture());
}

void CommentatorPortrait::paint(QPainter &painter, const QRectF &box, const QString &name, const QImage &image)
{
    // The painter may be the caller's, so its state is put back at the end.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Half a pixel inwards on each side keeps the one-pixel outline inside the box.
    const QRectF circle = box.adjusted(0.5, 0.5, -0.5, -0.5);
    QColor tint = toQColor(AppColors::border());
    tint.setAlphaF(0.35F);
    QPainterPath clip;
    clip.addEllipse(circle);
    painter.fillPath(clip, tint);
    if (!image.isNull()) {
        painter.save();
        // Intersecting keeps a clip the caller has already set. The inner save and restore lift
        // the circle's clip again before the outline is drawn, which would otherwise lose its
        // outer half.
        painter.setClipPath(clip, Qt::IntersectClip);
        // The shorter side fills the circle and the longer one overhangs evenly: a 100 × 200
        // picture in a 39-pixel circle becomes 39 × 78, with 19.5 cut off above and below.
        const QSizeF scaled = QSizeF(image.size()).scaled(circle.size(), Qt::KeepAspectRatioByExpanding);
        painter.drawImage(QRectF(circle.center() - QPointF(scaled.width() / 2, scaled.height() / 2), scaled), image);
        painter.restore();
    } else {
        // The letters scale with the box: 50 across gives 16-pixel type.
        painter.setFont(fontPx(box.width() * 0.32, QFont::Bold));
        painter.setPen(toQColor(AppColors::textSecondary()));
        painter.drawText(circle, Qt::AlignCenter, initials(name));
    }
    painter.setPen(QPen(toQColor(AppColors::border()), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(circle);
    painter.restore();
}
