#pragma once

#include "utils/task.h"

#include <QAbstractButton>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class HymnAudioFocus;
class LicensedBibleAudioService;
class MediaBackend;
class QLabel;

// What the opening-credits button and the notice use. Left out, each is the app's own.
struct LicensedAudioNoticeDeps
{
    LicensedBibleAudioService *licensed = nullptr;
    HymnAudioFocus *focus = nullptr;
    // Whether any audio book of the translation is on the device.
    std::function<bool(const QString &translationId)> hasAnyInstalled;
    // Where the translation's downloaded credits file lies (it need not exist).
    std::function<std::optional<QString>(const QString &translationId)> creditsPath;
    std::function<std::unique_ptr<MediaBackend>()> makePlayer;
};

// Plays and stops the licensed recording's opening credits with a player of its own: the
// downloaded credits file when there is one, else the short-lived address the licensed
// service hands out. Starting claims the audio focus, so every other sound stops; any
// other sound that starts stops the credits.
class LicensedAudioCreditsButton : public QAbstractButton
{
    Q_OBJECT

public:
    explicit LicensedAudioCreditsButton(QString translationId, LicensedAudioNoticeDeps deps = {}, QWidget *parent = nullptr);
    ~LicensedAudioCreditsButton() override;

    bool busy() const { return m_busy; }
    bool playing() const { return m_playing; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void toggle();
    static Task<> start(QPointer<LicensedAudioCreditsButton> self);
    static Task<std::optional<QUrl>> findSource(LicensedAudioNoticeDeps deps, QString translationId);
    void play(const QUrl &source);
    void setPlaying(bool playing);
    void setBusy(bool busy);
    QString label() const;

    QString m_id;
    LicensedAudioNoticeDeps m_deps;
    std::unique_ptr<MediaBackend> m_player;
    bool m_busy = false;
    bool m_playing = false;
    bool m_sourceFailed = false;
};

// Under the rights entry of the translation with a licensed recording: the recording's
// name ("Audio recording" without one), its short licence notice and the credits button.
// Shown once a recording summary is known or some of its audio is on the device, and only
// for a translation whose notice text the table holds; it never hides itself again.
class LicensedAudioNotice : public QWidget
{
    Q_OBJECT

public:
    explicit LicensedAudioNotice(QString translationId, LicensedAudioNoticeDeps deps = {}, QWidget *parent = nullptr);

    bool offered() const { return m_offered; }
    QString title() const { return m_title; }

private:
    static Task<> read(QPointer<LicensedAudioNotice> self, LicensedBibleAudioService *licensed, QString translationId);
    void apply();

    QString m_id;
    LicensedAudioNoticeDeps m_deps;
    bool m_offered = false;
    QString m_title;
    QLabel *m_titleLabel = nullptr;
};

// A link to a publisher's notice page: its short display form underlined in the primary
// colour, then an open-in-new icon. A tap opens the address in the browser (http and
// https only); an address that cannot be opened does nothing.
class PublisherNoticeLink : public QAbstractButton
{
    Q_OBJECT

public:
    explicit PublisherNoticeLink(QString address, QWidget *parent = nullptr);

    QString displayText() const { return m_display; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_address;
    QString m_display;
};
