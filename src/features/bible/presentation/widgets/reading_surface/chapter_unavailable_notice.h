#pragma once

#include "services/backend/backend_config.h"

#include <QWidget>

#include <functional>

struct BibleTranslation;
class ElidedTextLabel;
class KitTextButton;
class QAbstractButton;
class QLabel;

// What the reader shows for a chapter it could not load: why (the translation is read
// online, or is not downloaded yet, else simply "Chapter unavailable") and "Retry", which
// runs the reader's own reload; the notice never retries by itself. A column as tall as
// its content, 32 px in from the sides; the reader centres it.
class ChapterUnavailableNotice : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kSidePadding = 32;
    static constexpr int kDetailMaxWidth = 340;

    explicit ChapterUnavailableNotice(QWidget *parent = nullptr);

    // The translation may be null (an id outside the table).
    void setContent(const BibleTranslation *translation, bool downloaded, std::function<void()> retry);

    QString title() const;
    QString body() const;
    bool showsOfflineIcon() const;
    QWidget *offlineIcon() const { return m_icon; }
    QWidget *titleLabel() const;
    QWidget *detailLabel() const;
    QAbstractButton *retryButton() const;

    // The texts for a translation in that state. A translation read online (streamed or
    // licensed) needs an internet connection; in a build without a backend its body says
    // that the backend is not configured.
    static QString titleFor(const BibleTranslation *translation, bool downloaded);
    static QString bodyFor(const BibleTranslation *translation, bool downloaded, bool backendConfigured = isBackendConfigured());

private:
    QLabel *m_icon;
    QWidget *m_iconGap;
    ElidedTextLabel *m_title;
    QWidget *m_detailGap;
    ElidedTextLabel *m_body;
    KitTextButton *m_retry;
    std::function<void()> m_onRetry;
};
