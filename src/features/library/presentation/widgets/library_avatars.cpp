/*
 * Draws the face of a history entry: its portrait when one is loaded, else initials or a year on a
 * darkened accent. The image comes from the shared PictureLoader, whose change signal makes the
 * avatar ask again and repaint. LibraryAvatarStack overlaps several such avatars.
 */
#include "features/library/presentation/widgets/library_avatars.h"

#include "features/library/domain/history_accents.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/picture_loader.h"
#include "theme/color_conversion.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kRingWidth = 2.0;

} // namespace

LibraryAvatar::LibraryAvatar(
    const HistoryEntry &entry, double width, double height, std::optional<double> radius, std::optional<Color> ring, QWidget *parent)
    : QWidget(parent)
    , m_entry(entry)
    , m_width(width)
    , m_height(height)
    , m_radius(radius.value_or(width / 2))
    , m_ring(ring)
{
    // Clicks pass through to whatever lies beneath, such as the tap area around a contemporary's
    // face.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(int(std::lround(width)), int(std::lround(height)));
    if (m_entry.portrait && !m_entry.portrait->isEmpty()) {
        m_source = *m_entry.portrait;
        // The loader signals for any picture, so only the key this avatar asked for leads to a new
        // request. An entry without a portrait never connects and keeps its placeholder.
        connect(&PictureLoader::instance(), &PictureLoader::changed, this, [this](const QString &key) {
            if (key == m_key) {
                refresh();
            }
        });
        refresh();
    }
}

QString LibraryAvatar::placeholderText(const HistoryEntry &entry)
{
    return entry.kind == HistoryKind::hymn ? QString::number(entry.anchor) : entry.initials();
}

double LibraryAvatar::placeholderTextSize(const QString &text, double width)
{
    // Longer text gets a smaller share of the width: at width 100, two initials are 40 high and a
    // year of four digits 30.
    return (text.size() <= 2 ? 0.4 : 0.3) * width;
}

Color LibraryAvatar::placeholderColor(const HistoryEntry &entry)
{
    // A quarter of the way to black, so that the light letters stand out from the accent.
    return lerpColor(entryAccent(entry), Color::argb(0xFF000000), 0.25);
}

void LibraryAvatar::paintPlaceholder(QPainter &painter, const QRectF &box, const HistoryEntry &entry)
{
    painter.fillRect(box, toQColor(placeholderColor(entry)));
    const QString text = placeholderText(entry);
    if (text.isEmpty()) {
        return;
    }
    QFont font = fontPx(placeholderTextSize(text, box.width()), QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, -0.3);
    painter.setFont(font);
    painter.setPen(toQColor(kParchment));
    painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, text);
}

// Ratios below 1 count as 1. A width of 56 at ratio 1.5 asks for 84 pixels, and nothing asks for
// more than kMaxDecodeWidth.
int LibraryAvatar::decodeWidthFor(double width, double devicePixelRatio)
{
    return std::min(kMaxDecodeWidth, int(std::ceil(width * std::max(1.0, devicePixelRatio))));
}

void LibraryAvatar::refresh()
{
    const int decodeWidth = decodeWidthFor(m_width, devicePixelRatioF());
    // Key and request must use the same decode width, or the signal for this picture would not be
    // recognised.
    m_key = PictureLoader::keyOf(m_source, decodeWidth);
    m_image = PictureLoader::instance().request(m_source, decodeWidth).image;
    update();
}

QSize LibraryAvatar::sizeHint() const
{
    return {int(std::lround(m_width)), int(std::lround(m_height))};
}

void LibraryAvatar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF outer(0, 0, m_width, m_height);
    const double inset = m_ring ? kRingWidth : 0.0;
    const QRectF inner = outer.adjusted(inset, inset, -inset, -inset);
    if (m_ring) {
        // The ring is a full shape that the picture then covers except for its edge. Taking the
        // inset off the radius too keeps both curves parallel.
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(*m_ring));
        painter.drawRoundedRect(outer, m_radius, m_radius);
    }
    QPainterPath clip;
    const double innerRadius = std::max(0.0, m_radius - inset);
    clip.addRoundedRect(inner, innerRadius, innerRadius);
    painter.setClipPath(clip);
    if (m_image.isNull()) {
        paintPlaceholder(painter, inner, m_entry);
        return;
    }
    // Cover the box, centred, cropping the overflow.
    const QSizeF scaled = QSizeF(m_image.size()).scaled(inner.size(), Qt::KeepAspectRatioByExpanding);
    // A 200 by 100 image in a 56 by 56 box scales to 112 by 56 and starts 28 left of the box; the
    // clip cuts both sides.
    const QRectF target(inner.center().x() - scaled.width() / 2, inner.center().y() - scaled.height() / 2, scaled.width(), scaled.height());
    painter.drawImage(target, m_image);
}

LibraryAvatarStack::LibraryAvatarStack(const QList<HistoryEntry> &entries, Color ring, double size, QWidget *parent)
    : QWidget(parent)
    , m_size(size)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const qsizetype count = std::min<qsizetype>(entries.size(), kShown);
    for (qsizetype i = 0; i < count; ++i) {
        // Each position is rounded from the exact offset, so rounding errors do not add up along
        // the stack.
        auto *avatar = new LibraryAvatar(entries.at(i), size, size, size / 2, ring, this);
        // Children paint in creation order, so later faces lie over earlier ones.
        avatar->move(int(std::lround(double(i) * kStep * size)), 0);
        m_avatars.append(avatar);
    }
    setFixedSize(int(std::lround(widthFor(count, size))), int(std::lround(size)));
}

double LibraryAvatarStack::widthFor(qsizetype count, double size)
{
    // The first face counts in full and each further one adds only its step; no faces give 0.
    return count <= 0 ? 0.0 : size + double(count - 1) * kStep * size;
}

QSize LibraryAvatarStack::sizeHint() const
{
    return size();
}
