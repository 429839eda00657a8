// The generated score pages as the app draws them (QSvgRenderer at 800 pixels wide) with
// their maps over them: the note heads of every cursor column fall on ink, and every lyric
// row holds words. Each picture is saved with the map's systems, rows and columns outlined,
// for a look by eye. The sample's recordings decode in the app's player at the length their
// map is timed for.

#include "services/audio/media_playback_store.h"
#include "shared/platform/qt_media_backend.h"
#include "utils/json.h"

#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <gtest/gtest.h>

namespace {

// A file that cannot be opened gives an empty array and no error. For a page's SVG that shows up
// later, when the renderer reports itself invalid.
QByteArray generatedHymnPagesRead(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Looks for one dark pixel in a box around (x, y), both ends included: a reach of 5 by 1 covers 11
// by 3 pixels. Points off the image are passed over before their pixel is read, so a head near the
// edge can be tested. Dark means a grey value below 128.
bool generatedHymnPagesInk(const QImage &image, int x, int y, int reachX, int reachY)
{
    for (int dy = -reachY; dy <= reachY; ++dy) {
        for (int dx = -reachX; dx <= reachX; ++dx) {
            const QPoint p(x + dx, y + dy);
            if (image.rect().contains(p) && qGray(image.pixel(p)) < 128) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

TEST(GeneratedHymnPages, MapsLieOnTheirEngravedPages)
{
    const QString root = TestSupport::generatedAssetRoot();
    struct Page
    {
        const char *name;
        QString svg;
        QString map;
    };
    const QString packs = root + QStringLiteral("/packs/hymns/");
    const Page pages[] = {
        {"tismid", root + QStringLiteral("/assets/hymns/sample/tismid.svg"),
            root + QStringLiteral("/assets/hymns/sample/tismid.scoremap.json")},
        {"amazing_grace", packs + QStringLiteral("amazing_grace-new_britain/score.svg"),
            packs + QStringLiteral("amazing_grace-new_britain/score.map.json")},
        {"lift_high_the_cross", packs + QStringLiteral("lift_high_the_cross-crucifier/score.svg"),
            packs + QStringLiteral("lift_high_the_cross-crucifier/score.map.json")},
    };
    // Only the first page decides the skip. Once it exists, a missing score among the other two
    // fails the test.
    if (!QFile::exists(pages[0].svg)) {
        GTEST_SKIP() << "no hymn scores generated";
    }
    const QString out = QDir::temp().filePath(QStringLiteral("vellumar-hymn-pages"));
    QDir().mkpath(out);
    for (const Page &page : pages) {
        SCOPED_TRACE(page.name);
        const Json map = parseJsonObject(generatedHymnPagesRead(page.map));
        QSvgRenderer renderer(generatedHymnPagesRead(page.svg));
        ASSERT_TRUE(renderer.isValid());
        const double w = map["w"].get<double>();
        const double h = map["h"].get<double>();
        // The map's numbers are only usable on the picture if both have the same units, so the
        // view box must be the map's width and height. From here one factor converts either of
        // them to pixels.
        EXPECT_NEAR(renderer.viewBoxF().width(), w, 0.01);
        EXPECT_NEAR(renderer.viewBoxF().height(), h, 0.01);
        const double scale = 800.0 / w;
        // The height is rounded up so that a last part row of pixels is kept. The image is then
        // filled, because a new QImage starts with undefined pixels and the SVG need not paint its
        // own background.
        QImage image(800, int(std::ceil(h * scale)), QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            // The inner block ends this painter before the pixels are read and before a second one
            // is opened, as an image can have only one active painter.
            QPainter painter(&image);
            renderer.render(&painter, QRectF(0, 0, 800, h * scale));
        }

        int heads = 0;
        int onInk = 0;
        for (const Json &point : map["cursor"]) {
            for (const Json &head : point["n"]) {
                // A head's x is its left edge, its y the centre line; a half note's head is a
                // ring, so the whole head's width is looked at, on its centre line.
                ++heads;
                // Adding 4 units moves from the head's left edge to about its middle. On a map 600
                // units wide the scale is 1.333, so a head at 90 is looked for around pixel 125,
                // with a reach of 5 pixels to either side.
                const int cx = int(std::lround((head[0].get<double>() + 4) * scale));
                const int cy = int(std::lround(head[1].get<double>() * scale));
                onInk += generatedHymnPagesInk(image, cx, cy, int(std::ceil(3.5 * scale)), 1) ? 1 : 0;
            }
        }
        // With no heads found, the comparison below would be 0 with 0 and pass, so a fair number
        // of them is required first.
        ASSERT_GT(heads, 20);
        EXPECT_EQ(onInk, heads) << "every head sits on a drawn note head";
        for (const Json &system : map["systems"]) {
            // A lyric row has no width of its own here: it runs from its x to the right edge of
            // its system.
            const double right = system["x"].get<double>() + system["w"].get<double>();
            for (const Json &row : system["rows"]) {
                int inked = 0;
                const int y0 = int(row["y"].get<double>() * scale);
                const int y1 = int((row["y"].get<double>() + row["h"].get<double>()) * scale);
                // Every second pixel column is sampled but every pixel line, so the count compared
                // with 40 below is about half the row's dark pixels.
                for (int x = int(row["x"].get<double>() * scale); x < int(right * scale); x += 2) {
                    for (int y = y0; y <= y1; ++y) {
                        inked += image.rect().contains(x, y) && qGray(image.pixel(x, y)) < 128 ? 1 : 0;
                    }
                }
                EXPECT_GT(inked, 40) << "row " << row.value("n", 0) << " at y " << row["y"].get<double>() << " holds words";
            }
        }

        // The outlines are drawn only after the checks, since they would count as ink themselves:
        // the blue of the system boxes has a grey value of 93, below the limit of 128.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(scale, scale);
        for (const Json &system : map["systems"]) {
            const QRectF box(system["x"].get<double>(), system["y"].get<double>(), system["w"].get<double>(), system["h"].get<double>());
            // The painter is scaled, so the pen width is divided by the scale to stay 1.5 pixels
            // wide on the picture.
            painter.setPen(QPen(QColor(40, 90, 220), 1.5 / scale));
            painter.drawRect(box);
            for (const Json &row : system["rows"]) {
                painter.setPen(QPen(QColor(20, 160, 60), 1.5 / scale));
                painter.drawRect(
                    QRectF(row["x"].get<double>(), row["y"].get<double>(), box.right() - row["x"].get<double>(), row["h"].get<double>()));
            }
        }
        painter.setPen(QPen(QColor(220, 40, 40, 160), 1.0 / scale));
        for (const Json &point : map["cursor"]) {
            // A cursor point has an x but no vertical extent. Its "sys" is an index into the
            // systems, which gives the top and bottom of the line.
            const Json &system = map["systems"][point["sys"].get<size_t>()];
            const double x = point["x"].get<double>();
            painter.drawLine(QPointF(x, system["y"].get<double>()), QPointF(x, system["y"].get<double>() + system["h"].get<double>()));
            for (const Json &head : point["n"]) {
                painter.drawEllipse(QPointF(head[0].get<double>() + 3.5, head[1].get<double>()), 4, 3);
            }
        }
        // Painting has to be finished before the image is written to a file.
        painter.end();
        const QString file = QDir(out).filePath(QLatin1String(page.name) + QStringLiteral(".png"));
        EXPECT_TRUE(image.save(file));
        std::printf("[ hymn page ] %s\n", file.toUtf8().constData());
    }
}

TEST(GeneratedHymnPages, SampleRecordingsPlayInTheAppsPlayerAtTheirTimedLength)
{
    const QString folder = TestSupport::generatedAssetRoot() + QStringLiteral("/assets/hymns/sample/");
    if (!QFile::exists(folder + QStringLiteral("tismid_piano.mp3"))) {
        GTEST_SKIP() << "generated without recordings";
    }
    const Json map = parseJsonObject(generatedHymnPagesRead(folder + QStringLiteral("tismid.scoremap.json")));
    for (const char *name : {"tismid_piano.mp3", "tismid_organ.mp3"}) {
        SCOPED_TRACE(name);
        // A new backend and store for each recording, so that a duration left from the first
        // cannot satisfy the wait for the second. The store is declared after the backend it
        // refers to and is therefore destroyed before it.
        QtMediaBackend backend;
        MediaPlaybackStore store(backend);
        HymnAudioPlaybackStore::Track track;
        track.id = QStringLiteral("hymn:tis_midnight-olive_brow");
        track.kind = QStringLiteral("hymn");
        track.hymnId = QStringLiteral("tis_midnight-olive_brow");
        track.title = QStringLiteral("'Tis Midnight, and on Olive's Brow");
        track.uri = QUrl::fromLocalFile(folder + QLatin1String(name)).toString();
        store.play(track);
        // The duration is not known when play returns, so the test polls for a value above zero
        // for up to 15 seconds.
        ASSERT_TRUE(TestSupport::waitFor([&] { return store.duration() > std::chrono::milliseconds(0); }, std::chrono::seconds(15)))
            << "the recording was not decoded";
        // The map is timed for this recording: the reader matches it within 400 ms.
        const qint64 decoded = store.duration().count();
        bool timed = false;
        for (const Json &t : map["timedFor"]) {
            // One close entry is enough. With an entry of 120000 ms, a decoded length of 120400
            // passes and 120401 does not.
            timed = timed || std::abs(t.get<qint64>() - decoded) <= 400;
        }
        EXPECT_TRUE(timed) << decoded << " ms";
        store.stopAndClear();
    }
}
