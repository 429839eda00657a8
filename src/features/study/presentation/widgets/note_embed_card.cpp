#include "features/study/presentation/widgets/note_embed_card.h"

#include "features/study/application/note_image_moderation.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/reading_font.h"
#include "shared/widgets/stained_glass_band.h"
#include "shared/widgets/tinted_svg.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/app_paths.h"

#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include <cmath>

namespace {

constexpr double kEmbedPadLeft = 12.0;
constexpr double kEmbedPadTop = 10.0;
constexpr double kEmbedPadRight = 6.0;
constexpr double kEmbedPadBottom = 12.0;
constexpr double kEmbedIconSize = 15.0;
constexpr double kEmbedIconGap = 6.0;
constexpr double kEmbedLabelPx = 12.5;
constexpr double kEmbedCloseSize = 16.0;
constexpr double kEmbedCloseMargin = 4.0;
constexpr double kEmbedBodyGap = 6.0;
constexpr double kEmbedBodyRight = 6.0;
constexpr double kEmbedSnapshotPx = 15.0;
constexpr double kEmbedSnapshotLineHeight = 1.5;
constexpr double kEmbedUnavailableGap = 8.0;
constexpr double kEmbedImageRadius = 8.0;
constexpr double kEmbedMapGap = 8.0;
constexpr double kEmbedMapIcon = 14.0;
constexpr double kEmbedMapIconGap = 5.0;
constexpr double kEmbedMapPx = 12.0;
constexpr double kEmbedRadius = 12.0;
const QString kEmbedLexiconGlyph = QStringLiteral("assets/icons/alephalphasans.svg");

QString noteEmbedIconName(NoteEmbedSource source)
{
    switch (source) {
    case NoteEmbedSource::bible:
        return QStringLiteral("menu_book");
    case NoteEmbedSource::hymn:
        return QStringLiteral("music_note");
    case NoteEmbedSource::letter:
        return QStringLiteral("mail");
    case NoteEmbedSource::commentary:
        return QStringLiteral("history_edu");
    case NoteEmbedSource::image:
        return QStringLiteral("image");
    case NoteEmbedSource::analysis:
        return QStringLiteral("hub");
    case NoteEmbedSource::lexicon:
        break;
    }
    return {};
}

QFont noteEmbedLabelFont()
{
    return fontPx(kEmbedLabelPx, QFont::Bold);
}

// Lays `text` out in lines `lineHeight` apart (the natural height when 0), starting at 0.
double layOutNoteEmbedText(QTextLayout &layout, double width, double lineHeight)
{
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    double y = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max(1.0, width));
        const double height = lineHeight > 0 ? lineHeight : line.height();
        line.setPosition(QPointF(0, y + (height - line.height()) / 2));
        y += height;
    }
    layout.endLayout();
    return y;
}

} // namespace

struct NoteEmbedCard::Layout
{
    double width = -1;
    double height = 0;
    QRectF card;
    QRectF icon;
    QPointF labelAt;
    std::unique_ptr<QTextLayout> label;
    QRectF close;
    QPointF bodyAt;
    std::unique_ptr<QTextLayout> snapshot;
    // An image body: the image's box, or the unavailable line's position.
    QString imagePath;
    QSize imageSize;
    QRectF image;
    std::optional<QPointF> unavailableAt;
    std::unique_ptr<QTextLayout> unavailable;
    std::optional<QRectF> mapRow;
    std::unique_ptr<QTextLayout> map;
    // The decoded image for `image`, at the pixel ratio it was made for.
    QImage decoded;
    double decodedRatio = 0;
};

QString noteEmbedImagePath(const NoteBlock &block)
{
    const Json &path = JsonRead::memberOrNull(block.ref, "path");
    return path.is_string() ? qs(path.get<std::string>()) : QString();
}

NoteEmbedCard::NoteEmbedCard(
    NoteBlock block, QString fontFamily, int fontWeight, std::function<void()> onRemove, std::function<void()> onOpen)
    : m_block(std::move(block))
    , m_fontFamily(std::move(fontFamily))
    , m_fontWeight(fontWeight)
    , m_onRemove(std::move(onRemove))
    , m_onOpen(std::move(onOpen))
{ }

NoteEmbedCard::~NoteEmbedCard() = default;
NoteEmbedCard::NoteEmbedCard(NoteEmbedCard &&) noexcept = default;
NoteEmbedCard &NoteEmbedCard::operator=(NoteEmbedCard &&) noexcept = default;

const NoteEmbedCard::Layout &NoteEmbedCard::layoutFor(double width) const
{
    if (m_layout && m_layout->width == width) {
        return *m_layout;
    }
    const QString imagePath = m_layout ? m_layout->imagePath : QString();
    const QSize imageSize = m_layout ? m_layout->imageSize : QSize();
    m_layout = std::make_unique<Layout>();
    Layout &l = *m_layout;
    l.width = width;
    const double top = kOuterGap;
    const double left = kEmbedPadLeft;
    const double right = width - kEmbedPadRight;
    double y = top + kEmbedPadTop;

    l.icon = QRectF(left, y, kEmbedIconSize, kEmbedIconSize);
    double labelRight = right;
    if (m_onRemove) {
        const double box = kEmbedCloseSize + 2 * kEmbedCloseMargin;
        l.close = QRectF(right - box, y, box, box);
        labelRight = l.close.left();
    }
    l.label = std::make_unique<QTextLayout>(m_block.label, noteEmbedLabelFont());
    const double labelLeft = left + kEmbedIconSize + kEmbedIconGap;
    const double labelHeight = layOutNoteEmbedText(*l.label, labelRight - labelLeft, 0);
    const double headerHeight = std::max({kEmbedIconSize, labelHeight, l.close.height()});
    l.labelAt = QPointF(labelLeft, y + (headerHeight - labelHeight) / 2);
    l.icon.moveTop(y + (std::min(headerHeight, std::max(labelHeight, kEmbedIconSize)) - kEmbedIconSize) / 2);
    y += headerHeight;

    const double bodyWidth = right - kEmbedBodyRight - left;
    if (m_block.source == NoteEmbedSource::image) {
        y += kEmbedBodyGap;
        const QString path = noteEmbedImagePath(m_block);
        l.imagePath = path;
        if (!path.isEmpty() && path == imagePath && imageSize.isValid()) {
            l.imageSize = imageSize;
        } else if (isReadableNoteImagePath(path, AppPaths::documents())) {
            QImageReader reader(path);
            l.imageSize = reader.size();
        }
        if (l.imageSize.isValid() && !l.imageSize.isEmpty()) {
            const double natural = bodyWidth * l.imageSize.height() / l.imageSize.width();
            l.image = QRectF(left, y, bodyWidth, std::min(kImageMaxHeight, natural));
            y += l.image.height();
        } else {
            const bool gaps = !path.isEmpty();
            y += gaps ? kEmbedUnavailableGap : 0;
            l.unavailable = std::make_unique<QTextLayout>(NoteImageMessages::kUnavailable, fontPx(kEmbedLabelPx));
            const double height = layOutNoteEmbedText(*l.unavailable, bodyWidth, 0);
            l.unavailableAt = QPointF(left, y);
            y += height + (gaps ? kEmbedUnavailableGap : 0);
        }
    } else if (!m_block.snapshot.trimmed().isEmpty()) {
        y += kEmbedBodyGap;
        const QFont font = applyReadingFont(m_fontFamily, fontPx(kEmbedSnapshotPx), m_fontWeight);
        l.snapshot = std::make_unique<QTextLayout>(m_block.snapshot.trimmed(), font);
        l.bodyAt = QPointF(left, y);
        y += layOutNoteEmbedText(*l.snapshot, bodyWidth, kEmbedSnapshotPx * kEmbedSnapshotLineHeight);
    }
    if (m_block.source == NoteEmbedSource::analysis) {
        y += kEmbedMapGap;
        l.map = std::make_unique<QTextLayout>(QStringLiteral("Open word map"), fontPx(kEmbedMapPx, QFont::Bold));
        const double textHeight = layOutNoteEmbedText(*l.map, bodyWidth - kEmbedMapIcon - kEmbedMapIconGap, 0);
        l.mapRow = QRectF(left, y, bodyWidth, std::max(kEmbedMapIcon, textHeight));
        y += l.mapRow->height();
    }
    y += kEmbedPadBottom;
    l.card = QRectF(0, top, width, y - top);
    l.height = y + kOuterGap;
    return l;
}

double NoteEmbedCard::heightForWidth(double width) const
{
    return layoutFor(width).height;
}

QImage NoteEmbedCard::imageFor(const Layout &layout, double devicePixelRatio) const
{
    Layout &l = const_cast<Layout &>(layout);
    if (!l.decoded.isNull() && l.decodedRatio == devicePixelRatio) {
        return l.decoded;
    }
    if (!isReadableNoteImagePath(l.imagePath, AppPaths::documents())) {
        return {};
    }
    // Decoded at the size it is shown, never at the camera's.
    QImageReader reader(l.imagePath);
    reader.setAutoTransform(true);
    const QSize full = reader.size();
    const double targetWidth = std::ceil(l.image.width() * devicePixelRatio);
    if (full.isValid() && full.width() > targetWidth) {
        reader.setScaledSize(QSize(int(targetWidth), std::max(1, int(std::round(targetWidth * full.height() / full.width())))));
    }
    l.decoded = reader.read();
    l.decodedRatio = devicePixelRatio;
    return l.decoded;
}

void NoteEmbedCard::paint(QPainter &painter, const QRectF &rect) const
{
    const Layout &l = layoutFor(rect.width());
    painter.save();
    painter.translate(rect.topLeft());
    painter.setRenderHint(QPainter::Antialiasing);
    const Color primary = AppColors::primary();
    CardDecoration decoration;
    decoration.color = primary.withOpacity(0.06);
    decoration.overlay = stainedGlassCardOverlay();
    decoration.borderColor = primary.withOpacity(0.35);
    decoration.borderWidth = 1;
    decoration.radius = kEmbedRadius;
    paintCardDecoration(painter, l.card, decoration);

    const QColor primaryColor = toQColor(primary);
    if (m_block.source == NoteEmbedSource::lexicon) {
        paintTintedSvgAsset(painter, l.icon, kEmbedLexiconGlyph, primaryColor);
    } else {
        MaterialIcons::paint(painter, l.icon, noteEmbedIconName(m_block.source), primaryColor, kEmbedIconSize);
    }
    painter.setPen(primaryColor);
    l.label->draw(&painter, l.labelAt);
    if (!l.close.isEmpty()) {
        MaterialIcons::paint(painter, l.close, QStringLiteral("close"), toQColor(AppColors::textMuted()), kEmbedCloseSize);
    }
    if (l.snapshot) {
        painter.setPen(toQColor(AppColors::text()));
        l.snapshot->draw(&painter, l.bodyAt);
    }
    if (!l.image.isEmpty()) {
        const QImage image = imageFor(l, painter.device() ? painter.device()->devicePixelRatioF() : 1.0);
        if (!image.isNull()) {
            // Cover: the image fills the box's width and is cut to its height, centred.
            const double scale = image.width() / l.image.width();
            const double sourceHeight = std::min<double>(image.height(), l.image.height() * scale);
            const QRectF source(0, (image.height() - sourceHeight) / 2, image.width(), sourceHeight);
            QPainterPath clip;
            clip.addRoundedRect(l.image, kEmbedImageRadius, kEmbedImageRadius);
            painter.save();
            painter.setClipPath(clip);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(l.image, image, source);
            painter.restore();
        }
    }
    if (l.unavailable) {
        painter.setPen(toQColor(AppColors::textMuted()));
        l.unavailable->draw(&painter, *l.unavailableAt);
    }
    if (l.mapRow) {
        const QRectF icon(l.mapRow->left(), l.mapRow->top() + (l.mapRow->height() - kEmbedMapIcon) / 2, kEmbedMapIcon, kEmbedMapIcon);
        MaterialIcons::paint(painter, icon, QStringLiteral("scatter_plot"), primaryColor, kEmbedMapIcon);
        painter.setPen(primaryColor);
        const double textTop = l.mapRow->top() + (l.mapRow->height() - l.map->boundingRect().height()) / 2;
        l.map->draw(&painter, QPointF(icon.right() + kEmbedMapIconGap, textTop));
    }
    painter.restore();
}

NoteEmbedCard::Area NoteEmbedCard::areaAt(const QPointF &point, double width) const
{
    const Layout &l = layoutFor(width);
    if (m_onRemove && l.close.contains(point)) {
        return Area::remove;
    }
    if (m_onOpen && l.card.contains(point)) {
        return Area::open;
    }
    return Area::none;
}

bool NoteEmbedCard::showsImage(double width) const
{
    return !layoutFor(width).image.isEmpty();
}

bool NoteEmbedCard::activate(Area area) const
{
    if (area == Area::remove && m_onRemove) {
        m_onRemove();
        return true;
    }
    if (area == Area::open && m_onOpen) {
        m_onOpen();
        return true;
    }
    return false;
}
