#pragma once

#include "atlas_geography.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

// The atlas map's shaded relief, "assets/insights/atlas_relief.bin", from the SRTM30
// elevation tiles of marble-qt-data's "srtm" map theme.
//
// The rules:
// - Input: the theme's level-3 tiles (16 × 8 of 22.5°, 675 pixels each: 30 pixels per
//   degree; "<theme>/3/<row>/<row>_<col>.jpg", row 0 the northernmost, column 0 at 180° W),
//   those that cover the atlas box and its apron, mosaicked. Their greys are elevation
//   steps, not metres: only slopes are taken from them.
// - Hill shade with the light from the north-west, 45° above the horizon, on slopes of
//   kSlopeScale per grey step between neighbouring pixels (chosen by looking at the Judean
//   hills and the Rift: 0.15 leaves the hills flat, 0.4 turns the plateaus into noise), the
//   greys first smoothed by a 5-tap binomial kernel so that the source's whole steps and
//   JPEG blocks do not show; mapped so that flat ground is mid-grey (128), which the map's
//   soft light blend leaves unchanged: lit slopes go up towards 255, slopes turned away
//   down towards 0.
// - Cut into tiles of 5° (150 pixels) with an apron of 2 pixels from the neighbours on
//   every side (154 × 154 images), on the grid west −15, north 55, 20 columns, 10 rows;
//   only tiles that touch land are written, row by row, west to east; greyscale JPEG at
//   quality kJpegQuality without metadata, so a second run writes the same bytes.
namespace AtlasReliefWriter {

inline constexpr double kWest = -15.0;
inline constexpr double kNorth = 55.0;
inline constexpr int kTileDegrees = 5;
inline constexpr int kPixelsPerDegree = 30;
inline constexpr int kApron = 2;
inline constexpr int kCols = 20;
inline constexpr int kRows = 10;
inline constexpr int kJpegQuality = 80;
inline constexpr double kSlopeScale = 0.25;

// The theme's level-3 layout.
inline constexpr int kSourceTile = 675;
inline constexpr int kSourceCols = 16;
inline constexpr int kSourceRows = 8;

// An elevation raster whose pixel (0, 0) starts at `west`/`north`, `ppd` pixels a degree.
struct Raster
{
    QImage grey; // Format_Grayscale8
    double west = 0;
    double north = 0;
    int ppd = kPixelsPerDegree;
};

// The level-3 tiles under `themeFolder` (".../maps/earth/srtm") that cover the pixel
// columns x0 … x1 and rows y0 … y1 of the whole-earth grid, cut to exactly that area.
// Throws std::runtime_error naming a tile that is missing or does not decode.
Raster mosaic(const QString &themeFolder, int x0, int y0, int x1, int y1);

// The hill shade of the raster (same size, greyscale): flat ground 128.
QImage hillShade(const QImage &elevation, double slopeScale = kSlopeScale);

struct Tile
{
    int col = 0;
    int row = 0;
    QByteArray jpeg;
};

// The file: "ATR1", the header length (unsigned 32-bit little-endian), the header, the
// images in the order given.
QByteArray pack(const QList<Tile> &tiles, int cols = kCols, int rows = kRows);

// Parses the file through the app's `AtlasRelief::parse` and decodes every tile: a grid,
// table or picture that differs from what was written throws std::runtime_error.
void readBack(const QByteArray &file, const QList<Tile> &tiles, int cols = kCols, int rows = kRows);

struct Output
{
    QByteArray file;
    int tiles = 0;
    int candidates = 0;
};

// The relief of the box for the land rings given (in degrees, as clipped for the land
// file): mosaic, shade, cut, pack, read back.
Output build(const QString &themeFolder, const QList<AtlasGeography::Line> &landRings);

// One tile of a shade raster whose pixel (0, 0) lies `apron` pixels west and north of the
// grid's corner: the grid cell's pixels and the apron around them, as a JPEG.
QByteArray tileJpeg(const QImage &shade, int col, int row);

} // namespace AtlasReliefWriter
