#pragma once

#include "utils/color.h"

#include <QImage>
#include <QString>
#include <QWidget>

#include <optional>

struct BibleThemePalette;

// The glass inside a stained-glass palette's round swatch: a band of the palette's glass
// (its own pattern, seeded by the id; tinted by its primary colour unless the palette
// mixes several glass colours) clipped to the circle at 90 %, under a shade that darkens
// the middle. Other palettes get nothing, and the view takes no room.
class StainedGlassSwatchOverlay : public QWidget
{
    Q_OBJECT

public:
    explicit StainedGlassSwatchOverlay(const BibleThemePalette &palette, QWidget *parent = nullptr);

    const QString &paletteId() const { return m_paletteId; }
    QSize sizeHint() const override;

    // The pattern's seed: the sum of the id's character codes.
    static int seedFor(const QString &paletteId);
    // The band's tint: the primary colour of an unmixed stained-glass palette, none for a
    // mixed one.
    static std::optional<Color> tintFor(const BibleThemePalette &palette);
    static bool covers(const BibleThemePalette &palette);
    // Paints the overlay in the circle `disc`; nothing for other palettes. The glass is
    // rendered once per palette, size and pixel ratio.
    static void paint(QPainter &painter, const QRectF &disc, const BibleThemePalette &palette);
    // How many glass pictures have been rendered (for tests of the cache).
    static int picturesRendered();
    // Drops the rendered glass (benchmarks of a first paint).
    static void forgetPictures();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_paletteId;
};
