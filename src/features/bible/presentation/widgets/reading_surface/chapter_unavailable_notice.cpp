/*
 * Explains why a chapter could not be shown and offers a retry. setContent drives the whole
 * notice: the helper predicates sort the translation into read online, awaiting download or
 * neither, titleFor and bodyFor turn that into texts, and the icon, body and gaps are hidden when
 * they do not apply. The button runs the callback that setContent stored last.
 */
#include "features/bible/presentation/widgets/reading_surface/chapter_unavailable_notice.h"

#include "constants/bible_translations.h"
#include "services/backend/backend_config.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/open_hint_chip.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Null counts as not streaming. The other two predicates treat null the same way, so the text
// functions can pass the pointer on unchecked.
bool streams(const BibleTranslation *translation)
{
    return translation && translation->onlineBibleId.has_value();
}

// Streamed, or a licensed text, which reaches the device only from the backend.
bool readsOnline(const BibleTranslation *translation)
{
    return translation && isReadOnline(*translation);
}

// A translation that is already downloaded, or cannot be, is false here; unless it is read online,
// it ends up with the plain "Chapter unavailable".
bool awaitsDownload(const BibleTranslation *translation, bool downloaded)
{
    return translation && translation->downloadable && !downloaded;
}

} // namespace

ChapterUnavailableNotice::ChapterUnavailableNotice(QWidget *parent)
    : QWidget(parent)
    , m_icon(new QLabel(this))
    , m_iconGap(new QWidget(this))
    , m_title(new ElidedTextLabel(QString(), fontPx(16, QFont::DemiBold), toQColor(AppColors::text()), 4, 1.2, this))
    , m_detailGap(new QWidget(this))
    , m_body(new ElidedTextLabel(QString(), fontPx(13), toQColor(AppColors::textMuted()), 12, 1.45, this))
    , m_retry(new KitTextButton(
          QStringLiteral("Retry"), QStringLiteral("refresh"), 18,
          [this] {
              // The callback is looked up at the moment of the tap, so the button follows later
              // calls of setContent and does nothing while none is set.
              if (m_onRetry) {
                  m_onRetry();
              }
          },
          this))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(kSidePadding, 0, kSidePadding, 0);
    column->setSpacing(0);
    m_icon->setFixedSize(30, 30);
    m_icon->setAccessibleName(QStringLiteral("Offline"));
    m_icon->setToolTip(QStringLiteral("Offline"));
    column->addWidget(m_icon, 0, Qt::AlignHCenter);
    m_iconGap->setFixedHeight(14);
    column->addWidget(m_iconGap);
    m_title->setCentred(true);
    column->addWidget(m_title);
    m_detailGap->setFixedHeight(8);
    column->addWidget(m_detailGap);
    m_body->setCentred(true);
    m_body->setMaximumWidth(kDetailMaxWidth);
    // Centred at up to 340 px, narrower when the column is.
    auto *detailRow = new QHBoxLayout;
    detailRow->setContentsMargins(0, 0, 0, 0);
    detailRow->addStretch(1);
    // A stretch of 1000 against 1 on either side gives the body nearly all the width until its
    // maximum stops it; the two equal stretches then share the rest and keep it centred.
    detailRow->addWidget(m_body, 1000);
    detailRow->addStretch(1);
    column->addLayout(detailRow);
    column->addSpacing(12);
    column->addWidget(m_retry, 0, Qt::AlignHCenter);
    // Maximum makes the size hint the upper limit of the height, so spare room in the parent does
    // not pull the parts of the column apart.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}

QString ChapterUnavailableNotice::titleFor(const BibleTranslation *translation, bool downloaded)
{
    // Both predicates are false for null, so the pointer is followed only when there is a
    // translation.
    if (readsOnline(translation) || awaitsDownload(translation, downloaded)) {
        return translation->abbreviation + QStringLiteral(" needs an internet connection");
    }
    return QStringLiteral("Chapter unavailable");
}

QString ChapterUnavailableNotice::bodyFor(const BibleTranslation *translation, bool downloaded, bool backendConfigured)
{
    // The order of the checks decides the text: a translation read online in a build without a
    // backend gets this message even if it also streams or awaits a download. One that is read
    // online without an onlineBibleId passes the streaming check and gets the download text if it
    // awaits one, else an empty body.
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
    return QString();
}

void ChapterUnavailableNotice::setContent(const BibleTranslation *translation, bool downloaded, std::function<void()> retry)
{
    m_onRetry = std::move(retry);
    // The same condition as in titleFor, so the icon appears exactly when the title speaks of an
    // internet connection.
    const bool offline = readsOnline(translation) || awaitsDownload(translation, downloaded);
    m_icon->setVisible(offline);
    m_iconGap->setVisible(offline);
    if (offline) {
        // The pixmap keeps the colour it was made with, so it is made anew on each call, just as
        // the label colours are read again below.
        m_icon->setPixmap(MaterialIcons::icon(QStringLiteral("cloud_off"), toQColor(AppColors::textMuted()), 30).pixmap(30, 30));
    }
    m_title->setText(titleFor(translation, downloaded));
    m_title->setColor(toQColor(AppColors::text()));
    m_body->setText(bodyFor(translation, downloaded));
    m_body->setColor(toQColor(AppColors::textMuted()));
    m_body->setVisible(!m_body->text().isEmpty());
    // The gap goes with the body; otherwise an empty body would leave 8 px of extra room above the
    // button.
    m_detailGap->setVisible(!m_body->text().isEmpty());
    m_retry->update();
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
    // isHidden reads the icon's own state; isVisible would also be false while the notice or one
    // of its parents is not on screen.
    return !m_icon->isHidden();
}

QWidget *ChapterUnavailableNotice::titleLabel() const
{
    return m_title;
}

QWidget *ChapterUnavailableNotice::detailLabel() const
{
    return m_body;
}

QAbstractButton *ChapterUnavailableNotice::retryButton() const
{
    return m_retry;
}
