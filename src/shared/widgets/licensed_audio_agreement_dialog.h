#pragma once

#include "services/bible_audio/bible_audio_catalog_entry.h"

#include <QString>
#include <QWidget>

class QPushButton;
class QScrollArea;

// The terms asked once per device before a licensed narration's first download: "Before
// you download", the edition's name (" · read by " and the reader when there is one), the
// sentence on private listening and the publisher's notices, scrolling within 460 × 380;
// "Cancel" closes its dialog with false and "Agree and download" with true. Shown by the
// Bible audio download gate, which records the agreement.
class LicensedAudioAgreementDialog : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kMaxContentWidth = 460;
    static constexpr int kMaxContentHeight = 380;
    static inline const QString kLicenceSentence = QStringLiteral(
        "This recording is licensed for listening in Vellumar. By downloading it you agree to the notices below, and not to copy, "
        "share or reproduce the recording.");

    LicensedAudioAgreementDialog(const BibleAudioCatalogEntry &entry, const QString &notices, QWidget *parent = nullptr);

    // The first line: the name, with the reader when named.
    static QString editionLine(const BibleAudioCatalogEntry &entry);

    QScrollArea *content() const { return m_scroll; }
    QPushButton *cancelButton() const { return m_cancel; }
    QPushButton *agreeButton() const { return m_agree; }

private:
    QScrollArea *m_scroll;
    QPushButton *m_cancel;
    QPushButton *m_agree;
};
