/*
 * Builds the card of translation notices from the lists that the translation table is sorted into.
 * Publisher groups come first, then the streamed translations with a tappable service credit, then
 * the open ones; an empty streamed or open list leaves out its heading too. Headings and notices
 * are recorded as they are added, so both lists follow the page from top to bottom. Each notice
 * takes what it needs from its entry while it is constructed and keeps only the id and the texts
 * or views it made.
 */
#include "features/legal/presentation/widgets/translation_copyrights_section.h"

#include "config/build_config.h"
#include "features/legal/domain/legal_document.h"
#include "services/licensed_bible/licensed_audio_notice.h"
#include "services/licensed_bible/licensed_bible_audio_service.h"
#include "shared/platform/external_link.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/drawer_utility_section.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/feature_views/bible_views.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/semantic_button.h"
#include "shared/widgets/view_factory.h"
#include "theme/color_conversion.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Long enough for any notice: these texts are never cut.
constexpr int kCopyrightUncutLines = 10000;

// Wrapped text that takes whatever width the layout gives it and reports its height for that
// width, so a long notice grows downwards and does not push the card wider.
ElidedTextLabel *copyrightText(const QString &text, const QFont &font, Color color, double lineHeight, QWidget *parent)
{
    auto *label = new ElidedTextLabel(text, font, toQColor(color), kCopyrightUncutLines, lineHeight, parent);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // sizePolicy() returns a copy, so the height-for-width flag takes effect only once the policy
    // is set again.
    QSizePolicy policy = label->sizePolicy();
    policy.setHeightForWidth(true);
    label->setSizePolicy(policy);
    return label;
}

QString esvExtraText()
{
    // Blank lines separate the parts: with guidelines A and B the text is the copy limit, a blank
    // line, A, a blank line, then B.
    return esvCopyLimitSentence() + QStringLiteral("\n\n") + esvStandardUseGuidelines().join(QStringLiteral("\n\n"));
}

} // namespace

// ---- _NoticeGroup ----

_NoticeGroup::_NoticeGroup(const QString &heading, QWidget *parent)
    : QWidget(parent)
    , m_heading(heading)
{
    setObjectName(QStringLiteral("NoticeGroup"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 16, 0, 8);
    QFont font = fontPx(10.5, QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
    // Only the drawn text is upper-cased; m_heading keeps the spelling it was given.
    column->addWidget(plainTextLabel(heading.toUpper(), font, AppColors::textMuted(), this, true));
}

// ---- _TranslationCopyright ----

_TranslationCopyright::_TranslationCopyright(const BibleTranslation &entry, bool hasRecording, QWidget *parent)
    : QWidget(parent)
    , m_id(entry.id)
{
    setObjectName(QStringLiteral("TranslationCopyright"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 10);
    column->setSpacing(0);
    column->addWidget(
        copyrightText(entry.abbreviation + QStringLiteral(" · ") + entry.name, fontPx(14, QFont::DemiBold), AppColors::text(), 1.4, this));
    column->addSpacing(2);
    // An entry without a rights notice still gets this label, with empty text.
    column->addWidget(copyrightText(entry.rightsNotice.value_or(QString()), fontPx(12), AppColors::textMuted(), 1.4, this));
    // The link needs both an address in the entry and a registered view; otherwise m_link stays
    // null and no row is added.
    if (entry.permissionsUrl) {
        m_link = ViewFactory<PublisherNoticeLinkView>::make(*entry.permissionsUrl);
        if (m_link) {
            m_link->setParent(this);
            column->addWidget(m_link, 0, Qt::AlignLeft);
        }
    }
    // The comparison is case-sensitive, so the table's id must be exactly "esv" for the extra text
    // to appear.
    if (entry.id == QLatin1String("esv")) {
        m_extra = esvExtraText();
        column->addSpacing(6);
        column->addWidget(copyrightText(m_extra, fontPx(12), AppColors::textMuted(), 1.4, this));
    }
    if (hasRecording) {
        // The view gets only the translation's id. It may be null here too, and m_audio then stays
        // null even though a recording exists.
        m_audio = ViewFactory<LicensedAudioNoticeView>::make(entry.id);
        if (m_audio) {
            m_audio->setParent(this);
            column->addWidget(m_audio);
        }
    }
}

// ---- _ServiceCredit ----

_ServiceCredit::_ServiceCredit(QWidget *parent)
    : PressableBase(parent)
{
    setObjectName(QStringLiteral("ServiceCredit"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 10);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    // The stretch of 1 gives the label all the width that the operator's name leaves over.
    row->addWidget(copyrightText(kLabel, fontPx(14, QFont::DemiBold), AppColors::primary(), 1.4, this), 1);
    row->addWidget(plainTextLabel(BuildConfig::scriptureServiceOperator(), fontPx(11), AppColors::textMuted(), this));
    column->addLayout(row);
    // Assistive technology gets the same label that is drawn. The address below is read at the
    // moment of the tap, not when the row is built.
    markAsSemanticButton(this, kLabel);
    // A configured address leaves only as a web page (http or https with a host).
    setOnTap([] { fireAndForget(openWebLink(BuildConfig::scriptureServiceUrl()), QStringLiteral("TranslationCopyrights")); });
}

// ---- TranslationCopyrights ----

TranslationCopyrights::TranslationCopyrights(TranslationCopyrightsOptions options, QWidget *parent)
    : QWidget(parent)
    , m_hasRecording(std::move(options.hasRecording))
{
    setObjectName(QStringLiteral("TranslationCopyrights"));
    // Must be settled before the first notice is built, because the loops below and addGroup call
    // it for each entry, and calling an empty std::function throws.
    if (!m_hasRecording) {
        m_hasRecording = [](const QString &id) { return LicensedBibleAudioService::instance().hasRecording(id); };
    }
    // The lists hold pointers to the entries, not copies, so the entries must stay in place while
    // the notices are built from them.
    const TranslationCopyrightLists lists = translationCopyrightLists(options.table ? *options.table : fullTranslationTable());

    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(copyrightText(QStringLiteral("Bible translations are used by permission and carry the following notices, grouped "
                                                   "by where their text comes from."),
        fontPx(14), AppColors::textSecondary(), 1.5, body));
    for (const TranslationCopyrightLists::PublisherGroup &group : lists.publisherGroups) {
        addGroup(column, group.heading(), group.entries);
    }
    if (!lists.streamed.isEmpty()) {
        // Called with no entries so that only the heading is added. The service credit has to
        // stand between the heading and its notices, which is why the loop below adds them itself
        // and does not leave them to addGroup.
        addGroup(column, kStreamedHeading, {});
        m_credit = new _ServiceCredit(body);
        column->addWidget(m_credit);
        for (const BibleTranslation *entry : lists.streamed) {
            auto *notice = new _TranslationCopyright(*entry, m_hasRecording(entry->id), body);
            m_notices.append(notice);
            column->addWidget(notice);
        }
    }
    if (!lists.open.isEmpty()) {
        addGroup(column, kOpenHeading, lists.open);
    }

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The finished body is passed to the titled card, which is the only widget in this view's own
    // layout.
    m_section = new DrawerUtilitySection(QStringLiteral("Translation Copyrights"), body, this);
    outer->addWidget(m_section);
}

// Adds one heading and the notices under it to the end of the column. An empty list gives just the
// heading.
void TranslationCopyrights::addGroup(QVBoxLayout *column, const QString &heading, const QList<const BibleTranslation *> &entries)
{
    // The column must already be installed on a widget, as it is in the constructor; that widget
    // becomes the parent of everything added here.
    QWidget *body = column->parentWidget();
    auto *group = new _NoticeGroup(heading, body);
    m_groups.append(group);
    column->addWidget(group);
    for (const BibleTranslation *entry : entries) {
        auto *notice = new _TranslationCopyright(*entry, m_hasRecording(entry->id), body);
        m_notices.append(notice);
        column->addWidget(notice);
    }
}
