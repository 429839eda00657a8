/*
 * Builds a tiny plates pack in memory and delivers it in one of two ways: as files on disk closed
 * off by a manifest, or as objects in an emulator's bucket. The JSON and the painted pictures come
 * from the same helpers in both cases, and the relative paths match too, so a plate looks alike
 * whichever way a test reaches it. Tests can use both together, for example a pack lacking one
 * thumbnail beside storage that still has it.
 */
#pragma once

#include "services/asset_packs/asset_pack_downloader.h"
#include "services/asset_packs/asset_packs.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QString>

// A small plates pack: an index of four plates with every field shape the index reads
// (and rows it leaves out), a captions file, and two thumbnails painted here ("met-101"
// and "aic-202"). `installPack` writes it into the plates pack folder of the current app
// paths (`withAic` false leaves the second thumbnail out); `seedEmulator` puts the same
// files into the emulator's public storage.
namespace PlatesFixture {

inline QByteArray indexJson()
{
    // Tests pick decoded plates by position, and that order is not the order written here. For
    // chapter 1 they expect "Let There Be Light", "Light over the Waters", "Adam in the Garden"
    // and "The Creation": the verse plates first, then the chapter ones. A new Genesis 1 row, or a
    // changed ref, title or year, can shift those positions.
    return R"({"version": 1, "plates": [
        {"ref": " Genesis 1:3 ", "book_id": "genesis", "title": " Let There Be Light ", "artist": "Rembrandt",
         "date_text": "c. 1650", "year": 1650.7, "medium": "oil on canvas", "culture": "Dutch", "source": "met",
         "source_id": "101", "licence": "CC BY-SA 3.0", "page_url": "https://example.org/met/101",
         "image_full": null, "image_web": "https://example.org/met/101-web.jpg"},
        {"ref": "Genesis 1", "book_id": "genesis", "title": "The Creation", "artist": "Unknown", "year": "1700",
         "source": "aic", "source_id": "202", "image_full": "", "image_web": "https://example.org/aic/202.jpg"},
        {"ref": "Genesis 1", "book_id": "genesis", "title": "Adam in the Garden", "artist": "", "year": 1700,
         "date_text": "2012-03-04 10:00", "source": "commons", "source_id": "303", "licence": null, "page_url": "file:///etc/passwd"},
        {"ref": "Genesis 1:3", "book_id": "genesis", "title": "Light over the Waters", "artist": "Gustave", "year": "c. 1650",
         "culture": "French", "source": "pdba", "source_id": "../404", "licence": "CC BY 4.0 International"},
        {"ref": "Genesis", "book_id": "genesis", "title": "No chapter"},
        {"ref": "Exodus 3:2", "book_id": "", "title": "No book"},
        "not a plate"
    ]})";
}

inline QByteArray captionsJson()
{
    // One padded caption, one value that is not a string and one made of blanks only.
    return R"({"Genesis 1:3": "  And there was light.  ", "Genesis 1": 5, "Exodus 3:2": "   "})";
}

inline QByteArray thumbnail(const QString &name)
{
    QImage image(64, 48, QImage::Format_RGB32);
    // The name decides nothing but the colour: the prefix "met" gives red, other names give blue.
    // The 64 by 48 size matters to the loader test, which expects 32 by 24 after scaling.
    image.fill(name.startsWith(QLatin1String("met")) ? QColor(0xC0, 0x40, 0x30) : QColor(0x30, 0x60, 0xC0));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

inline QString metThumb()
{
    return QStringLiteral("assets/plates/thumbs/met-101.jpg");
}

inline QString aicThumb()
{
    return QStringLiteral("assets/plates/thumbs/aic-202.jpg");
}

inline void platesFixtureWrite(const QString &dir, const QString &path, const QByteArray &bytes)
{
    const QString file = dir + QLatin1Char('/') + path;
    // Opening a QFile does not create missing folders, so the parents are made first.
    QDir().mkpath(QFileInfo(file).path());
    QFile out(file);
    if (out.open(QIODevice::WriteOnly)) {
        out.write(bytes);
    }
}

inline void installPack(bool withAic = true)
{
    // The pack list must contain the id "plates", because the result is dereferenced directly.
    const AssetPack pack = *packById(QStringLiteral("plates"));
    const QString dir = AssetPacks::packDir(pack);
    platesFixtureWrite(dir, QStringLiteral("assets/plates/index.json"), indexJson());
    platesFixtureWrite(dir, QStringLiteral("assets/plates/captions.json"), captionsJson());
    platesFixtureWrite(dir, metThumb(), thumbnail(QStringLiteral("met-101")));
    QStringList files{QStringLiteral("assets/plates/index.json"), QStringLiteral("assets/plates/captions.json"), metThumb()};
    if (withAic) {
        platesFixtureWrite(dir, aicThumb(), thumbnail(QStringLiteral("aic-202")));
        files.append(aicThumb());
    }
    // Written last, and from the list of files put down above, so with `withAic` false the
    // manifest does not name the second thumbnail.
    AssetPacks::writeManifest(pack, files, 1);
}

// A template, so this header needs no emulator type: whatever offers putObject(bucket, path,
// bytes) will do.
template<typename Emulator>
void seedEmulator(Emulator &emu)
{
    // In the bucket the pack id comes before the same relative path that is used on disk.
    const QString root = QStringLiteral("plates/");
    emu.putObject(AssetPackDownloader::kBucket, root + QStringLiteral("assets/plates/index.json"), indexJson());
    emu.putObject(AssetPackDownloader::kBucket, root + QStringLiteral("assets/plates/captions.json"), captionsJson());
    emu.putObject(AssetPackDownloader::kBucket, root + metThumb(), thumbnail(QStringLiteral("met-101")));
    emu.putObject(AssetPackDownloader::kBucket, root + aicThumb(), thumbnail(QStringLiteral("aic-202")));
}

} // namespace PlatesFixture
