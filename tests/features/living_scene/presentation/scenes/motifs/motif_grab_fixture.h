#pragma once

// Grabs of one motif painted alone on a clear 430 × 932 design frame (one pixel per
// design unit), and what the motif tests read of them.

#include "features/living_scene/application/scene_colors.h"
#include "features/living_scene/presentation/scenes/motifs/motif_dispatch.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QRect>

#include <algorithm>

inline SceneFrame motifTestFrame(bool animate, double time)
{
    SceneFrame frame;
    frame.transform.size = QSizeF(SceneTransform::kDesignWidth, SceneTransform::kDesignHeight);
    frame.transform.scale = 1;
    frame.background = kDefaultScenePlain;
    frame.animate = animate;
    // Kept while still as well: a still painter must not read it.
    frame.time = time;
    return frame;
}

inline Motif motifTestMotif(MotifKind kind, double x, double y, MotifArgs args = {})
{
    Motif motif;
    motif.kind = kind;
    motif.x = x;
    motif.y = y;
    motif.s = args.s;
    motif.n = args.n;
    motif.v = args.v;
    motif.tint = args.tint;
    return motif;
}

struct MotifGrabOptions
{
    double arrival = 1;
    bool animate = false;
    double time = 0;
    const FadedColors *faded = nullptr;
    bool dark = false;
    // Wider than the frame for rows that reach past its sides.
    QSize size{int(SceneTransform::kDesignWidth), int(SceneTransform::kDesignHeight)};
};

// Straight (not premultiplied) ARGB, so that a pixel reads as its colour and alpha.
inline QImage motifGrab(const Motif &motif, const MotifGrabOptions &options = {})
{
    QImage image(options.size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const SceneFrame frame = motifTestFrame(options.animate, options.time);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        paintMotif(MotifBrush{painter, frame, motif, options.arrival, options.faded, options.dark});
    }
    return image.convertToFormat(QImage::Format_ARGB32);
}

struct MotifLit
{
    // Bounds of the pixels above the threshold's alpha.
    QRect box;
    int count = 0;
    int maxAlpha = 0;
    // Mean colourfulness of those pixels: the spread between their largest and smallest
    // channel (0..1), which washing a colour out toward its grey scales by the kept share.
    double saturation = 0;
};

inline MotifLit motifLit(const QImage &image, int threshold = 24, QRect within = {})
{
    MotifLit lit;
    const QRect area = within.isNull() ? image.rect() : within.intersected(image.rect());
    double saturation = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            const int alpha = qAlpha(line[x]);
            lit.maxAlpha = std::max(lit.maxAlpha, alpha);
            if (alpha <= threshold) {
                continue;
            }
            lit.box = lit.box.united(QRect(x, y, 1, 1));
            const QRgb c = line[x];
            saturation += (std::max({qRed(c), qGreen(c), qBlue(c)}) - std::min({qRed(c), qGreen(c), qBlue(c)})) / 255.0;
            ++lit.count;
        }
    }
    lit.saturation = lit.count > 0 ? saturation / lit.count : 0;
    return lit;
}

inline int motifAlphaAt(const QImage &image, int x, int y)
{
    return qAlpha(image.pixel(x, y));
}

// Where grabs go when someone wants to look at them.
inline void motifKeep(const QImage &image, const QString &name)
{
    const QString folder = qEnvironmentVariable("VELLUMAR_SCENE_GRABS");
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        image.save(QDir(folder).filePath(name + QStringLiteral(".png")));
    }
}
