#pragma once

#include "services/backend/backend_config.h"

#include <QWidget>

#include <functional>

struct BibleTranslation;
class QLabel;
class QPushButton;

// What the reader shows for a chapter it could not load: why (the translation is read
// online, or is not downloaded yet, else simply "Chapter unavailable") and a "Retry"
// button.
class ChapterUnavailableNotice : public QWidget
{
    Q_OBJECT

public:
    explicit ChapterUnavailableNotice(QWidget *parent = nullptr);

    // The translation may be null (an id outside the table).
    void setContent(const BibleTranslation *translation, bool downloaded, std::function<void()> retry);

    QString title() const;
    QString body() const;
    bool showsOfflineIcon() const;
    QPushButton *retryButton() const { return m_retry; }

    // The texts for a translation in that state. A translation read online (streamed or
    // licensed) needs an internet connection; in a build without a backend its body says
    // that the backend is not configured.
    static QString titleFor(const BibleTranslation *translation, bool downloaded);
    static QString bodyFor(const BibleTranslation *translation, bool downloaded, bool backendConfigured = isBackendConfigured());

private:
    QLabel *m_icon;
    QLabel *m_title;
    QLabel *m_body;
    QPushButton *m_retry;
    std::function<void()> m_onRetry;
};
