#pragma once

#include "services/bible_audio/bible_audio_catalog.h"
#include "utils/task.h"

#include <QAbstractButton>
#include <QPointer>

#include <functional>
#include <optional>

class BibleAudioDownloadStore;
class BibleDownloadStore;
class CircularProgress;
class TickerProvider;
struct BibleTranslation;

// What the translation picker's download controls act on. Left out: the app's stores and
// the library's download gate (confirmBibleAudioDownload).
struct TranslationDownloadDeps
{
    BibleDownloadStore *text = nullptr;
    BibleAudioDownloadStore *audio = nullptr;
    // Asked before every audio download, after the picker's own questions.
    std::function<Task<bool>(QWidget *context, BibleAudioCatalogEntry entry)> gate;
    TickerProvider *ticker = nullptr;

    // The same with every default filled in.
    TranslationDownloadDeps resolved() const;
};

// Downloads a translation's audio from the picker: nothing while it already downloads;
// else asks how much (unless `skipConfirm`), runs the gate, downloads every book and
// then says in the snack bar of the window it started in how it ended. Every question
// stops the flow when `context` has gone meanwhile; the download itself runs on.
Task<> startTranslationAudioDownload(
    QWidget *context, TranslationDownloadDeps deps, BibleAudioCatalogEntry entry, QString abbreviation, bool skipConfirm = false);

// A round control at a row's end: an icon, or a ring while something runs.
class TranslationRoundControl : public QAbstractButton
{
    Q_OBJECT

public:
    static constexpr int kSide = 34;

    QSize sizeHint() const override { return {kSide, kSide}; }
    // The icon shown, empty while the ring shows.
    QString iconName() const { return m_ringShown ? QString() : m_icon; }
    CircularProgress *ring() const { return m_ring; }

protected:
    explicit TranslationRoundControl(TickerProvider *ticker, QWidget *parent);
    void showIcon(const QString &icon, QColor color, const QString &tip);
    void showRing(std::optional<double> fraction, const QString &tip);
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_icon;
    QColor m_color;
    bool m_ringShown = false;
    CircularProgress *m_ring = nullptr;
};

// A translation's narrated audio: a ring while it downloads (a tap stops it after the
// current book), a download button while none is on the device and the catalogue has
// it, else a button that opens the manage dialog. Hidden when there is nothing to show.
class TranslationAudioDownloadControl : public TranslationRoundControl
{
    Q_OBJECT

public:
    TranslationAudioDownloadControl(QString abbreviation, QString translationId, std::optional<BibleAudioCatalogEntry> entry,
        TranslationDownloadDeps deps, QWidget *parent = nullptr);

    void setEntry(std::optional<BibleAudioCatalogEntry> entry);
    // Whether the control has something to show.
    bool offered() const { return m_offered; }

private:
    void refresh();
    void tapped();
    static Task<> manage(QPointer<TranslationAudioDownloadControl> self);

    QString m_abbreviation;
    QString m_id;
    std::optional<BibleAudioCatalogEntry> m_entry;
    TranslationDownloadDeps m_deps;
    bool m_offered = false;
};

// A translation's offline text: a ring while it downloads, the offline pin once kept (a
// tap removes it at once), else a download button whose tooltip carries the last error.
class TranslationTextDownloadControl : public TranslationRoundControl
{
    Q_OBJECT

public:
    TranslationTextDownloadControl(const BibleTranslation &translation, std::optional<BibleAudioCatalogEntry> entry,
        TranslationDownloadDeps deps, QWidget *parent = nullptr);

    void setEntry(std::optional<BibleAudioCatalogEntry> entry) { m_entry = std::move(entry); }

private:
    void refresh();
    void tapped();
    static Task<> downloadText(QPointer<TranslationTextDownloadControl> self);
    static Task<> removeText(BibleDownloadStore *store, QString translationId);

    QString m_abbreviation;
    QString m_id;
    std::optional<BibleAudioCatalogEntry> m_entry;
    TranslationDownloadDeps m_deps;
};
