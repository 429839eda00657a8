/*
 * Shows why a chapter could not be loaded, with a button to try again. setContent() is the entry
 * point: it stores the retry callback, gets its texts from the static titleFor() and bodyFor(),
 * and shows the offline icon under the same condition that gives the title about a connection. The
 * two text methods depend only on their arguments, so they can be called without a widget.
 */
#include "features/bible/presentation/widgets/chapter_unavailable_notice.h"

#include "constants/bible_translations.h"
#include "services/backend/backend_config.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// These three helpers answer false for a null translation, which lets the callers below test them
// without a null check of their own.
bool streams(const BibleTranslation *translation)
{
    return translation && translation->onlineBibleId.has_value();
}

// Streamed, or a licensed text, which reaches the device only from the backend.
bool readsOnline(const BibleTranslation *translation)
{
    return translation && isReadOnline(*translation);
}

bool awaitsDownload(const BibleTranslation *translation, bool downloaded)
{
    return translation && translation->downloadable && !downloaded;
}

} // namespace

ChapterUnavailableNotice::ChapterUnavailableNotice(QWidget *parent)
    : QWidget(parent)
    , m_icon(new QLabel(this))
    , m_title(new QLabel(this))
    , m_body(new QLabel(this))
    , m_retry(new QPushButton(QStringLiteral("Retry"), this))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(32, 24, 32, 24);
    column->setSpacing(10);
    column->addStretch();
    for (QLabel *label : {m_icon, m_title, m_body}) {
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        column->addWidget(label);
    }
    column->addWidget(m_retry, 0, Qt::AlignHCenter);
    column->addStretch();

    m_icon->setAccessibleName(QStringLiteral("Offline"));
    m_icon->setToolTip(QStringLiteral("Offline"));
    QFont title = fontPx(17);
    title.setWeight(QFont::Bold);
    m_title->setFont(title);
    m_body->setFont(fontPx(14));
    m_retry->setCursor(Qt::PointingHandCursor);
    // Connected once; the callback is looked up at each click, so setContent() can replace it
    // without connecting again. An empty callback makes the click do nothing.
    connect(m_retry, &QPushButton::clicked, this, [this] {
        if (m_onRetry) {
            m_onRetry();
        }
    });
}

QString ChapterUnavailableNotice::titleFor(const BibleTranslation *translation, bool downloaded)
{
    // Either condition being true means the pointer is not null, so it can be dereferenced in the
    // branch.
    if (readsOnline(translation) || awaitsDownload(translation, downloaded)) {
        return translation->abbreviation + QStringLiteral(" needs an internet connection");
    }
    return QStringLiteral("Chapter unavailable");
}

QString ChapterUnavailableNotice::bodyFor(const BibleTranslation *translation, bool downloaded, bool backendConfigured)
{
    // The order matters: without a backend this message also wins for a streamed translation,
    // ahead of the streaming text below.
    if (readsOnline(translation) && !backendConfigured) {
        return BackendConfig::kNotConfiguredMessage;
    }
    if (streams(translation)) {
        return QStringLiteral("This translation streams chapter by chapter, so it cannot be read offline. KJV and BSB are built into "
                              "the app and always available.");
    }
    if (awaitsDownload(translation, downloaded)) {
        return QStringLiteral("Download it from the translation menu for offline use. KJV and BSB are built into the app and always "
                              "available.");
    }
    // Reached by a null translation, by one already downloaded, and by a text that is read online
    // with a backend but neither streams nor awaits a download. setContent() hides the empty
    // label.
    return QString();
}

void ChapterUnavailableNotice::setContent(const BibleTranslation *translation, bool downloaded, std::function<void()> retry)
{
    m_onRetry = std::move(retry);
    // Must stay the same condition as in titleFor(), or the icon and the title would disagree.
    const bool offline = readsOnline(translation) || awaitsDownload(translation, downloaded);
    const QColor muted = toQColor(AppColors::textMuted());
    m_icon->setVisible(offline);
    if (offline) {
        m_icon->setPixmap(MaterialIcons::icon(QStringLiteral("cloud_off"), muted, 40).pixmap(40, 40));
    }
    m_title->setText(titleFor(translation, downloaded));
    m_body->setText(bodyFor(translation, downloaded));
    m_body->setVisible(!m_body->text().isEmpty());

    // Colours and icons are read from the theme on each call, not once in the constructor.
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, toQColor(AppColors::text()));
    m_title->setPalette(palette);
    palette.setColor(QPalette::WindowText, muted);
    m_body->setPalette(palette);
    m_retry->setIcon(MaterialIcons::icon(QStringLiteral("refresh"), toQColor(AppColors::primary()), 18));
}

QString ChapterUnavailableNotice::title() const
{
    return m_title->text();
}

QString ChapterUnavailableNotice::body() const
{
    return m_body->text();
}

bool ChapterUnavailableNotice::showsOfflineIcon() const
{
    // isHidden() reflects the setVisible() call alone; isVisible() would also be false while the
    // notice itself is not on screen.
    return !m_icon->isHidden();
}
