#pragma once

#include "features/confessions/application/confession_offline_pack_service.h"
#include "models/confession_document.h"
#include "shared/widgets/alert_dialog.h"
#include "utils/task.h"

#include <QAbstractButton>
#include <QPointer>

#include <optional>

class CircularProgress;
class ConnectivityStore;
class DownloadedConfessionAudioStore;
class TickerProvider;

struct ConfessionOfflineDownloadButtonDeps
{
    // Left out, each is the app's own.
    ConfessionOfflinePackService *pack = nullptr;
    DownloadedConfessionAudioStore *narration = nullptr;
    ConnectivityStore *connectivity = nullptr;
    TickerProvider *ticker = nullptr;
};

// The small icon button that keeps one part of a document (its text or its narration)
// on the device: a ring while it downloads; a check (text) or headphones (narration) once
// it is there, which asks before removing it; a disabled check for a text built into the
// app; online, an offer to download; offline with nothing downloaded, an empty square of
// the same place. It follows the downloaded narration and the connection as they change,
// runs one download at a time and offers nothing while one runs. A download that fails
// says so in the window's snack bar; one that succeeds only shows its new state.
class ConfessionOfflineDownloadButton : public QAbstractButton
{
    Q_OBJECT

public:
    enum class Face {
        progress,
        downloaded, // removable
        builtIn, // a built-in text: disabled
        offer,
        blank, // offline and not downloaded
    };

    // `iconSize` 24 in the reader's header, 20 on the browse cards; `compact` packs the
    // button closer around its icon.
    ConfessionOfflineDownloadButton(ConfessionDocument document, ConfessionDownloadPart part, double iconSize = 24, bool compact = false,
        ConfessionOfflineDownloadButtonDeps deps = {}, QWidget *parent = nullptr);

    Face face() const { return m_face; }
    // The icon painted, empty while the ring or nothing shows.
    QString iconName() const;
    std::optional<double> progress() const { return m_progress; }
    CircularProgress *ring() const { return m_ring; }
    QSize sizeHint() const override;

    // The question before a removal: "Cancel" answers 0, "Remove" 1.
    static AlertDialogSpec removalQuestion(ConfessionDownloadPart part);
    // The snack bar's words after a download that failed.
    static QString failureMessage(ConfessionDownloadPart part);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool isAudio() const { return m_part == ConfessionDownloadPart::audio; }
    const QString &docId() const { return m_document.meta.id; }
    void refresh();
    void tapped();
    void setProgress(std::optional<double> progress);
    static Task<> download(QPointer<ConfessionOfflineDownloadButton> self);
    static Task<> remove(QPointer<ConfessionOfflineDownloadButton> self);

    ConfessionDocument m_document;
    ConfessionDownloadPart m_part;
    double m_iconSize;
    bool m_compact;
    ConfessionOfflinePackService *m_pack;
    QPointer<DownloadedConfessionAudioStore> m_narration;
    QPointer<ConnectivityStore> m_connectivity;
    CircularProgress *m_ring;
    std::optional<double> m_progress;
    Face m_face = Face::blank;
};
