#pragma once

#include "utils/task.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class CircularProgress;
class ConnectivityStore;
class DownloadedLetterAudioStore;
class DownloadedLettersStore;
class LetterDownloadService;
class LetterNarrationInstallController;
class QProgressBar;
class QPushButton;

// What the letter download buttons read and call; each left out is the app's own.
struct LetterDownloadDeps
{
    DownloadedLettersStore *downloads = nullptr;
    DownloadedLetterAudioStore *audio = nullptr;
    ConnectivityStore *connectivity = nullptr;
    LetterDownloadService *service = nullptr;
    // The removal question ("Remove download?"): true when confirmed. The dialog when empty.
    std::function<Task<bool>(QWidget *context, QString message)> confirmRemoval;
};

// Which part of a letter a download button keeps: the text, or its narration.
enum class LetterDownloadPart {
    text,
    audio,
};

// Keeps one letter's text or narration on the device and takes it off again. Busy: a
// spinner; downloaded: a check (text) or headphones (narration) in the primary colour that
// asks, then removes; not downloaded and online: the outline icon that downloads; not
// downloaded and offline: nothing, taking no room. A letter without narration tells so in
// the snack bar; a download that throws clears the spinner and reaches the app's log of
// uncaught errors.
class LetterDownloadButton : public QWidget
{
    Q_OBJECT

public:
    using Deps = LetterDownloadDeps;

    static constexpr int kBusyBox = 34;
    static constexpr double kSpinner = 18.0;
    static constexpr double kSpinnerStroke = 2.4;

    // `iconSize`: the glyph's size in logical pixels (the button is 12 wider and taller).
    LetterDownloadButton(QString letterId, LetterDownloadPart part, double iconSize = 22.0, Deps deps = {}, QWidget *parent = nullptr);

    LetterDownloadPart part() const { return m_part; }
    double iconSize() const { return m_iconSize; }
    bool isBusy() const { return m_busy; }
    bool isDownloaded() const;
    // The icon's name while downloaded or offered; empty while busy or hidden.
    QString iconName() const;
    QSize sizeHint() const override;

    // What a press does: the removal when downloaded, else the download.
    Task<> press();

    static QString removalMessage(LetterDownloadPart part);

Q_SIGNALS:
    // Its size hint changed (busy, shown or hidden).
    void sizeChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    static Task<> download(QPointer<LetterDownloadButton> self);
    static Task<> remove(QPointer<LetterDownloadButton> self);
    void setBusy(bool busy);
    void refresh();
    bool online() const;
    DownloadedLettersStore &downloads() const;
    DownloadedLetterAudioStore &audio() const;
    LetterDownloadService &service() const;

    QString m_letterId;
    LetterDownloadPart m_part;
    double m_iconSize;
    Deps m_deps;
    bool m_busy = false;
    CircularProgress *m_spinner = nullptr;
};

// What the narration button reads and runs; each left out is the app's own.
struct LetterNarrationDownloadDeps
{
    DownloadedLetterAudioStore *audio = nullptr;
    LetterNarrationInstallController *controller = nullptr;
    // The confirmation: true when confirmed. The dialog when empty.
    std::function<Task<bool>(QWidget *context)> confirm;
};

// "Download narration (12 letters)": fetches the narration of every installed letter in
// one run of the app's narration install controller, after asking ("Download
// narration?"). While the run goes: "Downloading narration — 1 of 4…", disabled, with a
// bar under it, also when opened again during the run. Takes no room while every letter
// has its narration or none is installed.
class LetterNarrationDownloadButton : public QWidget
{
    Q_OBJECT

public:
    using Deps = LetterNarrationDownloadDeps;

    explicit LetterNarrationDownloadButton(int totalLetters, Deps deps = {}, QWidget *parent = nullptr);
    ~LetterNarrationDownloadButton() override;

    int totalLetters() const { return m_totalLetters; }
    void setTotalLetters(int totalLetters);
    bool downloading() const;
    // The label shown; empty while hidden.
    QString label() const;
    QPushButton *button() const { return m_button; }
    QProgressBar *bar() const { return m_bar; }

    // Asks, then runs the controller once confirmed and the button is still there.
    Task<> confirmThenRun();

    static QString confirmationMessage();
    // "Download narration?" with its sentence, "Cancel" and "Download".
    static Task<bool> confirmDownload(QWidget *context);

private:
    void sync();

    int m_totalLetters;
    Deps m_deps;
    QPushButton *m_button = nullptr;
    QProgressBar *m_bar = nullptr;
};
