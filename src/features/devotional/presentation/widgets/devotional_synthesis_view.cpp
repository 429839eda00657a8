#include "features/devotional/presentation/widgets/devotional_synthesis_view.h"

#include "constants/bible_books.h"
#include "constants/bible_translations.h"
#include "features/bible/application/translation_store.h"
#include "services/bible/bible_json_service.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "theme/color_conversion.h"
#include "utils/async.h"

#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>

namespace {

QCoro::Task<> showSynthesisVerse(QPointer<QLabel> label, QString bookId, int chapter, int verse, QString translationId)
{
    QString text;
    try {
        text = co_await BibleJsonService::instance().getVerse(bookId, chapter, verse, translationId);
    } catch (const std::exception &) {
        text.clear();
    }
    if (label) {
        label->setText(text);
    }
}

} // namespace

DevotionalSynthesisView::DevotionalSynthesisView(QString route, std::function<void()> onFinished, QWidget *parent)
    : QWidget(parent)
    , m_onFinished(std::move(onFinished))
    , m_citation(new QLabel)
    , m_verse(new QLabel)
    , m_done(new QPushButton(QStringLiteral("Done")))
{
    setObjectName(QStringLiteral("DevotionalSynthesisView"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 12, 20, 12);
    column->setSpacing(10);
    m_citation->setFont(fontPx(13, QFont::Bold));
    m_verse->setFont(fontPx(17));
    m_verse->setWordWrap(true);
    QPalette ink = m_verse->palette();
    ink.setColor(QPalette::WindowText, toQColor(AppColors::text()));
    m_verse->setPalette(ink);
    column->addWidget(m_citation);
    column->addWidget(m_verse);
    column->addStretch(1);
    column->addWidget(m_done, 0, Qt::AlignLeft);
    connect(m_done, &QPushButton::clicked, this, [this] {
        if (m_onFinished) {
            m_onFinished();
        }
    });

    const QUrlQuery query(QUrl(route).query());
    const QString bookId = query.queryItemValue(QStringLiteral("book"), QUrl::FullyDecoded);
    bool chapterOk = false;
    bool verseOk = false;
    const int chapter = query.queryItemValue(QStringLiteral("chapter")).toInt(&chapterOk);
    const int verse = query.queryItemValue(QStringLiteral("verse")).toInt(&verseOk);
    if (bookId.isEmpty() || !chapterOk || !verseOk || !bibleBookEntry(bookId)) {
        return;
    }
    loadVerse(bookId, chapter, verse);
}

void DevotionalSynthesisView::loadVerse(QString bookId, int chapter, int verse)
{
    m_citation->setText(
        bibleBookEntry(bookId)->englishName + QLatin1Char(' ') + QString::number(chapter) + QLatin1Char(':') + QString::number(verse));
    const QString translation = resolveAnalysisTranslation(AppStores::instance().translations().translationId());
    fireAndForget(showSynthesisVerse(m_verse, bookId, chapter, verse, translation), QStringLiteral("DevotionalSynthesisView"));
}
