#pragma once

#include <QString>
#include <QWidget>

class ConnectivityStore;
class DownloadedLettersStore;
class LetterDataService;

struct LetterDownloadDeps
{
    DownloadedLettersStore *downloads = nullptr;
    ConnectivityStore *connectivity = nullptr;
    LetterDataService *letters = nullptr;
};

// Stand-in: the control that keeps a letter's text on the device. Downloaded: a check
// that removes it ("Text downloaded · tap to remove"); online and not downloaded: a
// download icon ("Download text for offline") that saves the letter as the catalogue
// delivered it; offline and not downloaded: nothing.
class LetterDownloadButton : public QWidget
{
    Q_OBJECT

public:
    using Deps = LetterDownloadDeps;

    explicit LetterDownloadButton(QString letterId, QWidget *parent = nullptr);
    LetterDownloadButton(QString letterId, Deps deps, QWidget *parent = nullptr);

    bool isDownloaded() const;
    QSize sizeHint() const override { return QSize(32, 32); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void refresh();
    DownloadedLettersStore &downloads() const;

    QString m_letterId;
    Deps m_deps;
    bool m_busy = false;
};
