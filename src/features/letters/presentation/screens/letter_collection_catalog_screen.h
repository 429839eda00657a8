#pragma once

#include "features/letters/application/letter_collection_audio_half.h"
#include "models/letters/letter_collection_entries.h"
#include "shared/state/library_part_state.h"
#include "utils/queued_rebuild.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class AppRouter;
class CatalogPageBody;
class FunctionRowSource;
class InteractiveCard;
class LetterCollectionCatalogService;
class LetterNarrationDownloadButton;
class LetterNarrationInstallController;
class LetterStorageService;
class LibraryBulkInstallController;
class LibraryPartChips;
class QLabel;
class ReaderScrollView;
class ScreenFactory;
class TickerProvider;
class DownloadedLetterAudioStore;

// One collection's card on "Browse Letters": everything it shows and offers comes from
// the screen.
class LetterCollectionCard : public QWidget
{
    Q_OBJECT

public:
    struct Inputs
    {
        LetterCollectionCatalogEntry entry;
        bool installed = false;
        bool downloading = false;
        double progress = 0.0;
        // None when installed.
        std::function<void()> onDownload;
        LibraryPartState audioState = LibraryPartState::unavailable;
        double audioProgress = 0.0;
        std::function<void()> onDownloadAudio;
        // Only when installed.
        std::function<void()> onRemove;
        std::function<void()> onRemoveAudio;
        bool removing = false;
        std::function<void()> onOpen;
    };

    explicit LetterCollectionCard(Inputs inputs, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    const Inputs &inputs() const { return m_inputs; }
    // The size line shown; empty when there is none.
    QString sizeLine() const;
    QString openLabel() const;
    LibraryPartChips *chips() const { return m_chips; }
    // The "Remove from device" icon; null when not offered.
    QWidget *removeButton() const { return m_remove; }
    InteractiveCard *pressable() const { return m_pressable; }

private:
    Inputs m_inputs;
    LibraryPartChips *m_chips = nullptr;
    QWidget *m_remove = nullptr;
    InteractiveCard *m_pressable = nullptr;
};

struct LetterCollectionCatalogScreenDeps
{
    LetterCollectionCatalogService *catalog = nullptr;
    LetterStorageService *storage = nullptr;
    DownloadedLetterAudioStore *audio = nullptr;
    LetterNarrationInstallController *narration = nullptr;
    LibraryBulkInstallController *bulkInstall = nullptr;
    // What the narration half fetches and removes with; the app's own when empty.
    std::function<Task<qint64>(QString dataPath, std::function<void(double)> onProgress)> bundle;
    std::function<Task<>(QString dataPath)> removeAudio;
    AppRouter *router = nullptr;
    TickerProvider *ticker = nullptr;
};

// "Browse Letters" at "/letters/catalog": every letter collection of the catalogue, one
// author's letters as one download, each a card with its text and narration chips, under
// the download-all button and the app-wide narration button. The catalogue loads once per
// page; what is installed is read from storage on every build, so installs and removals
// made anywhere show at once. Downloads go on when the page is gone; only their later
// changes to it are skipped.
class LetterCollectionCatalogScreen : public QWidget
{
    Q_OBJECT

public:
    explicit LetterCollectionCatalogScreen(LetterCollectionCatalogScreenDeps deps = {}, QWidget *parent = nullptr);
    ~LetterCollectionCatalogScreen() override;

    bool isLoading() const { return m_loading; }
    const std::optional<QString> &error() const { return m_error; }
    const std::optional<QList<LetterCollectionCatalogEntry>> &entries() const { return m_entries; }
    const QHash<QString, double> &progress() const { return m_progress; }
    const QSet<QString> &removing() const { return m_removing; }
    LetterCollectionAudioHalf &audioHalf() { return *m_audio; }
    // The message in place of the list; null while the list or the spinner shows.
    QLabel *message() const;
    ReaderScrollView *list() const { return m_list; }
    QWidget *downloadAll() const { return m_downloadAll; }
    LetterNarrationDownloadButton *narrationButton() const { return m_narrationButton; }
    // The card inputs of a catalogue entry as the page builds them now.
    LetterCollectionCard::Inputs cardInputs(const LetterCollectionCatalogEntry &entry);
    QSet<QString> installedIds() const;

    void download(const LetterCollectionCatalogEntry &entry);
    void remove(const LetterCollectionCatalogEntry &entry);
    void open(const LetterCollectionCatalogEntry &entry);

    static void registerScreen(ScreenFactory &screens);

private:
    Task<> loadCatalog();
    void onStorageChanged();
    void rebuild();
    void showDownloadAll(const QList<LetterCollectionCatalogEntry> &missing);
    void showBody();
    void scheduleRebuild();

    LetterCollectionCatalogScreenDeps m_deps;
    std::unique_ptr<LetterCollectionAudioHalf> m_audio;
    std::optional<QList<LetterCollectionCatalogEntry>> m_entries;
    bool m_loading = true;
    std::optional<QString> m_error;
    QHash<QString, double> m_progress;
    QSet<QString> m_removing;
    QWidget *m_downloadAllSlot = nullptr;
    QWidget *m_downloadAll = nullptr;
    QStringList m_downloadAllIds;
    bool m_downloadAllShown = false;
    LetterNarrationDownloadButton *m_narrationButton = nullptr;
    CatalogPageBody *m_body = nullptr;
    ReaderScrollView *m_list = nullptr;
    std::unique_ptr<FunctionRowSource> m_rows;
    QueuedRebuild m_rebuild;
};
