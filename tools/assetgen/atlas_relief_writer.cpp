/*
 * Cuts a shaded relief of the atlas box out of elevation tiles and packs it into one binary file.
 * build runs the whole path: mosaic joins the source tiles, hillShade turns heights into light and
 * dark, tileJpeg encodes each grid cell that touches land, then pack writes the file and readBack
 * checks it. The pixel offsets hang together: the raster has a margin of 3 pixels, one is cut off
 * after shading, and the other 2 are the apron that tileJpeg counts on. A failed step goes through
 * failGeneration, so build returns only a file that has been read back.
 */
#include "atlas_relief_writer.h"

#include "generator_failure.h"

#include "features/atlas/application/atlas_relief.h"
#include "utils/json.h"
#include "utils/task.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainterPath>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

namespace AtlasReliefWriter {

namespace {

// 5 degrees at 30 pixels each make 150, the step from one tile's origin to the next; the stored
// image is wider by the apron on both sides, 150 + 2 × 2 = 154.
constexpr int kTilePixels = kTileDegrees * kPixelsPerDegree;
constexpr int kImagePixels = kTilePixels + 2 * kApron;
// Dots per metre written into every JPEG (72 dpi), so that the header never varies.
constexpr int kDotsPerMeter = 2835;

// Lets readBack get from the app's base pointer back to the pixels with a dynamic_cast.
class ReliefImage : public AtlasTileImage
{
public:
    explicit ReliefImage(QImage image)
        : picture(std::move(image))
    { }
    QImage picture;
};

// The decoder handed to AtlasRelief::parse. The bytes come by value because a coroutine keeps its
// own copy of such a parameter.
Task<AtlasTileImagePtr> decodeTile(QByteArray bytes)
{
    QImage image;
    // Undecodable bytes give a null pointer instead of a failure here; readBack meets the null and
    // can name the tile.
    if (!image.loadFromData(bytes, "JPEG")) {
        co_return AtlasTileImagePtr();
    }
    co_return AtlasTileImagePtr(std::make_shared<ReliefImage>(std::move(image)));
}

QString sourceTilePath(const QString &themeFolder, int row, int col)
{
    // Numbers are padded to six digits: row 1, column 7 becomes 3/000001/000001_000007.jpg.
    return QStringLiteral("%1/3/%2/%2_%3.jpg").arg(themeFolder).arg(row, 6, 10, QLatin1Char('0')).arg(col, 6, 10, QLatin1Char('0'));
}

} // namespace

Raster mosaic(const QString &themeFolder, int x0, int y0, int x1, int y1)
{
    Raster raster;
    raster.grey = QImage(x1 - x0 + 1, y1 - y0 + 1, QImage::Format_Grayscale8);
    raster.grey.fill(0);
    raster.west = double(x0) / kPixelsPerDegree - 180.0;
    raster.north = 90.0 - double(y0) / kPixelsPerDegree;
    // Integer division finds the source tiles touched: columns 4947 to 7952 fall in tile columns 7
    // to 11, rows 1047 to 2552 in tile rows 1 to 3.
    for (int row = y0 / kSourceTile; row <= y1 / kSourceTile; ++row) {
        for (int col = x0 / kSourceTile; col <= x1 / kSourceTile; ++col) {
            const QString path = sourceTilePath(themeFolder, row, col);
            if (row < 0 || col < 0 || row >= kSourceRows || col >= kSourceCols || !QFileInfo::exists(path)) {
                failGeneration(QStringLiteral("%1: elevation tile missing").arg(path));
            }
            QImageReader reader(path);
            QImage tile = reader.read();
            if (tile.isNull() || tile.width() != kSourceTile || tile.height() != kSourceTile) {
                failGeneration(
                    QStringLiteral("%1: not a %2-pixel elevation tile (%3)").arg(path).arg(kSourceTile).arg(reader.errorString()));
            }
            // One byte per pixel from here on, whatever the JPEG held, so the memcpy below can
            // count pixels as bytes.
            tile = tile.convertToFormat(QImage::Format_Grayscale8);
            const int tileX = col * kSourceTile;
            const int tileY = row * kSourceTile;
            // The overlap of this tile with the wanted area. Tile column 7 starts at 4725, so with
            // x0 = 4947 each row copies 453 bytes from offset 222 to offset 0.
            const int fromX = std::max(x0, tileX);
            const int toX = std::min(x1, tileX + kSourceTile - 1);
            for (int y = std::max(y0, tileY); y <= std::min(y1, tileY + kSourceTile - 1); ++y) {
                std::memcpy(raster.grey.scanLine(y - y0) + (fromX - x0), tile.constScanLine(y - tileY) + (fromX - tileX),
                    std::size_t(toX - fromX + 1));
            }
        }
    }
    return raster;
}

QImage hillShade(const QImage &elevation, double slopeScale)
{
    const int width = elevation.width();
    const int height = elevation.height();
    // The greys smoothed first with a binomial kernel (1 4 6 4 1) across and down: the
    // source's whole-number steps and the 8-pixel blocks of its JPEG coding would
    // otherwise show as terraces and squares on flat ground.
    std::vector<double> heights(std::size_t(width) * std::size_t(height));
    // Smoothing runs across into pass, then down into heights, which equals one 5 × 5 kernel. The
    // weights sum to 1, so level ground keeps its value; clamped indexes repeat the border pixel.
    std::vector<double> pass(heights.size());
    const auto index = [width](int x, int y) { return std::size_t(y) * std::size_t(width) + std::size_t(x); };
    constexpr double kKernel[] = {1.0 / 16, 4.0 / 16, 6.0 / 16, 4.0 / 16, 1.0 / 16};
    for (int y = 0; y < height; ++y) {
        const uchar *line = elevation.constScanLine(y);
        for (int x = 0; x < width; ++x) {
            double sum = 0;
            for (int k = -2; k <= 2; ++k) {
                sum += kKernel[k + 2] * line[std::clamp(x + k, 0, width - 1)];
            }
            pass[index(x, y)] = sum;
        }
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            double sum = 0;
            for (int k = -2; k <= 2; ++k) {
                sum += kKernel[k + 2] * pass[index(x, std::clamp(y + k, 0, height - 1))];
            }
            heights[index(x, y)] = sum;
        }
    }

    QImage shade(width, height, QImage::Format_Grayscale8);
    // The light: from azimuth 315° (north-west), 45° up; x east, y north, z up.
    constexpr double kRadians = std::numbers::pi / 180.0;
    const double altitude = 45.0 * kRadians;
    const double azimuth = 315.0 * kRadians;
    // The three parts come to −0.5, 0.5 and about 0.707, a unit vector pointing towards the light.
    const double lightX = std::cos(altitude) * std::sin(azimuth);
    const double lightY = std::cos(altitude) * std::cos(azimuth);
    const double lightZ = std::sin(altitude);
    const double flat = lightZ;
    // At the border the pixel itself stands in for the missing neighbour, which flattens the slope
    // there.
    const auto at = [&](int x, int y) { return heights[index(std::clamp(x, 0, width - 1), std::clamp(y, 0, height - 1))]; };
    for (int y = 0; y < height; ++y) {
        uchar *line = shade.scanLine(y);
        for (int x = 0; x < width; ++x) {
            const double east = (at(x + 1, y) - at(x - 1, y)) / 2.0 * slopeScale;
            // Image rows run south: the row above is the northern neighbour.
            const double north = (at(x, y - 1) - at(x, y + 1)) / 2.0 * slopeScale;
            // Cosine between the surface normal (−east, −north, 1) and the light, 0 for ground
            // facing away. A rise of 4 greys from the western to the eastern neighbour gives east
            // = 4 / 2 × 0.25 = 0.5 and lit = 0.957 / 1.118 ≈ 0.856.
            const double lit = std::max(0.0, (-east * lightX - north * lightY + lightZ) / std::sqrt(east * east + north * north + 1.0));
            // Two straight pieces meeting at 128, because flat ground at 0.707 is not the middle
            // of 0 to 1. The 0.856 above becomes 128 + 127 × 0.149 / 0.293 ≈ 193.
            const double value = lit <= flat ? 128.0 * lit / flat : 128.0 + 127.0 * (lit - flat) / (1.0 - flat);
            line[x] = uchar(std::clamp(int(std::lround(value)), 0, 255));
        }
    }
    return shade;
}

QByteArray tileJpeg(const QImage &shade, int col, int row)
{
    // The shade already starts one apron outside the grid, so none is subtracted here. Tile 0
    // takes columns 0 to 153 and tile 1 columns 150 to 303. QImage::copy fills what lies outside
    // with zero pixels instead of failing, so the shade must cover the whole grid and its apron.
    QImage image = shade.copy(col * kTilePixels, row * kTilePixels, kImagePixels, kImagePixels);
    image.setDotsPerMeterX(kDotsPerMeter);
    image.setDotsPerMeterY(kDotsPerMeter);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(kJpegQuality);
    if (!writer.write(image)) {
        failGeneration(QStringLiteral("atlas relief: tile %1, %2 could not be encoded: %3").arg(col).arg(row).arg(writer.errorString()));
    }
    return bytes;
}

QByteArray pack(const QList<Tile> &tiles, int cols, int rows)
{
    Json table = Json::array();
    qint64 offset = 0;
    for (const Tile &tile : tiles) {
        // Offsets count from the first image byte, not from the start of the file: images of 900
        // and 700 bytes get 0 and 900. The append loop below must keep this order.
        table.push_back(Json::array({tile.col, tile.row, offset, qint64(tile.jpeg.size())}));
        offset += tile.jpeg.size();
    }
    const Json header{{"west", int(kWest)}, {"north", int(kNorth)}, {"tile", kTileDegrees}, {"ppd", kPixelsPerDegree}, {"apron", kApron},
        {"cols", cols}, {"rows", rows}, {"tiles", std::move(table)}};
    const QByteArray headerBytes = toJsonBytes(header);
    QByteArray file("ATR1");
    char length[4];
    // Fixed byte order whatever the machine; the first image starts at byte 8 + this length.
    qToLittleEndian<quint32>(quint32(headerBytes.size()), length);
    file.append(length, 4);
    file.append(headerBytes);
    for (const Tile &tile : tiles) {
        file.append(tile.jpeg);
    }
    return file;
}

void readBack(const QByteArray &file, const QList<Tile> &tiles, int cols, int rows)
{
    const std::shared_ptr<AtlasRelief> relief = AtlasRelief::parse(file, decodeTile);
    if (!relief) {
        failGeneration(QStringLiteral("atlas relief: the file does not parse"));
    }
    if (relief->cols() != cols || relief->rows() != rows || relief->west() != kWest || relief->north() != kNorth
        || relief->tile() != kTileDegrees || relief->apron() != kApron || relief->table().size() != tiles.size()) {
        failGeneration(QStringLiteral("atlas relief: the header does not read back as written"));
    }
    QList<qint64> keys;
    qint64 offset = 0;
    for (const Tile &tile : tiles) {
        // Cells are numbered row by row: row 2, column 3 of 20 columns is 43. The offsets are
        // summed again here, so a wrong table entry shows.
        const qint64 key = qint64(tile.row) * cols + tile.col;
        if (relief->table().value(key) != AtlasTileSlice{offset, tile.jpeg.size()}) {
            failGeneration(QStringLiteral("atlas relief: tile %1, %2 does not read back at its place").arg(tile.col).arg(tile.row));
        }
        offset += tile.jpeg.size();
        keys.append(key);
    }
    QCoro::waitFor(relief->load(keys));
    for (const Tile &tile : tiles) {
        const qint64 key = qint64(tile.row) * cols + tile.col;
        const auto *image = dynamic_cast<const ReliefImage *>(relief->image(key).get());
        if (!image || image->picture.width() != kImagePixels || image->picture.height() != kImagePixels) {
            failGeneration(QStringLiteral("atlas relief: tile %1, %2 does not decode to a %3-pixel picture")
                               .arg(tile.col)
                               .arg(tile.row)
                               .arg(kImagePixels));
        }
    }
}

Output build(const QString &themeFolder, const QList<AtlasGeography::Line> &landRings)
{
    // The grid and its apron on the whole-earth pixel grid, one pixel more on every side
    // for the slopes at the edge.
    const int gridX = int(std::lround((kWest + 180.0) * kPixelsPerDegree));
    const int gridY = int(std::lround((90.0 - kNorth) * kPixelsPerDegree));
    // The grid's corner is at column 165 × 30 = 4950 and row 35 × 30 = 1050, so a margin of 3 asks
    // for columns 4947 to 7952 and rows 1047 to 2552.
    const int margin = kApron + 1;
    const Raster elevation = mosaic(
        themeFolder, gridX - margin, gridY - margin, gridX + kCols * kTilePixels - 1 + margin, gridY + kRows * kTilePixels - 1 + margin);
    // Dropping the outer pixel leaves 3004 × 1504, the grid of 3000 × 1500 plus its apron.
    const QImage shade = hillShade(elevation.grey).copy(1, 1, kCols * kTilePixels + 2 * kApron, kRows * kTilePixels + 2 * kApron);

    QPainterPath land;
    // A ring inside another is a hole under this rule, so a cell lying wholly in it does not count
    // as land.
    land.setFillRule(Qt::OddEvenFill);
    for (const AtlasGeography::Line &ring : landRings) {
        if (ring.isEmpty()) {
            continue;
        }
        land.moveTo(ring.first().lon, ring.first().lat);
        for (qsizetype i = 1; i < ring.size(); ++i) {
            land.lineTo(ring[i].lon, ring[i].lat);
        }
        land.closeSubpath();
    }

    Output out;
    QList<Tile> tiles;
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kCols; ++col) {
            ++out.candidates;
            // Latitude grows upwards in this path, so the rectangle's y is the cell's southern
            // edge: row 0 spans 50 to 55.
            const QRectF cell(kWest + col * kTileDegrees, kNorth - (row + 1) * kTileDegrees, kTileDegrees, kTileDegrees);
            // True also for a cell that no ring crosses but that lies wholly inside the land.
            if (land.intersects(cell)) {
                tiles.append(Tile{col, row, tileJpeg(shade, col, row)});
            }
        }
    }
    out.file = pack(tiles);
    out.tiles = int(tiles.size());
    readBack(out.file, tiles);
    return out;
}

} // namespace AtlasReliefWriter
