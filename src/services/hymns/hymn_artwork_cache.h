#pragma once

#include <QCoroTask>
#include <QHash>
#include <QString>

#include <chrono>
#include <optional>

class AssetSource;
class Scheduler;

struct HymnArtworkDeps
{
    // Left out: the app's assets, "hymn_artwork" in the app's cache folder, the app's scheduler.
    const AssetSource *assets = nullptr;
    QString folder;
    Scheduler *scheduler = nullptr;
};

// Turns a track's artwork reference (a web address, a built-in "assets/" path or a file
// path) into the address of a local file, which the player hands to the desktop's media
// controls. Owned by whoever makes it; the audio store makes its own.
//
// Stand-in: resolves, remembers and falls back as the hymn library will; pictures are
// kept as they come (no downscaling), in a folder of the app's own cache (0700) rather
// than the shared temporary folder, since other programs read them. Only whole pictures
// are kept: a download that is none is dropped (and fetched again next time), and a kept
// copy that no longer reads as one is deleted and made again.
class HymnArtworkCache
{
public:
    static inline const QString kFallbackAsset = QStringLiteral("assets/images/app_v5.png");
    static constexpr std::chrono::seconds kFetchLimit{4};

    explicit HymnArtworkCache(HymnArtworkDeps deps = {});

    // The app artwork as a file URI; none until loadFallback has finished (or when it failed).
    const std::optional<QString> &fallback() const { return m_fallback; }
    // Prepares the fallback once.
    QCoro::Task<> loadFallback();
    // A remembered result; else the downloaded copy of an http(s) address, the copy of an
    // "assets/" path or the file URI of an existing file, remembered; else the fallback.
    QCoro::Task<std::optional<QString>> resolve(std::optional<QString> reference);

private:
    QString folder() const;
    QCoro::Task<std::optional<QString>> download(QString url);
    std::optional<QString> assetArtwork(const QString &path);
    // Whether a file URI of this cache's own still holds a whole picture; one that does not
    // is deleted. Another file (a track's own path) counts as whole.
    bool keptCopyIsWhole(const QString &fileUri) const;

    HymnArtworkDeps m_deps;
    std::optional<QString> m_fallback;
    QHash<QString, QString> m_memo;
};
