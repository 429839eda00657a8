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

// Which part of a letter a download button keeps: the text, or its narration.
enum class LetterDownloadPart {
    text,
    audio,
};

// Stand-in: the control that keeps a letter's text on the device. Downloaded: a check
// that removes it ("Text downloaded · tap to remove"); online and not downloaded: a
// download icon ("Download text for offline") that saves the letter as the catalogue
// delivered it; offline and not downloaded: nothing. The narration part draws nothing
// and takes no room until narration can be downloaded.
class LetterDownloadButton : public QWidget
{
    Q_OBJECT

public:
    using Deps = LetterDownloadDeps;

    explicit LetterDownloadButton(QString letterId, QWidget *parent = nullptr);
    LetterDownloadButton(QString letterId, Deps deps, QWidget *parent = nullptr);
    // `iconSize`: the glyph's size in logical pixels (the button is 12 wider and taller).
    LetterDownloadButton(QString letterId, LetterDownloadPart part, double iconSize, Deps deps = {}, QWidget *parent = nullptr);

    LetterDownloadPart part() const { return m_part; }
    double iconSize() const { return m_iconSize; }

    bool isDownloaded() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void refresh();
    DownloadedLettersStore &downloads() const;

    QString m_letterId;
    LetterDownloadPart m_part = LetterDownloadPart::text;
    double m_iconSize = 20.0;
    Deps m_deps;
    bool m_busy = false;
};
