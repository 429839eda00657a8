#pragma once

#include "features/legal/application/translation_copyrights.h"
#include "shared/widgets/painted_pressable.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class DrawerUtilitySection;
class QVBoxLayout;

// A group heading of the notices, upper-cased in small bold muted letters.
class _NoticeGroup : public QWidget
{
    Q_OBJECT

public:
    explicit _NoticeGroup(const QString &heading, QWidget *parent = nullptr);

    // As given, before it is upper-cased.
    QString heading() const { return m_heading; }

private:
    QString m_heading;
};

// One translation's notice: "ABBR · Name", its rights notice, the publisher's permissions
// link, then the ESV's copy limit and use guidelines and the licensed recording's notice
// where they apply.
class _TranslationCopyright : public QWidget
{
    Q_OBJECT

public:
    // `hasRecording` answers whether the translation has a licensed recording here.
    _TranslationCopyright(const BibleTranslation &entry, bool hasRecording, QWidget *parent = nullptr);

    QString translationId() const { return m_id; }
    // The ESV's extra text; empty for every other translation.
    QString extraText() const { return m_extra; }
    // Null without a permissions link, or when the app lends no link view.
    QWidget *permissionsLink() const { return m_link; }
    QWidget *audioNotice() const { return m_audio; }

private:
    QString m_id;
    QString m_extra;
    QWidget *m_link = nullptr;
    QWidget *m_audio = nullptr;
};

// "Scripture streaming · API.Bible" and the service's operator; a tap opens the service's
// web page when the system can open it.
class _ServiceCredit : public PressableBase
{
    Q_OBJECT

public:
    explicit _ServiceCredit(QWidget *parent = nullptr);

    static inline const QString kLabel = QStringLiteral("Scripture streaming · API.Bible");
};

struct TranslationCopyrightsOptions
{
    // The table to list; the app's when null. Its entries must outlive the view.
    const QList<BibleTranslation> *table = nullptr;
    // Whether a translation has a licensed recording; the licensed audio service's when
    // not given.
    std::function<bool(const QString &translationId)> hasRecording = {};
};

// "Translation Copyrights": every translation's rights notice grouped by where its text
// comes from: licensed by publisher, streamed via API.Bible, public domain and openly
// licensed. A titled card other pages may embed.
class TranslationCopyrights : public QWidget
{
    Q_OBJECT

public:
    explicit TranslationCopyrights(TranslationCopyrightsOptions options = TranslationCopyrightsOptions(), QWidget *parent = nullptr);

    QList<_NoticeGroup *> groups() const { return m_groups; }
    QList<_TranslationCopyright *> notices() const { return m_notices; }
    // Null without a streamed translation.
    _ServiceCredit *serviceCredit() const { return m_credit; }
    DrawerUtilitySection *section() const { return m_section; }

private:
    void addGroup(QVBoxLayout *column, const QString &heading, const QList<const BibleTranslation *> &entries);

    std::function<bool(const QString &)> m_hasRecording;
    DrawerUtilitySection *m_section = nullptr;
    QList<_NoticeGroup *> m_groups;
    QList<_TranslationCopyright *> m_notices;
    _ServiceCredit *m_credit = nullptr;
};
