#pragma once

#include "utils/color.h"

#include <QPixmap>
#include <QString>
#include <QWidget>

#include <optional>

class ConnectivityStore;
class DownloadedLettersStore;
class LetterDataService;

// Stand-in: the author's portrait of a letter, clipped round, from a file on the device;
// a web address or a missing file shows the fallback, the author's initials on a disc of
// the letter's colour.
class LetterAuthorAvatar : public QWidget
{
    Q_OBJECT

public:
    LetterAuthorAvatar(
        std::optional<QString> portrait, Color color, double size, bool round, QString authorName, QWidget *parent = nullptr);

    bool showsPortrait() const { return !m_portrait.isNull(); }
    // "JC" for "John Calvin".
    static QString initialsOf(const QString &authorName);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_portrait;
    Color m_color;
    bool m_round;
    QString m_initials;
};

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
