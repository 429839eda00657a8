#pragma once

#include "utils/task.h"

#include <QFuture>
#include <QHash>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class AssetSource;
class Scheduler;

// A picture file's bytes decoded at `width` pixels (height in proportion), its first frame
// encoded as PNG; empty when that gives nothing. Decoding needs the GUI library, so the
// app hands the cache its own (`HymnArtworkCache::installAppDownscale`).
using HymnArtworkDownscale = std::function<QByteArray(const QByteArray &bytes, int width)>;

struct HymnArtworkDeps
{
    // Left out: the app's assets, "hymn_artwork" in the app's cache folder, the app's
    // scheduler and the downscale the app installed (none: a picture is kept as it is).
    const AssetSource *assets = nullptr;
    QString folder = {};
    Scheduler *scheduler = nullptr;
    HymnArtworkDownscale downscale = {};
};

// Turns a track's artwork reference (a web address, a built-in "assets/" path or a file
// path) into the address of a local file, which the player hands to the desktop's media
// controls. Owned by whoever makes it; the audio store makes its own.
//
// A built-in picture is converted once into a PNG 512 pixels wide, "art_<hash>_512.png",
// which later runs reuse; a web picture is fetched (4 s at most) into "hymn_art_<hash>.jpg".
// The hash is FNV-1a of the reference in 32 bits, the same in every run. The files stay in
// a folder of the app's own cache (0700) rather than the shared temporary folder, since
// the player hands them to other programs. Only whole pictures are kept: a download that
// is none is dropped (and fetched again next time), and a kept copy that no longer reads as
// one is deleted and made again. Only successes are remembered. A conversion that decodes
// runs on a worker: on a fresh profile the app's own picture is decoded and encoded again
// while the first window is being shown.
class HymnArtworkCache
{
public:
    static inline const QString kFallbackAsset = QStringLiteral("assets/images/app_v5.png");
    static constexpr std::chrono::seconds kFetchLimit{4};
    static constexpr int kAssetWidth = 512;

    // The downscale of every cache made without one of its own.
    static void installAppDownscale(HymnArtworkDownscale downscale);

    explicit HymnArtworkCache(HymnArtworkDeps deps = {});
    // Waits for a conversion still running, whose inputs (the assets) are the caller's.
    ~HymnArtworkCache();
    HymnArtworkCache(const HymnArtworkCache &) = delete;
    HymnArtworkCache &operator=(const HymnArtworkCache &) = delete;

    // The app artwork as a file URI; none until loadFallback has finished (or when it failed).
    const std::optional<QString> &fallback() const { return m_fallback; }
    // Prepares the fallback once; a second call while the first converts waits for it.
    Task<> loadFallback();
    // A remembered result; else the downloaded copy of an http(s) address, the copy of an
    // "assets/" path or the file URI of an existing file, remembered; else the fallback
    // (waited for while loadFallback converts it; none before loadFallback).
    Task<std::optional<QString>> resolve(std::optional<QString> reference);

private:
    QString folder() const;
    Task<std::optional<QString>> download(QString url);
    // The kept copy of an "assets/" picture, decoded on a worker when there is none.
    Task<std::optional<QString>> assetArtwork(QString path);
    // What a conversion on a worker is given: all by value, but the assets.
    struct Conversion
    {
        const AssetSource *assets = nullptr;
        QString folder;
        HymnArtworkDownscale downscale;

        // Whether making the copy of `path` decodes a picture (none is kept yet and there
        // is a downscale); else it is a check or a plain write, done where it is asked.
        bool decodes(const QString &path) const;
        std::optional<QString> keptCopy(const QString &path) const;
    };
    Conversion conversion() const;
    // The fallback, once a conversion that loadFallback started has finished.
    Task<std::optional<QString>> fallbackOnceMade();

    // A resolved reference, with how its kept copy stood on disk when it was checked whole:
    // while it stands so, it is taken without reading it again.
    struct Remembered
    {
        QString uri;
        QByteArray path;
        qint64 size = -1;
        qint64 modifiedNs = 0;
    };
    Remembered remembered(const QString &fileUri) const;
    bool standsAsRemembered(const Remembered &entry) const;

    HymnArtworkDeps m_deps;
    std::optional<QString> m_fallback;
    // The fallback's conversion, from the first loadFallback until its result is taken.
    QFuture<std::optional<QString>> m_fallbackWork;
    // Expires with the cache: a load resumed after it went touches nothing.
    std::shared_ptr<const bool> m_alive = std::make_shared<const bool>(true);
    QHash<QString, Remembered> m_memo;
};
